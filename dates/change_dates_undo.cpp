#include "dates/change_dates_undo.h"

#include "filelist/file_list.h"
#include "filelist/list_control.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"
#include "platform/processors.h"
#include "platform/share_out.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <numeric>
#include <tuple>
#include <unordered_map>
#include <utility>

namespace {

// Fewer files than this per thread are not worth one; a thread takes runs of neighbours.
constexpr size_t kFilesPerThread = 512;
constexpr size_t kShare = 128;

// A restored file as rows name it: the packed device and the inode.
struct FileKey {
    uint32_t device;
    uint64_t inode;
    bool operator==(const FileKey&) const = default;
};
struct FileKeyHash {
    size_t operator()(const FileKey& k) const
    {
        return std::hash<uint64_t>{}(k.inode * 0x9E3779B97F4A7C15ULL ^ k.device);
    }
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
    std::vector<size_t> order(files.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return std::tie(files[a].device, files[a].inode) < std::tie(files[b].device, files[b].inode);
    });
    std::vector<size_t> firsts; // the first record of each file, in the order changed
    for (size_t k = 0; k < order.size(); ++k)
        if (k == 0 || files[order[k]].device != files[order[k - 1]].device ||
            files[order[k]].inode != files[order[k - 1]].inode)
            firsts.push_back(order[k]);
    std::sort(firsts.begin(), firsts.end());

    // Files are independent: a few threads put theirs back side by side, each through a stamper of
    // its own that keeps the last folder open, as Change Dates does.
    std::vector<RestoreResult> results(firsts.size());
    const size_t threads = ThreadsWorthIt(firsts.size(), kFilesPerThread, FileSystemThreads());
    std::vector<std::unique_ptr<CFileStamper>> stampers;
    for (size_t t = 0; t < threads; ++t)
        stampers.push_back(std::make_unique<CFileStamper>());
    ShareOut(firsts.size(), threads, kShare, [&](size_t thread, size_t from, size_t to) {
        for (size_t i = from; i < to; ++i)
            results[i] = RestoreDates(*stampers[thread], files[firsts[i]]);
    });
    // The restored files by identity, with what each stores now.
    std::unordered_map<FileKey, size_t, FileKeyHash> restored;
    for (size_t i = 0; i < firsts.size(); ++i) {
        const PriorFileDates& prior = files[firsts[i]];
        if (!results[i].restored) {
            result.refused.push_back({prior.path, results[i].refusal, results[i].outcome});
            continue;
        }
        ++result.restored;
        restored.emplace(FileKey{PackDevice(prior.device), prior.inode}, i);
    }
    if (restored.empty())
        return result;
    // Every row that shows a file given its dates back is read again, whichever name it has; the
    // row of the very name restored takes what the restore read back.
    const auto rows = static_cast<size_t>(list.GetItemCount());
    std::atomic<int> first{rows > 0 ? static_cast<int>(rows) : 0}, last{-1};
    ShareOut(rows, ThreadsWorthIt(rows, kFilesPerThread, FileSystemThreads()), kShare,
             [&](size_t, size_t from, size_t to) {
                 win::WIN32_FIND_DATA data;
                 for (size_t row = from; row < to; ++row) {
                     CFileEntry* entry = list.GetItemData(static_cast<int>(row));
                     if (!entry)
                         continue;
                     const auto it = restored.find(FileKey{entry->m_nDevice, entry->m_nInode});
                     if (it == restored.end())
                         continue;
                     const RestoreResult& r = results[it->second];
                     if (r.readBack && entry->HasPath(files[firsts[it->second]].path)) {
                         entry->m_nSize = r.now.size;
                         entry->m_ftLastWrite = r.now.lastWrite;
                         entry->m_ftLastAccess = r.now.lastAccess;
                         entry->m_ftCreation = r.now.creation;
                     } else if (FindFile(entry->PathString(), data)) {
                         CFileList::CopyFindData(*entry, data);
                     } else {
                         continue;
                     }
                     const int at = static_cast<int>(row);
                     for (int seen = first.load(); at < seen && !first.compare_exchange_weak(seen, at);) {
                     }
                     for (int seen = last.load(); at > seen && !last.compare_exchange_weak(seen, at);) {
                     }
                 }
             });
    if (last.load() >= 0)
        list.RedrawItems(first.load(), last.load());
    return result;
}
