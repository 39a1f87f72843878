#include "filelist/tavrel_view.h"

#include "app/main_frame.h"
#include "app/wait_cursor.h"
#include "dates/change_dates.h"
#include "dates/set_dates_dialog.h"

#include <optional>

// Change Dates (5007): one Set File Dates dialog per selected row, the view as its parent; the
// status bar tells what did not go as asked, and is cleared of an older such line otherwise.
void CTavrelView::OnChangeDates()
{
    std::optional<CWaitCursor> wait;
    const ChangeDatesResult result = ChangeDates(
        List(),
        [this](const std::string& name, CSetDatesData& io) { return CSetDatesDialog::Run(this, name, io); },
        {},
        [&wait](bool busy) {
            if (busy)
                wait.emplace();
            else
                wait.reset();
        });
    CMainFrame* frame = MainFrame();
    if (!frame)
        return;
    const std::string summary = ChangeDatesSummary(result);
    if (summary.empty())
        frame->SetIdleMessage();
    else
        frame->SetMessageText(QString::fromStdString(summary));
}
