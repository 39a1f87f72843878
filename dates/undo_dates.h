#pragma once
// Taking a change of dates back: the saved dates put on the file the record names, when that path
// still names the same file (device and inode). Toolkit-free; the window's Undo Change Dates and
// the command-line tool's --undo both use it.
#include "dates/prior_dates.h"
#include "platform/file_stamp.h"
#include "platform/system_error.h"

// Why a file did not get its dates back.
enum class RestoreRefusal {
    None,
    NoIdentity,          // the record holds no device and inode to check the file by
    Replaced,            // another file has the name since the dates were changed
    CreationUnsupported, // the creation date was to be put back where none can be set
    NotRestored,         // the stamp's outcome says why
};

struct RestoreResult {
    bool restored = false;                         // the file has its saved dates again
    RestoreRefusal refusal = RestoreRefusal::None; // why not, when not
    StampOutcome outcome = StampOutcome::Changed;  // the stamp's, for NotRestored
    bool readBack = false; // now holds what the file stores after the restore (not on a dry run)
    StampedFacts now;
};

// Only the dates the change set are put back. A time that is already as saved is left alone, so
// that a creation date the file system cannot set is no failure when it never changed; a zero
// (never kept) time is never written.
// dryRun: only whether the file could be opened and is still the same file.
RestoreResult RestoreDates(const PriorFileDates& prior, bool dryRun = false);
// The same through a stamper of the caller's, which keeps the last folder open for the next file
// (one per thread).
RestoreResult RestoreDates(CFileStamper& stamper, const PriorFileDates& prior, bool dryRun = false);
