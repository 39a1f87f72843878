#include "filelist/tavrel_view.h"

#include "app/main_frame.h"
#include "output/export_command.h"

void CTavrelView::OnExport()
{
    ExportFileList(this, List(), [this](const QString& text) {
        if (MainFrame())
            MainFrame()->SetMessageText(text);
    });
}
