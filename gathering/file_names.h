#pragma once
// Name helpers of the gatherers: a name's extension and the executables test (the folder part of a
// path is platform/path_rules.h's GetFolderPart).
#include <string>
#include <string_view>

// The extension of a name or path without the dot: what follows the last '.' of the last path
// component, cut at its first space ("tool.exe copy" gives "exe"). Empty when the last component
// has no dot.
std::string GetFileExtension(std::string_view name);

// True when the extension is one of the executable extensions, compared without regard to case.
bool IsExecutableName(std::string_view name);
// The executables filter of the walks (Open Folder, drops, tavrel-stamp -x): an executable's
// extension, or else a file that is a program here (an ELF image, or one with an execute bit).
// The file is looked at only when its name does not already tell.
bool IsExecutable(std::string_view name, const std::string& path);
