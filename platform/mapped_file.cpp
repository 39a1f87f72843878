#include "platform/mapped_file.h"

#include "platform/mapping_guard.h"
#include "platform/path_rules.h"
#include "platform/read_at_file.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

CMappedFile::~CMappedFile()
{
    Close();
}

CMappedFile::CMappedFile(CMappedFile&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_open(std::exchange(other.m_open, false))
{
}

CMappedFile& CMappedFile::operator=(CMappedFile&& other) noexcept
{
    if (this != &other) {
        Close();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_open = std::exchange(other.m_open, false);
    }
    return *this;
}

void CMappedFile::Close()
{
    if (m_data && m_size) {
        UnguardMapping(m_data);
        ::munmap(const_cast<uint8_t*>(m_data), m_size);
    }
    m_data = nullptr;
    m_size = 0;
    m_open = false;
}

bool CMappedFile::Open(const std::string& path)
{
    return OpenChecked(path, nullptr);
}

bool CMappedFile::OpenListed(const std::string& path, uint64_t device, uint64_t inode)
{
    const Identity listed{device, inode};
    return OpenChecked(path, &listed);
}

bool CMappedFile::OpenChecked(const std::string& path, const Identity* listed)
{
    Close();
    if (!IsPassablePath(path))
        return false;
    // Non-blocking so that a FIFO named here cannot hang the open; it is refused below.
    const int fd = OpenFileForReading(path, listed ? O_NOFOLLOW : 0);
    if (fd < 0)
        return false;
    struct stat st {};
    const bool same = !listed || (::fstat(fd, &st) == 0 && uint64_t(st.st_dev) == listed->device &&
                                  uint64_t(st.st_ino) == listed->inode);
    const bool ok = same && Map(fd);
    ::close(fd); // the mapping keeps the file's pages reachable
    return ok;
}

bool CMappedFile::Map(int fd)
{
    Close();
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size >= 0;
    if (ok && st.st_size > 0) {
        const auto size = static_cast<size_t>(st.st_size);
        void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
        if (p == MAP_FAILED) {
            ok = false;
        } else if (!GuardMapping(p, size)) {
            ::munmap(p, size);
            ok = false;
        } else {
            m_data = static_cast<const uint8_t*>(p);
            m_size = size;
        }
    }
    m_open = ok;
    return ok;
}
