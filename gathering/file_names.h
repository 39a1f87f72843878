#pragma once
// Name and path helpers of the gatherers: a name's extension, the executables test, the folder
// part of a path.
#include <string>
#include <string_view>

// The extension of a name or path without the dot: what follows the last '.' of the last path
// component, cut at its first space ("tool.exe copy" gives "exe"). Empty when the last component
// has no dot.
std::string GetFileExtension(std::string_view name);

// True when the extension is one of the executable extensions, compared without regard to case.
bool IsExecutableName(std::string_view name);

// The folder that holds the path, without a trailing separator except for the root:
// "/data/a.txt" -> "/data", "/a.txt" -> "/", "a.txt" -> "".
std::string GetFolderPart(std::string_view path);
