#include "stamp/stamp_step.h"

#include "dates/undo_dates.h"
#include "platform/file_times.h"
#include "platform/find_data.h"

#include <cerrno>
#include <cstdlib>

namespace {

// Farther from the asked-for date than any file system's rounding (FAT keeps the accessed date as
// a day): the file system cannot hold the date at all and put its nearest one.
constexpr uint64_t kRoundingLimit = 2ULL * 86400 * kFileTimeTicksPerSecond;

// Why a date read back differs from the one asked for, or empty when it does not.
std::string ReadBackReason(const FILETIME& asked, const FILETIME& stored)
{
    if (asked == stored)
        return {};
    const uint64_t a = FileTimeToU64(asked), s = FileTimeToU64(stored);
    const uint64_t distance = a > s ? a - s : s - a;
    return distance > kRoundingLimit ? "date outside what the file system holds"
                                     : "stored differently (the file system's limits)";
}

} // namespace

StampReport CStampStep::Stamp(const std::string& path, const DatesToSet& dates, bool dryRun)
{
    StampReport result;
    CWritableFile file;
    if (!file.Open(path)) {
        result.reason = ReasonOfOpenFailure(path, file.error());
        return result;
    }
    const OpenedFileFacts& before = file.Opened();
    result.prior = PriorFileDates{
        path, before.device, before.inode, before.lastWrite, before.lastAccess, before.creation};
    if (dryRun) {
        if (dates.creation && !file.CanSetCreation())
            result.reason = "creation date not supported by the file system";
        result.asAsked = result.reason.empty();
        return result;
    }

    const FILETIME* time = &dates.time;
    const FileTimesSet set = file.SetFileTime(
        dates.creation ? time : nullptr, dates.lastAccess ? time : nullptr, dates.lastWrite ? time : nullptr);
    const int error = file.error();
    result.wrote = set.creation || set.lastAccess || set.lastWrite;
    file.Close();
    if ((dates.lastWrite && !set.lastWrite) || (dates.lastAccess && !set.lastAccess)) {
        result.reason = error == EPERM ? "not the owner" : ReasonOfError(error);
        return result;
    }

    // Read back what the file system stored.
    WIN32_FIND_DATA now;
    if (!FindFile(path, now)) {
        result.reason = "gone before its dates could be read back";
        return result;
    }
    if (dates.lastWrite)
        result.reason = ReadBackReason(dates.time, now.ftLastWriteTime);
    if (result.reason.empty() && dates.lastAccess)
        result.reason = ReadBackReason(dates.time, now.ftLastAccessTime);
    if (result.reason.empty() && dates.creation)
        result.reason = set.creation ? ReadBackReason(dates.time, now.ftCreationTime)
                                     : "creation date not supported by the file system";
    result.asAsked = result.reason.empty();
    return result;
}
