#pragma once
// The undo file of tavrel-stamp: tab-separated text. A first line names the format, a second the
// columns; then one line per entry the run changes: its kind (file, folder, link), its whole path,
// device, inode, birth time and inode generation (0 where the file system keeps none), and its
// three earlier times (modified, accessed, created) in 100 ns units since 1601-01-01 UTC (0: a time
// the file system kept none of). The last line is "end", the number of entries and the SHA-256 of
// every byte before that line, so that a file cut short, extended or altered is told from a whole
// one. Lines end with LF. In a path, backslash, tab, line feed and carriage return are written as
// \\, \t, \n and \r; every other byte stands as it is.
#include "platform/file_stamp.h"
#include "stamp/stamp_plan.h"
#include "stamp/stamp_texts.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kUndoFormat = ReportText("tavrel-stamp undo 2");
inline constexpr std::string_view kUndoColumns =
    "kind\tpath\tdevice\tinode\tbirth\tgeneration\tmodified\taccessed\tcreated";

struct UndoRecord {
    std::string path;
    StampedKind kind = StampedKind::File;
    uint64_t device = 0;
    uint64_t inode = 0;
    uint64_t birth = 0;      // birth time in 100-ns ticks, 0 where none is kept
    uint64_t generation = 0; // the inode's generation, 0 where it is not known
    EntryTimes times;
};

// The two first lines.
std::string UndoHead();
// One record's line, its line end included.
std::string FormatUndoLine(const UndoRecord& record);
// The last line, for the text written before it (the head and count records); empty when the
// checksum cannot be made.
std::string UndoTrailer(std::string_view before, size_t count);

// Backslash, tab, line feed and carriage return escaped, as the undo file and --check write paths.
void AppendEscapedPath(std::string& out, std::string_view path);

struct UndoParseResult {
    std::vector<UndoRecord> records;
    std::string error; // empty when the whole text was read; else what is wrong, and on which line
    size_t errorLine = 0;
};

// Reads an undo file's bytes. Anything that is not exactly the format, a count or checksum that
// does not match, or any byte after the last line refuses the whole file, so that a damaged file
// changes nothing.
UndoParseResult ParseUndoText(std::string_view bytes);
