#include "filelist/tavrel_view.h"

#include "output/export_command.h"

void CTavrelView::OnExport()
{
    ExportFileList(this, List());
}
