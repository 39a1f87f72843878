#include "platform/path_rules.h"

std::string FolderOfPath(std::string_view path)
{
    const size_t slash = path.rfind(kPathSeparator);
    if (slash == std::string_view::npos)
        return {};
    if (slash == 0)
        return std::string(1, kPathSeparator);
    return std::string(path.substr(0, slash));
}

std::string NameOfPath(std::string_view path)
{
    const size_t slash = path.rfind(kPathSeparator);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string out(folder);
    if (out.empty() || out.back() != kPathSeparator)
        out += kPathSeparator;
    out += name;
    return out;
}
