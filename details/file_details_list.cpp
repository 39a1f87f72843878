#include "details/file_details_list.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>

CDetailsList::CDetailsList(QWidget* parent) : QTreeWidget(parent) {}

void CDetailsList::focusInEvent(QFocusEvent* event)
{
    QTreeWidget::focusInEvent(event);
#if QT_CONFIG(accessibility)
    // The tree tells of its current row only when that changes, and the focus event of the list
    // itself follows this one: the row is told once the list's own event has gone out, so that a
    // screen reader ends on the row, on the first Tab into the list and on every later one.
    QTimer::singleShot(0, this, [list = QPointer<CDetailsList>(this)] {
        if (!list || !list->hasFocus() || !QAccessible::isActive())
            return;
        const QModelIndex current = list->currentIndex();
        if (!current.isValid())
            return;
        const int headingRow = list->header()->isHidden() ? 0 : 1;
        QAccessibleEvent focus(list.data(), QAccessible::Focus);
        focus.setChild((current.row() + headingRow) * list->columnCount() + current.column());
        QAccessible::updateAccessibility(&focus);
    });
#endif
}
