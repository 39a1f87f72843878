/*
 * Compares three ways of looking up files with each other and with what the kernel reports:
 * FindFile for one path, ForEachFolderEntry for a folder walk, and CFolderByPath for names inside
 * a folder opened once. The tests build entries in a temporary folder, set their times or modes
 * through plain system calls, then check the data found. FindFile is the reference for the other
 * two, so the early tests pin down its rules on times, attributes, links and odd names. The later
 * ones require equal results through ExpectSameData. A CFolderByPath must be opened before it can
 * find anything, and StillNamed tells afterwards whether its results still belong to the path.
 */
#include "platform/find_data.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

using namespace std::string_literals;

// Sends the kernel's time through the same conversion to 100 ns units as other timespecs, so an
// expected birth time loses the same digits below 100 ns. The casts keep the brace initialisation
// valid where the field widths differ.
win::FILETIME FromTs(const statx_timestamp& t)
{
    return FileTimeFromTimespec(timespec{static_cast<time_t>(t.tv_sec), static_cast<long>(t.tv_nsec)});
}

// Flags of 0 follow a symlink to its target. If the call fails, the test is marked failed but goes
// on with a zeroed struct, whose empty mask reads as "no birth time".
struct statx StatxOf(const std::string& path)
{
    struct statx stx {};
    EXPECT_EQ(::statx(AT_FDCWD, path.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &stx), 0) << path;
    return stx;
}

// Leaves out bSymlink and nInode, so callers that care about those compare them separately. EXPECT
// rather than ASSERT lets one run show each field that differs.
void ExpectSameData(const win::WIN32_FIND_DATA& a, const win::WIN32_FIND_DATA& b)
{
    EXPECT_EQ(a.cFileName, b.cFileName);
    EXPECT_EQ(a.dwFileAttributes, b.dwFileAttributes) << a.cFileName;
    EXPECT_EQ(a.nFileSize, b.nFileSize) << a.cFileName;
    EXPECT_EQ(FileTimeToU64(a.ftCreationTime), FileTimeToU64(b.ftCreationTime)) << a.cFileName;
    EXPECT_EQ(FileTimeToU64(a.ftLastWriteTime), FileTimeToU64(b.ftLastWriteTime)) << a.cFileName;
    EXPECT_EQ(FileTimeToU64(a.ftLastAccessTime), FileTimeToU64(b.ftLastAccessTime)) << a.cFileName;
}

TEST(FindData, RegularFileGivesSizeTimesAndBirthTime)
{
    testutil::TempDir dir;
    const std::string path = dir.write("report.txt", "hello");
    // The access time comes first, then the modified time. Neither nanosecond value is a multiple
    // of 100, which shows that the conversion cuts and does not round: 123456789 ns must become
    // 1234567 units, where rounding would give 1234568.
    timespec times[2] = {{1000000000, 123456789}, {1200000000, 987654321}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

    win::WIN32_FIND_DATA data;
    ASSERT_TRUE(FindFile(path, data));
    EXPECT_EQ(data.cFileName, "report.txt");
    EXPECT_TRUE(data.cAlternateFileName.empty());
    EXPECT_EQ(data.nFileSize, 5u);
    EXPECT_EQ(data.dwFileAttributes, win::kFileAttributeNormal);
    EXPECT_EQ(FileTimeToU64(data.ftLastAccessTime),
              FileTimeToU64(testutil::fileTimeFromUnix(1000000000, 1234567)));
    EXPECT_EQ(FileTimeToU64(data.ftLastWriteTime),
              FileTimeToU64(testutil::fileTimeFromUnix(1200000000, 9876543)));

    const struct statx stx = StatxOf(path);
    // Asking for the birth time does not mean getting it: the kernel sets this bit in the returned
    // mask only when the file system supplied one.
    if (stx.stx_mask & STATX_BTIME) {
        EXPECT_EQ(FileTimeToU64(data.ftCreationTime), FileTimeToU64(FromTs(stx.stx_btime)));
        EXPECT_FALSE(IsZeroFileTime(data.ftCreationTime));
    } else {
        EXPECT_TRUE(IsZeroFileTime(data.ftCreationTime)) << "no birth time kept here, so none is made up";
    }
}

TEST(FindData, AttributesFollowTheNameAndTheOwnerWriteBit)
{
    testutil::TempDir dir;
    struct Case {
        std::string name;
        bool folder;
        mode_t mode;
        // The complete expected value, not just bits that must be present, so Normal has to stand
        // alone. Read-only depends on the owner's write bit: 0464 lets the group write but not the
        // owner and is read-only, while 0200 is Normal although the owner cannot read it.
        uint32_t attributes;
    } cases[] = {
        {"plain", false, 0644, win::kFileAttributeNormal},
        {".hidden", false, 0644, win::kFileAttributeHidden},
        {"locked", false, 0444, win::kFileAttributeReadOnly},
        {"group-writable-only", false, 0464, win::kFileAttributeReadOnly},
        {"owner-writable-only", false, 0200, win::kFileAttributeNormal},
        {".locked-hidden", false, 0400, win::kFileAttributeReadOnly | win::kFileAttributeHidden},
        {"folder", true, 0755, win::kFileAttributeDirectory},
        {".folder", true, 0555,
         win::kFileAttributeDirectory | win::kFileAttributeHidden | win::kFileAttributeReadOnly},
        {"a.b.", false, 0644, win::kFileAttributeNormal},
    };
    for (const Case& c : cases) {
        const std::string path = c.folder ? dir.mkdir(c.name) : dir.write(c.name, "x");
        // Set after the file is written, so a mode without write permission does not hinder its
        // creation, and set by chmod because the umask does not alter the mode given there.
        ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data)) << c.name;
        EXPECT_EQ(data.dwFileAttributes, c.attributes) << c.name;
        EXPECT_EQ(data.cFileName, c.name);
        EXPECT_EQ(GetEntryKind(path), c.folder ? EntryKind::Folder : EntryKind::File) << c.name;
    }
}

TEST(FindData, OnlyFilesAndFoldersAreFound)
{
    testutil::TempDir dir;
    const std::string fifo = dir.file("pipe");
    // Opening a FIFO for reading normally waits for a writer, so a lookup that opened it that way
    // would hang here instead of failing.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const std::string dangling = dir.file("dangling");
    ASSERT_EQ(::symlink("nowhere", dangling.c_str()), 0);

    struct Case {
        std::string path;
        // A link that leads nowhere is Missing when asked for by path, because the path is
        // followed. The folder walk reports the same kind of entry as Other.
        EntryKind kind;
    } cases[] = {
        {fifo, EntryKind::Other},
        {"/dev/null", EntryKind::Other},
        {dir.file("missing"), EntryKind::Missing},
        {dangling, EntryKind::Missing},
        {dir.file("missing/deeper"), EntryKind::Missing},
        {"", EntryKind::Missing},
        {dir.write("real") + "\0/etc/passwd"s, EntryKind::Missing}, // a NUL inside would name another file
        {dir.path() + "\0"s, EntryKind::Missing},
    };
    for (const Case& c : cases) {
        win::WIN32_FIND_DATA data;
        EXPECT_FALSE(FindFile(c.path, data)) << c.path;
        EXPECT_EQ(GetEntryKind(c.path), c.kind) << c.path;
    }
    // This looks at the link itself, so a missing target makes no difference.
    EXPECT_TRUE(IsSymlink(dangling));
    EXPECT_FALSE(IsSymlink(fifo));
}

TEST(FindData, WildcardCharactersAreOrdinary)
{
    testutil::TempDir dir;
    // Both patterns below would match this file if they were expanded. They must fail because no
    // entry has exactly the name "a*" or "ab?".
    dir.write("abc");
    const std::string star = dir.write("a*?");
    win::WIN32_FIND_DATA data;
    EXPECT_FALSE(FindFile(dir.file("a*"), data));
    EXPECT_FALSE(FindFile(dir.file("ab?"), data));
    ASSERT_TRUE(FindFile(star, data));
    EXPECT_EQ(data.cFileName, "a*?");
}

TEST(FindData, SymlinkIsFollowedAndKeepsItsOwnName)
{
    testutil::TempDir dir;
    const std::string target = dir.write("target.bin", std::string(1234, 'x'));
    // Old times that the link, created afterwards, does not share. Data taken from the link itself
    // would show up as wrong times, and as a size of 10, the length of "target.bin", instead of
    // 1234.
    ASSERT_TRUE(testutil::setUnixTimes(target, 1100000000, 1300000000));
    const std::string link = dir.file("link.bin");
    ASSERT_EQ(::symlink("target.bin", link.c_str()), 0);
    const std::string folderLink = dir.file("folder-link");
    dir.mkdir("real-folder");
    ASSERT_EQ(::symlink("real-folder", folderLink.c_str()), 0);

    win::WIN32_FIND_DATA viaLink, direct;
    ASSERT_TRUE(FindFile(link, viaLink));
    ASSERT_TRUE(FindFile(target, direct));
    EXPECT_EQ(viaLink.cFileName, "link.bin");
    // The name is the one compared field that should differ, so it is evened out before the rest
    // is compared.
    viaLink.cFileName = direct.cFileName;
    ExpectSameData(viaLink, direct);
    EXPECT_EQ(viaLink.nFileSize, 1234u);

    EXPECT_TRUE(IsSymlink(link));
    EXPECT_FALSE(IsSymlink(target));
    EXPECT_EQ(GetEntryKind(link), EntryKind::File);
    EXPECT_EQ(GetEntryKind(folderLink), EntryKind::Folder);
    // With the trailing slash the name must still be the last component, without the slash and not
    // empty.
    ASSERT_TRUE(FindFile(folderLink + "/", direct));
    EXPECT_EQ(direct.cFileName, "folder-link");
    EXPECT_EQ(direct.dwFileAttributes, win::kFileAttributeDirectory);
}

TEST(FindData, NamesAreBytesOfAnyKind)
{
    testutil::TempDir dir;
    // 255 bytes is the usual limit for one name on Linux, and 0xff and 0xfe never occur in valid
    // UTF-8. Each name also serves as the file's contents, so the expected size is the length of
    // the name.
    const std::string names[] = {std::string(255, 'n'), "caf\xff\xfe.bin", "tab\there", " lead and trail "};
    for (const std::string& name : names) {
        const std::string path = dir.write(name, name);
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data)) << name;
        EXPECT_EQ(data.cFileName, name);
        EXPECT_EQ(data.nFileSize, name.size());
    }
}

// The entries a plain readdir walk gives, in its order.
std::vector<std::string> ReaddirOrder(const std::string& folder)
{
    std::vector<std::string> names;
    DIR* d = ::opendir(folder.c_str());
    // If the folder could not be opened, the loop does not run and the list stays empty, which
    // then fails the caller's comparison with a folder that has entries.
    while (const dirent* e = d ? ::readdir(d) : nullptr)
        if (std::string(e->d_name) != "." && std::string(e->d_name) != "..")
            names.emplace_back(e->d_name);
    if (d)
        ::closedir(d);
    return names;
}

TEST(FindData, FolderEntriesInFileSystemOrderWithTheirData)
{
    testutil::TempDir dir;
    const std::string folder = dir.mkdir("list");
    dir.write("list/one.txt", "1");
    dir.write("list/.dot", "22");
    dir.write("list/" + std::string(255, 'L'), "333");
    // 0xc3 starts a two-byte UTF-8 sequence that "(" cannot complete, so the name is invalid text
    // and must come through byte for byte.
    dir.write("list/bad\xc3(.bin", "4444");
    dir.mkdir("list/sub");
    ASSERT_EQ(::symlink("one.txt", (folder + "/link-to-file").c_str()), 0);
    ASSERT_EQ(::symlink("sub", (folder + "/link-to-folder").c_str()), 0);
    ASSERT_EQ(::symlink("gone", (folder + "/dangling").c_str()), 0);
    ASSERT_EQ(::mkfifo((folder + "/fifo").c_str(), 0644), 0);
    for (int i = 0; i < 40; ++i)
        dir.write("list/many" + std::to_string(i));

    std::vector<std::string> order;
    std::map<std::string, FolderEntry> seen;
    // Returning true asks for the next entry. The vector keeps the order and would show
    // duplicates; the map keeps a copy of each entry for the checks by name after the walk.
    ASSERT_TRUE(ForEachFolderEntry(folder, [&](const FolderEntry& e) {
        order.push_back(e.data.cFileName);
        seen[e.data.cFileName] = e;
        return true;
    }));
    EXPECT_EQ(order, ReaddirOrder(folder));
    EXPECT_EQ(seen.count("."), 0u);
    EXPECT_EQ(seen.count(".."), 0u);

    struct Want {
        std::string name;
        // The kind describes what a link leads to, while isSymlink describes the entry itself:
        // "link-to-folder" is a Folder with isSymlink true.
        EntryKind kind;
        bool isSymlink;
    } wants[] = {
        {"one.txt", EntryKind::File, false},
        {".dot", EntryKind::File, false},
        {std::string(255, 'L'), EntryKind::File, false},
        {"bad\xc3(.bin", EntryKind::File, false},
        {"sub", EntryKind::Folder, false},
        {"link-to-file", EntryKind::File, true},
        {"link-to-folder", EntryKind::Folder, true},
        {"dangling", EntryKind::Other, true},
        {"fifo", EntryKind::Other, false},
    };
    for (const Want& w : wants) {
        ASSERT_EQ(seen.count(w.name), 1u) << w.name;
        const FolderEntry& e = seen[w.name];
        EXPECT_EQ(e.kind, w.kind) << w.name;
        EXPECT_EQ(e.isSymlink, w.isSymlink) << w.name;
        // FindFile refuses these entries, so there is no single lookup to compare with.
        if (w.kind == EntryKind::Other)
            continue;
        win::WIN32_FIND_DATA single;
        ASSERT_TRUE(FindFile(folder + "/" + w.name, single)) << w.name;
        ExpectSameData(e.data, single);
    }
}

TEST(FindData, FolderWalkStopsWhenAskedAndFailsOnNonFolders)
{
    testutil::TempDir dir;
    for (int i = 0; i < 5; ++i)
        dir.write("f" + std::to_string(i));
    int calls = 0;
    // The first call returns 1 < 2 and goes on, the second returns 2 < 2 and stops with three
    // files unvisited. Stopping on request still counts as success.
    EXPECT_TRUE(ForEachFolderEntry(dir.path(), [&](const FolderEntry&) { return ++calls < 2; }));
    EXPECT_EQ(calls, 2);

    const auto never = [](const FolderEntry&) {
        ADD_FAILURE() << "no entry expected";
        return true;
    };
    EXPECT_FALSE(ForEachFolderEntry(dir.file("missing"), never));
    EXPECT_FALSE(ForEachFolderEntry(dir.file("f0"), never));
    // Cut at the NUL, this would name the existing temporary folder and the walk would wrongly
    // succeed.
    EXPECT_FALSE(ForEachFolderEntry(dir.path() + "\0/etc"s, never));
    // An empty folder also gives no entries, but returns true; only the result tells it from a
    // failed walk.
    EXPECT_TRUE(ForEachFolderEntry(dir.mkdir("empty"), never));
}

} // namespace

TEST(FindData, AFolderOpenedByPathFindsWhatWholePathsFindAndKnowsWhenItMoved)
{
    testutil::TempDir dir;
    dir.write("a/file.txt", "12345");
    dir.write("a/sub/inner");
    dir.write("a/.hidden");
    ASSERT_EQ(::symlink("file.txt", dir.file("a/link").c_str()), 0);
    ASSERT_EQ(::symlink("nowhere", dir.file("a/dangling").c_str()), 0);
    ASSERT_EQ(::symlink("a", dir.file("via").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("a/fifo").c_str(), 0644), 0);

    // Through the folder's own path and through a link to it: each entry as FindFile finds it.
    for (const std::string& folderPath : {dir.file("a"), dir.file("via")}) {
        CFolderByPath folder;
        ASSERT_TRUE(folder.Open(folderPath));
        for (const char* name : {"file.txt", "sub", ".hidden", "link", "dangling", "fifo", "missing"}) {
            const std::string path = folderPath + "/" + name;
            win::WIN32_FIND_DATA shared, whole;
            const bool found = FindFile(path, whole);
            // Failures must agree too: "dangling", "fifo" and "missing" are found by neither way.
            ASSERT_EQ(folder.Find(path, name, shared), found) << path;
            if (found) {
                ExpectSameData(shared, whole);
                EXPECT_EQ(shared.bSymlink, whole.bSymlink) << path;
                EXPECT_EQ(shared.nInode, whole.nInode) << path;
            }
        }
        // Holds for "via" as well, so opening through a link does not count as the folder having
        // moved.
        EXPECT_TRUE(folder.StillNamed());
    }
    CFolderByPath notFolder;
    EXPECT_FALSE(notFolder.Open(dir.file("a/file.txt")));

    // The folder moved and another put in its place: what it finds is no longer at the path.
    CFolderByPath folder;
    ASSERT_TRUE(folder.Open(dir.file("a")));
    // The open folder follows the rename, while the path "a" is free for the new folder made by
    // the next write.
    ASSERT_EQ(::rename(dir.file("a").c_str(), dir.file("moved").c_str()), 0);
    dir.write("a/file.txt", "x");
    win::WIN32_FIND_DATA data;
    // The path given now leads to a one-byte file, yet the result has 5 bytes: the name is looked
    // up in the folder that was opened. A caller must therefore ask StillNamed before relating the
    // data to the path.
    ASSERT_TRUE(folder.Find(dir.file("a/file.txt"), "file.txt", data));
    EXPECT_EQ(data.nFileSize, 5u);
    EXPECT_FALSE(folder.StillNamed());
}
