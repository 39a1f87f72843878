#include "gathering/file_list_file.h"

#include "filelist/list_control.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <memory>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kChunk = 1 << 16;

// Closes the descriptor when the scope ends.
class CFd {
  public:
    explicit CFd(int fd) : m_fd(fd) {}
    ~CFd()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CFd(const CFd&) = delete;
    CFd& operator=(const CFd&) = delete;
    int get() const { return m_fd; }
    void reset(int fd)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }
    // Closes now and reports the result (a delayed write error can surface here).
    int release()
    {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

  private:
    int m_fd;
};

bool WriteAll(int fd, std::string_view bytes, int& error)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Where a list is written. An existing list is replaced through a new file beside it that takes
// its place only once the whole list is in it, so that a write error (a full disk) leaves the
// earlier list as it was. A new file, a target that is not a regular file (a device), another
// user's list, and a list in a folder where no other file may be made are written in place.
class CListFileTarget {
  public:
    explicit CListFileTarget(const std::string& file)
    {
        struct stat st {};
        // A list we may not write (read-only) is left to the in-place open, which refuses it; one
        // that belongs to another user is written in place too, so that it stays theirs.
        const uid_t self = ::geteuid();
        if (::stat(file.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(file.c_str(), W_OK) == 0 &&
            (st.st_uid == self || self == 0))
            OpenBeside(file, st);
        if (m_fd.get() < 0)
            OpenInPlace(file);
    }
    ~CListFileTarget()
    {
        if (!m_strTemp.empty())
            ::unlink(m_strTemp.c_str());
    }
    CListFileTarget(const CListFileTarget&) = delete;
    CListFileTarget& operator=(const CListFileTarget&) = delete;

    int fd() const { return m_fd.get(); }

    // Closes the file (a delayed write error can surface here) and puts it in place.
    bool Commit(int& error)
    {
        if (m_fd.release() != 0) {
            error = errno;
            return false;
        }
        if (!m_strTemp.empty()) {
            if (::rename(m_strTemp.c_str(), m_strFinal.c_str()) != 0) {
                error = errno;
                return false;
            }
            m_strTemp.clear();
        }
        return true;
    }

  private:
    void OpenBeside(const std::string& file, const struct stat& st)
    {
        // Through a symlink the list it points to is replaced, not the link.
        std::unique_ptr<char, decltype(&::free)> real(::realpath(file.c_str(), nullptr), &::free);
        m_strFinal = real ? std::string(real.get()) : file;
        const size_t slash = m_strFinal.rfind('/');
        std::string temp = slash == std::string::npos ? std::string() : m_strFinal.substr(0, slash + 1);
        temp += '.';
        temp += slash == std::string::npos ? m_strFinal : m_strFinal.substr(slash + 1);
        temp += ".XXXXXX";
        const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
        if (fd < 0)
            return;
        m_strTemp = std::move(temp);
        m_fd.reset(fd);
        // The new list keeps the earlier one's permissions, owner and group.
        ::fchmod(fd, st.st_mode & 07777);
        if ((st.st_uid != ::geteuid() || st.st_gid != ::getegid()) &&
            ::fchown(fd, st.st_uid, st.st_gid) != 0) {
            // A group we are not in: the new list then has ours.
        }
    }

    void OpenInPlace(const std::string& file)
    {
        // Non-blocking open, so that a FIFO nobody reads cannot hang the program; then the writes
        // block as usual.
        const int fd =
            ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
        if (fd < 0)
            return;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        m_fd.reset(fd);
    }

    CFd m_fd{-1};
    std::string m_strFinal;
    std::string m_strTemp;
};

} // namespace

FileListWriteResult WriteFileList(const std::string& file, const CListControl& list)
{
    FileListWriteResult result;
    CListFileTarget target(file);
    if (target.fd() < 0) {
        result.error = errno;
        return result;
    }
    result.opened = true;

    std::string buffer;
    buffer.reserve(kChunk + 4096);
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        const std::string& path = entry->m_strPath;
        if (path.find('\n') != std::string::npos) {
            ++result.leftOut;
            continue;
        }
        buffer += path;
        buffer += "\r\n";
        ++result.written;
        if (buffer.size() >= kChunk) {
            if (!WriteAll(target.fd(), buffer, result.error))
                return result;
            buffer.clear();
        }
    }
    if (!WriteAll(target.fd(), buffer, result.error))
        return result;
    if (!target.Commit(result.error))
        return result;
    result.complete = true;
    return result;
}

FileListReadResult ReadFileList(const std::string& file, const CLineSplitter::LineSink& onLine)
{
    FileListReadResult result;
    // Non-blocking open, so that a FIFO given by name cannot hang the program; it is refused below.
    CFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = fd.get() < 0 ? errno : 0;
        return result;
    }
    return ReadFileListFrom(fd.get(), '\n', onLine);
}

FileListReadResult ReadFileListFrom(int fd, char end, const CLineSplitter::LineSink& onLine)
{
    FileListReadResult result;
    result.opened = true;
    CLineSplitter splitter(
        [&](const std::string& line) {
            ++result.lines;
            onLine(line);
        },
        end);
    std::string chunk(kChunk, '\0');
    while (true) {
        const ssize_t n = ::read(fd, chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (errno == EAGAIN) {
                // A non-blocking pipe with nothing in it yet: wait for it rather than stop short.
                pollfd p{fd, POLLIN, 0};
                ::poll(&p, 1, -1);
                continue;
            }
            result.error = errno;
            return result;
        }
        if (n == 0)
            break;
        splitter.Feed(std::string_view(chunk.data(), static_cast<size_t>(n)));
    }
    splitter.Finish();
    result.complete = true;
    return result;
}
