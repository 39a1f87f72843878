#pragma once
// The Change Dates command without its window: walks the selected rows top to bottom, asks for
// each file's dates through a dialog runner (once for all files after "Apply To All Files"),
// writes the chosen times into the files, reads each changed file back into its record and
// redraws its row.
#include "core/process_state.h"
#include "dates/prior_dates.h"
#include "dates/set_dates_data.h"
#include "platform/file_stamp.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class CListControl;

// Runs the Set File Dates dialog for the file of this display name: in go the file's times, whether
// "Skip File" is offered and the check states; out come the entered times and choices. Returns
// how the dialog ended.
using RunDatesDialog = std::function<SetDatesAnswer(const std::string& name, CSetDatesData& io)>;

inline constexpr size_t kStampOutcomes = static_cast<size_t>(StampOutcome::Failed) + 1;

struct ChangeDatesResult {
    int changed = 0;    // files that took every asked-for date as asked
    int notChanged = 0; // files that did not: refused, not reached, or stored otherwise
    std::array<int, kStampOutcomes> notChangedBy{}; // the same, by outcome
    int creationUnsupported = 0; // files whose creation date was asked for but cannot be set there
    bool cancelled = false;
    std::vector<int> notChangedRows;              // their rows, top to bottom
    std::vector<StampOutcome> notChangedOutcomes; // and why, row by row
};

// onChanged, when given, is told the dates each file had before any of them was written, for every
// file that took at least one of the asked-for dates.
// showBusy is told true once no more dialogs will come ("Apply To All Files"), and false when the
// command ends, so that the caller can show a wait cursor for the rest of the run.
using ShowBusy = std::function<void(bool busy)>;

// checks says which dates are set; the dialogs leave the user's choice in it.
ChangeDatesResult ChangeDates(CListControl& list, DateChecks& checks, const RunDatesDialog& runDialog,
                              const PriorDatesSink& onChanged = {}, const ShowBusy& showBusy = {});

// Selects exactly the rows of the files not changed as asked, so that they can be mended and
// changed again; the rest of the selection is cleared. Does nothing when every file changed.
// Returns the first such row, or -1.
int SelectNotChanged(CListControl& list, const ChangeDatesResult& result);
