// Paths longer than the kernel takes whole: every call that takes a path reaches the file.
#include "platform/byte_source.h"
#include "platform/file_times.h"
#include "platform/find_data.h"
#include "platform/folder_names.h"
#include "platform/mapped_file.h"
#include "platform/path_at.h"
#include "platform/replacing_file.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using testutil::TempDir;

TEST(LongPath, EveryPathCallReachesAFileFarPastPathMax)
{
    TempDir dir;
    const std::string name(100, 'n');
    // 200 nested names of 100 bytes, each with a slash, make about 20200 bytes. Four times
    // PATH_MAX is 16384 on Linux, so splitting the path once or twice would not be enough.
    const std::string deep = testutil::makeDeepFolder(dir.path(), name, 200);
    ASSERT_GT(deep.size(), size_t{4 * PATH_MAX});
    const std::string file = deep + "/file.bin";
    testutil::writeFileAt(file, "hello");

    win::WIN32_FIND_DATA data;
    ASSERT_TRUE(FindFile(file, data));
    EXPECT_EQ(data.nFileSize, 5u);
    EXPECT_EQ(data.cFileName, "file.bin");
    EXPECT_EQ(GetEntryKind(file), EntryKind::File);
    EXPECT_EQ(GetEntryKind(deep + "/"), EntryKind::Folder);
    EXPECT_EQ(GetEntryKind(deep + "/missing"), EntryKind::Missing);
    EXPECT_FALSE(IsSymlink(file));

    // Through a link on the way, as the kernel would resolve it.
    ASSERT_EQ(::symlink(name.c_str(), (dir.path() + "/link").c_str()), 0);
    // Puts "link" in place of the first long name: the temporary folder, one slash and that name
    // are cut off, and the rest of the path is kept.
    const std::string viaLink =
        dir.path() + "/link" + deep.substr(dir.path().size() + 1 + name.size()) + "/file.bin";
    ASSERT_GT(viaLink.size(), size_t{PATH_MAX});
    EXPECT_TRUE(FindFile(viaLink, data));
    EXPECT_TRUE(IsSymlink(dir.path() + "/link"));

    CMappedFile mapped;
    ASSERT_TRUE(mapped.Open(file));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(mapped.Data().data()), mapped.Size()), "hello");
    mapped.Close();

    CWritableFile writable;
    ASSERT_TRUE(writable.Open(file));
    const win::FILETIME when = testutil::fileTimeFromUnix(1'000'000'000);
    // The two null times are left alone, and just the modified time is reported as set.
    EXPECT_TRUE(writable.SetFileTime(nullptr, nullptr, &when).lastWrite);
    writable.Close();
    ASSERT_TRUE(FindFile(file, data));
    EXPECT_EQ(CompareFileTime(data.ftLastWriteTime, when), 0);

    int entries = 0;
    // The comma expression counts the entry and then returns true to continue the walk.
    EXPECT_TRUE(ForEachFolderEntry(deep, [&](const FolderEntry&) { return ++entries, true; }));
    EXPECT_EQ(entries, 1);

    const std::vector<ListedName> names = ListFolderNames(deep);
    ASSERT_EQ(names.size(), 1u);
    EXPECT_EQ(names[0].name, "file.bin");
    EXPECT_EQ(ResolvedPath(viaLink), file);
    // ".." climbs out of the deepest folder, the name leads back into it and "." changes nothing,
    // so the result is the plain path again.
    EXPECT_EQ(ResolvedPath(deep + "/../" + name + "/./file.bin"), file);
    EXPECT_EQ(ResolvedPath(deep + "/missing"), "");

    CByteSource source;
    ASSERT_TRUE(source.OpenRegularFile(viaLink));
    // Larger than the file, so the result of 5 shows a short read at the end of the file.
    char bytes[8];
    EXPECT_EQ(source.Read(bytes, sizeof bytes), 5);

    // Replaced through a link beside it: the file it names takes the text, the link stays.
    const std::string alias = deep + "/alias";
    // The whole path is too long for symlink, so the link is made relative to its opened parent
    // folder. The temporary CPathAt lives until the end of the full expression, which keeps the
    // descriptor usable during the call.
    ASSERT_EQ(::symlinkat("file.bin", CPathAt(alias, CPathAt::Folder::Always).Dir(), "alias"), 0);
    CReplacingFile replacing;
    ASSERT_TRUE(replacing.Open(alias)) << replacing.error();
    EXPECT_EQ(replacing.way(), CReplacingFile::Way::Replace);
    ASSERT_TRUE(replacing.Write("replaced"));
    ASSERT_TRUE(replacing.Commit()) << replacing.error();
    EXPECT_EQ(testutil::readFileAt(file), "replaced");
    EXPECT_TRUE(IsSymlink(alias));
    entries = 0;
    ForEachFolderEntry(deep, [&](const FolderEntry&) { return ++entries, true; });
    EXPECT_EQ(entries, 2); // nothing of the job is left beside them

    // A component no file system takes is refused, not cut.
    EXPECT_FALSE(FindFile(deep + "/" + std::string(PATH_MAX, 'x'), data));

    // rm gets only the topmost long name, a short path, and finds its own way down the tree.
    EXPECT_EQ(std::system(("rm -rf '" + dir.path() + "/" + name + "'").c_str()), 0);
}
