// How the program fits the desktop: the toolbar's menu, the status-bar pane under menus, the
// keyboard's context menu, shortcuts shown in the menus, the program's icon on every window and
// tooltips for cut cells.
#include "app_fixture.h"

#include "app/about_dialog.h"
#include "app/intro_dialog.h"
#include "app/main_frame.h"
#include "app/options_dialog.h"
#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "dates/set_dates_dialog.h"
#include "details/file_details.h"
#include "filelist/sorting.h"
#include "kit/help_window.h"
#include "res/artwork.h"
#include "res/resource_ids.h"

#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTest>
#include <QToolBar>
#include <QToolTip>

#include <set>

namespace {

class DesktopTest : public AppTest {
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_frame = std::make_unique<CMainFrame>(&m_app.Document(), &m_app, &m_app.RecentFiles());
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        View().setFocus();
    }
    void TearDown() override
    {
        m_frame.reset();
        AppTest::TearDown();
    }
    CTavrelView& View() { return *m_frame->ActiveView(); }
    QMenu* Menu(const char* title) const
    {
        for (QAction* action : m_frame->menuBar()->actions())
            if (action->text() == QLatin1String(title))
                return action->menu();
        return nullptr;
    }
    // Moves the pointer over a menu's item as the window system reports it.
    static void PointAt(QMenu* menu, QAction* action)
    {
        const QPoint at = menu->actionGeometry(action).center();
        QMouseEvent move(QEvent::MouseMove, at, menu->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                         Qt::NoModifier);
        QApplication::sendEvent(menu, &move);
    }

    CTavrelApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(DesktopTest, ToolbarMenuNamesTheToolbarAndStaysInStepWithTheViewMenu)
{
    // The framework's own menu over the bars lists the toolbar by its title.
    const std::unique_ptr<QMenu> menu(m_frame->createPopupMenu());
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> items;
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            items.push_back(action->text().toStdString());
    ASSERT_EQ(items, std::vector<std::string>{"Toolbar"});
    EXPECT_TRUE(menu->actions().front()->isChecked());

    menu->actions().front()->trigger();
    EXPECT_TRUE(m_frame->ToolBar()->isHidden());
    emit Menu("&View")->aboutToShow();
    EXPECT_FALSE(m_frame->CommandAction(ID_VIEW_TOOLBAR)->isChecked());
}

TEST_F(DesktopTest, PaneKeepsThePathUnderMenuTitlesAndShowsGrayedPrompts)
{
    AddFile(View(), "kept.txt");
    View().List().SetSelected(0, true);
    const std::string path = View().List().GetItemData(0)->PathString();
    ASSERT_EQ(m_frame->MessageText().toStdString(), path);

    // Pointing at a menu title: the bar reports an empty prompt.
    QMenuBar* bar = m_frame->menuBar();
    const QPoint title = bar->actionGeometry(bar->actions().front()).center();
    QMouseEvent move(QEvent::MouseMove, title, bar->mapToGlobal(title), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(bar, &move);
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(m_frame.get(), &none);
    EXPECT_EQ(m_frame->MessageText().toStdString(), path);

    // A grayed item shows its prompt; leaving a prompt brings the idle text.
    View().List().SetSelected(0, false);
    QMenu* edit = Menu("&Edit");
    ASSERT_NE(edit, nullptr);
    edit->popup(m_frame->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(edit));
    QAction* remove = m_frame->CommandAction(ID_REMOVE_ITEMS);
    ASSERT_FALSE(remove->isEnabled());
    PointAt(edit, remove);
    EXPECT_EQ(m_frame->MessageText().toStdString(), "Remove selected items");
    QApplication::sendEvent(m_frame.get(), &none);
    EXPECT_EQ(m_frame->MessageText().toStdString(), " ");
    edit->hide();
}

TEST_F(DesktopTest, KeyboardAndHeadingOpenTheListMenuAtTheFocusedRow)
{
    for (const char* name : {"a.txt", "b.txt", "c.txt"})
        AddFile(View(), name);
    std::vector<QPoint> shownAt;
    std::vector<std::string> items;
    CTavrelView::SetContextMenuRunner([&](QMenu& menu, const QPoint& at) {
        shownAt.push_back(at);
        items.clear();
        for (QAction* action : menu.actions())
            items.push_back(action->text().toStdString());
        return nullptr;
    });
    View().setCurrentIndex(View().model()->index(2, 0));
    const QRect row = View().visualRect(View().model()->index(2, 0));
    const QRect rowOnScreen(View().viewport()->mapToGlobal(row.topLeft()), row.size());

    QTest::keyClick(&View(), Qt::Key_F10, Qt::ShiftModifier);
    // The Menu key reaches the view as a context-menu request from the keyboard.
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(0, 0),
                              View().viewport()->mapToGlobal(QPoint(0, 0)));
    QApplication::sendEvent(View().viewport(), &menuKey);
    ASSERT_EQ(shownAt.size(), 2u);
    for (const QPoint& at : shownAt)
        EXPECT_TRUE(at.y() >= rowOnScreen.top() && at.y() <= rowOnScreen.bottom() + 1) << at.y();
    EXPECT_EQ(items, (std::vector<std::string>{"&File Details", "&Change Dates..."}));

    // A right click on a heading shows the same menu and sorts nothing.
    const int sortBefore = Process().Order.SortState;
    QHeaderView* head = View().header();
    const QPoint heading(head->sectionViewportPosition(1) + 5, head->height() / 2);
    QContextMenuEvent right(QContextMenuEvent::Mouse, heading, head->viewport()->mapToGlobal(heading));
    QApplication::sendEvent(head->viewport(), &right);
    ASSERT_EQ(shownAt.size(), 3u);
    EXPECT_EQ(shownAt.back(), head->viewport()->mapToGlobal(heading));
    EXPECT_EQ(Process().Order.SortState, sortBefore);
}

TEST_F(DesktopTest, MenusShowTheirShortcutsAndEachKeyIsBoundOnce)
{
    const struct {
        unsigned id;
        const char* key;
    } cases[] = {
        {ID_FILE_OPEN, "Ctrl+O"}, {ID_FILE_PRINT, "Ctrl+P"}, {ID_SELECT_ALL, "Ctrl+A"},
        {ID_REMOVE_ITEMS, "Del"}, {ID_HELP_FINDER, "F1"},    {ID_APP_EXIT, "Ctrl+Q"},
    };
    for (const auto& c : cases) {
        QAction* action = m_frame->CommandAction(c.id);
        ASSERT_NE(action, nullptr) << c.id;
        EXPECT_EQ(action->shortcut(), QKeySequence(QString::fromLatin1(c.key))) << c.id;
        // The text carries no key hint: the menu draws the shortcut beside it.
        EXPECT_FALSE(action->text().contains(QLatin1Char('\t'))) << c.id;
    }

    // A key bound twice in one window runs neither of its actions.
    std::multiset<QString> keys;
    for (const QAction* action : m_frame->findChildren<QAction*>())
        if (action->shortcutContext() == Qt::WindowShortcut)
            for (const QKeySequence& key : action->shortcuts())
                keys.insert(key.toString(QKeySequence::PortableText));
    for (const QString& key : keys)
        EXPECT_EQ(keys.count(key), 1u) << key.toStdString();
}

TEST_F(DesktopTest, KeysRunTheirCommands)
{
    AddFile(View(), "one.txt");
    AddFile(View(), "two.txt");
    QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(View().List().GetSelectedCount(), 2);
    QTest::keyClick(&View(), Qt::Key_Delete);
    EXPECT_EQ(View().List().GetItemCount(), 0);

    int dialogs = 0;
    prompts::SetFileDialogHandler([&](QWidget*, const prompts::FileDialogRequest&) {
        ++dialogs;
        return QStringList();
    });
    QTest::keyClick(&View(), Qt::Key_O, Qt::ControlModifier);
    prompts::SetFileDialogHandler(nullptr);
    EXPECT_EQ(dialogs, 1);

    // Exit itself closes the application's frame (the X server smoke test quits by Ctrl+Q).
    QSignalSpy exit(m_frame->CommandAction(ID_APP_EXIT), &QAction::triggered);
    QTest::keyClick(&View(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_EQ(exit.count(), 1);
}

TEST_F(DesktopTest, CutCellsShowTheirWholeTextAsTooltip)
{
    const std::string longName = std::string(120, 'n') + ".txt";
    AddFile(View(), longName);
    AddFile(View(), "s.txt");
    // The tip's text, or empty when the view declined to show one.
    auto tipAt = [&](int row, int column) {
        const QModelIndex index = View().model()->index(row, column);
        const QPoint at = View().visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, View().viewport()->mapToGlobal(at));
        QApplication::sendEvent(View().viewport(), &help);
        return help.isAccepted() && QToolTip::isVisible() ? QToolTip::text().toStdString() : std::string();
    };
    const int longRow = View().List().GetItemData(0)->Name() == longName ? 0 : 1;
    EXPECT_EQ(tipAt(longRow, 0), longName);
    EXPECT_EQ(tipAt(1 - longRow, 0), "");
    // A column made too narrow for its date cuts it too.
    View().header()->resizeSection(2, 30);
    EXPECT_EQ(tipAt(1 - longRow, 2), View().model()->index(1 - longRow, 2).data().toString().toStdString());
    QToolTip::hideText();
}

// Every top-level window shows the program's icon, from the Introduction before the main window
// exists to the message boxes and file dialogs.
TEST(DesktopIcons, EveryTopLevelWindowCarriesTheProgramIcon)
{
    testutil::TempDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(settings.path()));
    prompts::SetShiftQuery([] { return false; });
    const QImage expected = AppIcon().pixmap(32).toImage();
    auto sameIcon = [&](const QWidget& w) { return w.windowIcon().pixmap(32).toImage() == expected; };

    std::vector<std::string> checked;
    CModalDialog::SetModalHandler([&](CModalDialog& dialog) {
        EXPECT_TRUE(sameIcon(dialog)) << dialog.objectName().toStdString();
        checked.push_back(dialog.objectName().toStdString());
        return int(QDialog::Rejected);
    });
    {
        CTavrelApp app;
        ASSERT_TRUE(app.InitInstance()); // shows the Introduction
        CMainFrame* frame = app.MainFrame();
        ASSERT_NE(frame, nullptr);
        EXPECT_TRUE(sameIcon(*frame));
        CAboutDialog about(frame);
        about.DoModal();
        COptionsDialog options(frame);
        options.DoModal();
        CFileDetails details(nullptr, frame);
        details.DoModal();
        CSetDatesDialog dates("x.txt", frame);
        EXPECT_TRUE(sameIcon(dates));
        CHelpWindow help;
        EXPECT_TRUE(sameIcon(help));
        QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tavrel"), QStringLiteral("text"),
                        QMessageBox::Ok, frame);
        EXPECT_TRUE(sameIcon(box));
        QFileDialog files(frame);
        EXPECT_TRUE(sameIcon(files));
        app.MainFrame()->close();
    }
    EXPECT_EQ(checked.size(), 4u);
    CModalDialog::SetModalHandler(nullptr);
    prompts::SetShiftQuery(nullptr);
}

} // namespace
