#include "platform/file_stamp.h"

#include "platform/creation_means.h"
#include "platform/path_at.h"
#include "platform/path_rules.h"
#include "platform/real_path.h"
#include "platform/statx_time.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <unordered_map>

namespace {

constexpr unsigned kLookMask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME |
                               STATX_BTIME | platform_detail::kMountIdMask;
constexpr int kStatxFlags = AT_EMPTY_PATH | AT_STATX_SYNC_AS_STAT;
constexpr int kByNameFlags = AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT;

constexpr long kMsdosMagic = 0x4d44;
constexpr long kExfatMagic = 0x2011BAB0;
constexpr uint64_t kTwoSeconds = 2 * kFileTimeTicksPerSecond;
constexpr uint64_t kOneDay = 86400 * kFileTimeTicksPerSecond;

// The handle as a path that every path call follows to the very object the handle holds; the
// calling thread's own table, which a helper thread may hold apart from the process's.
struct ProcPath {
    explicit ProcPath(int fd) { std::snprintf(text, sizeof text, "/proc/thread-self/fd/%d", fd); }
    char text[40];
};

// The facts of the file a handle holds; false, with the failure in r, when they cannot be read.
bool LookThrough(int fd, struct statx& stx, FileStampResult& r)
{
    if (::statx(fd, "", kStatxFlags, kLookMask, &stx) == 0)
        return true;
    r.error = errno;
    r.outcome = StampOutcome::Failed;
    return false;
}

bool SameFile(const struct statx& a, const struct statx& b)
{
    return a.stx_ino == b.stx_ino && a.stx_dev_major == b.stx_dev_major &&
           a.stx_dev_minor == b.stx_dev_minor && BirthTicks(a) == BirthTicks(b);
}

// Accessed and modified for utimensat; a time not given is left alone.
struct TimesToSet {
    explicit TimesToSet(const StampTimes& given)
        : ts{TimespecOrOmit(given.lastAccess), TimespecOrOmit(given.lastWrite)}
    {
    }
    timespec ts[2];
};

// File systems of this machine whose permission checks the kernel makes itself: no server, daemon
// or other machine changes a folder's entries behind its owner and mode bits.
bool KernelChecksModes(uint32_t type)
{
    switch (type) {
    case 0x01021994U: // tmpfs
    case 0x858458f6U: // ramfs
    case 0x0000EF53U: // ext2, ext3, ext4
    case 0x58465342U: // xfs
    case 0x9123683EU: // btrfs
    case 0xF2F52010U: // f2fs
    case 0xCA451A4EU: // bcachefs
    case 0x00004d44U: // FAT
    case 0x2011BAB0U: // exFAT
    case 0x7366746eU: // ntfs3
        return true;
    default:
        return false;
    }
}

void FillFacts(const struct statx& stx, int fd, platform_detail::CreationMeans means, StampedFacts& facts)
{
    facts.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    facts.inode = stx.stx_ino;
    facts.size = stx.stx_size;
    facts.readOnly = (stx.stx_mode & S_IWUSR) == 0;
    facts.lastWrite = FileTimeFromStatx(stx.stx_mtime);
    facts.lastAccess = FileTimeFromStatx(stx.stx_atime);
    facts.creation = (stx.stx_mask & STATX_BTIME) ? FileTimeFromStatx(stx.stx_btime) : win::FILETIME{};
    facts.birth = BirthTicks(stx);
    if (stx.stx_mask & STATX_BTIME)
        return;
    // ntfs-3g gives no birth time through statx but keeps all three, exact, in an attribute.
    if (means != platform_detail::CreationMeans::Ntfs3g)
        return;
    const ProcPath proc(fd);
    platform_detail::NtfsTimes ntfs;
    if (!platform_detail::ReadNtfsTimes(-1, proc.text, ntfs))
        return;
    facts.creation = ntfs.creation;
    facts.lastWrite = ntfs.lastWrite;
    facts.lastAccess = ntfs.lastAccess;
}

// Steps in which a file system keeps modified and accessed times, and whether the kernel checks
// its permissions, learnt once per mount.
struct TimeSteps {
    uint64_t lastWrite = 1;
    uint64_t lastAccess = 1;
    bool localModes = false;
};

TimeSteps StepsOf(const struct statx& stx, int fd)
{
    static std::mutex mutex;
    static std::unordered_map<platform_detail::MountKey, TimeSteps, platform_detail::MountKeyHash> known;
    const platform_detail::MountKey key = platform_detail::MountKeyOf(stx);
    {
        std::lock_guard lock(mutex);
        if (const auto it = known.find(key); it != known.end())
            return it->second;
    }
    TimeSteps steps;
    struct statfs fs {};
    if (::fstatfs(fd, &fs) == 0) {
        const long type = static_cast<long>(fs.f_type);
        // FAT: modified in two seconds, accessed as a local date; exFAT: accessed in two seconds
        // (its modified time keeps 10 ms).
        if (type == kMsdosMagic)
            steps = {kTwoSeconds, kOneDay};
        else if (type == kExfatMagic)
            steps = {kFileTimeTicksPerSecond / 100, kTwoSeconds};
        steps.localModes = KernelChecksModes(static_cast<uint32_t>(fs.f_type));
    }
    std::lock_guard lock(mutex);
    known.emplace(key, steps);
    return steps;
}

// utimensat on the handle itself; where a kernel refuses an empty path, through /proc (never for
// a link's own handle, which a path call would follow).
int SetThroughHandle(int fd, const timespec ts[2], bool link)
{
    if (link)
        return ::utimensat(fd, "", ts, AT_EMPTY_PATH) == 0 ? 0 : errno;
    static std::atomic<bool> emptyPathRefused{false};
    if (!emptyPathRefused.load(std::memory_order_relaxed)) {
        if (::utimensat(fd, "", ts, AT_EMPTY_PATH) == 0)
            return 0;
        if (errno != EINVAL && errno != EBADF && errno != ENOENT)
            return errno;
        emptyPathRefused.store(true, std::memory_order_relaxed);
    }
    const ProcPath proc(fd);
    return ::utimensat(AT_FDCWD, proc.text, ts, 0) == 0 ? 0 : errno;
}

StampOutcome OutcomeOfError(int err)
{
    switch (err) {
    case ENOENT:
    case ENOTDIR:
        return StampOutcome::Missing;
    case EPERM:
    case EACCES:
        return StampOutcome::Denied;
    default:
        return StampOutcome::Failed;
    }
}

} // namespace

CFileStamper::CHandle::~CHandle()
{
    if (fd >= 0)
        m_owner.Release(fd);
}

// Handles are kept until a few dozen are held, then closed together: handles opened one after
// another mostly get neighbouring numbers, and each run of neighbours takes one call. Every number
// of a run is held here, so closing a run can never close a descriptor another thread opened.
void CFileStamper::Release(int fd)
{
    m_held[m_heldCount++] = fd;
    if (m_heldCount == m_held.size())
        CloseHeld();
}

void CFileStamper::CloseHeld()
{
    std::sort(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(m_heldCount));
    for (size_t i = 0; i < m_heldCount;) {
        size_t j = i;
        while (j + 1 < m_heldCount && m_held[j + 1] == m_held[j] + 1)
            ++j;
        if (i == j ||
            ::close_range(static_cast<unsigned>(m_held[i]), static_cast<unsigned>(m_held[j]), 0) != 0)
            for (size_t k = i; k <= j; ++k)
                ::close(m_held[k]);
        i = j + 1;
    }
    m_heldCount = 0;
}

bool StoredAsAsked(const win::FILETIME& stored, const win::FILETIME& asked, uint64_t stepTicks)
{
    const uint64_t s = FileTimeToU64(stored);
    const uint64_t a = FileTimeToU64(asked);
    const uint64_t diff = s > a ? s - a : a - s;
    return stepTicks <= 1 ? diff == 0 : diff < stepTicks;
}

CFileStamper::~CFileStamper()
{
    CloseHeld();
}

void CFileStamper::CloseHandles()
{
    CloseHeld();
    m_folderFd.Reset();
    m_folder.clear();
    m_folderOurs = false;
}

// The file system's facts, learnt once per mount and kept for the files after it on the same one.
const CFileStamper::Mount& CFileStamper::MountOf(const struct statx& stx, int fd)
{
    const platform_detail::MountKey key = platform_detail::MountKeyOf(stx);
    if (m_mount.known && m_mount.dev == key.dev && m_mount.mountId == key.mountId)
        return m_mount;
    const ProcPath proc(fd);
    const TimeSteps steps = StepsOf(stx, fd);
    m_mount = Mount{true,
                    key.dev,
                    key.mountId,
                    platform_detail::CreationMeansOf(stx, proc.text, -1),
                    steps.lastWrite,
                    steps.lastAccess,
                    steps.localModes};
    return m_mount;
}

void CFileStamper::NoCreationMeans(const struct statx& stx)
{
    platform_detail::MarkNoCreationMeans(stx);
    m_mount.means = platform_detail::CreationMeans::None;
}

int CFileStamper::FolderHandle(const std::string& folder)
{
    if (m_folderFd.IsOpen() && folder == m_folder)
        return m_folderFd.Get();
    m_folderFd.Reset();
    m_folder = folder;
    // A folder path of any length: past PATH_MAX it is opened a run of components at a time.
    const CPathAt at(folder);
    m_folderFd.Reset(at.Ok() ? ::openat(at.Dir(), at.Name(), O_PATH | O_DIRECTORY | O_CLOEXEC) : -1);
    m_folderOurs = m_folderFd.IsOpen() && EntriesOnlyOurs(m_folderFd.Get());
    return m_folderFd.Get();
}

bool CanSetCreationTime(const std::string& path)
{
    struct statx stx {};
    if (!IsPassablePath(path) || ::statx(AT_FDCWD, path.c_str(), AT_STATX_SYNC_AS_STAT, kLookMask, &stx) != 0)
        return false;
    return platform_detail::CreationMeansOf(stx, path.c_str(), -1) != platform_detail::CreationMeans::None;
}

bool CFileStamper::ChangesByName(const std::string& folder)
{
    CFileStamper stamper;
    return stamper.FolderHandle(folder) >= 0 && stamper.m_folderOurs;
}

// Whether no one but this user and root can rename, link or unlink names in the folder held: it is
// ours and neither group- nor other-writable (under an access list the group bits are its mask, so
// no entry of the list grants more), on a local file system. Changing its mode needs ownership.
bool CFileStamper::EntriesOnlyOurs(int folderFd)
{
    constexpr unsigned kNeeded = STATX_TYPE | STATX_MODE | STATX_UID;
    struct statx stx {};
    if (::statx(folderFd, "", kStatxFlags, kNeeded | STATX_INO | platform_detail::kMountIdMask, &stx) != 0 ||
        (stx.stx_mask & kNeeded) != kNeeded)
        return false;
    if (!S_ISDIR(stx.stx_mode) || (stx.stx_mode & (S_IWGRP | S_IWOTH)) != 0 || stx.stx_uid != ::geteuid())
        return false;
    // The file system's type first: a FUSE mount's creation means are never probed on a folder.
    m_folderMount = platform_detail::MountKeyOf(stx);
    return StepsOf(stx, folderFd).localModes &&
           MountOf(stx, folderFd).means == platform_detail::CreationMeans::None;
}

// Look, set and read back by name in a folder whose entries only this user can change. False where
// the handle form is to take the file over from the start: a refusal (which it words), a mount
// point, anything unexpected.
bool CFileStamper::StampByName(int folder, const char* name, const FileIdentity& expected, StampTimes given,
                               FileStampResult& r)
{
    struct statx look {};
    if (::statx(folder, name, kByNameFlags, kLookMask, &look) != 0 ||
        !(platform_detail::MountKeyOf(look) == m_folderMount))
        return false;
    // A generation is asked through a handle.
    if (expected.hasGeneration && BirthTicks(look) == 0)
        return false;
    if (!IsExpectedFile(expected, look, -1)) {
        r.outcome = StampOutcome::Replaced;
        return true;
    }
    r.opened = true;
    const Mount& mount = MountOf(look, folder);
    if (mount.means != platform_detail::CreationMeans::None)
        return false;
    FillFacts(look, -1, mount.means, r.before);
    if (RefusedAsReadOnly(expected, r)) {
        r.outcome = StampOutcome::ReadOnly;
        r.error = EACCES;
        return true;
    }
    if (m_bLookOnly) {
        r.outcome = StampOutcome::Changed;
        r.creationUnsupported = true;
        return true;
    }
    if (!Decide(r.before, given)) {
        r.outcome = StampOutcome::Changed;
        return true;
    }
    if (given.lastAccess || given.lastWrite) {
        // Never follows a final link and opens nothing.
        const TimesToSet set(given);
        if (::utimensat(folder, name, set.ts, AT_SYMLINK_NOFOLLOW) != 0)
            return false;
        r.set.lastAccess = given.lastAccess != nullptr;
        r.set.lastWrite = given.lastWrite != nullptr;
    }
    r.creationUnsupported = given.creation != nullptr;
    struct statx back {};
    if (::statx(folder, name, kByNameFlags, kLookMask, &back) != 0)
        return false;
    if (!SameFile(back, look) || !IsKind(back, expected.kind)) {
        // Another file took the name meanwhile (this user's own doing, or root's): which of the two
        // took the times cannot be told, so the listed one is not counted as changed.
        r.outcome = StampOutcome::Replaced;
        return true;
    }
    ReadBack(r, back, -1, given, false);
    return true;
}

// What the file system stored, against what was asked.
bool CFileStamper::RefusedAsReadOnly(const FileIdentity& expected, const FileStampResult& r) const
{
    return r.before.readOnly && expected.kind == StampedKind::File && m_readOnly == ReadOnlyRule::Refuse;
}

void CFileStamper::ReadBack(FileStampResult& r, const struct statx& back, int fd, const StampTimes& given,
                            bool link)
{
    r.readBack = true;
    FillFacts(back, fd, link ? platform_detail::CreationMeans::None : m_mount.means, r.after);
    // Kept as long as the inode lives.
    r.after.generation = r.before.generation;
    r.after.hasGeneration = r.before.hasGeneration;
    const bool asAsked =
        (!r.set.lastWrite || StoredAsAsked(r.after.lastWrite, *given.lastWrite, m_mount.stepLastWrite)) &&
        (!r.set.lastAccess || StoredAsAsked(r.after.lastAccess, *given.lastAccess, m_mount.stepLastAccess)) &&
        (!r.set.creation || StoredAsAsked(r.after.creation, *given.creation, 1));
    r.outcome = asAsked ? StampOutcome::Changed : StampOutcome::StoredDifferently;
}

bool CFileStamper::Decide(const StampedFacts& before, StampTimes& given)
{
    if (!m_pDecide)
        return true;
    m_decided[0] = m_decided[1] = m_decided[2] = win::FILETIME{};
    if (!(*m_pDecide)(before, m_decided[0], m_decided[1], m_decided[2]))
        return false;
    given = StampTimes{GivenTime(&m_decided[0]), GivenTime(&m_decided[1]), GivenTime(&m_decided[2])};
    return given.creation || given.lastAccess || given.lastWrite;
}

FileStampResult CFileStamper::StampDecided(const std::string& path, const FileIdentity& expected,
                                           const StampDecision& decide)
{
    m_pDecide = &decide;
    FileStampResult r = Stamp(path, expected, StampTimes{});
    m_pDecide = nullptr;
    return r;
}

FileStampResult CFileStamper::Look(const std::string& path, const FileIdentity& expected)
{
    m_bLookOnly = true;
    FileStampResult r = Stamp(path, expected, StampTimes{});
    m_bLookOnly = false;
    return r;
}

FileStampResult CFileStamper::Stamp(const std::string& path, const FileIdentity& expected,
                                    const StampTimes& times)
{
    FileStampResult r;
    const size_t slash = path.rfind(kPathSeparator);
    if (!IsPassablePath(path) || slash == std::string::npos || slash + 1 == path.size()) {
        r.outcome = StampOutcome::Missing;
        r.error = ENOENT;
        return r;
    }
    const int folder = FolderHandle(slash == 0 ? std::string(1, kPathSeparator) : path.substr(0, slash));
    if (folder < 0) {
        r.error = errno;
        m_folder.clear();
        m_folderOurs = false;
        r.outcome =
            OutcomeOfError(r.error) == StampOutcome::Denied ? StampOutcome::Failed : OutcomeOfError(r.error);
        return r;
    }

    const char* name = path.c_str() + slash + 1;
    StampTimes given{GivenTime(times.creation), GivenTime(times.lastAccess), GivenTime(times.lastWrite)};
    if (m_folderOurs && !expected.viaLink) {
        FileStampResult byName;
        if (StampByName(folder, name, expected, given, byName))
            return byName;
    }

    // A bare handle: opening it has no effect on what it names, FIFO or device alike. A link the
    // user listed is followed; a link planted since is opened as the link, and so refused below.
    CHandle file(*this);
    file.fd = ::openat(folder, name, O_PATH | O_CLOEXEC | (expected.viaLink ? 0 : O_NOFOLLOW));
    if (file.fd < 0) {
        r.error = errno;
        r.outcome =
            OutcomeOfError(r.error) == StampOutcome::Denied ? StampOutcome::Failed : OutcomeOfError(r.error);
        return r;
    }
    struct statx look {};
    if (!LookThrough(file.fd, look, r))
        return r;
    if (!IsExpectedFile(expected, look, file.fd)) {
        r.outcome = StampOutcome::Replaced;
        return r;
    }
    // Where the handle leads is asked of the handle itself: a link changed since cannot move it.
    std::string real;
    if (expected.viaLink && expected.targetWithin &&
        (!RealPathOfDescriptor(file.fd, real) || !LiesWithinAny(real, *expected.targetWithin))) {
        r.outcome = StampOutcome::Outside;
        return r;
    }
    r.opened = true;
    using platform_detail::CreationMeans;
    const Mount& mount = MountOf(look, file.fd);
    // A link's own times are set by utimensat alone: the attribute calls take a path and follow it.
    const bool link = expected.kind == StampedKind::Link;
    const CreationMeans means = link ? CreationMeans::None : mount.means;
    FillFacts(look, file.fd, means, r.before);
    if (expected.hasGeneration) {
        r.before.generation = expected.generation;
        r.before.hasGeneration = true;
    } else if (BirthTicks(look) == 0 && expected.kind == StampedKind::File) {
        r.before.hasGeneration = ReadGeneration(file.fd, look, r.before.generation);
    }
    if (RefusedAsReadOnly(expected, r)) {
        r.outcome = StampOutcome::ReadOnly;
        r.error = EACCES;
        return r;
    }
    if (m_bLookOnly) {
        r.outcome = StampOutcome::Changed;
        r.creationUnsupported = means == CreationMeans::None;
        return r;
    }
    if (!Decide(r.before, given)) {
        r.outcome = StampOutcome::Changed;
        return r;
    }

    const win::FILETIME* creation = given.creation;
    const win::FILETIME* lastAccess = given.lastAccess;
    const win::FILETIME* lastWrite = given.lastWrite;
    int err = 0;
    bool timesDone = false;
    if (means == CreationMeans::Ntfs3g && (creation || lastAccess || lastWrite)) {
        // All three in one attribute: once it was set, a later utimensat on the mount is lost.
        const platform_detail::NtfsTimes values{creation ? *creation : r.before.creation,
                                                lastWrite ? *lastWrite : r.before.lastWrite,
                                                lastAccess ? *lastAccess : r.before.lastAccess};
        const ProcPath proc(file.fd);
        if (platform_detail::WriteNtfsTimes(-1, proc.text, values)) {
            r.set = {creation != nullptr, lastAccess != nullptr, lastWrite != nullptr};
            timesDone = true;
        } else if (platform_detail::MeansUnsupported(errno)) {
            NoCreationMeans(look);
        } else {
            err = errno;
            timesDone = true;
        }
    }
    if (!timesDone && (lastAccess || lastWrite)) {
        err = SetThroughHandle(file.fd, TimesToSet(given).ts, link);
        if (err == 0) {
            r.set.lastAccess = lastAccess != nullptr;
            r.set.lastWrite = lastWrite != nullptr;
        }
    }
    if (!timesDone && creation && err == 0) {
        if (means == CreationMeans::Cifs) {
            const ProcPath proc(file.fd);
            if (platform_detail::WriteCifsCreation(-1, proc.text, *creation))
                r.set.creation = true;
            else if (platform_detail::MeansUnsupported(errno))
                NoCreationMeans(look);
            else
                err = errno;
        }
    }
    if (creation && !r.set.creation && err == 0)
        r.creationUnsupported = true;
    if (err != 0) {
        r.error = err;
        r.outcome = OutcomeOfError(err);
        if (r.outcome == StampOutcome::Missing)
            r.outcome = StampOutcome::Failed;
        return r;
    }

    // What the file system stored, read through the same handle.
    struct statx back {};
    if (!LookThrough(file.fd, back, r))
        return r;
    ReadBack(r, back, file.fd, given, link);
    return r;
}
