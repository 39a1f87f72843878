/*
 * Checks that file times written through CWritableFile reach the disk exactly and that nothing
 * else about the file changes. A test opens a path, passes up to three times to SetFileTime, and
 * compares the returned flags with what stat or FindFile then reports. A flag is true only where
 * that time was really written, so null and zero times and files that failed to open give false.
 * The refused paths are also checked for the errno value that Open leaves behind.
 */
#include "platform/file_times.h"
#include "platform/find_data.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace std::string_literals;

// Builds 70000 bytes that take every value, NUL included: 7919 is odd, so its multiples modulo 256
// run through all 256 values before repeating. Text handling or a cut at a NUL would show in the
// comparison.
std::string Binary()
{
    std::string bytes;
    for (int i = 0; i < 70000; ++i)
        bytes.push_back(static_cast<char>((i * 7919) & 0xFF));
    return bytes;
}

TEST(FileTimes, SetTimesReadBackExactlyAndContentsStay)
{
    testutil::TempDir dir;
    const std::string contents = Binary();
    const std::string path = dir.write("app.exe", contents);

    // Instants far from 1970 on both sides and with 100 ns digits, as ext4 and tmpfs keep them.
    struct Case {
        // Seconds since 1970 plus a count of 100 ns ticks within that second. The ticks count
        // forward even before 1970, so -1000000000 with 9999999 ticks must read back as tv_nsec
        // 999999900.
        int64_t access, write;
        uint32_t accessTicks, writeTicks;
    } cases[] = {
        {981173106, 1234567890, 7891234, 1},
        {-1000000000, -1, 9999999, 0},     // 1938 and the last second of 1969
        {4102444800, 13569465600LL, 5, 0}, // 2100 and 2400 (ext4 keeps times up to 2446)
    };
    for (const Case& c : cases) {
        const win::FILETIME creation = testutil::fileTimeFromUnix(946684800);
        const win::FILETIME access = testutil::fileTimeFromUnix(c.access, c.accessTicks);
        const win::FILETIME write = testutil::fileTimeFromUnix(c.write, c.writeTicks);
        CWritableFile file;
        ASSERT_TRUE(file.Open(path)) << file.error();
        const FileTimesSet set = file.SetFileTime(&creation, &access, &write);
        file.Close();
        EXPECT_TRUE(set.lastAccess);
        EXPECT_TRUE(set.lastWrite);

        struct stat st {};
        // The times are first read with plain stat, so a mistake shared by the project's own
        // reading and writing code cannot hide; FindFile is then held to the same values.
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_atim.tv_sec, c.access);
        EXPECT_EQ(st.st_atim.tv_nsec, static_cast<long>(c.accessTicks) * 100);
        EXPECT_EQ(st.st_mtim.tv_sec, c.write);
        EXPECT_EQ(st.st_mtim.tv_nsec, static_cast<long>(c.writeTicks) * 100);

        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data));
        EXPECT_EQ(FileTimeToU64(data.ftLastAccessTime), FileTimeToU64(access));
        EXPECT_EQ(FileTimeToU64(data.ftLastWriteTime), FileTimeToU64(write));
        // The report says what the file holds: a local file system has no way to set a creation time.
        EXPECT_EQ(set.creation, FileTimeToU64(data.ftCreationTime) == FileTimeToU64(creation));
        EXPECT_EQ(data.nFileSize, contents.size());
    }
    // Compared once after all three rounds, since opening for writing must never truncate the
    // file.
    EXPECT_EQ(testutil::readFile(path), contents);
}

TEST(FileTimes, NullAndZeroTimesAreLeftAlone)
{
    testutil::TempDir dir;
    const std::string path = dir.write("keep.txt", "keep");
    // Both times start at known values, so a time that should be left alone can be told from one
    // that was rewritten.
    ASSERT_TRUE(testutil::setUnixTimes(path, 1111111111, 1222222222));
    const win::FILETIME write = testutil::fileTimeFromUnix(1333333333);
    const win::FILETIME zero{};

    CWritableFile file;
    ASSERT_TRUE(file.Open(path));
    FileTimesSet set = file.SetFileTime(nullptr, nullptr, &write);
    EXPECT_FALSE(set.creation);
    EXPECT_FALSE(set.lastAccess);
    EXPECT_TRUE(set.lastWrite);
    // A zero time is what a record holds where none is kept: writing it would date the file 1601.
    set = file.SetFileTime(&zero, &zero, nullptr);
    EXPECT_FALSE(set.creation || set.lastAccess || set.lastWrite);
    file.Close();

    struct stat st {};
    // The times are taken before the contents are read below, because reading a file can move its
    // access time.
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1111111111);
    EXPECT_EQ(st.st_mtim.tv_sec, 1333333333);
    EXPECT_EQ(testutil::readFile(path), "keep");
}

TEST(FileTimes, OnlyWritableRegularFilesOpen)
{
    testutil::TempDir dir;
    const std::string readOnly = dir.write("locked.txt", "locked");
    ASSERT_EQ(::chmod(readOnly.c_str(), 0444), 0);
    // A time far in the past makes any accidental touch of the locked file visible in the last
    // check.
    ASSERT_TRUE(testutil::setUnixTimes(readOnly, 1000000000, 1000000000));
    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    const std::string link = dir.file("link");
    // The link text is relative and resolves in the link's own folder, so it reaches the locked
    // file whatever the current directory is.
    ASSERT_EQ(::symlink("locked.txt", link.c_str()), 0);

    struct Case {
        std::string path;
        int error;
    } cases[] = {
        {readOnly, EACCES}, // refused for everyone, root included
        {link, EACCES},
        {dir.mkdir("folder"), EISDIR},
        {fifo, EINVAL}, // never opened: no waiting for a reader
        {"/dev/null", EINVAL},
        {dir.file("missing"), ENOENT},
        {dir.write("plain.txt") + "\0.locked"s, ENOENT}, // a NUL inside would name another file
    };
    // In the last case plain.txt exists and the s suffix keeps the text after the NUL. ENOENT
    // therefore shows that the path was refused whole; cutting it at the NUL would have opened
    // plain.txt.
    for (const Case& c : cases) {
        CWritableFile file;
        EXPECT_FALSE(file.Open(c.path)) << c.path;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_EQ(file.error(), c.error) << c.path;
        const win::FILETIME t = testutil::fileTimeFromUnix(1500000000);
        // Calling SetFileTime after a failed Open is allowed: it does nothing and reports all
        // three times as not set.
        const FileTimesSet set = file.SetFileTime(&t, &t, &t);
        EXPECT_FALSE(set.creation || set.lastAccess || set.lastWrite);
    }
    struct stat st {};
    ASSERT_EQ(::stat(readOnly.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(testutil::readFile(readOnly), "locked");
}

TEST(FileTimes, SymlinkSetsTheTargetsTimes)
{
    testutil::TempDir dir;
    const std::string target = dir.write("target", "t");
    const std::string link = dir.file("link");
    ASSERT_EQ(::symlink("target", link.c_str()), 0);
    const win::FILETIME write = testutil::fileTimeFromUnix(1400000000, 42);
    CWritableFile file;
    ASSERT_TRUE(file.Open(link));
    EXPECT_TRUE(file.SetFileTime(nullptr, nullptr, &write).lastWrite);
    win::WIN32_FIND_DATA data;
    // The lookup names the target rather than the link, so it proves that the 42 ticks (4200 ns)
    // landed on the file behind the link.
    ASSERT_TRUE(FindFile(target, data));
    EXPECT_EQ(FileTimeToU64(data.ftLastWriteTime), FileTimeToU64(write));
}

} // namespace
