#include "gathering/file_list_file.h"

#include "filelist/list_control.h"
#include "platform/replacing_file.h"

#include <cerrno>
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

  private:
    int m_fd;
};

} // namespace

FileListWriteResult WriteFileList(const std::string& file, const CListControl& list)
{
    FileListWriteResult result;
    CReplacingFile target;
    const auto failed = [&] {
        result.readOnly = target.failure() == CReplacingFile::Failure::ReadOnly;
        result.opened = !result.readOnly && target.failure() != CReplacingFile::Failure::Open;
        result.error = target.error();
        return result;
    };
    if (!target.Open(file))
        return failed();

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
            if (!target.Write(buffer))
                return failed();
            buffer.clear();
        }
    }
    // Anything short of a commit leaves an earlier list as it was.
    if (!target.Write(buffer) || !target.Commit())
        return failed();
    result.opened = true;
    result.complete = true;
    return result;
}

FileListReadResult ReadFileList(const std::string& file, const CLineSplitter::LineSink& onLine,
                                const FileListStop& stop)
{
    FileListReadResult result;
    // Non-blocking open, so that a FIFO given by name cannot hang the program; it is refused below.
    CFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
    struct stat st {};
    if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        result.error = fd.get() < 0 ? errno : 0;
        return result;
    }
    return ReadFileListFrom(fd.get(), '\n', onLine, stop);
}

FileListReadResult ReadFileListFrom(int fd, char end, const CLineSplitter::LineSink& onLine,
                                    const FileListStop& stop)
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
        if (stop && stop()) {
            result.complete = true;
            return result;
        }
    }
    splitter.Finish();
    result.complete = true;
    return result;
}
