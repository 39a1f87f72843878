#pragma once
// Changing the dates of one listed file, free of any window and of the list: the core of Change
// Dates, also for callers that have no list (a command-line stamp, an undo). Sets the asked-for
// times on the record's own file only (the device and inode it was listed with), reads them back,
// says why a file was not changed as asked, and hands back the dates the file had before.
#include "filelist/file_entry.h"
#include "platform/file_stamp.h"

#include <string>
#include <vector>

// The dates to write and which of them to write; a date not to change is left as the file has it
// now (not written back from the record, which may be older than the file).
struct DatesToApply {
    win::FILETIME lastWrite, lastAccess, creation;
    bool changeLastWrite = true;
    bool changeLastAccess = true;
    bool changeCreation = true;
};

// Sets the dates on the file the record stands for and, where the file was changed (as asked or
// otherwise), updates the record from what the file stores now: size and times. A file that was
// not reached, or refused, leaves the record as it was. result.before holds the dates the file
// had, valid when result.opened.
// gathered: the folders (real paths) the list was gathered from; a link a walk found is changed
// only where it leads into one of them.
FileStampResult ChangeFileDates(CFileStamper& stamper, CFileEntry& entry, const DatesToApply& dates,
                                const std::vector<std::string>& gathered = {});

// The identity a record was listed with; gathered must outlive its use.
FileIdentity IdentityOf(const CFileEntry& entry, const std::vector<std::string>& gathered);

// Whether the file took every asked-for date as asked (a creation date the file system cannot
// set aside: that is told apart).
inline bool ChangedAsAsked(const FileStampResult& r)
{
    return r.outcome == StampOutcome::Changed;
}

// The reason a file was not changed as asked, as the summary names it ("read-only", "replaced
// since it was listed", ...); empty for a file that was.
std::string NotChangedReason(StampOutcome outcome);
