#include "dates/undo_dates.h"

#include "platform/file_times.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

std::string ReasonOfError(int error)
{
    // strerrordesc_np is never translated, unlike strerror.
    const char* text = ::strerrordesc_np(error);
    return text ? text : "error " + std::to_string(error);
}

std::string ReasonOfOpenFailure(const std::string& path, int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return "not found";
    case EISDIR:
    case EINVAL:
    case ENXIO:
        return "not a regular file";
    case EACCES: {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
            return "read-only";
        return "permission denied";
    }
    default:
        return ReasonOfError(error);
    }
}

RestoreResult RestoreDates(const PriorFileDates& prior, bool dryRun)
{
    RestoreResult result;
    CWritableFile file;
    if (!file.Open(prior.path)) {
        result.reason = ReasonOfOpenFailure(prior.path, file.error());
        return result;
    }
    const OpenedFileFacts& now = file.Opened();
    if (now.device != prior.device || now.inode != prior.inode) {
        result.reason = "replaced since its dates were changed";
        return result;
    }
    auto wanted = [](const FILETIME& saved, const FILETIME& current) -> const FILETIME* {
        return IsZeroFileTime(saved) || saved == current ? nullptr : &saved;
    };
    const FILETIME* creation = wanted(prior.creation, now.creation);
    const FILETIME* lastAccess = wanted(prior.lastAccess, now.lastAccess);
    const FILETIME* lastWrite = wanted(prior.lastWrite, now.lastWrite);
    if (dryRun || (!creation && !lastAccess && !lastWrite)) {
        result.restored = true;
        return result;
    }
    const FileTimesSet set = file.SetFileTime(creation, lastAccess, lastWrite);
    if ((lastAccess && !set.lastAccess) || (lastWrite && !set.lastWrite)) {
        result.reason = file.error() == EPERM ? "not the owner" : ReasonOfError(file.error());
        return result;
    }
    if (creation && !set.creation) {
        result.reason = "creation date not supported by the file system";
        return result;
    }
    result.restored = true;
    return result;
}
