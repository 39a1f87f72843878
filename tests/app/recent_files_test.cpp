// The recent-file list: at most eight entries newest first, stored as File1..File8, shown in the
// File menu in place of the placeholder, and the reopen rules.
#include "app_fixture.h"

#include "app/main_frame.h"
#include "app/tavrel_app.h"
#include "core/recent_files.h"
#include "filelist/sorting.h"
#include "res/resource_ids.h"

#include <QAction>
#include <QMenu>

#include <filesystem>

namespace {

class RecentFilesTest : public AppTest {
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        QSettings("Orrindale Software", "Tavrel").setValue("Settings/ShowIntro", 0);
    }
    std::vector<std::string> MenuTexts(CMainFrame& frame)
    {
        std::vector<std::string> texts;
        for (QAction* action : frame.RecentFileActions())
            texts.push_back(action->text().toStdString());
        return texts;
    }
};

TEST_F(RecentFilesTest, NewestFirstAtMostEightAndStoredAcrossRuns)
{
    CRecentFileList list;
    for (int i = 1; i <= 10; ++i)
        list.Add("/f" + std::to_string(i));
    list.Add("/f5"); // already listed: moves to the top
    EXPECT_EQ(list.Entries(),
              (std::vector<std::string>{"/f5", "/f10", "/f9", "/f8", "/f7", "/f6", "/f4", "/f3"}));
    list.Add(std::string("/bytes\xff\xfe.txt")); // not UTF-8: every byte kept
    list.Save();

    CRecentFileList again;
    again.Load();
    EXPECT_EQ(again.Entries(), list.Entries());
    QSettings st("Orrindale Software", "Tavrel");
    EXPECT_EQ(st.value("Recent File List/File2").toString().toStdString(), "/f5");
    EXPECT_FALSE(st.contains("Recent File List/File9"));
    EXPECT_EQ(CRecentFileList::MenuText(0, "/a&b").toStdString(), "&1 /a&&b");
}

TEST_F(RecentFilesTest, MenuShowsEntriesInPlaceOfThePlaceholder)
{
    CTavrelApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    QAction* placeholder = frame.CommandAction(ID_FILE_MRU_FILE1);
    EXPECT_TRUE(placeholder->isVisible());
    EXPECT_FALSE(placeholder->isEnabled());
    EXPECT_TRUE(MenuTexts(frame).empty());

    app.Document().SetPathName("/x/one.txt", true);
    app.Document().SetPathName("/x/two.txt", true);
    EXPECT_FALSE(placeholder->isVisible());
    EXPECT_EQ(MenuTexts(frame), (std::vector<std::string>{"&1 /x/two.txt", "&2 /x/one.txt"}));
    // The entries stand where the placeholder stands, between its separators.
    const QList<QAction*> items = frame.FileMenu()->actions();
    const qsizetype at = items.indexOf(frame.RecentFileActions().front());
    EXPECT_TRUE(items.at(at - 1)->isSeparator());
    EXPECT_EQ(items.at(at + 2), placeholder);
    EXPECT_EQ(frame.RecentFileActions().front()->statusTip().toStdString(), "Open this document");
}

TEST_F(RecentFilesTest, ReopenAddsRefreshesOrDropsTheEntry)
{
    CTavrelApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame& frame = *app.MainFrame();
    CTavrelView& view = *frame.ActiveView();
    const std::string gone = m_files.write("gone.txt", "1");
    const std::string listed = m_files.write("listed.txt", "1");
    const std::string fresh = m_files.write("b-fresh.txt", "1");
    app.Document().SetPathName(gone, true);
    app.Document().SetPathName(fresh, true);
    app.Document().SetPathName(listed, true);
    AddFile(view, "listed.txt", 1); // overwrites with one byte: same path, now a row
    AddFile(view, "c.txt");
    SortFileList(view.List(), Process().Order);

    // A new file: a row is added, the list re-sorted, the entry moves to the top.
    frame.RouteCommand(ID_FILE_MRU_FILE1 + 1); // fresh, second entry
    EXPECT_EQ(Names(view), (std::vector<std::string>{"b-fresh.txt", "c.txt", "listed.txt"}));
    EXPECT_EQ(app.RecentFiles().At(0), fresh);

    // A listed file: the row is refreshed, not doubled.
    m_files.write("listed.txt", "12345");
    frame.RouteCommand(ID_FILE_MRU_FILE1 + 1); // listed
    EXPECT_EQ(view.List().GetItemCount(), 3);
    EXPECT_EQ(view.List().GetItemData(view.List().FindByPath(listed))->m_nSize, 5u);
    EXPECT_EQ(app.RecentFiles().At(0), listed);

    // A deleted file: the entry goes from the menu, the list stays as it was.
    std::filesystem::remove(gone);
    ASSERT_EQ(app.RecentFiles().At(2), gone);
    EXPECT_EQ(frame.RecentFileActions().size(), 3u);
    frame.RecentFileActions().at(2)->trigger();
    EXPECT_EQ(app.RecentFiles().Entries(), (std::vector<std::string>{listed, fresh}));
    EXPECT_EQ(frame.RecentFileActions().size(), 2u);
    EXPECT_EQ(view.List().GetItemCount(), 3);
    EXPECT_TRUE(m_modalRuns.empty()); // no message
}

} // namespace
