#pragma once
// Seams for the windows that ask the user something: file dialogs, the folder dialog, message
// boxes and the Shift-at-start query. Each goes to the real dialog unless a test has installed a
// handler, so tests answer them without showing anything.
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace prompts {

struct FileDialogRequest {
    bool save = false;            // a save dialog (else open)
    bool multiSelect = false;     // open: several files may be chosen
    QString title;                // empty: the platform's default title
    QString folder;               // initial folder
    QString fileName;             // initial file name
    QString filter;               // Qt filter text, entries separated by ";;"
    QString defaultSuffix;        // appended to a typed name without extension (empty: none)
    bool confirmOverwrite = true; // save: ask before replacing an existing file
    bool acceptMissing = false;   // open: a typed name that names no file is taken as typed
};

// Full paths of the chosen files; empty when the user cancelled.
using FileDialogHandler = std::function<QStringList(QWidget* parent, const FileDialogRequest& request)>;
QStringList RunFileDialog(QWidget* parent, const FileDialogRequest& request);
void SetFileDialogHandler(FileDialogHandler handler); // null: back to the real dialog

// The chosen folder, or an empty string when cancelled.
using FolderDialogHandler =
    std::function<QString(QWidget* parent, const QString& title, const QString& start)>;
// note, when given, is shown under the folder list (named "FolderDialogNote"); a handler is not
// told it.
QString RunFolderDialog(QWidget* parent, const QString& title, const QString& start,
                        const QString& note = {});
void SetFolderDialogHandler(FolderDialogHandler handler);

// A message box with an OK button and no icon; the text and title as given.
using MessageHandler = std::function<void(QWidget* parent, const QString& text, const QString& title)>;
void ShowMessage(QWidget* parent, const QString& text, const QString& title);
void SetMessageHandler(MessageHandler handler);

// Whether Shift is held at this moment (start-up). Offscreen platforms cannot tell: tests set it.
using ShiftQuery = std::function<bool()>;
bool IsShiftDown();
void SetShiftQuery(ShiftQuery query);

} // namespace prompts
