#include "output/export_writer.h"

#include "details/lower_case_path.h"
#include "filelist/format.h"
#include "filelist/list_control.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

// Rows are formatted into one buffer that goes to the file in large writes.
constexpr size_t kWriteChunk = size_t{1} << 20;

constexpr char kTab = '\t';
constexpr char kLineEnd[] = "\r\n";

bool WriteAll(QFileDevice& file, const std::string& bytes)
{
    return file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

} // namespace

void AppendExportHeader(std::string& out, bool withPath)
{
    out += LoadResString(IDS_COL_FILE_NAME);
    out += kTab;
    if (withPath) {
        out += LoadResString(IDS_COL_FILE_PATH);
        out += kTab;
    }
    out += LoadResString(IDS_COL_SIZE);
    out += kTab;
    out += LoadResString(IDS_COL_LAST_MODIFIED);
    out += kTab;
    out += LoadResString(IDS_COL_CREATION);
    out += kTab;
    out += LoadResString(IDS_COL_LAST_ACCESSED);
    out += kLineEnd;
}

void AppendExportRow(std::string& out, const CFileEntry& entry, bool withPath)
{
    // Reused between rows so that a million rows do not cost a million allocations.
    thread_local std::string field;
    out += entry.m_strName;
    if (withPath) {
        out += kTab;
        out += LowerCasePath(entry.m_strPath, true);
    }
    out += kTab;
    FormatFileSize(field, entry.m_nSize);
    out += field;
    for (const FILETIME& ft : {entry.m_ftLastWrite, entry.m_ftCreation, entry.m_ftLastAccess}) {
        out += kTab;
        FormatFileDateTime(field, ft);
        out += field;
    }
    out += kLineEnd;
}

ExportResult WriteExportFile(const std::string& path, const CListControl& list, bool withPath)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    // A device or a pipe is written in place: renaming a new file over it would replace the node.
    const QFileInfo info(name);
    const bool inPlace = info.exists() && !info.isFile() && !info.isDir();
    std::unique_ptr<QFileDevice> file;
    if (inPlace) {
        // Non-blocking open, so that a FIFO nobody reads cannot hang the program; then the writes
        // block as usual.
        const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
        if (fd < 0)
            return {ExportStatus::OpenFailed, std::strerror(errno)};
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        auto device = std::make_unique<QFile>();
        if (!device->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
            ::close(fd);
            return {ExportStatus::OpenFailed, device->errorString().toStdString()};
        }
        file = std::move(device);
    } else {
        file = std::make_unique<QSaveFile>(name);
        if (!file->open(QIODevice::WriteOnly))
            return {ExportStatus::OpenFailed, file->errorString().toStdString()};
    }

    // Anything short of a commit leaves an earlier file as it was: the save file discards itself.
    const auto failed = [&file] {
        return ExportResult{ExportStatus::WriteFailed, file->errorString().toStdString()};
    };

    std::string buffer;
    buffer.reserve(kWriteChunk + 4096);
    AppendExportHeader(buffer, withPath);
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        if (const CFileEntry* entry = list.GetItemData(row))
            AppendExportRow(buffer, *entry, withPath);
        if (buffer.size() >= kWriteChunk) {
            if (!WriteAll(*file, buffer))
                return failed();
            buffer.clear();
        }
    }
    if (!WriteAll(*file, buffer))
        return failed();
    if (inPlace) {
        file->close();
        if (file->error() != QFileDevice::NoError)
            return failed();
    } else if (!static_cast<QSaveFile&>(*file).commit()) {
        return failed();
    }
    return {};
}
