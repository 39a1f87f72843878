// The gathering commands driven through the main frame, with the dialogs answered by the seams.
#include "app/main_frame.h"
#include "core/process_state.h"
#include "core/recent_files.h"
#include "core/settings.h"
#include "core/tavrel_doc.h"
#include "filelist/sorting.h"
#include "filelist/tavrel_view.h"
#include "gather_fixture.h"
#include "gathering/gather_session.h"
#include "kit/prompts.h"
#include "platform/path_rules.h"
#include "res/resource_ids.h"
#include "res/strings.h"
#include "support/fault_fs.h"
#include "support/test_util.h"

#include <QApplication>
#include <QDialog>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fcntl.h>
#include <functional>
#include <set>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

using gathertest::RowPaths;
using gathertest::RowPathSet;
using testutil::readFile;
using testutil::TempDir;

namespace {

// Decodes through QFile::decodeName, Qt's own mapping from file name bytes to QString, so the
// answers given to the dialogs have the form Qt uses for paths. The conversion starts from
// c_str(), so a NUL inside a path would end it.
QString Q(const std::string& path)
{
    return QFile::decodeName(path.c_str());
}

// Member order matters here: the frame holds pointers to the document and the recent list, so both
// are declared before it and outlive it. The constructor installs seams that write into this
// object, and the destructor takes them out again.
class GatherCommands : public ::testing::Test {
  protected:
    // The document and the frame get the same recent list, so a test sees what either of them adds
    // by looking at one object.
    GatherCommands() : doc(&recent), frame(&doc, nullptr, &recent)
    {
        // Both folders as on a first run.
        Process().OpenFileFolder = Process().OpenFileListFolder = DefaultDocumentsFolder();
        // Each request is kept for the test to inspect, and the answer is whatever fileAnswer
        // holds at that moment. An empty answer stands for a cancelled dialog, which is also the
        // state every test starts in.
        prompts::SetFileDialogHandler([this](QWidget*, const prompts::FileDialogRequest& request) {
            requests.push_back(request);
            return fileAnswer;
        });
        prompts::SetFolderDialogHandler([this](QWidget*, const QString& title, const QString& start) {
            folderTitle = title;
            folderStart = start;
            return folderAnswer;
        });
        // Messages are collected instead of shown, so a failure under test cannot block the run on
        // a modal box.
        prompts::SetMessageHandler(
            [this](QWidget*, const QString& text, const QString&) { messages << text; });
    }
    ~GatherCommands() override
    {
        // The handlers capture this, so they are cleared in the destructor body, which runs before
        // any member is destroyed. Left installed, they would write into a dead fixture when the
        // next dialog opens.
        prompts::SetFileDialogHandler(nullptr);
        prompts::SetFolderDialogHandler(nullptr);
        prompts::SetMessageHandler(nullptr);
    }

    CFileList& Files() { return frame.ActiveView()->FileList(); }

    // Sends a drop of these URLs to the frame as a file manager would, then lets it run.
    void DropUrls(const QList<QUrl>& urls)
    {
        // The mime data lives on the stack while both events only point to it. That holds because
        // sendEvent delivers synchronously; a posted event would outlive it.
        QMimeData mime;
        mime.setUrls(urls);
        ASSERT_TRUE(mime.hasFormat(QStringLiteral("text/uri-list")));
        const QPoint at(frame.width() / 2, frame.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &enter);
        // A failed assertion leaves only this helper, not the calling test, which then goes on to
        // its own checks.
        ASSERT_TRUE(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&frame, &drop);
        // The drop is not gathered inside the event itself but on a later turn of the event loop,
        // so the loop has to run before the caller looks at the rows.
        QCoreApplication::processEvents();
    }

    TempDir dir;
    ScopedProcessState state;
    CRecentFileList recent;
    CTavrelDoc doc;
    CMainFrame frame;
    std::vector<prompts::FileDialogRequest> requests;
    QStringList fileAnswer;
    QString folderAnswer, folderTitle, folderStart;
    QStringList messages;
};

} // namespace

TEST_F(GatherCommands, OpenFilesAddsTheChosenFilesAndRemembersWhere)
{
    const std::string b = dir.write("data/b.txt"), a = dir.write("data/.a"), c = dir.write("data/c.bin");
    Process().OpenFileFolder = "/start/here";
    Process().OpenFileName = "last.txt";
    Process().FilterNonExes = 1;
    fileAnswer = {Q(b), Q(a), Q(dir.file("data/missing")), Q(c)};
    frame.OnCmdMsg(ID_FILE_OPEN);

    ASSERT_EQ(requests.size(), 1u);
    const prompts::FileDialogRequest& r = requests.front();
    EXPECT_FALSE(r.save);
    EXPECT_TRUE(r.multiSelect);
    EXPECT_EQ(r.title, QStringLiteral("Open Files")); // titled with its command
    EXPECT_TRUE(r.acceptMissing);                     // a typed name of no file is taken as typed
    EXPECT_EQ(r.filter, QStringLiteral("All files (*)"));
    EXPECT_EQ(r.folder, QStringLiteral("/start/here"));
    EXPECT_EQ(r.fileName, QStringLiteral("last.txt"));
    EXPECT_TRUE(r.defaultSuffix.isEmpty());

    // Hidden files and any extension are taken here; the rows are sorted by name.
    EXPECT_EQ(RowPaths(Files()), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{c, a, b}));
    EXPECT_EQ(Process().OpenFileFolder, dir.file("data"));
    EXPECT_EQ(Process().OpenFileName, "b.txt");
}

TEST_F(GatherCommands, OpenFilesWithNothingFoundOrCancelled)
{
    Process().OpenFileFolder = "/kept";
    // A name that leads to no file is still remembered as the last name, while the folder stays as
    // it was because nothing was found there.
    fileAnswer = {Q(dir.file("typed-name"))};
    frame.OnCmdMsg(ID_FILE_OPEN);
    EXPECT_EQ(Files().List().GetItemCount(), 0);
    EXPECT_EQ(Process().OpenFileFolder, "/kept");
    EXPECT_EQ(Process().OpenFileName, "typed-name");

    // An empty answer is a cancel, so even the remembered name must survive it.
    fileAnswer.clear();
    frame.OnCmdMsg(ID_FILE_OPEN);
    EXPECT_EQ(Process().OpenFileName, "typed-name");
    EXPECT_EQ(recent.Count(), 0);
}

TEST_F(GatherCommands, OpenFolderWalksTheChosenFolder)
{
    const std::string top = dir.write("tree/top.exe"), deep = dir.write("tree/sub/deep.txt");
    dir.write("tree/.hidden");
    folderAnswer = Q(dir.file("tree"));
    frame.OnCmdMsg(ID_OPEN_FOLDER);
    EXPECT_EQ(folderTitle.toStdString(), LoadResString(IDS_BROWSE_FOLDER_TITLE));
    EXPECT_EQ(folderStart, QStringLiteral("/"));
    EXPECT_EQ(RowPathSet(Files()), std::set<std::string>{top});
    EXPECT_EQ(frame.MessageText().toStdString(), "Added 1 file"); // what the gather did stays

    Process().DeepFileOpen = 1;
    frame.OnCmdMsg(ID_OPEN_FOLDER);
    EXPECT_EQ(RowPathSet(Files()), (std::set<std::string>{top, deep}));
    EXPECT_EQ(recent.Count(), 0); // walked files are not recent files
    EXPECT_EQ(frame.MessageText().toStdString(), "Added 1 file; 1 was already listed");
    frame.OnCmdMsg(ID_OPEN_FOLDER);
    EXPECT_EQ(frame.MessageText().toStdString(), "All 2 files were already listed");
    for (int i = 0; i < 3; ++i)
        dir.write("tree/more" + std::to_string(i) + ".txt");
    frame.OnCmdMsg(ID_OPEN_FOLDER);
    EXPECT_EQ(frame.MessageText().toStdString(), "Added 3 files; 2 were already listed");

    folderAnswer.clear();
    frame.OnCmdMsg(ID_OPEN_FOLDER);
    EXPECT_EQ(Files().List().GetItemCount(), 5); // cancelled: nothing added
}

// Open Folder's own dialog says what choosing a folder will add, as the options stand.
TEST_F(GatherCommands, OpenFolderDialogShowsWhetherSubfoldersAndTheFilterApply)
{
    prompts::SetFolderDialogHandler(nullptr); // the real dialog
    const struct {
        int deep, exes;
        const char* note;
    } cases[] = {
        {0, 0, "Adds every file of the folder, not of its subfolders (View > Options changes this)."},
        {1, 1, "Adds the executables of the folder and of all its subfolders (View > Options changes this)."},
    };
    for (const auto& c : cases) {
        Process().DeepFileOpen = c.deep;
        Process().FilterNonExes = c.exes;
        QString shown;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            if (!dialog)
                return;
            if (const auto* note = dialog->findChild<QLabel*>(QStringLiteral("FolderDialogNote")))
                shown = note->isVisibleTo(dialog) ? note->text() : QStringLiteral("(hidden)");
            static_cast<QDialog*>(dialog)->reject();
        });
        frame.OnCmdMsg(ID_OPEN_FOLDER);
        EXPECT_EQ(shown.toStdString(), c.note);
    }
}

TEST_F(GatherCommands, DropOfFileManagerUrls)
{
    // The byte \xff is never valid in UTF-8, so this name survives only if the path is carried as
    // bytes all the way from the URL to the row.
    const std::string one = dir.write("one.txt"), odd = dir.write("odd \xff name.dat");
    const std::string inside = dir.write("folder/inside.dll");
    dir.write("folder/readme.txt");
    dir.write(".hidden.txt");
    // A file manager writes a name that is not UTF-8 as percent-encoded bytes.
    const QUrl oddUrl = QUrl::fromEncoded("file://" + QByteArray::fromStdString(odd).toPercentEncoding("/"));
    const QList<QUrl> urls = {QUrl::fromLocalFile(Q(one)), oddUrl, QUrl::fromLocalFile(Q(dir.file("folder"))),
                              QUrl::fromLocalFile(Q(dir.file(".hidden.txt")))};
    // A drop does not move the remembered folder; the last check of this test relies on this value
    // staying put.
    Process().OpenFileFolder = "/kept";
    DropUrls(urls);
    // Without DeepFileOpen the dropped folder adds nothing, and the hidden file is skipped even
    // though it was dropped by name, unlike in Open Files.
    EXPECT_EQ(RowPathSet(Files()), (std::set<std::string>{one, odd}));
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{odd, one}));

    Process().DeepFileOpen = 1;
    // The filter works inside the walked folder only: readme.txt is dropped and inside.dll kept,
    // while one.txt, named by its own URL, stays.
    Process().FilterNonExes = 1;
    DropUrls(urls);
    EXPECT_EQ(RowPathSet(Files()), (std::set<std::string>{one, odd, inside}));
    // The same URLs were dropped twice. Counting rows shows that the two files from the first drop
    // did not get second ones, which a set would hide.
    EXPECT_EQ(Files().List().GetItemCount(), 3);
    EXPECT_EQ(Process().OpenFileFolder, "/kept");
}

TEST_F(GatherCommands, DropDuringAGatherWaitsForItsEnd)
{
    const std::string dropped = dir.write("dropped.txt"), walked = dir.write("walk/w.txt");
    {
        CGatherSession running(frame.ActiveView()->Context());
        frame.OnDropFiles({QUrl::fromLocalFile(Q(dropped))});
        QTest::qWait(150); // the drop's turn comes while the first gather still holds the list
        EXPECT_EQ(Files().List().GetItemCount(), 0);
        running.Gatherer().AddFolderFiles(dir.file("walk"));
        running.Finish();
    }
    EXPECT_EQ(RowPaths(Files()), std::vector<std::string>{walked});
    EXPECT_TRUE(QTest::qWaitFor([&] { return Files().List().GetItemCount() == 2; }, 30000));
    EXPECT_EQ(recent.Entries(), std::vector<std::string>{dropped});
}

TEST_F(GatherCommands, SaveAndOpenFileList)
{
    const std::string a = dir.write("a.txt"), b = dir.write("b.txt"), broken = dir.write("bro\nken");
    fileAnswer = {Q(a), Q(b), Q(broken)};
    frame.OnCmdMsg(ID_FILE_OPEN);
    ASSERT_EQ(Files().List().GetItemCount(), 3);

    Process().OpenFileListFolder = "/lists";
    Process().OpenFileListName = "saved.flt";
    requests.clear();
    fileAnswer = {Q(dir.file("mylist"))};
    frame.ActiveView()->OnCmdMsg(ID_SAVE_FILE_LIST);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_TRUE(requests[0].save);
    EXPECT_EQ(requests[0].title, QStringLiteral("Save File List"));
    EXPECT_FALSE(requests[0].confirmOverwrite); // an existing list is replaced without a question
    EXPECT_EQ(requests[0].filter, QStringLiteral("File List files (*.flt)"));
    EXPECT_EQ(requests[0].folder, QStringLiteral("/lists"));
    EXPECT_EQ(requests[0].fileName, QStringLiteral("saved.flt"));
    EXPECT_TRUE(requests[0].defaultSuffix.isEmpty());
    EXPECT_EQ(readFile(dir.file("mylist")), a + "\r\n" + b + "\r\n");
    EXPECT_EQ(Process().OpenFileListName, "mylist");
    EXPECT_EQ(Process().OpenFileListFolder, dir.path());
    EXPECT_EQ(frame.MessageText().toStdString(), "Saved a list of 2 files to " + dir.file("mylist") +
                                                     "; left out 1 file with a line break in the name");

    Files().RemoveAllItems();
    recent.Clear();
    requests.clear();
    frame.OnCmdMsg(ID_OPEN_FILE_LIST);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_FALSE(requests[0].save);
    EXPECT_FALSE(requests[0].multiSelect);
    EXPECT_EQ(requests[0].fileName, QStringLiteral("mylist"));
    EXPECT_EQ(RowPaths(Files()), (std::vector<std::string>{a, b}));
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{b, a})); // the list file itself is not one
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(GatherCommands, FileListFailures)
{
    // Cancel: nothing changes.
    Process().OpenFileListName = "kept.flt";
    frame.ActiveView()->OnCmdMsg(ID_SAVE_FILE_LIST);
    frame.OnCmdMsg(ID_OPEN_FILE_LIST);
    EXPECT_EQ(Process().OpenFileListName, "kept.flt");

    // Every failure is told with the file and the system's reason; the settings already moved.
    struct Case {
        std::string file;
        const char* reason;
    };
    const std::string locked = dir.write("locked.flt", "kept\r\n");
    ::chmod(locked.c_str(), 0444);
    fileAnswer = {Q(dir.write("x"))};
    frame.OnCmdMsg(ID_FILE_OPEN);
    std::vector<Case> cases = {{dir.file("no/such/l.flt"), "No such file or directory"},
                               {locked, "read-only"}};
    if (::access("/dev/full", W_OK) == 0)
        cases.push_back({"/dev/full", "No space left on device"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        messages.clear();
        frame.SetMessageText(QStringLiteral("before"));
        fileAnswer = {Q(c.file)};
        frame.ActiveView()->OnCmdMsg(ID_SAVE_FILE_LIST);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].contains(Q(c.file))) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        EXPECT_EQ(frame.MessageText(), messages[0]); // no line that says it was saved
        EXPECT_EQ(Process().OpenFileListFolder, c.file.substr(0, c.file.rfind('/')));
    }
    EXPECT_EQ(readFile(locked), "kept\r\n");

    messages.clear();
    fileAnswer = {Q(dir.file("one.flt"))};
    frame.ActiveView()->OnCmdMsg(ID_SAVE_FILE_LIST);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(frame.MessageText().toStdString(), "Saved a list of 1 file to " + dir.file("one.flt"));
}

// Save File List names the reason of every failure, however late the file system reports it: the
// write, the sync, the close or the rename; a read-only file system; a device that is full.
TEST_F(GatherCommands, SaveFileListNamesTheReasonOfEveryFailure)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    fileAnswer = {Q(dir.write("x"))};
    frame.OnCmdMsg(ID_FILE_OPEN);
    ASSERT_EQ(Files().List().GetItemCount(), 1);
    const std::string earlier = "an earlier list\r\n";
    struct Case {
        const char* knob; // of the failing file system; none: the path stands alone
        std::string path;
        const char* reason;
    };
    std::vector<Case> cases = {
        {"write=fail:ENOSPC", fs.file("list.flt"), "No space left on device"},
        {"fsync=fail:EIO", fs.file("list.flt"), "Input/output error"},
        {"flush=fail:EIO", fs.file("list.flt"), "Input/output error"}, // what close(2) returns
        {"rename=fail:EIO", fs.file("list.flt"), "Input/output error"},
        {"create=fail:EROFS", fs.file("new.flt"), "Read-only file system"},
    };
    // A read-only mount of the kernel's own, where the machine lets us mount one.
    const std::string readOnly = dir.mkdir("read-only");
    const bool mounted = ::mount("tmpfs", readOnly.c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0;
    const std::unique_ptr<const char, void (*)(const char*)> unmount(
        mounted ? readOnly.c_str() : nullptr, [](const char* folder) { ::umount(folder); });
    if (mounted)
        cases.push_back({nullptr, readOnly + "/list.flt", "Read-only file system"});
    if (::access("/dev/full", W_OK) == 0)
        cases.push_back({nullptr, "/dev/full", "No space left on device"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path + (c.knob ? std::string(" ") + c.knob : std::string()));
        fs.Reset();
        testutil::writeFileAt(fs.backing() + "/list.flt", earlier);
        if (c.knob) {
            ASSERT_TRUE(fs.Set(c.knob));
        }
        messages.clear();
        frame.SetMessageText(QStringLiteral("Saved a list of 3 files to /elsewhere"));
        fileAnswer = {Q(c.path)};
        frame.ActiveView()->OnCmdMsg(ID_SAVE_FILE_LIST);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].toStdString(), c.path + " could not be written: " + c.reason + ".");
        EXPECT_EQ(frame.MessageText(), messages[0]);
        fs.Reset();
        EXPECT_EQ(readFile(fs.backing() + "/list.flt"), earlier);
    }
}

TEST_F(GatherCommands, WindowAfterOpenFolder)
{
    // The size follows from the name length, so the rows show varied sizes: setup.exe has 9
    // characters and gets 900 bytes, readme.txt has 10 and gets 1000.
    for (const char* name :
         {"setup.exe", "readme.txt", "Tavrel notes.doc", "icon.ico", "library.dll", "data.bin"})
        dir.write(std::string("release/") + name, std::string(std::strlen(name) * 100, 'x'));
    dir.write("release/docs/manual.html");
    Process().DeepFileOpen = 1;
    folderAnswer = Q(dir.file("release"));
    frame.resize(760, 360);
    frame.show();
    frame.OnCmdMsg(ID_OPEN_FOLDER);
    QCoreApplication::processEvents();
    // Six files at the top and one in docs, which is reached because DeepFileOpen is on.
    ASSERT_EQ(Files().List().GetItemCount(), 7);
    const QPixmap shot = frame.grab();
    ASSERT_FALSE(shot.isNull());
    // The picture is written only when the variable names a folder, so an ordinary run leaves no
    // file behind but still checks that the window can be drawn.
    if (const char* out = std::getenv("TAVREL_SCREENSHOT_DIR")) {
        EXPECT_TRUE(shot.save(QString::fromLocal8Bit(out) + QStringLiteral("/open_folder.png")));
    }
}

namespace {

// A tree of folders x files empty files, made with bare calls (the fixture's writer is slower).
std::string MakeBigTree(const TempDir& dir, int folders, int files)
{
    const std::string root = dir.mkdir("big");
    for (int f = 0; f < folders; ++f) {
        const std::string folder = root + "/d" + std::to_string(f);
        ::mkdir(folder.c_str(), 0755);
        for (int i = 0; i < files; ++i) {
            const std::string path = folder + "/file" + std::to_string(i) + ".txt";
            // A file that cannot be made is passed over silently; the test below needs a large
            // tree, not an exact number of files.
            const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
            if (fd >= 0)
                ::close(fd);
        }
    }
    return root;
}

// Calls back for every widget shown while it lives.
class CallOnShow : public QObject {
  public:
    explicit CallOnShow(std::function<void(QObject*)> call) : m_call(std::move(call))
    {
        // A filter on the application object sees the events of all objects in the main thread. Qt
        // drops the filter when this object is destroyed, so no removal is needed.
        qApp->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show)
            m_call(watched);
        // False lets the event travel on, so the widget is shown as usual after the callback.
        return false;
    }

  private:
    std::function<void(QObject*)> m_call;
};

} // namespace

TEST_F(GatherCommands, EscOrStopEndsAGatherAndKeepsWhatItFound)
{
    constexpr int kFolders = 100, kFiles = 1000;
    const std::string root = MakeBigTree(dir, kFolders, kFiles);
    Process().DeepFileOpen = 1;
    folderAnswer = Q(root);
    frame.show();

    auto checkStoppedRows = [&](const char* how) {
        const std::vector<std::string> rows = RowPaths(Files());
        // Met during the walk or during its closing sort: all rows found so far, once each.
        ASSERT_GT(rows.size(), 0u) << how;
        ASSERT_LE(rows.size(), size_t{kFolders * kFiles}) << how;
        const std::set<std::string> unique(rows.begin(), rows.end());
        EXPECT_EQ(unique.size(), rows.size()) << how;
        for (const std::string& path : rows)
            EXPECT_EQ(path.rfind(root + "/d", 0), 0u) << path;
        // A stopped gather is not sorted (the window answers at once): the heading says so.
        EXPECT_EQ(Process().Order.SortState, -1) << how;
        EXPECT_FALSE(frame.ActiveView()->header()->isSortIndicatorShown()) << how;
        EXPECT_EQ(frame.MessageText(),
                  QStringLiteral("Stopped after %1 files").arg(QLocale().toString(int(rows.size()))))
            << how;
    };

    // Runs what once the walk has found a file, at its first look at its input after that (a
    // loaded machine may look before the helpers have listed anything).
    QTimer whenFound;
    std::function<void()> what;
    QObject::connect(&whenFound, &QTimer::timeout, [&] {
        if (Files().List().GetItemCount() > 0 && what) {
            whenFound.stop();
            std::exchange(what, nullptr)();
        }
    });

    // Esc.
    std::chrono::steady_clock::time_point pressed;
    what = [&] {
        pressed = std::chrono::steady_clock::now();
        QTest::keyClick(frame.ActiveView(), Qt::Key_Escape);
    };
    whenFound.start(0);
    frame.OnCmdMsg(ID_OPEN_FOLDER);
    const auto took = std::chrono::steady_clock::now() - pressed;
    ASSERT_NE(pressed, std::chrono::steady_clock::time_point{});
    // Only a bound that no loaded or sanitized run comes near: how soon a gather stops is a
    // figure for the benches; here it must stop long before the walk would have ended.
    EXPECT_LT(took, std::chrono::seconds(5));
    checkStoppedRows("esc");
    EXPECT_EQ(frame.findChild<QPushButton*>(QStringLiteral("GatherStop")), nullptr);

    // The Stop button, shown with the count; other keys are shut out meanwhile. The keys and the
    // click come as the button appears: a walk of this tree may end before its next look at input.
    Files().RemoveAllItems();
    what = [] { QThread::msleep(300); }; // long enough for the count to show
    whenFound.start(0);
    int selectedWhileRunning = -1;
    CallOnShow clickStop([&](QObject* shown) {
        auto* stop = qobject_cast<QPushButton*>(shown);
        if (!stop || stop->objectName() != QStringLiteral("GatherStop") || selectedWhileRunning >= 0)
            return;
        QTest::keyClick(frame.ActiveView(), Qt::Key_A, Qt::ControlModifier);
        selectedWhileRunning = Files().List().GetSelectedCount();
        QTest::mouseClick(stop, Qt::LeftButton);
    });
    frame.OnCmdMsg(ID_OPEN_FOLDER);
    EXPECT_EQ(selectedWhileRunning, 0);
    checkStoppedRows("stop button");
    EXPECT_EQ(Files().List().GetSelectedCount(), 0);
}
