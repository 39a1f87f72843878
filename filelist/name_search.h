#pragma once
// Type-to-find: the row whose name begins with what the user typed. Toolkit-free.
#include <string_view>

class CListControl;

// The first row from `from` on, wrapping past the last row to the first, whose display name
// begins with prefix (UTF-8), ASCII letters compared without regard to case. -1 when none does.
// One pass at most, over the records' names only.
int FindNamePrefix(const CListControl& list, std::string_view prefix, int from);
