#include "platform/rooted_tree.h"

#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::string Relative(const std::string& path)
{
    size_t at = 0;
    while (at < path.size() && path[at] == '/')
        ++at;
    return at == path.size() ? std::string(".") : path.substr(at);
}

} // namespace

CRootedTree::CRootedTree(const std::string& root) : m_prefix(root == "/" ? std::string() : root)
{
    while (m_prefix.size() > 1 && m_prefix.back() == '/')
        m_prefix.pop_back();
    m_root.Reset(::open(m_prefix.empty() ? "/" : m_prefix.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

int CRootedTree::Open(const std::string& path, uint64_t flags) const
{
    if (!Ok() || path.empty() || path.front() != '/' || path.find('\0') != std::string::npos)
        return -1;
    if (m_prefix.empty()) {
        // The machine's own root: links resolve as they always do.
        int fd = ::openat(AT_FDCWD, path.c_str(),
                          static_cast<int>(flags) | O_CLOEXEC | ((flags & O_PATH) ? 0 : O_NOCTTY));
        if (fd < 0 && errno == EPERM && (flags & O_NOATIME))
            fd = ::openat(AT_FDCWD, path.c_str(),
                          static_cast<int>(flags & ~uint64_t(O_NOATIME)) | O_CLOEXEC | O_NOCTTY);
        return fd;
    }
    open_how how{};
    // openat2 refuses any flag beside O_PATH's own few with it.
    how.flags = flags | O_CLOEXEC | ((flags & O_PATH) ? 0 : O_NOCTTY);
    how.resolve = RESOLVE_IN_ROOT | RESOLVE_NO_MAGICLINKS;
    const std::string relative = Relative(path);
    int fd = static_cast<int>(::syscall(SYS_openat2, m_root.Get(), relative.c_str(), &how, sizeof how));
    if (fd < 0 && errno == EPERM && (flags & O_NOATIME)) {
        how.flags &= ~static_cast<uint64_t>(O_NOATIME);
        fd = static_cast<int>(::syscall(SYS_openat2, m_root.Get(), relative.c_str(), &how, sizeof how));
    }
    return fd;
}

CRootedTree::Look CRootedTree::Stat(const std::string& path) const
{
    Look look;
    struct stat st {};
    if (m_prefix.empty()) {
        // The machine's own root: links resolve as they always do, in one call.
        if (!Ok() || path.empty() || path.front() != '/' || ::fstatat(AT_FDCWD, path.c_str(), &st, 0) != 0)
            return look;
    } else {
        const CUniqueFd fd(Open(path, O_PATH));
        if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0)
            return look;
    }
    look.kind = S_ISREG(st.st_mode) ? Kind::Regular : S_ISDIR(st.st_mode) ? Kind::Folder : Kind::Other;
    look.id = {static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)};
    look.mode = static_cast<uint32_t>(st.st_mode & 07777);
    return look;
}

std::vector<ListedName> CRootedTree::List(const std::string& folder) const
{
    std::vector<ListedName> names;
    const int fd = Open(folder, O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return names;
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        ListedKind kind = ListedKind::Unknown;
        switch (entry->d_type) {
        case DT_DIR:
            kind = ListedKind::Folder;
            break;
        case DT_REG:
            kind = ListedKind::File;
            break;
        case DT_LNK:
            kind = ListedKind::Link;
            break;
        case DT_UNKNOWN:
            kind = ListedKind::Unknown;
            break;
        default:
            kind = ListedKind::Other;
            break;
        }
        names.push_back({std::string(name), kind});
    }
    ::closedir(dir);
    return names;
}

bool CRootedTree::Map(const std::string& path, const FileIdentity& id, CMappedFile& file) const
{
    // Non-blocking, so that a FIFO put in the file's place cannot hang the open.
    const CUniqueFd fd(Open(path, O_RDONLY | O_NONBLOCK | O_NOATIME));
    struct stat st {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) ||
        FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)} != id)
        return false;
    return file.Map(fd.Get());
}

bool CRootedTree::OpenRead(const std::string& path, const FileIdentity& id, CReadAtFile& file) const
{
    CUniqueFd fd(Open(path, O_RDONLY | O_NONBLOCK | O_NOATIME));
    struct stat st {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0 ||
        FileIdentity{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino)} != id)
        return false;
    file.Adopt(std::move(fd), static_cast<uint64_t>(st.st_size));
    return true;
}
