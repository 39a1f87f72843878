#include "filelist/tavrel_view.h"

#include "app/status_line.h"
#include "app/wait_cursor.h"
#include "dates/change_dates.h"
#include "dates/change_dates_undo.h"
#include "dates/set_dates_dialog.h"
#include "filelist/list_model.h"

#include <QItemSelectionModel>
#include <memory>
#include <optional>

namespace {

int g_changingDates = 0;

struct ChangingDates {
    ChangingDates() { ++g_changingDates; }
    ~ChangingDates() { --g_changingDates; }
    ChangingDates(const ChangingDates&) = delete;
    ChangingDates& operator=(const ChangingDates&) = delete;
};

} // namespace

bool CTavrelView::IsChangingDates()
{
    return g_changingDates > 0;
}

// Change Dates (5007): one Set File Dates dialog per selected row, the view as its parent; the
// status bar tells what did not go as asked, and is cleared of an older such line otherwise. The
// files not changed as asked become the selection, the first of them focused and in view, so that
// they can be mended and changed again.
void CTavrelView::OnChangeDates()
{
    const ChangingDates running;
    std::optional<CWaitCursor> wait;
    if (!m_pDatesUndo)
        m_pDatesUndo = std::make_shared<CChangeDatesUndo>();
    CChangeDatesUndo::CRecording undo(*m_pDatesUndo);
    const ChangeDatesResult result = ChangeDates(
        List(),
        [this](const std::string& name, CSetDatesData& io) { return CSetDatesDialog::Run(this, name, io); },
        [&undo](const PriorFileDates& prior) { undo.Add(prior); },
        [&wait](bool busy) {
            if (busy)
                wait.emplace();
            else
                wait.reset();
        });
    const int first = SelectNotChanged(List(), result);
    if (first >= 0) {
        const QModelIndex index = Model()->index(first, 0);
        // The control holds the selection already: move the focus without touching it.
        selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
        scrollTo(index);
    }
    IStatusLine* status = StatusLine();
    if (!status)
        return;
    const std::string summary = ChangeDatesSummary(result, first >= 0);
    if (summary.empty())
        status->SetIdleMessage();
    else
        status->SetMessageText(QString::fromStdString(summary));
}

bool CTavrelView::CanUndoChangeDates() const
{
    return m_pDatesUndo && m_pDatesUndo->CanUndo();
}

// Undo Change Dates (Edit menu, Ctrl+Z): the files of the last Change Dates get their earlier
// dates back where they are still the same files; the status bar says how many, and names the
// first that was refused.
void CTavrelView::OnUndoChangeDates()
{
    if (!CanUndoChangeDates())
        return;
    UndoChangeDatesResult result;
    {
        CWaitCursor wait;
        result = m_pDatesUndo->Undo(List());
    }
    emit commandStateChanged();
    if (IStatusLine* status = StatusLine())
        status->SetMessageText(QString::fromStdString(UndoChangeDatesSummary(result)));
}
