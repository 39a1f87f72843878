// The Options mapping, the About animation driven tick by tick, and help: the topic of each
// request and F1 in the dialogs.
#include "app/command_routes.h"
#include "app_fixture.h"

#include "app/about_dialog.h"
#include "app/intro_dialog.h"
#include "app/main_frame.h"
#include "app/options_dialog.h"
#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "core/settings.h"
#include "filelist/list_model.h"
#include "kit/app_services.h"
#include "kit/help_window.h"
#include "res/resource_ids.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeySequence>
#include <QPointer>
#include <QScreen>
#include <QTest>
#include <QTextBrowser>

#include <set>

namespace {

class DialogsTest : public AppTest {
  protected:
    void SetUp() override { AppTest::SetUp(); }
    CAppServices m_services; // the help window of the test
    // Runs Options from the view; act toggles boxes, then OK or Cancel.
    bool RunOptions(CTavrelView& view, const std::function<void(COptionsDialog&)>& act, bool ok)
    {
        bool ran = false;
        CModalDialog::SetModalHandler([&](CModalDialog& dialog) {
            ran = true;
            auto& options = static_cast<COptionsDialog&>(dialog);
            act(options);
            if (ok) {
                dialog.accept();
                return int(QDialog::Accepted);
            }
            dialog.reject();
            return int(QDialog::Rejected);
        });
        view.OnCmdMsg(ID_OPTIONS);
        return ran;
    }
    static QCheckBox* Box(QDialog& dialog, unsigned id)
    {
        return dialog.findChild<QCheckBox*>(QString::number(id));
    }
};

TEST_F(DialogsTest, OptionsMapping)
{
    CTavrelView view{ViewSetup()};
    struct Case {
        int dateFormat;
        bool seconds, clock; // the boxes as the dialog opens
        bool setSeconds, setClock;
        int after;
    };
    const Case cases[] = {
        {2, false, true, false, true, 2}, // DateFormat 2: only the 24-hour box; OK keeps 2
        {1, true, false, true, true, 3},  // both ticked: 3
        {3, true, true, false, false, 0}, // both cleared: 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dateFormat);
        Process().DateFormat = c.dateFormat;
        EXPECT_TRUE(RunOptions(
            view,
            [&](COptionsDialog& d) {
                EXPECT_EQ(Box(d, IDC_SHOW_SECONDS)->isChecked(), c.seconds);
                EXPECT_EQ(Box(d, IDC_24_HOUR_CLOCK)->isChecked(), c.clock);
                Box(d, IDC_SHOW_SECONDS)->setChecked(c.setSeconds);
                Box(d, IDC_24_HOUR_CLOCK)->setChecked(c.setClock);
            },
            true));
        EXPECT_EQ(Process().DateFormat, c.after);
    }

    // The other five boxes map one to one; a stored 5 shows ticked and comes back as 1.
    Process().SizeFormat = 5;
    Process().FilterNonExes = 0;
    Process().DeepFileOpen = 1;
    Process().PrintPath = 1;
    Process().ExportPath = 0;
    RunOptions(
        view,
        [&](COptionsDialog& d) {
            EXPECT_TRUE(Box(d, IDC_SIZE_IN_KB)->isChecked());
            EXPECT_FALSE(Box(d, IDC_EXES_ONLY)->isChecked());
            EXPECT_TRUE(Box(d, IDC_OPEN_SUBFOLDERS)->isChecked());
            EXPECT_TRUE(Box(d, IDC_PRINT_FULL_PATHS)->isChecked());
            EXPECT_FALSE(Box(d, IDC_EXPORT_FULL_PATHS)->isChecked());
            Box(d, IDC_EXES_ONLY)->setChecked(true);
            Box(d, IDC_PRINT_FULL_PATHS)->setChecked(false);
        },
        true);
    EXPECT_EQ(Process().SizeFormat, 1);
    EXPECT_EQ(Process().FilterNonExes, 1);
    EXPECT_EQ(Process().DeepFileOpen, 1);
    EXPECT_EQ(Process().PrintPath, 0);
    EXPECT_EQ(Process().ExportPath, 0);
}

TEST_F(DialogsTest, OptionsCancelChangesNothingAndOkRepaintsAtOnce)
{
    CTavrelView view{ViewSetup()};
    AddFile(view, "a.txt", 2000);
    view.resize(600, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    int paints = 0;
    struct PaintCounter : QObject {
        int* count;
        explicit PaintCounter(int* c) : count(c) {}
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::Paint)
                ++*count;
            return false;
        }
    } counter(&paints);
    view.viewport()->installEventFilter(&counter);

    Process().SizeFormat = 0;
    Process().DateFormat = 2;
    RunOptions(
        view,
        [&](COptionsDialog& d) {
            for (unsigned id : {IDC_SIZE_IN_KB, IDC_SHOW_SECONDS, IDC_24_HOUR_CLOCK, IDC_EXES_ONLY})
                Box(d, id)->toggle();
        },
        false);
    EXPECT_EQ(Process().SizeFormat, 0);
    EXPECT_EQ(Process().DateFormat, 2);
    EXPECT_EQ(Process().FilterNonExes, 0);
    EXPECT_EQ(paints, 0);
    EXPECT_EQ(view.model()->data(view.model()->index(0, 1)).toString().toStdString(), "2,000");

    RunOptions(
        view, [&](COptionsDialog& d) { Box(d, IDC_SIZE_IN_KB)->setChecked(true); }, true);
    EXPECT_EQ(Process().SizeFormat, 1);
    EXPECT_GT(paints, 0); // drawn again before the command returns
    EXPECT_EQ(view.model()->data(view.model()->index(0, 1)).toString().toStdString(), "2KB");
}

TEST_F(DialogsTest, AboutAnimationFrameSequence)
{
    CAboutDialog about;
    // Returns at once, so DoModal sets the dialog up without waiting for a user.
    CModalDialog::SetModalHandler([](CModalDialog&) { return int(QDialog::Accepted); });
    about.DoModal(); // initialises: the timer runs at 200 ms, the place of control 130 is taken
    EXPECT_TRUE(about.Timer().isActive());
    EXPECT_EQ(about.Timer().interval(), 200);
    EXPECT_FALSE(about.IconRect().isEmpty());
    EXPECT_EQ(about.Frame(), 0);

    std::vector<int> frames;
    // 9 * 4 = 36 ticks for the slow frames and 16 * 2 = 32 for two rounds of the fast ones, 68 in
    // all. OnTimer is called by hand, so the result does not depend on real time.
    for (int tick = 0; tick < 9 * 4 + 16 * 2; ++tick) {
        about.OnTimer();
        frames.push_back(about.Frame());
    }
    // The frame is noted after each tick: ticks 1 to 8 give 0, tick 9 gives 1, and tick 36 gives
    // 4.
    std::vector<int> expected;
    for (int frame = 0; frame < 4; ++frame) // frames 0-3: nine ticks each (the first eight
        for (int i = 0; i < 9; ++i)         // ticks of frame 0 keep it, the ninth moves on)
            expected.push_back(i < 8 ? frame : frame + 1);
    // The slow part already ended on 4, so a round begins at 5; the value 20 stands for the step
    // from 19 back to 4. Each round thus adds 5 to 19 and then 4, 16 entries.
    for (int cycle = 0; cycle < 2; ++cycle) // then 4-19, one tick each, over and over
        for (int frame = 5; frame <= 20; ++frame)
            expected.push_back(frame > 19 ? 4 : frame);
    EXPECT_EQ(frames, expected);

    CAboutDialog reopened; // every opening starts at frame 0
    EXPECT_EQ(reopened.Frame(), 0);
}

TEST_F(DialogsTest, HelpTopicsAndF1)
{
    struct Case {
        unsigned resourceId;
        unsigned topic;
    };
    for (const Case& c : {Case{134, 134}, Case{136, 136}, Case{200, 200}, Case{201, 200}, Case{202, 200},
                          Case{100, 0}, Case{128, 0}, Case{101, 0}, Case{0, 0}}) {
        m_helpTopics.clear();
        ShowHelp(HelpTopicOf(c.resourceId));
        EXPECT_EQ(m_helpTopics, std::vector<unsigned>{c.topic}) << c.resourceId;
    }

    CTavrelApp app;
    CMainFrame frame(&app.Document(), &app, &app.RecentFiles());
    m_helpTopics.clear();
    frame.RouteCommand(ID_QUICK_TIPS);
    frame.RouteCommand(ID_HELP_FINDER);
    EXPECT_EQ(m_helpTopics, (std::vector<unsigned>{101, 0}));

    // F1 in a dialog asks for its own topic: Options 136, About the contents.
    m_helpTopics.clear();
    COptionsDialog options;
    CAboutDialog about;
    for (QDialog* dialog : {static_cast<QDialog*>(&options), static_cast<QDialog*>(&about)}) {
        dialog->show();
        dialog->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
        QTest::keyClick(dialog->focusWidget() ? dialog->focusWidget() : dialog, Qt::Key_F1);
        dialog->hide();
    }
    EXPECT_EQ(m_helpTopics, (std::vector<unsigned>{136, 0}));
}

} // namespace

namespace {

TEST_F(DialogsTest, HelpWindowShowsTheBundledPageOfEachTopic)
{
    SetHelpViewer(nullptr); // the real window
    std::set<std::string> titles;
    for (unsigned number : {0u, 101u, 134u, 136u, 200u}) {
        const auto topic = static_cast<HelpTopic>(number);
        CHelpWindow* window = CHelpWindow::Show(topic);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->Browser()->source(), CHelpWindow::PageFor(topic)) << number;
        EXPECT_FALSE(window->Browser()->toPlainText().trimmed().isEmpty()) << number;
        titles.insert(window->Browser()->documentTitle().toStdString() + "|" +
                      window->Browser()->toPlainText().left(40).toStdString());
        EXPECT_EQ(CHelpWindow::Instance(), window); // one window for every request
    }
    EXPECT_EQ(titles.size(), 5u); // five different pages
    EXPECT_EQ(CHelpWindow::PageFor(static_cast<HelpTopic>(999)), CHelpWindow::PageFor(HelpTopic::Contents));
    CHelpWindow::Instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CHelpWindow::Instance(), nullptr);
}

// The help window opens inside the screen's free area and closes with Esc and with Ctrl+W.
TEST_F(DialogsTest, HelpWindowOpensOnScreenAndClosesFromTheKeyboard)
{
    SetHelpViewer(nullptr); // the real window
    for (const QKeySequence& keys : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        CHelpWindow* window = CHelpWindow::Show(HelpTopic::Contents);
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        EXPECT_TRUE(window->screen()->availableGeometry().contains(window->geometry()))
            << window->geometry().x() << "," << window->geometry().y();
        QTest::keySequence(window, keys);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(CHelpWindow::Instance(), nullptr) << keys.toString().toStdString();
    }
}

TEST_F(DialogsTest, HelpWindowTakesInputWhileAModalDialogRunsAndOutlivesIt)
{
    SetHelpViewer(nullptr);
    QPointer<CHelpWindow> standalone = CHelpWindow::Show(HelpTopic::Contents);
    ASSERT_NE(standalone, nullptr);
    {
        QDialog dialog;
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        ASSERT_EQ(QApplication::activeModalWidget(), &dialog);
        // A window outside the running dialog is blocked: help asked for now must live in it.
        CHelpWindow* window = CHelpWindow::Show(HelpTopic::Options);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->window()->parentWidget(), &dialog);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(window->Browser()->source(), CHelpWindow::PageFor(HelpTopic::Options));
        dialog.done(QDialog::Accepted);
    }
    // The dialog gone, help stays open on its own.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_NE(CHelpWindow::Instance(), nullptr);
    EXPECT_EQ(CHelpWindow::Instance()->parentWidget(), nullptr);
    EXPECT_TRUE(CHelpWindow::Instance()->isVisible());
    CHelpWindow::Instance()->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(CHelpWindow::Instance(), nullptr);
}

} // namespace

TEST_F(DialogsTest, ColumnsFitTheFormatsChosenInOptions)
{
    Process().DateFormat = 2; // 24-hour clock without seconds: the narrowest dates
    Process().SizeFormat = 1;
    CTavrelView view{ViewSetup()};
    AddFile(view, "big.bin");
    AddFile(view, "small.bin");
    view.List().GetItemData(0)->m_nSize = 1'099'511'627'776ull; // 1 TB
    view.List().RedrawAll();
    const int dateWidthBefore = view.header()->sectionSize(2);

    // 12-hour clock with seconds, sizes in bytes.
    EXPECT_TRUE(RunOptions(
        view,
        [&](COptionsDialog& d) {
            Box(d, IDC_SHOW_SECONDS)->setChecked(true);
            Box(d, IDC_24_HOUR_CLOCK)->setChecked(false);
            Box(d, IDC_SIZE_IN_KB)->setChecked(false);
        },
        true));
    ASSERT_EQ(Process().SizeFormat, 0);
    EXPECT_GT(view.header()->sectionSize(2), dateWidthBefore);
    const QFontMetrics metrics(view.font());
    for (int row = 0; row < 2; ++row)
        for (int column = 1; column < CListModel::kColumnCount; ++column) {
            const QString text = view.model()->index(row, column).data().toString();
            EXPECT_GE(view.header()->sectionSize(column), metrics.horizontalAdvance(text) + 16)
                << row << " " << column << " " << text.toStdString();
        }

    // A larger size added later widens the Size column again.
    const int sizeWidth = view.header()->sectionSize(1);
    AddFile(view, "bigger.bin");
    view.List().GetItemData(2)->m_nSize = 18'000'000'000'000'000'000ull;
    view.List().RedrawItems(2, 2);
    EXPECT_GT(view.header()->sectionSize(1), sizeWidth);
}
