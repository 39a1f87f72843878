// Creation times on an NTFS volume, through ntfs-3g (FUSE) over a small image file. Skips where
// FUSE, the NTFS tools or the right to mount are missing.
#include "platform/file_stamp.h"
#include "platform/file_times.h"
#include "platform/find_data.h"
#include "platform/replacing_file.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using namespace std::string_literals;

constexpr long kFuseMagic = 0x65735546;

// The full path of a program, looked up in PATH and the system folders that root's PATH holds.
std::string FindProgram(const std::string& name)
{
    std::string dirs = std::getenv("PATH") ? std::getenv("PATH") : "";
    dirs += ":/usr/sbin:/sbin:/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        const size_t end = std::min(dirs.find(':', start), dirs.size());
        const std::string candidate = dirs.substr(start, end - start) + "/" + name;
        if (end > start && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
        start = end + 1;
    }
    return {};
}

// Starts a program with its output discarded; returns its pid or -1.
pid_t Spawn(const std::vector<std::string>& args)
{
    std::vector<char*> argv;
    for (const std::string& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    return rc == 0 ? pid : -1;
}

bool Run(const std::vector<std::string>& args)
{
    const pid_t pid = Spawn(args);
    int status = 0;
    return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A fresh NTFS image mounted through ntfs-3g in a temporary folder, unmounted on destruction.
// ntfs-3g runs undetached as our child, so that unmounting can wait until it has written the
// image and exited; a second Mount() then sees what the first one stored.
class NtfsImageMount {
  public:
    NtfsImageMount() : m_image(m_dir.file("volume.img")), m_mountPoint(m_dir.mkdir("mnt")) {}
    ~NtfsImageMount() { Unmount(); }
    NtfsImageMount(const NtfsImageMount&) = delete;
    NtfsImageMount& operator=(const NtfsImageMount&) = delete;

    // Empty when mounted, else why not (the reason to skip).
    std::string Create()
    {
        if (::access("/dev/fuse", R_OK | W_OK) != 0)
            return "FUSE is not available here (/dev/fuse is missing or not accessible)";
        m_ntfs3g = FindProgram("ntfs-3g");
        const std::string mkntfs = FindProgram("mkntfs");
        if (m_ntfs3g.empty() || mkntfs.empty())
            return "the ntfs-3g package (ntfs-3g, mkntfs) is not installed";
        {
            const int fd = ::open(m_image.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
            if (fd < 0 || ::ftruncate(fd, 8 << 20) != 0) {
                if (fd >= 0)
                    ::close(fd);
                return "cannot create the image file";
            }
            ::close(fd);
        }
        if (!Run({mkntfs, "-F", "-Q", "-f", "-q", m_image}))
            return "mkntfs could not format the image";
        return Mount();
    }

    std::string Mount()
    {
        m_daemon = Spawn({m_ntfs3g, "-o", "no_detach", m_image, m_mountPoint});
        if (m_daemon <= 0)
            return "ntfs-3g could not be started";
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < deadline) {
            struct statfs fs {};
            if (::statfs(m_mountPoint.c_str(), &fs) == 0 && fs.f_type == kFuseMagic)
                return {};
            int status = 0;
            if (::waitpid(m_daemon, &status, WNOHANG) == m_daemon) {
                m_daemon = -1;
                return "ntfs-3g could not mount the image (no permission to mount FUSE file systems?)";
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        Unmount();
        return "ntfs-3g did not finish mounting in time";
    }

    void Unmount()
    {
        if (m_daemon <= 0)
            return;
        if (::umount2(m_mountPoint.c_str(), 0) != 0 &&
            !Run({FindProgram("fusermount3"), "-u", m_mountPoint}) &&
            !Run({FindProgram("fusermount"), "-u", m_mountPoint}))
            ::umount2(m_mountPoint.c_str(), MNT_DETACH);
        int status = 0;
        ::waitpid(m_daemon, &status, 0);
        m_daemon = -1;
    }

    std::string file(const std::string& name) const { return m_mountPoint + "/" + name; }

  private:
    testutil::TempDir m_dir;
    std::string m_image;
    std::string m_mountPoint;
    std::string m_ntfs3g;
    pid_t m_daemon = -1;
};

#define MOUNT_OR_SKIP(volume)                                                                                \
    do {                                                                                                     \
        const std::string why = (volume).Create();                                                           \
        if (!why.empty())                                                                                    \
            GTEST_SKIP() << "NTFS creation-time test skipped: " << why;                                      \
    } while (0)

// The three times as the volume stores them: creation, last write, last access.
std::vector<uint64_t> StoredTimes(const std::string& path)
{
    uint64_t times[4] = {};
    if (::getxattr(path.c_str(), "system.ntfs_times", times, sizeof times) < 24)
        return {};
    return {times[0], times[1], times[2]};
}

std::vector<uint64_t> TimesOf(const win::WIN32_FIND_DATA& data)
{
    return {FileTimeToU64(data.ftCreationTime), FileTimeToU64(data.ftLastWriteTime),
            FileTimeToU64(data.ftLastAccessTime)};
}

TEST(NtfsTimes, AllThreeTimesAreSetStoredAndReadBack)
{
    NtfsImageMount volume;
    MOUNT_OR_SKIP(volume);
    const std::string contents = "MZ\x90\0 payload that must not change"s;
    const std::string path = volume.file("setup.exe");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(contents.data(), 1, contents.size(), f);
        std::fclose(f);
    }
    const win::FILETIME creation = testutil::fileTimeFromUnix(946684800, 1234567); // 2000-01-01
    const win::FILETIME access = testutil::fileTimeFromUnix(1234567890, 7654321);
    const win::FILETIME write = testutil::fileTimeFromUnix(-631152000, 1); // 1950: before 1970 too
    {
        CWritableFile file;
        ASSERT_TRUE(file.Open(path)) << file.error();
        const FileTimesSet set = file.SetFileTime(&creation, &access, &write);
        EXPECT_TRUE(set.creation);
        EXPECT_TRUE(set.lastAccess);
        EXPECT_TRUE(set.lastWrite);
    }
    const std::vector<uint64_t> want{FileTimeToU64(creation), FileTimeToU64(write), FileTimeToU64(access)};
    win::WIN32_FIND_DATA data;
    ASSERT_TRUE(FindFile(path, data));
    EXPECT_EQ(TimesOf(data), want);

    // A cached read-back proves nothing on FUSE: mount the image again and look at what it holds.
    volume.Unmount();
    ASSERT_EQ(volume.Mount(), "");
    EXPECT_EQ(StoredTimes(path), want);
    ASSERT_TRUE(FindFile(path, data));
    EXPECT_EQ(TimesOf(data), want);
    EXPECT_EQ(data.nFileSize, contents.size());

    bool listed = false;
    ASSERT_TRUE(ForEachFolderEntry(volume.file(""), [&](const FolderEntry& e) {
        if (e.data.cFileName == "setup.exe") {
            listed = true;
            EXPECT_EQ(TimesOf(e.data), want);
        }
        return true;
    }));
    EXPECT_TRUE(listed);
    EXPECT_EQ(testutil::readFile(path), contents); // last: reading moves the access time
}

TEST(NtfsTimes, LaterPartialSetsKeepTheOtherTimesAndAreNotLost)
{
    NtfsImageMount volume;
    MOUNT_OR_SKIP(volume);
    const std::string path = volume.file("readme.txt");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fclose(f);
    }
    const win::FILETIME t1 = testutil::fileTimeFromUnix(1000000000);
    const win::FILETIME t2 = testutil::fileTimeFromUnix(1100000000);
    const win::FILETIME t3 = testutil::fileTimeFromUnix(1200000000);
    const win::FILETIME t4 = testutil::fileTimeFromUnix(1300000000);
    {
        CWritableFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_TRUE(file.SetFileTime(&t1, &t2, &t3).creation);
        // After a set through the volume's attribute, a plain futimens would be silently lost:
        // a later set of the modified time alone must still reach the volume.
        const FileTimesSet set = file.SetFileTime(nullptr, nullptr, &t4);
        EXPECT_FALSE(set.creation);
        EXPECT_FALSE(set.lastAccess);
        EXPECT_TRUE(set.lastWrite);
    }
    volume.Unmount();
    ASSERT_EQ(volume.Mount(), "");
    EXPECT_EQ(StoredTimes(path),
              (std::vector<uint64_t>{FileTimeToU64(t1), FileTimeToU64(t4), FileTimeToU64(t2)}));
}

// Change Dates' own way: a bare handle checked to be the file, all three times through the volume's
// attribute, read back through the same handle; partial sets later are not lost either.
TEST(NtfsTimes, TheStamperSetsAllThreeAndReadsThemBack)
{
    NtfsImageMount volume;
    MOUNT_OR_SKIP(volume);
    const std::string contents = "MZ stamped but never written"s;
    const std::string path = volume.file("stamped.exe");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fwrite(contents.data(), 1, contents.size(), f);
        std::fclose(f);
    }
    win::WIN32_FIND_DATA listed;
    ASSERT_TRUE(FindFile(path, listed));
    const FileIdentity identity{listed.nDevice, listed.nInode, false};
    const win::FILETIME creation = testutil::fileTimeFromUnix(946684800, 1234567);
    const win::FILETIME access = testutil::fileTimeFromUnix(1234567890, 7654321);
    const win::FILETIME write = testutil::fileTimeFromUnix(-631152000, 1);
    const win::FILETIME later = testutil::fileTimeFromUnix(1300000000);
    {
        CFileStamper stamper;
        const FileStampResult r = stamper.Stamp(path, identity, StampTimes{&creation, &access, &write});
        EXPECT_EQ(r.outcome, StampOutcome::Changed) << r.error;
        EXPECT_TRUE(r.set.creation && r.set.lastAccess && r.set.lastWrite);
        EXPECT_FALSE(r.creationUnsupported);
        EXPECT_EQ(r.after.creation, creation);
        EXPECT_EQ(r.after.lastWrite, write);
        EXPECT_EQ(r.after.lastAccess, access);
        const FileStampResult partial = stamper.Stamp(path, identity, StampTimes{nullptr, nullptr, &later});
        EXPECT_EQ(partial.outcome, StampOutcome::Changed) << partial.error;
        EXPECT_EQ(partial.before.creation, creation) << "the times before, for taking the change back";
    }
    volume.Unmount();
    ASSERT_EQ(volume.Mount(), "");
    EXPECT_EQ(StoredTimes(path),
              (std::vector<uint64_t>{FileTimeToU64(creation), FileTimeToU64(later), FileTimeToU64(access)}));
    EXPECT_EQ(testutil::readFile(path), contents);
}

// A real file system that ignores owners and modes (ntfs-3g says yes to changes it does not make):
// a saved file still replaces the earlier one whole, and nothing is left beside it.
TEST(NtfsTimes, ReplacingAFileWritesItWhole)
{
    NtfsImageMount volume;
    MOUNT_OR_SKIP(volume);
    const std::string path = volume.file("release.flt");
    {
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fputs("an earlier and longer list\r\n", f);
        std::fclose(f);
    }
    CReplacingFile file;
    ASSERT_TRUE(file.Open(path)) << file.error();
    ASSERT_TRUE(file.Write("/new/list\r\n"));
    ASSERT_TRUE(file.Commit()) << file.error();
    volume.Unmount();
    ASSERT_EQ(volume.Mount(), "");
    EXPECT_EQ(testutil::readFile(path), "/new/list\r\n");
    std::vector<std::string> names;
    ASSERT_TRUE(ForEachFolderEntry(volume.file(""), [&](const FolderEntry& e) {
        names.push_back(e.data.cFileName);
        return true;
    }));
    EXPECT_EQ(names, std::vector<std::string>{"release.flt"});
}

} // namespace
