#include "output/export_writer.h"

#include "filelist/format.h"
#include "filelist/list_control.h"
#include "platform/path_rules.h"
#include "platform/replacing_file.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <string_view>

namespace {

// Rows are formatted into one buffer that goes to the file in large writes.
constexpr size_t kWriteChunk = size_t{1} << 20;

constexpr int kAhead = 32;

void PrefetchText(const std::string& text)
{
    __builtin_prefetch(text.data());
    if (text.size() > 64)
        __builtin_prefetch(text.data() + 64);
}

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

namespace {

// One pass of a byte compare per character: find_first_of looks each one up in the set.
bool HasLineBreaker(std::string_view text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) <= '\r' && kLineBreakers.find(c) != std::string_view::npos)
            return true;
    return false;
}

} // namespace

bool IsExportableRow(const CFileEntry& entry, bool withPath)
{
    // The folder is the path short of its last component, which is the name.
    return !HasLineBreaker(entry.Name()) && (!withPath || !HasLineBreaker(entry.m_strPath));
}

void AppendExportRow(std::string& out, const CFileEntry& entry, bool withPath, CRowFormatter& formatter)
{
    out += entry.Name();
    if (withPath) {
        out += kTab;
        out += GetFolderPartView(entry.m_strPath);
    }
    out += kTab;
    formatter.AppendSize(out, entry.m_nSize);
    for (const FILETIME& ft : {entry.m_ftLastWrite, entry.m_ftCreation, entry.m_ftLastAccess}) {
        out += kTab;
        formatter.AppendDateTime(out, ft);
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
    CRowFormatter formatter;
    const int count = list.GetItemCount();
    for (int row = 0; row < count; ++row) {
        // Records and their paths lie all over the heap: ask for a record some rows ahead and for
        // the path of one half as far ahead (its record has come by then), or every row waits on
        // memory.
        if (row + kAhead < count)
            __builtin_prefetch(list.GetItemData(row + kAhead));
        if (row + kAhead / 2 < count)
            if (const CFileEntry* ahead = list.GetItemData(row + kAhead / 2))
                PrefetchText(ahead->m_strPath);
        const CFileEntry* entry = list.GetItemData(row);
        if (!entry)
            continue;
        if (!IsExportableRow(*entry, withPath)) {
            ++result.leftOut;
            continue;
        }
        AppendExportRow(buffer, *entry, withPath, formatter);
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
