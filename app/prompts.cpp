#include "app/prompts.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeDatabase>

#include <utility>

namespace prompts {
namespace {
FileDialogHandler g_fileDialog;
FolderDialogHandler g_folderDialog;
MessageHandler g_message;
ShiftQuery g_shift;

// Icons and type names from the name alone. The stock provider guesses a type from the contents
// when the extension says nothing, and that read moves the last accessed date of every such file
// in a folder the user merely browses.
class NameOnlyIconProvider final : public QFileIconProvider {
  public:
    using QFileIconProvider::icon;

    QIcon icon(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return icon(Drive);
        if (info.isDir())
            return icon(Folder);
        const QMimeType mime = MimeType(info);
        QIcon themed = QIcon::fromTheme(mime.iconName(), QIcon::fromTheme(mime.genericIconName()));
        return themed.isNull() ? icon(File) : themed;
    }
    QString type(const QFileInfo& info) const override
    {
        if (info.isRoot())
            return QObject::tr("Drive");
        if (info.isDir())
            return QObject::tr("Folder");
        const QMimeType mime = MimeType(info);
        return mime.comment().isEmpty() ? mime.name() : mime.comment();
    }

  private:
    static QMimeType MimeType(const QFileInfo& info)
    {
        return QMimeDatabase().mimeTypeForFile(info, QMimeDatabase::MatchExtension);
    }
};

// The platform's own dialogs (GTK, portal) guess types from contents too: always Qt's, with the
// provider above, which must outlive the dialog.
void MakeNameOnly(QFileDialog& dialog, NameOnlyIconProvider& provider)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&provider);
}
} // namespace

QStringList RunFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    if (g_fileDialog)
        return g_fileDialog(parent, request);
    NameOnlyIconProvider provider;
    QFileDialog dialog(parent, request.title, request.folder, request.filter);
    MakeNameOnly(dialog, provider);
    dialog.setAcceptMode(request.save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(request.save
                           ? QFileDialog::AnyFile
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

void SetFileDialogHandler(FileDialogHandler handler)
{
    g_fileDialog = std::move(handler);
}

QString RunFolderDialog(QWidget* parent, const QString& title, const QString& start)
{
    if (g_folderDialog)
        return g_folderDialog(parent, title, start);
    NameOnlyIconProvider provider;
    QFileDialog dialog(parent, title, start);
    MakeNameOnly(dialog, provider);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? QString() : chosen.first();
}

void SetFolderDialogHandler(FolderDialogHandler handler)
{
    g_folderDialog = std::move(handler);
}

void ShowMessage(QWidget* parent, const QString& text, const QString& title)
{
    if (g_message) {
        g_message(parent, text, title);
        return;
    }
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
    box.exec();
}

void SetMessageHandler(MessageHandler handler)
{
    g_message = std::move(handler);
}

bool IsShiftDown()
{
    if (g_shift)
        return g_shift();
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier);
}

void SetShiftQuery(ShiftQuery query)
{
    g_shift = std::move(query);
}

} // namespace prompts
