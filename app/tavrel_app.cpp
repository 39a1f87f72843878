#include "app/tavrel_app.h"

#include "app/about_dialog.h"
#include "app/ave_char_width.h"
#include "app/help.h"
#include "app/help_window.h"
#include "app/intro_dialog.h"
#include "app/main_frame.h"
#include "app/process_state.h"
#include "app/prompts.h"
#include "app/settings.h"
#include "app/wait_cursor.h"
#include "filelist/sorting.h"
#include "filelist/tavrel_view.h"
#include "platform/find_data.h"
#include "res/artwork.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>

namespace {
CTavrelApp* g_app = nullptr;

constexpr MessageMapEntry<CTavrelApp> kMessageMap[] = {
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, &CTavrelApp::OnOpenRecentFile),
    OnCommand(ID_QUICK_TIPS, &CTavrelApp::OnQuickTips),
    OnCommand(ID_APP_ABOUT, &CTavrelApp::OnAppAbout),
    OnCommand(ID_FILE_PRINT_SETUP, &CTavrelApp::OnFilePrintSetup),
    OnCommand(ID_HELP_FINDER, &CTavrelApp::OnHelp),
    OnCommand(ID_APP_EXIT, &CTavrelApp::OnAppExit),
};
} // namespace

std::span<const MessageMapEntry<CTavrelApp>> CTavrelApp::GetMessageMap()
{
    return kMessageMap;
}

CTavrelApp::CTavrelApp() : m_document(&m_recentFiles)
{
    g_app = this;
}

CTavrelApp::~CTavrelApp()
{
    m_pMainFrame.reset();
    if (g_app == this)
        g_app = nullptr;
}

CTavrelApp* CTavrelApp::Instance()
{
    return g_app;
}

bool CTavrelApp::InitInstance(const QStringList& arguments)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
    const QString title = QString::fromStdString(LoadResString(IDS_APP_TITLE));
    QCoreApplication::setApplicationName(title.isEmpty() ? QString::fromLatin1(kApplicationName) : title);

    // Every window without an icon of its own (the Introduction, dialogs, sheets, message boxes,
    // the help window) shows the program's; the desktop entry names the same icon.
    QGuiApplication::setWindowIcon(AppIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("com.orrindale.Tavrel"));

    // Everything stored is read before any window exists.
    m_recentFiles.Load();
    LoadSettings();

    if (Process().ShowIntro != 0 || prompts::IsShiftDown()) {
        CIntroDialog intro(nullptr); // no owner: the main window does not exist yet
        intro.DoModal();
        Process().ShowIntro = intro.m_bShowNextTime;
    }

    Process().AveCharWidth = MeasureAveCharWidth();

    m_pMainFrame = std::make_unique<CMainFrame>(&m_document, this, &m_recentFiles);

    // A file named on the command line is opened as the document, which keeps no content: it
    // becomes a recent-file entry and adds no rows. Only the first file counts; options and
    // names that are not files are passed over quietly.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument.startsWith(QLatin1Char('-')))
            continue;
        if (QFileInfo(argument).isFile())
            m_document.SetPathName(QFile::encodeName(QFileInfo(argument).absoluteFilePath()).toStdString(),
                                   true);
        break;
    }

    m_pMainFrame->ShowFrame();
    return true;
}

int CTavrelApp::ExitInstance()
{
    SaveSettings();
    m_recentFiles.Save();
    return 0;
}

int CTavrelApp::Run(const QStringList& arguments)
{
    if (!InitInstance(arguments))
        return 1;
    QObject::connect(
        m_pMainFrame.get(), &CMainFrame::closed, qApp,
        [] {
            if (CHelpWindow* help = CHelpWindow::Instance())
                help->close();
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    QApplication::exec();
    // The frame and its view (with every record) go before the settings are written.
    m_pMainFrame.reset();
    return ExitInstance();
}

void CTavrelApp::WinHelp(uint32_t dwData, unsigned nCmd)
{
    AppWinHelp(dwData, nCmd);
}

bool CTavrelApp::OnOpenRecentFile(unsigned id)
{
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_recentFiles.Count())
        return false;
    const std::string path = m_recentFiles.At(index);
    CTavrelView* view = m_pMainFrame ? m_pMainFrame->ActiveView() : nullptr;
    if (!view)
        return false;

    CWaitCursor wait;
    win::WIN32_FIND_DATA data;
    // A file that is gone (or is now a folder) leaves the list without a message.
    if (!FindFile(path, data) || (data.dwFileAttributes & win::kFileAttributeDirectory)) {
        m_recentFiles.Remove(index);
        return false;
    }
    view->FileList().AddFileEntry(CListControl::kAppend, data, path);
    m_document.SetPathName(path, true);
    SortFileList(view->List());
    return true;
}

void CTavrelApp::OnQuickTips()
{
    ShowHelpTopic(IDH_QUICK_TIPS);
}

void CTavrelApp::OnAppAbout()
{
    CAboutDialog about(m_pMainFrame.get());
    about.DoModal();
}

void CTavrelApp::OnAppExit()
{
    if (m_pMainFrame)
        m_pMainFrame->close();
}

void CTavrelApp::OnHelp()
{
    WinHelp(HID_BASE_RESOURCE + IDR_MAINFRAME, win::kHelpContext);
}
