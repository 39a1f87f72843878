#pragma once
// The program's rows, toolkit-free: an ordered sequence of rows, each with its owned record, its
// image index and its selected flag. This class is the truth; the Qt view mirrors it through a
// model adapter that listens as an observer.
#include "filelist/file_entry.h"
#include "filelist/path_index.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <type_traits>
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
    // The selected flags of rows first..last may have changed.
    virtual void OnSelectionChanged(int first, int last) = 0;
    // A sort is about to reorder the rows / has reordered them: newIndexOfOld[old] = new.
    virtual void OnAboutToReorder() = 0;
    virtual void OnReordered(const std::vector<int>& newIndexOfOld) = 0;
};

class CListControl {
  public:
    // The largest position: inserting there appends.
    static constexpr int kAppend = 0x7FFFFFFF;

    CListControl();
    ~CListControl();
    CListControl(const CListControl&) = delete;
    CListControl& operator=(const CListControl&) = delete;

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
    // The same order, found faster: rows are ordered first by key(record), a small value taken
    // once per row with operator< and == (ascending, or descending when asked), and rows with
    // equal keys by compare. The key must agree with compare: where two keys differ, compare
    // orders the rows as they do.
    template <class Key, class Compare> void SortItemsByKey(Key key, bool descending, Compare compare);

    // The row whose record has exactly this path, or -1. Average constant time.
    int FindByPath(std::string_view path) const;

    void AddObserver(IListObserver* observer);
    void RemoveObserver(IListObserver* observer);

    // Used by CListBatch.
    void BeginBatch();
    void EndBatch();

  private:
    struct Row {
        std::unique_ptr<CFileEntry> entry; // never null
        int image = 0;
        bool selected = false;
    };
    // A row's record and its index before a sort; sorting these keeps the comparison one
    // pointer away from the record, and a keyed sort mostly never leaves the key array.
    struct SortKey {
        const CFileEntry* entry;
        int row;
    };
    // Only the key and the row: the fewer bytes the sort moves, the faster it goes; a tie
    // reaches the record through the row.
    template <class K> struct KeyedSortKey {
        K key;
        int row;
    };
    template <class Keys> static std::vector<int> OldRowsInOrder(const Keys& keys)
    {
        std::vector<int> rows(keys.size());
        for (size_t i = 0; i < keys.size(); ++i)
            rows[i] = keys[i].row;
        return rows;
    }
    // Moves the rows into a new order (oldRowAt[new] = old) and tells the observers.
    void ApplyOrder(const std::vector<int>& oldRowAt);
    void RebuildIndex() const;
    void InvalidateIndex();
    // Announces the rows inserted so far in an open batch, before any other change is told.
    void FlushBatch();
    // After a change announced at once inside a batch: everything is announced.
    void SyncAnnounced();
    // Announces the repaints remembered in an open batch.
    void FlushChanged();
    void DeleteRunsOneByOne(const std::vector<std::pair<int, int>>& runs);
    void DeleteSelectedWithReset();

    template <class Fn> void Notify(Fn fn) const
    {
        for (size_t i = 0; i < m_observers.size(); ++i)
            fn(*m_observers[i]);
    }

    std::vector<Row> m_rows;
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
        keys.push_back(SortKey{m_rows[i].entry.get(), static_cast<int>(i)});
    std::stable_sort(keys.begin(), keys.end(), [&compare](const SortKey& a, const SortKey& b) {
        return compare(*a.entry, *b.entry) < 0;
    });
    ApplyOrder(OldRowsInOrder(keys));
}

template <class Key, class Compare>
void CListControl::SortItemsByKey(Key key, bool descending, Compare compare)
{
    using K = std::invoke_result_t<Key&, const CFileEntry&>;
    std::vector<KeyedSortKey<K>> keys;
    keys.reserve(m_rows.size());
    // Records lie anywhere in memory once rows have moved: each is asked for ahead of its turn,
    // and its path's bytes a little later, so that the waits for memory overlap.
    constexpr size_t kAhead = 16;
    const size_t count = m_rows.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + 2 * kAhead < count)
            __builtin_prefetch(m_rows[i + 2 * kAhead].entry.get());
        if (i + kAhead < count)
            __builtin_prefetch(m_rows[i + kAhead].entry->m_strPath.data());
        keys.push_back(KeyedSortKey<K>{key(*m_rows[i].entry), static_cast<int>(i)});
    }
    std::stable_sort(keys.begin(), keys.end(), [&](const KeyedSortKey<K>& a, const KeyedSortKey<K>& b) {
        if (!(a.key == b.key))
            return descending ? b.key < a.key : a.key < b.key;
        return compare(*m_rows[static_cast<size_t>(a.row)].entry, *m_rows[static_cast<size_t>(b.row)].entry) <
               0;
    });
    ApplyOrder(OldRowsInOrder(keys));
}

// Groups the inserts of one gather into one announcement.
class CListBatch {
  public:
    explicit CListBatch(CListControl& list) : m_list(list) { m_list.BeginBatch(); }
    ~CListBatch() { m_list.EndBatch(); }
    CListBatch(const CListBatch&) = delete;
    CListBatch& operator=(const CListBatch&) = delete;

  private:
    CListControl& m_list;
};
