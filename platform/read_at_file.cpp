#include "platform/read_at_file.h"

#include "platform/path_at.h"
#include "platform/path_rules.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

int OpenFileForReading(const std::string& path, int more)
{
    // O_NOATIME is allowed only to the file's owner (or with CAP_FOWNER); anyone else reads without it.
    const int flags = O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK | more;
    const CPathAt at(path);
    if (!at.Ok())
        return -1;
    const int fd = ::openat(at.Dir(), at.Name(), flags | O_NOATIME);
    if (fd >= 0 || errno != EPERM)
        return fd;
    return ::openat(at.Dir(), at.Name(), flags);
}

bool CReadAtFile::Open(const std::string& path)
{
    m_fd.Reset();
    m_size = 0;
    if (!IsPassablePath(path))
        return false;
    return Adopt(CUniqueFd(OpenFileForReading(path, 0)));
}

bool CReadAtFile::Adopt(CUniqueFd fd)
{
    m_size = 0;
    m_identified = false;
    struct stat st {};
    if (!fd.IsOpen() || ::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size < 0) {
        m_fd.Reset();
        return false;
    }
    Adopt(std::move(fd), static_cast<uint64_t>(st.st_size));
    m_identified = true;
    m_device = static_cast<uint64_t>(st.st_dev);
    m_inode = static_cast<uint64_t>(st.st_ino);
    m_mode = static_cast<uint32_t>(st.st_mode & 07777);
    return true;
}

void CReadAtFile::Adopt(CUniqueFd fd, uint64_t size)
{
    m_fd = std::move(fd);
    m_size = size;
    m_identified = false;
}

size_t CReadAtFile::ReadAt(uint64_t offset, std::span<uint8_t> out) const
{
    size_t done = 0;
    while (done < out.size() && offset + done >= offset) {
        const ssize_t n =
            ::pread(m_fd.Get(), out.data() + done, out.size() - done, static_cast<off_t>(offset + done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    return done;
}
