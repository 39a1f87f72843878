#pragma once
// The export file: tab-separated text, a header line and one line per row in display order, CR LF
// line ends. Written through a save file so that an earlier file of that name is replaced only
// when the whole export was written. Toolkit-free (QtCore only).
#include "filelist/file_entry.h"

#include <string>

class CListControl;

enum class ExportStatus {
    Written,     // the whole file is in place
    OpenFailed,  // the file could not be created; nothing changed (kept quiet by the command)
    WriteFailed, // a write failed (disk full...); an earlier file of that name is as it was
};

struct ExportResult {
    ExportStatus status = ExportStatus::Written;
    std::string error; // the system's reason, for WriteFailed and OpenFailed
};

// Appends the header line; withPath adds the "File Path" column.
void AppendExportHeader(std::string& out, bool withPath);
// Appends the line of one record.
void AppendExportRow(std::string& out, const CFileEntry& entry, bool withPath);

// Writes the header and every row of list, in display order, to path.
ExportResult WriteExportFile(const std::string& path, const CListControl& list, bool withPath);
