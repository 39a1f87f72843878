#include "filelist/file_entry.h"

#include <utility>

// A million records are held at once: every byte here is a megabyte there. 16 of them say which
// file the row is, so that no other file that takes its path is ever changed.
static_assert(sizeof(CFileEntry) <= 88, "the record stays small");

void CFileEntry::SetPath(std::string path, std::string_view name)
{
    m_strPath = std::move(path);
    const std::string_view whole(m_strPath);
    if (!name.empty() && whole.ends_with(name)) {
        m_nNameOffset = static_cast<uint32_t>(whole.size() - name.size());
        return;
    }
    size_t end = whole.size();
    while (end > 1 && whole[end - 1] == '/')
        --end;
    const size_t slash = whole.rfind('/', end - (end > 0 ? 1 : 0));
    m_nNameOffset = slash == std::string_view::npos || end <= 1 ? 0 : static_cast<uint32_t>(slash + 1);
}

void CFileEntry::SetPath(std::string path)
{
    SetPath(std::move(path), {});
}
