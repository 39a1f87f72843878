#pragma once
// The Export command over a list: the save dialog, the writing under the wait cursor, a message
// box when the file cannot be written and a status-bar line when it was. The view's OnExport
// calls it.
#include "output/export_writer.h"

#include <QString>

#include <functional>
#include <optional>

class CListControl;
class QWidget;

// The result of the writing, or nothing when the user cancelled the dialog. showStatus, when
// given, takes the status-bar line of every export that ran: what it wrote, or why it failed.
std::optional<ExportResult> ExportFileList(QWidget* parent, const CListControl& list,
                                           const std::function<void(const QString&)>& showStatus = {});
