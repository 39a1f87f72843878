#include "kit/accessible_order.h"

#include <QGridLayout>
#include <QLayout>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace {

struct GridSlot {
    int row;
    int column;
    QLayoutItem* item;
};

void CollectWidgets(QLayout* layout, std::vector<QWidget*>& out)
{
    std::vector<QLayoutItem*> items;
    if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
        std::vector<GridSlot> cells;
        for (int i = 0; i < grid->count(); ++i) {
            int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
            grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
            cells.push_back({row, column, grid->itemAt(i)});
        }
        std::stable_sort(cells.begin(), cells.end(), [](const GridSlot& a, const GridSlot& b) {
            return a.row != b.row ? a.row < b.row : a.column < b.column;
        });
        for (const GridSlot& cell : cells)
            items.push_back(cell.item);
    } else {
        for (int i = 0; i < layout->count(); ++i)
            items.push_back(layout->itemAt(i));
    }
    for (QLayoutItem* item : items) {
        if (QWidget* w = item->widget())
            out.push_back(w);
        else if (QLayout* inner = item->layout())
            CollectWidgets(inner, out);
    }
}

} // namespace

void OrderChildrenAsLaidOut(QWidget* widget)
{
    if (!widget || !widget->layout())
        return;
    std::vector<QWidget*> order;
    CollectWidgets(widget->layout(), order);
    for (QWidget* child : order) {
        if (child->parentWidget() != widget)
            continue;
        // raise() moves the child to the end of its parent's children: doing it in layout order
        // leaves the children in that order.
        child->raise();
        OrderChildrenAsLaidOut(child);
    }
}
