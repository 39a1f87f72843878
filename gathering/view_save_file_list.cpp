// Save File List: the path of every row, in display order, one per line.
#include "filelist/tavrel_view.h"

#include "app/prompts.h"
#include "app/status_line.h"
#include "app/wait_cursor.h"
#include "gathering/file_list_dialog.h"
#include "gathering/file_list_file.h"
#include "gathering/gather_texts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QFile>

void CTavrelView::OnSaveFileList()
{
    const std::string file = RunFileListDialog(this, true);
    if (file.empty())
        return;
    FileListWriteResult written;
    {
        CWaitCursor wait;
        written = WriteFileList(file, List());
    }
    // Every outcome is told: a list that was not written must never pass for a saved one.
    const QString shown = QFile::decodeName(file.c_str());
    if (!written.complete) {
        prompts::ShowMessage(this,
                             written.readOnly ? FileListReadOnlyText(shown)
                                              : FileListErrorText(shown, written.error, true),
                             QString::fromStdString(LoadResString(IDS_APP_TITLE)));
        return;
    }
    SetListFile(file);
    if (StatusLine())
        StatusLine()->SetMessageText(FileListSavedText(shown, written.written, written.leftOut));
}
