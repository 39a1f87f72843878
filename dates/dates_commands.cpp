#include "dates/dates_commands.h"

#include "core/status_line.h"
#include "dates/change_dates.h"
#include "dates/change_dates_undo.h"
#include "dates/set_dates_dialog.h"
#include "filelist/list_commands.h"
#include "filelist/list_window.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "res/resource_ids.h"

#include <memory>
#include <optional>

namespace {

// The undo of the list's last Change Dates, made by the first one.
CChangeDatesUndo& DatesUndo(IListWindow& list)
{
    return list.CommandState().Get<CChangeDatesUndo>([] { return std::make_shared<CChangeDatesUndo>(); });
}

bool CanUndoChangeDates(const CommandContext& context)
{
    const CChangeDatesUndo* undo =
        context.list ? context.list->CommandState().Find<CChangeDatesUndo>() : nullptr;
    return undo && undo->CanUndo() && CanChangeRows(context);
}

// Change Dates (5007): one Set File Dates dialog per selected row, the view as its parent; the
// status bar tells what did not go as asked, and is cleared of an older such line otherwise. The
// files not changed as asked become the selection, the first of them focused and in view, so that
// they can be mended and changed again.
void OnChangeDates(CommandContext& context)
{
    const CListBusy::CHold busy(context.list->FileList().Busy());
    std::optional<CWaitCursor> wait;
    CListControl& list = context.list->List();
    CChangeDatesUndo::CRecording undo(DatesUndo(*context.list));
    QWidget* parent = DialogParent(context);
    const ChangeDatesResult result = ChangeDates(
        list,
        [parent](const std::string& name, CSetDatesData& io) {
            return CSetDatesDialog::Run(parent, name, io);
        },
        [&undo](const PriorFileDates& prior) { undo.Add(prior); },
        [&wait](bool busy) {
            if (busy)
                wait.emplace();
            else
                wait.reset();
        });
    const int first = SelectNotChanged(list, result);
    if (first >= 0)
        context.list->FocusRow(first);
    IStatusLine* status = context.status;
    if (!status)
        return;
    const std::string summary = ChangeDatesSummary(result, first >= 0);
    if (summary.empty())
        status->SetIdleMessage();
    else
        status->SetMessageText(QString::fromStdString(summary));
}

// Undo Change Dates (Edit menu, Ctrl+Z): the files of the last Change Dates get their earlier
// dates back where they are still the same files; the status bar says how many, and names the
// first that was refused.
void OnUndoChangeDates(CommandContext& context)
{
    if (!CanUndoChangeDates(context))
        return;
    UndoChangeDatesResult result;
    {
        CWaitCursor wait;
        result = DatesUndo(*context.list).Undo(context.list->List());
    }
    context.list->CommandStateChanged();
    if (IStatusLine* status = context.status)
        status->SetMessageText(QString::fromStdString(UndoChangeDatesSummary(result)));
}

constexpr Command kCommands[] = {
    OnCommand(ID_CHANGE_DATES, OnChangeDates, HasSelectionToChange),
    OnCommand(ID_UNDO_CHANGE_DATES, OnUndoChangeDates, CanUndoChangeDates),
};

} // namespace

CommandModule DatesCommands()
{
    return {kCommands, {}, {}};
}
