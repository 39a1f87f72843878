#include "gathering/file_names.h"

#include "platform/path_rules.h"

#include <array>

namespace {

// Searched in this order; the first match wins.
constexpr std::array<std::string_view, 11> kExecutableExtensions = {"exe", "dll", "cpl", "drv", "fon", "ocx",
                                                                    "qtc", "scr", "sys", "vdx", "vbx"};

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z')
            x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z')
            y = static_cast<char>(y - 'A' + 'a');
        if (x != y)
            return false;
    }
    return true;
}

} // namespace

std::string GetFileExtension(std::string_view name)
{
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind(kPathSeparator);
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash))
        return {};
    std::string_view ext = name.substr(dot + 1);
    const size_t space = ext.find(' ');
    if (space != std::string_view::npos)
        ext = ext.substr(0, space);
    return std::string(ext);
}

bool IsExecutableName(std::string_view name)
{
    const std::string ext = GetFileExtension(name);
    for (std::string_view candidate : kExecutableExtensions)
        if (EqualsNoCase(ext, candidate))
            return true;
    return false;
}

std::string GetFolderPart(std::string_view path)
{
    size_t end = path.rfind(kPathSeparator);
    if (end == std::string_view::npos)
        return {};
    // "/a//x" names the same folder as "/a/x"; a run of separators down to the start is the root.
    while (end > 0 && path[end - 1] == kPathSeparator)
        --end;
    if (end == 0)
        return std::string(1, kPathSeparator);
    return std::string(path.substr(0, end));
}
