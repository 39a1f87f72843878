/*
 * Records the earlier dates of files during a run and puts them back later. Create writes the
 * header at once, Add gathers lines in a buffer that is written out when it reaches 64 KiB, and
 * Finish writes the rest, so it has to be called before the writer goes away. RunUndo reads and
 * parses the whole undo file before it restores anything, then goes record by record and ends with
 * a summary and an exit status. Errors go to err and the report to out.
 */
#include "stamp/undo_run.h"

#include "dates/undo_dates.h"
#include "platform/path_at.h"
#include "platform/path_rules.h"
#include "platform/system_error.h"
#include "stamp/stamp_run.h"
#include "stamp/stamp_texts.h"
#include "stamp/undo_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

constexpr const char* kProgram = "tavrel-stamp";
constexpr size_t kFlushAt = 1 << 16;

// "tavrel-stamp: FILE: why", the file's name as its bytes.
void SayAbout(std::FILE* err, const std::string& file, const QString& why)
{
    std::fprintf(err, "%s: %s: %s\n", kProgram, file.c_str(), why.toStdString().c_str());
}

QString CannotWrite(int error)
{
    return StampText::tr("cannot write the undo file: %1").arg(QString::fromStdString(ReasonOfError(error)));
}

// write may take fewer bytes than it was given, so the written part is cut off and the rest tried
// again. On false, errno is still that of the failed write, for the caller's message.
bool WriteAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

// Doubles the buffer while the path does not fit. Another error gives an empty string, and Add
// then leaves relative paths as they are.
std::string WorkingFolder()
{
    std::string folder(4096, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        folder.resize(folder.size() * 2);
    }
    // getcwd ends the path with a NUL; without this cut the padding after it would become part of
    // every joined path.
    folder.resize(std::strlen(folder.c_str()));
    return folder;
}

// The whole file, or false with errno kept.
bool ReadWhole(const std::string& file, std::string& bytes)
{
    const int fd = file == "-" ? STDIN_FILENO : OpenPathAt(file, O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return false;
    char chunk[1 << 16];
    bool ok = true;
    while (true) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        bytes.append(chunk, static_cast<size_t>(n));
    }
    // close may change errno, which the caller turns into the message.
    const int saved = errno;
    if (fd != STDIN_FILENO)
        ::close(fd);
    errno = saved;
    return ok;
}

} // namespace

// Closes only: lines still in the buffer are not written here.
CUndoWriter::~CUndoWriter()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool CUndoWriter::Create(const std::string& file, std::FILE* err)
{
    m_file = file;
    m_folder = WorkingFolder();
    m_fd = OpenPathAt(file, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOCTTY, 0666);
    struct stat st {};
    if (m_fd < 0 || ::fstat(m_fd, &st) != 0) {
        SayAbout(err, file, CannotWrite(errno));
        return false;
    }
    // Kept so that IsUndoFile can know the file again when it is reached by another path.
    m_device = st.st_dev;
    m_inode = st.st_ino;
    m_buffer = std::string(kUndoHeader) + "\n";
    // Written now, so a file that takes no data is reported by Create and not by a later Add.
    return Flush(err);
}

bool CUndoWriter::Add(const PriorFileDates& prior, std::FILE* err)
{
    // Without an open file there is nothing to record, and that is no error.
    if (m_fd < 0)
        return true;
    if (!prior.path.empty() && prior.path.front() != kPathSeparator && !m_folder.empty()) {
        PriorFileDates whole = prior;
        whole.path = JoinPath(m_folder, prior.path);
        m_buffer += FormatUndoLine(whole);
    } else {
        m_buffer += FormatUndoLine(prior);
    }
    return m_buffer.size() < kFlushAt || Flush(err);
}

bool CUndoWriter::Flush(std::FILE* err)
{
    // After the first failure each call fails without a word, so the error is said once.
    if (m_bFailed)
        return false;
    if (WriteAll(m_fd, m_buffer)) {
        m_buffer.clear();
        return true;
    }
    SayAbout(err, m_file, CannotWrite(errno));
    m_bFailed = true;
    return false;
}

bool CUndoWriter::Finish(std::FILE* err)
{
    if (m_fd < 0)
        return true;
    bool ok = Flush(err);
    // close can report a write error that write itself did not. It runs even after a failed Flush,
    // but is then not reported a second time.
    if (::close(m_fd) != 0 && ok) {
        SayAbout(err, m_file, CannotWrite(errno));
        ok = false;
    }
    // Keeps the destructor from closing the descriptor again.
    m_fd = -1;
    return ok;
}

bool CUndoWriter::IsUndoFile(const std::string& path) const
{
    // Comparing names first keeps the stat to the one candidate of a walk.
    if (m_file.empty() || NameOfPath(path) != NameOfPath(m_file))
        return false;
    struct stat st {};
    const CPathAt at(path);
    // The flag 0 follows a symbolic link, so the file it leads to is compared.
    return at.Ok() && ::fstatat(at.Dir(), at.Name(), &st, 0) == 0 && st.st_dev == m_device &&
           st.st_ino == m_inode;
}

int RunUndo(const std::string& file, bool dryRun, bool verbose, std::FILE* out, std::FILE* err)
{
    std::string bytes;
    if (!ReadWhole(file, bytes)) {
        SayAbout(
            err, file,
            StampText::tr("cannot read the undo file: %1").arg(QString::fromStdString(ReasonOfError(errno))));
        return kExitUsage;
    }
    const UndoParseResult parsed = ParseUndoText(bytes);
    if (!parsed.error.empty()) {
        SayAbout(err, file,
                 StampText::tr("line %1: %2")
                     .arg(QString::number(parsed.errorLine), QString::fromStdString(parsed.error)));
        return kExitUsage;
    }
    // A file named twice (undo files put together) gets the dates of its first record, the earliest.
    std::set<std::pair<uint64_t, uint64_t>> done;
    size_t restored = 0;
    for (const PriorFileDates& prior : parsed.records) {
        // The key is device and inode, not the path, so two names of one file are one entry here.
        if (!done.insert({prior.device, prior.inode}).second) {
            ++restored;
            continue;
        }
        const RestoreResult r = RestoreDates(prior, dryRun);
        if (r.restored) {
            ++restored;
            if (verbose || dryRun)
                std::fprintf(out, ReportText("%s %s\n"),
                             dryRun ? ReportText("would restore") : ReportText("restored"),
                             prior.path.c_str());
        } else {
            SayAbout(err, prior.path,
                     (dryRun ? StampText::tr("would not restore: %1") : StampText::tr("not restored: %1"))
                         .arg(QString::fromStdString(r.reason)));
        }
    }
    // Brings the messages out ahead of the summary when both streams end in the same place.
    std::fflush(err);
    std::fprintf(out, ReportText("%s %zu of %zu files\n"),
                 dryRun ? ReportText("would restore") : ReportText("restored"), restored,
                 parsed.records.size());
    std::fflush(out);
    // A file with a header and no records gives 0 of 0 and so counts as full success.
    return restored == parsed.records.size() ? kExitAllChanged : kExitSomeNotChanged;
}
