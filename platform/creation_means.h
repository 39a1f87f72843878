#pragma once
// How a file system lets the creation time be read or set where statx and futimens cannot: learnt
// once per mounted file system and kept, so that no file pays for a failing call.
#include "platform/filetime.h"

#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <sys/stat.h>

namespace platform_detail {

enum class CreationMeans {
    None,   // the creation time cannot be set (and is read through statx if kept at all)
    Ntfs3g, // the extended attribute system.ntfs_times (all three times, read and set)
    Cifs,   // the extended attribute user.cifs.creationtime
};

inline constexpr const char* kNtfsCrtimeXattr = "system.ntfs_crtime";
inline constexpr const char* kNtfsTimesXattr = "system.ntfs_times";
inline constexpr const char* kCifsCreationXattr = "user.cifs.creationtime";

// The statx mask bits that identify the mount (STATX_MNT_ID and STATX_MNT_ID_UNIQUE), to be asked
// for along with the others.
inline constexpr unsigned kMountIdMask = 0x00001000U | 0x00004000U;

// Which mounted file system an entry lives on: its device and, where the kernel tells, its mount id.
struct MountKey {
    uint64_t dev = 0;
    uint64_t mountId = 0;
    bool operator==(const MountKey&) const = default;
};
MountKey MountKeyOf(const struct statx& stx);
struct MountKeyHash {
    size_t operator()(const MountKey& k) const
    {
        return std::hash<uint64_t>()(k.dev * 0x9E3779B97F4A7C15ULL ^ k.mountId);
    }
};

// The means of the file system with that key. Learnt on first sight of the mount through the open
// descriptor fd when fd >= 0, else through path.
CreationMeans CreationMeansOf(const MountKey& key, const char* path, int fd);
inline CreationMeans CreationMeansOf(const struct statx& stx, const char* path, int fd)
{
    return CreationMeansOf(MountKeyOf(stx), path, fd);
}

// Records that the mount has no usable means after its means failed as unsupported (so the
// failure is not repeated for every file; also covers a device number reused by another mount).
void MarkNoCreationMeans(const MountKey& key);
inline void MarkNoCreationMeans(const struct statx& stx)
{
    MarkNoCreationMeans(MountKeyOf(stx));
}

// Whether a means failed because the file system does not offer it after all (rather than refused
// this one file).
inline bool MeansUnsupported(int err)
{
    return err == ENOTSUP || err == ENODATA || err == ERANGE;
}

// The three times ntfs-3g keeps, exact to 100 ns, in its attribute kNtfsTimesXattr.
struct NtfsTimes {
    win::FILETIME creation;
    win::FILETIME lastWrite;
    win::FILETIME lastAccess;
};
// Reads the attribute through fd, or through path where fd < 0. False where the file has none or
// one too short (errno says why where a call failed).
bool ReadNtfsTimes(int fd, const char* path, NtfsTimes& times);
// Writes all three through fd, or through path where fd < 0; false with errno set on failure.
bool WriteNtfsTimes(int fd, const char* path, const NtfsTimes& times);
// Sets the creation time a CIFS/SMB mount keeps in kCifsCreationXattr, through fd or path as above.
bool WriteCifsCreation(int fd, const char* path, const win::FILETIME& creation);

} // namespace platform_detail
