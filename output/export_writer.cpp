#include "output/export_writer.h"

#include "details/lower_case_path.h"
#include "filelist/format.h"
#include "filelist/list_control.h"
#include "platform/replacing_file.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <string_view>

namespace {

// Rows are formatted into one buffer that goes to the file in large writes.
constexpr size_t kWriteChunk = size_t{1} << 20;

constexpr char kTab = '\t';
constexpr char kLineEnd[] = "\r\n";
constexpr std::string_view kLineBreakers = "\t\r\n";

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

bool IsExportableRow(const CFileEntry& entry, bool withPath)
{
    // The folder is the path short of its last component, which is the name.
    return entry.Name().find_first_of(kLineBreakers) == std::string::npos &&
           (!withPath || entry.m_strPath.find_first_of(kLineBreakers) == std::string::npos);
}

void AppendExportRow(std::string& out, const CFileEntry& entry, bool withPath)
{
    // Reused between rows so that a million rows do not cost a million allocations.
    thread_local std::string field;
    out += entry.Name();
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
    ExportResult result;
    CReplacingFile file;
    const auto failed = [&] {
        using Failure = CReplacingFile::Failure;
        result.status = file.failure() == Failure::ReadOnly ? ExportStatus::ReadOnly
                        : file.failure() == Failure::Open   ? ExportStatus::OpenFailed
                                                            : ExportStatus::WriteFailed;
        result.error = file.error();
        result.written = 0;
        return result;
    };
    if (!file.Open(path))
        return failed();

    std::string buffer;
    buffer.reserve(kWriteChunk + 4096);
    AppendExportHeader(buffer, withPath);
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        if (!IsExportableRow(*entry, withPath)) {
            ++result.leftOut;
            continue;
        }
        AppendExportRow(buffer, *entry, withPath);
        ++result.written;
        if (buffer.size() >= kWriteChunk) {
            if (!file.Write(buffer))
                return failed();
            buffer.clear();
        }
    }
    // Anything short of a commit leaves an earlier file as it was.
    if (!file.Write(buffer) || !file.Commit())
        return failed();
    return result;
}
