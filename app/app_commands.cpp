#include "app/app_commands.h"

#include "app/about_dialog.h"
#include "app/options_dialog.h"
#include "core/command_host.h"
#include "core/recent_files.h"
#include "core/tavrel_doc.h"
#include "filelist/list_commands.h"
#include "filelist/list_window.h"
#include "filelist/sorting.h"
#include "kit/help.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"

namespace {

// The view's Options command: the dialog edits copies; OK writes them back and repaints the list
// (new size and time formats show at once, in columns wide enough for them; the rows are not
// re-sorted).
void OnOptions(CommandContext& context)
{
    COptionsDialog dialog(DialogParent(context));
    dialog.FillFromSettings(Process());
    if (dialog.DoModal() != QDialog::Accepted)
        return;
    dialog.StoreToSettings(Process());
    if (context.list) {
        context.list->FitColumnsToFormats();
        context.list->RepaintRows();
    }
}

void OnViewToolbar(CommandContext& context)
{
    if (context.host)
        context.host->ToggleToolbar();
}

void OnViewStatusBar(CommandContext& context)
{
    if (context.host)
        context.host->ToggleStatusBar();
}

// A recent file is added as a row; one that is gone (or is now a folder) leaves the list without
// a message, and the command declines.
bool OnOpenRecentFile(CommandContext& context, unsigned id)
{
    CRecentFileList* recent = context.recentFiles;
    const int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (!recent || index < 0 || index >= recent->Count())
        return false;
    const std::string path = recent->At(index);
    if (!context.list)
        return false;

    CWaitCursor wait;
    win::WIN32_FIND_DATA data;
    if (!FindFile(path, data) || (data.dwFileAttributes & win::kFileAttributeDirectory)) {
        recent->Remove(index);
        return false;
    }
    context.list->FileList().AddFileEntry(CListControl::kAppend, data, path);
    if (context.document)
        context.document->SetPathName(path, true);
    SortFileList(context.list->List(), Process().Order);
    return true;
}

void OnQuickTips(CommandContext&)
{
    ShowHelp(HelpTopic::QuickTips);
}

void OnAppAbout(CommandContext& context)
{
    CAboutDialog about(DialogParent(context));
    about.DoModal();
}

void OnAppExit(CommandContext& context)
{
    if (context.host)
        context.host->CloseWindow();
}

void OnHelp(CommandContext&)
{
    ShowHelp(HelpTopic::Contents);
}

constexpr Command kViewCommands[] = {
    OnCommand(ID_OPTIONS, OnOptions),
};

constexpr Command kFrameCommands[] = {
    OnCommand(ID_VIEW_TOOLBAR, OnViewToolbar),
    OnCommand(ID_VIEW_STATUS_BAR, OnViewStatusBar),
};

constexpr Command kAppCommands[] = {
    OnCommandRange(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile, CanChangeRows),
    OnCommand(ID_QUICK_TIPS, OnQuickTips),
    OnCommand(ID_APP_ABOUT, OnAppAbout),
    OnCommand(ID_HELP_FINDER, OnHelp),
    OnCommand(ID_APP_EXIT, OnAppExit),
};

} // namespace

CommandModule AppCommands()
{
    return {kViewCommands, kFrameCommands, kAppCommands};
}
