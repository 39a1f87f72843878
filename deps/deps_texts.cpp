#include "deps/deps_texts.h"

std::string DepsWithBytes(const QString& text, std::string_view bytes)
{
    std::string out = text.toStdString();
    const size_t at = out.find("%1");
    if (at != std::string::npos)
        out.replace(at, 2, bytes);
    return out;
}
