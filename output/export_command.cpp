#include "output/export_command.h"

#include "core/process_state.h"
#include "gathering/dialog_filter.h"
#include "kit/prompts.h"
#include "kit/wait_cursor.h"
#include "output/output_texts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

std::optional<ExportResult> ExportFileList(QWidget* parent, const CListControl& list,
                                           const std::function<void(const QString&)>& showStatus)
{
    prompts::FileDialogRequest request;
    request.save = true;
    request.title = QCoreApplication::translate("Export", "Export");
    request.folder = QFile::decodeName(QByteArray::fromStdString(Process().OpenFileFolder));
    request.fileName = QStringLiteral("*.dat");
    request.filter = QtFilterFromResource(
        //: Pairs of description|patterns; "||" ends the list. Translate the descriptions only.
        QCoreApplication::translate("Export", "Data files (*.dat)|*.dat|All files (*.*)|*.*||"));
    // No default suffix: a name typed without an extension is used as typed. An existing file
    // is replaced without asking.
    request.confirmOverwrite = false;
    const QStringList chosen = prompts::RunFileDialog(parent, request);
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return std::nullopt;
    const QString path = chosen.front();

    ExportResult result;
    {
        CWaitCursor wait;
        result = WriteExportFile(QFile::encodeName(path).toStdString(), list, Process().ExportPath != 0,
                                 Process().Formats());
    }
    // A file that could not be written is always told, and so is one that was: the user would
    // otherwise take nothing for a finished export.
    // The status line tells what this export did, never an earlier one's success.
    const QString shown = QDir::toNativeSeparators(path);
    if (result.status != ExportStatus::Written) {
        const QString text = ExportFailedText(shown, result);
        if (showStatus)
            showStatus(text);
        prompts::ShowMessage(parent, text, ResString(IDS_APP_TITLE));
    } else if (showStatus) {
        showStatus(ExportDoneText(shown, result));
    }
    return result;
}
