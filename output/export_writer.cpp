#include "output/export_writer.h"

#include "filelist/format.h"
#include "filelist/list_control.h"
#include "filelist/list_text_writer.h"
#include "platform/path_rules.h"
#include "platform/replacing_file.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace {

// Rows are formatted into one buffer that goes to the file in large writes.
constexpr size_t kWriteChunk = size_t{1} << 20;

// Far enough for memory to answer, near enough that the lines asked for fit the core's queue of
// misses: 32 rows ahead measured a quarter slower than 8.
constexpr int kAhead = 8;

void PrefetchText(std::string_view text)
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

// Eight bytes at a time: a word with no byte below 14 holds no TAB, LF or CR; only a word that has
// one is looked at byte by byte.
bool HasLineBreaker(std::string_view text)
{
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        if (((word - kOnes * 14) & ~word & kHigh) != 0 &&
            text.substr(i, 8).find_first_of(kLineBreakers) != std::string_view::npos)
            return true;
    }
    return text.substr(i).find_first_of(kLineBreakers) != std::string_view::npos;
}

// Whether text holds the path separator; eight bytes at a time, as names are short and many.
bool HasSeparator(std::string_view text)
{
    constexpr uint64_t kOnes = 0x0101010101010101ULL, kHigh = 0x8080808080808080ULL;
    constexpr uint64_t kSeparators = kOnes * static_cast<unsigned char>(kPathSeparator);
    size_t i = 0;
    for (; i + 8 <= text.size(); i += 8) {
        uint64_t word;
        std::memcpy(&word, text.data() + i, 8);
        word ^= kSeparators; // a zero byte where the separator stood
        if (((word - kOnes) & ~word & kHigh) != 0)
            return true;
    }
    for (; i < text.size(); ++i)
        if (text[i] == kPathSeparator)
            return true;
    return false;
}

} // namespace

namespace {

// The rows of one folder share the bytes before their names: what those bytes hold is looked at
// once for a run of such rows.
class CPrefixFacts {
  public:
    bool Breaks(std::string_view prefix)
    {
        Look(prefix);
        return m_bBreaks;
    }
    std::string_view Folder(std::string_view prefix)
    {
        Look(prefix);
        return m_folder;
    }

  private:
    void Look(std::string_view prefix)
    {
        if (m_bKnown && prefix.data() == m_prefix.data() && prefix.size() == m_prefix.size())
            return;
        m_prefix = prefix;
        m_bBreaks = HasLineBreaker(prefix);
        m_folder = GetFolderPartView(prefix);
        m_bKnown = true;
    }
    bool m_bKnown = false;
    bool m_bBreaks = false;
    std::string_view m_prefix, m_folder;
};

// The folder is the path short of its last component, which is the name.
bool IsExportable(const CFileEntry& entry, bool withPath, CPrefixFacts& prefixes)
{
    return !HasLineBreaker(entry.Name()) && (!withPath || !prefixes.Breaks(entry.Prefix()));
}

void AppendRow(std::string& out, const CFileEntry& entry, bool withPath, CRowFormatter& formatter,
               CPrefixFacts& prefixes)
{
    out += entry.Name();
    if (withPath) {
        out += kTab;
        // The folder part of the path (GetFolderPartView), from the bytes before the name where
        // the name holds no separator of its own.
        if (!HasSeparator(entry.Name()))
            out += prefixes.Folder(entry.Prefix());
        else
            out += GetFolderPartView(entry.PathString());
    }
    out += kTab;
    formatter.AppendSize(out, entry.m_nSize);
    const win::FILETIME times[] = {entry.m_ftLastWrite, entry.m_ftCreation, entry.m_ftLastAccess};
    formatter.AppendTabbedDateTimes(out, times, std::size(times));
    out += kLineEnd;
}

} // namespace

bool IsExportableRow(const CFileEntry& entry, bool withPath)
{
    CPrefixFacts prefixes;
    return IsExportable(entry, withPath, prefixes);
}

void AppendExportRow(std::string& out, const CFileEntry& entry, bool withPath, CRowFormatter& formatter)
{
    CPrefixFacts prefixes;
    AppendRow(out, entry, withPath, formatter, prefixes);
}

ExportResult WriteExportFile(const std::string& path, const CListControl& list, bool withPath,
                             const DisplayFormats& formats)
{
    ExportResult result;
    CReplacingFile file;
    const auto failed = [&] {
        using Failure = CReplacingFile::Failure;
        result.status = file.failure() == Failure::ReadOnly ? ExportStatus::ReadOnly
                        : file.failure() == Failure::Open   ? ExportStatus::OpenFailed
                                                            : ExportStatus::WriteFailed;
        result.error = file.error();
        result.failure = file.Failed();
        result.written = 0;
        return result;
    };
    if (!file.Open(path))
        return failed();

    std::string buffer;
    buffer.reserve(kWriteChunk + 4096);
    AppendExportHeader(buffer, withPath);
    CRowFormatter formatter(formats);
    CPrefixFacts prefixes;
    const int count = list.GetItemCount();
    ListRowCounts rows;
    const bool done = WriteListRows(
        file, list, buffer, kWriteChunk, rows, [&](int row, const CFileEntry& entry, std::string& out) {
            // Records and their paths lie all over the heap: ask for a record some rows ahead and
            // for the path of one half as far ahead (its record has come by then), or every row
            // waits on memory.
            if (row + kAhead < count) {
                const char* record = reinterpret_cast<const char*>(list.GetItemData(row + kAhead));
                __builtin_prefetch(record);
                __builtin_prefetch(record + sizeof(CFileEntry) - 1);
            }
            if (row + kAhead / 2 < count)
                if (const CFileEntry* ahead = list.GetItemData(row + kAhead / 2))
                    PrefetchText(ahead->Name());
            if (!IsExportable(entry, withPath, prefixes))
                return false;
            AppendRow(out, entry, withPath, formatter, prefixes);
            return true;
        });
    result.written = rows.written;
    result.leftOut = rows.leftOut;
    if (!done)
        return failed();
    return result;
}
