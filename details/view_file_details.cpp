#include "details/file_details.h"
#include "filelist/tavrel_view.h"

void CTavrelView::OnFileDetails()
{
    // Only the first selected row in list order is shown.
    const int row = List().GetFirstSelected();
    if (row < 0)
        return;
    CFileDetails sheet(List().GetItemData(row), this);
    sheet.DoModal();
}
