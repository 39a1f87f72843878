#pragma once
// Sorting the rows by a column: the column-click operation and the re-sort after a batch.
#include "core/process_state.h"
#include "filelist/file_entry.h"

#include <functional>

class CListControl;

// The Folder column sorts by the whole path (folder, then name), without regard to ASCII case.
inline constexpr int kFolderColumn = 5;

// Ascending comparison of two records on a column (0 name .. 4 last accessed, 5 path); 0 for
// others.
int CompareColumn(const CFileEntry& a, const CFileEntry& b, int column);
// The comparisons of the two sorts in order (the click's before the click updates it).
int CompareForColumnClick(const CFileEntry& a, const CFileEntry& b, int column, const SortOrder& order);
int CompareForResort(const CFileEntry& a, const CFileEntry& b, int column, const SortOrder& order);

// Sorts by the clicked column and updates order's SortState and TieBreakColumn.
void ColumnClickSort(CListControl& list, int column, SortOrder& order);
// Puts all rows back into order (File Name ascending when never sorted), as a gather ends, and
// returns the memory the gather held for the time being. stop is asked every few milliseconds:
// once it says true the rows keep the order they are in, order's SortState becomes -1 (no
// column's order) and false is returned.
bool SortFileList(CListControl& list, SortOrder& order, const std::function<bool()>& stop = {});
