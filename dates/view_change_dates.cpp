#include "filelist/tavrel_view.h"

void CTavrelView::OnChangeDates() {}
