#include "platform/executable_file.h"

#include "platform/path_at.h"
#include "platform/unique_fd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kElfMagic[4] = {'\x7f', 'E', 'L', 'F'};

} // namespace

bool IsExecutableFile(const std::string& path)
{
    CPathAt at(path);
    if (!at.Ok())
        return false;
    struct statx stx {};
    if (::statx(at.Dir(), at.Name(), AT_STATX_SYNC_AS_STAT | AT_NO_AUTOMOUNT, STATX_TYPE | STATX_MODE,
                &stx) != 0 ||
        !S_ISREG(stx.stx_mode))
        return false;
    if (stx.stx_mode & (S_IXUSR | S_IXGRP | S_IXOTH))
        return true;
    // Never blocks on a FIFO put in the file's place, and leaves its last accessed date alone.
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK;
    CUniqueFd fd(::openat(at.Dir(), at.Name(), kFlags | O_NOATIME));
    if (!fd.IsOpen() && errno == EPERM)
        fd = CUniqueFd(::openat(at.Dir(), at.Name(), kFlags));
    struct stat st {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    char head[sizeof kElfMagic];
    ssize_t got;
    do
        got = ::pread(fd.Get(), head, sizeof head, 0);
    while (got < 0 && errno == EINTR);
    return got == static_cast<ssize_t>(sizeof head) && std::memcmp(head, kElfMagic, sizeof head) == 0;
}
