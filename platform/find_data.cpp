#include "platform/find_data.h"

#include "platform/creation_means.h"
#include "platform/file_identity.h"
#include "platform/path_at.h"
#include "platform/path_rules.h"
#include "platform/statx_time.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <utility>

namespace {

// A request, not a promise: a file system may leave the birth time out, so STATX_BTIME is tested
// in stx_mask before stx_btime is used.
constexpr unsigned kStatxMask = STATX_TYPE | STATX_MODE | STATX_INO | STATX_SIZE | STATX_ATIME | STATX_MTIME |
                                STATX_BTIME | platform_detail::kMountIdMask;

// A link's own mode gives Other, so callers that want the target's kind must pass the mode of a
// followed statx.
EntryKind KindOfMode(uint16_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    return EntryKind::Other;
}

// Where statx gives no birth time, ntfs-3g keeps all three times in an extended attribute, exact to
// 100 ns (its statx times are a second off before 1970). Other file systems have no such attribute,
// and that is learnt once per mount. Returns false where the statx times stand.
bool TimesFromXattr(const std::string& path, const struct statx& stx, win::WIN32_FIND_DATA& data)
{
    if (platform_detail::CreationMeansOf(stx, path.c_str(), -1) != platform_detail::CreationMeans::Ntfs3g)
        return false;
    platform_detail::NtfsTimes times;
    if (!platform_detail::ReadNtfsTimes(-1, path.c_str(), times)) {
        // These two errors mean that the attribute is not to be had here, so the mount is marked.
        // Another error, such as a refused access, says nothing about the mount and gives up on
        // this file alone.
        if (errno == ENOTSUP || errno == ENODATA)
            platform_detail::MarkNoCreationMeans(stx);
        return false;
    }
    // data is written only after a successful read, so on false the caller can still fill all
    // three times from statx.
    data.ftCreationTime = times.creation;
    data.ftLastWriteTime = times.lastWrite;
    data.ftLastAccessTime = times.lastAccess;
    return true;
}

// Fills data from a followed statx; the name is set by the caller. The path is needed only where
// the creation time lives in an extended attribute.
void FillFindData(const struct statx& stx, const std::string& path, std::string_view name,
                  win::WIN32_FIND_DATA& data)
{
    const bool folder = S_ISDIR(stx.stx_mode);
    uint32_t attrs = 0;
    if (folder)
        attrs |= win::kFileAttributeDirectory;
    // Goes by the owner's write bit alone, whoever is asking: mode 0444 is read-only, mode 0644 is
    // not.
    if ((stx.stx_mode & S_IWUSR) == 0)
        attrs |= win::kFileAttributeReadOnly;
    if (IsHiddenName(name))
        attrs |= win::kFileAttributeHidden;
    // The mask tells whether the file system reports this bit at all; the bit means nothing
    // without it.
    if ((stx.stx_attributes_mask & STATX_ATTR_COMPRESSED) && (stx.stx_attributes & STATX_ATTR_COMPRESSED))
        attrs |= win::kFileAttributeCompressed;
    // Normal stands alone, for an entry with no other attribute: a visible, uncompressed file of
    // mode 0644 gets it, a folder never does.
    data.dwFileAttributes = attrs ? attrs : win::kFileAttributeNormal;
    data.nFileSize = folder ? 0 : stx.stx_size;
    data.nDevice = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    data.nInode = stx.stx_ino;
    // With a birth time from statx the right-hand side is not evaluated, which is why callers may
    // pass an empty path then. Otherwise the three times come together from one source, the
    // attribute or statx.
    if ((stx.stx_mask & STATX_BTIME) || !TimesFromXattr(path, stx, data)) {
        data.ftLastWriteTime = FileTimeFromStatx(stx.stx_mtime);
        data.ftLastAccessTime = FileTimeFromStatx(stx.stx_atime);
        data.ftCreationTime =
            (stx.stx_mask & STATX_BTIME) ? FileTimeFromStatx(stx.stx_btime) : win::FILETIME{};
    }
    data.cAlternateFileName.clear();
}

// The generation where the file system keeps no birth time (a freed inode number goes to the next
// new file: the generation tells them apart).
void FillGeneration(int dirfd, const char* name, bool follow, const struct statx& stx,
                    win::WIN32_FIND_DATA& data)
{
    data.nGeneration = 0;
    data.bGeneration =
        !(stx.stx_mask & STATX_BTIME) && ReadGenerationAt(dirfd, name, follow, stx, data.nGeneration);
}

// With AT_SYMLINK_NOFOLLOW in flags a link is described itself, with 0 its target is.
// AT_NO_AUTOMOUNT keeps a mere look from mounting something.
bool StatxAt(int dirfd, const char* name, int flags, struct statx& stx)
{
    return ::statx(dirfd, name, flags | AT_STATX_SYNC_AS_STAT | AT_NO_AUTOMOUNT, kStatxMask, &stx) == 0;
}

// The name FindFile reports: the last component, ignoring trailing separators.
std::string_view LastComponent(std::string_view path)
{
    // "/a/b//" shrinks to "/a/b" and gives "b". The last character is never removed, so "/" gives
    // "/" and not an empty name.
    while (path.size() > 1 && path.back() == kPathSeparator)
        path.remove_suffix(1);
    const size_t slash = path.rfind(kPathSeparator);
    return slash == std::string_view::npos || path.size() == 1 ? path : path.substr(slash + 1);
}

} // namespace

// Major 8, minor 1 becomes 0x800001. Twelve bits are left for the major and twenty for the minor;
// higher bits are dropped.
uint32_t PackDevice(uint64_t device)
{
    return (static_cast<uint32_t>(major(device)) << 20) | (static_cast<uint32_t>(minor(device)) & 0xFFFFFU);
}

// 0x800001 gives back major 8 and minor 1, in the makedev form that nDevice holds.
uint64_t UnpackDevice(uint32_t packed)
{
    return makedev(packed >> 20, packed & 0xFFFFFU);
}

bool FindFile(const std::string& path, win::WIN32_FIND_DATA& data)
{
    if (!IsPassablePath(path))
        return false;
    const CPathAt at(path);
    // The path itself first, so that a link is known as one; only a link costs a second look.
    struct statx stx {};
    if (!at.Ok() || !StatxAt(at.Dir(), at.Name(), AT_SYMLINK_NOFOLLOW, stx))
        return false;
    const bool link = S_ISLNK(stx.stx_mode);
    if ((link && !StatxAt(at.Dir(), at.Name(), 0, stx)) || KindOfMode(stx.stx_mode) == EntryKind::Other)
        return false;
    const std::string_view name = LastComponent(path);
    FillFindData(stx, (stx.stx_mask & STATX_BTIME) ? std::string() : at.ShortPath(), name, data);
    FillGeneration(at.Dir(), at.Name(), link, stx, data);
    data.bSymlink = link;
    data.cFileName.assign(name);
    return true;
}

void CFolderByPath::Close()
{
    m_fd.Reset();
    m_strFolder.clear();
}

// folder must not be a view of Folder(), because Close empties that string before the copy is
// made.
bool CFolderByPath::Open(std::string_view folder)
{
    Close();
    m_strFolder.assign(folder);
    // The whole path goes to the kernel in one call here, so it has to fit in PATH_MAX together
    // with its ending NUL.
    if (m_strFolder.empty() || m_strFolder.size() >= PATH_MAX || !IsPassablePath(m_strFolder))
        return false;
    // O_PATH is enough for looking up names and needs no read permission on the folder itself.
    m_fd.Reset(::open(m_strFolder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct statx stx {};
    // The identity is taken from the descriptor, not the path, so it belongs to the folder really
    // opened even if the path was renamed in between.
    if (!m_fd.IsOpen() || ::statx(m_fd.Get(), "", AT_EMPTY_PATH, STATX_INO, &stx) != 0) {
        Close();
        return false;
    }
    m_nDevice = makedev(stx.stx_dev_major, stx.stx_dev_minor);
    m_nInode = stx.stx_ino;
    return true;
}

// The open descriptor keeps the inode number from being given to another folder, so equal device
// and inode mean the same folder. A path that can no longer be looked up counts as not naming it.
bool CFolderByPath::StillNamed() const
{
    struct statx stx {};
    return m_fd.IsOpen() &&
           ::statx(AT_FDCWD, m_strFolder.c_str(), AT_STATX_SYNC_AS_STAT | AT_NO_AUTOMOUNT, STATX_INO, &stx) ==
               0 &&
           makedev(stx.stx_dev_major, stx.stx_dev_minor) == m_nDevice && stx.stx_ino == m_nInode;
}

bool CFolderByPath::Find(const std::string& path, std::string_view name, win::WIN32_FIND_DATA& data)
{
    if (!m_fd.IsOpen() || name.empty())
        return false;
    m_strName.assign(name);
    // As FindFile: the entry itself first, so that a link is known as one.
    struct statx stx {};
    if (!StatxAt(m_fd.Get(), m_strName.c_str(), AT_SYMLINK_NOFOLLOW, stx))
        return false;
    const bool link = S_ISLNK(stx.stx_mode);
    if ((link && !StatxAt(m_fd.Get(), m_strName.c_str(), 0, stx)) ||
        KindOfMode(stx.stx_mode) == EntryKind::Other)
        return false;
    FillFindData(stx, (stx.stx_mask & STATX_BTIME) ? std::string() : path, name, data);
    FillGeneration(m_fd.Get(), m_strName.c_str(), link, stx, data);
    data.bSymlink = link;
    data.cFileName.assign(name);
    return true;
}

// Any failed look gives Missing, a dangling link or a refused access included. Unlike FindFile, a
// device or FIFO is reported, as Other.
EntryKind GetEntryKind(const std::string& path)
{
    if (!IsPassablePath(path))
        return EntryKind::Missing;
    const CPathAt at(path);
    struct statx stx {};
    if (!at.Ok() ||
        ::statx(at.Dir(), at.Name(), AT_STATX_SYNC_AS_STAT | AT_NO_AUTOMOUNT, STATX_TYPE, &stx) != 0)
        return EntryKind::Missing;
    return KindOfMode(stx.stx_mode);
}

bool IsSymlink(const std::string& path)
{
    if (!IsPassablePath(path))
        return false;
    const CPathAt at(path);
    struct statx stx {};
    return at.Ok() &&
           ::statx(at.Dir(), at.Name(), AT_SYMLINK_NOFOLLOW | AT_STATX_SYNC_AS_STAT | AT_NO_AUTOMOUNT,
                   STATX_TYPE, &stx) == 0 &&
           S_ISLNK(stx.stx_mode);
}

void CFolderHandle::Close()
{
    m_fd.Reset();
}

CFolderHandle CFolderHandle::Open(const std::string& path)
{
    // An empty path skips this check because it stands for the current folder, opened as "."
    // below.
    if (!path.empty() && !IsPassablePath(path))
        return {};
    if (path.empty())
        return CFolderHandle(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const CPathAt at(path);
    return at.Ok() ? CFolderHandle(::openat(at.Dir(), at.Name(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
                   : CFolderHandle();
}

// O_NOFOLLOW guards the last component only, so name should be a single one, without separators.
CFolderHandle CFolderHandle::OpenChild(const std::string& name) const
{
    if (!m_fd.IsOpen() || !IsPassablePath(name))
        return {};
    return CFolderHandle(::openat(m_fd.Get(), name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

CFolderHandle CFolderHandle::OpenParent(const FolderId& expected) const
{
    if (!m_fd.IsOpen())
        return {};
    // ".." leads to wherever the folder hangs now. The identity is checked on the opened handle,
    // so a move cannot slip in between check and use.
    CFolderHandle parent(::openat(m_fd.Get(), "..", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.IsOpen() && !(parent.Id() == expected))
        return {};
    return parent;
}

// All zero when closed or when fstat fails, so two failures compare equal: compare the ids of open
// handles.
FolderId CFolderHandle::Id() const
{
    struct stat st {};
    if (!m_fd.IsOpen() || ::fstat(m_fd.Get(), &st) != 0)
        return {};
    return FolderId{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
}

CFolderReader::CFolderReader(const CFolderHandle& folder, std::string folderPath, bool kindsOnly)
    : m_fd(folder.Fd()), m_strFolder(std::move(folderPath)), m_bKindsOnly(kindsOnly)
{
    // Read straight from the descriptor in large pieces (fewer calls than readdir's buffer), and
    // from its start whatever was read before.
    m_bEnd = m_fd < 0 || ::lseek(m_fd, 0, SEEK_SET) != 0;
    m_bOk = !m_bEnd;
}

CFolderReader::~CFolderReader() = default;

bool CFolderReader::Next(FolderEntry& entry)
{
    const dirent64* de = nullptr;
    while (!de) {
        if (m_bEnd)
            return false;
        if (m_nAt >= m_nGot) {
            if (!m_buffer)
                m_buffer = std::make_unique_for_overwrite<char[]>(kBuffer);
            m_nGot = ::getdents64(m_fd, m_buffer.get(), kBuffer);
            m_nAt = 0;
            if (m_nGot <= 0) {
                m_bEnd = true;
                m_buffer.reset();
                return false;
            }
        }
        de = reinterpret_cast<const dirent64*>(m_buffer.get() + m_nAt);
        m_nAt += de->d_reclen;
        const char* name = de->d_name;
        if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
            de = nullptr;
    }
    const char* name = de->d_name;

    // Field by field, so that the name keeps its buffer from one entry to the next.
    entry.data.dwFileAttributes = 0;
    entry.data.ftCreationTime = entry.data.ftLastAccessTime = entry.data.ftLastWriteTime = win::FILETIME{};
    entry.data.nFileSize = 0;
    entry.data.cFileName.assign(name);
    entry.kind = EntryKind::Other;
    entry.isSymlink = false;
    entry.data.nDevice = entry.data.nInode = 0;
    entry.data.bSymlink = false;
    entry.data.nGeneration = 0;
    entry.data.bGeneration = false;
    const unsigned char type = de->d_type;
    // Devices, FIFOs and sockets never become rows: no need to ask about them.
    const bool special = type == DT_FIFO || type == DT_SOCK || type == DT_CHR || type == DT_BLK;
    struct statx stx {};
    if (m_bKindsOnly && (type == DT_REG || type == DT_DIR)) {
        entry.kind = type == DT_REG ? EntryKind::File : EntryKind::Folder;
        entry.data.dwFileAttributes = (type == DT_DIR ? win::kFileAttributeDirectory : 0) |
                                      (IsHiddenName(name) ? win::kFileAttributeHidden : 0);
        if (entry.data.dwFileAttributes == 0)
            entry.data.dwFileAttributes = win::kFileAttributeNormal;
    } else if (!special && StatxAt(m_fd, name, AT_SYMLINK_NOFOLLOW, stx)) {
        // One call per entry; a link is asked again for what it points to.
        bool haveData = true;
        if (S_ISLNK(stx.stx_mode)) {
            entry.isSymlink = true;
            haveData = StatxAt(m_fd, name, 0, stx);
        }
        if (haveData) {
            entry.kind = KindOfMode(stx.stx_mode);
            if (entry.kind != EntryKind::Other) {
                const bool needPath = !(stx.stx_mask & STATX_BTIME);
                if (needPath) {
                    m_strPath = m_strFolder.empty() ? std::string(name) : JoinPath(m_strFolder, name);
                    if (m_strPath.size() >= PATH_MAX)
                        m_strPath = "/proc/self/fd/" + std::to_string(m_fd) + "/" + name;
                }
                FillFindData(stx, needPath ? m_strPath : std::string(), name, entry.data);
                FillGeneration(m_fd, name, entry.isSymlink, stx, entry.data);
                entry.data.bSymlink = entry.isSymlink;
            }
        }
    }
    return true;
}

bool ForEachEntryOf(const CFolderHandle& folder, const std::string& folderPath,
                    const std::function<bool(const FolderEntry&)>& visit, bool kindsOnly)
{
    if (!folder.IsOpen())
        return false;
    CFolderReader reader(folder, folderPath, kindsOnly);
    if (!reader.Ok())
        return false;
    // One entry serves the whole listing, so visit must copy what it wants to keep. Stopping early
    // still returns true.
    FolderEntry entry;
    while (reader.Next(entry))
        if (!visit(entry))
            break;
    return true;
}

bool ForEachFolderEntry(const std::string& folder, const std::function<bool(const FolderEntry&)>& visit)
{
    const CFolderHandle handle = CFolderHandle::Open(folder);
    return ForEachEntryOf(handle, folder, visit);
}
