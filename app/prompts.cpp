#include "app/prompts.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>

#include <utility>

namespace prompts {
namespace {
FileDialogHandler g_fileDialog;
FolderDialogHandler g_folderDialog;
MessageHandler g_message;
ShiftQuery g_shift;
} // namespace

QStringList RunFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    if (g_fileDialog)
        return g_fileDialog(parent, request);
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save ? QFileDialog::AnyFile
                                    : (request.multiSelect ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile));
    if (!request.defaultSuffix.isEmpty())
        dialog.setDefaultSuffix(request.defaultSuffix);
    if (!request.fileName.isEmpty())
        dialog.selectFile(request.fileName);
    if (request.save)
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

void SetFileDialogHandler(FileDialogHandler handler) { g_fileDialog = std::move(handler); }

QString RunFolderDialog(QWidget* parent, const QString& title, const QString& start)
{
    if (g_folderDialog)
        return g_folderDialog(parent, title, start);
    return QFileDialog::getExistingDirectory(parent, title, start);
}

void SetFolderDialogHandler(FolderDialogHandler handler) { g_folderDialog = std::move(handler); }

void ShowMessage(QWidget* parent, const QString& text, const QString& title)
{
    if (g_message) {
        g_message(parent, text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void SetMessageHandler(MessageHandler handler) { g_message = std::move(handler); }

bool IsShiftDown()
{
    if (g_shift)
        return g_shift();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SetShiftQuery(ShiftQuery query) { g_shift = std::move(query); }

} // namespace prompts
