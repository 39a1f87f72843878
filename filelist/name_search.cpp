#include "filelist/name_search.h"

#include "core/ascii_case.h"
#include "filelist/list_control.h"

int FindNamePrefix(const CListControl& list, std::string_view prefix, int from)
{
    const int count = list.GetItemCount();
    if (count == 0 || prefix.empty())
        return -1;
    if (from < 0 || from >= count)
        from = 0;
    for (int i = 0; i < count; ++i) {
        const int row = (from + i) % count;
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        const std::string_view name = entry->Name();
        if (name.size() >= prefix.size() && EqualsNoCaseAscii(name.substr(0, prefix.size()), prefix))
            return row;
    }
    return -1;
}
