// Change Dates from the main window: the command through the route, the real dialog answered by
// clicks, the files' dates read back, and the status bar's summary line.
#include "app/main_frame.h"
#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "dates/change_dates.h"
#include "dates/change_results_window.h"
#include "dates/dates_texts.h"
#include "dates/set_dates_dialog.h"
#include "dates/undo_dates.h"
#include "filelist/tavrel_view.h"
#include "kit/prompts.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"
#include "support/test_util.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QSettings>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QUrl>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using testutil::fileTimeFromUnix;

class ViewChangeDatesTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromStdString(m_settings.path()));
        prompts::SetShiftQuery([] { return false; });
        m_frame = std::make_unique<CMainFrame>(&m_app.Document(), &m_app, &m_app.RecentFiles());
    }
    void TearDown() override
    {
        m_frame.reset();
        prompts::SetShiftQuery(nullptr);
    }
    CTavrelView& View() { return *m_frame->ActiveView(); }
    std::string AddFile(const std::string& name)
    {
        const std::string path = m_files.write(name, "bytes of " + name);
        EXPECT_TRUE(testutil::setUnixTimes(path, 1300000000, 1400000000));
        win::WIN32_FIND_DATA data;
        EXPECT_TRUE(FindFile(path, data));
        View().FileList().AddFileEntry(CListControl::kAppend, data, path);
        return path;
    }

    testutil::ScopedEnv tz{"TZ", "UTC0"};
    ScopedProcessState m_state;
    testutil::TempDir m_settings;
    testutil::TempDir m_files;
    CTavrelApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(ViewChangeDatesTest, ApplyToAllFromTheDialogAndTheSummaryLine)
{
    const std::string a = AddFile("a.exe"), locked = AddFile("locked.dll"), c = AddFile("c.txt");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    View().List().SelectAll();
    m_frame->SetMessageText("an older line");

    int dialogs = 0;
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        ++dialogs;
        parent = modal->parentWidget();
        QApplication::setActiveWindow(modal);
        ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
        QLineEdit* year = modal->findChild<QLineEdit*>("2004");
        QTest::mouseClick(year, Qt::LeftButton);
        QTest::keyClick(year, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(year, "2003");
        QTest::mouseClick(modal->findChild<QPushButton*>("1015"), Qt::LeftButton);
    });
    ASSERT_TRUE(m_frame->RouteCommand(ID_CHANGE_DATES));
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(parent, &View());

    win::WIN32_FIND_DATA da, dl, dc;
    ASSERT_TRUE(FindFile(a, da) && FindFile(locked, dl) && FindFile(c, dc));
    win::SYSTEMTIME st;
    ASSERT_TRUE(FileTimeToSystemTime(da.ftLastWriteTime, st));
    EXPECT_EQ(st.wYear, 2003);
    EXPECT_EQ(dc.ftLastWriteTime, da.ftLastWriteTime);
    EXPECT_EQ(dl.ftLastWriteTime, fileTimeFromUnix(1400000000));
    EXPECT_EQ(View().List().GetItemData(2)->m_ftLastWrite, da.ftLastWriteTime)
        << "the row shows the new date";

    const QString line = m_frame->MessageText();
    // The read-only file could not be changed; the other two kept their creation dates where
    // the temporary folder's file system cannot set one (most can't).
    EXPECT_TRUE(line == "1 file not changed, now selected: 1 read-only" ||
                line ==
                    "1 file not changed, now selected: 1 read-only; creation date not supported on 2 files")
        << line.toStdString();
    // The file not changed is the selection now, focused and in view, ready to be mended.
    const int lockedRow = View().List().FindByPath(locked);
    EXPECT_EQ(View().List().GetSelectedCount(), 1);
    EXPECT_TRUE(View().List().IsSelected(lockedRow));
    EXPECT_EQ(View().currentIndex().row(), lockedRow);

    // A run in which every file takes every date asked says so.
    ASSERT_EQ(::chmod(locked.c_str(), 0644), 0);
    Process().ChangeChecks.creation = 0;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::mouseClick(modal->findChild<QPushButton*>("1015"), Qt::LeftButton);
    });
    View().OnCmdMsg(ID_CHANGE_DATES);
    EXPECT_EQ(m_frame->MessageText().toStdString(), "Changed the dates of 1 file") << "the one selected";
}

// Files dropped while the dialog is up wait until Change Dates has ended: no row comes or moves
// under the running command, and the dropped file is not changed by it.
TEST_F(ViewChangeDatesTest, ADropDuringTheDialogWaitsForTheCommandToEnd)
{
    const std::string b = AddFile("b.txt"), d = AddFile("d.txt");
    View().List().SelectAll();
    testutil::TempDir elsewhere;
    const std::string dropped = elsewhere.write("a-dropped.txt", "dropped bytes");
    ASSERT_TRUE(testutil::setUnixTimes(dropped, 1300000000, 1400000000));

    int rowsDuringDialog = -1;
    QTimer::singleShot(0, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QMimeData mime;
        mime.setUrls({QUrl::fromLocalFile(QString::fromStdString(dropped))});
        const QPoint at(m_frame->width() / 2, m_frame->height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_frame.get(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(m_frame.get(), &drop);
        QTest::qWait(250); // the dialog's event loop runs on meanwhile
        rowsDuringDialog = View().List().GetItemCount();
        modal->findChild<QLineEdit*>("2004")->setText("2003");
        QTest::mouseClick(modal->findChild<QPushButton*>("1015"), Qt::LeftButton);
    });
    View().OnCmdMsg(ID_CHANGE_DATES);
    EXPECT_EQ(rowsDuringDialog, 2) << "the drop was gathered under the running command";
    for (const std::string& path : {b, d}) {
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data));
        EXPECT_NE(data.ftLastWriteTime, fileTimeFromUnix(1400000000)) << path;
    }
    // Once the command has ended, the drop is gathered.
    EXPECT_TRUE(QTest::qWaitFor([&] { return View().List().GetItemCount() == 3; }, 30000));
    win::WIN32_FIND_DATA data;
    ASSERT_TRUE(FindFile(dropped, data));
    EXPECT_EQ(data.ftLastWriteTime, fileTimeFromUnix(1400000000));
    EXPECT_EQ(testutil::readFile(dropped), "dropped bytes");
}

// Where the clocks skip midnight, a file dated that day opens the dialog and is changed without
// any complaint: the date-only group means the day's first instant. One file is in a folder only
// ours (changed by name), the other where others may write (through its checked handle).
TEST_F(ViewChangeDatesTest, AMidnightDaylightSavingDayNeverBlocksTheDialog)
{
    testutil::ScopedEnv santiago{"TZ", "America/Santiago"};
    std::vector<QString> messages;
    prompts::SetMessageHandler(
        [&](QWidget*, const QString& text, const QString&) { messages.push_back(text); });
    const std::string paths[] = {AddFile("report.txt"), AddFile("shared/report.txt")};
    ASSERT_EQ(::chmod(m_files.file("shared").c_str(), 01777), 0);
    // 2022-09-11 15:20:07 -03 for both dates, the day whose midnight never came there.
    const timespec times[2] = {{1662920407, 0}, {1662920407, 0}};
    for (const std::string& path : paths)
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    View().FileList().Refresh();
    View().List().SelectAll();
    Process().ChangeChecks.creation = 0;

    int stillOpen = 0;
    auto answer = [&] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QTest::mouseClick(modal->findChild<QPushButton*>("1"), Qt::LeftButton); // Apply To File, as shown
        if (QApplication::activeModalWidget() == modal) {
            ++stillOpen;
            QTest::mouseClick(modal->findChild<QPushButton*>("2"), Qt::LeftButton);
        }
    };
    // One dialog per file: the next one is answered once the first has gone.
    QTimer::singleShot(0, [&] {
        answer();
        QTimer::singleShot(0, answer);
    });
    View().OnCmdMsg(ID_CHANGE_DATES);
    prompts::SetMessageHandler(nullptr);
    EXPECT_EQ(stillOpen, 0);
    EXPECT_TRUE(messages.empty()) << messages.front().toStdString();
    for (const std::string& path : paths) {
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data));
        EXPECT_EQ(data.ftLastWriteTime, fileTimeFromUnix(1662920407)) << "the time left as shown: " << path;
        EXPECT_EQ(data.ftLastAccessTime, fileTimeFromUnix(1662868800))
            << "the day's first instant, 01:00 -03: " << path;
    }
}

// Answers the next Set File Dates dialog with "Apply To All Files" on the year typed in.
void ApplyToAllWithYear(const char* year)
{
    QTimer::singleShot(0, [year] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        QApplication::setActiveWindow(modal);
        ASSERT_TRUE(QTest::qWaitForWindowActive(modal));
        QLineEdit* field = modal->findChild<QLineEdit*>("2004");
        QTest::mouseClick(field, Qt::LeftButton);
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(field, year);
        QTest::mouseClick(modal->findChild<QPushButton*>("1015"), Qt::LeftButton);
    });
}

TEST_F(ViewChangeDatesTest, UndoPutsBackTheLastChangeAndRefusesAReplacedFile)
{
    const std::string a = AddFile("a.exe"), b = AddFile("b.dll"), gone = AddFile("replaced.txt");
    Process().ChangeChecks.creation = 0;
    QAction* undo = m_frame->CommandAction(ID_UNDO_CHANGE_DATES);
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->text().toStdString(), "&Undo Change Dates");
    EXPECT_TRUE(undo->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Z"))))
        << "shown beside the item";
    EXPECT_FALSE(m_frame->IsCommandEnabled(ID_UNDO_CHANGE_DATES)) << "grayed: nothing to undo";
    EXPECT_FALSE(undo->isEnabled());

    View().List().SelectAll();
    ApplyToAllWithYear("2003");
    ASSERT_TRUE(m_frame->RouteCommand(ID_CHANGE_DATES));
    m_frame->UpdateCommandStates();
    win::WIN32_FIND_DATA changed;
    ASSERT_TRUE(FindFile(a, changed));
    ASSERT_NE(changed.ftLastWriteTime, fileTimeFromUnix(1400000000));
    // A second run replaces the first: undo goes back to the 2003 dates, not the originals.
    ApplyToAllWithYear("2005");
    ASSERT_TRUE(m_frame->RouteCommand(ID_CHANGE_DATES));
    m_frame->UpdateCommandStates();
    EXPECT_TRUE(undo->isEnabled());
    win::WIN32_FIND_DATA second;
    ASSERT_TRUE(FindFile(a, second));
    ASSERT_NE(second.ftLastWriteTime, changed.ftLastWriteTime);

    // A build step writes a new file under one of the names.
    const std::string fresh = m_files.write("fresh", "new contents");
    ASSERT_TRUE(testutil::setUnixTimes(fresh, 1600000000, 1600000000));
    ASSERT_EQ(::rename(fresh.c_str(), gone.c_str()), 0);

    m_frame->show();
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
    for (const std::string& path : {a, b}) {
        win::WIN32_FIND_DATA now;
        ASSERT_TRUE(FindFile(path, now));
        EXPECT_EQ(now.ftLastWriteTime, changed.ftLastWriteTime) << path;
        EXPECT_EQ(now.ftLastAccessTime, changed.ftLastAccessTime) << path;
        const int row = View().List().FindByPath(path);
        EXPECT_EQ(View().List().GetItemData(row)->m_ftLastWrite, changed.ftLastWriteTime)
            << "the row is read again";
    }
    win::WIN32_FIND_DATA replaced;
    ASSERT_TRUE(FindFile(gone, replaced));
    EXPECT_EQ(replaced.ftLastWriteTime, fileTimeFromUnix(1600000000)) << "the new file keeps its own dates";
    EXPECT_EQ(m_frame->MessageText().toStdString(),
              "Dates put back on 2 files; not on replaced.txt (replaced since its dates were changed)");
    EXPECT_FALSE(undo->isEnabled()) << "one level: nothing more to undo";
}

// Files of which some are listed twice, as a link and as the file it leads to, and a Change Dates
// started as the list's context menu starts it: the Undo action is ready at once, and Ctrl+Z gives
// every file its own dates back, on disk and in every row that shows it.
TEST_F(ViewChangeDatesTest, UndoOverFilesListedUnderTwoNamesPutsEveryFileBackInEveryRow)
{
    constexpr int kFiles = 5000, kLinked = 500, kLinksAfter = 2000;
    std::vector<std::string> files, links;
    CFileList& list = View().FileList();
    const auto add = [&](const std::string& path) {
        win::WIN32_FIND_DATA data;
        ASSERT_TRUE(FindFile(path, data)) << path;
        list.AddFileEntry(CListControl::kAppend, data, path);
    };
    for (int i = 0; i < kFiles; ++i) {
        files.push_back(m_files.write("f" + std::to_string(i), "x"));
        ASSERT_TRUE(testutil::setUnixTimes(files.back(), 1300000000 + i, 1400000000 + i));
        add(files.back());
        // The links sit in the same run of rows as their targets, a share of work apart.
        if (i + 1 == kLinksAfter)
            for (int k = 0; k < kLinked; ++k) {
                links.push_back(m_files.path() + "/link" + std::to_string(k));
                ASSERT_EQ(::symlink(files[k * 4].c_str(), links.back().c_str()), 0);
                add(links.back());
            }
    }
    ASSERT_EQ(View().List().GetItemCount(), kFiles + kLinked);
    Process().ChangeChecks.creation = 0;
    QAction* undo = m_frame->CommandAction(ID_UNDO_CHANGE_DATES);
    View().List().SelectAll();
    ApplyToAllWithYear("2003");
    ASSERT_TRUE(m_frame->RouteCommand(ID_CHANGE_DATES)); // as the context menu runs it
    EXPECT_TRUE(undo->isEnabled()) << "the action follows a command however it was started";

    m_frame->show();
    m_frame->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
    View().setFocus();
    QTest::keyClick(&View(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(m_frame->MessageText().toStdString(), "Dates put back on 5,000 files");

    const CListControl& rows = View().List();
    for (int i = 0; i < kFiles; ++i) {
        win::WIN32_FIND_DATA now;
        ASSERT_TRUE(FindFile(files[i], now));
        const win::FILETIME was = fileTimeFromUnix(1400000000 + i);
        ASSERT_EQ(now.ftLastWriteTime, was) << files[i] << " on disk";
        ASSERT_EQ(now.ftLastAccessTime, fileTimeFromUnix(1300000000 + i)) << files[i] << " on disk";
        ASSERT_EQ(rows.GetItemData(rows.FindByPath(files[i]))->m_ftLastWrite, was) << files[i] << "'s row";
        if (i % 4 == 0 && i / 4 < kLinked) {
            ASSERT_EQ(rows.GetItemData(rows.FindByPath(links[i / 4]))->m_ftLastWrite, was)
                << links[i / 4] << "'s row";
        }
    }
    EXPECT_FALSE(undo->isEnabled());
}

// An undo puts back only the dates its change set: a creation date that was not set is never
// written, nor reported as one the file system cannot set.
TEST_F(ViewChangeDatesTest, UndoLeavesAloneADateTheChangeDidNotSet)
{
    const std::string a = AddFile("a.txt");
    win::WIN32_FIND_DATA now;
    ASSERT_TRUE(FindFile(a, now));
    PriorFileDates prior{a,
                         now.nDevice,
                         now.nInode,
                         fileTimeFromUnix(1000000000),
                         now.ftLastAccessTime,
                         fileTimeFromUnix(900000000)}; // a creation date no file system here can set
    prior.setCreation = false;
    prior.setLastAccess = false;
    const RestoreResult r = RestoreDates(prior);
    EXPECT_TRUE(r.restored) << RestoreRefusalText(r.refusal, r.outcome).toStdString();
    ASSERT_TRUE(FindFile(a, now));
    EXPECT_EQ(now.ftLastWriteTime, fileTimeFromUnix(1000000000));
}

CChangeResultsWindow* ResultsWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<CChangeResultsWindow*>(widget); window && window->isVisible())
            return window;
    return nullptr;
}

// A run that did not change every file leaves a window listing each such file, its folder and
// why, sortable, copied as tab-separated text, and selected again in the list on request; the
// status line keeps its counts while the pointer passes over a toolbar button.
TEST_F(ViewChangeDatesTest, FilesNotChangedLastInAResultsWindowAndInTheStatusLine)
{
    const std::string a = AddFile("a.txt"), z = AddFile("z.dll"), m = AddFile("m.exe");
    for (const std::string& path : {z, m})
        ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    Process().ChangeChecks.creation = 0;
    View().List().SelectAll();
    ApplyToAllWithYear("2003");
    m_frame->show();
    ASSERT_TRUE(m_frame->RouteCommand(ID_CHANGE_DATES));
    const QString line = m_frame->MessageText();
    EXPECT_EQ(line.toStdString(), "2 files not changed, now selected: 2 read-only");

    // Pointing at a toolbar button shows its prompt; leaving it shows the counts again.
    QWidget* button = m_frame->ToolBar()->widgetForAction(m_frame->CommandAction(ID_CHANGE_DATES));
    ASSERT_NE(button, nullptr);
    QStatusTipEvent tip(m_frame->CommandAction(ID_CHANGE_DATES)->statusTip());
    QApplication::sendEvent(button, &tip);
    EXPECT_NE(m_frame->MessageText(), line);
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(button, &none);
    EXPECT_EQ(m_frame->MessageText(), line) << "only the next command replaces it";

    CChangeResultsWindow* window = ResultsWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(window->isModal());
    auto* files = window->findChild<QTreeView*>("Files");
    ASSERT_NE(files, nullptr);
    ASSERT_EQ(files->model()->rowCount(), 2);
    const QString folder = QString::fromStdString(m_files.path());
    EXPECT_EQ(window->TabSeparated(),
              "File\tFolder\tReason\nz.dll\t" + folder + "\tread-only\nm.exe\t" + folder + "\tread-only\n")
        << "in the list's order until sorted";
    files->sortByColumn(0, Qt::AscendingOrder);
    EXPECT_EQ(files->model()->index(0, 0).data().toString(), "m.exe");
    window->findChild<QPushButton*>("Copy")->click();
    EXPECT_EQ(QApplication::clipboard()->text(), window->TabSeparated());
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("File\tFolder\tReason\nm.exe\t"));

    // The user selects something else; Select in List takes the files back.
    View().List().SetSelectedRange(0, 2, false);
    View().List().SetSelected(View().List().FindByPath(a), true);
    window->findChild<QPushButton*>("SelectInList")->click();
    EXPECT_EQ(View().List().GetSelectedCount(), 2);
    EXPECT_TRUE(View().List().IsSelected(View().List().FindByPath(z)));
    EXPECT_TRUE(View().List().IsSelected(View().List().FindByPath(m)));

    // The next run replaces the window: nothing left unchanged, none shown.
    for (const std::string& path : {z, m})
        ASSERT_EQ(::chmod(path.c_str(), 0644), 0);
    ApplyToAllWithYear("2004");
    ASSERT_TRUE(m_frame->RouteCommand(ID_CHANGE_DATES));
    QApplication::processEvents();
    EXPECT_EQ(ResultsWindow(), nullptr);
    EXPECT_EQ(m_frame->MessageText().toStdString(), "Changed the dates of 2 files");
}

// A date the file holds already is not written again: a creation date the file system cannot set
// is no failure where it never changed, and a file whose dates are all back counts as restored.
// Reached through a link to it, the same.
TEST_F(ViewChangeDatesTest, UndoWritesOnlyTheDatesThatDifferFromWhatTheFileHolds)
{
    const std::string a = AddFile("a.txt");
    const std::string link = a + ".link";
    ASSERT_EQ(::symlink(a.c_str(), link.c_str()), 0);
    int64_t when = 1000000000;
    for (const std::string& name : {a, link}) {
        SCOPED_TRACE(name);
        win::WIN32_FIND_DATA now;
        ASSERT_TRUE(FindFile(a, now));
        const win::FILETIME saved = fileTimeFromUnix(when++);
        PriorFileDates prior{name, now.nDevice, now.nInode, saved, now.ftLastAccessTime, now.ftCreationTime};
        RestoreResult r = RestoreDates(prior);
        EXPECT_TRUE(r.restored) << RestoreRefusalText(r.refusal, r.outcome).toStdString();
        ASSERT_TRUE(FindFile(a, now));
        EXPECT_EQ(now.ftLastWriteTime, saved);
        EXPECT_TRUE(r.readBack);
        EXPECT_EQ(r.now.lastWrite, saved);
        r = RestoreDates(prior); // all back already
        EXPECT_TRUE(r.restored) << RestoreRefusalText(r.refusal, r.outcome).toStdString();
    }
}

// A file that grew since it was listed shows its new size once Apply To All has changed it, and
// the Size column widens to that size.
TEST_F(ViewChangeDatesTest, AFileThatGrewSinceItWasListedWidensTheSizeColumn)
{
    AddFile("first.txt");
    const std::string grown = AddFile("grown.bin");
    View().List().SelectAll();
    const int width = View().header()->sectionSize(1);
    // Sparse: no blocks are written, yet the size is wider than any the column was made for.
    constexpr off_t kSize = 100'000'000'000;
    if (::truncate(grown.c_str(), kSize) != 0)
        GTEST_SKIP() << "the temporary folder's file system holds no file of " << kSize << " bytes";
    ApplyToAllWithYear("2003");
    ASSERT_TRUE(m_frame->RouteCommand(ID_CHANGE_DATES));
    const int row = View().List().FindByPath(grown);
    EXPECT_EQ(View().List().GetItemData(row)->m_nSize, static_cast<uint64_t>(kSize));
    EXPECT_GT(View().header()->sectionSize(1), width);
}

} // namespace
