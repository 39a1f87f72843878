#include "kit/prompts.h"

#include "kit/modal_run.h"
#include "kit/seam.h"

#include <QFileDialog>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QMimeDatabase>

#include <algorithm>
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

// Qt's open dialog refuses a typed name that names no file; this one takes it as typed, for the
// caller to find nothing there.
class CAnyNameFileDialog final : public QFileDialog {
  public:
    CAnyNameFileDialog(QWidget* parent, const FileDialogRequest& request)
        : QFileDialog(parent, request.title, request.folder, request.filter),
          m_bAcceptMissing(request.acceptMissing)
    {
    }
    void accept() override
    {
        const QStringList chosen = selectedFiles();
        const bool missing = std::any_of(chosen.cbegin(), chosen.cend(),
                                         [](const QString& path) { return !QFileInfo::exists(path); });
        if (m_bAcceptMissing && acceptMode() == AcceptOpen && missing && !chosen.isEmpty())
            QDialog::accept();
        else
            QFileDialog::accept();
    }

  private:
    bool m_bAcceptMissing;
};

QStringList ShowFileDialog(QWidget* parent, const FileDialogRequest& request)
{
    NameOnlyIconProvider provider;
    CAnyNameFileDialog dialog(parent, request);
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
    if (RunModal(dialog) != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

QString ShowFolderDialog(QWidget* parent, const QString& title, const QString& start, const QString& note)
{
    NameOnlyIconProvider provider;
    QFileDialog dialog(parent, title, start);
    MakeNameOnly(dialog, provider);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly);
    // Qt's own dialog lays itself out in a grid: the note takes a row of its own below it.
    if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()); grid && !note.isEmpty()) {
        auto* label = new QLabel(note, &dialog);
        label->setObjectName(QStringLiteral("FolderDialogNote"));
        label->setWordWrap(true);
        grid->addWidget(label, grid->rowCount(), 0, 1, grid->columnCount());
    }
    if (RunModal(dialog) != QDialog::Accepted)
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

QString RunFolderDialog(QWidget* parent, const QString& title, const QString& start, const QString& note)
{
    return g_folderDialog([&] { return ShowFolderDialog(parent, title, start, note); }, parent, title, start);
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
            RunModal(box);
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
