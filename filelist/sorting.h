#pragma once
// Sorting the rows by a column: the column-click operation and the re-sort after a batch.
#include "filelist/file_entry.h"

class CListControl;

// Ascending comparison of two records on a column (0 name .. 4 last accessed); 0 for others.
int CompareColumn(const CFileEntry& a, const CFileEntry& b, int column);
int CompareForColumnClick(const CFileEntry& a, const CFileEntry& b, int column);
int CompareForResort(const CFileEntry& a, const CFileEntry& b, int column);

// Sorts by the clicked column and updates SortState and TieBreakColumn.
void ColumnClickSort(CListControl& list, int column);
// Puts all rows back into the current order (File Name ascending when never sorted), as a gather
// ends, and returns the memory the gather held for the time being.
void SortFileList(CListControl& list);
