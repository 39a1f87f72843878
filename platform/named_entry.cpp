#include "platform/named_entry.h"

#include "platform/path_at.h"
#include "platform/statx_time.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LookAtNamed(const std::string& path, struct stat& st)
{
    const CPathAt at(path);
    return at.Ok() && ::fstatat(at.Dir(), at.Name(), &st, AT_SYMLINK_NOFOLLOW) == 0;
}

bool ReadNamedFileTimes(const std::string& path, NamedFileTimes& times)
{
    struct statx stx {};
    const CPathAt at(path);
    if (!at.Ok() ||
        ::statx(at.Dir(), at.Name(), AT_STATX_SYNC_AS_STAT, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return false;
    times.lastWrite = FileTimeFromStatx(stx.stx_mtime);
    times.lastAccess = FileTimeFromStatx(stx.stx_atime);
    times.creation = (stx.stx_mask & STATX_BTIME) ? FileTimeFromStatx(stx.stx_btime) : win::FILETIME{};
    return true;
}

std::string WorkingFolder()
{
    std::string folder(4096, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        folder.resize(folder.size() * 2);
    }
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

bool ReadToEnd(int fd, std::string& bytes)
{
    char chunk[64 * 1024];
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        if (n == 0)
            return true;
        bytes.append(chunk, static_cast<size_t>(n));
    }
}
