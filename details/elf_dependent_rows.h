#pragma once
// The rows of an ELF walk as the Dependent Files page and tavrel-deps show them: each object the
// walk mapped once (its row says how it was first found) and every need that gave none, the
// examined file itself left out.
#include "details/dependent_row.h"

#include <vector>

class CElfWalk;

// In the walk's order: breadth first, as the loader maps them.
std::vector<DependentRow> ElfDependentRows(const CElfWalk& walk);
