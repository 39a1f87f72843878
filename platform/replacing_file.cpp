#include "platform/replacing_file.h"

#include "platform/folder_names.h"
#include "platform/path_at.h"
#include "platform/path_rules.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr mode_t kNewFileMode = 0666; // less the umask, as every program creates files
// The temporary file is named after the earlier one, cut short so that the name always fits.
constexpr size_t kTempNameBytes = 32;

// Calls fill(buffer, size) as the xattr calls take it: with size 0 it tells the size needed; a
// value that grew in between (ERANGE) is asked for again.
template <typename Fill> std::optional<std::string> ReadSized(const Fill& fill)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t needed = fill(nullptr, 0);
        if (needed < 0)
            return std::nullopt;
        std::string out(static_cast<size_t>(needed), '\0');
        const ssize_t got = fill(out.data(), out.size());
        if (got >= 0) {
            out.resize(static_cast<size_t>(got));
            return out;
        }
        if (errno != ERANGE)
            return std::nullopt;
    }
    return std::nullopt;
}

std::vector<std::string> SplitNames(const std::string& list)
{
    std::vector<std::string> names;
    for (size_t at = 0; at < list.size();) {
        const size_t end = std::min(list.find('\0', at), list.size());
        if (end > at)
            names.emplace_back(list, at, end - at);
        at = end + 1;
    }
    return names;
}

bool NoAttributes(int error)
{
    return error == ENOTSUP || error == ENODATA;
}

// The extended attributes of the earlier file (by path: reading them needs no read permission)
// or of the new one (by descriptor). Empty where the file system keeps none.
std::optional<std::vector<std::string>> AttributeNamesOf(const std::string& path)
{
    const auto list =
        ReadSized([&](char* buf, size_t size) { return ::llistxattr(path.c_str(), buf, size); });
    if (!list)
        return NoAttributes(errno) ? std::make_optional(std::vector<std::string>{}) : std::nullopt;
    return SplitNames(*list);
}

std::optional<std::vector<std::string>> AttributeNamesOf(int fd)
{
    const auto list = ReadSized([&](char* buf, size_t size) { return ::flistxattr(fd, buf, size); });
    if (!list)
        return NoAttributes(errno) ? std::make_optional(std::vector<std::string>{}) : std::nullopt;
    return SplitNames(*list);
}

// Gives the new file exactly the earlier file's extended attributes, access ACL included (it is
// the attribute system.posix_acl_access): those it lacks are set, those it has of its own (a
// folder's default ACL, inherited) are removed. False when one cannot be given.
bool CopyAttributes(const std::string& from, int to)
{
    const auto names = AttributeNamesOf(from);
    const auto own = AttributeNamesOf(to);
    if (!names || !own)
        return false;
    for (const std::string& name : *names) {
        const auto value = ReadSized(
            [&](char* buf, size_t size) { return ::lgetxattr(from.c_str(), name.c_str(), buf, size); });
        if (!value)
            return false;
        const auto current =
            ReadSized([&](char* buf, size_t size) { return ::fgetxattr(to, name.c_str(), buf, size); });
        if (current == value)
            continue;
        if (::fsetxattr(to, name.c_str(), value->data(), value->size(), 0) != 0)
            return false;
    }
    for (const std::string& name : *own) {
        if (std::find(names->begin(), names->end(), name) == names->end() &&
            ::fremovexattr(to, name.c_str()) != 0 && errno != ENODATA)
            return false;
    }
    return true;
}

// Makes the new name durable. The rename has happened whatever this says, so it reports nothing.
void SyncFolder(int folder)
{
    const int fd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

// Opening a FIFO for writing blocks until someone reads it; non-blocking it fails at once
// instead. The writes then block as usual.
int OpenForWriting(int folder, const std::string& name, int flags, mode_t mode = 0)
{
    const int fd = ::openat(folder, name.c_str(), flags | O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, mode);
    if (fd >= 0)
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// A new file of a name no other has, made in folder as mkostemp(3) makes one (mode 0600), but
// relative to the folder's handle; -1 with errno set when none could be made.
int MakeUniqueFile(int folder, const std::string& prefix, std::string& name)
{
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    thread_local std::mt19937_64 random{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof kLetters - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 6; ++i)
            name += kLetters[pick(random)];
        const int fd = ::openat(folder, name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    errno = EEXIST;
    return -1;
}

constexpr mode_t kSpecialBits = S_ISUID | S_ISGID | S_ISVTX;

// The folder for files of no lasting worth: $TMPDIR where it is set, else /tmp.
std::string TemporaryFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    return tmp && *tmp == '/' ? tmp : "/tmp";
}

// A file of no name in the temporary folder, for the text of a write in place while it grows.
int MakeStagingFile()
{
    const std::string folder = TemporaryFolder();
    int fd = ::open(folder.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    std::string name = folder + "/.tavrel-XXXXXX";
    fd = ::mkostemp(name.data(), O_CLOEXEC);
    if (fd >= 0)
        ::unlink(name.c_str());
    return fd;
}

// Copies size bytes from the start of one file to the start of another; an errno when it failed.
int CopyStart(int from, int to, off_t size)
{
    std::string buffer(std::min<off_t>(size, off_t{1} << 16), '\0');
    for (off_t at = 0; at < size;) {
        const ssize_t got =
            ::pread(from, buffer.data(), static_cast<size_t>(std::min<off_t>(size - at, buffer.size())), at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return got < 0 ? errno : EIO;
        for (ssize_t put = 0; put < got;) {
            const ssize_t n = ::pwrite(to, buffer.data() + put, static_cast<size_t>(got - put), at + put);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? errno : EIO;
            put += n;
        }
        at += got;
    }
    return 0;
}

// The file's own sync; EINVAL and EROFS say it takes none, not that data was lost.
int Sync(int fd)
{
    return ::fsync(fd) != 0 && errno != EINVAL && errno != EROFS ? errno : 0;
}

} // namespace

CReplacingFile::~CReplacingFile()
{
    Discard();
}

bool CReplacingFile::Fail(Failure failure, int error)
{
    if (m_failure == Failure::None) {
        m_failure = failure;
        m_error = error;
    }
    Discard();
    return false;
}

void CReplacingFile::CloseQuietly()
{
    m_fd.Reset();
}

void CReplacingFile::Discard()
{
    RemoveMade();
    RemoveCopy();
    m_stage.Reset();
    m_nStaged = 0;
    CloseFolder();
}

void CReplacingFile::RemoveCopy()
{
    m_copy.Reset();
    if (!m_strCopy.empty() && m_strKept.empty())
        ::unlinkat(m_copyDir.Get(), m_strCopy.c_str(), 0);
    m_strCopy.clear();
    m_copyDir.Reset();
}

void CReplacingFile::RemoveMade()
{
    CloseQuietly();
    if (!m_strTemp.empty())
        ::unlinkat(m_dir.Get(), m_strTemp.c_str(), 0);
    m_strTemp.clear();
    if (m_bMade)
        ::unlinkat(m_dir.Get(), m_strName.c_str(), 0);
    m_bMade = false;
}

void CReplacingFile::CloseFolder()
{
    m_dir.Reset();
}

bool CReplacingFile::UseFolderOf(const std::string& path)
{
    CloseFolder();
    CPathAt at(path, CPathAt::Folder::Always);
    if (!at.Ok())
        return false;
    m_strName = at.Name();
    m_dir.Reset(at.TakeDir());
    m_strFinal = path;
    return true;
}

std::string CReplacingFile::ReachablePath() const
{
    // The final name within the folder's handle stays short however deep the folder lies.
    if (m_strFinal.size() < PATH_MAX)
        return m_strFinal;
    return "/proc/self/fd/" + std::to_string(m_dir.Get()) + "/" + m_strName;
}

bool CReplacingFile::Open(const std::string& path, AtName atName)
{
    Discard();
    m_failure = Failure::None;
    m_error = 0;
    m_way = Way::None;
    m_strFinal.clear();
    m_strName.clear();
    m_strKept.clear();
    m_mode = 0;
    if (!IsPassablePath(path))
        return Fail(Failure::Open, ENOENT);
    // Everything below goes relative to the folder's handle, so a path of any length is written.
    if (!UseFolderOf(path))
        return Fail(Failure::Open, errno);

    struct stat st {};
    const bool own = atName == AtName::OwnName;
    if (::fstatat(m_dir.Get(), m_strName.c_str(), &st, own ? AT_SYMLINK_NOFOLLOW : 0) != 0)
        return errno == ENOENT ? OpenNew() : Fail(Failure::Open, errno);
    if (S_ISDIR(st.st_mode))
        return Fail(Failure::Open, EISDIR);
    if (own && S_ISLNK(st.st_mode))
        return Fail(Failure::Open, ELOOP);
    if (own && (!S_ISREG(st.st_mode) || st.st_nlink != 1))
        return Fail(Failure::Open, EEXIST);
    if (!S_ISREG(st.st_mode))
        return OpenDevice();
    return OpenRegular(path, st, atName);
}

bool CReplacingFile::OpenNew()
{
    // Exclusive, so that a file made by someone else meanwhile is never taken for ours and removed.
    const int fd = OpenForWriting(m_dir.Get(), m_strName, O_CREAT | O_EXCL, kNewFileMode);
    if (fd < 0)
        return Fail(Failure::Open, errno);
    m_fd.Reset(fd);
    m_bMade = true;
    m_way = Way::NewFile;
    return true;
}

bool CReplacingFile::OpenDevice()
{
    const int fd = OpenForWriting(m_dir.Get(), m_strName, 0);
    if (fd < 0)
        return Fail(Failure::Open, errno);
    m_fd.Reset(fd);
    m_way = Way::Device;
    return true;
}

bool CReplacingFile::OpenRegular(const std::string& path, const struct stat& st, AtName atName)
{
    m_mode = st.st_mode & 07777;
    // The other platform refuses everyone a read-only file, root included.
    if ((st.st_mode & S_IWUSR) == 0)
        return Fail(Failure::ReadOnly, EACCES);
    // Rights of our own to write it, before any other file is made for it.
    if (::faccessat(m_dir.Get(), m_strName.c_str(), W_OK, AT_EACCESS) != 0)
        return Fail(Failure::Open, errno);
    if (atName == AtName::Follow) {
        // Through a symlink, the file it names is replaced, and the link stays.
        const std::string real = ResolvedPath(path);
        if (real.empty() || !UseFolderOf(real))
            return Fail(Failure::Open, errno);
    }

    // A new file would leave the other names of a hard-linked file with the old text.
    if (st.st_nlink == 1) {
        if (OpenBeside(st)) {
            m_way = Way::Replace;
            return true;
        }
        if (m_failure != Failure::None)
            return false;
    }
    if (atName == AtName::OwnName)
        return Fail(Failure::Open, EEXIST);
    return OpenInPlace();
}

bool CReplacingFile::OpenBeside(const struct stat& earlier)
{
    std::string temp;
    std::string prefix(1, '.');
    prefix.append(m_strName, 0, kTempNameBytes).push_back('.');
    const int fd = MakeUniqueFile(m_dir.Get(), prefix, temp);
    if (fd < 0) {
        // A folder where we may not make files: the file itself may still be written in place.
        // Any other reason (a full disk, no inodes left) would spoil an in-place write too, and
        // there the earlier file would be lost with it.
        if (errno == EACCES || errno == EPERM || errno == EROFS)
            return false;
        return Fail(Failure::Open, errno);
    }
    m_fd.Reset(fd);
    m_strTemp = std::move(temp);

    // Owner first: changing it clears the set-user-ID and set-group-ID bits, which the mode then
    // brings back. Whatever cannot be carried over (another user's file, a group we are not in)
    // sends the write in place, where the file stays as it is but for its contents.
    struct stat made {};
    bool kept = ::fstat(fd, &made) == 0;
    if (kept && (made.st_uid != earlier.st_uid || made.st_gid != earlier.st_gid))
        kept = ::fchown(fd, earlier.st_uid, earlier.st_gid) == 0;
    kept = kept && CopyAttributes(ReachablePath(), fd);
    kept = kept && ::fchmod(fd, earlier.st_mode & 07777) == 0;
    // Some file systems (ntfs-3g by default) report success for a change they do not make.
    kept = kept && ::fstat(fd, &made) == 0 && (made.st_mode & 07777) == (earlier.st_mode & 07777) &&
           made.st_uid == earlier.st_uid && made.st_gid == earlier.st_gid;
    // A write by anyone but root clears the special bits: they come back once the data is written.
    if (kept && (earlier.st_mode & kSpecialBits) != 0)
        kept = ::fchmod(fd, earlier.st_mode & 07777 & ~kSpecialBits) == 0;
    if (!kept) {
        RemoveMade();
        return false;
    }
    return true;
}

bool CReplacingFile::OpenInPlace()
{
    // Read as well: the earlier contents are copied before any of them is overwritten.
    const int fd = ::openat(m_dir.Get(), m_strName.c_str(), O_RDWR | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return Fail(Failure::Open, errno);
    m_fd.Reset(fd);
    m_stage.Reset(MakeStagingFile());
    if (!m_stage.IsOpen())
        return Fail(Failure::Open, errno);
    m_nStaged = 0;
    m_way = Way::InPlace;
    return true;
}

int CReplacingFile::KeepEarlier(off_t size)
{
    std::string name;
    const std::string prefix = m_strName.substr(0, kTempNameBytes) + ".earlier.";
    int fd = MakeUniqueFile(m_dir.Get(), prefix, name);
    if (fd >= 0) {
        m_copyDir.Reset(::openat(m_dir.Get(), ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        const size_t slash = m_strFinal.rfind('/');
        m_strCopyPath = (slash == std::string::npos ? std::string() : m_strFinal.substr(0, slash + 1)) + name;
    } else if (errno == EACCES || errno == EPERM || errno == EROFS) {
        // A folder where no file may be made: the copy goes to the temporary folder.
        const std::string folder = TemporaryFolder();
        m_copyDir.Reset(::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
        fd = m_copyDir.IsOpen() ? MakeUniqueFile(m_copyDir.Get(), prefix, name) : -1;
        m_strCopyPath = folder + "/" + name;
    }
    if (fd < 0)
        return errno;
    m_copy.Reset(fd);
    m_strCopy = name;
    if (const int err = CopyStart(m_fd.Get(), fd, size); err != 0)
        return err;
    return Sync(fd);
}

int CReplacingFile::PutEarlierBack(off_t size, ino_t inode)
{
    if (!m_fd.IsOpen()) {
        // Closed by a close that failed: the same file again, by its name.
        struct stat again {};
        m_fd.Reset(::openat(m_dir.Get(), m_strName.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
        if (!m_fd.IsOpen() || ::fstat(m_fd.Get(), &again) != 0)
            return errno;
        if (again.st_ino != inode)
            return ESTALE;
    }
    if (const int err = CopyStart(m_copy.Get(), m_fd.Get(), size); err != 0)
        return err;
    if (::ftruncate(m_fd.Get(), size) != 0)
        return errno;
    if (const int err = Sync(m_fd.Get()); err != 0)
        return err;
    return ::close(m_fd.Release()) == 0 ? 0 : errno;
}

bool CReplacingFile::CommitInPlace()
{
    struct stat st {};
    if (::fstat(m_fd.Get(), &st) != 0)
        return Fail(Failure::Write, errno);
    const off_t earlier = st.st_size;
    // Nothing is overwritten before the earlier contents are safe and the new text has its room.
    if (const int err = KeepEarlier(earlier); err != 0)
        return Fail(Failure::Write, err);
    if (m_nStaged > 0 && ::fallocate(m_fd.Get(), FALLOC_FL_KEEP_SIZE, 0, m_nStaged) != 0 &&
        errno != EOPNOTSUPP && errno != ENOSYS)
        return Fail(Failure::Write, errno);
    // A file system that reserves nothing is written all the same: the copy stands behind it.
    int err = CopyStart(m_stage.Get(), m_fd.Get(), m_nStaged);
    if (err == 0 && ::ftruncate(m_fd.Get(), m_nStaged) != 0)
        err = errno;
    // The kernel cleared the special bits on our write (unless we are root): the mode is put back.
    if (err == 0 && ::fstat(m_fd.Get(), &st) == 0 && (st.st_mode & 07777) != m_mode)
        ::fchmod(m_fd.Get(), m_mode);
    if (err == 0)
        err = Sync(m_fd.Get());
    if (err == 0 && ::close(m_fd.Release()) != 0)
        err = errno;
    if (err != 0) {
        if (PutEarlierBack(earlier, st.st_ino) != 0)
            m_strKept = m_strCopyPath; // the file is damaged: the copy stays, and is named
        return Fail(Failure::Write, err);
    }
    RemoveCopy();
    m_stage.Reset();
    CloseFolder();
    return true;
}

bool CReplacingFile::Write(std::string_view bytes)
{
    if (!m_fd.IsOpen())
        return m_failure == Failure::None ? Fail(Failure::Write, EBADF) : false;
    const int to = m_way == Way::InPlace ? m_stage.Get() : m_fd.Get();
    if (m_way == Way::InPlace)
        m_nStaged += static_cast<off_t>(bytes.size());
    while (!bytes.empty()) {
        const ssize_t n = ::write(to, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return Fail(Failure::Write, errno);
        }
        if (n == 0)
            return Fail(Failure::Write, EIO);
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

bool CReplacingFile::Commit()
{
    if (!m_fd.IsOpen())
        return m_failure == Failure::None ? Fail(Failure::Write, EBADF) : false;
    if (m_way == Way::InPlace)
        return CommitInPlace();
    // The special bits, which a write cleared or which were held back until the data was written.
    if (m_way == Way::Replace && (m_mode & kSpecialBits) != 0 && ::fchmod(m_fd.Get(), m_mode) != 0)
        return Fail(Failure::Write, errno);
    // A file system may report a failed write only now (NFS, quotas, a disk found full late).
    // EINVAL and EROFS say that this file takes no sync at all, not that data was lost.
    if (m_way != Way::Device)
        if (const int err = Sync(m_fd.Get()); err != 0)
            return Fail(Failure::Write, err);
    const int fd = m_fd.Release(); // closed whatever close says
    if (::close(fd) != 0)
        return Fail(Failure::Write, errno);
    if (m_way == Way::Replace) {
        if (::renameat(m_dir.Get(), m_strTemp.c_str(), m_dir.Get(), m_strName.c_str()) != 0)
            return Fail(Failure::Write, errno);
        m_strTemp.clear();
    }
    if (m_way == Way::Replace || m_way == Way::NewFile)
        SyncFolder(m_dir.Get());
    m_bMade = false;
    CloseFolder(); // holds nothing once done (a volume it was on can be unmounted)
    return true;
}
