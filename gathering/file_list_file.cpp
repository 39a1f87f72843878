#include "gathering/file_list_file.h"

#include "filelist/list_control.h"

#include <cerrno>
#include <fcntl.h>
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

} // namespace

FileListWriteResult WriteFileList(const std::string& file, const CListControl& list)
{
    FileListWriteResult result;
    CFd fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666));
    if (fd.get() < 0) {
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
            if (!WriteAll(fd.get(), buffer, result.error))
                return result;
            buffer.clear();
        }
    }
    if (!WriteAll(fd.get(), buffer, result.error))
        return result;
    if (fd.release() != 0) {
        result.error = errno;
        return result;
    }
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
    result.opened = true;

    CLineSplitter splitter([&](const std::string& line) {
        ++result.lines;
        onLine(line);
    });
    std::string chunk(kChunk, '\0');
    while (true) {
        const ssize_t n = ::read(fd.get(), chunk.data(), chunk.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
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
