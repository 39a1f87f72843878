#include "filelist/file_list.h"

#include "core/process_state.h"
#include "details/type_icon.h"
#include "recording_observer.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using testlist::Paths;
using testlist::RecordingObserver;

class FileList : public ::testing::Test {
  protected:
    ScopedProcessState m_state;

    // Writes a file with the given size and modified time and adds it as a gatherer would.
    std::string AddReal(const std::string& name, size_t size, int64_t mtime = 1000000000)
    {
        const std::string path = WriteFile(name, size, mtime);
        win::WIN32_FIND_DATA data;
        EXPECT_TRUE(FindFile(path, data)) << path;
        list.AddFileEntry(CListControl::kAppend, data, path);
        return path;
    }
    std::string WriteFile(const std::string& name, size_t size, int64_t mtime = 1000000000)
    {
        const std::string path = dir.write(name, std::string(size, 'x'));
        EXPECT_TRUE(testutil::setUnixTimes(path, mtime, mtime));
        return path;
    }
    // Find data for a row that is never looked up on disk.
    static win::WIN32_FIND_DATA Synthetic(const std::string& name, uint64_t size = 1)
    {
        win::WIN32_FIND_DATA data;
        data.cFileName = name;
        data.nFileSize = size;
        data.dwFileAttributes = win::kFileAttributeReadOnly;
        data.ftLastWriteTime = testutil::fileTimeFromUnix(1000);
        data.ftLastAccessTime = testutil::fileTimeFromUnix(2000);
        data.ftCreationTime = testutil::fileTimeFromUnix(3000);
        return data;
    }
    const CFileEntry& At(int row) const { return *list.List().GetItemData(row); }

    testutil::TempDir dir;
    CFileList list{ReadOwnSmallIcon};
};

TEST_F(FileList, NewRowTakesTheFindDataAsGiven)
{
    const std::string path = dir.file("README.TXT");
    list.AddFileEntry(CListControl::kAppend, Synthetic("README.TXT", 5000000000ULL), path);
    ASSERT_EQ(list.List().GetItemCount(), 1);
    const CFileEntry& e = At(0);
    EXPECT_EQ(e.PathString(), path);
    EXPECT_EQ(e.Name(), "README.TXT"); // never re-cased
    EXPECT_EQ(e.m_nSize, 5000000000ULL);
    EXPECT_EQ(e.m_wAttributes, win::kFileAttributeReadOnly);
    EXPECT_EQ(e.m_ftLastWrite, testutil::fileTimeFromUnix(1000));
    EXPECT_EQ(e.m_ftLastAccess, testutil::fileTimeFromUnix(2000));
    EXPECT_EQ(e.m_ftCreation, testutil::fileTimeFromUnix(3000));
    EXPECT_EQ(list.List().GetItemImage(0), 16);
}

TEST_F(FileList, SamePathRefreshesItsRowFromTheDisk)
{
    const std::string path = AddReal("a.txt", 5, 1000000000);
    AddReal("b.txt", 1);
    WriteFile("a.txt", 12, 1100000000);
    RecordingObserver observer(list.List());
    // Stale data from the caller: the row's own path is what is looked up.
    list.AddFileEntry(CListControl::kAppend, Synthetic("a.txt", 999), path);
    ASSERT_EQ(list.List().GetItemCount(), 2);
    EXPECT_EQ(At(0).m_nSize, 12u);
    EXPECT_EQ(At(0).m_ftLastWrite, testutil::fileTimeFromUnix(1100000000));
    EXPECT_EQ(At(0).Name(), "a.txt");
    EXPECT_EQ(observer.events, (std::vector<std::string>{"changed 0,0 of 2"}));
}

TEST_F(FileList, PathsDifferingInCaseAreTwoRows)
{
    AddReal("A.TXT", 3);
    AddReal("a.txt", 4);
    ASSERT_EQ(list.List().GetItemCount(), 2);
    EXPECT_EQ(At(0).Name(), "A.TXT");
    EXPECT_EQ(At(0).m_nSize, 3u);
    EXPECT_EQ(At(1).Name(), "a.txt");
    EXPECT_EQ(At(1).m_nSize, 4u);
}

TEST_F(FileList, RefreshOfAVanishedFileLeavesTheRowAsItWas)
{
    const std::string path = AddReal("gone.txt", 7, 1000000000);
    ASSERT_EQ(std::remove(path.c_str()), 0);
    RecordingObserver observer(list.List());
    list.AddFileEntry(CListControl::kAppend, Synthetic("gone.txt", 99), path);
    list.Refresh();
    ASSERT_EQ(list.List().GetItemCount(), 1);
    EXPECT_EQ(At(0).m_nSize, 7u);
    EXPECT_EQ(At(0).m_ftLastWrite, testutil::fileTimeFromUnix(1000000000));
    EXPECT_EQ(observer.events, (std::vector<std::string>{"changed 0,0 of 1"})); // the repaint of Refresh
}

// Identical icons share one entry, also the stock icon of files without one of their own.
TEST_F(FileList, IdenticalIconsShareOneImage)
{
    const pebuild::Bytes icon = pebuild::MakeDib(32, 32, 32, pebuild::TestPattern);
    const std::string first = pebuild::PeBuilder().IconGroup(1, {icon}).WriteTo(dir.path(), "one.exe");
    for (const char* copy : {"two.exe", "three.exe"})
        std::filesystem::copy_file(first, dir.file(copy));
    pebuild::PeBuilder()
        .IconGroup(1, {pebuild::MakeDib(32, 32, 24, [](int, int) { return 0xFF204080u; })})
        .WriteTo(dir.path(), "other.exe");
    struct Add {
        const char* name;
        int image;
    };
    const Add adds[] = {{"one.exe", 20},   {"two.exe", 20},   {"missing.exe", 21},
                        {"other.exe", 22}, {"three.exe", 20}, {"missing.ico", 21}};
    for (const Add& a : adds)
        list.AddFileEntry(CListControl::kAppend, Synthetic(a.name), dir.file(a.name));
    for (int row = 0; row < int(std::size(adds)); ++row)
        EXPECT_EQ(list.List().GetItemImage(row), adds[row].image) << adds[row].name;
    EXPECT_EQ(list.Images().Count(), 23);
    EXPECT_EQ(Process().NextImageIndex, 23);
}

TEST_F(FileList, OwnIconTypesAppendImagesNumberedFromTwenty)
{
    struct Add {
        const char* name;
        int image;
    };
    // Two programs with icons of their own, and an icon file that is not there.
    pebuild::PeBuilder()
        .IconGroup(1, {pebuild::MakeDib(16, 16, 4, pebuild::TestPattern)})
        .WriteTo(dir.path(), "a.exe");
    pebuild::PeBuilder()
        .IconGroup(1, {pebuild::MakeDib(16, 16, 8, [](int, int) { return 0xFF204080u; })})
        .WriteTo(dir.path(), "e.scr");
    for (const Add& a :
         {Add{"a.exe", 20}, Add{"b.txt", 16}, Add{"c.ICO", 21}, Add{"d.dll", 2}, Add{"e.scr", 22}})
        list.AddFileEntry(CListControl::kAppend, Synthetic(a.name), dir.file(a.name));
    const std::vector<int> images = {20, 16, 21, 2, 22};
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(list.List().GetItemImage(row), images[static_cast<size_t>(row)]) << row;
    EXPECT_EQ(Process().NextImageIndex, 23);
    EXPECT_EQ(list.Images().Count(), 23);
    ASSERT_NE(list.Images().GetAppended(21), nullptr);
    EXPECT_EQ(list.Images().GetAppended(21)->nStockId, 701); // no icon of its own

    // Re-adding a listed file appends nothing.
    list.AddFileEntry(CListControl::kAppend, Synthetic("a.exe"), dir.file("a.exe"));
    EXPECT_EQ(Process().NextImageIndex, 23);

    // Removing rows keeps their images; Remove All Items starts over.
    list.List().SetSelected(0, true);
    EXPECT_EQ(list.RemoveItems(), 1);
    EXPECT_EQ(list.Images().Count(), 23);
    list.RemoveAllItems();
    EXPECT_EQ(list.List().GetItemCount(), 0);
    EXPECT_EQ(list.Images().Count(), 20);
    EXPECT_EQ(Process().NextImageIndex, 20);
    list.AddFileEntry(CListControl::kAppend, Synthetic("f.exe"), dir.file("f.exe"));
    EXPECT_EQ(list.List().GetItemImage(0), 20);
}

TEST_F(FileList, RemoveItemsTakesExactlyTheSelectedRows)
{
    std::vector<std::string> paths;
    for (const char* name : {"0", "1", "2", "3", "4"}) {
        paths.push_back(dir.file(name));
        list.AddFileEntry(CListControl::kAppend, Synthetic(name), paths.back());
    }
    EXPECT_EQ(list.RemoveItems(), 0);
    EXPECT_EQ(Paths(list.List()), paths);

    for (int row : {0, 2, 3})
        list.List().SetSelected(row, true);
    EXPECT_EQ(list.RemoveItems(), 3);
    EXPECT_EQ(Paths(list.List()), (std::vector<std::string>{paths[1], paths[4]}));
    EXPECT_EQ(list.List().GetSelectedCount(), 0);
    // A removed path can come back as a new row.
    list.AddFileEntry(CListControl::kAppend, Synthetic("2"), paths[2]);
    EXPECT_EQ(list.List().GetItemCount(), 3);
}

TEST_F(FileList, RefreshRereadsEveryRowAndRepaintsOnce)
{
    AddReal("a", 1, 1000000000);
    const std::string b = AddReal("b", 2, 1000000000);
    AddReal("c", 3, 1000000000);
    WriteFile("a", 30, 1200000000);
    ASSERT_EQ(std::remove(b.c_str()), 0);
    WriteFile("c", 10, 1300000000);
    const std::vector<std::string> before = Paths(list.List());

    RecordingObserver observer(list.List());
    list.Refresh();
    EXPECT_EQ(observer.events, (std::vector<std::string>{"changed 0,2 of 3"}));
    EXPECT_EQ(Paths(list.List()), before); // never re-sorted
    EXPECT_EQ(At(0).m_nSize, 30u);
    EXPECT_EQ(At(0).m_ftLastWrite, testutil::fileTimeFromUnix(1200000000));
    EXPECT_EQ(At(1).m_nSize, 2u);
    EXPECT_EQ(At(1).m_ftLastWrite, testutil::fileTimeFromUnix(1000000000));
    EXPECT_EQ(At(2).m_nSize, 10u);
}

TEST_F(FileList, AddsInsideABatchAreAnnouncedOnce)
{
    RecordingObserver observer(list.List());
    {
        CListBatch batch(list.List());
        for (const char* name : {"x.txt", "y.exe", "z"})
            list.AddFileEntry(CListControl::kAppend, Synthetic(name), dir.file(name));
        list.AddFileEntry(CListControl::kAppend, Synthetic("x.txt"),
                          dir.file("x.txt")); // missing: no refresh
    }
    EXPECT_EQ(observer.events, (std::vector<std::string>{"aboutToInsert 0,3 of 0", "inserted 0,3 of 3"}));
}

} // namespace
