#include "kit/accessible_focus.h"

#include <QAccessible>
#include <QHeaderView>
#include <QPointer>
#include <QTimer>
#include <QTreeView>

void TellCurrentCellAfterFocus(QTreeView* view)
{
#if QT_CONFIG(accessibility)
    QTimer::singleShot(0, view, [tree = QPointer<QTreeView>(view)] {
        if (!tree || !tree->hasFocus() || !QAccessible::isActive() || !tree->model())
            return;
        const QModelIndex current = tree->currentIndex();
        if (!current.isValid())
            return;
        // The accessible children are the cells row by row, the heading row first when shown.
        const int headingRow = tree->header()->isHidden() ? 0 : 1;
        QAccessibleEvent focus(tree.data(), QAccessible::Focus);
        focus.setChild((current.row() + headingRow) * tree->model()->columnCount() + current.column());
        QAccessible::updateAccessibility(&focus);
    });
#else
    (void)view;
#endif
}
