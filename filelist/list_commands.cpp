#include "filelist/list_commands.h"

#include "core/process_state.h"
#include "core/status_line.h"
#include "filelist/list_window.h"
#include "kit/wait_cursor.h"
#include "res/resource_ids.h"

namespace {

void OnSelectAll(CommandContext& context)
{
    context.list->List().SelectAll();
    context.list->SyncSelection();
}

void OnInvertSelection(CommandContext& context)
{
    context.list->List().InvertSelection();
    context.list->SyncSelection();
}

void OnRemoveItems(CommandContext& context)
{
    if (context.list->List().GetSelectedCount() == 0)
        return;
    context.list->FileList().RemoveItems();
    context.list->SyncSelection();
    // The status line echoed the path of a row that is gone.
    if (context.status)
        context.status->SetIdleMessage();
}

void OnRemoveAllItems(CommandContext& context)
{
    context.list->FileList().RemoveAllItems();
    context.list->SyncSelection();
    if (context.status)
        context.status->SetIdleMessage();
    context.list->SetListFile({});
}

void OnRefresh(CommandContext& context)
{
    CWaitCursor wait;
    context.list->FileList().Refresh();
    context.list->RepaintRows();
}

void OnViewFolderColumn(CommandContext& context)
{
    Process().ShowFolderColumn = Process().ShowFolderColumn == 0 ? 1 : 0;
    context.list->ShowFolderColumn();
}

constexpr Command kCommands[] = {
    OnCommand(ID_SELECT_ALL, OnSelectAll, HasRows),
    OnCommand(ID_INVERT_SELECTION, OnInvertSelection, HasRows),
    OnCommand(ID_REMOVE_ITEMS, OnRemoveItems, HasSelectionToChange),
    OnCommand(ID_REMOVE_ALL_ITEMS, OnRemoveAllItems, HasRowsToChange),
    OnCommand(ID_REFRESH, OnRefresh, HasRowsToChange),
    OnCommand(ID_VIEW_FOLDER_COLUMN, OnViewFolderColumn),
};

} // namespace

bool HasRows(const CommandContext& context)
{
    return context.list && context.list->List().GetItemCount() > 0;
}

bool HasSelection(const CommandContext& context)
{
    return context.list && context.list->List().GetSelectedCount() != 0;
}

bool CanChangeRows(const CommandContext& context)
{
    return !context.list || !context.list->FileList().Busy().IsBusy();
}

bool HasRowsToChange(const CommandContext& context)
{
    return HasRows(context) && CanChangeRows(context);
}

bool HasSelectionToChange(const CommandContext& context)
{
    return HasSelection(context) && CanChangeRows(context);
}

CommandModule ListCommands()
{
    return {kCommands, {}, {}};
}
