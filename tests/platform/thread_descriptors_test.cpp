// A stamper on helper threads that each hold a descriptor table of their own: every file is still
// reached, checked and set through its own handle, and no handle outlives the thread's table.
#include "platform/file_stamp.h"
#include "platform/filetime.h"
#include "platform/thread_descriptors.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <dirent.h>
#include <fcntl.h>
#include <map>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr int64_t kOriginal = 1000000000;
constexpr int64_t kAsked = 1700000000;

int OpenDescriptors()
{
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d))
            ++n;
        ::closedir(d);
    }
    return n;
}

FileIdentity IdentityOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return FileIdentity{st.st_dev, st.st_ino, false};
}

time_t ModifiedOf(const std::string& path)
{
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0 ? st.st_mtime : 0;
}

// Runs work on a thread of its own, inside a table of its own for the stamper.
template <class Work> void OnHelper(CFileStamper& stamper, const Work& work)
{
    std::thread([&] {
        const CThreadDescriptors own(stamper);
        work();
    }).join();
}

TEST(ThreadDescriptors, OneStamperOnHelperAfterHelperReachesEveryFileAndKeepsNoHandle)
{
    testutil::TempDir dir;
    const std::string folder = dir.mkdir("shared");
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0); // every file through its handle
    const int before = OpenDescriptors();
    CFileStamper stamper;
    const win::FILETIME when = testutil::fileTimeFromUnix(kAsked);
    // The folder's handle the first helper held must not be taken for one in the next table.
    for (const char* name : {"a.dll", "b.dll", "c.dll"}) {
        const std::string path = dir.write(std::string("shared/") + name, "MZ");
        OnHelper(stamper, [&] {
            const FileStampResult r =
                stamper.Stamp(path, IdentityOf(path), StampTimes{nullptr, &when, &when});
            EXPECT_EQ(r.outcome, StampOutcome::Changed) << name << " error " << r.error;
        });
        EXPECT_EQ(ModifiedOf(path), kAsked) << name;
    }
    EXPECT_EQ(OpenDescriptors(), before) << "the helpers' handles died with their tables";
    // The calling thread's own table still works for the same stamper.
    const std::string last = dir.write("shared/d.dll", "MZ");
    EXPECT_EQ(stamper.Stamp(last, IdentityOf(last), StampTimes{nullptr, &when, &when}).outcome,
              StampOutcome::Changed);
}

// A name swapped with a FIFO over and over by another writer of the folder while a helper in its
// own table stamps it: the FIFO is never dated, and a swap is never counted as a change.
TEST(ThreadDescriptors, ASwapRaceOnAHelperNeverDatesTheFifo)
{
    testutil::TempDir dir;
    const std::string folder = dir.mkdir("shared");
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    const std::string path = dir.write("shared/flips.dll", "MZ");
    const std::string fifo = folder + "/fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_TRUE(testutil::setUnixTimes(fifo, kOriginal, kOriginal));
    const FileIdentity identity = IdentityOf(path);

    std::atomic<bool> stop{false};
    std::thread flipper([&] {
        while (!stop)
            ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE);
    });
    CFileStamper stamper;
    std::map<StampOutcome, int> outcomes;
    OnHelper(stamper, [&] {
        for (int i = 0; i < 2000; ++i) {
            const win::FILETIME when = testutil::fileTimeFromUnix(kAsked + i);
            ++outcomes[stamper.Stamp(path, identity, StampTimes{nullptr, &when, &when}).outcome];
        }
    });
    stop = true;
    flipper.join();
    for (const auto& [outcome, n] : outcomes)
        EXPECT_TRUE(outcome == StampOutcome::Changed || outcome == StampOutcome::Replaced) << int(outcome);
    for (const std::string& p : {path, fifo}) {
        struct stat st {};
        ASSERT_EQ(::lstat(p.c_str(), &st), 0);
        if (S_ISFIFO(st.st_mode)) {
            EXPECT_EQ(st.st_mtime, kOriginal) << "the FIFO was dated";
        }
    }
}

} // namespace
