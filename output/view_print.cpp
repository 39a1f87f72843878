#include "filelist/tavrel_view.h"

void CTavrelView::OnFilePrint() {}
void CTavrelView::OnFilePrintDirect() {}
void CTavrelView::OnFilePrintPreview() {}
