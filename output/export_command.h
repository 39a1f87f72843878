#pragma once
// The Export command over a list: the save dialog, the writing under the wait cursor, and the
// message box when a write fails. The view's OnExport calls it.
#include "output/export_writer.h"

#include <optional>

class CListControl;
class QWidget;

// The result of the writing, or nothing when the user cancelled the dialog.
std::optional<ExportResult> ExportFileList(QWidget* parent, const CListControl& list);
