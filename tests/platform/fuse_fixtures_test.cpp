// The suite's FUSE fixtures do what their knobs say; other tests rely on them to tell a file
// system's lies from the program's own faults.
#include "support/fault_fs.h"
#include "support/fuse_mount.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Follows links. On failure the test is marked failed and the caller gets zeros, not leftover
// memory.
struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

// Returns 0 or the errno value, so a test can compare success and a particular error in the same
// way.
int SetTimes(const std::string& path, time_t atime, long atimeNs, time_t mtime, long mtimeNs)
{
    const timespec ts[2] = {{atime, atimeNs}, {mtime, mtimeNs}};
    return ::utimensat(AT_FDCWD, path.c_str(), ts, 0) == 0 ? 0 : errno;
}

TEST(FaultFs, PassesCallsThroughToTheBackingFolder)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    const std::string path = fs.write("a.txt", "hello");
    EXPECT_EQ(testutil::readFile(fs.backing() + "/a.txt"), "hello");
    EXPECT_EQ(SetTimes(path, 1000000000, 5, 1200000000, 700), 0);
    const struct stat back = StatOf(fs.backing() + "/a.txt");
    EXPECT_EQ(back.st_mtim.tv_sec, 1200000000);
    EXPECT_EQ(back.st_mtim.tv_nsec, 700);
    EXPECT_EQ(back.st_atim.tv_sec, 1000000000);
    // The mount hands on the backing file's inode number, so identity checks see the same file on
    // both sides.
    EXPECT_EQ(StatOf(path).st_ino, back.st_ino);
    EXPECT_GE(fs.Count("utimens"), 1);
}

TEST(FaultFs, TimesIgnoredClampedOrRoundedAsTold)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    const std::string path = fs.write("a.txt", "x");
    // A known starting point: the ignored call below must leave exactly this time in place.
    ASSERT_EQ(SetTimes(path, 1000000000, 0, 1000000000, 0), 0);

    ASSERT_TRUE(fs.Set("utimens=ignore"));
    EXPECT_EQ(SetTimes(path, 1500000000, 0, 1500000000, 0), 0); // success, and nothing stored
    EXPECT_EQ(StatOf(path).st_mtim.tv_sec, 1000000000);

    // The limits are in seconds. 4000000000 is over the top and becomes 2000000000 with its
    // nanoseconds cleared, while the access time lies within the range and keeps its 9 ns.
    ASSERT_TRUE(fs.Set("utimens=clamp:0:2000000000"));
    EXPECT_EQ(SetTimes(path, 1500000000, 9, 4000000000, 9), 0);
    EXPECT_EQ(StatOf(path).st_mtim.tv_sec, 2000000000);
    EXPECT_EQ(StatOf(path).st_mtim.tv_nsec, 0);
    EXPECT_EQ(StatOf(path).st_atim.tv_nsec, 9);

    // Steps in nanoseconds, 2 s for the modified time and one day for the access time, both
    // rounding down. 1500000001 s becomes 1500000000, and 1500003600 s becomes 1499990400, the
    // start of that day.
    ASSERT_TRUE(fs.Set("utimens=step:2000000000:86400000000000"));
    EXPECT_EQ(SetTimes(path, 1500000000 + 3600, 0, 1500000001, 500), 0);
    EXPECT_EQ(StatOf(path).st_mtim.tv_sec, 1500000000);
    EXPECT_EQ(StatOf(path).st_atim.tv_sec, 1500000000 / 86400 * 86400);

    ASSERT_TRUE(fs.Set("utimens=fail:EPERM"));
    EXPECT_EQ(SetTimes(path, 1, 0, 1, 0), EPERM);

    // Knobs of different patterns stand together; the one set last that matches applies.
    ASSERT_TRUE(fs.Set("utimens=pass"));
    // The newer knob does not match a.txt, so the call still goes through.
    ASSERT_TRUE(fs.Set("utimens=ignore@other.*"));
    EXPECT_EQ(SetTimes(path, 1600000000, 0, 1600000000, 0), 0);
    EXPECT_EQ(StatOf(path).st_mtim.tv_sec, 1600000000);
    ASSERT_TRUE(fs.Set("utimens=fail:EIO@a.*"));
    EXPECT_EQ(SetTimes(path, 1, 0, 1, 0), EIO);
    ASSERT_TRUE(fs.Set("utimens=fail:EPERM@a.txt"));
    EXPECT_EQ(SetTimes(path, 1, 0, 1, 0), EPERM);
    // A pass takes away the knob with the same pattern and does not act as a newer match: the
    // error falls back to EIO from "a.*" instead of turning into success.
    ASSERT_TRUE(fs.Set("utimens=pass@a.txt"));
    EXPECT_EQ(SetTimes(path, 1, 0, 1, 0), EIO);

    EXPECT_FALSE(fs.Set("utimens=fail:ENOTANERRNO"));
    // A knob is also refused when the action makes no sense for the call; fsync has no time to
    // clamp.
    EXPECT_FALSE(fs.Set("fsync=clamp:0:1"));
}

TEST(FaultFs, WritesSyncsAndClosesFailAsTold)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    const std::string path = fs.file("out.bin");

    // The limit counts bytes over several writes: 7 fit, then 3 of the next 6, and only the third
    // write, with no room left, gets the error.
    ASSERT_TRUE(fs.Set("write=fail-after:10:ENOSPC"));
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "0123456", 7), 7);
    EXPECT_EQ(::write(fd, "789abc", 6), 3); // cut short at the limit
    // Cleared first, so an old errno value cannot satisfy the check below.
    errno = 0;
    EXPECT_EQ(::write(fd, "def", 3), -1);
    EXPECT_EQ(errno, ENOSPC);
    EXPECT_EQ(::close(fd), 0);
    EXPECT_EQ(testutil::readFile(fs.backing() + "/out.bin"), "0123456789");

    fs.Reset();
    ASSERT_TRUE(fs.Set("fsync=fail:EIO"));
    // FUSE sends a flush when a descriptor is closed, so this error comes out of close, after the
    // write itself has succeeded.
    ASSERT_TRUE(fs.Set("flush=fail:EDQUOT@out.*"));
    fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
    ASSERT_GE(fd, 0);
    EXPECT_EQ(::write(fd, "abc", 3), 3);
    errno = 0;
    EXPECT_EQ(::fsync(fd), -1);
    EXPECT_EQ(errno, EIO);
    errno = 0;
    EXPECT_EQ(::close(fd), -1);
    EXPECT_EQ(errno, EDQUOT);
    EXPECT_EQ(fs.Count("fsync"), 1);

    fs.Reset();
    // The pattern is matched against the new name; the source is called "tmp" and would not match.
    ASSERT_TRUE(fs.Set("rename=fail:EXDEV@final"));
    fs.write("tmp", "t");
    errno = 0;
    EXPECT_EQ(::rename(fs.file("tmp").c_str(), fs.file("final").c_str()), -1);
    EXPECT_EQ(errno, EXDEV);
    // The writer is told that its bytes were stored, and only reading the file back shows that
    // they were not.
    ASSERT_TRUE(fs.Set("write=ignore"));
    fs.write("dropped", "lost bytes");
    EXPECT_EQ(testutil::readFile(fs.file("dropped")), "");
}

TEST(Ext4Image, StoresWhatExt4StoresOutsideItsRange)
{
    testutil::Ext4Image ext4;
    if (!ext4.ok())
        GTEST_SKIP() << ext4.whyNot();
    const std::string path = ext4.write("a.txt", "x");
    ASSERT_EQ(SetTimes(path, 3000000000, 0, 3000000000, 0), 0);
    EXPECT_EQ(StatOf(path).st_mtim.tv_sec, 3000000000); // large inodes reach past 2038

    // Before the earliest and after the latest time ext4 can hold: accepted, stored otherwise.
    for (const time_t outside : {time_t{-8520336000}, time_t{16725225600}}) {
        ASSERT_EQ(SetTimes(path, outside, 0, outside, 0), 0);
        // The call above reports success, so only a read-back reveals the change. Which value is
        // stored instead is left open.
        EXPECT_NE(StatOf(path).st_mtim.tv_sec, outside);
    }
}

} // namespace
