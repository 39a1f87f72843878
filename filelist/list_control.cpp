#include "filelist/list_control.h"

#include "platform/free_memory.h"
#include "platform/processors.h"
#include "platform/share_out.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <iterator>
#include <new>
#include <numeric>

namespace {
// Above this many separate runs of rows, one reset (or one span) is cheaper for a view than an
// announcement per run (and keeps the work linear).
constexpr size_t kMaxRemovalRuns = 32;

// The path index's hash of a record's path: from its prefix's hash where the prefix ends at the
// path's last separator (a name with none of its own), else of the path put together.
uint32_t PathHash(const CFileEntry& entry)
{
    const std::string_view prefix = entry.Prefix(), name = entry.Name();
    if (name.find('/') == std::string_view::npos && (prefix.empty() || prefix.back() == '/'))
        return CPathIndex::Hash(entry.PrefixHash(), name);
    return CPathIndex::Hash(entry.PathString());
}

// A closing sort's blocks: a thread for every so many items, up to a few threads; a block no
// smaller than this, so that a thread's share is worth its start.
constexpr size_t kSortItemsPerThread = 16384;
constexpr unsigned kMostSortThreads = 8;
} // namespace

bool CListControl::SortItemsInBlocks(std::vector<KeyedItem>& items, size_t block,
                                     const std::function<bool()>& stop)
{
    const size_t count = items.size();
    const size_t threads =
        ThreadsWorthIt(count, kSortItemsPerThread, std::min(UsableProcessors(), kMostSortThreads));
    block = std::clamp((count + threads - 1) / threads, kSortItemsPerThread, block);
    const auto at = [&items](size_t i) { return items.begin() + static_cast<std::ptrdiff_t>(i); };
    std::atomic<bool> stopped{false};
    const auto goOn = [&](size_t thread) {
        if (stopped.load(std::memory_order_relaxed))
            return false;
        if (thread == 0 && stop())
            stopped = true;
        return !stopped.load(std::memory_order_relaxed);
    };
    const size_t blocks = (count + block - 1) / block;
    ShareOut(blocks, std::min(threads, blocks), 1, [&](size_t thread, size_t b, size_t) {
        if (goOn(thread))
            std::sort(at(b * block), at(std::min(count, (b + 1) * block)));
    });
    for (size_t width = block; width < count && !stopped; width *= 2) {
        const size_t merges = (count - width + 2 * width - 1) / (2 * width); // pairs with a second half
        ShareOut(merges, std::min(threads, merges), 1, [&](size_t thread, size_t m, size_t) {
            const size_t b = m * 2 * width;
            if (goOn(thread))
                std::inplace_merge(at(b), at(b + width), at(std::min(count, b + 2 * width)));
        });
    }
    return !stopped;
}

CListControl::CListControl() = default;
CListControl::~CListControl() = default;

CFileEntry* CListControl::GetItemData(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return nullptr;
    return m_rows[static_cast<size_t>(row)].Entry();
}

int CListControl::GetItemImage(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return -1;
    return m_rows[static_cast<size_t>(row)].Entry()->m_nImage;
}

bool CListControl::IsSelected(int row) const
{
    if (row < 0 || row >= GetItemCount())
        return false;
    return m_rows[static_cast<size_t>(row)].Selected();
}

int CListControl::InsertItem(int position, std::unique_ptr<CFileEntry> entry, int image)
{
    if (!entry)
        return -1;
    const int count = GetItemCount();
    const int pos = std::clamp(position, 0, count);
    const uint32_t hash = PathHash(*entry);
    entry->m_nImage = image;

    if (pos == count && m_nBatchDepth > 0) {
        // Appends inside a batch are told once, when the batch ends.
        m_rows.push_back(Row(std::move(entry)));
    } else {
        FlushBatch();
        Notify([&](IListObserver& o) { o.OnRowsAboutToBeInserted(pos, 1); });
        m_rows.insert(m_rows.begin() + pos, Row(std::move(entry)));
        SyncAnnounced();
        Notify([&](IListObserver& o) { o.OnRowsInserted(pos, 1); });
    }

    if (pos != count)
        InvalidateIndex();
    else if (m_bIndexValid)
        m_index.Insert(hash, pos);
    return pos;
}

int CListControl::AppendUnindexed(std::unique_ptr<CFileEntry> entry, int image)
{
    if (!entry)
        return -1;
    if (m_nBatchDepth == 0)
        return InsertItem(kAppend, std::move(entry), image);
    InvalidateIndex();
    entry->m_nImage = image;
    m_rows.push_back(Row(std::move(entry)));
    return GetItemCount() - 1;
}

bool CListControl::DeleteItem(int row)
{
    if (row < 0 || row >= GetItemCount())
        return false;
    FlushBatch();
    Notify([&](IListObserver& o) { o.OnRowsAboutToBeRemoved(row, 1); });
    if (m_rows[static_cast<size_t>(row)].Selected())
        --m_nSelected;
    m_rows.erase(m_rows.begin() + row);
    InvalidateIndex();
    SyncAnnounced();
    Notify([&](IListObserver& o) { o.OnRowsRemoved(row, 1); });
    return true;
}

int CListControl::DeleteSelectedItems()
{
    const int removed = m_nSelected;
    if (removed == 0)
        return 0;
    FlushBatch();
    // All the memory the removal needs is had first, and the removed rows are kept aside until
    // every observer has followed: running out of memory on the way puts them all back.
    const std::vector<std::pair<int, int>> runs = GetSelectedRanges();
    std::vector<size_t> offsets(runs.size()); // where each run's rows go in `gone`
    const bool oneByOne = runs.size() <= kMaxRemovalRuns;
    size_t offset = 0;
    for (size_t i = 0; i < runs.size(); ++i) {
        const size_t r = oneByOne ? runs.size() - 1 - i : i; // one by one, from the last run back
        offsets[r] = offset;
        offset += static_cast<size_t>(runs[r].second - runs[r].first + 1);
    }
    std::vector<Row> gone;
    gone.reserve(static_cast<size_t>(removed));
    size_t taken = 0; // runs out of m_rows: the last ones one by one, or all at once
    try {
        if (oneByOne)
            DeleteRunsOneByOne(runs, gone, taken);
        else
            DeleteSelectedWithReset(runs, gone, taken);
    } catch (...) {
        PutBack(runs, offsets, gone, oneByOne ? runs.size() - taken : 0, taken);
        throw;
    }
    InvalidateIndex();
    SyncAnnounced();
    ReturnFreeMemory();
    return removed;
}

void CListControl::DeleteRunsOneByOne(const std::vector<std::pair<int, int>>& runs, std::vector<Row>& gone,
                                      size_t& taken)
{
    // From the last run back, so the indices of the runs not yet removed stay valid.
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) {
        const int first = it->first, last = it->second;
        const int n = last - first + 1;
        Notify([&](IListObserver& o) { o.OnRowsAboutToBeRemoved(first, n); });
        std::move(m_rows.begin() + first, m_rows.begin() + last + 1, std::back_inserter(gone));
        m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
        m_nSelected -= n;
        ++taken;
        Notify([&](IListObserver& o) { o.OnRowsRemoved(first, n); });
    }
}

void CListControl::DeleteSelectedWithReset(const std::vector<std::pair<int, int>>& runs,
                                           std::vector<Row>& gone, size_t& taken)
{
    Notify([](IListObserver& o) { o.OnAboutToReset(); });
    size_t kept = 0;
    for (Row& row : m_rows) {
        if (row.Selected())
            gone.push_back(std::move(row));
        else
            m_rows[kept++] = std::move(row);
    }
    m_rows.erase(m_rows.begin() + static_cast<std::ptrdiff_t>(kept), m_rows.end());
    m_nSelected = 0;
    taken = runs.size();
    Notify([](IListObserver& o) { o.OnReset(); });
}

void CListControl::PutBack(const std::vector<std::pair<int, int>>& runs, const std::vector<size_t>& offsets,
                           std::vector<Row>& gone, size_t firstTaken, size_t taken)
{
    // A merge from the back within the capacity the rows had, so it needs no memory: runs
    // firstTaken .. firstTaken + taken - 1 were taken out, the other rows stayed in order.
    const size_t total = m_rows.size() + gone.size();
    while (m_rows.size() < total)
        m_rows.emplace_back(std::unique_ptr<CFileEntry>()); // within capacity: nothing allocated
    size_t stayed = total - gone.size();                    // rows still in place, from the back
    size_t at = total;
    for (size_t r = firstTaken + taken; r-- > firstTaken;) {
        const auto first = static_cast<size_t>(runs[r].first), last = static_cast<size_t>(runs[r].second);
        while (at > last + 1)
            m_rows[--at] = std::move(m_rows[--stayed]);
        for (size_t i = last + 1; i-- > first;)
            m_rows[--at] = std::move(gone[offsets[r] + (i - first)]);
        m_nSelected += static_cast<int>(last - first + 1);
    }
    // The rows before the first run taken never moved.
    gone.clear();
    InvalidateIndex();
    SyncAnnounced();
    // Whatever an observer made of the removal so far, it starts again from the rows as they are.
    Notify([](IListObserver& o) { o.OnAboutToReset(); });
    Notify([](IListObserver& o) { o.OnReset(); });
}

void CListControl::TruncateTo(int count)
{
    count = std::max(count, 0);
    if (count >= GetItemCount())
        return;
    for (size_t i = static_cast<size_t>(count); i < m_rows.size(); ++i)
        if (m_rows[i].Selected())
            --m_nSelected;
    std::erase_if(m_changed, [count](int row) { return row >= count; });
    const int announced = GetAnnouncedCount();
    if (announced > count) {
        Notify([&](IListObserver& o) { o.OnRowsAboutToBeRemoved(count, announced - count); });
        m_rows.erase(m_rows.begin() + count, m_rows.end());
        InvalidateIndex();
        SyncAnnounced();
        Notify([&](IListObserver& o) { o.OnRowsRemoved(count, announced - count); });
        return;
    }
    m_rows.erase(m_rows.begin() + count, m_rows.end());
    InvalidateIndex();
}

void CListControl::AddGatheredFolder(const std::string& realPath)
{
    if (std::find(m_gatheredFolders.begin(), m_gatheredFolders.end(), realPath) == m_gatheredFolders.end())
        m_gatheredFolders.push_back(realPath);
}

void CListControl::DeleteAllItems()
{
    FlushBatch();
    Notify([](IListObserver& o) { o.OnAboutToReset(); });
    m_rows.clear();
    m_rows.shrink_to_fit();
    m_gatheredFolders.clear();
    m_nSelected = 0;
    m_index.Clear();
    m_bIndexValid = true;
    SyncAnnounced();
    Notify([](IListObserver& o) { o.OnReset(); });
    ReturnFreeMemory();
}

namespace {

// Narrows a span of rows to those announced (rows still waiting in a batch are painted when they
// are announced); false when none is left.
bool ClampToAnnounced(int& first, int& last, int announced)
{
    first = std::max(first, 0);
    last = std::min(last, announced - 1);
    return first <= last;
}

} // namespace

void CListControl::RedrawItems(int first, int last)
{
    if (!ClampToAnnounced(first, last, GetAnnouncedCount()))
        return;
    if (m_nBatchDepth > 0 && first == last) {
        if (m_changed.empty() || m_changed.back() != first)
            m_changed.push_back(first);
        return;
    }
    Notify([&](IListObserver& o) { o.OnRowsChanged(first, last); });
}

void CListControl::RedrawDates(int first, int last)
{
    if (!ClampToAnnounced(first, last, GetAnnouncedCount()))
        return;
    if (m_nBatchDepth > 0 && first == last) {
        RedrawItems(first, last); // kept for the batch's end, with the rows changed otherwise
        return;
    }
    Notify([&](IListObserver& o) { o.OnRowDatesChanged(first, last); });
}

namespace {

// Row numbers in order, each once. Many rows (a re-gather repaints every row it met, in the walk's
// order) are put in order through a bit per row of their span instead of a sort.
void SortUniqueRows(std::vector<int>& rows)
{
    if (rows.size() > 1024) {
        const auto [low, high] = std::minmax_element(rows.begin(), rows.end());
        const int first = *low;
        std::vector<uint64_t> bits;
        try {
            bits.resize((static_cast<size_t>(*high - first) >> 6) + 1);
        } catch (const std::bad_alloc&) {
            bits.clear(); // the sort below needs no memory: a batch may end in a destructor
        }
        if (!bits.empty()) {
            for (const int row : rows)
                bits[static_cast<size_t>(row - first) >> 6] |= uint64_t{1} << ((row - first) & 63);
            rows.clear();
            for (size_t word = 0; word < bits.size(); ++word)
                for (uint64_t b = bits[word]; b != 0; b &= b - 1)
                    rows.push_back(first +
                                   static_cast<int>(word * 64 + static_cast<size_t>(std::countr_zero(b))));
            return;
        }
    }
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
}

} // namespace

void CListControl::FlushChanged()
{
    if (m_changed.empty())
        return;
    std::vector<int> rows;
    rows.swap(m_changed);
    SortUniqueRows(rows);
    // Past a few runs one span is cheaper for a view than a signal per run.
    size_t runs = 1;
    for (size_t i = 1; i < rows.size(); ++i)
        runs += rows[i] != rows[i - 1] + 1;
    if (runs > kMaxRemovalRuns) {
        const int first = rows.front(), last = rows.back();
        Notify([&](IListObserver& o) { o.OnRowsChanged(first, last); });
        return;
    }
    for (size_t i = 0; i < rows.size();) {
        size_t j = i;
        while (j + 1 < rows.size() && rows[j + 1] == rows[j] + 1)
            ++j;
        const int first = rows[i], last = rows[j];
        Notify([&](IListObserver& o) { o.OnRowsChanged(first, last); });
        i = j + 1;
    }
}

void CListControl::RedrawAll()
{
    RedrawItems(0, GetItemCount() - 1);
}

void CListControl::SetSelected(int row, bool selected)
{
    if (row < 0 || row >= GetItemCount())
        return;
    Row& r = m_rows[static_cast<size_t>(row)];
    if (r.Selected() == selected)
        return;
    r.SetSelected(selected);
    m_nSelected += selected ? 1 : -1;
    if (row < GetAnnouncedCount())
        Notify([&](IListObserver& o) { o.OnSelectionChanged(row, row); });
}

void CListControl::SetSelectedRange(int first, int last, bool selected)
{
    first = std::max(first, 0);
    last = std::min(last, GetItemCount() - 1);
    if (first > last)
        return;
    for (int i = first; i <= last; ++i) {
        Row& r = m_rows[static_cast<size_t>(i)];
        if (r.Selected() != selected) {
            r.SetSelected(selected);
            m_nSelected += selected ? 1 : -1;
        }
    }
    last = std::min(last, GetAnnouncedCount() - 1);
    if (first <= last)
        Notify([&](IListObserver& o) { o.OnSelectionChanged(first, last); });
}

void CListControl::SelectAll()
{
    SetSelectedRange(0, GetItemCount() - 1, true);
}

void CListControl::InvertSelection()
{
    if (m_rows.empty())
        return;
    for (Row& r : m_rows)
        r.SetSelected(!r.Selected());
    m_nSelected = GetItemCount() - m_nSelected;
    const int last = GetAnnouncedCount() - 1;
    if (last >= 0)
        Notify([&](IListObserver& o) { o.OnSelectionChanged(0, last); });
}

int CListControl::GetFirstSelected() const
{
    if (m_nSelected == 0)
        return -1;
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].Selected())
            return static_cast<int>(i);
    return -1;
}

std::vector<std::pair<int, int>> CListControl::GetSelectedRanges() const
{
    std::vector<std::pair<int, int>> runs;
    if (m_nSelected == 0)
        return runs;
    const int count = GetItemCount();
    for (int i = 0; i < count;) {
        if (!m_rows[static_cast<size_t>(i)].Selected()) {
            ++i;
            continue;
        }
        const int first = i;
        while (i < count && m_rows[static_cast<size_t>(i)].Selected())
            ++i;
        runs.emplace_back(first, i - 1);
    }
    return runs;
}

void CListControl::SortItems(const std::function<int(const CFileEntry&, const CFileEntry&)>& compare)
{
    SortItemsBy([&compare](const CFileEntry& a, const CFileEntry& b) { return compare(a, b); });
}

void CListControl::ApplyOrder(const std::vector<int>& oldRowAt)
{
    // Everything the move needs is had before observers hear of it: running out of memory here
    // leaves the rows and the observers as they were.
    if (m_nBatchDepth > 0 && m_nAnnounced == 0 && m_changed.empty()) {
        // No observer knows these rows: they are put in order in place, along the cycles of the
        // permutation, with no second rows array and nothing to tell.
        std::vector<bool> done(oldRowAt.size());
        for (size_t start = 0; start < oldRowAt.size(); ++start) {
            if (done[start])
                continue;
            Row carried = std::move(m_rows[start]);
            size_t at = start;
            for (;;) {
                done[at] = true;
                const auto from = static_cast<size_t>(oldRowAt[at]);
                if (from == start)
                    break;
                m_rows[at] = std::move(m_rows[from]);
                at = from;
            }
            m_rows[at] = std::move(carried);
        }
        InvalidateIndex();
        return;
    }
    std::vector<int> newIndexOfOld(oldRowAt.size());
    std::vector<Row> sorted;
    sorted.reserve(m_rows.size());
    FlushBatch();
    bool moved = false;
    try {
        Notify([](IListObserver& o) { o.OnAboutToReorder(); });
        // The old rows are read out of order: each is asked for a little ahead.
        constexpr size_t kAhead = 16;
        for (size_t i = 0; i < oldRowAt.size(); ++i) {
            if (i + kAhead < oldRowAt.size())
                __builtin_prefetch(&m_rows[static_cast<size_t>(oldRowAt[i + kAhead])]);
            const auto old = static_cast<size_t>(oldRowAt[i]);
            newIndexOfOld[old] = static_cast<int>(i);
            sorted.push_back(std::move(m_rows[old]));
        }
        m_rows.swap(sorted);
        moved = true;
        InvalidateIndex();
        Notify([&](IListObserver& o) { o.OnReordered(newIndexOfOld); });
    } catch (...) {
        // An observer ran out of memory while it followed the move (a view laying its rows out
        // again): the rows go back to their old places, which needs no memory (sorted is the old
        // array), and the observers are told that nothing moved. The list is as before the sort.
        if (moved) {
            for (size_t i = 0; i < oldRowAt.size(); ++i)
                sorted[static_cast<size_t>(oldRowAt[i])] = std::move(m_rows[i]);
            m_rows.swap(sorted);
            InvalidateIndex();
            Notify([](IListObserver& o) { o.OnAboutToReorder(); });
        }
        std::iota(newIndexOfOld.begin(), newIndexOfOld.end(), 0);
        Notify([&](IListObserver& o) { o.OnReordered(newIndexOfOld); });
        throw;
    }
}

int CListControl::FindByPath(std::string_view path) const
{
    if (!m_bIndexValid)
        RebuildIndex();
    return m_index.Find(CPathIndex::Hash(path),
                        [&](int row) { return m_rows[static_cast<size_t>(row)].Entry()->HasPath(path); });
}

void CListControl::RebuildIndex() const
{
    m_index.Clear();
    m_index.Reserve(m_rows.size());
    // The paths are hashed on a few threads, then inserted with each slot asked for ahead.
    std::vector<uint32_t> hashes(m_rows.size());
    ShareOut(m_rows.size(), ThreadsWorthIt(m_rows.size(), 32768, std::min(UsableProcessors(), 4u)), 4096,
             [&](size_t, size_t first, size_t end) {
                 for (size_t i = first; i < end; ++i)
                     hashes[i] = PathHash(*m_rows[i].Entry());
             });
    constexpr size_t kAhead = 16;
    for (size_t i = 0; i < hashes.size(); ++i) {
        if (i + kAhead < hashes.size())
            m_index.Prefetch(hashes[i + kAhead]);
        m_index.Insert(hashes[i], static_cast<int>(i));
    }
    m_bIndexValid = true;
}

void CListControl::InvalidateIndex()
{
    if (!m_bIndexValid)
        return;
    m_bIndexValid = false;
    m_index.Clear();
}

void CListControl::AddObserver(IListObserver* observer)
{
    if (observer && std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CListControl::RemoveObserver(IListObserver* observer)
{
    std::erase(m_observers, observer);
}

void CListControl::BeginBatch()
{
    if (m_nBatchDepth++ == 0)
        m_nAnnounced = GetItemCount();
}

void CListControl::EndBatch()
{
    if (m_nBatchDepth == 0)
        return;
    if (m_nBatchDepth == 1) // only the outermost batch announces
        FlushBatch();
    --m_nBatchDepth;
}

void CListControl::EndBatchUntold() noexcept
{
    try {
        EndBatch();
    } catch (const std::bad_alloc&) {
        m_changed.clear();
        if (m_nBatchDepth == 1 && m_nAnnounced < GetItemCount()) {
            for (size_t i = static_cast<size_t>(m_nAnnounced); i < m_rows.size(); ++i)
                if (m_rows[i].Selected())
                    --m_nSelected;
            m_rows.erase(m_rows.begin() + m_nAnnounced, m_rows.end());
            InvalidateIndex();
        }
        --m_nBatchDepth;
    }
}

void CListControl::FlushBatch()
{
    if (m_nBatchDepth == 0)
        return;
    // The remembered rows keep their indices only until rows move: they are told first.
    FlushChanged();
    const int first = m_nAnnounced, count = GetItemCount() - m_nAnnounced;
    if (count <= 0)
        return;
    Notify([&](IListObserver& o) { o.OnRowsAboutToBeInserted(first, count); });
    m_nAnnounced = GetItemCount();
    Notify([&](IListObserver& o) { o.OnRowsInserted(first, count); });
}

void CListControl::SyncAnnounced()
{
    if (m_nBatchDepth > 0)
        m_nAnnounced = GetItemCount();
}
