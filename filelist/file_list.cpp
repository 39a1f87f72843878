#include "filelist/file_list.h"

#include "core/process_state.h"
#include "filelist/file_type.h"

#include "platform/processors.h"
#include "platform/share_out.h"

#include <new>
#include <string>

namespace {

// Refresh: fewer rows than this per thread are not worth one; a thread takes runs of neighbours.
constexpr size_t kRefreshPerThread = 1024;
constexpr size_t kRefreshRun = 256;

} // namespace

void CFileList::CopyFindData(CFileEntry& entry, const win::WIN32_FIND_DATA& data)
{
    entry.m_nSize = data.nFileSize;
    entry.m_wAttributes = static_cast<uint16_t>(data.dwFileAttributes);
    entry.m_ftLastWrite = data.ftLastWriteTime;
    entry.m_ftLastAccess = data.ftLastAccessTime;
    entry.m_ftCreation = data.ftCreationTime;
    entry.m_nDevice = PackDevice(data.nDevice);
    entry.m_nInode = data.nInode;
    entry.m_bLink = data.bSymlink;
    entry.m_nGeneration = data.nGeneration;
    entry.m_bGeneration = data.bGeneration;
}

void CFileList::AddFileEntry(int position, const win::WIN32_FIND_DATA& data, const std::string& path)
{
    const int existing = m_list.FindByPath(path);
    if (existing >= 0) {
        // The row's own path is looked up again; the caller's find data may be stale.
        win::WIN32_FIND_DATA fresh;
        m_list.GetItemData(existing)->m_bWalkLink = false; // named by the user now
        if (FindFile(m_list.GetItemData(existing)->PathString(), fresh))
            Refresh(existing, fresh);
        return;
    }
    InsertNew(position, data, path, true);
}

void CFileList::AddFreshFileEntry(const win::WIN32_FIND_DATA& data, const std::string& path, bool walked)
{
    const int existing = m_list.FindByPath(path);
    if (existing >= 0) {
        if (!walked)
            m_list.GetItemData(existing)->m_bWalkLink = false;
        Refresh(existing, data);
    } else {
        InsertNew(CListControl::kAppend, data, path, true, walked);
    }
}

void CFileList::Refresh(int row, const win::WIN32_FIND_DATA& data)
{
    CFileEntry* entry = m_list.GetItemData(row);
    if (m_bKeepUndo)
        m_undo.push_back(Earlier{row, entry->m_nSize, entry->m_wAttributes, entry->m_ftLastWrite,
                                 entry->m_ftLastAccess, entry->m_ftCreation});
    CopyFindData(*entry, data);
    m_list.RedrawItems(row, row);
}

void CFileList::AddNewFileEntry(const win::WIN32_FIND_DATA& data, const std::string& path, bool walked)
{
    InsertNew(CListControl::kAppend, data, path, false, walked);
}

void CFileList::InsertNew(int position, const win::WIN32_FIND_DATA& data, const std::string& path,
                          bool indexed, bool walked)
{
    // Out of memory, nothing is added and the failure goes on up: the command ends and says so.
    std::unique_ptr<CFileEntry> entry = CFileEntry::Create(path, data.cFileName);
    CopyFindData(*entry, data);
    entry->m_bWalkLink = walked && data.bSymlink;

    int typeIndex = FileTypeIndexOf(path);
    FileIcon icon;
    if (typeIndex == 1) // only these types show an icon of their own
        LookupFileType(path, m_strTypeScratch, typeIndex, icon,
                       [&](FileIcon& own) { return m_readOwnIcon && m_readOwnIcon(path, own); });
    int image = typeIndex;
    if (typeIndex == 1) {
        // The file's own icon (or the stock one) joins the image list after the strip, unless an
        // identical one is there already.
        image = m_images.Append(std::move(icon));
        Process().NextImageIndex = m_images.Count();
    }
    if (indexed)
        m_list.InsertItem(position, std::move(entry), image);
    else
        m_list.AppendUnindexed(std::move(entry), image);
}

CFileList::Mark CFileList::BeginUndo()
{
    m_bKeepUndo = true;
    m_undo.clear();
    return Mark{m_list.GetItemCount(), m_images.Count(), Process().NextImageIndex};
}

void CFileList::RollBack(const Mark& mark)
{
    // Newest first, so that a row refreshed twice ends with its first facts.
    for (auto it = m_undo.rbegin(); it != m_undo.rend(); ++it)
        if (CFileEntry* entry = m_list.GetItemData(it->row)) {
            entry->m_nSize = it->size;
            entry->m_wAttributes = it->attributes;
            entry->m_ftLastWrite = it->lastWrite;
            entry->m_ftLastAccess = it->lastAccess;
            entry->m_ftCreation = it->creation;
            m_list.RedrawItems(it->row, it->row);
        }
    m_list.TruncateTo(mark.rows);
    m_images.TruncateTo(mark.images);
    Process().NextImageIndex = mark.nextImageIndex;
    EndUndo();
}

void CFileList::EndUndo()
{
    m_bKeepUndo = false;
    m_undo.clear();
    m_undo.shrink_to_fit();
}

int CFileList::RemoveItems()
{
    if (m_list.GetSelectedCount() == 0)
        return 0;
    return m_list.DeleteSelectedItems();
}

void CFileList::RemoveAllItems()
{
    m_list.DeleteAllItems();
    m_images.Reset();
    Process().NextImageIndex = 20;
}

void CFileList::Refresh()
{
    const size_t count = static_cast<size_t>(m_list.GetItemCount());
    if (count == 0)
        return;
    // Rows are independent: a few threads look theirs up side by side, each into its own rows.
    const size_t threads = ThreadsWorthIt(count, kRefreshPerThread, FileSystemThreads());
    ShareOut(count, threads, kRefreshRun, [this](size_t, size_t from, size_t to) {
        std::string path;
        win::WIN32_FIND_DATA data;
        for (size_t i = from; i < to; ++i) {
            CFileEntry* entry = m_list.GetItemData(static_cast<int>(i));
            if (!entry)
                continue;
            path.clear();
            entry->AppendPath(path);
            if (FindFile(path, data))
                CopyFindData(*entry, data);
        }
    });
    m_list.RedrawAll();
}
