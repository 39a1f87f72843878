#pragma once
// The undo file of tavrel-stamp: tab-separated text, a header line and one line per changed file
// with its path, device, inode and its three earlier times in 100 ns units since 1601-01-01 UTC
// (0: a time the file system kept none of). Lines end with LF. In a path, backslash, tab, line
// feed and carriage return are written as \\, \t, \n and \r; every other byte stands as it is.
#include "dates/prior_dates.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

inline constexpr std::string_view kUndoHeader = "path\tdevice\tinode\tmodified\taccessed\tcreated";

// One line, its line end included.
std::string FormatUndoLine(const PriorFileDates& prior);

struct UndoParseResult {
    std::vector<PriorFileDates> records;
    std::string error; // empty when the whole text was read; else what is wrong, and on which line
    size_t errorLine = 0;
};

// Reads an undo file's bytes. Anything that is not exactly the format refuses the whole file, so
// that a damaged file changes nothing. A CR before a LF is accepted; a last line without an end too.
UndoParseResult ParseUndoText(std::string_view bytes);
