#include "dates/change_dates_undo.h"

#include "filelist/file_list.h"
#include "filelist/list_control.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"
#include "platform/processors.h"
#include "platform/share_out.h"
#include "platform/thread_descriptors.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

namespace {

// Fewer files than this per thread are not worth one; a thread takes runs of neighbours.
constexpr size_t kFilesPerThread = 512;
constexpr size_t kShare = 128;

// Each file's first record, by identity (device and inode). The records are kept in parts by the
// identity's hash, each part in order of identity and then of record, so that a few threads sort
// the parts side by side.
class CFirstRecords {
  public:
    explicit CFirstRecords(const std::vector<PriorFileDates>& files)
        : m_parts(ThreadsWorthIt(files.size(), 8 * kFilesPerThread, FileSystemThreads())),
          m_first(files.size(), 0)
    {
        std::vector<Key> keys(files.size());
        ShareOut(files.size(), m_parts.size(), 4096, [&](size_t, size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                keys[i] = Key{files[i].device, files[i].inode, i};
        });
        ShareOut(m_parts.size(), m_parts.size(), 1, [&](size_t, size_t from, size_t to) {
            for (size_t part = from; part < to; ++part) {
                std::vector<Key>& own = m_parts[part];
                for (const Key& key : keys)
                    if (PartOf(key.device, key.inode) == part)
                        own.push_back(key);
                std::sort(own.begin(), own.end());
                for (size_t k = 0; k < own.size(); ++k)
                    if (k == 0 || own[k].device != own[k - 1].device || own[k].inode != own[k - 1].inode)
                        m_first[own[k].record] = 1;
            }
        });
    }
    bool IsFirst(size_t record) const { return m_first[record] != 0; }
    // The first record of the file; false when none names it.
    bool Find(uint64_t device, uint64_t inode, size_t& record) const
    {
        const std::vector<Key>& own = m_parts[PartOf(device, inode)];
        const auto it = std::lower_bound(own.begin(), own.end(), Key{device, inode, 0});
        if (it == own.end() || it->device != device || it->inode != inode)
            return false;
        record = it->record;
        return true;
    }

  private:
    struct Key {
        uint64_t device;
        uint64_t inode;
        size_t record;
        auto operator<=>(const Key&) const = default;
    };
    size_t PartOf(uint64_t device, uint64_t inode) const
    {
        return static_cast<size_t>((inode * 0x9E3779B97F4A7C15ULL ^ device) >> 32) % m_parts.size();
    }

    std::vector<std::vector<Key>> m_parts;
    std::vector<char> m_first;
};

} // namespace

void CChangeDatesUndo::CRecording::Add(const PriorFileDates& prior)
{
    if (!m_bStarted) {
        m_undo.m_files.clear();
        m_bStarted = true;
    }
    m_undo.m_files.push_back(prior);
}

UndoChangeDatesResult CChangeDatesUndo::Undo(CListControl& list)
{
    UndoChangeDatesResult result;
    std::vector<PriorFileDates> files = std::move(m_files);
    m_files.clear();
    // A file listed under two names (a link and its target) was recorded once per name; the first
    // record holds the dates it had before the run.
    const CFirstRecords firstRecords(files);
    std::vector<size_t> firsts;                // the first record of each file, in the order changed
    std::vector<size_t> slot(files.size(), 0); // a first record's place among them
    firsts.reserve(files.size());
    for (size_t i = 0; i < files.size(); ++i)
        if (firstRecords.IsFirst(i)) {
            slot[i] = firsts.size();
            firsts.push_back(i);
        }

    // Files are independent: a few threads put theirs back side by side, each through a stamper of
    // its own that keeps the last folder open, as Change Dates does.
    std::vector<RestoreResult> results(firsts.size());
    const size_t threads = ThreadsWorthIt(firsts.size(), kFilesPerThread, FileSystemThreads());
    std::vector<std::unique_ptr<CFileStamper>> stampers;
    for (size_t t = 0; t < threads; ++t)
        stampers.push_back(std::make_unique<CFileStamper>());
    // A helper opens and closes its handles in a table of its own, waiting on no other thread.
    const auto own = [&](size_t thread) { return CThreadDescriptors(*stampers[thread]); };
    ShareOutScoped(firsts.size(), threads, kShare, own, [&](size_t thread, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            results[i] = RestoreDates(*stampers[thread], files[firsts[i]]);
    });
    for (size_t i = 0; i < firsts.size(); ++i) {
        if (results[i].restored)
            ++result.restored;
        else
            result.refused.push_back({files[firsts[i]].path, results[i].refusal, results[i].outcome});
    }
    if (result.restored == 0)
        return result;
    // Every row that shows a file given its dates back is read again, whichever name it has; the
    // row of the very name restored takes what the restore read back.
    const auto rows = static_cast<size_t>(list.GetItemCount());
    std::atomic<int> first{rows > 0 ? static_cast<int>(rows) : 0}, last{-1};
    std::atomic<bool> sizeChanged{false};
    ShareOut(rows, ThreadsWorthIt(rows, kFilesPerThread, FileSystemThreads()), kShare,
             [&](size_t, size_t from, size_t to) {
                 win::WIN32_FIND_DATA data;
                 for (size_t row = from; row < to; ++row) {
                     CFileEntry* entry = list.GetItemData(static_cast<int>(row));
                     if (!entry)
                         continue;
                     size_t record = 0;
                     if (!firstRecords.Find(UnpackDevice(entry->m_nDevice), entry->m_nInode, record) ||
                         !results[slot[record]].restored)
                         continue;
                     const RestoreResult& r = results[slot[record]];
                     const uint64_t size = entry->m_nSize;
                     if (r.readBack && entry->HasPath(files[record].path)) {
                         entry->m_nSize = r.now.size;
                         entry->m_ftLastWrite = r.now.lastWrite;
                         entry->m_ftLastAccess = r.now.lastAccess;
                         entry->m_ftCreation = r.now.creation;
                     } else if (FindFile(entry->PathString(), data)) {
                         CFileList::CopyFindData(*entry, data);
                     } else {
                         continue;
                     }
                     if (entry->m_nSize != size)
                         sizeChanged.store(true, std::memory_order_relaxed);
                     const int at = static_cast<int>(row);
                     for (int seen = first.load(); at < seen && !first.compare_exchange_weak(seen, at);) {
                     }
                     for (int seen = last.load(); at > seen && !last.compare_exchange_weak(seen, at);) {
                     }
                 }
             });
    // Where no size changed, the view need not look at the rows' sizes again.
    if (last.load() >= 0 && sizeChanged.load())
        list.RedrawItems(first.load(), last.load());
    else if (last.load() >= 0)
        list.RedrawDates(first.load(), last.load());
    return result;
}
