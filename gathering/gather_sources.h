#pragma once
// Feeding a gather from each of its sources: the paths chosen in Open Files, dropped paths, and
// the lines of a file list file. Toolkit-free, so the commands' rules are tested directly.
#include "gathering/file_list_file.h"

#include <string>
#include <vector>

class CGatherWalk;

// Open Files: every chosen path that names a file is added, in the dialog's order. Returns how
// many were added.
int AddChosenFiles(CGatherWalk& gatherer, const std::vector<std::string>& paths);

// What Open Files remembers for next time: the chosen name always; the folder only when a file
// was added (one path: its folder; several: the folder that holds them).
void RememberChosenFiles(const std::vector<std::string>& paths, int added, std::string& openFileName,
                         std::string& openFileFolder);

// A drop: each path in the drop's order, with the named-item rules.
int AddDroppedPaths(CGatherWalk& gatherer, const std::vector<std::string>& paths);

// Open File List: every line of the file as a named item.
FileListReadResult AddFileListLines(CGatherWalk& gatherer, const std::string& file);
