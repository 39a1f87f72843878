#pragma once
// Writing a whole file under a name that may already hold one, so that the earlier file is
// replaced only once the new one is complete: the text goes into a new file beside it, which
// takes the earlier one's mode, owner, group and extended attributes (ACLs among them) and is
// renamed over it after its data reached the disk. Where a new file would lose something that
// the earlier one has, it is written in place instead: a file with more than one hard link, one in
// a folder where no other file may be made, one whose owner or attributes cannot be given to a new
// file. In place the earlier contents are never lost: the new text is gathered in a temporary file
// first, a copy of the earlier contents is kept beside the file (in the temporary folder where
// the file's own folder takes none), the room for the new text is reserved (fallocate) and only
// then is the file overwritten; where the copy or the room cannot be had the write is refused and
// the file is left as it was, and a failure while overwriting puts the earlier contents back from
// the copy, or, where even that fails, keeps the copy and says where it is. The set-user-ID,
// set-group-ID and sticky bits are given after the data is written (a write by anyone but root
// clears them). Devices and FIFOs are written as they are, never replaced. A file whose read-only
// attribute is set (owner write bit clear) is refused, also for root. Every failure of a write,
// the sync, the close or the rename is reported, and whatever was made for the job is removed.
#include "platform/non_copyable.h"
#include "platform/unique_fd.h"

#include <string>
#include <string_view>
#include <sys/types.h>

struct stat;

// Why a write failed, as the writers pass it on to the words the user reads.
struct WriteFailure {
    bool readOnly = false; // the earlier file's read-only attribute is set; it was not touched
    int error = 0;         // errno of the failure
    // Not empty: the file was being overwritten in place, the write failed and its earlier contents
    // could not be put back: the file is damaged, and they are kept in this file.
    std::string keptCopy;
};

class CReplacingFile : private CNonCopyable {
  public:
    enum class Failure {
        None,
        ReadOnly, // the earlier file's read-only attribute is set; it was not touched
        Open,     // the file could not be created or opened for writing
        Write,    // a write, the sync, the close or the rename failed
    };
    // How the new contents reach the name (tests and benches look at it).
    enum class Way {
        None,
        NewFile, // nothing held the name: a file is created there
        Replace, // a new file beside the earlier one, renamed over it
        InPlace, // the earlier file itself is truncated and written
        Device,  // not a regular file: written as it is
    };

    CReplacingFile() = default;
    // Anything not committed is discarded.
    ~CReplacingFile();

    // What may stand at the name. Follow: a symbolic link is followed, and the file it names is the
    // one replaced; a device or FIFO is written. OwnName (a file that names may be planted at, in a
    // folder others share): a link at the name is refused, never followed; anything but a regular
    // file with one name is refused; an earlier file is only ever replaced by a new one beside it,
    // never truncated or written in place.
    enum class AtName { Follow, OwnName };

    // Opens path for writing. False when refused or failed: see failure() and error().
    bool Open(const std::string& path, AtName atName = AtName::Follow);
    // Writes all of bytes. After the first failure every later call fails at once.
    bool Write(std::string_view bytes);
    // Makes the written text the file's contents: sync, close and (for a replacement) rename.
    bool Commit();
    // Gives up: the earlier file stays as it was (unless it was being written in place), and a
    // file made by this object is removed.
    void Discard();

    Failure failure() const { return m_failure; }
    int error() const { return m_error; } // errno of the failure, 0 when none
    Way way() const { return m_way; }
    // Where the earlier contents are kept when a failed write in place left the file damaged.
    const std::string& keptCopy() const { return m_strKept; }
    WriteFailure Failed() const { return {m_failure == Failure::ReadOnly, m_error, m_strKept}; }

  private:
    bool Fail(Failure failure, int error);
    // Opens the folder that holds path's last component; m_strName is that component.
    bool UseFolderOf(const std::string& path);
    void CloseFolder();
    // Closes the file and removes what this object made; the folder stays open.
    void RemoveMade();
    // A path no longer than PATH_MAX naming the final file, for the calls that take no folder.
    std::string ReachablePath() const;
    bool OpenNew();
    bool OpenRegular(const std::string& path, const struct stat& st, AtName atName);
    bool OpenInPlace();
    bool OpenDevice();
    // Makes the new file beside m_strFinal and gives it the earlier file's owner, attributes and
    // mode. False when it cannot be had in a way that loses nothing (the caller then writes in
    // place) or, with error() set, when the attempt failed for a reason that would also spoil an
    // in-place write.
    bool OpenBeside(const struct stat& earlier);
    void CloseQuietly();
    bool CommitInPlace();
    // The earlier contents of the file written in place, copied into a new file beside it (or in
    // the temporary folder); an errno when none could be made.
    int KeepEarlier(off_t size);
    // Overwrites the file with the earlier contents again; an errno when it could not.
    int PutEarlierBack(off_t size, ino_t inode);
    void RemoveCopy();

    CUniqueFd m_fd;
    Failure m_failure = Failure::None;
    int m_error = 0;
    Way m_way = Way::None;
    CUniqueFd m_dir;        // the folder that holds the file taking the contents (O_PATH)
    std::string m_strFinal; // the file that takes the contents
    std::string m_strName;  // its name within m_dir
    std::string m_strTemp;  // the new file beside it, while it exists, by its name within m_dir
    bool m_bMade = false;   // m_strName was created by this object and goes if it is not committed
    mode_t m_mode = 0;      // the earlier file's permission bits, special ones included
    // In place: the new text gathered so far, and the copy of the earlier contents.
    CUniqueFd m_stage;
    off_t m_nStaged = 0;
    CUniqueFd m_copy;
    CUniqueFd m_copyDir;   // the folder that holds the copy
    std::string m_strCopy; // its name there
    std::string m_strCopyPath;
    std::string m_strKept; // the copy's path when it is kept
};
