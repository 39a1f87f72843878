#include "dates/undo_dates.h"

#include "dates/change_file.h"
#include "platform/file_stamp.h"
#include "platform/path_rules.h"

#include <QCoreApplication>

namespace {

// The context a translator finds these texts under.
struct UndoChangeDates {
    Q_DECLARE_TR_FUNCTIONS(UndoChangeDates)
};

// Why a stamp left the file as it was; empty when it did as asked. A file replaced since is worded
// for the undo, not for the listing.
std::string RefusalOf(const FileStampResult& r)
{
    if (r.outcome == StampOutcome::Replaced)
        return UndoChangeDates::tr("replaced since its dates were changed").toStdString();
    return ChangedAsAsked(r) ? std::string() : NotChangedReason(r.outcome);
}

} // namespace

RestoreResult RestoreDates(const PriorFileDates& prior, bool dryRun)
{
    RestoreResult result;
    CFileStamper stamper;
    const std::string path = prior.path.find(kPathSeparator) == std::string::npos
                                 ? std::string(".") + kPathSeparator + prior.path
                                 : prior.path;
    if (prior.inode == 0) {
        result.reason = UndoChangeDates::tr("no file identity was saved").toStdString();
        return result;
    }
    // The saved identity is the file's own, whatever name reached it: a link is followed and the
    // file it leads to must be that file.
    const FileIdentity expected{prior.device, prior.inode,      true,
                                prior.birth,  prior.generation, prior.hasGeneration};
    // First a look, to leave alone every date that is already as saved.
    const FileStampResult look = stamper.Stamp(path, expected, StampTimes{});
    result.reason = RefusalOf(look);
    if (!result.reason.empty())
        return result;
    auto wanted = [](bool set, const win::FILETIME& saved,
                     const win::FILETIME& current) -> const win::FILETIME* {
        return !set || IsZeroFileTime(saved) || saved == current ? nullptr : &saved;
    };
    const StampTimes times{wanted(prior.setCreation, prior.creation, look.before.creation),
                           wanted(prior.setLastAccess, prior.lastAccess, look.before.lastAccess),
                           wanted(prior.setLastWrite, prior.lastWrite, look.before.lastWrite)};
    if (dryRun || (!times.creation && !times.lastAccess && !times.lastWrite)) {
        result.restored = true;
        return result;
    }
    const FileStampResult r = stamper.Stamp(path, expected, times);
    result.reason = RefusalOf(r);
    if (result.reason.empty() && r.creationUnsupported)
        result.reason = UndoChangeDates::tr("creation date not supported by the file system").toStdString();
    result.restored = result.reason.empty();
    return result;
}
