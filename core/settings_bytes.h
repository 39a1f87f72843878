#pragma once
// Paths and names are bytes and need not be UTF-8. Valid UTF-8 is stored as text, so the settings
// file stays readable; anything else as a byte array (QSettings writes "@ByteArray(...)"), which
// keeps every byte.
#include <QVariant>

#include <optional>
#include <string>

QVariant BytesToSettingsValue(const std::string& bytes);
// The bytes of a stored text or byte array; nothing for an absent value or one of another type,
// which was not written by us.
std::optional<std::string> BytesFromSettingsValue(const QVariant& value);
