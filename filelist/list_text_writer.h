#pragma once
// A list's rows written as text through a replacing file, a chunk at a time, so that an earlier
// file of that name is replaced only once every row is written (saved file lists, export).
#include "filelist/list_control.h"
#include "platform/replacing_file.h"

#include <cstddef>
#include <string>

struct ListRowCounts {
    int written = 0; // rows whose text was written
    int leftOut = 0; // rows the format cannot hold
};

// appendRow(row, entry, buffer) appends the text of each row that has a record, or returns false,
// appending nothing, for a row the format cannot hold. The buffer (which may begin with a header)
// goes to the file whenever it holds chunk bytes, and the file is committed after the last row.
// False when a write or the commit failed: file.failure() says which.
template <class AppendRow>
bool WriteListRows(CReplacingFile& file, const CListControl& list, std::string& buffer, size_t chunk,
                   ListRowCounts& counts, const AppendRow& appendRow)
{
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        if (!appendRow(row, *entry, buffer)) {
            ++counts.leftOut;
            continue;
        }
        ++counts.written;
        if (buffer.size() >= chunk) {
            if (!file.Write(buffer))
                return false;
            buffer.clear();
        }
    }
    // Anything short of a commit leaves an earlier file as it was.
    return file.Write(buffer) && file.Commit();
}
