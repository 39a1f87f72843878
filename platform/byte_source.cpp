#include "platform/byte_source.h"

#include "platform/path_at.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

CByteSource::~CByteSource()
{
    if (m_owned && m_fd >= 0)
        ::close(m_fd);
}

bool CByteSource::OpenRegularFile(const std::string& path)
{
    // Non-blocking open, so that a FIFO given by name cannot hang the program; it is refused below.
    const int fd = OpenPathAt(path, O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) {
        m_error = errno;
        return false;
    }
    m_fd = fd;
    m_owned = true;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        m_error = 0;
        return false;
    }
    return true;
}

std::ptrdiff_t CByteSource::Read(char* data, std::size_t size)
{
    while (true) {
        const ssize_t n = ::read(m_fd, data, size);
        if (n >= 0)
            return n;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN) {
            // A non-blocking pipe with nothing in it yet: wait for it rather than stop short.
            pollfd p{m_fd, POLLIN, 0};
            ::poll(&p, 1, -1);
            continue;
        }
        m_error = errno;
        return -1;
    }
}
