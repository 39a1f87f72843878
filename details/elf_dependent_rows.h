#pragma once
// The rows of an ELF walk as the Dependent Files page and tavrel-deps show them: each object the
// walk mapped once (its row says how it was first found) and every need that gave none, the
// examined file itself left out.
#include "details/dependent_row.h"

#include <optional>
#include <string>
#include <vector>

class CElfWalk;
class CElfFolderIndex;

// In the walk's order: breadth first, as the loader maps them.
std::vector<DependentRow> ElfDependentRows(const CElfWalk& walk);

// A walk of its own on this machine, with LD_LIBRARY_PATH from the environment unless told not
// to; nothing when the file is no ELF file the walk can read.
std::optional<std::vector<DependentRow>> ElfDependentFileRows(const std::string& path, bool useLibraryPath);
