#pragma once
// The moment tavrel-stamp gives files: read from --date (ISO 8601 or @SECONDS) or from
// SOURCE_DATE_EPOCH, and written back in the same locale-free form for its reports.
#include "platform/filetime.h"

#include <optional>
#include <string>
#include <string_view>

// ISO 8601: 2026-12-01T10:00:00 (or 20261201T100000), the time optional (midnight) and a space
// allowed for the T, seconds optional, a fraction after '.' or ',' of up to nine digits (kept to
// 100 ns), then Z or an offset (+01:00, +0100, +01). Without Z or an offset the time is local, by
// the time-zone rules in force at that instant; a local time that a clock change skipped does not
// exist. Or @SECONDS since 1970-01-01 UTC, with an optional sign and fraction. On failure error
// says what is wrong.
std::optional<win::FILETIME> ParseStampDate(std::string_view text, std::string& error);

// SOURCE_DATE_EPOCH: a whole number of seconds since 1970-01-01 UTC and nothing else.
std::optional<win::FILETIME> ParseSourceDateEpoch(std::string_view text, std::string& error);

// 2026-12-01T10:00:00Z, with the fraction of a second (up to seven digits) only when there is one.
std::string FormatIsoUtc(const win::FILETIME& ft);
