// Change Dates against files that changed under the list and file systems that do not store what
// they are told: only the listed files are touched, each file not changed as asked is counted by
// its reason and ends up selected, and no file's contents change.
#include "core/process_state.h"
#include "dates/change_dates.h"
#include "dates/change_file.h"
#include "dates/dates_texts.h"
#include "filelist/file_list.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"
#include "support/fault_fs.h"
#include "support/fuse_mount.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using testutil::fileTimeFromUnix;

constexpr int64_t kAsked = 1500000000;
constexpr int64_t kOriginal = 1400000000;

struct stat StatOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

// Rows listed from a folder (any file system), changed by a run that applies one date to all.
class Listed {
  public:
    explicit Listed(std::string folder) : m_folder(std::move(folder)) {}
    ~Listed()
    {
        // Whatever happened to the dates, no file's contents changed.
        for (const auto& [path, bytes] : m_contents)
            EXPECT_EQ(testutil::readFile(path), bytes) << path;
    }

    std::string Make(const std::string& name, int64_t mtime = kOriginal)
    {
        const std::string path = m_folder + "/" + name;
        const std::string bytes = "contents of " + name + std::string(1, '\0') + "\xfe\r\n";
        Write(path, bytes, mtime);
        return path;
    }
    void Write(const std::string& path, const std::string& bytes, int64_t mtime = kOriginal)
    {
        {
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
            ASSERT_GE(fd, 0) << path;
            ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
            ::close(fd);
        }
        ASSERT_TRUE(testutil::setUnixTimes(path, mtime, mtime));
        m_contents[path] = bytes;
    }
    // The path's contents are no longer the listed file's (removed, or another file took its name);
    // bytes, when given, are what it must hold from now on.
    void Forget(const std::string& path) { m_contents.erase(path); }
    void Expect(const std::string& path, const std::string& bytes) { m_contents[path] = bytes; }
    // Lists the path as a gatherer would, selected.
    void List(const std::string& path)
    {
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data)) << path;
        m_list.AddFileEntry(CListControl::kAppend, data, path);
        m_list.List().SetSelected(m_list.List().GetItemCount() - 1, true);
    }
    ChangeDatesResult ApplyToAll(int64_t when = kAsked)
    {
        return ChangeDates(
            m_list.List(), Process().ChangeChecks, [when](const std::string&, CSetDatesData& io) {
                io.m_ftLastWrite = io.m_ftLastAccess = io.m_ftCreation = fileTimeFromUnix(when);
                return SetDatesAnswer::ApplyToAllFiles;
            });
    }
    const CFileEntry& Row(int row) const { return *m_list.List().GetItemData(row); }
    CListControl& Rows() { return m_list.List(); }

  private:
    std::string m_folder;
    CFileList m_list;
    std::map<std::string, std::string> m_contents;
};

// Whose folder the listed files are in. In a folder only ours nobody else can swap a name between
// two calls, and files are changed by name; where others may write, every file goes through a
// checked handle. Each case runs in both.
enum class Folder { OnlyOurs, OthersMayWrite };

class ChangeDatesHostileTest : public ::testing::TestWithParam<Folder> {
  protected:
    void SetUp() override
    {
        if (OthersMayWrite()) {
            ASSERT_EQ(::chmod(m_dir.path().c_str(), 01777), 0);
        }
    }
    bool OthersMayWrite() const { return GetParam() == Folder::OthersMayWrite; }

    ScopedProcessState m_state;
    testutil::TempDir m_dir;
};

INSTANTIATE_TEST_SUITE_P(Folders, ChangeDatesHostileTest,
                         ::testing::Values(Folder::OnlyOurs, Folder::OthersMayWrite),
                         [](const ::testing::TestParamInfo<Folder>& info) {
                             return info.param == Folder::OnlyOurs ? "OnlyOurs" : "OthersMayWrite";
                         });

// File systems of their own (through FUSE), whatever the folder.
class ChangeDatesFileSystemTest : public ::testing::Test {
  protected:
    ScopedProcessState m_state;
};

constexpr int64_t kYear2500 = 16725225600; // 2500-01-01, past what ext4 holds

// Whether the file system of the folder stores 2500-01-01 as something else.
bool ClampsYear2500(const std::string& folder)
{
    const std::string probe = folder + "/clamp-probe";
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    ::close(fd);
    const timespec times[2] = {{kYear2500, 0}, {kYear2500, 0}};
    struct stat st {};
    const bool clamps = ::utimensat(AT_FDCWD, probe.c_str(), times, 0) == 0 &&
                        ::stat(probe.c_str(), &st) == 0 && st.st_mtime != kYear2500;
    ::unlink(probe.c_str());
    return clamps;
}

// Two files in the folder dated past what its file system holds, then within it.
void ExpectAClampedDateCounted(const std::string& folder)
{
    Listed listed(folder);
    listed.List(listed.Make("far"));
    listed.List(listed.Make("near"));
    Process().ChangeChecks.creation = 0;

    ChangeDatesResult r = listed.ApplyToAll(kYear2500);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::StoredDifferently)], 2);
    const struct stat stored = StatOf(folder + "/far");
    EXPECT_NE(stored.st_mtime, kYear2500);
    EXPECT_EQ(listed.Row(0).m_ftLastWrite, fileTimeFromUnix(stored.st_mtime, stored.st_mtim.tv_nsec / 100));
    EXPECT_NE(ChangeDatesSummary(r).toStdString().find("2 stored differently (the file system's limits)"),
              std::string::npos);

    r = listed.ApplyToAll(kAsked); // within its range: stored as asked
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(StatOf(folder + "/near").st_mtime, kAsked);
}

TEST_P(ChangeDatesHostileTest, ReplacedRemovedAndReadOnlyFilesAreLeftAloneCountedAndSelected)
{
    testutil::TempDir outside;
    Listed listed(m_dir.path());
    const std::string secret = outside.write("secret", "a file nobody listed, of another size");
    ASSERT_TRUE(testutil::setUnixTimes(secret, kOriginal, kOriginal));
    listed.Expect(secret, "a file nobody listed, of another size");
    Process().ChangeChecks.creation = 0;
    const struct stat secretBefore = StatOf(secret);

    const std::string good = listed.Make("good");
    const std::string linked = listed.Make("linked");
    const std::string renamedOver = listed.Make("renamed-over");
    const std::string removed = listed.Make("removed");
    const std::string locked = listed.Make("locked");
    const std::string good2 = listed.Make("good2");
    for (const auto& p : {good, linked, renamedOver, removed, locked, good2})
        listed.List(p);
    const uint64_t linkedSize = listed.Row(1).m_nSize;

    // Since they were listed: one became a link to a file outside the list, one was replaced by
    // another file under its name, one was removed, one made read-only.
    ASSERT_EQ(::unlink(linked.c_str()), 0);
    ASSERT_EQ(::symlink(secret.c_str(), linked.c_str()), 0);
    listed.Forget(linked);
    const std::string replacement = outside.write("replacement", "another file");
    ASSERT_TRUE(testutil::setUnixTimes(replacement, kOriginal, kOriginal));
    ASSERT_EQ(::rename(replacement.c_str(), renamedOver.c_str()), 0);
    listed.Expect(renamedOver, "another file");
    ASSERT_EQ(::unlink(removed.c_str()), 0);
    listed.Forget(removed);
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    const struct stat renamedBefore = StatOf(renamedOver);

    const ChangeDatesResult r = listed.ApplyToAll();
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(r.notChanged, 4);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::Replaced)], 2);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::Missing)], 1);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::ReadOnly)], 1);
    EXPECT_EQ(r.notChangedRows, (std::vector<int>{1, 2, 3, 4}));

    EXPECT_EQ(StatOf(good).st_mtime, kAsked);
    EXPECT_EQ(StatOf(good2).st_mtime, kAsked);
    // The file behind the planted link, and the file renamed over the listed one, kept their times.
    const struct stat secretAfter = StatOf(secret);
    EXPECT_EQ(secretAfter.st_mtim.tv_sec, secretBefore.st_mtim.tv_sec);
    EXPECT_EQ(secretAfter.st_atim.tv_sec, secretBefore.st_atim.tv_sec);
    EXPECT_EQ(secretAfter.st_ctim.tv_sec, secretBefore.st_ctim.tv_sec);
    EXPECT_EQ(secretAfter.st_ctim.tv_nsec, secretBefore.st_ctim.tv_nsec) << "not even its change time moved";
    EXPECT_EQ(StatOf(renamedOver).st_mtime, renamedBefore.st_mtime);
    EXPECT_EQ(StatOf(renamedOver).st_ctim.tv_nsec, renamedBefore.st_ctim.tv_nsec);
    EXPECT_EQ(StatOf(locked).st_mtime, kOriginal);
    // The rows keep what they showed: not the other file's size or dates.
    EXPECT_EQ(listed.Row(1).m_nSize, linkedSize);
    EXPECT_EQ(listed.Row(1).m_ftLastWrite, fileTimeFromUnix(kOriginal));

    EXPECT_EQ(SelectNotChanged(listed.Rows(), r), 1);
    EXPECT_EQ(listed.Rows().GetSelectedCount(), 4);
    for (int row = 0; row < 6; ++row)
        EXPECT_EQ(listed.Rows().IsSelected(row), row >= 1 && row <= 4) << row;
    EXPECT_EQ(ChangeDatesSummary(r, true).toStdString(),
              "4 files not changed, now selected: 1 read-only, 2 replaced since it was listed, 1 "
              "no longer there");
}

TEST_P(ChangeDatesHostileTest, ALinkTheUserListedStillDatesItsTarget)
{
    Listed listed(m_dir.path());
    const std::string target = listed.Make("target");
    const std::string link = m_dir.file("link");
    ASSERT_EQ(::symlink(target.c_str(), link.c_str()), 0);
    listed.List(link);
    EXPECT_TRUE(listed.Row(0).m_bLink);
    EXPECT_EQ(listed.Row(0).m_nInode, StatOf(target).st_ino);

    const ChangeDatesResult r = listed.ApplyToAll();
    EXPECT_EQ(r.changed, 1);
    EXPECT_EQ(StatOf(target).st_mtime, kAsked);

    // Pointed elsewhere since: that other file is not the one listed.
    const std::string other = listed.Make("other");
    ASSERT_EQ(::unlink(link.c_str()), 0);
    ASSERT_EQ(::symlink(other.c_str(), link.c_str()), 0);
    const ChangeDatesResult again = listed.ApplyToAll(kAsked + 100);
    EXPECT_EQ(again.notChangedBy[size_t(StampOutcome::Replaced)], 1);
    EXPECT_EQ(StatOf(other).st_mtime, kOriginal);
}

// A reader blocked opening a FIFO is let through by any open for writing: it must stay blocked.
class FifoReader {
  public:
    explicit FifoReader(const std::string& path) : m_state(std::make_shared<State>())
    {
        m_thread = std::thread([state = m_state, path] {
            const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
            state->opened = true;
            if (fd >= 0)
                ::close(fd);
        });
    }
    ~FifoReader()
    {
        if (m_thread.joinable())
            m_thread.detach();
    }
    bool SawAnOpen() const { return m_state->opened; }
    // Lets the reader go by opening the FIFO, now at path, for writing.
    void Release(const std::string& path)
    {
        // Non-blocking, and again until the reader is through: it may not have reached its open
        // yet, and where path is not the FIFO any more this cannot hang.
        for (int i = 0; i < 1000 && !m_state->opened; ++i) {
            const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0)
                ::close(fd);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(m_state->opened) << "the reader of " << path << " was not let go";
        if (m_state->opened)
            m_thread.join();
    }

  private:
    struct State {
        std::atomic<bool> opened{false};
    };
    std::shared_ptr<State> m_state;
    std::thread m_thread;
};

TEST_P(ChangeDatesHostileTest, AFileReplacedByAFifoIsNeverOpened)
{
    Listed listed(m_dir.path());
    const std::string path = listed.Make("becomes-a-fifo");
    listed.List(path);
    ASSERT_EQ(::unlink(path.c_str()), 0);
    listed.Forget(path);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    ASSERT_TRUE(testutil::setUnixTimes(path, kOriginal, kOriginal));
    FifoReader reader(path);
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // the reader is waiting in open

    const ChangeDatesResult r = listed.ApplyToAll();
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::Replaced)], 1);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(reader.SawAnOpen());
    EXPECT_EQ(StatOf(path).st_mtime, kOriginal) << "the FIFO's own times are not set either";
    reader.Release(path);
}

// Where others may write to the folder the flipper stands for any of them: the FIFO is neither
// opened nor dated. In a folder only ours it can only be one of our own processes (which could date
// the FIFO itself): nothing is ever opened there, and a flip between the calls is never counted as
// changed, though the FIFO may then carry the time.
TEST_P(ChangeDatesHostileTest, APathFlippingBetweenTheFileAndAFifoNeverGetsTheFifoOpenedOrDated)
{
    Listed listed(m_dir.path());
    const std::string path = listed.Make("flips");
    listed.List(path);
    const std::string fifo = m_dir.file("fifo");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    ASSERT_TRUE(testutil::setUnixTimes(fifo, kOriginal, kOriginal));
    FifoReader reader(fifo);
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // waiting in open before any flip

    listed.Forget(path); // checked below under whichever name it ends
    const std::string bytes = testutil::readFile(path);
    std::atomic<bool> stop{false};
    std::thread flipper([&] {
        while (!stop)
            ::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, fifo.c_str(), RENAME_EXCHANGE);
    });
    CFileStamper stamper;
    CFileEntry& entry = const_cast<CFileEntry&>(listed.Row(0));
    std::map<StampOutcome, int> outcomes;
    for (int i = 0; i < 2000; ++i) {
        const win::FILETIME when = fileTimeFromUnix(kAsked + i);
        ++outcomes[ChangeFileDates(stamper, entry, DatesToApply{when, when, when}).outcome];
    }
    stop = true;
    flipper.join();
    for (const auto& [outcome, n] : outcomes)
        EXPECT_TRUE(outcome == StampOutcome::Changed || outcome == StampOutcome::Replaced ||
                    (!OthersMayWrite() && outcome == StampOutcome::StoredDifferently))
            << int(outcome);
    EXPECT_FALSE(reader.SawAnOpen());
    // Whichever name the FIFO ended under, it was never dated by a stamp through the handle.
    for (const auto& p : {path, fifo}) {
        if (S_ISFIFO(StatOf(p).st_mode)) {
            if (OthersMayWrite()) {
                EXPECT_EQ(StatOf(p).st_mtime, kOriginal);
            }
            reader.Release(p);
        } else {
            EXPECT_EQ(testutil::readFile(p), bytes);
        }
    }
}

TEST_F(ChangeDatesFileSystemTest, ADateTheFileSystemClampsIsCountedAndTheRowShowsWhatIsStored)
{
    testutil::Ext4Image ext4;
    if (!ext4.ok())
        GTEST_SKIP() << ext4.whyNot();
    ExpectAClampedDateCounted(ext4.path());
}

// The kernel's own file system under the temporary folder (ext4 clamps, as does xfs without big
// timestamps), reached by name or through the handle as the folder decides.
TEST_P(ChangeDatesHostileTest, ADateTheTemporaryFoldersFileSystemClampsIsCounted)
{
    if (!ClampsYear2500(m_dir.path()))
        GTEST_SKIP() << "the file system of " << m_dir.path() << " holds 2500-01-01: nothing is clamped";
    ExpectAClampedDateCounted(m_dir.path());
}

TEST_F(ChangeDatesFileSystemTest, AFileSystemThatStoresNothingOrRefusesIsNotCountedAsChanged)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    Listed listed(fs.path());
    for (const char* name : {"ignored", "eio", "eperm", "fine"})
        listed.List(listed.Make(name));
    // The listing may open one file for reading, to learn that the file system gives no generation.
    const long long listingOpens = fs.Count("open");
    Process().ChangeChecks.creation = 0;
    ASSERT_TRUE(fs.Set("utimens=ignore@ignored"));

    ChangeDatesResult r = listed.ApplyToAll();
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::StoredDifferently)], 1) << "it took nothing";
    EXPECT_EQ(r.changed, 3);
    ASSERT_TRUE(fs.Set("utimens=fail:EIO@eio"));
    r = listed.ApplyToAll();
    EXPECT_EQ(r.changed, 2);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::StoredDifferently)], 1);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::Failed)], 1);
    EXPECT_EQ(r.notChangedRows, (std::vector<int>{0, 1}));
    // The row shows what the file system kept, not what was asked.
    EXPECT_EQ(listed.Row(0).m_ftLastWrite, fileTimeFromUnix(kOriginal));
    EXPECT_EQ(StatOf(fs.backing() + "/ignored").st_mtime, kOriginal);
    EXPECT_EQ(StatOf(fs.backing() + "/fine").st_mtime, kAsked);

    ASSERT_TRUE(fs.Set("utimens=fail:EPERM@eperm"));
    r = listed.ApplyToAll(kAsked + 1);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::Denied)], 1);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::Replaced)], 0);
    // Nothing opened a file for writing, and no file was opened at all to set its times.
    EXPECT_EQ(fs.Count("open"), listingOpens);
}

TEST_F(ChangeDatesFileSystemTest, AFileDeeperThanThePathLimitIsChanged)
{
    testutil::TempDir m_dir;
    // Folders made one inside the other, as the kernel refuses whole paths of PATH_MAX or more.
    std::string path = m_dir.path();
    int dir = ::open(path.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    const std::string segment(200, 'd');
    while (path.size() < PATH_MAX + 200) {
        ASSERT_EQ(::mkdirat(dir, segment.c_str(), 0755), 0);
        const int next = ::openat(dir, segment.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        ::close(dir);
        ASSERT_GE(dir = next, 0);
        path += "/" + segment;
    }
    const int fd = ::openat(dir, "deep.bin", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, "deep", 4), 4);
    ::close(fd);
    path += "/deep.bin";

    CFileList rows;
    win::WIN32_FIND_DATA data;
    ASSERT_TRUE(FindFile(path, data));
    rows.AddFileEntry(CListControl::kAppend, data, path);
    CFileStamper stamper;
    const win::FILETIME when = fileTimeFromUnix(kAsked);
    const FileStampResult r = ChangeFileDates(stamper, *rows.List().GetItemData(0),
                                              DatesToApply{when, when, when, true, true, false});
    EXPECT_EQ(r.outcome, StampOutcome::Changed) << r.error;
    struct stat st {};
    ASSERT_EQ(::fstatat(dir, "deep.bin", &st, 0), 0);
    EXPECT_EQ(st.st_mtime, kAsked);
    ::close(dir);
}

TEST(StoredAsAsked, WithinTheFileSystemsSteps)
{
    const win::FILETIME asked = fileTimeFromUnix(1500000001, 5000);
    EXPECT_TRUE(StoredAsAsked(asked, asked, 1));
    EXPECT_FALSE(StoredAsAsked(fileTimeFromUnix(1500000001), asked, 1));
    EXPECT_TRUE(StoredAsAsked(fileTimeFromUnix(1500000000), asked, 2 * 10000000ULL)); // FAT's two seconds
    EXPECT_FALSE(StoredAsAsked(fileTimeFromUnix(1499999998), asked, 2 * 10000000ULL));
    EXPECT_TRUE(
        StoredAsAsked(fileTimeFromUnix(1500000001 - 50000), asked, 86400 * 10000000ULL)); // a date only
    EXPECT_FALSE(StoredAsAsked(fileTimeFromUnix(1500000001 - 90000), asked, 86400 * 10000000ULL));
}

} // namespace
