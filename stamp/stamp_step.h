#pragma once
// One file's dates set as Change Dates sets them, with what happened to it: whether every asked-for
// date is now on the file (read back), and if not, why, in the words the window uses.
#include "dates/prior_dates.h"
#include "platform/filetime.h"

#include <string>

struct DatesToSet {
    FILETIME time;
    bool lastWrite = false;
    bool lastAccess = false;
    bool creation = false;
};

struct StampReport {
    bool asAsked = false; // every asked-for date is on the file (or would be, in a dry run)
    bool wrote = false;   // at least one date was written: prior holds what it replaced
    std::string reason;   // why not as asked; empty when as asked
    PriorFileDates prior; // the file's identity and dates before, when it could be opened
};

// Sets files' dates one after another; one per thread.
class CStampStep {
  public:
    // dryRun: the file is opened as a real run would open it (which changes nothing) and nothing is
    // set.
    StampReport Stamp(const std::string& path, const DatesToSet& dates, bool dryRun);
};
