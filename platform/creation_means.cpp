#include "platform/creation_means.h"

#include <cstdint>
#include <mutex>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unordered_map>

#ifndef STATX_MNT_ID_UNIQUE
#define STATX_MNT_ID_UNIQUE 0x00004000U
#endif

namespace platform_detail {
namespace {

constexpr long kFuseMagic = 0x65735546;
constexpr long kCifsMagic = static_cast<long>(0xFF534D42);
constexpr long kSmb2Magic = static_cast<long>(0xFE534D42);

CreationMeans Probe(const char* path, int fd)
{
    struct statfs fs {};
    if ((fd >= 0 ? ::fstatfs(fd, &fs) : ::statfs(path, &fs)) != 0)
        return CreationMeans::None;
    const long type = static_cast<long>(fs.f_type);
    if (type == kCifsMagic || type == kSmb2Magic)
        return CreationMeans::Cifs;
    if (type != kFuseMagic)
        return CreationMeans::None;
    // ntfs-3g is one FUSE file system among many: it answers for its creation-time attribute.
    uint64_t value = 0;
    const ssize_t n = fd >= 0 ? ::fgetxattr(fd, kNtfsCrtimeXattr, &value, sizeof value)
                              : ::getxattr(path, kNtfsCrtimeXattr, &value, sizeof value);
    return n == static_cast<ssize_t>(sizeof value) ? CreationMeans::Ntfs3g : CreationMeans::None;
}

std::mutex g_mutex;
std::unordered_map<MountKey, CreationMeans, MountKeyHash> g_known;

} // namespace

MountKey MountKeyOf(const struct statx& stx)
{
    const uint64_t dev = (static_cast<uint64_t>(stx.stx_dev_major) << 32) | stx.stx_dev_minor;
    // The unique mount id is never reused; the plain one only while that mount lives.
    const bool hasId = (stx.stx_mask & (STATX_MNT_ID | STATX_MNT_ID_UNIQUE)) != 0;
    return {dev, hasId ? static_cast<uint64_t>(stx.stx_mnt_id) : 0};
}

CreationMeans CreationMeansOf(const MountKey& key, const char* path, int fd)
{
    {
        std::lock_guard lock(g_mutex);
        if (const auto it = g_known.find(key); it != g_known.end())
            return it->second;
    }
    const CreationMeans means = Probe(path, fd);
    std::lock_guard lock(g_mutex);
    g_known.emplace(key, means);
    return means;
}

void MarkNoCreationMeans(const MountKey& key)
{
    std::lock_guard lock(g_mutex);
    g_known[key] = CreationMeans::None;
}

bool ReadNtfsTimes(int fd, const char* path, NtfsTimes& times)
{
    uint64_t values[4] = {}; // creation, last write, last access, change
    const ssize_t n = fd >= 0 ? ::fgetxattr(fd, kNtfsTimesXattr, values, sizeof values)
                              : ::getxattr(path, kNtfsTimesXattr, values, sizeof values);
    if (n < static_cast<ssize_t>(3 * sizeof(uint64_t)))
        return false;
    times = {U64ToFileTime(values[0]), U64ToFileTime(values[1]), U64ToFileTime(values[2])};
    return true;
}

bool WriteNtfsTimes(int fd, const char* path, const NtfsTimes& times)
{
    // The change time, the fourth, is the file system's own.
    const uint64_t values[3] = {FileTimeToU64(times.creation), FileTimeToU64(times.lastWrite),
                                FileTimeToU64(times.lastAccess)};
    return (fd >= 0 ? ::fsetxattr(fd, kNtfsTimesXattr, values, sizeof values, 0)
                    : ::setxattr(path, kNtfsTimesXattr, values, sizeof values, 0)) == 0;
}

bool WriteCifsCreation(int fd, const char* path, const win::FILETIME& creation)
{
    const uint64_t value = FileTimeToU64(creation);
    return (fd >= 0 ? ::fsetxattr(fd, kCifsCreationXattr, &value, sizeof value, 0)
                    : ::setxattr(path, kCifsCreationXattr, &value, sizeof value, 0)) == 0;
}

} // namespace platform_detail
