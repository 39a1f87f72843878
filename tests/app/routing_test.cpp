// Command routing: every command with a handler is bound in exactly one class, and the enabling
// rules of the list commands hold on an empty list, with rows, and with a selection.
#include "app_fixture.h"

#include "app/main_frame.h"
#include "app/tavrel_app.h"
#include "core/command_table.h"
#include "filelist/list_busy.h"
#include "res/resource_ids.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>

#include <map>
#include <set>

namespace {

class RoutingTest : public AppTest {
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_frame = std::make_unique<CMainFrame>(&m_app.Document(), &m_app, &m_app.RecentFiles());
    }
    void TearDown() override
    {
        m_frame.reset();
        AppTest::TearDown();
    }
    CTavrelView& View() { return *m_frame->ActiveView(); }

    CTavrelApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(RoutingTest, EveryHandledCommandIsBoundInExactlyOneClass)
{
    const std::pair<const char*, const CCmdTarget*> targets[] = {
        {"view", &View()}, {"frame", m_frame.get()}, {"app", &m_app}};
    std::map<unsigned, std::vector<std::string>> owners;
    for (const auto& [name, target] : targets)
        for (const auto& [first, last] : target->BoundCommands())
            for (unsigned id = first; id <= last; ++id)
                owners[id].push_back(name);
    for (const auto& [id, names] : owners)
        EXPECT_EQ(names.size(), 1u) << "command " << id;

    const std::map<unsigned, std::string> expected = {
        {ID_FILE_OPEN, "frame"},
        {ID_OPEN_FOLDER, "frame"},
        {ID_OPEN_FILE_LIST, "frame"},
        {ID_SAVE_FILE_LIST, "view"},
        {ID_EXPORT, "view"},
        {ID_FILE_PRINT, "view"},
        {ID_FILE_PRINT_DIRECT, "view"},
        {ID_FILE_PRINT_PREVIEW, "view"},
        {ID_FILE_PRINT_SETUP, "app"},
        {ID_FILE_MRU_FILE1, "app"},
        {ID_FILE_MRU_FILE16, "app"},
        {ID_APP_EXIT, "app"},
        {ID_SELECT_ALL, "view"},
        {ID_INVERT_SELECTION, "view"},
        {ID_REMOVE_ITEMS, "view"},
        {ID_REMOVE_ALL_ITEMS, "view"},
        {ID_REFRESH, "view"},
        {ID_VIEW_TOOLBAR, "frame"},
        {ID_VIEW_STATUS_BAR, "frame"},
        {ID_VIEW_FOLDER_COLUMN, "view"},
        {ID_FILE_DETAILS, "view"},
        {ID_OPTIONS, "view"},
        {ID_CHANGE_DATES, "view"},
        {ID_UNDO_CHANGE_DATES, "view"},
        {ID_HELP_FINDER, "app"},
        {ID_QUICK_TIPS, "app"},
        {ID_APP_ABOUT, "app"},
    };
    for (const auto& [id, owner] : expected) {
        ASSERT_EQ(owners.count(id), 1u) << "command " << id << " has no handler";
        EXPECT_EQ(owners[id].front(), owner) << "command " << id;
    }
    // The accelerators without a handler stay without one: nothing saves the document.
    for (unsigned id : {ID_FILE_NEW, ID_FILE_SAVE, ID_EDIT_UNDO, ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_PASTE,
                        ID_NEXT_PANE, ID_PREV_PANE})
        EXPECT_EQ(owners.count(id), 0u) << "command " << id;
    // Every command of the menu, the toolbar and the accelerators is known to this test.
    for (const PopupDef& popup : MainMenu()) {
        for (const MenuItemDef& item : popup.items) {
            if (item.id != 0) {
                EXPECT_EQ(expected.count(item.id), 1u) << item.text;
            }
        }
    }
}

TEST_F(RoutingTest, EnablingRulesOnEmptyListWithRowsAndWithSelection)
{
    const unsigned withRows[] = {ID_SELECT_ALL, ID_INVERT_SELECTION, ID_REMOVE_ALL_ITEMS,
                                 ID_REFRESH,    ID_FILE_PRINT,       ID_FILE_PRINT_PREVIEW};
    const unsigned withSelection[] = {ID_REMOVE_ITEMS, ID_FILE_DETAILS, ID_CHANGE_DATES};
    const unsigned always[] = {ID_OPTIONS,   ID_EXPORT,      ID_SAVE_FILE_LIST,
                               ID_FILE_OPEN, ID_OPEN_FOLDER, ID_OPEN_FILE_LIST,
                               ID_APP_ABOUT, ID_HELP_FINDER, ID_APP_EXIT};
    struct Case {
        const char* name;
        int rows;
        int selected;
    };
    for (const Case& c : {Case{"empty", 0, 0}, Case{"rows", 3, 0}, Case{"selection", 3, 1}}) {
        SCOPED_TRACE(c.name);
        View().OnCmdMsg(ID_REMOVE_ALL_ITEMS);
        for (int i = 0; i < c.rows; ++i)
            AddFile(View(), "f" + std::to_string(i) + ".txt");
        for (int i = 0; i < c.selected; ++i)
            View().List().SetSelected(i, true);
        for (unsigned id : withRows) {
            EXPECT_EQ(m_frame->IsCommandEnabled(id), c.rows > 0) << id;
            // The menu and toolbar actions follow the rule without being asked.
            EXPECT_EQ(m_frame->CommandAction(id)->isEnabled(), c.rows > 0) << id;
        }
        for (unsigned id : withSelection) {
            EXPECT_EQ(m_frame->IsCommandEnabled(id), c.selected > 0) << id;
            EXPECT_EQ(m_frame->CommandAction(id)->isEnabled(), c.selected > 0) << id;
        }
        for (unsigned id : always)
            EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << id;
        EXPECT_FALSE(m_frame->IsCommandEnabled(ID_FILE_SAVE));
    }
}

// While a command that changes the rows runs (a gather, Change Dates), the others that change rows
// are disabled and a drop waits for it to end; commands that only read the rows stay enabled.
TEST_F(RoutingTest, ABusyListDisablesTheCommandsThatChangeRowsAndHoldsADrop)
{
    for (int i = 0; i < 3; ++i)
        AddFile(View(), "f" + std::to_string(i) + ".txt");
    View().List().SetSelected(0, true);
    const unsigned changing[] = {ID_REMOVE_ITEMS, ID_REMOVE_ALL_ITEMS, ID_REFRESH,       ID_CHANGE_DATES,
                                 ID_FILE_OPEN,    ID_OPEN_FOLDER,      ID_OPEN_FILE_LIST};
    const unsigned reading[] = {ID_SELECT_ALL, ID_FILE_PRINT, ID_FILE_DETAILS, ID_EXPORT, ID_SAVE_FILE_LIST};
    const std::string dropped = m_files.write("dropped.txt", "x");
    {
        const CListBusy::CHold busy(View().FileList().Busy());
        for (unsigned id : changing)
            EXPECT_FALSE(m_frame->IsCommandEnabled(id)) << id;
        for (unsigned id : reading)
            EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << id;
        m_frame->OnDropFiles({QUrl::fromLocalFile(QString::fromStdString(dropped))});
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(View().List().GetItemCount(), 3); // the drop waits
    }
    for (unsigned id : changing)
        EXPECT_TRUE(m_frame->IsCommandEnabled(id)) << id;
    QTRY_COMPARE_WITH_TIMEOUT(View().List().GetItemCount(), 4,
                              30000); // and is gathered once the list is idle
}

TEST_F(RoutingTest, MenuToolbarAndTipsComeFromTheTables)
{
    std::vector<std::string> titles;
    for (QAction* action : m_frame->menuBar()->actions())
        titles.push_back(action->text().toStdString());
    EXPECT_EQ(titles, (std::vector<std::string>{"&File", "&Edit", "&View", "&Date", "&Help"}));

    std::vector<unsigned> buttons;
    for (QAction* action : m_frame->ToolBar()->actions())
        buttons.push_back(action->isSeparator() ? 0u : action->data().toUInt());
    EXPECT_EQ(buttons,
              (std::vector<unsigned>{ID_FILE_OPEN, ID_OPEN_FOLDER, 0, ID_FILE_PRINT, 0, ID_CHANGE_DATES}));
    EXPECT_TRUE(m_frame->ToolBar()->isMovable());

    QAction* print = m_frame->CommandAction(ID_FILE_PRINT);
    // The table's key hint is the action's shortcut, kept out of its text.
    EXPECT_EQ(print->text().toStdString(), "&Print...");
    EXPECT_EQ(print->shortcut(), QKeySequence(QStringLiteral("Ctrl+P")));
    EXPECT_EQ(print->statusTip().toStdString(), "Print the file date information");
    EXPECT_EQ(print->toolTip().toStdString(), "Print File Info");
    EXPECT_EQ(m_frame->CommandAction(ID_CHANGE_DATES)->toolTip().toStdString(), "Change Date");
}

} // namespace
