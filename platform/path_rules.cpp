#include "platform/path_rules.h"

std::string_view GetFolderPartView(std::string_view path)
{
    size_t end = path.rfind(kPathSeparator);
    if (end == std::string_view::npos)
        return {};
    // "/a//x" names the same folder as "/a/x"; a run of separators down to the start is the root.
    while (end > 0 && path[end - 1] == kPathSeparator)
        --end;
    if (end == 0)
        return "/";
    return path.substr(0, end);
}

std::string GetFolderPart(std::string_view path)
{
    return std::string(GetFolderPartView(path));
}

std::string NameOfPath(std::string_view path)
{
    const size_t slash = path.rfind(kPathSeparator);
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::string JoinPath(std::string_view folder, std::string_view name)
{
    std::string out;
    JoinPathInto(out, folder, name);
    return out;
}

void JoinPathInto(std::string& out, std::string_view folder, std::string_view name)
{
    out.assign(folder);
    if (out.empty() || out.back() != kPathSeparator)
        out += kPathSeparator;
    out += name;
}
