#pragma once
// File list files: one full path per line. Written with CR LF on every platform, in the list's
// display order; read with LF or CR LF line ends, a last line without an end, lines of any
// length. Lines are taken exactly as they stand: nothing is trimmed, an empty line is a line.
#include "gathering/line_splitter.h"
#include "platform/replacing_file.h"

#include <cstddef>
#include <functional>
#include <string>

class CListControl;

struct FileListWriteResult {
    bool readOnly = false; // an earlier list of that name is read-only and was left as it was
    bool opened = false;   // false: the file could not be created (nothing written)
    bool complete = false; // every line reached the file
    int error = 0;         // errno of the failure, 0 when none
    int written = 0;       // lines written
    int leftOut = 0;       // rows whose path holds a line feed: one line cannot name them
    WriteFailure failure;  // why, when not complete
};

// Writes the path of every row, first row first. An existing list is replaced only once the whole
// new one is written; a failed write leaves it as it was.
FileListWriteResult WriteFileList(const std::string& file, const CListControl& list);

struct FileListReadResult {
    bool opened = false;   // false: missing, no access, or not a regular file
    bool complete = false; // read to its end
    int error = 0;         // errno of the failure, 0 when none
    size_t lines = 0;
};

// Asked between pieces of the file whether to stop reading (the gather was cancelled).
using FileListStop = std::function<bool()>;

// Calls onLine for every line of the file, in order. At most one line is held, and none longer
// than CLineSplitter::kMaxLine: a longer line names no file and is skipped unread. A read that is
// stopped ends early and is complete as far as it went.
FileListReadResult ReadFileList(const std::string& file, const CLineSplitter::LineSink& onLine,
                                const FileListStop& stop = {});
