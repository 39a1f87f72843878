#include "filelist/sorting.h"

#include "core/ascii_case.h"
#include "core/process_state.h"
#include "filelist/list_control.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

enum Column { Name = 0, Size = 1, Modified = 2, Created = 3, Accessed = 4 };

struct Row {
    std::string name;
    uint64_t size = 0;
    uint64_t modified = 0; // FILETIME ticks
    uint64_t created = 0;
};

// One step of a sequence: a click on a column, or (column -1) a re-sort after a batch.
struct Step {
    int click;
    std::vector<std::string> expected;
    int sortStateAfter;
};
constexpr int kResort = -1;

struct Sequence {
    const char* what;
    std::vector<Row> rows;
    std::vector<Step> steps;
};

class Sorting : public ::testing::Test {
  protected:
    ScopedProcessState m_state;

    static void Fill(CListControl& list, const std::vector<Row>& rows)
    {
        for (const Row& r : rows) {
            auto e = CFileEntry::Create("/d/" + r.name);
            e->m_nSize = r.size;
            e->m_ftLastWrite = U64ToFileTime(r.modified);
            e->m_ftCreation = U64ToFileTime(r.created);
            list.InsertItem(CListControl::kAppend, std::move(e), 0);
        }
    }
    static std::vector<std::string> Names(const CListControl& list)
    {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetItemCount(); ++i)
            names.emplace_back(list.GetItemData(i)->Name());
        return names;
    }
};

TEST_F(Sorting, SequencesOfClicksAndResorts)
{
    const uint64_t t1 = 100, t2 = 200;
    const std::vector<Sequence> sequences = {
        {"size clicked three times",
         {{"a", 3}, {"b", 1}, {"c", 2}},
         {{Size, {"b", "c", "a"}, 2}, {Size, {"a", "c", "b"}, 3}, {Size, {"b", "c", "a"}, 2}}},
        {"name clicked on a list never sorted",
         {{"b"}, {"c"}, {"a"}},
         {{Name, {"a", "b", "c"}, 0}, {Name, {"c", "b", "a"}, 1}}},
        {"name clicked after a re-sort",
         {{"b"}, {"c"}, {"a"}},
         {{kResort, {"a", "b", "c"}, 0}, {Name, {"c", "b", "a"}, 1}}},
        {"names fold only ASCII capitals, bytes unsigned",
         {{"B"}, {"a"}, {"_x"}, {"\xC3\xA9"}, {"Ab"}, {"aB"}},
         {{kResort, {"_x", "a", "Ab", "aB", "B", "\xC3\xA9"}, 0}}},
        {"equal sizes ordered by name",
         {{"b.txt", 10}, {"a.txt", 10}, {"c.txt", 5}},
         {{Size, {"c.txt", "a.txt", "b.txt"}, 2}, {Size, {"a.txt", "b.txt", "c.txt"}, 3}}},
        {"tie-break column follows the sort history",
         {{"a.txt", 5, t1}, {"b.txt", 10, t1}, {"c.txt", 7, t2}, {"d.txt", 1, t1}},
         {{Size, {"d.txt", "a.txt", "c.txt", "b.txt"}, 2},
          {Modified, {"a.txt", "b.txt", "d.txt", "c.txt"}, 4},
          {kResort, {"b.txt", "a.txt", "d.txt", "c.txt"}, 4}}},
        {"sizes compare as 64-bit numbers",
         {{"big", 5000000000ULL}, {"max32", 4294967295ULL}, {"one", 1}, {"zero", 0}},
         {{Size, {"zero", "one", "max32", "big"}, 2}, {Size, {"big", "max32", "one", "zero"}, 3}}},
        {"a missing date sorts first ascending",
         {{"b", 0, 0, 20}, {"a", 0, 0, 0}, {"c", 0, 0, 10}},
         {{Created, {"a", "c", "b"}, 6}, {Created, {"b", "c", "a"}, 7}}},
    };
    for (const Sequence& seq : sequences) {
        SCOPED_TRACE(seq.what);
        ScopedProcessState fresh;
        CListControl list;
        Fill(list, seq.rows);
        for (size_t i = 0; i < seq.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = seq.steps[i];
            if (step.click == kResort)
                SortFileList(list, Process().Order);
            else
                ColumnClickSort(list, step.click, Process().Order);
            EXPECT_EQ(Names(list), step.expected);
            EXPECT_EQ(Process().Order.SortState, step.sortStateAfter);
        }
    }
}

TEST_F(Sorting, ColumnClickMovesTheOldSortColumnToTieBreak)
{
    CListControl list;
    ColumnClickSort(list, Size, Process().Order);
    EXPECT_EQ(Process().Order.TieBreakColumn, Name); // never sorted (-1) rounds to File Name
    ColumnClickSort(list, Accessed, Process().Order);
    EXPECT_EQ(Process().Order.TieBreakColumn, Size);
    ColumnClickSort(list, Accessed, Process().Order);
    EXPECT_EQ(Process().Order.TieBreakColumn, Accessed);
    EXPECT_EQ(Process().Order.SortState, 9);
    SortFileList(list, Process().Order);
    EXPECT_EQ(Process().Order.SortState, 9);
    EXPECT_EQ(Process().Order.TieBreakColumn, Accessed);
}

TEST_F(Sorting, ComparisonsAreMirrorImagesIncludingTheTieBreak)
{
    const auto pa = CFileEntry::Create("a"), pb = CFileEntry::Create("b");
    CFileEntry &a = *pa, &b = *pb;
    a.m_nSize = b.m_nSize = 7;
    a.m_ftLastWrite = U64ToFileTime(2);
    b.m_ftLastWrite = U64ToFileTime(1);
    for (int state : {-1, 0, 1, 2, 3, 4, 5}) {
        for (int tie : {0, 1, 2}) {
            Process().Order.SortState = state;
            Process().Order.TieBreakColumn = tie;
            for (int column : {0, 1, 2, 3, 7}) {
                SCOPED_TRACE(std::to_string(state) + "/" + std::to_string(tie) + "/" +
                             std::to_string(column));
                EXPECT_EQ(CompareForColumnClick(a, b, column, Process().Order),
                          -CompareForResort(a, b, column, Process().Order));
                EXPECT_EQ(CompareForColumnClick(b, a, column, Process().Order),
                          -CompareForResort(b, a, column, Process().Order));
            }
        }
    }
    // Equal in the sort column and in the tie-break column (size twice over): a tie, no deeper search.
    Process().Order.SortState = 2;
    Process().Order.TieBreakColumn = Size;
    EXPECT_EQ(CompareForResort(a, b, Size, Process().Order), 0);
    // Size ties, so the tie-break by File Name decides, compared descending under a size sort.
    Process().Order.TieBreakColumn = Name;
    EXPECT_GT(CompareForResort(a, b, Size, Process().Order), 0);
}

// The list sorts by a cached 64-bit key and compares records only where keys are equal: it must
// give exactly the order of a plain stable sort by the comparison functions.
TEST_F(Sorting, KeyedSortGivesTheOrderOfThePlainComparison)
{
    const std::vector<std::string> names = {"component-alpha.dll",
                                            "Component-Alpha.dll",
                                            "component-alphA",
                                            "component-",
                                            "componen",
                                            "Componen",
                                            "COMPONENT-beta",
                                            "a",
                                            "A",
                                            "_",
                                            "",
                                            "\xC3\xA9t\xC3\xA9",
                                            "\xC3\x89T\xC3\x89",
                                            "zz",
                                            "Z",
                                            "componen\xFF"};
    std::vector<Row> rows;
    for (size_t i = 0; i < names.size() * 3; ++i) {
        const uint64_t v = (i * 7919) % 5; // few distinct values: many ties to break
        rows.push_back({names[i % names.size()], v, v * 3 % 4, 0});
    }
    for (int column : {Name, Size, Modified, Created, Accessed}) {
        for (int state : {-1, 2 * column, 2 * column + 1, 2 * ((column + 1) % 5)}) {
            for (int tie : {Name, Size, Modified}) {
                for (bool click : {false, true}) {
                    SCOPED_TRACE(std::to_string(column) + " " + std::to_string(state) + " " +
                                 std::to_string(tie) + (click ? " click" : " resort"));
                    CListControl list;
                    Fill(list, rows);
                    Process().Order.SortState = (!click && state < 0) ? 0 : state; // as the re-sort begins
                    Process().Order.TieBreakColumn = tie;
                    std::vector<const CFileEntry*> expected;
                    for (int i = 0; i < list.GetItemCount(); ++i)
                        expected.push_back(list.GetItemData(i));
                    const int sortColumn = click ? column : Process().Order.SortState / 2;
                    std::stable_sort(
                        expected.begin(), expected.end(), [&](const CFileEntry* a, const CFileEntry* b) {
                            return (click ? CompareForColumnClick(*a, *b, sortColumn, Process().Order)
                                          : CompareForResort(*a, *b, sortColumn, Process().Order)) < 0;
                        });
                    if (click)
                        ColumnClickSort(list, column, Process().Order);
                    else
                        SortFileList(list, Process().Order);
                    for (int i = 0; i < list.GetItemCount(); ++i)
                        ASSERT_EQ(list.GetItemData(i), expected[static_cast<size_t>(i)]) << i;
                }
            }
        }
    }
}

} // namespace

TEST_F(Sorting, AStoppedResortKeepsTheRowsAndNamesNoColumn)
{
    // Rows enough for several blocks, so that the stop is asked while keys are read, between the
    // blocks' sorts and between their merges; a sort never stopped gives the order of one that
    // cannot be.
    constexpr int kRows = 150'000;
    std::vector<Row> rows;
    for (int i = 0; i < kRows; ++i)
        rows.push_back({"f" + std::to_string((i * 7919) % kRows), static_cast<uint64_t>(i % 7), 0, 0});
    CListControl plain;
    Fill(plain, rows);
    Process().Order.SortState = 2 * Size;
    Process().Order.TieBreakColumn = Name;
    SortFileList(plain, Process().Order);
    for (int stopAt : {1, 3, 4, 7, 8, 9, 1000}) {
        SCOPED_TRACE(stopAt);
        CListControl list;
        Fill(list, rows);
        const std::vector<std::string> before = Names(list);
        Process().Order.SortState = 2 * Size;
        int asked = 0;
        const bool sorted = SortFileList(list, Process().Order, [&] { return ++asked == stopAt; });
        if (asked < stopAt) {
            EXPECT_TRUE(sorted);
            EXPECT_EQ(Process().Order.SortState, 2 * Size);
            EXPECT_EQ(Names(list), Names(plain));
        } else {
            EXPECT_FALSE(sorted);
            EXPECT_EQ(Process().Order.SortState, -1);
            EXPECT_EQ(Names(list), before);
        }
    }
}

TEST_F(Sorting, NameSortAgreesWithTheNameComparisonOnAnyBytes)
{
    // Names that differ in case, in '_' and the bytes around A-Z, past 0x7F, and past the first
    // 12 to 16 bytes, where the first piece of the key runs out and later pieces and the
    // comparison decide.
    const char alphabet[] = {'a', 'A', 'z', 'Z',    '_',    '@',    '[',    '`',
                             '{', '0', '.', '\x7f', '\x80', '\xc3', '\xa9', '\xff'};
    std::mt19937 random(11);
    CListControl list;
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        const int length = static_cast<int>(random() % 22);
        const std::string shared = i % 3 == 0 ? "SharedPrefix1234" : "";
        name = shared;
        for (int k = 0; k < length; ++k)
            name += alphabet[random() % sizeof alphabet];
        auto e = CFileEntry::Create("/d" + std::to_string(i) + "/" + name, name);
        list.InsertItem(CListControl::kAppend, std::move(e), 0);
    }
    std::vector<const CFileEntry*> reference;
    for (int i = 0; i < list.GetItemCount(); ++i)
        reference.push_back(list.GetItemData(i));
    std::stable_sort(reference.begin(), reference.end(),
                     [](const CFileEntry* a, const CFileEntry* b) { return CompareColumn(*a, *b, 0) < 0; });
    std::vector<std::string> expected;
    for (const CFileEntry* e : reference)
        expected.push_back(e->PathString());

    auto paths = [&list] {
        std::vector<std::string> sorted;
        for (int i = 0; i < list.GetItemCount(); ++i)
            sorted.push_back(list.GetItemData(i)->PathString());
        return sorted;
    };
    ColumnClickSort(list, 0, Process().Order); // never sorted before: ascending by name
    EXPECT_EQ(paths(), expected);

    // Clicked again: descending, names that compare equal keeping the order they had.
    std::stable_sort(reference.begin(), reference.end(),
                     [](const CFileEntry* a, const CFileEntry* b) { return CompareColumn(*b, *a, 0) < 0; });
    expected.clear();
    for (const CFileEntry* e : reference)
        expected.push_back(e->PathString());
    ColumnClickSort(list, 0, Process().Order);
    EXPECT_EQ(paths(), expected);
}

// The folder column orders by the whole path as text, though a record holds its folder apart from
// its name: paths whose folders are prefixes of each other, differ in case only, or split the
// sort key's pieces anywhere between folder and name.
TEST_F(Sorting, FolderSortAgreesWithTheWholePathComparedAsText)
{
    const char* const folders[] = {"/a/",
                                   "/A/",
                                   "/a/b/",
                                   "/ab/",
                                   "/a/bcdefghijklmnop/",
                                   "/a/BCDEFGHIJKLMNO/",
                                   "/",
                                   "rel/",
                                   "/a/b/c/d/e/f/g/h/i/"};
    const char alphabet[] = {'a', 'B', '_', '/', '.', '0', '\x80'};
    std::mt19937 random(5);
    CListControl list;
    for (int i = 0; i < 2000; ++i) {
        std::string name;
        const int length = 1 + static_cast<int>(random() % 20);
        for (int k = 0; k < length; ++k)
            name += alphabet[random() % sizeof alphabet];
        const std::string folder = folders[random() % std::size(folders)];
        // Names may hold a separator: then the path's last component is what follows it.
        list.InsertItem(CListControl::kAppend, CFileEntry::Create(folder + name, name), 0);
    }
    auto sign = [](int v) { return (v > 0) - (v < 0); };
    std::vector<const CFileEntry*> expected;
    for (int i = 0; i < list.GetItemCount(); ++i) {
        const CFileEntry* e = list.GetItemData(i);
        if (!expected.empty()) {
            const CFileEntry* before = expected.back();
            ASSERT_EQ(sign(CompareColumn(*before, *e, kFolderColumn)),
                      sign(CompareNoCaseAscii(before->PathString(), e->PathString())))
                << before->PathString() << " " << e->PathString();
        }
        expected.push_back(e);
    }
    Process().Order.SortState = -1;
    Process().Order.TieBreakColumn = 0;
    std::stable_sort(expected.begin(), expected.end(), [](const CFileEntry* a, const CFileEntry* b) {
        return CompareForColumnClick(*a, *b, kFolderColumn, Process().Order) < 0;
    });
    ColumnClickSort(list, kFolderColumn, Process().Order);
    for (int i = 0; i < list.GetItemCount(); ++i)
        ASSERT_EQ(list.GetItemData(i), expected[static_cast<size_t>(i)]) << i;
}
