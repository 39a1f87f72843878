#pragma once
// Path rules of this platform: '/' separates, '/' is the only root, names are case-sensitive.
#include <string>
#include <string_view>

inline constexpr char kPathSeparator = '/';

inline bool SamePath(std::string_view a, std::string_view b)
{
    return a == b;
}

// The folder that holds the path, without a trailing separator except for the root:
// "/data/a.txt" -> "/data", "/a//x" -> "/a", "/a.txt" -> "/", "a.txt" -> "" (no folder part).
std::string GetFolderPart(std::string_view path);
// The same, as a view into path (or the static "/").
std::string_view GetFolderPartView(std::string_view path);
// The last component: "/a/x" -> "x", "/" -> "".
std::string NameOfPath(std::string_view path);
// Joins a folder and a name with one separator ("/" + "x" -> "/x").
std::string JoinPath(std::string_view folder, std::string_view name);
// The same into out, whose buffer is used again (a walk joins a path per file).
void JoinPathInto(std::string& out, std::string_view folder, std::string_view name);
// A path the system calls can take whole: not empty, and no NUL byte inside, which would cut it
// short and name another file.
inline bool IsPassablePath(std::string_view path)
{
    return !path.empty() && path.find('\0') == std::string_view::npos;
}
// A name that the platform treats as hidden (begins with '.').
inline bool IsHiddenName(std::string_view name)
{
    return !name.empty() && name.front() == '.';
}
