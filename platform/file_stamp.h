#pragma once
// Setting the times of one listed file, on that file and no other. Nothing is opened for reading or
// writing to set times (explicit times need ownership, not write access), so no FIFO or device is
// ever opened.
//
// The folder's handle is kept from the file before in the same folder. Where only this user (and
// root) can change the folder's entries - it is ours, neither group- nor other-writable, on a local
// file system whose permissions the kernel itself checks - no one else can rename, link or unlink a
// name in it between our calls, and a file takes three calls by name relative to that handle: look
// (statx, checked against the listed identity and kind), set (utimensat, which never
// follows a final link) and read back (statx, the same file again). Everywhere else (folders others
// may write to, a listed link whose target is meant, network and FUSE file systems, times set
// through an attribute, any unexpected refusal) the path is opened as a bare handle (O_PATH) that is
// checked to be the listed entry, and the times are set and read back through that same
// handle, so that no race can put another file under it; the handles of neighbouring files are
// closed together, one call for a run of them.
#include "platform/creation_means.h"
#include "platform/file_identity.h"
#include "platform/file_times.h"
#include "platform/filetime.h"
#include "platform/non_copyable.h"
#include "platform/unique_fd.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// Whether a file whose read-only attribute is set (owner write bit clear) is refused, as the
// window refuses it, or stamped as touch stamps it (explicit times need ownership, not write access).
enum class ReadOnlyRule : uint8_t { Refuse, Stamp };

enum class StampOutcome {
    Changed,           // every asked-for time is stored as asked, within the file system's resolution
    StoredDifferently, // the file system took the call and stores other times (its range, or it lies)
    ReadOnly,          // the owner write bit is clear: refused, also for root
    Replaced,          // the path names another file than the listed one, or not a regular file
    Missing,           // nothing at the path any more
    Denied,            // not the owner (explicit times need ownership)
    Outside,           // a link found in a folder leads to a file outside every folder gathered from
    Failed,            // another refusal by the file system; error holds it
};

// The times to set; null leaves that time alone (as does a zero time: no file system keeps 1601).
struct StampTimes {
    const win::FILETIME* creation = nullptr;
    const win::FILETIME* lastAccess = nullptr;
    const win::FILETIME* lastWrite = nullptr;
};

// What the file holds: its identity, size, read-only flag and three times (creation zero where
// the file system keeps none).
struct StampedFacts {
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t birth = 0; // as in FileIdentity
    uint32_t generation = 0;
    bool hasGeneration = false;
    uint64_t size = 0;
    bool readOnly = false;
    win::FILETIME lastWrite;
    win::FILETIME lastAccess;
    win::FILETIME creation;
};

struct FileStampResult {
    StampOutcome outcome = StampOutcome::Failed;
    int error = 0;                    // errno of a refusal
    FileTimesSet set;                 // which times the file system took
    bool creationUnsupported = false; // a creation time was asked where the file system has no way to set one
    bool opened = false;              // the listed file was reached: before holds its facts
    bool readBack = false;            // after holds what the file stores now
    StampedFacts before;              // as it stood before any time was set
    StampedFacts after;
};

// Chooses, from what a file holds as it is reached, the times to set on it (a zero one is left
// alone); false leaves the file as it is. Called on the stamper's thread, once or twice per file.
using StampDecision = std::function<bool(const StampedFacts& before, win::FILETIME& creation,
                                         win::FILETIME& lastAccess, win::FILETIME& lastWrite)>;

// Sets times on listed files one after another. Keeps the handle of the last folder, so files of
// one folder are opened relative to it. Not shared between threads.
class CFileStamper : private CNonCopyable {
  public:
    explicit CFileStamper(ReadOnlyRule readOnly = ReadOnlyRule::Refuse) : m_readOnly(readOnly) {}
    ~CFileStamper();

    FileStampResult Stamp(const std::string& path, const FileIdentity& expected, const StampTimes& times);
    // The facts of the listed file, reached and checked as Stamp reaches it, with nothing set and
    // nothing opened but a bare handle; creationUnsupported tells whether a creation date could be set.
    FileStampResult Look(const std::string& path, const FileIdentity& expected);
    // Stamp with the times decide chooses from the file's facts, read by the look Stamp makes
    // anyway: one pass where the times depend on the dates a file has (a clamp, a shift).
    FileStampResult StampDecided(const std::string& path, const FileIdentity& expected,
                                 const StampDecision& decide);

    // Whether files in the folder are changed by name (only this user and root can change its
    // entries) rather than each through a checked handle.
    static bool ChangesByName(const std::string& folder);

    // Closes every handle the stamper keeps (the folder's, those waiting to be closed together)
    // and forgets them: called on the thread that opened them before it leaves a descriptor table
    // of its own (CThreadDescriptors), whose numbers mean nothing anywhere else.
    void CloseHandles();

  private:
    // A file's handle while it is being stamped; given back to the run on every way out.
    struct CHandle : private CNonCopyable {
        explicit CHandle(CFileStamper& owner) : m_owner(owner) {}
        ~CHandle();
        CFileStamper& m_owner;
        int fd = -1;
    };

    struct Mount {
        bool known = false;
        uint64_t dev = 0;
        uint64_t mountId = 0;
        platform_detail::CreationMeans means = platform_detail::CreationMeans::None;
        uint64_t stepLastWrite = 1; // in 100-ns ticks
        uint64_t stepLastAccess = 1;
        bool localModes = false; // the kernel checks every change against owner and mode bits
    };
    int FolderHandle(const std::string& folder);
    bool EntriesOnlyOurs(int folderFd);
    bool StampByName(int folder, const char* name, const FileIdentity& expected, StampTimes times,
                     FileStampResult& r);
    bool Decide(const StampedFacts& before, StampTimes& given);
    bool RefusedAsReadOnly(const FileIdentity& expected, const FileStampResult& r) const;
    void ReadBack(FileStampResult& r, const struct statx& back, int fd, const StampTimes& given, bool link);
    const Mount& MountOf(const struct statx& stx, int fd);
    void NoCreationMeans(const struct statx& stx);
    void Release(int fd);
    void CloseHeld();

    std::string m_folder;
    CUniqueFd m_folderFd;
    bool m_folderOurs = false; // only this user and root can change the folder's entries
    platform_detail::MountKey m_folderMount;
    std::array<int, 64> m_held{}; // handles kept open, to be closed together
    size_t m_heldCount = 0;
    Mount m_mount;
    ReadOnlyRule m_readOnly;
    bool m_bLookOnly = false;
    const StampDecision* m_pDecide = nullptr;
    win::FILETIME m_decided[3]; // creation, accessed, modified as decided for the file at hand
};

// Whether the file system of the file at path (a link followed) lets its creation time be set;
// learnt once per mounted file system, as a stamp learns it.
bool CanSetCreationTime(const std::string& path);

// Whether stored is what was asked, on a file system that keeps that time in steps of the given
// number of 100-ns ticks (1 where it keeps every tick).
bool StoredAsAsked(const win::FILETIME& stored, const win::FILETIME& asked, uint64_t stepTicks);
