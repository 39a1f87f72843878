#pragma once
// The export file: tab-separated text, a header line and one line per row in display order, CR LF
// line ends. An earlier file of that name is replaced only once the whole export was written.
// Toolkit-free.
#include "core/display_formats.h"
#include "filelist/file_entry.h"
#include "platform/replacing_file.h"

#include <string>

class CListControl;
class CRowFormatter;

enum class ExportStatus {
    Written,     // the whole file is in place
    ReadOnly,    // an earlier file of that name is read-only and was left as it was
    OpenFailed,  // the file could not be created or opened for writing; nothing changed
    WriteFailed, // a write failed (disk full...); an earlier file of that name is as it was
};

struct ExportResult {
    ExportStatus status = ExportStatus::Written;
    int error = 0;        // errno of the failure
    int written = 0;      // rows written
    int leftOut = 0;      // rows whose name or folder holds a TAB, CR or LF, which would break the lines
    WriteFailure failure; // why, when not written
};

// Appends the header line; withPath adds the "File Path" column.
void AppendExportHeader(std::string& out, bool withPath);
// Whether the row's fields can stand in the file: a TAB, CR or LF in them would break its columns
// or lines, and nothing in the format quotes them.
bool IsExportableRow(const CFileEntry& entry, bool withPath);
// Appends the line of one record, its dates and size by formatter.
void AppendExportRow(std::string& out, const CFileEntry& entry, bool withPath, CRowFormatter& formatter);

// Writes the header and every exportable row of list, in display order, to path; sizes and dates
// in formats.
ExportResult WriteExportFile(const std::string& path, const CListControl& list, bool withPath,
                             const DisplayFormats& formats);
