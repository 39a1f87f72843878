#include "filelist/list_control.h"
#include "recording_observer.h"

#include <gtest/gtest.h>

#include <new>

#include <string>
#include <vector>

namespace {

using testlist::Paths;
using testlist::RecordingObserver;

std::unique_ptr<CFileEntry> Entry(const std::string& path, uint64_t size = 0)
{
    auto e = CFileEntry::Create(path);
    e->m_nSize = size;
    return e;
}

void Fill(CListControl& list, const std::vector<std::string>& paths)
{
    for (const std::string& p : paths)
        list.InsertItem(CListControl::kAppend, Entry(p), 0);
}

TEST(ListControl, BatchAnnouncesItsAppendsOnceAtTheEnd)
{
    CListControl list;
    Fill(list, {"/x"});
    RecordingObserver observer(list);
    {
        CListBatch batch(list);
        Fill(list, {"/a", "/b", "/c"});
        list.RedrawItems(0, 3);    // only the announced row is told
        list.SetSelected(2, true); // a row not yet announced: counted, not told
        {
            CListBatch nested(list);
            Fill(list, {"/d"});
        }
        EXPECT_EQ(list.GetAnnouncedCount(), 1);
        EXPECT_EQ(list.GetItemCount(), 5);
        EXPECT_EQ(list.GetSelectedCount(), 1);
    }
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"changed 0,0 of 1", "aboutToInsert 1,4 of 1", "inserted 1,4 of 5"}));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/x", "/a", "/b", "/c", "/d"}));
}

TEST(ListControl, ChangesInsideABatchFirstAnnounceThePendingRows)
{
    CListControl list;
    RecordingObserver observer(list);
    CListBatch batch(list);
    Fill(list, {"/a", "/b"});
    list.InsertItem(0, Entry("/first"), 0);
    list.DeleteItem(2);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"aboutToInsert 0,2 of 0", "inserted 0,2 of 2",
                                                         "aboutToInsert 0,1 of 2", "inserted 0,1 of 3",
                                                         "aboutToRemove 2,1 of 3", "removed 2,1 of 2"}));
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/first", "/a"}));
}

TEST(ListControl, RepaintsInsideABatchAreAnnouncedAsRunsAtItsEnd)
{
    struct Case {
        std::vector<int> redrawn; // rows repainted one at a time inside the batch
        std::vector<std::string> told;
    };
    std::vector<int> scattered;
    for (int row = 0; row < 200; row += 2)
        scattered.push_back(row);
    // Many repaints, as a re-gather makes (over a thousand, repeated, out of order).
    std::vector<int> many, manyScattered;
    for (int round = 0; round < 30; ++round)
        for (int row = 199; row >= 150; --row)
            many.push_back(row);
    many.push_back(20);
    for (int round = 0; round < 12; ++round)
        manyScattered.insert(manyScattered.end(), scattered.rbegin(), scattered.rend());
    const Case cases[] = {
        {{3, 1, 2, 2, 7, 0}, {"changed 0,3 of 200", "changed 7,7 of 200"}},
        {many, {"changed 20,20 of 200", "changed 150,199 of 200"}},
        {manyScattered, {"changed 0,198 of 200"}},
        {{199}, {"changed 199,199 of 200"}},
        // Many separate runs: one span over them all.
        {scattered, {"changed 0,198 of 200"}},
    };
    for (const Case& c : cases) {
        CListControl list;
        for (int i = 0; i < 200; ++i)
            list.InsertItem(CListControl::kAppend, Entry("/" + std::to_string(i)), 0);
        RecordingObserver observer(list);
        {
            CListBatch batch(list);
            for (int row : c.redrawn)
                list.RedrawItems(row, row);
            EXPECT_TRUE(observer.events.empty());
        }
        EXPECT_EQ(observer.events, c.told);
    }

    // Repaints are told before rows move, while their indices still hold.
    CListControl list;
    Fill(list, {"/a", "/b", "/c"});
    RecordingObserver observer(list);
    CListBatch batch(list);
    list.RedrawItems(2, 2);
    list.DeleteItem(0);
    EXPECT_EQ(observer.events,
              (std::vector<std::string>{"changed 2,2 of 3", "aboutToRemove 0,1 of 3", "removed 0,1 of 2"}));
}

// An observer that runs out of memory as the batch is announced: End throws and leaves the batch
// open, so that the caller can take its rows back; a batch that ends without End drops what it
// cannot tell, so that the rows are only those the observers know of.
TEST(ListControl, ABatchWhoseAnnouncementRunsOutOfMemory)
{
    struct Failing : RecordingObserver {
        using RecordingObserver::RecordingObserver;
        void OnRowsChanged(int first, int last) override
        {
            if (failRepaints)
                throw std::bad_alloc();
            RecordingObserver::OnRowsChanged(first, last);
        }
        void OnRowsAboutToBeInserted(int first, int count) override
        {
            if (failInserts)
                throw std::bad_alloc();
            RecordingObserver::OnRowsAboutToBeInserted(first, count);
        }
        bool failRepaints = false, failInserts = false;
    };
    for (const bool failInserts : {false, true}) {
        SCOPED_TRACE(failInserts ? "inserts fail" : "repaints fail");
        CListControl list;
        Fill(list, {"/x", "/y"});
        Failing observer(list);
        observer.failRepaints = !failInserts;
        observer.failInserts = failInserts;
        {
            CListBatch batch(list);
            Fill(list, {"/a", "/b"});
            list.RedrawItems(1, 1);
            EXPECT_THROW(batch.End(), std::bad_alloc);
            EXPECT_EQ(list.GetAnnouncedCount(), 2); // still open: the new rows are not told
            list.TruncateTo(2);                     // what a gather's roll back does
            list.RedrawItems(0, 0);
        } // ends untold: the repaint is dropped, nothing is thrown
        EXPECT_EQ(Paths(list), (std::vector<std::string>{"/x", "/y"}));
        EXPECT_EQ(list.GetAnnouncedCount(), 2);
        // Repaints are told before inserts: where only the inserts fail, they were told.
        const std::vector<std::string> told = {"changed 1,1 of 2", "changed 0,0 of 2"};
        EXPECT_EQ(observer.events, failInserts ? told : std::vector<std::string>{});
        observer.events.clear();

        // Without a roll back, the rows no observer heard of go with the batch.
        observer.failRepaints = observer.failInserts = true;
        {
            CListBatch batch(list);
            Fill(list, {"/c"});
            list.SetSelected(2, true);
        }
        EXPECT_EQ(Paths(list), (std::vector<std::string>{"/x", "/y"}));
        EXPECT_EQ(list.GetSelectedCount(), 0);
        EXPECT_EQ(list.FindByPath("/c"), -1);
        observer.failRepaints = observer.failInserts = false;
        { // and the next batch is announced as usual
            CListBatch batch(list);
            Fill(list, {"/d"});
        }
        EXPECT_EQ(observer.events, (std::vector<std::string>{"aboutToInsert 2,1 of 2", "inserted 2,1 of 3"}));
    }
}

TEST(ListControl, InsertClampsThePositionAndRefusesANullRecord)
{
    CListControl list;
    Fill(list, {"/a", "/b"});
    EXPECT_EQ(list.InsertItem(1, Entry("/mid"), 3), 1);
    EXPECT_EQ(list.InsertItem(-5, Entry("/front"), 0), 0);
    EXPECT_EQ(list.InsertItem(CListControl::kAppend, nullptr, 0), -1);
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/front", "/a", "/mid", "/b"}));
    EXPECT_EQ(list.GetItemImage(2), 3);
    EXPECT_EQ(list.GetItemData(4), nullptr);
    EXPECT_EQ(list.GetItemData(-1), nullptr);
}

TEST(ListControl, SelectedCountFollowsEveryChange)
{
    CListControl list;
    Fill(list, {"/0", "/1", "/2", "/3", "/4"});
    list.SetSelected(1, true);
    list.SetSelected(1, true);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    list.SetSelectedRange(0, 2, true);
    EXPECT_EQ(list.GetSelectedCount(), 3);
    list.InvertSelection();
    EXPECT_EQ(list.GetSelectedCount(), 2);
    EXPECT_EQ(list.GetFirstSelected(), 3);
    EXPECT_EQ(list.GetSelectedRanges(), (std::vector<std::pair<int, int>>{{3, 4}}));
    list.DeleteItem(4);
    EXPECT_EQ(list.GetSelectedCount(), 1);
    list.SelectAll();
    EXPECT_EQ(list.GetSelectedCount(), 4);
    list.SetSelectedRange(-3, 1, false);
    EXPECT_EQ(list.GetSelectedRanges(), (std::vector<std::pair<int, int>>{{2, 3}}));
    list.DeleteAllItems();
    EXPECT_EQ(list.GetSelectedCount(), 0);
    EXPECT_EQ(list.GetFirstSelected(), -1);
}

TEST(ListControl, DeleteSelectedKeepsTheOthersInOrder)
{
    struct Case {
        std::string selected; // one flag per row
        std::vector<std::string> left;
        std::vector<std::string> events;
    };
    const std::vector<Case> cases = {
        {"......", {"/0", "/1", "/2", "/3", "/4", "/5"}, {}},
        {"x.xx.x",
         {"/1", "/4"},
         {"aboutToRemove 5,1 of 6", "removed 5,1 of 5", "aboutToRemove 2,2 of 5", "removed 2,2 of 3",
          "aboutToRemove 0,1 of 3", "removed 0,1 of 2"}},
        {"xxxxxx", {}, {"aboutToRemove 0,6 of 6", "removed 0,6 of 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.selected);
        CListControl list;
        Fill(list, {"/0", "/1", "/2", "/3", "/4", "/5"});
        for (size_t i = 0; i < c.selected.size(); ++i)
            list.SetSelected(static_cast<int>(i), c.selected[i] == 'x');
        RecordingObserver observer(list);
        const int expected = static_cast<int>(6 - c.left.size());
        EXPECT_EQ(list.DeleteSelectedItems(), expected);
        EXPECT_EQ(Paths(list), c.left);
        EXPECT_EQ(list.GetSelectedCount(), 0);
        EXPECT_EQ(observer.events, c.events);
        for (const std::string& p : c.left)
            EXPECT_EQ(list.GetItemData(list.FindByPath(p))->PathString(), p);
    }
}

TEST(ListControl, DeleteOfManyScatteredRunsIsOneReset)
{
    CListControl list;
    std::vector<std::string> all, kept;
    for (int i = 0; i < 1000; ++i) {
        all.push_back("/" + std::to_string(i));
        if (i % 2)
            kept.push_back(all.back());
    }
    Fill(list, all);
    for (int i = 0; i < 1000; i += 2)
        list.SetSelected(i, true);
    RecordingObserver observer(list);
    EXPECT_EQ(list.DeleteSelectedItems(), 500);
    EXPECT_EQ(observer.events, (std::vector<std::string>{"aboutToReset", "reset 500"}));
    EXPECT_EQ(Paths(list), kept);
}

TEST(ListControl, SortIsStableAndReportsWhereEachRowWent)
{
    CListControl list;
    const std::vector<std::pair<std::string, uint64_t>> rows = {
        {"/a", 3}, {"/b", 1}, {"/c", 3}, {"/d", 1}, {"/e", 2}};
    for (const auto& [path, size] : rows)
        list.InsertItem(CListControl::kAppend, Entry(path, size), 0);
    list.SetSelected(0, true);
    RecordingObserver observer(list);
    list.SortItems([](const CFileEntry& a, const CFileEntry& b) {
        return a.m_nSize < b.m_nSize ? -1 : (a.m_nSize > b.m_nSize);
    });
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/b", "/d", "/e", "/a", "/c"}));
    EXPECT_EQ(observer.events, (std::vector<std::string>{"aboutToReorder", "reordered"}));
    EXPECT_EQ(observer.pathsBeforeReorder, (std::vector<std::string>{"/a", "/b", "/c", "/d", "/e"}));
    EXPECT_EQ(observer.lastReorder, (std::vector<int>{3, 0, 4, 1, 2}));
    EXPECT_TRUE(list.IsSelected(3)); // the selection moves with its row
    EXPECT_EQ(list.FindByPath("/a"), 3);
    EXPECT_EQ(list.FindByPath("/e"), 2);
}

TEST(ListControl, ASortInsideABatchThatToldNoRowMovesThemUntold)
{
    auto bySize = [](const CFileEntry& a, const CFileEntry& b) {
        return a.m_nSize < b.m_nSize ? -1 : (a.m_nSize > b.m_nSize);
    };
    // Into an empty list: the rows go in sorted, told once, with the selection on its row.
    CListControl list;
    RecordingObserver observer(list);
    {
        CListBatch batch(list);
        for (const auto& [path, size] : std::vector<std::pair<std::string, uint64_t>>{
                 {"/a", 3}, {"/b", 1}, {"/c", 3}, {"/d", 1}, {"/e", 2}, {"/f", 0}})
            list.InsertItem(CListControl::kAppend, Entry(path, size), 0);
        list.SetSelected(0, true);
        list.SortItems(bySize);
    }
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/f", "/b", "/d", "/e", "/a", "/c"}));
    EXPECT_EQ(observer.events, (std::vector<std::string>{"aboutToInsert 0,6 of 0", "inserted 0,6 of 6"}));
    EXPECT_TRUE(list.IsSelected(4));
    EXPECT_EQ(list.GetSelectedCount(), 1);
    EXPECT_EQ(list.FindByPath("/a"), 4);

    // Beside rows told before the batch: the new rows are told, then the reorder.
    observer.events.clear();
    {
        CListBatch batch(list);
        list.InsertItem(CListControl::kAppend, Entry("/g", 2), 0);
        list.SortItems(bySize);
    }
    EXPECT_EQ(Paths(list), (std::vector<std::string>{"/f", "/b", "/d", "/e", "/g", "/a", "/c"}));
    EXPECT_EQ(observer.events, (std::vector<std::string>{"aboutToInsert 6,1 of 6", "inserted 6,1 of 7",
                                                         "aboutToReorder", "reordered"}));
}

TEST(ListControl, FindByPathIsByteExactAndFollowsRowMoves)
{
    CListControl list;
    Fill(list, {"/data/A.TXT", "/data/a.txt", "/data/b"});
    EXPECT_EQ(list.FindByPath("/data/A.TXT"), 0);
    EXPECT_EQ(list.FindByPath("/data/a.txt"), 1);
    EXPECT_EQ(list.FindByPath("/data/a.TXT"), -1);
    EXPECT_EQ(list.FindByPath("/data/b/"), -1);
    list.DeleteItem(0);
    EXPECT_EQ(list.FindByPath("/data/A.TXT"), -1);
    EXPECT_EQ(list.FindByPath("/data/b"), 1);
    list.InsertItem(0, Entry("/front"), 0);
    Fill(list, {"/back"});
    EXPECT_EQ(list.FindByPath("/data/b"), 2);
    EXPECT_EQ(list.FindByPath("/back"), 3);
}

// The index hashes a record's path from its folder's shared bytes and its name: however a path
// splits into the two, it is found by its whole text, before and after the index is built again.
TEST(ListControl, FindByPathFindsEveryWayAPathSplitsIntoFolderAndName)
{
    const std::pair<std::string, std::string> rows[] = {
        {"/data/a.txt", "a.txt"}, {"/data/bc", "c"}, {"/data/b/", ""},  {"/", ""},
        {"rel.txt", ""},          {"/a//x", ""},     {"/a/b/c", "b/c"}, {"", ""},
    };
    CListControl list;
    list.InsertItem(CListControl::kAppend, Entry("/first"), 0);
    for (const auto& [path, name] : rows)
        list.InsertItem(CListControl::kAppend, CFileEntry::Create(path, name), 0);
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < std::size(rows); ++i)
            EXPECT_EQ(list.FindByPath(rows[i].first), static_cast<int>(i) + 1 - pass) << rows[i].first;
        EXPECT_EQ(list.FindByPath("/data/b"), -1);
        EXPECT_EQ(list.FindByPath("/data/b/c"), -1);
        list.DeleteItem(0); // the rows move up: the index is made again
    }
}

TEST(ListControl, FindByPathHoldsThroughIndexGrowth)
{
    CListControl list;
    const int n = 5000;
    for (int i = 0; i < n; ++i)
        list.InsertItem(CListControl::kAppend, Entry("/f/" + std::to_string(i)), 0);
    for (int i = 0; i < n; i += 7)
        ASSERT_EQ(list.FindByPath("/f/" + std::to_string(i)), i);
    EXPECT_EQ(list.FindByPath("/f/" + std::to_string(n)), -1);
}

} // namespace
