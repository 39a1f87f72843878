#include "filelist/tavrel_view.h"

#include "output/list_print.h"
#include "output/print_commands.h"
#include "output/print_job_name.h"

CListPrint& CTavrelView::PrintState()
{
    if (!m_pPrintState)
        m_pPrintState = std::make_shared<CListPrint>(List());
    return *m_pPrintState;
}

void CTavrelView::OnFilePrint()
{
    PrintFileList(PrintState(), this, false, PrintJobName(List().GetItemCount(), ListFile()));
}
void CTavrelView::OnFilePrintDirect()
{
    PrintFileList(PrintState(), this, true, PrintJobName(List().GetItemCount(), ListFile()));
}
void CTavrelView::OnFilePrintPreview()
{
    PreviewFileList(PrintState(), this, PrintJobName(List().GetItemCount(), ListFile()));
}
