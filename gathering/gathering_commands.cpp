// The gathering commands: Open Files, Open Folder, Open File List, Save File List and dropped
// files.
#include "gathering/gathering_commands.h"

#include "core/process_state.h"
#include "core/status_line.h"
#include "core/write_failure_text.h"
#include "filelist/list_commands.h"
#include "filelist/list_window.h"
#include "gathering/dialog_filter.h"
#include "gathering/dropped_paths.h"
#include "gathering/file_list_dialog.h"
#include "gathering/file_list_file.h"
#include "gathering/folder_browser.h"
#include "gathering/gather_session.h"
#include "gathering/gather_sources.h"
#include "gathering/gather_texts.h"
#include "kit/out_of_memory.h"
#include "kit/prompts.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <new>

namespace {

void GatherDroppedLater(const CommandContext& context, std::vector<std::string> paths)
{
    QTimer::singleShot(0, context.window, [context, paths = std::move(paths)]() mutable {
        if (!context.list)
            return;
        // One command at a time changes the rows: a gather or Change Dates under way goes first,
        // and the drop is posted again when it has ended.
        CListBusy& busy = context.list->FileList().Busy();
        if (busy.IsBusy()) {
            busy.WhenIdle([context, paths = std::move(paths)]() mutable {
                GatherDroppedLater(context, std::move(paths));
            });
            return;
        }
        RunGuarded(
            DialogParent(context), [] { return QCoreApplication::translate("Gather", "Drop"); },
            [&] {
                CGatherSession session(context);
                AddDroppedPaths(session.Gatherer(), paths);
                session.Finish();
            });
    });
}

void OnOpenFiles(CommandContext& context)
{
    prompts::FileDialogRequest request;
    request.multiSelect = true;
    request.acceptMissing = true; // nothing is added, and the name stays the one typed
    request.title = QCoreApplication::translate("Gather", "Open Files");
    request.folder = QFile::decodeName(Process().OpenFileFolder.c_str());
    request.fileName = QFile::decodeName(Process().OpenFileName.c_str());
    request.filter = QtFilterFromResource(ResString(IDS_OPEN_FILES_FILTER));
    const QStringList chosen = prompts::RunFileDialog(DialogParent(context), request);
    if (chosen.isEmpty())
        return;
    if (!context.list)
        return;

    std::vector<std::string> paths;
    paths.reserve(static_cast<size_t>(chosen.size()));
    for (const QString& path : chosen)
        paths.push_back(QFile::encodeName(path).toStdString());
    CGatherSession session(context);
    const int added = AddChosenFiles(session.Gatherer(), paths);
    session.Finish();
    RememberChosenFiles(paths, added, Process().OpenFileName, Process().OpenFileFolder);
}

void OnOpenFolder(CommandContext& context)
{
    if (!context.list)
        return;
    CFolderBrowser browser(DialogParent(context), IDS_BROWSE_FOLDER_TITLE);
    browser.SetNote(OpenFolderNoteText(Process().DeepFileOpen != 0, Process().FilterNonExes != 0));
    if (!browser.Browse())
        return;
    CGatherSession session(context);
    session.Gatherer().AddFolderFiles(browser.GetPath());
    session.Finish();
}

void OnOpenFileList(CommandContext& context)
{
    const std::string file = RunFileListDialog(DialogParent(context), false);
    if (file.empty())
        return;
    if (!context.list)
        return;
    CGatherSession session(context);
    const FileListReadResult read = AddFileListLines(session.Gatherer(), file);
    session.Finish();
    if (read.opened)
        context.list->SetListFile(file);
    // A file that cannot be opened ends the command quietly; one that fails part-way is reported,
    // and the rows read until then stay.
    if (read.opened && !read.complete)
        prompts::ShowMessage(DialogParent(context),
                             FileListErrorText(QFile::decodeName(file.c_str()), read.error),
                             ResString(IDS_APP_TITLE));
}

// Save File List: the path of every row, in display order, one per line.
void OnSaveFileList(CommandContext& context)
{
    const std::string file = RunFileListDialog(DialogParent(context), true);
    if (file.empty())
        return;
    FileListWriteResult written;
    {
        CWaitCursor wait;
        written = WriteFileList(file, context.list->List());
    }
    // Every outcome is told: a list that was not written must never pass for a saved one.
    const QString shown = QFile::decodeName(file.c_str());
    if (!written.complete) {
        const QString text = WriteFailedText(shown, written.failure);
        // The status line no longer tells of an earlier save.
        if (context.status)
            context.status->SetMessageText(text);
        prompts::ShowMessage(DialogParent(context), text, ResString(IDS_APP_TITLE));
        return;
    }
    context.list->SetListFile(file);
    if (context.status)
        context.status->SetMessageText(FileListSavedText(shown, written.written, written.leftOut));
}

constexpr Command kFrameCommands[] = {
    OnCommand(ID_OPEN_FOLDER, OnOpenFolder, CanChangeRows),
    OnCommand(ID_FILE_OPEN, OnOpenFiles, CanChangeRows),
    OnCommand(ID_OPEN_FILE_LIST, OnOpenFileList, CanChangeRows),
};

constexpr Command kViewCommands[] = {
    OnCommand(ID_SAVE_FILE_LIST, OnSaveFileList),
};

} // namespace

CommandModule GatheringCommands()
{
    return {kViewCommands, kFrameCommands, {}};
}

void GatherDroppedFiles(const CommandContext& context, const QList<QUrl>& urls)
{
    // The drag source waits until the drop is answered; the gather runs after that, as it does
    // where dropped files arrive as a message once the drag is over.
    GatherDroppedLater(context, LocalPathsOfUrls(urls));
}

void GatherNamedPaths(const CommandContext& context, std::vector<std::string> paths)
{
    GatherDroppedLater(context, std::move(paths));
}
