#pragma once
// One file's dates set as Change Dates sets them (the same core: the file opened as a bare handle,
// checked, set and read back through it), with what happened to it: whether every asked-for date
// is now on the file, and if not, why, in the words the window uses.
#include "dates/prior_dates.h"
#include "platform/file_stamp.h"
#include "platform/filetime.h"

#include <string>

struct DatesToSet {
    win::FILETIME time;
    bool lastWrite = false;
    bool lastAccess = false;
    bool creation = false;
};

struct StampReport {
    bool asAsked = false; // every asked-for date is on the file (or would be, in a dry run)
    bool wrote = false;   // at least one date was written: prior holds what it replaced
    std::string reason;   // why not as asked; empty when as asked
    PriorFileDates prior; // the file's identity and dates before, when it could be reached (no path)
};

// Sets files' dates one after another; one per thread.
class CStampStep {
  public:
    // expected: the file as it was gathered (inode 0 when the gather did not look at it), so that
    // a file put in its place since is refused. dryRun: the file is reached and looked at as a real
    // run would, and nothing is set.
    StampReport Stamp(const std::string& path, const FileIdentity& expected, const DatesToSet& dates,
                      bool dryRun);

  private:
    CFileStamper m_stamper;
};
