#include "gathering/file_names.h"

#include "core/ascii_case.h"
#include "platform/executable_file.h"
#include "platform/path_rules.h"

#include <array>

namespace {

// Searched in this order; the first match wins.
constexpr std::array<std::string_view, 11> kExecutableExtensions = {"exe", "dll", "cpl", "drv", "fon", "ocx",
                                                                    "qtc", "scr", "sys", "vdx", "vbx"};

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
        if (EqualsNoCaseAscii(ext, candidate))
            return true;
    return false;
}

bool IsExecutable(std::string_view name, const std::string& path)
{
    return IsExecutableName(name) || IsExecutableFile(path);
}
