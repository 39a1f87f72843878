#include "details/module_list.h"
#include "details/module_search.h"
#include "platform/path_rules.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

using namespace pebuild;

namespace {

// Each test gets a new fixture object and so its own temporary folder; images written by one test
// are not found by another.
class ModuleListTest : public ::testing::Test {
  protected:
    testutil::TempDir dir;

    // The imports are taken by value so that each string can be moved into the builder. Their
    // order is the order in which the walk meets them.
    std::string Write(const std::string& name, std::vector<std::string> imports, bool plus = false) const
    {
        PeBuilder b;
        b.Pe32Plus(plus);
        for (std::string& i : imports)
            b.Import(std::move(i));
        return b.WriteTo(dir.path(), name);
    }

    // A walk that searches only the test's folders.
    int Build(CModuleList& list, const std::string& path, std::vector<std::string> folders = {}) const
    {
        // With no folders given, the temporary folder itself is searched, which is where Write
        // puts its images.
        if (folders.empty())
            folders.push_back(dir.path());
        CFileModuleSource source{CModuleSearch(std::move(folders))};
        return list.Build(path, source);
    }

    // The entries' paths relative to the folder, in list order.
    std::vector<std::string> Listed(const CModuleList& list) const
    {
        std::vector<std::string> out;
        // GetNext(nullptr) gives the first entry and a null result ends the list. A path outside
        // the temporary folder is kept in full, so a module found elsewhere shows up in a failed
        // comparison.
        for (const CModuleEntry* e = list.GetNext(nullptr); e; e = list.GetNext(e))
            out.push_back(e->FullPath().substr(0, dir.path().size() + 1) == dir.path() + "/"
                              ? e->FullPath().substr(dir.path().size() + 1)
                              : e->FullPath());
        return out;
    }
};

} // namespace

TEST_F(ModuleListTest, WalksDepthFirstOncePerNameNewestFirst)
{
    const std::string exe = Write("app.exe", {"a.dll", "b.dll"});
    Write("a.dll", {"c.dll", "b.dll"});
    Write("b.dll", {"c.dll"});
    Write("c.dll", {});
    CModuleList list;
    ASSERT_EQ(Build(list, exe), CModuleList::kBuilt);
    // The walk meets app.exe, a.dll, c.dll, then b.dll as a.dll's second import. The c.dll under
    // b.dll and the b.dll under app.exe are already listed, and reversing the order of meeting
    // gives this list.
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"b.dll", "c.dll", "a.dll", "app.exe"}));
    EXPECT_EQ(list.GetCount(), 4u);
    const CModuleEntry* a = list.FindByName("A.DLL");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->FileName(), "a.dll");
    EXPECT_EQ(a->FullPath(), dir.file("a.dll"));
}

TEST_F(ModuleListTest, ModulesThatImportEachOtherAreListedOnce)
{
    const std::string exe = Write("app.exe", {"x.dll"});
    Write("x.dll", {"y.dll"});
    // Every import here is already listed when y.dll is read: its importer, the examined file and
    // y.dll itself. Without that check the walk would not end.
    Write("y.dll", {"x.dll", "app.exe", "y.dll"});
    CModuleList list;
    ASSERT_EQ(Build(list, exe), CModuleList::kBuilt);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"y.dll", "x.dll", "app.exe"}));
}

TEST_F(ModuleListTest, NamesDifferingInCaseAreOneModule)
{
    // Two import spellings and a third on disk stand for one file. The entry carries the spelling
    // on disk, not that of an import.
    const std::string exe = Write("app.exe", {"KERNEL32.dll", "user32.dll"});
    Write("user32.dll", {"kernel32.dll"});
    Write("Kernel32.DLL", {});
    CModuleList list;
    ASSERT_EQ(Build(list, exe), CModuleList::kBuilt);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"user32.dll", "Kernel32.DLL", "app.exe"}));
}

TEST_F(ModuleListTest, MissingAndBrokenModulesAreLeftOut)
{
    // The four imports are a missing file, a text file, a good image and a folder. The good one
    // comes after two bad ones, so the walk has to go on past them.
    const std::string exe = Write("app.exe", {"tavrel-missing.dll", "text.dll", "ok.dll", "sub"});
    dir.write("text.dll", "not an image");
    dir.mkdir("sub");
    Write("ok.dll", {"text.dll", "tavrel-missing.dll"});
    CModuleList list;
    EXPECT_EQ(Build(list, exe), CModuleList::kBuilt);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"ok.dll", "app.exe"}));
}

TEST_F(ModuleListTest, TheExaminedFileMustBeAnImage)
{
    // The text is longer than a 64-byte DOS header, so its size alone does not rule it out as an
    // image.
    dir.write("notes.exe", "plain text, long enough to be more than sixty-four bytes of data in all");
    // A complete image with only its signature changed from PE to NE, so the signature alone
    // decides the result.
    Bytes ne = PeBuilder().Build();
    ne[kPeOffset] = 'N';
    ne[kPeOffset + 1] = 'E';
    WriteFile(dir.file("old.exe"), ne);
    const std::pair<std::string, int> cases[] = {
        {dir.file("missing.exe"), CModuleList::kOpenFailed},
        {dir.file("notes.exe"), CModuleList::kNotPe},
        {dir.file("old.exe"), CModuleList::kNotPe},
    };
    for (const auto& [path, status] : cases) {
        SCOPED_TRACE(path);
        CModuleList list;
        EXPECT_EQ(list.GetStatus(), CModuleList::kNoMemory); // before a build
        EXPECT_EQ(Build(list, path), status);
        EXPECT_EQ(list.GetStatus(), status);
        // A failure on the examined file leaves the list empty, whereas a broken import only loses
        // its own entry.
        EXPECT_EQ(list.GetNext(nullptr), nullptr);
    }
}

// Read in the PE32 layout, a 64-bit image's import directory would be LoaderFlags: always zero.
TEST_F(ModuleListTest, SixtyFourBitImagesListTheirImports)
{
    const std::string exe = Write("app64.exe", {"lib64.dll"}, true);
    Write("lib64.dll", {}, true);
    CModuleList list;
    ASSERT_EQ(Build(list, exe), CModuleList::kBuilt);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"lib64.dll", "app64.exe"}));
}

TEST_F(ModuleListTest, AnUnreadableNameEndsOnlyThatModulesImports)
{
    const std::string exe = Write("app.exe", {"a.dll", "c.dll"});
    PeBuilder().Import("b.dll").RawImport(0x7FFF0000).Import("d.dll").WriteTo(dir.path(), "a.dll");
    PeBuilder().RawImport(0x7FFF0001).Import("d.dll").WriteTo(dir.path(), "c.dll");
    Write("b.dll", {});
    Write("d.dll", {});
    CModuleList list;
    ASSERT_EQ(Build(list, exe), CModuleList::kBuilt);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"c.dll", "b.dll", "a.dll", "app.exe"}));
}

TEST_F(ModuleListTest, NamesWithFolderPartsStayInsideTheSearchFolders)
{
    const std::string root = dir.mkdir("root");
    dir.mkdir("root/sub");
    const std::string outside = PeBuilder().WriteTo(dir.path(), "outside.dll");
    // Backslashes and doubled slashes count as single separators, and case is ignored in folder
    // parts too. outside.dll does exist, so only the limit to root keeps the relative and absolute
    // imports of it out.
    const std::string exe = PeBuilder()
                                .Import("Sub\\Inner.dll")
                                .Import("../outside.dll")
                                .Import(outside)
                                .Import("./app.exe")
                                .Import("sub//inner.dll")
                                .WriteTo(root, "app.exe");
    // The module imports itself through other spellings and through a link back to its folder.
    std::filesystem::create_directory_symlink(".", dir.file("root/sub/loop"));
    // The link's target "." is root/sub itself, so each of these spellings reaches the same file.
    // If modules were told apart by path text, each further loop/ would look like a new one.
    PeBuilder()
        .Import("sub/inner.dll")
        .Import("sub/loop/inner.dll")
        .Import("sub/loop/loop/inner.dll")
        .Import("SUB/INNER.DLL")
        .WriteTo(root, "sub/inner.dll");
    CModuleList list;
    ASSERT_EQ(Build(list, exe, {root}), CModuleList::kBuilt);
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"root/sub/inner.dll", "root/app.exe"}));
}

// A link to a folder outside the search folder is not a way out, whatever the import names; links
// that stay inside are followed, for folders and files alike.
TEST_F(ModuleListTest, LinksCountOnlyWhenTheyStayInsideTheSearchFolder)
{
    const std::string root = dir.mkdir("root");
    dir.mkdir("outside");
    dir.mkdir("root/real");
    PeBuilder().WriteTo(dir.path(), "outside/away.dll");
    PeBuilder().WriteTo(dir.path(), "away.dll");
    PeBuilder().WriteTo(root, "real/inner.dll");
    PeBuilder().WriteTo(root, "real/target.dll");
    // The links up, top and escape.dll lead out of root; alias and linked.dll lead to root/real.
    std::filesystem::create_directory_symlink(dir.path(), dir.file("root/up"));
    std::filesystem::create_directory_symlink("/", dir.file("root/top"));
    std::filesystem::create_directory_symlink("real", dir.file("root/alias"));
    std::filesystem::create_symlink(dir.file("away.dll"), dir.file("root/escape.dll"));
    std::filesystem::create_symlink("real/target.dll", dir.file("root/linked.dll"));
    // Each import names a file that exists, so an omission comes from the link rule. The path
    // appended to "top" starts with a slash and leads through the link to the file system root.
    const std::string exe = PeBuilder()
                                .Import("up/outside/away.dll")
                                .Import("up/away.dll")
                                .Import("top" + dir.file("away.dll"))
                                .Import("escape.dll")
                                .Import("alias/inner.dll")
                                .Import("linked.dll")
                                .WriteTo(root, "app.exe");
    CModuleList list;
    ASSERT_EQ(Build(list, exe, {root}), CModuleList::kBuilt);
    // Modules reached through a link are listed under the link's path, not under root/real.
    EXPECT_EQ(Listed(list),
              (std::vector<std::string>{"root/linked.dll", "root/alias/inner.dll", "root/app.exe"}));
}

// Nothing in a search folder but folders and regular files is opened: a FIFO (also through a
// link) is passed over. A writer blocked on it stays blocked, which any open for reading, blocking
// or not, would end; and inotify, which sees every open, sees none.
TEST_F(ModuleListTest, FifosAndDevicesInASearchFolderAreNeverOpened)
{
    const std::string root = dir.mkdir("root");
    const std::string fifo = dir.file("root/pipe.dll");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_symlink("pipe.dll", dir.file("root/topipe.dll"));
    std::filesystem::create_symlink("/dev/zero", dir.file("root/zero.dll"));
    // Non-blocking, so that the read further down returns at once when no event is waiting.
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, fifo.c_str(), IN_OPEN), 0);
    std::atomic<bool> writerOpened{false};
    // Opening a FIFO for writing only blocks until some reader opens it, so writerOpened turns
    // true if the walk opens it.
    std::thread writer([&] {
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        writerOpened = true;
        if (fd >= 0)
            ::close(fd);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // the writer is in its open
    const std::string exe =
        PeBuilder().Import("pipe.dll").Import("topipe.dll").Import("zero.dll").WriteTo(root, "app.exe");
    CModuleList list;
    // Non-fatal checks are used while the thread runs: a fatal one would return and destroy a
    // joinable thread, which ends the program.
    EXPECT_EQ(Build(list, exe, {root}), CModuleList::kBuilt);
    EXPECT_EQ(Listed(list), std::vector<std::string>{"root/app.exe"});
    alignas(inotify_event) char events[4096];
    EXPECT_LT(::read(watch, events, sizeof events), 0) << "the FIFO was opened";
    // Gives a released writer time to set the flag before it is checked.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(writerOpened);
    // Let the writer go.
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    // The non-blocking reader above opens without waiting and releases the writer. Joining before
    // that would wait forever.
    writer.join();
    if (reader >= 0)
        ::close(reader);
    ::close(watch);
}

TEST_F(ModuleListTest, SearchesFoldersInOrderWithTheExactSpellingFirst)
{
    const std::string sys = dir.mkdir("system");
    const std::string path = dir.mkdir("path");
    const std::string exe = Write("app.exe", {"local.dll", "shared.dll", "Mixed.dll", "last.dll"});
    for (const char* name : {"local.dll", "shared.dll"})
        PeBuilder().WriteTo(dir.path(), name);
    for (const char* name : {"local.dll", "shared.dll", "mixed.dll", "Mixed.dll", "MIXED.DLL"})
        PeBuilder().WriteTo(sys, name);
    for (const char* name : {"shared.dll", "last.dll"})
        PeBuilder().WriteTo(path, name);
    CModuleList list;
    ASSERT_EQ(Build(list, exe, {dir.path(), sys, path}), CModuleList::kBuilt);
    // local.dll and shared.dll come from the first folder although later ones hold them too.
    // Mixed.dll is taken from system in its exact spelling, and last.dll is found only in path.
    EXPECT_EQ(Listed(list), (std::vector<std::string>{"path/last.dll", "system/Mixed.dll", "shared.dll",
                                                      "local.dll", "app.exe"}));

    // Without the exact spelling the choice does not depend on the listing order.
    CModuleSearch search({sys});
    // Of the three spellings in the folder, the expected one sorts first by byte value, since
    // capitals come before small letters.
    EXPECT_EQ(search.Find("mIxEd.dll"), JoinPath(sys, "MIXED.DLL"));
}

TEST_F(ModuleListTest, BuildSearchesTheExaminedFolderAndLeavesTheCurrentDirectory)
{
    const std::string sub = dir.mkdir("release");
    const std::string exe = PeBuilder().Import("tavrel-beside.dll").WriteTo(sub, "setup.exe");
    PeBuilder().WriteTo(sub, "TAVREL-BESIDE.DLL");
    const std::string before = std::filesystem::current_path().string();
    CModuleList list;
    // No source is passed, so the default folders are used. The import lies beside the examined
    // file in another letter case.
    ASSERT_EQ(list.Build(exe), CModuleList::kBuilt);
    EXPECT_EQ(std::filesystem::current_path().string(), before);
    ASSERT_EQ(list.GetCount(), 2u);
    EXPECT_EQ(list.GetNext(nullptr)->FullPath(), JoinPath(sub, "TAVREL-BESIDE.DLL"));
    list.Clear();
    EXPECT_EQ(list.GetCount(), 0u);
    EXPECT_EQ(list.GetNext(nullptr), nullptr);
}

TEST(ModuleSearchFolders, FollowTheExaminedFileThenTheCompatibilityLayerThenPath)
{
    // Empty and relative elements of PATH are dropped, and the rest keep their order.
    EXPECT_EQ(PathFolders("/usr/bin::relative:/bin:./x:"), (std::vector<std::string>{"/usr/bin", "/bin"}));

    testutil::ScopedEnv path("PATH", "/tavrel/one:/tavrel/two");
    const std::vector<std::string> folders = DefaultModuleFolders(GetFolderPart("/setup.exe"), 0x8664);
    // Fatal, because the index size() - 2 below needs the examined folder and both PATH folders to
    // be there.
    ASSERT_GE(folders.size(), 3u);
    EXPECT_EQ(folders.front(), "/"); // a file in the root is searched there first
    EXPECT_EQ(folders[folders.size() - 2], "/tavrel/one");
    EXPECT_EQ(folders.back(), "/tavrel/two");
    // Checks only the folders between the first and the last two; with no compatibility layer
    // installed there are none.
    for (size_t i = 1; i + 2 < folders.size(); ++i)
        EXPECT_TRUE(folders[i].ends_with("/x86_64-windows")) << folders[i];

    const std::string wine64 = "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows";
    const std::vector<std::string> layer = CompatibilityLayerFolders(0x8664);
    // The folder must be listed exactly when it exists, so the check holds with or without the
    // package installed.
    EXPECT_EQ(std::filesystem::is_directory(wine64),
              std::find(layer.begin(), layer.end(), wine64) != layer.end());
    for (const std::string& f : CompatibilityLayerFolders(0x014C))
        EXPECT_TRUE(f.ends_with("/i386-windows")) << f;
}

// A module swapped between the search and its opening (a link to an outside module, or another
// file renamed over it) is not read: the walk opens the file the search saw, or nothing.
TEST_F(ModuleListTest, AModuleSwappedAfterTheSearchIsNotRead)
{
    namespace fs = std::filesystem;
    const testutil::TempDir outside;
    const std::string evil =
        PeBuilder().Import("tavrel-outside-only.dll").WriteTo(outside.path(), "evil.dll");
    struct Swapping : CFileModuleSource {
        using CFileModuleSource::CFileModuleSource;
        std::function<void()> swap;
        int OpenFound(const LocatedModule& found, CExeImage& image) override
        {
            swap();
            return CFileModuleSource::OpenFound(found, image);
        }
    };
    const std::string exe = Write("app.exe", {"a.dll"});
    const std::string a = dir.file("a.dll");
    const std::string other = dir.file("other.tmp");
    const std::pair<const char*, std::function<void()>> swaps[] = {
        {"a link swapped in",
         [&] {
             fs::remove(a);
             fs::create_symlink(evil, a);
         }},
        {"a file renamed over it",
         [&] {
             fs::copy_file(evil, other, fs::copy_options::overwrite_existing);
             fs::rename(other, a);
         }},
    };
    for (const auto& [what, swap] : swaps) {
        SCOPED_TRACE(what);
        fs::remove(a);
        Write("a.dll", {});
        Swapping source{CModuleSearch({dir.path()})};
        source.swap = swap;
        CModuleList list;
        ASSERT_EQ(list.Build(exe, source), CModuleList::kBuilt);
        EXPECT_EQ(Listed(list), std::vector<std::string>{"app.exe"});
        ASSERT_EQ(list.Unresolved().size(), 1u);
        EXPECT_EQ(list.Unresolved()[0].state, ModuleState::NotModule);
        EXPECT_EQ(list.Unresolved()[0].path, a);
    }
}

// A name part no file name can be is refused before any folder is looked at; the longest one a
// file name can be is still found.
TEST_F(ModuleListTest, NamePartsLongerThanAFileNameAreRefused)
{
    const std::string longest = std::string(251, 'a') + ".dll";
    Write(longest, {});
    CModuleSearch search({dir.path()});
    EXPECT_EQ(search.Find(longest), dir.file(longest));
    EXPECT_EQ(search.Find(std::string(252, 'a') + ".dll"), std::nullopt);
    EXPECT_EQ(search.Find("sub/" + std::string(300, 'b')), std::nullopt);
}
