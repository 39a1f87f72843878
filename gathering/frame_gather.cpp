// The main frame's gathering commands: Open Files, Open Folder, Open File List and dropped files.
#include "app/main_frame.h"

#include "app/process_state.h"
#include "app/prompts.h"
#include "app/settings.h"
#include "filelist/tavrel_view.h"
#include "gathering/dialog_filter.h"
#include "gathering/dropped_paths.h"
#include "gathering/file_list_dialog.h"
#include "gathering/folder_browser.h"
#include "gathering/gather_session.h"
#include "gathering/gather_sources.h"
#include "gathering/gather_texts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <new>

namespace {

void GatherDroppedLater(CMainFrame* frame, std::vector<std::string> paths, int delayMs)
{
    QTimer::singleShot(delayMs, frame, [frame, paths = std::move(paths)]() mutable {
        // One command at a time changes the rows: a gather or Change Dates under way goes first.
        if (CGatherSession::IsRunning() || CTavrelView::IsChangingDates()) {
            GatherDroppedLater(frame, std::move(paths), 100);
            return;
        }
        CTavrelView* view = frame->ActiveView();
        if (!view)
            return;
        try {
            CGatherSession session(*view);
            AddDroppedPaths(session.Gatherer(), paths);
            session.Finish();
        } catch (const std::bad_alloc&) {
            frame->ReportOutOfMemory(QCoreApplication::translate("Gather", "Drop"));
        }
    });
}

} // namespace

void CMainFrame::OnOpenFiles()
{
    prompts::FileDialogRequest request;
    request.multiSelect = true;
    request.folder = QFile::decodeName(Process().OpenFileFolder.c_str());
    request.fileName = QFile::decodeName(Process().OpenFileName.c_str());
    request.filter = QtFilterFromResource(LoadResString(IDS_OPEN_FILES_FILTER));
    const QStringList chosen = prompts::RunFileDialog(this, request);
    if (chosen.isEmpty())
        return;
    CTavrelView* view = ActiveView();
    if (!view)
        return;

    std::vector<std::string> paths;
    paths.reserve(static_cast<size_t>(chosen.size()));
    for (const QString& path : chosen)
        paths.push_back(QFile::encodeName(path).toStdString());
    CGatherSession session(*view);
    const int added = AddChosenFiles(session.Gatherer(), paths);
    session.Finish();
    RememberChosenFiles(paths, added, Process().OpenFileName, Process().OpenFileFolder);
}

void CMainFrame::OnOpenFolder()
{
    CTavrelView* view = ActiveView();
    if (!view)
        return;
    CFolderBrowser browser(this, IDS_BROWSE_FOLDER_TITLE);
    if (!browser.Browse())
        return;
    CGatherSession session(*view);
    session.Gatherer().AddFolderFiles(browser.GetPath());
    session.Finish();
}

void CMainFrame::OnOpenFileList()
{
    const std::string file = RunFileListDialog(this, false);
    if (file.empty())
        return;
    CTavrelView* view = ActiveView();
    if (!view)
        return;
    CGatherSession session(*view);
    const FileListReadResult read = AddFileListLines(session.Gatherer(), file);
    session.Finish();
    if (read.opened)
        view->SetListFile(file);
    // A file that cannot be opened ends the command quietly; one that fails part-way is reported,
    // and the rows read until then stay.
    if (read.opened && !read.complete)
        prompts::ShowMessage(this, FileListErrorText(QFile::decodeName(file.c_str()), read.error, false),
                             QString::fromStdString(LoadResString(IDS_APP_TITLE)));
}

void CMainFrame::OnDropFiles(const QList<QUrl>& urls)
{
    // The drag source waits until the drop is answered; the gather runs after that, as it does
    // where dropped files arrive as a message once the drag is over.
    GatherDroppedLater(this, LocalPathsOfUrls(urls), 0);
}
