#include "details/file_details_list.h"

#include "kit/accessible_focus.h"

CDetailsList::CDetailsList(QWidget* parent) : QTreeWidget(parent) {}

void CDetailsList::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
    TellCurrentCellAfterFocus(this);
}
