#include "gathering/file_list_file.h"

#include "filelist/list_control.h"
#include "filelist/list_text_writer.h"
#include "platform/byte_source.h"
#include "platform/replacing_file.h"

namespace {

constexpr size_t kChunk = 1 << 16;

FileListReadResult ReadFileListFromSource(CByteSource& source, char end,
                                          const CLineSplitter::LineSink& onLine, const FileListStop& stop);

} // namespace

FileListWriteResult WriteFileList(const std::string& file, const CListControl& list)
{
    FileListWriteResult result;
    CReplacingFile target;
    const auto failed = [&] {
        result.readOnly = target.failure() == CReplacingFile::Failure::ReadOnly;
        result.opened = !result.readOnly && target.failure() != CReplacingFile::Failure::Open;
        result.error = target.error();
        result.failure = target.Failed();
        return result;
    };
    if (!target.Open(file))
        return failed();

    std::string buffer;
    buffer.reserve(kChunk + 4096);
    ListRowCounts rows;
    const bool done =
        WriteListRows(target, list, buffer, kChunk, rows, [](int, const CFileEntry& entry, std::string& out) {
            if (entry.Prefix().find('\n') != std::string_view::npos ||
                entry.Name().find('\n') != std::string_view::npos)
                return false;
            entry.AppendPath(out);
            out += "\r\n";
            return true;
        });
    result.written = rows.written;
    result.leftOut = rows.leftOut;
    if (!done)
        return failed();
    result.opened = true;
    result.complete = true;
    return result;
}

FileListReadResult ReadFileList(const std::string& file, const CLineSplitter::LineSink& onLine,
                                const FileListStop& stop)
{
    CByteSource source;
    if (!source.OpenRegularFile(file)) {
        FileListReadResult result;
        result.error = source.error();
        return result;
    }
    return ReadFileListFromSource(source, '\n', onLine, stop);
}

namespace {

FileListReadResult ReadFileListFromSource(CByteSource& source, char end,
                                          const CLineSplitter::LineSink& onLine, const FileListStop& stop)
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
        const std::ptrdiff_t n = source.Read(chunk.data(), chunk.size());
        if (n < 0) {
            result.error = source.error();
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

} // namespace
