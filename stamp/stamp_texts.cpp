/*
 * Turns translated texts into the UTF-8 strings the messages are printed from.
 */
#include "stamp/stamp_texts.h"

std::string StampTr(const char* text)
{
    return StampText::tr(text).toStdString();
}

std::string WithBytes(const QString& text, std::string_view bytes)
{
    // The bytes go in after the conversion, so a name that is not valid UTF-8 stays unchanged.
    std::string out = text.toStdString();
    const size_t at = out.find("%1");
    if (at != std::string::npos)
        out.replace(at, 2, bytes);
    return out;
}

std::string TryHelpText()
{
    return StampText::tr("Try '%1 --help' for more information.")
        .arg(QStringLiteral("tavrel-stamp"))
        .toStdString();
}
