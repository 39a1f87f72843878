// Save File List: the path of every row, in display order, one per line.
#include "filelist/tavrel_view.h"

#include "app/main_frame.h"
#include "app/prompts.h"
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
    if (!written.opened)
        return; // a name that cannot be created ends the command quietly
    if (!written.complete) {
        prompts::ShowMessage(this, FileListErrorText(QFile::decodeName(file.c_str()), written.error, true),
                             QString::fromStdString(LoadResString(IDS_APP_TITLE)));
        return;
    }
    if (written.leftOut > 0 && MainFrame())
        MainFrame()->SetMessageText(LeftOutOfFileListText(written.leftOut));
}
