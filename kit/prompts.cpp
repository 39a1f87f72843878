#include "kit/prompts.h"

#include "kit/seam.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeDatabase>

#include <utility>

namespace prompts {
namespace {
CSeam<QStringList(QWidget*, const FileDialogRequest&)> g_fileDialog;
CSeam<QString(QWidget*, const QString&, const QString&)> g_folderDialog;
CSeam<void(QWidget*, const QString&, const QString&)> g_message;
CSeam<bool()> g_shift;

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

QStringList ShowFileDialog(QWidget* parent, const FileDialogRequest& request)
{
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

QString ShowFolderDialog(QWidget* parent, const QString& title, const QString& start)
{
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

} // namespace

QStringList RunFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    return g_fileDialog([&] { return ShowFileDialog(parent, request); }, parent, request);
}

void SetFileDialogHandler(FileDialogHandler handler)
{
    g_fileDialog.Set(std::move(handler));
}

QString RunFolderDialog(QWidget* parent, const QString& title, const QString& start)
{
    return g_folderDialog([&] { return ShowFolderDialog(parent, title, start); }, parent, title, start);
}

void SetFolderDialogHandler(FolderDialogHandler handler)
{
    g_folderDialog.Set(std::move(handler));
}

void ShowMessage(QWidget* parent, const QString& text, const QString& title)
{
    g_message(
        [&] {
            QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, parent);
            box.exec();
        },
        parent, text, title);
}

void SetMessageHandler(MessageHandler handler)
{
    g_message.Set(std::move(handler));
}

bool IsShiftDown()
{
    return g_shift([] { return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::ShiftModifier); });
}

void SetShiftQuery(ShiftQuery query)
{
    g_shift.Set(std::move(query));
}

} // namespace prompts
