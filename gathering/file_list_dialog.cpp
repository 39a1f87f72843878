#include "gathering/file_list_dialog.h"

#include "core/process_state.h"
#include "gathering/dialog_filter.h"
#include "gathering/file_names.h"
#include "kit/prompts.h"
#include "platform/path_rules.h"

#include <QCoreApplication>
#include <QFile>

std::string RunFileListDialog(QWidget* owner, bool save)
{
    prompts::FileDialogRequest request;
    request.save = save;
    request.title = save ? QCoreApplication::translate("FileListDialog", "Save File List")
                         : QCoreApplication::translate("FileListDialog", "Open File List");
    // Saving replaces an existing list without a question, as the file list has always done.
    request.confirmOverwrite = false;
    request.folder = QFile::decodeName(Process().OpenFileListFolder.c_str());
    request.fileName = QFile::decodeName(Process().OpenFileListName.c_str());
    request.filter = QtFilterFromResource(
        //: Pairs of description|patterns; "||" ends the list. Translate the descriptions only.
        QCoreApplication::translate("FileListDialog", "File List files (*.flt)|*.flt||"));
    // No default suffix: a name typed without an extension is used as typed.
    const QStringList chosen = prompts::RunFileDialog(owner, request);
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return {};
    std::string path = QFile::encodeName(chosen.front()).toStdString();
    Process().OpenFileListName = NameOfPath(path);
    Process().OpenFileListFolder = GetFolderPart(path);
    return path;
}
