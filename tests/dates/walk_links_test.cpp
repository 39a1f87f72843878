// Links a folder walk finds: one that leads outside every folder gathered from is refused by
// Change Dates, by a dialog of its own or by Apply To All, and the file it names keeps its dates
// (also as root, who may change any file); one that leads inside, or one the user named, is
// followed. A link's row tells where it leads.
#include "core/process_state.h"
#include "dates/change_dates.h"
#include "dates/dates_texts.h"
#include "details/examined_file.h"
#include "filelist/file_list.h"
#include "filelist/list_model.h"
#include "gathering/gatherer.h"
#include "platform/find_data.h"
#include "platform/real_path.h"
#include "res/resource_ids.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::fileTimeFromUnix;

constexpr int64_t kAtime = 1300000000, kMtime = 1400000000;

class WalkLinksTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_secret = m_outside.write("secret.txt", "not ours");
        ASSERT_TRUE(testutil::setUnixTimes(m_secret, kAtime, kMtime));
        // Root may change any file: the one outside belongs to someone else, as /etc/hostname does.
        if (::geteuid() == 0) {
            ASSERT_EQ(::chown(m_secret.c_str(), 65534, 65534), 0);
        }
        m_inside = m_walked.write("b.txt", "ours");
        ASSERT_TRUE(testutil::setUnixTimes(m_inside, kAtime, kMtime));
        ASSERT_EQ(::symlink(m_secret.c_str(), m_walked.file("a_out").c_str()), 0);
        ASSERT_EQ(::symlink(m_inside.c_str(), m_walked.file("c_in").c_str()), 0);
        const std::string relative = "../" + NameOf(m_outside) + "/secret.txt";
        ASSERT_EQ(::symlink(relative.c_str(), m_walked.file("d_out").c_str()), 0);
        ASSERT_EQ(::symlink(m_inside.c_str(), m_outside.file("named").c_str()), 0);
    }
    static std::string NameOf(const testutil::TempDir& dir)
    {
        return dir.path().substr(dir.path().rfind('/') + 1);
    }

    void Walk(const std::string& folder)
    {
        CGatherer gather(m_files, GatherOptions{});
        gather.AddFolderFiles(folder);
        gather.Finish(Process().Order);
    }
    int Row(const std::string& path) { return m_files.List().FindByPath(path); }
    // Apply To File on the first dialog, Apply To All on the second.
    ChangeDatesResult ChangeAll()
    {
        int dialogs = 0;
        m_files.List().SelectAll();
        return ChangeDates(
            m_files.List(), Process().ChangeChecks, [&](const std::string&, CSetDatesData& io) {
                io.m_ftLastWrite = io.m_ftLastAccess = io.m_ftCreation = fileTimeFromUnix(1500000000);
                return ++dialogs == 2 ? SetDatesAnswer::ApplyToAllFiles : SetDatesAnswer::ApplyToFile;
            });
    }
    static win::FILETIME Modified(const std::string& path)
    {
        win::WIN32_FIND_DATA data;
        EXPECT_TRUE(FindFile(path, data)) << path;
        return data.ftLastWriteTime;
    }

    ScopedProcessState m_state;
    testutil::TempDir m_walked, m_outside;
    std::string m_secret, m_inside;
    CFileList m_files;
};

TEST_F(WalkLinksTest, ALinkLeadingOutOfTheGatheredFoldersIsRefusedCountedAndSelected)
{
    Walk(m_walked.path());
    ASSERT_EQ(m_files.List().GetItemCount(), 4);
    const ChangeDatesResult r = ChangeAll(); // a_out by its own dialog, d_out by Apply To All

    EXPECT_EQ(Modified(m_secret), fileTimeFromUnix(kMtime)) << "the file outside keeps its dates";
    EXPECT_EQ(Modified(m_inside), fileTimeFromUnix(1500000000)) << "a link inside is followed";
    EXPECT_EQ(r.notChanged, 2);
    EXPECT_EQ(r.notChangedBy[static_cast<size_t>(StampOutcome::Outside)], 2);
    EXPECT_EQ(r.notChangedRows, (std::vector<int>{Row(m_walked.file("a_out")), Row(m_walked.file("d_out"))}));
    EXPECT_EQ(m_files.List().GetItemData(Row(m_walked.file("a_out")))->m_ftLastWrite,
              fileTimeFromUnix(kMtime))
        << "the row keeps what it showed";
    const std::string summary = ChangeDatesSummary(r, true).toStdString();
    EXPECT_NE(summary.find("2 links to a file outside the folder"), std::string::npos) << summary;
}

TEST_F(WalkLinksTest, ALinkIsFollowedWhereItLeadsIntoAnyGatheredFolderOrWasNamed)
{
    struct Case {
        const char* what;
        bool walkOutsideToo; // the folder it leads into was gathered as well
        bool named;          // the user named the link (Open Files, a drop, a file list line)
    };
    for (const Case c :
         {Case{"into a second walked folder", true, false}, Case{"named by the user", false, true}}) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(testutil::setUnixTimes(m_secret, kAtime, kMtime));
        m_files.RemoveAllItems();
        Walk(m_walked.path());
        if (c.walkOutsideToo)
            Walk(m_outside.path());
        if (c.named) {
            CGatherer gather(m_files, GatherOptions{});
            EXPECT_TRUE(gather.AddChosenFile(m_walked.file("a_out")));
            gather.Finish(Process().Order);
        }
        ChangeAll();
        EXPECT_EQ(Modified(m_secret), fileTimeFromUnix(1500000000));
    }
}

TEST_F(WalkLinksTest, ALinksRowTellsWhereItLeadsAndItsTypeIsItsTargets)
{
    Walk(m_walked.path());
    CListModel model(m_files);
    std::string real;
    ASSERT_TRUE(RealPathOf(m_secret, real));
    const QModelIndex name = model.index(Row(m_walked.file("a_out")), 0);
    EXPECT_EQ(model.data(name, Qt::ToolTipRole).toString().toStdString(), "Link to " + real);
    EXPECT_FALSE(model.data(model.index(Row(m_inside), 0), Qt::ToolTipRole).isValid()) << "a file is no link";

    EXPECT_EQ(ReadExaminedFile(m_walked.file("c_in"), true).strTypeDescription, "Link to Text File");
    EXPECT_EQ(ReadExaminedFile(m_inside).strTypeDescription, "Text File");
}

} // namespace
