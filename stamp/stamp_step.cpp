#include "stamp/stamp_step.h"

#include "dates/change_file.h"
#include "platform/file_times.h"
#include "platform/path_rules.h"
#include "stamp/stamp_texts.h"

namespace {

constexpr const char* kNoCreation =
    QT_TRANSLATE_NOOP("StampText", "creation date not supported by the file system");

// Whether a creation date could be set on the file: asked of the file system through a handle
// opened for writing, which changes nothing.
bool CanSetCreation(const std::string& path)
{
    CWritableFile file;
    return file.Open(path) && file.CanSetCreation();
}

} // namespace

StampReport CStampStep::Stamp(const std::string& path, const FileIdentity& expected, const DatesToSet& dates,
                              bool dryRun)
{
    StampReport report;
    // The stamper takes the folder part from the path: a bare name is in the working folder.
    const std::string whole =
        path.find(kPathSeparator) == std::string::npos ? std::string(".") + kPathSeparator + path : path;
    StampTimes times;
    if (!dryRun) {
        times.lastWrite = dates.lastWrite ? &dates.time : nullptr;
        times.lastAccess = dates.lastAccess ? &dates.time : nullptr;
        times.creation = dates.creation ? &dates.time : nullptr;
    }
    const FileStampResult r = m_stamper.Stamp(whole, expected, times);
    if (r.opened)
        report.prior = PriorFileDates{path,
                                      r.before.device,
                                      r.before.inode,
                                      r.before.lastWrite,
                                      r.before.lastAccess,
                                      r.before.creation};
    report.wrote = r.set.creation || r.set.lastAccess || r.set.lastWrite;
    if (!ChangedAsAsked(r)) {
        report.reason = NotChangedReason(r.outcome);
        return report;
    }
    if (dates.creation && (dryRun ? !CanSetCreation(whole) : r.creationUnsupported))
        report.reason = StampTr(kNoCreation);
    report.asAsked = report.reason.empty();
    return report;
}
