#include "core/process_state.h"
#include "filelist/sorting.h"
#include "gather_fixture.h"
#include "gathering/file_list_file.h"
#include "gathering/gather_sources.h"
#include "gathering/gatherer.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"
#include "platform/processors.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using gathertest::RowPaths;
using gathertest::RowPathSet;
using testutil::TempDir;

namespace {

std::set<std::string> Walk(const std::string& folder, GatherOptions options)
{
    CFileList files;
    CGatherer gatherer(files, options);
    gatherer.AddFolderFiles(folder);
    gatherer.Finish(Process().Order);
    return RowPathSet(files);
}

// Depth first in readdir's order, visible regular files only: what the walk must produce.
void ReferenceWalk(const std::string& folder, std::vector<std::string>& out)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* e = ::readdir(dir)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..")
            continue;
        const std::string path = folder + "/" + name;
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0)
            continue;
        if (S_ISDIR(st.st_mode))
            ReferenceWalk(path, out);
        else if (S_ISREG(st.st_mode) && name[0] != '.')
            out.push_back(path);
    }
    ::closedir(dir);
}

// Three files and two subfolders, one of them hidden, with files at every depth.
struct SampleTree {
    TempDir dir;
    SampleTree()
    {
        dir.write("a.txt", "a");
        dir.write("b.exe", "bb");
        dir.write("c.dll", "ccc");
        dir.write(".hidden.exe");
        dir.write("sub/d.txt");
        dir.write("sub/deeper/e.sys");
        dir.write("sub/deeper/.f.exe");
        dir.write(".secret/g.txt");
        dir.write(".secret/inner/h.ocx");
    }
    std::string operator()(const char* rel) const { return dir.file(rel); }
};

} // namespace

TEST(FolderWalk, SubfoldersOnlyWithDeepFileOpen)
{
    SampleTree t;
    EXPECT_EQ(Walk(t.dir.path(), {false, false}),
              (std::set<std::string>{t("a.txt"), t("b.exe"), t("c.dll")}));
    // Hidden folders are walked; hidden files are never added.
    EXPECT_EQ(Walk(t.dir.path(), {true, false}),
              (std::set<std::string>{t("a.txt"), t("b.exe"), t("c.dll"), t("sub/d.txt"),
                                     t("sub/deeper/e.sys"), t(".secret/g.txt"), t(".secret/inner/h.ocx")}));
    EXPECT_EQ(
        Walk(t.dir.path(), {true, true}),
        (std::set<std::string>{t("b.exe"), t("c.dll"), t("sub/deeper/e.sys"), t(".secret/inner/h.ocx")}));
}

TEST(FolderWalk, RowsComeDepthFirstInTheFileSystemsOrder)
{
    // Many entries per folder so that files follow subfolders in readdir order.
    TempDir dir;
    for (int i = 0; i < 12; ++i) {
        const std::string n = std::to_string(i);
        dir.write("f" + n);
        dir.write("d" + n + "/x" + n);
        dir.write("d" + n + "/e/y" + n);
    }
    std::vector<std::string> expected;
    ReferenceWalk(dir.path(), expected);

    CFileList files;
    CGatherer gatherer(files, {true, false});
    EXPECT_EQ(gatherer.AddFolderFiles(dir.path()), 36);
    EXPECT_EQ(RowPaths(files), expected); // before the sort
    gatherer.Finish(Process().Order);
    EXPECT_EQ(files.List().GetItemCount(), 36);
}

TEST(FolderWalk, ExecutablesFilterTakesExtensionsElfImagesAndExecuteBits)
{
    TempDir dir;
    const char* added[] = {"setup.EXE", "shell32.dll", "tool.exe copy"};
    const char* skipped[] = {"readme.txt", "exe", "x.exe.bak", "noext"};
    std::set<std::string> expected;
    for (const char* n : added)
        expected.insert(dir.write(n));
    for (const char* n : skipped)
        dir.write(n);
    // Programs here by what they are: an ELF image without an execute bit, a script with one, and
    // a link to the image. A file that only begins like an ELF image, or is too short, is not.
    expected.insert(dir.write("prog", std::string("\x7f"
                                                  "ELF\x02\x01\x01",
                                                  7)));
    const std::string script = dir.write("build.sh", "#!/bin/sh\n");
    ASSERT_EQ(::chmod(script.c_str(), 0744), 0);
    expected.insert(script);
    const std::string other = dir.write("other-x", "x");
    ASSERT_EQ(::chmod(other.c_str(), 0601), 0); // only others may run it: still a program
    expected.insert(other);
    ASSERT_EQ(::symlink("prog", dir.file("prog-link").c_str()), 0);
    expected.insert(dir.file("prog-link"));
    dir.write("short", std::string("\x7f"
                                   "EL",
                                   3));
    dir.write("elf.txt.bak", "ELF but not at the start: \x7f"
                             "ELF");
    ASSERT_EQ(::mkfifo(dir.file("pipe").c_str(), 0755), 0); // never opened, never a row
    EXPECT_EQ(Walk(dir.path(), {false, true}), expected);
    GatherOptions namesOnly{false, true};
    namesOnly.namesOnly = true; // tavrel-stamp's walk
    EXPECT_EQ(Walk(dir.path(), namesOnly), expected);
}

TEST(FolderWalk, EmptyMissingAndRepeatedFolders)
{
    TempDir dir;
    dir.mkdir("empty");
    EXPECT_TRUE(Walk(dir.file("empty"), {true, false}).empty());
    EXPECT_TRUE(Walk(dir.file("missing"), {true, false}).empty());

    // Walking an empty folder still puts the rows in order.
    {
        Process().Order.SortState = -1; // never sorted: by name
        CFileList files;
        CGatherer unsorted(files, {});
        unsorted.AddChosenFile(dir.write("z"));
        unsorted.AddChosenFile(dir.write("y"));
        ASSERT_EQ(RowPaths(files), (std::vector<std::string>{dir.file("z"), dir.file("y")}));
        unsorted.AddFolderFiles(dir.file("empty"));
        unsorted.Finish(Process().Order);
        EXPECT_EQ(RowPaths(files), (std::vector<std::string>{dir.file("y"), dir.file("z")}));
        ::unlink(dir.file("z").c_str());
        ::unlink(dir.file("y").c_str());
    }

    // A second walk of the same folder refreshes the rows instead of adding them again.
    dir.write("one");
    dir.write("two");
    CFileList files;
    CGatherer gatherer(files, {true, false});
    EXPECT_EQ(gatherer.AddFolderFiles(dir.path()), 2);
    EXPECT_EQ(gatherer.AddFolderFiles(dir.path()), 2);
    gatherer.Finish(Process().Order);
    EXPECT_EQ(files.List().GetItemCount(), 2);

    // The first walk into an empty list adds without looking up; what comes after still finds
    // its rows: a subfolder walked after its parent, and a parent after its subfolder.
    dir.write("sub/three");
    for (bool parentFirst : {true, false}) {
        CFileList again;
        CGatherer both(again, {true, false});
        both.AddFolderFiles(parentFirst ? dir.path() : dir.file("sub"));
        both.AddNamedItem(parentFirst ? dir.file("sub") : dir.path());
        both.AddNamedItem(dir.file("one"));
        both.Finish(Process().Order);
        EXPECT_EQ(again.List().GetItemCount(), 3) << parentFirst;
        EXPECT_EQ(again.List().FindByPath(dir.file("sub/three")) >= 0, true);
    }
}

TEST(FolderWalk, LinksAndSpecialFiles)
{
    TempDir dir;
    const std::string real = dir.write("real.txt", "12345");
    dir.write("sub/inner.txt");
    ASSERT_TRUE(gathertest::MakeSymlink("..", dir.file("sub/up")));             // a loop
    ASSERT_TRUE(gathertest::MakeSymlink(dir.file("sub"), dir.file("sublink"))); // a second way in
    ASSERT_TRUE(gathertest::MakeSymlink("real.txt", dir.file("filelink")));
    ASSERT_TRUE(gathertest::MakeSymlink("nowhere", dir.file("dangling")));
    ASSERT_TRUE(gathertest::MakeFifo(dir.file("fifo")));
    ASSERT_TRUE(gathertest::MakeSocket(dir.file("sock")));
    ASSERT_TRUE(gathertest::MakeSymlink("/dev/null", dir.file("device")));

    CFileList files;
    CGatherer gatherer(files, {true, false});
    gatherer.AddFolderFiles(dir.path());
    gatherer.Finish(Process().Order);
    EXPECT_EQ(RowPathSet(files),
              (std::set<std::string>{real, dir.file("filelink"), dir.file("sub/inner.txt")}));
    // A link to a file is listed with its target's data under its own name.
    const CFileEntry* link = files.List().GetItemData(files.List().FindByPath(dir.file("filelink")));
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->m_nSize, 5u);
    EXPECT_EQ(link->Name(), "filelink");
}

TEST(FolderWalk, NamesOnlyFindsTheSameFiles)
{
    TempDir dir;
    dir.write("real.exe", "12345");
    dir.write("readme.txt");
    dir.write(".hidden.dll");
    dir.write(".hiddenfolder/in.dll");
    dir.write("sub/deeper/inner.ocx");
    ASSERT_TRUE(gathertest::MakeSymlink("..", dir.file("sub/up")));
    ASSERT_TRUE(gathertest::MakeSymlink(dir.file("sub"), dir.file("sublink")));
    ASSERT_TRUE(gathertest::MakeSymlink("real.exe", dir.file("filelink.exe")));
    ASSERT_TRUE(gathertest::MakeSymlink("nowhere", dir.file("dangling.exe")));
    ASSERT_TRUE(gathertest::MakeFifo(dir.file("fifo.exe")));
    for (const GatherOptions base : {GatherOptions{true, false}, GatherOptions{true, true},
                                     GatherOptions{false, false}, GatherOptions{true, false, true}}) {
        std::set<std::string> names;
        GatherOptions light = base;
        light.namesOnly = true;
        CGatherWalk walk(light,
                         [&](const win::WIN32_FIND_DATA&, const std::string& path) { names.insert(path); });
        walk.AddFolderFiles(dir.path());
        EXPECT_EQ(names, Walk(dir.path(), base))
            << base.deepFileOpen << base.filterNonExes << base.takeHidden;
    }
}

TEST(FolderWalk, UnreadableFolderAddsNothingAndTheWalkGoesOn)
{
    TempDir dir;
    ::chmod(dir.path().c_str(), 0755);
    const std::string a = dir.write("a.txt");
    const std::string c = dir.write("z/c.txt");
    dir.write("locked/b.txt");
    ::chmod(dir.file("z").c_str(), 0755);
    ::chmod(dir.file("locked").c_str(), 0);

    const std::optional<std::string> seen = gathertest::RunUnprivileged([&] {
        CFileList files;
        CGatherer gatherer(files, {true, false});
        gatherer.AddFolderFiles(dir.path());
        gatherer.Finish(Process().Order);
        std::string out;
        for (const std::string& p : RowPaths(files))
            out += p + "\n";
        return out;
    });
    if (!seen)
        GTEST_SKIP() << "no unprivileged user to test folder access as";
    EXPECT_EQ(*seen, a + "\n" + c + "\n");
}

TEST(FolderWalk, UnusualNamesArePassedThroughAsBytes)
{
    TempDir dir;
    const std::string names[] = {
        "with space.txt",      " lead and trail ", "quote\"d 'name'.exe", "bad\xff\xfe-utf8.dll",
        std::string(255, 'n'), "line\nbreak",      "star*and?.txt",
    };
    std::set<std::string> expected;
    for (const std::string& n : names)
        expected.insert(dir.write(n, n));
    EXPECT_EQ(Walk(dir.path(), {false, false}), expected);
}

namespace {

// Runs f on a thread of its own bound to one processor: a walk there has no helpers.
template <class F> auto OnOneProcessor(F f)
{
    decltype(f()) result{};
    std::thread([&] {
        cpu_set_t set;
        CPU_ZERO(&set);
        ::sched_getaffinity(0, sizeof set, &set);
        int first = 0;
        while (first < CPU_SETSIZE - 1 && !CPU_ISSET(first, &set))
            ++first;
        CPU_ZERO(&set);
        CPU_SET(first, &set);
        ::sched_setaffinity(0, sizeof set, &set);
        result = f();
    }).join();
    return result;
}

} // namespace

TEST(FolderWalk, ReadAheadGivesTheRowsAndOrderOfAWalkOnOneProcessor)
{
    if (UsableProcessors() < 2)
        GTEST_SKIP() << "one processor: the walk reads every folder itself";
    // Folders of more entries than one piece, more subfolders than helpers may open ahead, files
    // after subfolders, a chain deeper than the handles the walk keeps open with a side folder at
    // every level, links, odd names, a locked folder.
    TempDir dir;
    for (int i = 0; i < 300; ++i)
        dir.write("wide/d" + std::to_string(i) + "/f.txt", std::string(size_t(i), 'w'));
    for (int i = 0; i < 700; ++i)
        dir.write("big/file" + std::to_string(i), "b");
    for (int i = 0; i < 150; ++i) {
        dir.write("mix/f" + std::to_string(i));
        dir.write("mix/s" + std::to_string(i) + "/in" + std::to_string(i % 7) + ".txt");
    }
    std::string deep = "deep";
    for (int level = 0; level < 90; ++level) {
        deep += "/l" + std::to_string(level);
        dir.write(deep + "/a.txt");
        dir.write(deep + "/side/s" + std::to_string(level) + ".txt");
    }
    for (const std::string& name : {std::string("line\nbreak"), std::string("bad\xff\xfe.dll"),
                                    std::string(255, 'n'), std::string(" lead and trail ")})
        dir.write("odd/" + name + "/" + name, name);
    ASSERT_TRUE(gathertest::MakeSymlink("..", dir.file("mix/s1/up")));
    ASSERT_TRUE(gathertest::MakeSymlink(dir.file("wide"), dir.file("widelink")));
    ASSERT_TRUE(gathertest::MakeSymlink("file3", dir.file("big/filelink")));
    ASSERT_TRUE(gathertest::MakeSymlink("nowhere", dir.file("big/dangling")));
    dir.write("locked/inside.txt");
    ::chmod(dir.file("locked").c_str(), 0);

    // Every file handed on, in order, with its size; the walk stops after stopAfter files.
    const auto walk = [&](int stopAfter) {
        std::vector<std::string> seen;
        CGatherWalk gather({true, false}, [&](const win::WIN32_FIND_DATA& data, const std::string& path) {
            seen.push_back(path + " " + std::to_string(data.nFileSize));
            if (int(seen.size()) == stopAfter)
                gather.Cancel();
        });
        gather.AddFolderFiles(dir.path());
        return seen;
    };
    const auto sorted = [&] {
        CFileList files;
        CGatherer gatherer(files, {true, false});
        gatherer.AddFolderFiles(dir.path());
        gatherer.Finish(Process().Order);
        return RowPaths(files);
    };
    const std::vector<std::string> alone = OnOneProcessor([&] { return walk(-1); });
    ASSERT_GT(alone.size(), 1400u);
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(walk(-1), alone) << round;
    EXPECT_EQ(sorted(), OnOneProcessor(sorted));
    // Stopped part way, the walk has handed on exactly the files before the stop.
    for (int stopAfter : {1, 333, 1200}) {
        const std::vector<std::string> part = walk(stopAfter);
        EXPECT_EQ(part, std::vector<std::string>(alone.begin(), alone.begin() + stopAfter)) << stopAfter;
    }
    ::chmod(dir.file("locked").c_str(), 0755);
}

TEST(FileListLines, LookedUpAheadTheyGiveTheRowsAndOrderOfOneProcessor)
{
    if (UsableProcessors() < 2)
        GTEST_SKIP() << "one processor: the gather looks every line up itself";
    // Many batches of lines, most in runs of one folder: files, repeats, missing paths, folders
    // (walked), links to a file and to a folder, a path under a file, a line with a NUL, one
    // longer than a batch's bytes, empty lines.
    TempDir dir;
    std::string list;
    std::vector<std::string> files;
    for (int i = 0; i < 3000; ++i) {
        files.push_back(dir.write("f/d" + std::to_string(i / 100) + "/file" + std::to_string(i), "x"));
        list += files.back() + "\n";
        if (i % 7 == 3)
            list += files[size_t(i) / 2] + "\n";
        if (i % 11 == 5)
            list += dir.file("missing" + std::to_string(i)) + "\n\n";
        if (i % 500 == 250)
            list += dir.file("f/d" + std::to_string(i / 100)) + "\n" + std::string(70000, 'y') + "\n";
        if (i % 100 > 90) // through a link to the folder, and a "folder" that is a file
            list += dir.file("flink/d" + std::to_string(i / 100) + "/file" + std::to_string(i)) + "\n" +
                    files.back() + "/under-a-file\n";
        if (i % 600 == 9)
            list += files.back() + std::string(1, '\0') + "tail\n";
    }
    ASSERT_TRUE(gathertest::MakeSymlink(files[5], dir.file("link")));
    ASSERT_TRUE(gathertest::MakeSymlink(dir.file("f"), dir.file("flink")));
    list += dir.file("link") + "\n" + dir.file("link") + "\n" + files[0];
    const std::string listFile = dir.write("list.flt", list);

    // The rows in the order added, and the recent-file entries, stopping after stopAfter rows.
    const auto gather = [&](int stopAfter) {
        std::vector<std::string> recent;
        CFileList rows;
        CGatherer gatherer(rows, {true, false}, [&](const std::string& path) {
            recent.push_back(path);
            if (int(rows.List().GetItemCount()) >= stopAfter)
                gatherer.Cancel();
        });
        AddFileListLines(gatherer, listFile);
        std::vector<std::string> out = RowPaths(rows);
        out.insert(out.end(), recent.begin(), recent.end());
        gatherer.Finish(Process().Order);
        return out;
    };
    const std::vector<std::string> alone = OnOneProcessor([&] { return gather(1 << 30); });
    ASSERT_GT(alone.size(), 3000u);
    for (int round = 0; round < 3; ++round)
        EXPECT_EQ(gather(1 << 30), alone) << round;
    for (int stopAfter : {1, 700, 2100})
        EXPECT_EQ(gather(stopAfter), OnOneProcessor([&] { return gather(stopAfter); })) << stopAfter;
}

TEST(LongPaths, ATreeTwoThousandLevelsDeepIsWalkedAndListedWhole)
{
    TempDir dir;
    constexpr int kLevels = 2000;
    const std::string folderName = "level_folder";
    std::set<std::string> expected;
    std::string path = dir.path();
    int fd = ::open(dir.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int level = 0; level < kLevels && fd >= 0; ++level) {
        ASSERT_EQ(::mkdirat(fd, folderName.c_str(), 0755), 0);
        const int next = ::openat(fd, folderName.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        path += "/" + folderName;
        if (level % 100 == 99) {
            const std::string name = "f" + std::to_string(level) + ".txt";
            const int file = ::openat(fd, name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            ASSERT_GE(file, 0);
            ASSERT_EQ(::write(file, "abc", 3), 3);
            ::close(file);
            expected.insert(path + "/" + name);
        }
    }
    ASSERT_GE(fd, 0);
    ::close(fd);
    ASSERT_GT(path.size(), size_t{4 * PATH_MAX});
    ASSERT_EQ(expected.size(), 20u);

    CFileList walked;
    {
        CGatherer gatherer(walked, {true, false});
        EXPECT_EQ(gatherer.AddFolderFiles(dir.path()), 20);
        gatherer.Finish(Process().Order);
    }
    EXPECT_EQ(RowPathSet(walked), expected);
    for (int row = 0; row < walked.List().GetItemCount(); ++row)
        EXPECT_EQ(walked.List().GetItemData(row)->m_nSize, 3u);

    // The same files through a file list: each line is looked up whole.
    const std::string list = dir.file("deep.flt");
    ASSERT_TRUE(WriteFileList(list, walked.List()).complete);
    CFileList listed;
    {
        CGatherer gatherer(listed, {});
        EXPECT_TRUE(AddFileListLines(gatherer, list).complete);
        gatherer.Finish(Process().Order);
    }
    EXPECT_EQ(RowPathSet(listed), expected);
    EXPECT_EQ(GetEntryKind(*expected.begin()), EntryKind::File);
    EXPECT_EQ(GetEntryKind(GetFolderPart(*expected.begin())), EntryKind::Folder);

    // std::filesystem cannot remove what it cannot name.
    EXPECT_EQ(std::system(("rm -rf '" + dir.file(folderName) + "'").c_str()), 0);
}
