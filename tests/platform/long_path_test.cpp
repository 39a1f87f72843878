// Paths longer than the kernel takes whole: every call that takes a path reaches the file.
#include "platform/file_times.h"
#include "platform/find_data.h"
#include "platform/mapped_file.h"
#include "platform/path_at.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

using testutil::TempDir;

namespace {

// Folders nested under root, each named name, made relative to the last; returns the deepest.
std::string MakeDeepFolder(const std::string& root, const std::string& name, int levels)
{
    std::string path = root;
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        ::mkdirat(fd, name.c_str(), 0755);
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        path += "/" + name;
    }
    if (fd >= 0)
        ::close(fd);
    return path;
}

void WriteAt(const std::string& folder, const std::string& name, const std::string& bytes)
{
    const CPathAt at(folder);
    ASSERT_TRUE(at.Ok());
    const int dir = ::openat(at.Dir(), at.Name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(dir, 0);
    const int fd = ::openat(dir, name.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ::close(dir);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    ::close(fd);
}

} // namespace

TEST(LongPath, EveryPathCallReachesAFileFarPastPathMax)
{
    TempDir dir;
    const std::string name(100, 'n');
    const std::string deep = MakeDeepFolder(dir.path(), name, 200);
    ASSERT_GT(deep.size(), size_t{4 * PATH_MAX});
    WriteAt(deep, "file.bin", "hello");
    const std::string file = deep + "/file.bin";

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
    EXPECT_TRUE(writable.SetFileTime(nullptr, nullptr, &when).lastWrite);
    writable.Close();
    ASSERT_TRUE(FindFile(file, data));
    EXPECT_EQ(CompareFileTime(data.ftLastWriteTime, when), 0);

    int entries = 0;
    EXPECT_TRUE(ForEachFolderEntry(deep, [&](const FolderEntry&) { return ++entries, true; }));
    EXPECT_EQ(entries, 1);

    // A component no file system takes is refused, not cut.
    EXPECT_FALSE(FindFile(deep + "/" + std::string(PATH_MAX, 'x'), data));

    EXPECT_EQ(std::system(("rm -rf '" + dir.path() + "/" + name + "'").c_str()), 0);
}
