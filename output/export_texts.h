#pragma once
// Status-bar and message texts of the Export command.
#include "output/export_writer.h"

#include <QString>

// After a whole export: how many rows went to which file, and how many a TAB or line break in
// their name or folder kept out.
QString ExportDoneText(const QString& file, const ExportResult& result);
// An export that failed: the file, and why (the read-only attribute, or the system's reason).
QString ExportFailedText(const QString& file, const ExportResult& result);
