// A listed file deleted and made again under its name, on the kernel's own ext4, which gives the
// freed inode number to the next new file: device and inode match, yet it is another file. Change
// Dates and its undo leave it alone and say why, whether ext4 keeps a birth time (256-byte inodes)
// or only the inode's generation (128-byte inodes).
#include "core/process_state.h"
#include "dates/change_dates.h"
#include "dates/change_dates_undo.h"
#include "dates/dates_texts.h"
#include "filelist/file_list.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"
#include "support/fuse_mount.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::fileTimeFromUnix;

constexpr int64_t kOriginal = 1300000000;
constexpr int64_t kAsked = 1500000000;
constexpr int64_t kRebuilt = 1600000000;

ino_t InodeOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

int64_t ModifiedOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? st.st_mtime : -1;
}

void Write(const std::string& path, const std::string& bytes, int64_t when)
{
    testutil::writeFileAt(path, bytes);
    ASSERT_TRUE(testutil::setUnixTimes(path, when, when));
}

// Deletes the file and makes a new one under its name until the new one has the old inode number
// (ext4 hands it out again at once; a few tries are allowed).
void Rebuild(const std::string& path)
{
    const ino_t listed = InodeOf(path);
    for (int attempt = 0; attempt < 50; ++attempt) {
        ASSERT_EQ(::unlink(path.c_str()), 0);
        Write(path, "rebuilt", kRebuilt);
        if (InodeOf(path) == listed)
            return;
    }
    GTEST_SKIP() << "the file system never gave inode " << listed << " again";
}

ChangeDatesResult ApplyToAll(CListControl& list, CChangeDatesUndo* undo)
{
    CChangeDatesUndo::CRecording recording(*undo);
    return ChangeDates(
        list, Process().ChangeChecks,
        [](const std::string&, CSetDatesData& io) {
            io.m_ftLastWrite = io.m_ftLastAccess = io.m_ftCreation = fileTimeFromUnix(kAsked);
            return SetDatesAnswer::ApplyToAllFiles;
        },
        [&recording](const PriorFileDates& prior) { recording.Add(prior); });
}

class ReusedInodeTest : public ::testing::TestWithParam<int> {
  protected:
    void SetUp() override
    {
        if (!m_ext4.ok())
            GTEST_SKIP() << m_ext4.whyNot();
        Process().ChangeChecks.creation = 0;
        m_path = m_ext4.path() + "/a.txt";
        Write(m_path, "listed", kOriginal);
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(m_path, data));
        if (GetParam() == 128) {
            ASSERT_TRUE(data.bGeneration) << "ext4 gives the generation where it keeps no birth time";
        }
        m_list.AddFileEntry(CListControl::kAppend, data, m_path);
        m_list.List().SetSelected(0, true);
    }

    ScopedProcessState m_state;
    testutil::LoopExt4 m_ext4{GetParam()};
    CFileList m_list;
    CChangeDatesUndo m_undo;
    std::string m_path;
};

INSTANTIATE_TEST_SUITE_P(Ext4, ReusedInodeTest, ::testing::Values(256, 128),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return info.param == 256 ? "BirthTime" : "Generation";
                         });

TEST_P(ReusedInodeTest, ChangeDatesLeavesARebuiltFileAloneAndSaysWhy)
{
    Rebuild(m_path);
    if (IsSkipped())
        return;
    const ChangeDatesResult r = ApplyToAll(m_list.List(), &m_undo);
    EXPECT_EQ(r.changed, 0);
    EXPECT_EQ(r.notChangedBy[size_t(StampOutcome::Replaced)], 1);
    EXPECT_EQ(ChangeDatesSummary(r).toStdString(), "1 file not changed: 1 replaced since it was listed");
    EXPECT_EQ(ModifiedOf(m_path), kRebuilt);
    EXPECT_EQ(testutil::readFile(m_path), "rebuilt");
    EXPECT_FALSE(m_undo.CanUndo());
}

TEST_P(ReusedInodeTest, UndoLeavesAFileRebuiltSinceAloneAndSaysWhy)
{
    const ChangeDatesResult r = ApplyToAll(m_list.List(), &m_undo);
    ASSERT_EQ(r.changed, 1) << ChangeDatesSummary(r).toStdString();
    ASSERT_EQ(ModifiedOf(m_path), kAsked);
    Rebuild(m_path);
    if (IsSkipped())
        return;

    const UndoChangeDatesResult undone = m_undo.Undo(m_list.List());
    EXPECT_EQ(undone.restored, 0);
    EXPECT_EQ(UndoChangeDatesSummary(undone).toStdString(),
              "Dates put back on 0 files; not on a.txt (replaced since its dates were changed)");
    EXPECT_EQ(ModifiedOf(m_path), kRebuilt);
    EXPECT_EQ(testutil::readFile(m_path), "rebuilt");
}

// The same file, still there, is changed and put back as before: the identity of a file the
// command changed itself is the file's after the change.
TEST_P(ReusedInodeTest, TheSameFileIsChangedAndPutBack)
{
    ASSERT_EQ(ApplyToAll(m_list.List(), &m_undo).changed, 1);
    ASSERT_EQ(ApplyToAll(m_list.List(), &m_undo).changed, 1) << "the row's identity still matches";
    const UndoChangeDatesResult undone = m_undo.Undo(m_list.List());
    EXPECT_EQ(undone.restored, 1) << UndoChangeDatesSummary(undone).toStdString();
    EXPECT_EQ(ModifiedOf(m_path), kAsked);
}

} // namespace
