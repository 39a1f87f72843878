#include "platform/folder_entries.h"

#include "platform/path_at.h"

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

EntryType TypeOfDirent(unsigned char type)
{
    switch (type) {
    case DT_REG:
        return EntryType::File;
    case DT_DIR:
        return EntryType::Folder;
    case DT_LNK:
        return EntryType::Link;
    case DT_FIFO:
        return EntryType::Fifo;
    case DT_SOCK:
        return EntryType::Socket;
    case DT_CHR:
    case DT_BLK:
        return EntryType::Device;
    default:
        return EntryType::Unknown;
    }
}

EntryType TypeOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryType::File;
    if (S_ISDIR(mode))
        return EntryType::Folder;
    if (S_ISLNK(mode))
        return EntryType::Link;
    if (S_ISFIFO(mode))
        return EntryType::Fifo;
    if (S_ISSOCK(mode))
        return EntryType::Socket;
    return EntryType::Device;
}

} // namespace

CUniqueFd OpenFolderToRead(int parent, const std::string& name)
{
    constexpr int kFlags = O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY;
    const CPathAt at(name);
    const int dir = parent >= 0 ? parent : at.Dir();
    const char* leaf = parent >= 0 ? name.c_str() : at.Name();
    if (parent < 0 && !at.Ok())
        return CUniqueFd();
    // Reading a folder would move its accessed date (a day after the last one, under relatime):
    // its owner, or root, may read it without, and only they can set its dates anyway.
    int fd = ::openat(dir, leaf, kFlags | O_NOATIME);
    if (fd < 0 && errno == EPERM)
        fd = ::openat(dir, leaf, kFlags);
    return CUniqueFd(fd);
}

bool ReadFolderEntries(int fd, std::vector<FolderEntry>& entries)
{
    alignas(dirent64) char buffer[1 << 15];
    while (true) {
        const ssize_t n = ::getdents64(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (n == 0)
            return true;
        for (ssize_t at = 0; at < n;) {
            const auto* d = reinterpret_cast<const dirent64*>(buffer + at);
            if (d->d_reclen == 0 || at + d->d_reclen > n) {
                errno = EIO;
                return false;
            }
            at += d->d_reclen;
            const char* name = d->d_name;
            if (name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0')))
                continue;
            entries.push_back(FolderEntry{name, d->d_ino, TypeOfDirent(d->d_type)});
        }
    }
}

EntryType TypeOfEntryAt(int folder, const char* name)
{
    struct stat st {};
    if (::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) != 0)
        return EntryType::Unknown;
    return TypeOfMode(st.st_mode);
}

bool IdentityOfOpen(int fd, uint64_t& device, uint64_t& inode)
{
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        return false;
    device = st.st_dev;
    inode = st.st_ino;
    return true;
}
