#pragma once
// tavrel-deps' messages (its diagnostics and its help) in the user's language, under the context
// DepsText; paths stay out of every text, as the bytes they are.
#include <QCoreApplication>

#include <string>
#include <string_view>

struct DepsText {
    Q_DECLARE_TR_FUNCTIONS(DepsText)
};

// A translated text with its %1 replaced by bytes: a path or an argument, which need not be UTF-8.
std::string DepsWithBytes(const QString& text, std::string_view bytes);

// The words of the report on standard output, which scripts read: the same in every locale.
constexpr const char* ReportText(const char* text)
{
    return text;
}
