#pragma once
// Writing a whole file under a name that may already hold one, so that the earlier file is
// replaced only once the new one is complete: the text goes into a new file beside it, which
// takes the earlier one's mode, owner, group and extended attributes (ACLs among them) and is
// renamed over it after its data reached the disk. Where a new file would lose something that
// the earlier one has, it is written in place instead (truncated, written, synced): a file with
// more than one hard link, one in a folder where no other file may be made, one whose owner or
// attributes cannot be given to a new file. Devices and FIFOs are written in place, never
// replaced. A file whose read-only attribute is set (owner write bit clear) is refused, also for
// root. Every failure of a write, the sync, the close or the rename is reported, and whatever was
// made for the job is removed again.
#include "platform/non_copyable.h"
#include "platform/unique_fd.h"

#include <string>
#include <string_view>

struct stat;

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

    // Opens path for writing; a symbolic link is followed, and the file it names is the one
    // replaced. False when refused or failed: see failure() and error().
    bool Open(const std::string& path);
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
    bool OpenRegular(const std::string& path, const struct stat& st);
    bool OpenInPlace();
    bool OpenDevice();
    // Makes the new file beside m_strFinal and gives it the earlier file's owner, attributes and
    // mode. False when it cannot be had in a way that loses nothing (the caller then writes in
    // place) or, with error() set, when the attempt failed for a reason that would also spoil an
    // in-place write.
    bool OpenBeside(const struct stat& earlier);
    void CloseQuietly();

    CUniqueFd m_fd;
    Failure m_failure = Failure::None;
    int m_error = 0;
    Way m_way = Way::None;
    CUniqueFd m_dir;        // the folder that holds the file taking the contents (O_PATH)
    std::string m_strFinal; // the file that takes the contents
    std::string m_strName;  // its name within m_dir
    std::string m_strTemp;  // the new file beside it, while it exists, by its name within m_dir
    bool m_bMade = false;   // m_strName was created by this object and goes if it is not committed
};
