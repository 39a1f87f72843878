#pragma once
// The tool's messages (its diagnostics and its help) in the user's language: each text is found by lupdate
// under the context StampText, and a path stays out of every text, as the bytes it is.
#include <QCoreApplication>

#include <cstddef>
#include <string>
#include <string_view>

struct StampText {
    Q_DECLARE_TR_FUNCTIONS(StampText)
};

// A text marked QT_TRANSLATE_NOOP("StampText", ...), translated, as the UTF-8 the tool writes.
std::string StampTr(const char* text);

// A translated text with its %1 replaced by bytes: a path or an argument, which need not be UTF-8.
std::string WithBytes(const QString& text, std::string_view bytes);

// The line that follows a usage error.
std::string TryHelpText();

// A text of the report on standard output, which scripts read: the same words and numbers in
// every locale, so never translated (scripts/check-texts passes what it marks).
constexpr const char* ReportText(const char* text)
{
    return text;
}
