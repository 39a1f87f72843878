#include "filelist/tavrel_view.h"

void CTavrelView::OnSaveFileList() {}
