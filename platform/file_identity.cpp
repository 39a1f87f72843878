#include "platform/file_identity.h"

#include "platform/creation_means.h"
#include "platform/statx_time.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <linux/fs.h>
#include <mutex>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unordered_map>

namespace {

std::mutex g_mutex;
// Mounted file systems known to give no generation.
std::unordered_map<platform_detail::MountKey, bool, platform_detail::MountKeyHash> g_none;

bool KnownToHaveNone(const platform_detail::MountKey& key)
{
    std::lock_guard lock(g_mutex);
    return g_none.contains(key);
}

// The call is not offered at all (rather than refused for this one file).
bool Unsupported(int err)
{
    return err == ENOTTY || err == EINVAL || err == EOPNOTSUPP || err == ENOSYS;
}

} // namespace

uint64_t BirthTicks(const struct statx& stx)
{
    return (stx.stx_mask & STATX_BTIME) ? FileTimeToU64(FileTimeFromStatx(stx.stx_btime)) : 0;
}

bool ReadGeneration(int fd, const struct statx& stx, uint32_t& generation)
{
    const platform_detail::MountKey key = platform_detail::MountKeyOf(stx);
    if (!S_ISREG(stx.stx_mode) || KnownToHaveNone(key))
        return false;
    // The handle may be a bare one (no ioctl goes through it): the same file again, for reading
    // only; no new file can be reached through the handle's own path.
    char proc[40]; // the calling thread's table: a helper may hold one apart from the process's
    std::snprintf(proc, sizeof proc, "/proc/thread-self/fd/%d", fd);
    const CUniqueFd readable(::open(proc, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!readable.IsOpen())
        return false;
    // Declared as a long, written as an int by every file system that answers it.
    long value = 0;
    if (::ioctl(readable.Get(), FS_IOC_GETVERSION, &value) != 0) {
        if (Unsupported(errno)) {
            std::lock_guard lock(g_mutex);
            g_none.emplace(key, true);
        }
        return false;
    }
    int32_t given = 0;
    std::memcpy(&given, &value, sizeof given);
    generation = static_cast<uint32_t>(given);
    return true;
}

bool ReadGenerationAt(int dirfd, const char* name, bool follow, const struct statx& stx, uint32_t& generation)
{
    if (!S_ISREG(stx.stx_mode) || KnownToHaveNone(platform_detail::MountKeyOf(stx)))
        return false;
    const CUniqueFd bare(::openat(dirfd, name, O_PATH | O_CLOEXEC | (follow ? 0 : O_NOFOLLOW)));
    struct statx now {};
    if (!bare.IsOpen() ||
        ::statx(bare.Get(), "", AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT, STATX_TYPE | STATX_INO, &now) != 0 ||
        !S_ISREG(now.stx_mode) || now.stx_ino != stx.stx_ino || now.stx_dev_major != stx.stx_dev_major ||
        now.stx_dev_minor != stx.stx_dev_minor)
        return false;
    return ReadGeneration(bare.Get(), stx, generation);
}

bool IsKind(const struct statx& stx, StampedKind kind)
{
    switch (kind) {
    case StampedKind::Folder:
        return S_ISDIR(stx.stx_mode);
    case StampedKind::Link:
        return S_ISLNK(stx.stx_mode);
    case StampedKind::File:
        break;
    }
    return S_ISREG(stx.stx_mode);
}

bool IsExpectedFile(const FileIdentity& expected, const struct statx& stx, int fd)
{
    if (!IsKind(stx, expected.kind))
        return false;
    if (expected.inode == 0)
        return true;
    const uint64_t device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    if (stx.stx_ino != expected.inode || device != expected.device)
        return false;
    if (const uint64_t birth = BirthTicks(stx); birth != 0 && expected.birth != 0)
        return birth == expected.birth;
    uint32_t generation = 0;
    if (expected.hasGeneration && expected.kind == StampedKind::File && fd >= 0 &&
        ReadGeneration(fd, stx, generation))
        return generation == expected.generation;
    return true;
}
