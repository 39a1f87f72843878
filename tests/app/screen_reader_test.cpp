// What a screen reader is told, as the accessibility events the bridge turns into AT-SPI signals:
// one selection change per change of the list's selected rows however many rows it covers, the
// focused row when focus comes back to the list, the new value of a Set File Dates field stepped
// with the up and down keys, the file in the dialog's name, and the first item of a context menu
// opened from the keyboard; a File Details list's focused row whenever the focus comes to it; the
// main window active again, and its focus told, after a file dialog is answered with Return; and,
// heard on the accessibility bus itself, a command's summary announced from the status bar.
#include "app_fixture.h"
#include "atspi_listener.h"

#include "dates/set_dates_dialog.h"
#include "dates/spin_button.h"
#include "details/file_details.h"
#include "details/file_details_page.h"
#include "filelist/file_list.h"
#include "res/resource_ids.h"

#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QStatusTipEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <vector>

namespace {

struct Heard {
    QAccessible::Event type;
    QObject* object;
    int child;
    QString text; // a value's or a text's new value
};
std::vector<Heard>* g_heard = nullptr;

void Record(QAccessibleEvent* event)
{
    if (!g_heard)
        return;
    Heard heard{event->type(), event->object(), event->child(), {}};
    if (event->type() == QAccessible::ValueChanged)
        heard.text = static_cast<QAccessibleValueChangeEvent*>(event)->value().toString();
    else if (event->type() == QAccessible::TextUpdated)
        heard.text = static_cast<QAccessibleTextUpdateEvent*>(event)->textInserted();
    g_heard->push_back(heard);
}

// Activates window and waits until the X server agrees: a focus change it reports late can take
// an activation back.
bool ActivateSteadily(QWidget* window)
{
    for (int attempt = 0; attempt < 5; ++attempt) {
        window->activateWindow();
        if (QTest::qWaitForWindowActive(window)) {
            QTest::qWait(200);
            if (window->isActiveWindow())
                return true;
        }
    }
    return false;
}

class ScreenReaderTest : public FrameTest {
  protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        g_heard = &m_heard;
        m_previous = QAccessible::installUpdateHandler(Record);
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            GTEST_SKIP()
                << "the offscreen platform has no accessibility bridge (the test Accessibility.ScreenReader "
                   "runs these under X with a session bus and at-spi2-core)";
        // The platform's bridge turns on once it has reached the accessibility bus.
        if (!QTest::qWaitFor([] { return QAccessible::isActive(); }, 5000))
            GTEST_SKIP()
                << "no accessibility bridge is active: run under X with a session bus and at-spi2-core "
                   "(the test Accessibility.ScreenReader does)";
    }
    void TearDown() override
    {
        QAccessible::installUpdateHandler(m_previous);
        g_heard = nullptr;
        FrameTest::TearDown();
    }
    CTavrelView& View() { return *m_frame->ActiveView(); }
    // Rows of one real file listed under many names: the list need not stat them.
    void AddRows(int count)
    {
        const std::string path = m_files.write("row.txt", "x");
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data));
        for (int i = 0; i < count; ++i)
            View().FileList().AddFileEntry(CListControl::kAppend, data, path + std::to_string(i));
    }
    int Count(QAccessible::Event type, QObject* object) const
    {
        int n = 0;
        for (const Heard& heard : m_heard)
            n += heard.type == type && heard.object == object;
        return n;
    }

    std::vector<Heard> m_heard;
    QAccessible::UpdateHandler m_previous = nullptr;
};

TEST_F(ScreenReaderTest, OneSelectionChangePerChangeOfTheSelectedRows)
{
    struct Case {
        const char* what;
        int rows;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    for (const Case& c : {Case{"Shift+End over 60 rows", 60, Qt::Key_End, Qt::ShiftModifier},
                          Case{"Ctrl+A over 100,000 rows", 100000, Qt::Key_A, Qt::ControlModifier}}) {
        SCOPED_TRACE(c.what);
        View().FileList().RemoveAllItems();
        AddRows(c.rows);
        View().setFocus();
        View().setCurrentIndex(View().model()->index(0, 0));
        m_heard.clear();
        QTest::keyClick(&View(), c.key, c.modifiers);
        EXPECT_EQ(View().selectionModel()->selectedRows().size(), c.rows);
        EXPECT_EQ(Count(QAccessible::SelectionWithin, &View()), 1);
    }
}

TEST_F(ScreenReaderTest, FocusComingBackToTheListNamesTheFocusedRow)
{
    AddRows(5);
    View().setFocus();
    View().setCurrentIndex(View().model()->index(3, 0));
    QLineEdit elsewhere(m_frame.get());
    elsewhere.show();
    elsewhere.setFocus();
    m_heard.clear();
    View().setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(View().hasFocus());
    QCoreApplication::processEvents();
    const int columns = View().model()->columnCount();
    const int headingRow = View().header()->isHidden() ? 0 : 1;
    // What the screen reader is left on: the row, not the list alone.
    const Heard* last = nullptr;
    for (const Heard& heard : m_heard)
        if (heard.type == QAccessible::Focus)
            last = &heard;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->object, &View());
    EXPECT_EQ(last->child, (3 + headingRow) * columns);
}

TEST_F(ScreenReaderTest, KeyboardContextMenuHighlightsItsFirstItem)
{
    AddRows(3);
    View().setFocus();
    View().setCurrentIndex(View().model()->index(1, 0));
    QString highlighted, first; // the menu and its actions are gone once it is answered
    CTavrelView::SetContextMenuRunner([&](QMenu& menu, const QPoint& at) {
        menu.popup(at);
        QCoreApplication::processEvents();
        if (menu.activeAction())
            highlighted = menu.activeAction()->text();
        if (!menu.actions().isEmpty())
            first = menu.actions().first()->text();
        menu.close();
        return nullptr;
    });
    QTest::keyClick(&View(), Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(highlighted, first);
}

TEST_F(ScreenReaderTest, SetFileDatesTellsSteppedValuesAndNamesItsFile)
{
    CSetDatesDialog dialog("report.txt", m_frame.get());
    dialog.show();
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(&dialog)
                    ->text(QAccessible::Name)
                    .contains(QStringLiteral("report.txt")));
    const auto spins = dialog.findChildren<CSpinButton*>();
    ASSERT_FALSE(spins.isEmpty());
    CSpinButton* spin = spins.first();
    QLineEdit* field = spin->Buddy();
    field->setFocus();
    for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down}) {
        m_heard.clear();
        QTest::keyClick(field, key);
        const QString now = field->text();
        bool value = false, text = false;
        for (const Heard& heard : m_heard) {
            value |= heard.type == QAccessible::ValueChanged && heard.object == spin && heard.text == now;
            text |= heard.type == QAccessible::TextUpdated && heard.object == field && heard.text == now;
        }
        EXPECT_TRUE(value) << now.toStdString();
        EXPECT_TRUE(text) << now.toStdString();
    }
}

TEST_F(ScreenReaderTest, AFileDetailsListTellsItsFocusedRowEachTimeTheFocusComes)
{
    // A program's Version page lists its facts, rows whatever the program.
    const std::string program = "/bin/ls";
    win::WIN32_FIND_DATA data;
    ASSERT_TRUE(FindFile(program, data));
    const auto entry = CFileEntry::Create(program, data.cFileName);
    CFileList::CopyFindData(*entry, data);
    CFileDetails sheet(entry.get(), m_frame.get());
    sheet.show();
    sheet.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
    for (int i = 0; i < sheet.PageCount(); ++i)
        if (sheet.Page(i)->objectName() == QString::number(IDD_FILE_VERSION))
            sheet.Tabs()->setCurrentIndex(i);
    auto* list = sheet.findChild<QTreeWidget*>(QString::number(IDC_VERSION_OTHER_LIST));
    ASSERT_NE(list, nullptr);
    ASSERT_GT(list->topLevelItemCount(), 0);
    const int firstCell = (list->header()->isHidden() ? 0 : 1) * list->columnCount();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(ActivateSteadily(&sheet));
        sheet.Tabs()->tabBar()->setFocus(Qt::TabFocusReason);
        m_heard.clear();
        list->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(list->hasFocus());
        QCoreApplication::processEvents();
        // What the screen reader is left on: the row, not the list alone.
        const Heard* last = nullptr;
        for (const Heard& heard : m_heard)
            if (heard.type == QAccessible::Focus)
                last = &heard;
        ASSERT_NE(last, nullptr);
        EXPECT_EQ(last->object, list);
        EXPECT_EQ(last->child, firstCell);
    }
}

TEST_F(ScreenReaderTest, AFileDialogAcceptedWithReturnLeavesTheMainWindowActive)
{
    const std::string a = m_files.write("a.txt", "a"), b = m_files.write("b.txt", "b");
    const std::string list = m_files.write("release.flt", a + "\n" + b + "\n");
    const struct {
        unsigned command;
        std::string typed;
    } cases[] = {{ID_OPEN_FILE_LIST, list}, {ID_OPEN_FOLDER, m_files.path()}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        View().FileList().RemoveAllItems();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        // The real dialog, answered from the keyboard as a user does: the name typed, then Return.
        QString typedInto;
        QTimer::singleShot(0, [&] {
            const bool opened = QTest::qWaitFor(
                [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()); }, 5000);
            QPointer<QFileDialog> dialog =
                opened ? qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) : nullptr;
            if (dialog && ActivateSteadily(dialog)) {
                QWidget* field = QApplication::focusWidget();
                typedInto = field ? QString::fromLatin1(field->metaObject()->className()) : QString();
                if (field) {
                    QTest::keyClicks(field, QString::fromStdString(c.typed));
                    QTest::keyClick(field, Qt::Key_Return);
                }
            }
            if (dialog && dialog->isVisible())
                dialog->reject(); // never left open
        });
        m_heard.clear();
        m_frame->OnCmdMsg(c.command);
        ASSERT_EQ(typedInto, QStringLiteral("QLineEdit"));
        ASSERT_GE(View().List().GetItemCount(), 2);
        EXPECT_TRUE(QTest::qWaitFor([&] { return m_frame->isActiveWindow(); }, 3000));
        // The focus is back in the main window, and the screen reader is told where.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                const QList<QWidget*> inFrame = m_frame->findChildren<QWidget*>();
                for (const Heard& heard : m_heard)
                    if (heard.type == QAccessible::Focus && inFrame.contains(heard.object))
                        return true;
                return false;
            },
            3000));
    }
}

TEST_F(ScreenReaderTest, ACommandsSummaryIsAnnouncedFromTheStatusBar)
{
    // What the bridge sends, not what the recorder would catch before it.
    QAccessible::installUpdateHandler(m_previous);
    CAtSpiListener listener;
    ASSERT_EQ(listener
                  .Start({QStringLiteral("object:state-changed:showing"),
                          QStringLiteral("object:property-change:accessible-name")})
                  .toStdString(),
              "");
    const QString summary = QStringLiteral("Changed the dates of 3 files");
    auto announcement = [&]() -> const CAtSpiListener::Heard* {
        for (const CAtSpiListener::Heard& heard : listener.Signals())
            if (heard.member == QLatin1String("StateChanged") && heard.kind == QLatin1String("showing") &&
                heard.detail1 == 1 && listener.Name(heard) == summary)
                return &heard;
        return nullptr;
    };
    // The bridge learns of a new listener from the registry a moment later.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            m_frame->SetResultText(summary);
            return announcement() != nullptr;
        },
        10000))
        << listener.Signals().size() << " other signals heard";
    // A notification in a status bar: read out as it appears, without its role.
    const CAtSpiListener::Heard heard = *announcement();
    EXPECT_EQ(listener.RoleName(heard).toStdString(), "notification");
    EXPECT_EQ(listener.ParentRoleName(heard).toStdString(), "status bar");

    // A toolbar button's prompt in the same place is not announced.
    listener.Clear();
    QStatusTipEvent tip(QStringLiteral("Open files"));
    QCoreApplication::sendEvent(m_frame.get(), &tip);
    ASSERT_EQ(m_frame->MessageText(), QStringLiteral("Open files"));
    QTest::qWait(300);
    for (const CAtSpiListener::Heard& h : listener.Signals())
        EXPECT_FALSE(h.member == QLatin1String("StateChanged") && h.path == heard.path)
            << h.kind.toStdString();
}

} // namespace
