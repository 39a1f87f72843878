#include "output/export_command.h"

#include "app/prompts.h"
#include "app/settings.h"
#include "app/wait_cursor.h"
#include "gathering/dialog_filter.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QDir>
#include <QFile>

std::optional<ExportResult> ExportFileList(QWidget* parent, const CListControl& list)
{
    prompts::FileDialogRequest request;
    request.save = true;
    request.folder = QFile::decodeName(QByteArray::fromStdString(OpenFileFolder));
    request.fileName = QStringLiteral("*.dat");
    request.filter = QtFilterFromResource("Data files (*.dat)|*.dat|All files (*.*)|*.*||");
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
        result = WriteExportFile(QFile::encodeName(path).toStdString(), list, ExportPath != 0);
    }
    // A file that cannot be created stays quiet; a write that fails part way is told, because
    // the user would otherwise take the export for done.
    if (result.status == ExportStatus::WriteFailed) {
        const QString text = QStringLiteral("%1 could not be written: %2.")
                                 .arg(QDir::toNativeSeparators(path), QString::fromStdString(result.error));
        prompts::ShowMessage(parent, text, QString::fromStdString(LoadResString(IDS_APP_TITLE)));
    }
    return result;
}
