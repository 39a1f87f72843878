#pragma once
// The Change Dates command without its window: walks the selected rows top to bottom, asks for
// each file's dates through a dialog runner (once for all files after "Apply To All Files"),
// writes the chosen times into the files, reads each changed file back into its record and
// redraws its row.
#include "dates/prior_dates.h"
#include "dates/set_dates_data.h"

#include <functional>
#include <string>

class CListControl;

// Runs the Set File Dates dialog for the file of this display name: in go the file's times, whether
// "Skip File" is offered and the check states; out come the entered times and choices. Returns
// IDOK, IDCANCEL, or anything else when the dialog could not be shown.
using RunDatesDialog = std::function<int(const std::string& name, CSetDatesData& io)>;

struct ChangeDatesResult {
    int changed = 0;             // files whose asked-for dates were written
    int notChanged = 0;          // files that could not be opened for writing or refused the times
    int creationUnsupported = 0; // files whose creation date was asked for but cannot be set there
    bool cancelled = false;
};

// onChanged, when given, is told the dates each file had before any of them was written, for every
// file that took at least one of the asked-for dates.
// showBusy is told true once no more dialogs will come ("Apply To All Files"), and false when the
// command ends, so that the caller can show a wait cursor for the rest of the run.
using ShowBusy = std::function<void(bool busy)>;

ChangeDatesResult ChangeDates(CListControl& list, const RunDatesDialog& runDialog,
                              const PriorDatesSink& onChanged = {}, const ShowBusy& showBusy = {});

// The status-bar line for a result: empty when every file took every date asked, else for example
// "2 files could not be changed; creation date not supported on 3 files".
std::string ChangeDatesSummary(const ChangeDatesResult& result);
