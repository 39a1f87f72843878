#include "app/tavrel_app.h"

#include "app/command_routes.h"
#include "app/intro_dialog.h"
#include "app/main_frame.h"
#include "core/process_state.h"
#include "core/settings.h"
#include "filelist/tavrel_view.h"
#include "gathering/gathering_commands.h"
#include "kit/ave_char_width.h"
#include "kit/help_window.h"
#include "kit/prompts.h"
#include "res/artwork.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QApplication>

CTavrelApp::CTavrelApp() : CCmdTarget(AppCommandTable()), m_document(&m_recentFiles) {}

CTavrelApp::~CTavrelApp()
{
    m_pMainFrame.reset();
}

bool CTavrelApp::InitInstance(const std::vector<std::string>& paths)
{
    QCoreApplication::setOrganizationName(QString::fromLatin1(kOrganizationName));
    const QString title = ResString(IDS_APP_TITLE);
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

    m_pMainFrame->ShowFrame();
    // Paths named on the command line (a file manager's Open With) are added as a drop adds them,
    // once the window is up.
    if (!paths.empty())
        GatherNamedPaths(Context(), paths);
    return true;
}

int CTavrelApp::ExitInstance()
{
    SaveSettings();
    m_recentFiles.Save();
    return 0;
}

int CTavrelApp::Run(const std::vector<std::string>& paths)
{
    if (!InitInstance(paths))
        return 1;
    QObject::connect(
        m_pMainFrame.get(), &CMainFrame::closed, qApp,
        [this] {
            if (CHelpWindow* help = m_services.HelpWindow())
                help->close();
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
    QApplication::exec();
    // The frame and its view (with every record) go before the settings are written.
    m_pMainFrame.reset();
    return ExitInstance();
}

CommandContext CTavrelApp::Context() const
{
    // The commands change the document and the recent files: the context hands them over as the
    // application's own, not const ones.
    auto* self = const_cast<CTavrelApp*>(this);
    CommandContext context;
    CMainFrame* frame = m_pMainFrame.get();
    context.host = frame;
    context.list = frame ? frame->ActiveView() : nullptr;
    context.status = frame;
    context.window = frame;
    context.document = &self->m_document;
    context.recentFiles = &self->m_recentFiles;
    return context;
}
