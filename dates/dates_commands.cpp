#include "dates/dates_commands.h"

#include "core/status_line.h"
#include "dates/change_dates.h"
#include "dates/change_dates_undo.h"
#include "dates/change_file.h"
#include "dates/change_results_window.h"
#include "dates/dates_texts.h"
#include "dates/set_dates_dialog.h"
#include "filelist/list_commands.h"
#include "filelist/list_window.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "platform/path_rules.h"
#include "res/resource_ids.h"

#include <QPointer>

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

// The list's results window, replaced by each run.
struct ResultsWindow {
    QPointer<CChangeResultsWindow> window;
};

// Selects exactly the rows of these paths, the first of them focused and in view.
void SelectPaths(IListWindow& listWindow, const std::vector<std::string>& paths)
{
    CListControl& list = listWindow.List();
    list.SetSelectedRange(0, list.GetItemCount() - 1, false);
    int first = -1;
    for (const std::string& path : paths)
        if (const int row = list.FindByPath(path); row >= 0) {
            list.SetSelected(row, true);
            if (first < 0 || row < first)
                first = row;
        }
    if (first >= 0)
        listWindow.FocusRow(first);
}

// A run that left files not changed as asked lists them in a window of their own, which stays
// open until closed or replaced by the next run.
void ShowResults(IListWindow& listWindow, QWidget* parent, const ChangeDatesResult& result,
                 const QString& summary)
{
    ResultsWindow& results =
        listWindow.CommandState().Get<ResultsWindow>([] { return std::make_shared<ResultsWindow>(); });
    if (results.window)
        results.window->close();
    if (result.notChangedRows.empty())
        return;
    const CListControl& list = listWindow.List();
    std::vector<CChangeResultsWindow::File> files;
    files.reserve(result.notChangedRows.size());
    for (size_t i = 0; i < result.notChangedRows.size(); ++i) {
        const CFileEntry* entry = list.GetItemData(result.notChangedRows[i]);
        if (!entry)
            continue;
        files.push_back({entry->PathString(), QString::fromStdString(std::string(entry->Name())),
                         QString::fromStdString(GetFolderPart(entry->PathString())),
                         QString::fromStdString(NotChangedReason(result.notChangedOutcomes[i]))});
    }
    IListWindow* target = &listWindow;
    auto* window = new CChangeResultsWindow(
        parent, summary, std::move(files),
        [target](const std::vector<std::string>& paths) { SelectPaths(*target, paths); });
    window->setAttribute(Qt::WA_DeleteOnClose);
    results.window = window;
    window->show();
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
        list, Process().ChangeChecks,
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
    const QString summary = ChangeDatesSummary(result, first >= 0);
    ShowResults(*context.list, parent, result, summary);
    IStatusLine* status = context.status;
    if (!status)
        return;
    if (summary.isEmpty())
        status->SetIdleMessage();
    else
        status->SetResultText(summary);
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
        status->SetResultText(UndoChangeDatesSummary(result));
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
