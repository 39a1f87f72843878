#include "filelist/tavrel_view.h"

#include "app/status_line.h"
#include "output/export_command.h"

void CTavrelView::OnExport()
{
    ExportFileList(this, List(), [this](const QString& text) {
        if (StatusLine())
            StatusLine()->SetMessageText(text);
    });
}
