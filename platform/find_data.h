#pragma once
// Find data: what the file system tells about one entry, in the platform's find-data shape.
#include "platform/file_attributes.h"
#include "platform/filetime.h"
#include "platform/non_copyable.h"
#include "platform/unique_fd.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace win {

struct WIN32_FIND_DATA {
    uint32_t dwFileAttributes = 0;
    FILETIME ftCreationTime; // zero where the file system keeps no birth time
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    uint64_t nFileSize = 0;         // the whole 64-bit size
    std::string cFileName;          // the entry's name as stored, no folder part
    std::string cAlternateFileName; // always empty here: no short names on POSIX
    // Which file this is (of the target, where the path is a link), so that a later change can
    // refuse a file that has taken its place.
    uint64_t nDevice = 0;
    uint64_t nInode = 0;
    bool bSymlink = false; // the path itself is a symbolic link
    // Where the file system keeps no birth time: the inode's generation, where it gives one.
    uint32_t nGeneration = 0;
    bool bGeneration = false;
};

} // namespace win

// A device number (as in st_dev) in the kernel's own 32 bits, (major << 20) | minor, which hold
// every device the kernel numbers; and back.
uint32_t PackDevice(uint64_t device);
uint64_t UnpackDevice(uint32_t packed);

// What kind of entry a path names, after following a symlink.
enum class EntryKind { Missing, File, Folder, Other };

// Find data for exactly the named path (no wildcards: '*' and '?' are ordinary characters). Fails
// for a missing path and for entries that are neither regular files nor folders (FIFOs, sockets,
// devices). A symlink is followed; the name is the link's own name.
bool FindFile(const std::string& path, win::WIN32_FIND_DATA& data);

// A folder opened by its path so that several of its entries can be looked up with one look at
// the path, and asked afterwards whether the path still names it: an entry looked up in it is then
// what FindFile(folder + "/" + name) would have found while the folder was there. A folder that no
// longer has that path (moved, replaced) is not: its entries must be looked up whole again.
class CFolderByPath : CNonCopyable {
  public:
    CFolderByPath() = default;

    // Opens the folder a path names, following links as a whole path's look-up would; any open
    // folder is closed first. False when it cannot (the caller then looks its paths up whole).
    bool Open(std::string_view folder);
    void Close();
    bool IsOpen() const { return m_fd.IsOpen(); }
    const std::string& Folder() const { return m_strFolder; }
    // FindFile for path, which is the open folder's path, a separator and name.
    bool Find(const std::string& path, std::string_view name, win::WIN32_FIND_DATA& data);
    // Whether the folder's path still names the folder opened.
    bool StillNamed() const;

  private:
    CUniqueFd m_fd;
    uint64_t m_nDevice = 0;
    uint64_t m_nInode = 0;
    std::string m_strFolder;
    std::string m_strName; // the entry's name, NUL-ended for the kernel
};

// The entry's kind, following a symlink; IsSymlink does not follow.
EntryKind GetEntryKind(const std::string& path);
bool IsSymlink(const std::string& path);

// One entry of a folder listing.
struct FolderEntry {
    win::WIN32_FIND_DATA data;
    EntryKind kind = EntryKind::Other; // after following a symlink
    bool isSymlink = false;            // the entry itself is a symlink
};

// Calls visit for every entry of a folder in the file system's order, "." and ".." left out.
// Entries whose data cannot be read (vanished, dangling link) are passed with kind Other.
// Returns false when the folder cannot be opened. visit returns false to stop early.
bool ForEachFolderEntry(const std::string& folder, const std::function<bool(const FolderEntry&)>& visit);

// Which folder a handle holds, to know it again.
struct FolderId {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FolderId&) const = default;
};

// An open folder: a walk opens each folder relative to its parent's handle, so that no path the
// kernel is given grows with the depth of the tree.
class CFolderHandle {
  public:
    CFolderHandle() = default;
    explicit CFolderHandle(int fd) : m_fd(fd) {}
    CFolderHandle(CFolderHandle&&) noexcept = default;
    CFolderHandle& operator=(CFolderHandle&&) noexcept = default;

    // The folder a path names, following a link (the user named it); a path of any length.
    static CFolderHandle Open(const std::string& path);
    // A subfolder by name, never through a link (one put there since the listing is not followed).
    CFolderHandle OpenChild(const std::string& name) const;
    // This folder's parent, when it is still the folder expected (a move in between gives none).
    CFolderHandle OpenParent(const FolderId& expected) const;

    bool IsOpen() const { return m_fd.IsOpen(); }
    int Fd() const { return m_fd.Get(); }
    FolderId Id() const;
    void Close();

  private:
    CUniqueFd m_fd;
};

// A folder's listing taken an entry at a time, so that it can be read in pieces, by one thread
// after another (never two at once). The handle stays open for the reader's life; folderPath is
// used only where a file's creation time has to be read by name. kindsOnly as for ForEachEntryOf.
class CFolderReader : CNonCopyable {
  public:
    CFolderReader(const CFolderHandle& folder, std::string folderPath, bool kindsOnly);
    ~CFolderReader();

    // False when the folder could not be read from its start.
    bool Ok() const { return m_bOk; }
    // The next entry in the file system's order, "." and ".." left out; false at the end.
    bool Next(FolderEntry& entry);

  private:
    // Twice readdir's buffer, and still below the size malloc maps on its own.
    static constexpr size_t kBuffer = size_t{1} << 16;

    int m_fd;
    std::string m_strFolder;
    bool m_bKindsOnly;
    bool m_bOk = false;
    bool m_bEnd = false;
    std::unique_ptr<char[]> m_buffer; // held only while entries are still to come
    long m_nGot = 0;
    long m_nAt = 0;
    std::string m_strPath;
};

// ForEachFolderEntry over an open folder; folderPath is its path, used only where a file's
// creation time has to be read by name. kindsOnly: an entry whose kind the folder listing already
// tells (a regular file, a folder) is passed with its name, kind and hidden attribute alone and
// nothing else is asked about it; links and entries of unknown kind are still looked at.
bool ForEachEntryOf(const CFolderHandle& folder, const std::string& folderPath,
                    const std::function<bool(const FolderEntry&)>& visit, bool kindsOnly = false);
