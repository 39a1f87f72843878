#pragma once
// The program's rows, toolkit-free: an ordered sequence of rows, each with its owned record, its
// image index and its selected flag. This class is the truth; the Qt view mirrors it through a
// model adapter that listens as an observer.
#include "filelist/file_entry.h"
#include "filelist/path_index.h"
#include "platform/non_copyable.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

class CListControl;

// Told of every change. Inserts and repaints made inside a batch (CListBatch) are announced once,
// when the batch ends (repaints as runs of consecutive rows); everything else is announced as it
// happens.
class IListObserver {
  public:
    virtual ~IListObserver() = default;
    virtual void OnRowsAboutToBeInserted(int first, int count) = 0;
    virtual void OnRowsInserted(int first, int count) = 0;
    virtual void OnRowsAboutToBeRemoved(int first, int count) = 0;
    virtual void OnRowsRemoved(int first, int count) = 0;
    virtual void OnAboutToReset() = 0;
    virtual void OnReset() = 0;
    // Rows first..last need repainting (their record changed).
    virtual void OnRowsChanged(int first, int last) = 0;
    // Rows first..last need repainting, and of their records only the dates changed (not the
    // name, size or image). By default as any change of the rows.
    virtual void OnRowDatesChanged(int first, int last) { OnRowsChanged(first, last); }
    // The selected flags of rows first..last may have changed.
    virtual void OnSelectionChanged(int first, int last) = 0;
    // A sort is about to reorder the rows / has reordered them: newIndexOfOld[old] = new.
    virtual void OnAboutToReorder() = 0;
    virtual void OnReordered(const std::vector<int>& newIndexOfOld) = 0;
};

class CListControl : private CNonCopyable {
  public:
    // The largest position: inserting there appends.
    static constexpr int kAppend = 0x7FFFFFFF;

    CListControl();
    ~CListControl();

    int GetItemCount() const { return static_cast<int>(m_rows.size()); }
    // The rows observers have been told of: less than GetItemCount only while a batch is open.
    int GetAnnouncedCount() const { return m_nBatchDepth > 0 ? m_nAnnounced : GetItemCount(); }
    int GetSelectedCount() const { return m_nSelected; }

    // The row's record, or null for a row index out of range.
    CFileEntry* GetItemData(int row) const;
    int GetItemImage(int row) const;
    bool IsSelected(int row) const;

    // Inserts a row owning entry at position (clamped to the end); returns its index, or -1 when
    // the entry is null (nothing is inserted).
    int InsertItem(int position, std::unique_ptr<CFileEntry> entry, int image);
    // Appends a row whose path no row has (the caller knows): the path index is not kept up to
    // date for it, but built again when a look-up next needs it.
    int AppendUnindexed(std::unique_ptr<CFileEntry> entry, int image);
    // Deletes one row and its record. Returns false for an index out of range.
    bool DeleteItem(int row);
    // Deletes the rows whose selected flag is set, keeping the others in order. Linear in the
    // rows: one removal announced per run of selected rows, or one reset when they lie scattered.
    int DeleteSelectedItems();
    void DeleteAllItems();
    // Deletes the rows from count on (the rows a gather appended), told as one removal; rows not
    // yet announced in an open batch go untold.
    void TruncateTo(int count);

    // Rows first..last need repainting. Inside a batch the rows are remembered and announced as
    // runs when the batch ends, so re-adding many rows costs a view one signal per run.
    void RedrawItems(int first, int last);
    // As RedrawItems, for rows of which only the dates changed: a view need not look at their
    // sizes or names again.
    void RedrawDates(int first, int last);
    void RedrawAll();

    void SetSelected(int row, bool selected);
    // Sets rows first..last to selected (one notification).
    void SetSelectedRange(int first, int last, bool selected);
    void SelectAll();
    void InvertSelection();
    // Index of the first selected row, or -1.
    int GetFirstSelected() const;
    // The selection as runs of consecutive selected rows [first, last], in row order.
    std::vector<std::pair<int, int>> GetSelectedRanges() const;

    // Stable sort of all rows by a comparison of records (negative: a before b).
    void SortItems(const std::function<int(const CFileEntry&, const CFileEntry&)>& compare);
    // The same for any callable int(const CFileEntry&, const CFileEntry&), called directly.
    template <class Compare> void SortItemsBy(Compare compare);
    // The same order, found faster: rows are ordered first by key(record), a 64-bit value taken
    // once per row (ascending, or descending when asked), and rows with equal keys by compare. The
    // key must agree with compare: where two keys differ, compare orders the rows as they do.
    template <class Key, class Compare>
    bool SortItemsByKey(Key key, bool descending, Compare compare, const std::function<bool()>& stop = {});
    // The same for a key read in pieces of bytes, most significant first:
    // piece(record, from, bytes, high, low) sets bytes from..from+bytes-1 of the key, big-endian,
    // in high and then low (zero past the key's end and past bytes) and returns whether the key
    // goes on past them. Each piece is 12 to 15 bytes, as many as fit in a 16-byte sort item
    // beside the row; only rows whose pieces so far are equal read the next one. An optional
    // piece.Prefetch(record, from) asks for the memory that piece reads. A stop function is
    // asked every few milliseconds of the sort; when it says true the sort is abandoned, the
    // rows keep their order and false is returned.
    template <class Piece, class Compare>
    bool SortItemsByPieces(Piece piece, bool descending, Compare compare,
                           const std::function<bool()>& stop = {});

    // The row whose record has exactly this path, or -1. Average constant time.
    int FindByPath(std::string_view path) const;

    // The folders (real paths) folder walks gathered the rows from, until every row goes: a link a
    // walk found is changed only where it leads into one of them.
    void AddGatheredFolder(const std::string& realPath);
    const std::vector<std::string>& GatheredFolders() const { return m_gatheredFolders; }

    void AddObserver(IListObserver* observer);
    void RemoveObserver(IListObserver* observer);

    // Used by CListBatch.
    void BeginBatch();
    // Announces the batch when the outermost one ends. Throws what an observer throws (out of
    // memory), with the batch still open.
    void EndBatch();
    // The same, but where announcing fails for want of memory the batch ends anyway: repaints
    // are dropped and rows never announced are removed untold, so that observers and rows agree.
    void EndBatchUntold() noexcept;
    // Announces what the open batch holds so far. A caller that must hear of an observer's
    // failure (out of memory) calls it, or CListBatch::End, before its batch ends: that end is
    // in a destructor.
    void FlushBatch();

  private:
    // A row is one word: its record (never null), owned, and the selected flag in the bit the
    // record's alignment leaves free. A million rows scanned for the selection stay in 8 MB.
    class Row {
      public:
        explicit Row(std::unique_ptr<CFileEntry> entry) : m_bits(reinterpret_cast<uintptr_t>(entry.release()))
        {
        }
        Row(Row&& other) noexcept : m_bits(std::exchange(other.m_bits, 0)) {}
        Row& operator=(Row&& other) noexcept
        {
            if (this != &other) {
                Free();
                m_bits = std::exchange(other.m_bits, 0);
            }
            return *this;
        }
        ~Row() { Free(); }
        CFileEntry* Entry() const { return reinterpret_cast<CFileEntry*>(m_bits & ~kSelected); }
        bool Selected() const { return (m_bits & kSelected) != 0; }
        void SetSelected(bool selected) { m_bits = (m_bits & ~kSelected) | (selected ? kSelected : 0); }

      private:
        static constexpr uintptr_t kSelected = 1;
        static_assert(alignof(CFileEntry) > kSelected, "the record's alignment leaves the flag's bit free");
        void Free() { std::default_delete<CFileEntry>()(Entry()); }
        uintptr_t m_bits;
    };
    // A row's record and its index before a sort; sorting these keeps the comparison one
    // pointer away from the record, and a keyed sort mostly never leaves the key array.
    struct SortKey {
        const CFileEntry* entry;
        int row;
    };
    // A piece of key in the high bits, then a bit saying that the key goes on, then the row:
    // 16 bytes, compared as one 128-bit number. Rows differ, so the order is total and keeps
    // the rows' order where keys are equal.
    struct KeyedItem {
        uint64_t high;
        uint64_t low;
        bool operator<(const KeyedItem& other) const
        {
            return high != other.high ? high < other.high : low < other.low;
        }
    };
    // How a row count splits an item's low word.
    struct ItemLayout {
        explicit ItemLayout(size_t rows)
            : rowBits(rows <= 1 ? 0 : static_cast<int>(std::bit_width(rows - 1))),
              keyBytes((127 - rowBits) / 8), keyMask(~0ull << (128 - 8 * keyBytes)), goesOn(1ull << rowBits),
              rowMask(goesOn - 1)
        {
        }
        int rowBits;
        int keyBytes;
        uint64_t keyMask; // the key's bits of the low word
        uint64_t goesOn;
        uint64_t rowMask;
    };
    // Sorts items in blocks of at most block items, side by side on a few threads, then merges
    // them pairwise, a level's merges side by side too. Only the calling thread asks stop (it
    // answers input), between the blocks and merges it does; false when stop ended it.
    static bool SortItemsInBlocks(std::vector<KeyedItem>& items, size_t block,
                                  const std::function<bool()>& stop);
    // Items with the same key bits from first to last, as runs [first, last) of two or more.
    static void AddTies(const std::vector<KeyedItem>& items, size_t first, size_t last, uint64_t keyMask,
                        std::vector<std::pair<size_t, size_t>>& runs)
    {
        for (size_t b = first; b < last;) {
            size_t e = b + 1;
            while (e < last && items[e].high == items[b].high &&
                   ((items[e].low ^ items[b].low) & keyMask) == 0)
                ++e;
            if (e - b > 1)
                runs.emplace_back(b, e);
            b = e;
        }
    }
    // Stable; insertion for the short runs ties mostly make.
    template <class It, class Less> static void SortRun(It first, It last, Less less)
    {
        if (last - first > 16) {
            std::stable_sort(first, last, less);
            return;
        }
        for (It i = first + 1; i < last; ++i) {
            auto value = *i;
            It j = i;
            for (; j > first && less(value, *(j - 1)); --j)
                *j = *(j - 1);
            *j = value;
        }
    }
    template <class Keys> static std::vector<int> OldRowsInOrder(const Keys& keys)
    {
        std::vector<int> rows(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            rows[i] = keys[i].row;
        return rows;
    }
    // Moves the rows into a new order (oldRowAt[new] = old) and tells the observers. The sort's
    // own items are gone by then: the peak stays one item array below the sort's. Rows of an
    // open batch that announced none of them yet (the first gather into an empty list) move
    // unannounced: the batch's end tells them in their new order.
    void ApplyOrder(const std::vector<int>& oldRowAt);
    void RebuildIndex() const;
    void InvalidateIndex();
    // Announces the rows inserted so far in an open batch, before any other change is told.
    // After a change announced at once inside a batch: everything is announced.
    void SyncAnnounced();
    // Announces the repaints remembered in an open batch.
    void FlushChanged();
    // The removed rows move to `gone` (its room made beforehand); taken counts the runs out.
    void DeleteRunsOneByOne(const std::vector<std::pair<int, int>>& runs, std::vector<Row>& gone,
                            size_t& taken);
    void DeleteSelectedWithReset(const std::vector<std::pair<int, int>>& runs, std::vector<Row>& gone,
                                 size_t& taken);
    // Undoes a removal that ran out of memory: the taken runs go back to their places.
    void PutBack(const std::vector<std::pair<int, int>>& runs, const std::vector<size_t>& offsets,
                 std::vector<Row>& gone, size_t firstTaken, size_t taken);

    template <class Fn> void Notify(Fn fn) const
    {
        for (size_t i = 0; i < m_observers.size(); ++i)
            fn(*m_observers[i]);
    }

    std::vector<Row> m_rows;
    std::vector<std::string> m_gatheredFolders;
    int m_nSelected = 0;
    std::vector<IListObserver*> m_observers;
    int m_nBatchDepth = 0;
    int m_nAnnounced = 0;       // rows already announced to observers while a batch is open
    std::vector<int> m_changed; // rows repainted inside the open batch, in the order asked

    // Path -> row index; rebuilt lazily after anything that moves rows.
    mutable CPathIndex m_index;
    mutable bool m_bIndexValid = true;
};

template <class Compare> void CListControl::SortItemsBy(Compare compare)
{
    std::vector<SortKey> keys;
    keys.reserve(m_rows.size());
    for (size_t i = 0; i < m_rows.size(); ++i)
        keys.push_back(SortKey{m_rows[i].Entry(), static_cast<int>(i)});
    std::stable_sort(keys.begin(), keys.end(), [&compare](const SortKey& a, const SortKey& b) {
        return compare(*a.entry, *b.entry) < 0;
    });
    std::vector<int> oldRowAt = OldRowsInOrder(keys);
    std::vector<SortKey>().swap(keys);
    ApplyOrder(oldRowAt);
}

template <class Key, class Compare>
bool CListControl::SortItemsByKey(Key key, bool descending, Compare compare,
                                  const std::function<bool()>& stop)
{
    return SortItemsByPieces(
        [&key](const CFileEntry& e, size_t from, size_t, uint64_t& high, uint64_t& low) {
            high = from == 0 ? static_cast<uint64_t>(key(e)) : 0;
            low = 0;
            return false;
        },
        descending, compare, stop);
}

template <class Piece, class Compare>
bool CListControl::SortItemsByPieces(Piece piece, bool descending, Compare compare,
                                     const std::function<bool()>& stop)
{
    const size_t count = m_rows.size();
    const ItemLayout layout(count);
    const auto keyBytes = static_cast<size_t>(layout.keyBytes);
    // Descending: the key's bits inverted, the rows' order kept where keys are equal.
    const uint64_t flip = descending ? ~0ull : 0;
    auto entryAt = [this, &layout](const KeyedItem& item) -> const CFileEntry& {
        return *m_rows[item.low & layout.rowMask].Entry();
    };
    auto read = [&](const CFileEntry& e, size_t from, uint64_t row) {
        KeyedItem item;
        const bool goesOn = piece(e, from, keyBytes, item.high, item.low);
        item.high ^= flip;
        item.low = ((item.low ^ flip) & layout.keyMask) | (goesOn ? layout.goesOn : 0) | row;
        return item;
    };
    // Records lie anywhere in memory once rows have moved: each is asked for well ahead of its
    // turn, and what the piece reads a little later, so that the waits for memory overlap.
    constexpr size_t kAhead = 20;
    auto prefetch = [&](const CFileEntry* ahead, const CFileEntry* nearer, size_t from) {
        if (ahead) {
            __builtin_prefetch(ahead);
            __builtin_prefetch(reinterpret_cast<const char*>(ahead) + sizeof(CFileEntry) - 1);
        }
        if constexpr (requires(const CFileEntry& e) { piece.Prefetch(e, from); }) {
            if (nearer)
                piece.Prefetch(*nearer, from);
        }
    };
    // Asked between blocks of this many items: a block takes a few milliseconds.
    constexpr size_t kBlock = size_t{1} << 16;
    auto stopped = [&stop] { return stop && stop(); };
    std::vector<KeyedItem> items;
    items.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        if (i % kBlock == 0 && stopped())
            return false;
        prefetch(i + 2 * kAhead < count ? m_rows[i + 2 * kAhead].Entry() : nullptr,
                 i + kAhead < count ? m_rows[i + kAhead].Entry() : nullptr, 0);
        items.push_back(read(*m_rows[i].Entry(), 0, i));
    }
    // Items differ (the row is part of each), so an unstable sort yields the stable order and
    // needs no buffer beside the items. A sort that may be stopped goes block by block.
    if (!stop)
        std::sort(items.begin(), items.end());
    else if (!SortItemsInBlocks(items, kBlock, stop))
        return false;

    // Runs of equal keys, one piece deeper at a time: ordered by the next piece while any key in
    // the run goes on, else by compare. A level's pieces are read in one pass, so that their
    // records can be asked for ahead as above.
    std::vector<std::pair<size_t, size_t>> runs, deeper;
    std::vector<size_t> reread;
    AddTies(items, 0, count, layout.keyMask, runs);
    for (size_t from = keyBytes; !runs.empty(); from += keyBytes) {
        if (stopped())
            return false;
        reread.clear();
        deeper.clear();
        for (const auto& [first, last] : runs) {
            const auto b = items.begin() + static_cast<std::ptrdiff_t>(first);
            const auto e = items.begin() + static_cast<std::ptrdiff_t>(last);
            if (std::any_of(b, e, [&](const KeyedItem& item) { return (item.low & layout.goesOn) != 0; })) {
                for (size_t i = first; i < last; ++i)
                    reread.push_back(i);
                deeper.emplace_back(first, last);
            } else {
                SortRun(b, e, [&](const KeyedItem& x, const KeyedItem& y) {
                    return compare(entryAt(x), entryAt(y)) < 0;
                });
            }
        }
        for (size_t j = 0; j < reread.size(); ++j) {
            prefetch(j + 2 * kAhead < reread.size() ? &entryAt(items[reread[j + 2 * kAhead]]) : nullptr,
                     j + kAhead < reread.size() ? &entryAt(items[reread[j + kAhead]]) : nullptr, from);
            KeyedItem& item = items[reread[j]];
            item = read(entryAt(item), from, item.low & layout.rowMask);
        }
        runs.clear();
        for (const auto& [first, last] : deeper) {
            SortRun(items.begin() + static_cast<std::ptrdiff_t>(first),
                    items.begin() + static_cast<std::ptrdiff_t>(last), std::less<>{});
            AddTies(items, first, last, layout.keyMask, runs);
        }
    }
    std::vector<int> oldRowAt(count);
    for (size_t i = 0; i < count; ++i)
        oldRowAt[i] = static_cast<int>(items[i].low & layout.rowMask);
    std::vector<KeyedItem>().swap(items);
    ApplyOrder(oldRowAt);
    return true;
}

// Groups the inserts of one gather into one announcement.
class CListBatch : private CNonCopyable {
  public:
    explicit CListBatch(CListControl& list) : m_list(list) { m_list.BeginBatch(); }
    // Ends the batch: its rows and repaints are announced. An observer that runs out of memory
    // throws from here, and the batch stays open for the caller to take its rows back.
    void End()
    {
        if (m_bOpen) {
            m_list.EndBatch();
            m_bOpen = false;
        }
    }
    // A batch that End did not end ends here, where nothing may be thrown: what cannot be
    // announced for want of memory is dropped (CListControl::EndBatchUntold).
    ~CListBatch()
    {
        if (m_bOpen)
            m_list.EndBatchUntold();
    }

  private:
    CListControl& m_list;
    bool m_bOpen = true;
};
