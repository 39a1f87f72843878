#include "dates/undo_dates.h"

#include "dates/change_file.h"
#include "platform/file_stamp.h"
#include "platform/path_rules.h"

namespace {

// Why a stamp left the file as it was; None when it did as asked.
void RefuseAs(const FileStampResult& r, RestoreResult& result)
{
    result.outcome = r.outcome;
    result.refusal = r.outcome == StampOutcome::Replaced ? RestoreRefusal::Replaced
                     : ChangedAsAsked(r)                 ? RestoreRefusal::None
                                                         : RestoreRefusal::NotRestored;
}

} // namespace

RestoreResult RestoreDates(const PriorFileDates& prior, bool dryRun)
{
    CFileStamper stamper;
    return RestoreDates(stamper, prior, dryRun);
}

RestoreResult RestoreDates(CFileStamper& stamper, const PriorFileDates& prior, bool dryRun)
{
    RestoreResult result;
    const std::string path = prior.path.find(kPathSeparator) == std::string::npos
                                 ? std::string(".") + kPathSeparator + prior.path
                                 : prior.path;
    if (prior.inode == 0) {
        result.refusal = RestoreRefusal::NoIdentity;
        return result;
    }
    // The saved identity is the file's own, whatever name reached it: a link is followed and the
    // file it leads to must be that file. Most names are no link: the file is first taken by its
    // name (three calls, as Change Dates takes it), and through the link only when that name holds
    // another file.
    const FileIdentity expected{prior.device, prior.inode,      true,
                                prior.birth,  prior.generation, prior.hasGeneration};
    FileIdentity byName = expected;
    byName.viaLink = false;
    if (dryRun) {
        // Only a look: opened and still the same file.
        FileStampResult look = stamper.Stamp(path, byName, StampTimes{});
        if (look.outcome == StampOutcome::Replaced)
            look = stamper.Stamp(path, expected, StampTimes{});
        RefuseAs(look, result);
        result.restored = result.refusal == RestoreRefusal::None;
        return result;
    }
    // The stamper's own look decides: every date already as saved is left alone.
    const StampDecision decide = [&prior](const StampedFacts& before, win::FILETIME& creation,
                                          win::FILETIME& lastAccess, win::FILETIME& lastWrite) {
        auto wanted = [](bool set, const win::FILETIME& saved, const win::FILETIME& current,
                         win::FILETIME& out) {
            if (set && !IsZeroFileTime(saved) && !(saved == current))
                out = saved;
        };
        wanted(prior.setCreation, prior.creation, before.creation, creation);
        wanted(prior.setLastAccess, prior.lastAccess, before.lastAccess, lastAccess);
        wanted(prior.setLastWrite, prior.lastWrite, before.lastWrite, lastWrite);
        return true;
    };
    FileStampResult r = stamper.StampDecided(path, byName, decide);
    if (r.outcome == StampOutcome::Replaced)
        r = stamper.StampDecided(path, expected, decide);
    result.readBack = r.readBack;
    result.now = r.after;
    RefuseAs(r, result);
    if (result.refusal == RestoreRefusal::None && r.creationUnsupported)
        result.refusal = RestoreRefusal::CreationUnsupported;
    result.restored = result.refusal == RestoreRefusal::None;
    return result;
}
