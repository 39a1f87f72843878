#include "dates/change_dates.h"

#include "core/process_state.h"
#include "dates/change_file.h"

#include "filelist/file_list.h"
#include "filelist/list_control.h"
#include "platform/non_copyable.h"
#include "platform/path_rules.h"
#include "platform/processors.h"
#include "platform/share_out.h"
#include "platform/thread_descriptors.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Files changed after "Apply To All Files" are changed and repainted in runs of this many, not one
// by one: each run starts its threads anew (15 of them cost some 2 ms), so runs are long.
constexpr int kRedrawRun = 32768;

struct TimesToApply {
    win::FILETIME lastWrite, lastAccess, creation;
};

// creationSettable: some file still to come can have its creation date set; where none can, it is
// not asked for (and not reported as not supported on every file).
DatesToApply DatesOf(const TimesToApply& apply, const DateChecks& checks, bool creationSettable)
{
    return DatesToApply{apply.lastWrite,        apply.lastAccess,
                        apply.creation,         checks.lastWrite != 0,
                        checks.lastAccess != 0, checks.creation != 0 && creationSettable};
}

// For each row, whether it or a selected row below it can have its creation date set: one look per
// file system (the rows' devices), each learnt once.
std::vector<bool> CreationSettableAhead(const CListControl& list)
{
    const int rows = list.GetItemCount();
    std::vector<bool> ahead(static_cast<size_t>(rows), false);
    std::vector<std::pair<uint32_t, bool>> devices;
    bool any = false;
    for (int i = rows - 1; i >= 0; --i) {
        const CFileEntry* entry = list.GetItemData(i);
        if (entry && list.IsSelected(i) && !any) {
            const auto known = std::find_if(devices.begin(), devices.end(),
                                            [&](const auto& d) { return d.first == entry->m_nDevice; });
            if (known != devices.end()) {
                any = known->second;
            } else {
                const bool settable = CanSetCreationTime(entry->PathString());
                devices.emplace_back(entry->m_nDevice, settable);
                any = settable;
            }
        }
        ahead[static_cast<size_t>(i)] = any;
    }
    return ahead;
}

// Hands on the dates a file had before, when it took any of the asked-for dates.
void Record(const CFileEntry& entry, const FileStampResult& r, const PriorDatesSink& onChanged)
{
    if (onChanged && (r.set.lastWrite || r.set.lastAccess || r.set.creation)) {
        // The identity the undo checks is the file's after the change (a creation time set changes
        // its birth time).
        const StampedFacts& now = r.readBack ? r.after : r.before;
        onChanged(PriorFileDates{entry.PathString(), r.before.device, r.before.inode, r.before.lastWrite,
                                 r.before.lastAccess, r.before.creation, r.set.lastWrite, r.set.lastAccess,
                                 r.set.creation, now.birth, now.generation, now.hasGeneration});
    }
}

// Counts what happened to one row's file.
void CountOutcome(int row, const FileStampResult& r, ChangeDatesResult& result)
{
    if (ChangedAsAsked(r)) {
        ++result.changed;
    } else {
        ++result.notChanged;
        ++result.notChangedBy[static_cast<size_t>(r.outcome)];
        result.notChangedRows.push_back(row);
        result.notChangedOutcomes.push_back(r.outcome);
    }
    if (r.creationUnsupported)
        ++result.creationUnsupported;
}

void Tally(int row, const CFileEntry& entry, const FileStampResult& r, ChangeDatesResult& result,
           const PriorDatesSink& onChanged)
{
    Record(entry, r, onChanged);
    CountOutcome(row, r, result);
}

// Ends the busy state on every way out of the command.
class BusyGuard : private CNonCopyable {
  public:
    explicit BusyGuard(const ShowBusy& show) : m_show(show) {}
    ~BusyGuard()
    {
        if (m_busy)
            m_show(false);
    }
    void Start()
    {
        if (m_show && !m_busy) {
            m_busy = true;
            m_show(true);
        }
    }

  private:
    const ShowBusy& m_show;
    bool m_busy = false;
};

// The files after "Apply To All Files", a run of rows at a time: a few threads share a run's files
// out (files are independent of one another, and a file system serves several at once), then the
// run is counted in row order and repainted once. Under one processor the run is changed here.
class CApplyToAll {
  public:
    CApplyToAll(const DatesToApply& dates, const std::vector<std::string>& gathered)
        : m_dates(dates), m_gathered(gathered)
    {
        const unsigned threads = FileSystemThreads();
        for (unsigned t = 0; t < threads; ++t)
            m_stampers.push_back(std::make_unique<CFileStamper>());
    }

    // Changes the files of rows[i].second, their results into m_results[i]. Afterwards
    // SizeChanged() tells whether the size of any of those rows changed with it, and Again()
    // whether row i named a file that an earlier row of the run names too (a link and its
    // target): such rows are changed after the others, one by one, so that the file's dates
    // before are read before any of its names was changed, and never by two threads at once.
    const std::vector<FileStampResult>& Change(const std::vector<std::pair<int, CFileEntry*>>& rows)
    {
        m_results.assign(rows.size(), FileStampResult{});
        MarkAgain(rows);
        std::atomic<bool> sizeChanged{false};
        const auto change = [&](CFileStamper& stamper, size_t i) {
            CFileEntry& entry = *rows[i].second;
            const uint64_t size = entry.m_nSize;
            m_results[i] = ChangeFileDates(stamper, entry, m_dates, m_gathered);
            if (entry.m_nSize != size)
                sizeChanged.store(true, std::memory_order_relaxed);
        };
        const size_t threads = ThreadsWorthIt(rows.size(), kFilesPerThread, m_stampers.size());
        // Each helper opens and closes its handles in a table of its own (files reached through a
        // handle each: folders others may write to), not waiting on the others for every one.
        ShareOutScoped(
            rows.size(), threads, kShare,
            [&](size_t thread) { return CThreadDescriptors(*m_stampers[thread]); },
            [&](size_t thread, size_t first, size_t end) {
                for (size_t i = first; i < end; ++i)
                    if (!m_again[i])
                        change(*m_stampers[thread], i);
            });
        if (m_anyAgain)
            for (size_t i = 0; i < rows.size(); ++i)
                if (m_again[i])
                    change(*m_stampers.front(), i);
        m_sizeChanged = sizeChanged.load(std::memory_order_relaxed);
        return m_results;
    }
    bool SizeChanged() const { return m_sizeChanged; }
    bool Again(size_t i) const { return m_again[i]; }
    bool AnyAgain() const { return m_anyAgain; }

  private:
    // Sorting the run's identities finds the rows that name a file an earlier row names.
    void MarkAgain(const std::vector<std::pair<int, CFileEntry*>>& rows)
    {
        m_again.assign(rows.size(), false);
        m_anyAgain = false;
        m_keys.clear();
        for (size_t i = 0; i < rows.size(); ++i)
            if (const CFileEntry& entry = *rows[i].second; entry.m_nInode != 0)
                m_keys.push_back(Key{entry.m_nDevice, entry.m_nInode, i});
        std::sort(m_keys.begin(), m_keys.end());
        for (size_t k = 1; k < m_keys.size(); ++k)
            if (m_keys[k].device == m_keys[k - 1].device && m_keys[k].inode == m_keys[k - 1].inode) {
                m_again[m_keys[k].row] = true;
                m_anyAgain = true;
            }
    }

    struct Key {
        uint32_t device;
        uint64_t inode;
        size_t row;
        auto operator<=>(const Key&) const = default;
    };

    static constexpr size_t kFilesPerThread = 512; // fewer than this per thread are not worth one
    static constexpr size_t kShare = 128;          // neighbouring rows a thread takes at a time

    DatesToApply m_dates;
    const std::vector<std::string>& m_gathered;
    std::vector<std::unique_ptr<CFileStamper>> m_stampers;
    std::vector<FileStampResult> m_results;
    std::vector<Key> m_keys;
    std::vector<bool> m_again;
    bool m_anyAgain = false;
    bool m_sizeChanged = false;
};

// The selected rows from first on, after "Apply To All Files".
void ApplyToRest(CListControl& list, int first, const DatesToApply& dates, ChangeDatesResult& result,
                 const PriorDatesSink& onChanged)
{
    CApplyToAll stamp(dates, list.GatheredFolders());
    std::vector<std::pair<int, CFileEntry*>> run;
    const int rows = list.GetItemCount();
    for (int from = first; from < rows; from += kRedrawRun) {
        const int to = std::min(rows, from + kRedrawRun);
        run.clear();
        for (int i = from; i < to; ++i)
            if (CFileEntry* entry = list.GetItemData(i); entry && list.IsSelected(i))
                run.emplace_back(i, entry);
        if (run.empty())
            continue;
        const std::vector<FileStampResult>& results = stamp.Change(run);
        // A file's first name hands on its dates before; its other names come after it.
        for (size_t k = 0; k < run.size(); ++k) {
            if (!stamp.Again(k))
                Record(*run[k].second, results[k], onChanged);
            CountOutcome(run[k].first, results[k], result);
        }
        if (stamp.AnyAgain())
            for (size_t k = 0; k < run.size(); ++k)
                if (stamp.Again(k))
                    Record(*run[k].second, results[k], onChanged);
        // Where no size changed, the view need not look at the run's sizes again.
        if (stamp.SizeChanged())
            list.RedrawItems(run.front().first, run.back().first);
        else
            list.RedrawDates(run.front().first, run.back().first);
    }
}

} // namespace

ChangeDatesResult ChangeDates(CListControl& list, DateChecks& checks, const RunDatesDialog& runDialog,
                              const PriorDatesSink& onChanged, const ShowBusy& showBusy)
{
    ChangeDatesResult result;
    const int selected = list.GetSelectedCount();
    if (selected == 0)
        return result;
    const int rows = list.GetItemCount();
    bool applyAll = false;
    TimesToApply apply{};
    BusyGuard busy(showBusy); // only while no dialog is up
    CFileStamper stamper;
    const std::vector<bool> creationAhead = CreationSettableAhead(list);
    int fileNumber = 0;

    for (int i = 0; i < rows; ++i) {
        CFileEntry* entry = list.GetItemData(i);
        if (!entry || !list.IsSelected(i))
            continue;
        ++fileNumber;
        const bool creationSettable = creationAhead[static_cast<size_t>(i)];
        if (!applyAll) {
            CSetDatesData io;
            io.m_bOfferSkip = selected > 1 ? 1 : 0;
            io.m_bCreationSettable = creationSettable ? 1 : 0;
            io.m_strFolder = GetFolderPart(entry->PathString());
            io.m_nFile = fileNumber;
            io.m_nFiles = selected;
            io.m_ftLastWrite = entry->m_ftLastWrite;
            io.m_ftLastAccess = entry->m_ftLastAccess;
            io.m_ftCreation = entry->m_ftCreation;
            io.m_bChangeLastWrite = checks.lastWrite;
            io.m_bChangeCreation = checks.creation;
            io.m_bChangeLastAccess = checks.lastAccess;
            const SetDatesAnswer answer = runDialog(std::string(entry->Name()), io);
            checks = {io.m_bChangeLastWrite, io.m_bChangeCreation, io.m_bChangeLastAccess};
            if (answer == SetDatesAnswer::Cancel) {
                result.cancelled = true;
                break;
            }
            if (answer == SetDatesAnswer::SkipFile || answer == SetDatesAnswer::NotShown)
                continue;
            if (answer == SetDatesAnswer::ApplyToAllFiles) {
                applyAll = true;
                busy.Start();
            }
            apply = {io.m_ftLastWrite, io.m_ftLastAccess, io.m_ftCreation};
        }
        Tally(i, *entry,
              ChangeFileDates(stamper, *entry, DatesOf(apply, checks, creationSettable),
                              list.GatheredFolders()),
              result, onChanged);
        // The next dialog shows over a row that already shows its new dates.
        list.RedrawItems(i, i);
        if (applyAll) {
            ApplyToRest(list, i + 1, DatesOf(apply, checks, creationSettable), result, onChanged);
            break;
        }
    }
    return result;
}

int SelectNotChanged(CListControl& list, const ChangeDatesResult& result)
{
    if (result.notChangedRows.empty())
        return -1;
    list.SetSelectedRange(0, list.GetItemCount() - 1, false);
    // Rows come top to bottom: neighbours join into one range.
    const std::vector<int>& rows = result.notChangedRows;
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        list.SetSelectedRange(rows[i], rows[j], true);
        i = j + 1;
    }
    return rows.front();
}
