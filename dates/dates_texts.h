#pragma once
// The status-bar texts of the dates commands, composed here from the counts and reasons that
// Change Dates and its undo return.
#include "dates/change_dates.h"
#include "dates/change_dates_undo.h"

#include <QString>

// The line for a Change Dates result, counts grouped as the locale groups them: "Changed the
// dates of 5,845 files" when every file took every date asked (empty when none was reached), else
// the count of files not changed by reason: "3 files not changed: 1 read-only, 2 replaced since it
// was listed"; then the files whose creation date cannot be set ("; creation date not supported
// on 1,299 files"). With selected, the line tells that the files not changed are the rows now
// selected ("3 files not changed, now selected: ...").
QString ChangeDatesSummary(const ChangeDatesResult& result, bool selected = false);

// The line for an undo: "Dates put back on 3 files" or, when some were refused, "Dates put back on
// 2 files; not on setup.exe (replaced since its dates were changed)" with "and N more" past the
// first.
QString UndoChangeDatesSummary(const UndoChangeDatesResult& result);
// Why a file did not get its dates back, in words.
QString RestoreRefusalText(RestoreRefusal refusal, StampOutcome outcome);
