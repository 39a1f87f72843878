#include "filelist/file_entry.h"

#include "filelist/record_heap.h"

#include <cstring>
#include <limits>
#include <new>

// A million records are held at once: every byte here is a megabyte there. 16 of them say which
// file the row is, so that no other file that takes its path is ever changed.
static_assert(sizeof(CFileEntry) <= 64, "the record stays small");

namespace {
// Where the name starts within path: where the path ends with name, else after the last slash
// before any trailing ones.
size_t NameOffset(std::string_view whole, std::string_view name)
{
    if (!name.empty() && whole.ends_with(name))
        return whole.size() - name.size();
    size_t end = whole.size();
    while (end > 1 && whole[end - 1] == '/')
        --end;
    const size_t slash = whole.rfind('/', end - (end > 0 ? 1 : 0));
    return slash == std::string_view::npos || end <= 1 ? 0 : slash + 1;
}
} // namespace

void* CFileEntry::operator new(size_t size, Tail tail)
{
    return record_heap::Allocate(size + tail.bytes);
}

void CFileEntry::operator delete(void* record, Tail tail)
{
    record_heap::Free(record, sizeof(CFileEntry) + tail.bytes);
}

void CFileEntry::operator delete(CFileEntry* record, std::destroying_delete_t)
{
    const size_t bytes = record->BlockBytes();
    record->~CFileEntry();
    record_heap::Free(record, bytes);
}

std::unique_ptr<CFileEntry> CFileEntry::Create(std::string_view path, std::string_view name)
{
    if (path.size() >= std::numeric_limits<uint32_t>::max())
        throw std::bad_alloc();
    std::unique_ptr<CFileEntry> entry(new (Tail{path.size() + 1}) CFileEntry);
    char* bytes = entry->PathBytes();
    if (!path.empty())
        std::memcpy(bytes, path.data(), path.size());
    bytes[path.size()] = '\0';
    entry->m_nPathLength = static_cast<uint32_t>(path.size());
    entry->m_nNameOffset = static_cast<uint32_t>(NameOffset(path, name));
    return entry;
}

std::unique_ptr<CFileEntry> CFileEntry::Clone() const
{
    std::unique_ptr<CFileEntry> copy = Create(Path());
    copy->m_nNameOffset = m_nNameOffset;
    copy->m_nSize = m_nSize;
    copy->m_ftLastWrite = m_ftLastWrite;
    copy->m_ftLastAccess = m_ftLastAccess;
    copy->m_ftCreation = m_ftCreation;
    copy->m_nInode = m_nInode;
    copy->m_nDevice = m_nDevice;
    copy->m_wAttributes = m_wAttributes;
    copy->m_nImage = m_nImage;
    copy->m_bLink = m_bLink;
    copy->m_nGeneration = m_nGeneration;
    copy->m_bGeneration = m_bGeneration;
    copy->m_bWalkLink = m_bWalkLink;
    return copy;
}
