#include "filelist/file_entry.h"

#include "filelist/list_control.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The name is held in the record's own allocation, what comes before it in the path apart.
TEST(FileEntry, ThePathIsKeptWholeAndTheNameIsItsEnd)
{
    const std::string deep = std::string(70000, 'd') + "/far.txt"; // beyond any 16-bit offset
    const struct {
        std::string path;
        std::string name; // as the file system gave it, or empty
        std::string shown;
    } cases[] = {
        {"/release/bin/Tool.EXE", "Tool.EXE", "Tool.EXE"},
        {"/release/bin/Tool.EXE", "", "Tool.EXE"},
        {"/release/bin/tool.exe", "other.exe", "tool.exe"}, // a name the path does not end with
        {"/release/bin/", "", "bin/"},                      // trailing slashes stay in the name
        {"tool.exe", "", "tool.exe"},
        {"/", "", "/"},
        {"", "", ""},
        {std::string("/a/b\0c", 6), "", std::string("b\0c", 3)}, // bytes kept as given
        {deep, "far.txt", "far.txt"},
    };
    for (const auto& c : cases) {
        const auto entry = CFileEntry::Create(c.path, c.name);
        EXPECT_TRUE(entry->HasPath(c.path));
        EXPECT_EQ(entry->Name(), c.shown) << c.path.substr(0, 40);
        EXPECT_EQ(entry->Name().data()[c.shown.size()], '\0'); // usable as a C string
        EXPECT_EQ(entry->PathString(), c.path);
    }
}

TEST(FileEntry, ACloneHasTheSameFactsInMemoryOfItsOwn)
{
    const auto entry = CFileEntry::Create("/release/bin/tool.exe", "tool.exe");
    entry->m_nSize = 5000000000ULL;
    entry->m_wAttributes = 0x21;
    entry->m_ftLastWrite = win::FILETIME{1, 2};
    entry->m_ftLastAccess = win::FILETIME{3, 4};
    entry->m_ftCreation = win::FILETIME{5, 6};
    entry->m_nInode = 77;
    entry->m_nDevice = 0x800001;
    entry->m_nImage = 23;
    entry->m_bLink = true;
    const auto copy = entry->Clone();
    EXPECT_NE(copy->Name().data(), entry->Name().data());
    EXPECT_EQ(copy->PathString(), entry->PathString());
    EXPECT_EQ(copy->Name(), "tool.exe");
    EXPECT_EQ(copy->m_nSize, entry->m_nSize);
    EXPECT_EQ(copy->m_wAttributes, entry->m_wAttributes);
    EXPECT_EQ(copy->m_ftLastWrite, entry->m_ftLastWrite);
    EXPECT_EQ(copy->m_ftLastAccess, entry->m_ftLastAccess);
    EXPECT_EQ(copy->m_ftCreation, entry->m_ftCreation);
    EXPECT_EQ(copy->m_nInode, entry->m_nInode);
    EXPECT_EQ(copy->m_nDevice, entry->m_nDevice);
    EXPECT_EQ(copy->m_nImage, entry->m_nImage);
    EXPECT_EQ(copy->m_bLink, entry->m_bLink);
}

// A million records of a few thousand folders hold each folder once.
TEST(FileEntry, RecordsOfOneFolderShareWhatComesBeforeTheirNames)
{
    auto a = CFileEntry::Create("/release/bin/a.exe", "a.exe");
    const auto b = CFileEntry::Create("/release/bin/b.exe", "b.exe");
    const auto c = CFileEntry::Create("/release/lib/c.so", "c.so");
    const auto d = CFileEntry::Create("/release/bin/d.exe", "d.exe");
    EXPECT_EQ(a->Prefix(), "/release/bin/");
    EXPECT_EQ(a->Prefix().data(), b->Prefix().data());
    EXPECT_EQ(c->Prefix(), "/release/lib/");
    EXPECT_EQ(c->Folder(), "/release/lib");
    const auto copy = c->Clone();
    EXPECT_EQ(copy->Prefix().data(), c->Prefix().data());
    a.reset(); // the others keep what they share
    EXPECT_EQ(b->PathString(), "/release/bin/b.exe");
    EXPECT_EQ(d->PathString(), "/release/bin/d.exe");
    EXPECT_EQ(copy->PathString(), "/release/lib/c.so");
}

// A row keeps its selected flag beside its record: neither disturbs the other as rows are
// inserted, sorted and removed.
TEST(FileEntry, ARowsSelectionAndImageTravelWithItsRecord)
{
    CListControl list;
    for (int i = 0; i < 6; ++i) {
        auto entry = CFileEntry::Create("/d/" + std::string(1, char('f' - i)));
        entry->m_nSize = static_cast<uint64_t>(i);
        list.InsertItem(i % 2 ? CListControl::kAppend : 0, std::move(entry), 100 + i);
    }
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetSelected(row, list.GetItemData(row)->m_nSize % 3 == 0);
    list.SortItemsBy([](const CFileEntry& a, const CFileEntry& b) { return a.Name().compare(b.Name()); });
    for (int row = 0; row < list.GetItemCount(); ++row) {
        const CFileEntry* entry = list.GetItemData(row);
        EXPECT_EQ(entry->Name(), std::string(1, char('a' + row)));
        EXPECT_EQ(list.IsSelected(row), entry->m_nSize % 3 == 0) << row;
        EXPECT_EQ(list.GetItemImage(row), 100 + static_cast<int>(entry->m_nSize)) << row;
    }
    EXPECT_EQ(list.DeleteSelectedItems(), 2);
    for (int row = 0; row < list.GetItemCount(); ++row) {
        EXPECT_FALSE(list.IsSelected(row));
        EXPECT_NE(list.GetItemData(row)->m_nSize % 3, 0u);
    }
}

} // namespace
