#include "platform/file_times.h"

#include "platform/creation_means.h"
#include "platform/path_at.h"
#include "platform/path_rules.h"
#include "platform/statx_time.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace {

constexpr unsigned kStatxMask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_ATIME | STATX_MTIME |
                                STATX_BTIME | platform_detail::kMountIdMask;

// The times of an opened file: statx's, or on ntfs-3g (no birth time through statx) the three that
// the file system keeps in its attribute, exact to 100 ns.
void ReadOpenedTimes(int fd, const struct statx& stx, const char* path, OpenedFileFacts& facts)
{
    facts.lastWrite = FileTimeFromStatx(stx.stx_mtime);
    facts.lastAccess = FileTimeFromStatx(stx.stx_atime);
    facts.creation = (stx.stx_mask & STATX_BTIME) ? FileTimeFromStatx(stx.stx_btime) : win::FILETIME{};
    if ((stx.stx_mask & STATX_BTIME) ||
        platform_detail::CreationMeansOf(stx, path, fd) != platform_detail::CreationMeans::Ntfs3g)
        return;
    platform_detail::NtfsTimes ntfs;
    if (!platform_detail::ReadNtfsTimes(fd, nullptr, ntfs))
        return;
    facts.creation = ntfs.creation;
    facts.lastWrite = ntfs.lastWrite;
    facts.lastAccess = ntfs.lastAccess;
}

// The reason a file may not be opened for writing, or 0: only regular files, and not those whose
// owner write bit is clear (root too is refused them, as the other platform refuses everyone).
int RefusalOf(uint16_t mode)
{
    if (S_ISDIR(mode))
        return EISDIR;
    if (!S_ISREG(mode))
        return EINVAL;
    return (mode & S_IWUSR) ? 0 : EACCES;
}

bool SetWithFutimens(int fd, const win::FILETIME* lastAccess, const win::FILETIME* lastWrite)
{
    if (!lastAccess && !lastWrite)
        return true;
    const timespec ts[2] = {TimespecOrOmit(lastAccess), TimespecOrOmit(lastWrite)};
    return ::futimens(fd, ts) == 0;
}

// ntfs-3g: all three through one attribute, because once it was set, a later futimens on the same
// mount returns success and is lost. Times not given keep their current values.
bool SetWithNtfsTimes(int fd, const win::FILETIME* creation, const win::FILETIME* lastAccess,
                      const win::FILETIME* lastWrite)
{
    platform_detail::NtfsTimes times{};
    if ((!creation || !lastAccess || !lastWrite) && !platform_detail::ReadNtfsTimes(fd, nullptr, times))
        return false;
    if (creation)
        times.creation = *creation;
    if (lastWrite)
        times.lastWrite = *lastWrite;
    if (lastAccess)
        times.lastAccess = *lastAccess;
    return platform_detail::WriteNtfsTimes(fd, nullptr, times);
}

} // namespace

void CWritableFile::Close()
{
    m_fd.Reset();
}

bool CWritableFile::Open(const std::string& path)
{
    Close();
    m_error = 0;
    m_path = path;
    if (!IsPassablePath(path)) {
        m_error = ENOENT;
        return false;
    }
    // Look before opening: opening a device or FIFO for writing can have effects of its own.
    struct statx before {};
    const CPathAt at(path);
    if (!at.Ok() ||
        ::statx(at.Dir(), at.Name(), AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_MODE, &before) != 0) {
        m_error = errno;
        return false;
    }
    if ((m_error = RefusalOf(before.stx_mode)) != 0)
        return false;
    const int fd = ::openat(at.Dir(), at.Name(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    // Look again at what was opened: the path may have changed in between.
    struct statx opened {};
    if (::statx(fd, "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, kStatxMask, &opened) != 0)
        m_error = errno;
    else
        m_error = RefusalOf(opened.stx_mode);
    if (m_error != 0) {
        ::close(fd);
        return false;
    }
    m_fd.Reset(fd);
    m_opened = OpenedFileFacts{};
    m_opened.device = makedev(opened.stx_dev_major, opened.stx_dev_minor);
    m_opened.inode = opened.stx_ino;
    ReadOpenedTimes(fd, opened, path.c_str(), m_opened);
    const platform_detail::MountKey key = platform_detail::MountKeyOf(opened);
    m_mountDev = key.dev;
    m_mountId = key.mountId;
    return true;
}

FileTimesSet CWritableFile::SetFileTime(const win::FILETIME* creation, const win::FILETIME* lastAccess,
                                        const win::FILETIME* lastWrite)
{
    FileTimesSet set;
    if (!m_fd.IsOpen()) {
        m_error = EBADF;
        return set;
    }
    creation = GivenTime(creation);
    lastAccess = GivenTime(lastAccess);
    lastWrite = GivenTime(lastWrite);
    if (!creation && !lastAccess && !lastWrite)
        return set;

    using platform_detail::CreationMeans;
    const platform_detail::MountKey mount{m_mountDev, m_mountId};
    const CreationMeans means = platform_detail::CreationMeansOf(mount, m_path.c_str(), m_fd.Get());

    if (means == CreationMeans::Ntfs3g) {
        if (SetWithNtfsTimes(m_fd.Get(), creation, lastAccess, lastWrite))
            return {creation != nullptr, lastAccess != nullptr, lastWrite != nullptr};
        m_error = errno;
        if (platform_detail::MeansUnsupported(m_error))
            platform_detail::MarkNoCreationMeans(mount);
        // Not the attribute then: still set what futimens can.
    }

    if (SetWithFutimens(m_fd.Get(), lastAccess, lastWrite)) {
        set.lastAccess = lastAccess != nullptr;
        set.lastWrite = lastWrite != nullptr;
    } else {
        m_error = errno;
    }

    if (creation && means == CreationMeans::Cifs) {
        if (platform_detail::WriteCifsCreation(m_fd.Get(), nullptr, *creation)) {
            set.creation = true;
        } else {
            m_error = errno;
            if (platform_detail::MeansUnsupported(m_error))
                platform_detail::MarkNoCreationMeans(mount);
        }
    }
    return set;
}
