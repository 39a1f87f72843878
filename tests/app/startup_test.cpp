// Start-up and shutdown: settings before any window, the Introduction's rules, the frame and view
// as the stored settings say, settings written only at a normal exit, command-line paths.
#include "app/command_routes.h"
#include "app_fixture.h"

#include "app/intro_dialog.h"
#include "app/main_frame.h"
#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "core/settings.h"
#include "filelist/list_model.h"
#include "kit/ave_char_width.h"
#include "res/resource_ids.h"

#include <QCheckBox>
#include <QHeaderView>
#include <QTest>

namespace {

// Reads through a new QSettings object on each call. A missing key gives a null QVariant, which is
// how a test tells "never stored" from a stored value.
QVariant Stored(const char* name)
{
    QSettings st("Orrindale Software", "Tavrel");
    return st.value(QStringLiteral("Settings/") + QLatin1String(name));
}

// The QSettings object is destroyed on return, so the value is handed over before the application
// starts and reads it.
void Store(const char* name, const QVariant& value)
{
    QSettings st("Orrindale Software", "Tavrel");
    st.setValue(QStringLiteral("Settings/") + QLatin1String(name), value);
}

// Ok leaves the check box as it was shown. The other two clear it first and then accept or reject
// the dialog, which shows whether a cleared box counts without OK.
enum class Close { Ok, UncheckOk, UncheckEscape };

class StartupTest : public AppTest {
  protected:
    // Runs the Introduction (if start-up shows it) as the user would close it.
    void AnswerIntro(Close close)
    {
        CModalDialog::SetModalHandler([this, close](CModalDialog& dialog) {
            m_modalRuns.push_back(dialog.objectName().toStdString());
            m_frameExistedAtIntro = m_app->MainFrame() != nullptr;
            m_dateFormatAtIntro = Process().DateFormat;
            auto* box = dialog.findChild<QCheckBox*>(QString::number(IDC_INTRO_SHOW_NEXT_TIME));
            m_boxTickedAtIntro = box && box->isChecked();
            if (close != Close::Ok && box)
                box->setChecked(false);
            if (close == Close::UncheckEscape) {
                dialog.reject();
                return int(QDialog::Rejected);
            }
            dialog.accept();
            return int(QDialog::Accepted);
        });
    }

    CTavrelApp* m_app = nullptr; // the one starting up
    // These start at the opposite of what the test expects, so a handler that never ran cannot
    // look like a success.
    bool m_frameExistedAtIntro = true;
    int m_dateFormatAtIntro = -1;
    bool m_boxTickedAtIntro = false;
};

TEST_F(StartupTest, IntroductionRules)
{
    struct Case {
        int storedShowIntro;
        bool shift;
        Close close;
        bool shown;
        int showIntroAfter;
    };
    const Case cases[] = {
        {1, false, Close::UncheckOk, true, 0},     // clearing the box and OK turns it off
        {0, false, Close::Ok, false, 0},           // off: not shown
        {0, true, Close::Ok, true, 1},             // Shift shows it, ticked: OK turns it on again
        {1, false, Close::UncheckEscape, true, 1}, // Escape keeps the value
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ShowIntro " << c.storedShowIntro << " shift " << c.shift);
        QSettings("Orrindale Software", "Tavrel").clear();
        Store("ShowIntro", c.storedShowIntro);
        Store("DateFormat", 2);
        m_modalRuns.clear();
        prompts::SetShiftQuery([&] { return c.shift; });
        AnswerIntro(c.close);

        CTavrelApp app;
        m_app = &app;
        ASSERT_TRUE(app.InitInstance());
        EXPECT_EQ(m_modalRuns.size(), c.shown ? 1u : 0u);
        if (c.shown) {
            EXPECT_EQ(m_modalRuns.front(), std::to_string(IDD_INTRO));
            EXPECT_FALSE(m_frameExistedAtIntro); // before the main window
            EXPECT_EQ(m_dateFormatAtIntro, 2);   // after the settings
            EXPECT_TRUE(m_boxTickedAtIntro);
        }
        EXPECT_EQ(Process().ShowIntro, c.showIntroAfter);
        // Nothing is written before a normal exit.
        EXPECT_EQ(Stored("ShowIntro").toInt(), c.storedShowIntro);
        app.MainFrame()->close();
        EXPECT_EQ(app.ExitInstance(), 0);
        EXPECT_EQ(Stored("ShowIntro").toInt(), c.showIntroAfter);
    }
}

TEST_F(StartupTest, WindowAndViewFollowTheSettingsAndExitStoresThem)
{
    Store("ShowIntro", 0);
    Store("SizeFormat", 0);
    CTavrelApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrame* frame = app.MainFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_EQ(frame->windowTitle().toStdString(), "Tavrel");
    EXPECT_EQ(frame->MessageText().toStdString(), " ");
    EXPECT_GT(Process().AveCharWidth, 0);
    // Widths in AveCharWidth units; a column whose heading or dates would not fit is wider.
    const int widths[] = {22, 10, 18, 18, 18};
    QHeaderView* header = frame->ActiveView()->header();
    EXPECT_EQ(header->sectionSize(0), widths[0] * Process().AveCharWidth);
    for (int column = 1; column < 5; ++column)
        EXPECT_GE(header->sectionSize(column), widths[column] * Process().AveCharWidth);
    const int measured = Process().AveCharWidth;
    Process().AveCharWidth = 20;
    CTavrelView wide{ViewSetup()};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(wide.header()->sectionSize(column), widths[column] * 20);
    Process().AveCharWidth = measured;

    Process().SizeFormat = 1;
    AddFile(*frame->ActiveView(), "a.txt");
    EXPECT_EQ(frame->windowTitle().toStdString(), "Tavrel"); // also with a row
    frame->close();
    EXPECT_FALSE(Stored("WindowPlacement").isNull()); // stored at close
    EXPECT_EQ(Stored("SizeFormat").toInt(), 0);       // not before the exit
    app.ExitInstance();
    EXPECT_EQ(Stored("SizeFormat").toInt(), 1);
}

TEST_F(StartupTest, CommandLinePathsAreAddedAsADropAddsThem)
{
    Store("ShowIntro", 0);
    Store("DeepFileOpen", 1);
    const std::string file = m_files.write("named.txt", "x");
    m_files.write("tree/one.txt", "1");
    m_files.write("tree/deeper/two.txt", "2");
    CTavrelApp app;
    ASSERT_TRUE(app.InitInstance({file, m_files.path() + "/tree", "/no/such/file.txt"}));
    const CListControl& list = app.MainFrame()->ActiveView()->List();
    QTRY_COMPARE_WITH_TIMEOUT(list.GetItemCount(), 3, 30000); // the folder walked by the drop's rule
    // The named file is a recent file, as a dropped one is; the walked ones are not.
    ASSERT_EQ(app.RecentFiles().Count(), 1);
    EXPECT_EQ(app.RecentFiles().At(0), file);
}

TEST_F(StartupTest, SettingsOfWrongTypesAndAbsurdNumbersStartTheProgram)
{
    QSettings st("Orrindale Software", "Tavrel");
    st.setValue("Settings/ShowIntro", "yes please");
    st.setValue("Settings/DateFormat", 99999);
    st.setValue("Settings/SizeFormat", QStringList{"a", "b"});
    st.setValue("Settings/OpenFileFolder", 42);
    st.setValue("Settings/WindowPlacement", QByteArray(44, '\xff'));
    st.setValue("Recent File List/File1", QStringList{"x", "y"});
    st.setValue("Recent File List/File2", 7);
    st.setValue("Recent File List/File3", "");
    st.sync();

    CTavrelApp app;
    ASSERT_TRUE(app.InitInstance());
    EXPECT_EQ(app.RecentFiles().Count(), 0);
    AddFile(*app.MainFrame()->ActiveView(), "shown.txt", 1500);
    app.MainFrame()->ActiveView()->viewport()->repaint(); // formats every cell with DateFormat 99999
    EXPECT_FALSE(app.MainFrame()->geometry().isEmpty());
    app.MainFrame()->close();
    app.ExitInstance();
}

} // namespace
