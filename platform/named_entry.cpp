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
    // Room for the whole of a file that tells its size, and one byte to see its end: read in one
    // pass into the string itself, nothing copied again. Past it (a file that grew, a pipe) the
    // room doubles.
    struct stat st {};
    size_t room = 64 * 1024;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0)
        room = static_cast<size_t>(st.st_size) + 1;
    size_t used = bytes.size();
    bytes.resize(used + room);
    while (true) {
        if (used == bytes.size())
            bytes.resize(used * 2);
        const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            bytes.resize(used);
            return n == 0;
        }
        used += static_cast<size_t>(n);
    }
}
