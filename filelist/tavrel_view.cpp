#include "filelist/tavrel_view.h"

#include "core/command_table.h"
#include "core/process_state.h"
#include "core/tavrel_doc.h"
#include "filelist/list_delegate.h"
#include "filelist/list_model.h"
#include "filelist/list_selection_model.h"
#include "filelist/name_search.h"
#include "filelist/sorting.h"
#include "kit/accessible_focus.h"
#include "kit/ave_char_width.h"
#include "kit/out_of_memory.h"
#include "kit/wait_cursor.h"
#include "kit/window_host.h"
#include "res/resource_ids.h"

#include <QAccessible>
#include <QApplication>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>

#include <algorithm>
#include <utility>
#include <vector>

namespace {
CTavrelView::ContextMenuRunner& MenuRunner()
{
    static CTavrelView::ContextMenuRunner runner;
    return runner;
}
} // namespace

CTavrelView::CTavrelView(const Setup& setup, QWidget* parent)
    : QTreeView(parent), CCmdTarget(setup.commands), m_host(setup.host), m_pDocument(setup.document),
      m_fileList(setup.readOwnIcon), m_model(std::make_unique<CListModel>(m_fileList)),
      m_delegate(std::make_unique<CListDelegate>())
{
    setObjectName(QStringLiteral("TavrelView"));
    setAccessibleName(tr("Files"));
    setRootIsDecorated(false);
    setItemsExpandable(false);
    setUniformRowHeights(true); // the only way a million rows stay cheap to lay out
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setAllColumnsShowFocus(true);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSortingEnabled(false); // the control sorts; the header only reports clicks
    setIconSize(QSize(16, 16));
    setModel(m_model.get());
    m_selection = std::make_unique<CListSelectionModel>(m_model.get(), List());
    setSelectionModel(m_selection.get());
    // The headings ask whether their whole column is selected each time they are painted, a
    // pass over every range of the selection: they are given one of their own that holds none.
    m_headingSelection = std::make_unique<QItemSelectionModel>(m_model.get());
    header()->setSelectionModel(m_headingSelection.get());
    setItemDelegate(m_delegate.get());

    QHeaderView* head = header();
    head->setSectionsClickable(true);
    head->setSectionsMovable(false);
    head->setStretchLastSection(true); // the last column shown takes the room left
    head->setSortIndicatorShown(false);
    for (int column = 0; column < CListModel::kColumnCount; ++column)
        head->resizeSection(column, InitialColumnWidth(column));
    ShowFolderColumn();
    connect(head, &QHeaderView::sectionClicked, this, &CTavrelView::OnColumnClick);
    // The headings are part of the view: a right click there shows the list's menu as well.
    head->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(head, &QHeaderView::customContextMenuRequested, this,
            [this](const QPoint& pos) { ShowContextMenu(header()->viewport()->mapToGlobal(pos)); });

    connect(m_model.get(), &CListModel::selectionStateChanged, this, [this] {
        viewport()->update();
        EchoSelection();
        emit commandStateChanged();
    });
    connect(m_model.get(), &CListModel::countChanged, this, &CTavrelView::commandStateChanged);
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { WidenSizeColumn(first, last); });
    connect(m_model.get(), &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& from, const QModelIndex& to) {
                if (from.column() <= CListModel::kSizeColumn && to.column() >= CListModel::kSizeColumn)
                    WidenSizeColumn(from.row(), to.row());
            });
    connect(m_model.get(), &CListModel::reordered, this, &CTavrelView::UpdateSortIndicator);
    // A gather's rows come in sorted (or in no order, when it was stopped) without a reorder.
    connect(m_model.get(), &QAbstractItemModel::rowsInserted, this, &CTavrelView::UpdateSortIndicator);
    // Rows added, removed or replaced ask for a full layout; a sort alone does not. A layout
    // still pending from such a change is done before the rows move.
    const auto changed = [this] { m_bOnlyReordered = false; };
    connect(m_model.get(), &QAbstractItemModel::rowsAboutToBeInserted, this, changed);
    connect(m_model.get(), &QAbstractItemModel::rowsAboutToBeRemoved, this, changed);
    connect(m_model.get(), &QAbstractItemModel::modelAboutToBeReset, this, changed);
    connect(m_model.get(), &CListModel::aboutToReorder, this, [this] {
        if (!m_bOnlyReordered)
            executeDelayedItemsLayout();
        m_bOnlyReordered = true;
    });
}

IStatusLine* CTavrelView::StatusLine() const
{
    return m_host;
}

CommandContext CTavrelView::Context() const
{
    // The commands change the rows: the context hands them the view itself, not a const one.
    auto* self = const_cast<CTavrelView*>(this);
    CommandContext context;
    context.list = self;
    context.status = StatusLine();
    context.window = self;
    context.document = m_pDocument;
    context.host = m_host;
    return context;
}

CTavrelView::~CTavrelView()
{
    // Detach the model before the rows go: the view must not ask a half-destroyed model.
    setModel(nullptr);
}

int CTavrelView::InitialColumnWidth(int column) const
{
    const int units = CListModel::kColumnWidthChars[column] * Process().AveCharWidth;
    // Fonts whose digits are much wider than their average character would cut the heading or
    // a date; a column is never narrower than its heading and a long cell of today's formats.
    const QFontMetrics metrics(font());
    const int padding = ColumnPadding();
    int needed = metrics.horizontalAdvance(m_model->headerData(column, Qt::Horizontal).toString()) + padding;
    if (column > 0) {
        const std::unique_ptr<CFileEntry> sample = CFileEntry::Create({});
        sample->m_nSize = 4294967295u;
        // 28 December, 22:58:58 local time: every field at its widest.
        win::SYSTEMTIME local;
        local.wYear = 2028;
        local.wMonth = 12;
        local.wDay = 28;
        local.wHour = 22;
        local.wMinute = 58;
        local.wSecond = 58;
        win::FILETIME ft;
        if (LocalSystemTimeToFileTime(local, ft))
            sample->m_ftLastWrite = sample->m_ftCreation = sample->m_ftLastAccess = ft;
        needed = std::max(
            needed,
            metrics.horizontalAdvance(CListModel::CellText(*sample, column, Process().Formats())) + padding);
    }
    return std::max(units, needed);
}

int CTavrelView::ColumnPadding() const
{
    return 2 * style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, this) + 16;
}

int CTavrelView::SizeColumnWidthFor(int first, int last) const
{
    uint64_t largest = 0;
    for (int row = std::max(first, 0); row <= last; ++row)
        if (const CFileEntry* entry = List().GetItemData(row))
            largest = std::max(largest, entry->m_nSize);
    const std::unique_ptr<CFileEntry> sample = CFileEntry::Create({});
    sample->m_nSize = largest;
    return QFontMetrics(font()).horizontalAdvance(CListModel::CellText(*sample, 1, Process().Formats())) +
           ColumnPadding();
}

void CTavrelView::WidenSizeColumn(int first, int last)
{
    const int needed = SizeColumnWidthFor(first, last);
    if (needed > header()->sectionSize(1))
        header()->resizeSection(1, needed);
}

void CTavrelView::FitColumnsToFormats()
{
    QHeaderView* head = header();
    for (int column = CListModel::kFirstDateColumn; column <= CListModel::kLastDateColumn; ++column)
        head->resizeSection(column, InitialColumnWidth(column));
    head->resizeSection(1, std::max(InitialColumnWidth(1), SizeColumnWidthFor(0, List().GetItemCount() - 1)));
}

void CTavrelView::keyboardSearch(const QString& search)
{
    if (search.isEmpty() || List().GetItemCount() == 0)
        return;
    if (!m_typedAt.isValid() || m_typedAt.elapsed() > QApplication::keyboardInputInterval())
        m_strTyped.clear();
    m_typedAt.start();
    m_strTyped += search;
    const bool sameLetter =
        std::all_of(m_strTyped.cbegin(), m_strTyped.cend(), [&](QChar c) { return c == m_strTyped.front(); });
    const QString prefix = sameLetter ? m_strTyped.left(1) : m_strTyped;
    // A new search, or one letter again, looks from the row after the focus; a longer prefix
    // first asks whether the focused row still matches.
    const int focus = currentIndex().isValid() ? currentIndex().row() : -1;
    const bool stepOn = sameLetter || focus < 0;
    const int row = FindNamePrefix(List(), prefix.toUtf8().toStdString(), stepOn ? focus + 1 : focus);
    if (row < 0)
        return;
    const QModelIndex index = m_model->index(row, 0);
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    scrollTo(index);
}

void CTavrelView::ShowFolderColumn()
{
    setColumnHidden(CListModel::kFolderColumn, Process().ShowFolderColumn == 0);
}

void CTavrelView::SyncSelection()
{
    m_selection->Sync();
}

void CTavrelView::RepaintRows()
{
    viewport()->repaint();
}

void CTavrelView::FocusRow(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    // The control holds the selection already: move the focus without touching it.
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    scrollTo(index);
}

void CTavrelView::OnColumnClick(int column)
{
    // A sort that runs out of memory leaves the rows in their old order: the list puts them back.
    const auto name = [] { return tr("Sort"); };
    if (RunGuarded(this, name, [&] {
            CWaitCursor wait;
            ColumnClickSort(List(), column, Process().Order);
        }))
        RunGuarded(this, name, [this] { UpdateSortIndicator(); });
}

void CTavrelView::UpdateSortIndicator()
{
    QHeaderView* head = header();
    if (Process().Order.SortState < 0) {
        head->setSortIndicatorShown(false);
        return;
    }
    head->setSortIndicator(Process().Order.SortState / 2,
                           (Process().Order.SortState % 2) ? Qt::DescendingOrder : Qt::AscendingOrder);
    head->setSortIndicatorShown(true);
}

void CTavrelView::EchoSelection()
{
    if (!m_host || List().GetSelectedCount() == 0)
        return; // the status bar keeps what it shows
    const int row = List().GetFirstSelected();
    if (const CFileEntry* entry = List().GetItemData(row))
        StatusLine()->SetMessageText(QString::fromStdString(entry->PathString()));
}

void CTavrelView::drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QStyleOptionViewItem row = option;
    const bool selected = List().IsSelected(index.row());
    if (selected)
        row.state |= QStyle::State_Selected;
    else
        row.state &= ~QStyle::State_Selected;
    row.state &= ~QStyle::State_HasFocus;
    if (alternatingRowColors() && (index.row() & 1))
        row.features |= QStyleOptionViewItem::Alternate;
    else
        row.features &= ~QStyleOptionViewItem::Alternate;

    const QHeaderView* head = header();
    std::vector<int> columns; // visible, in visual order
    for (int visual = 0; visual < head->count(); ++visual) {
        const int logical = head->logicalIndex(visual);
        if (!head->isSectionHidden(logical))
            columns.push_back(logical);
    }
    int left = option.rect.right(), right = option.rect.left();
    for (size_t i = 0; i < columns.size(); ++i) {
        const int logical = columns[i];
        QStyleOptionViewItem cell = row;
        cell.rect = QRect(head->sectionViewportPosition(logical), option.rect.y(), head->sectionSize(logical),
                          option.rect.height());
        left = std::min(left, cell.rect.left());
        right = std::max(right, cell.rect.right());
        if (columns.size() == 1)
            cell.viewItemPosition = QStyleOptionViewItem::OnlyOne;
        else if (i == 0)
            cell.viewItemPosition = QStyleOptionViewItem::Beginning;
        else if (i + 1 == columns.size())
            cell.viewItemPosition = QStyleOptionViewItem::End;
        else
            cell.viewItemPosition = QStyleOptionViewItem::Middle;
        const QModelIndex cellIndex = index.siblingAtColumn(logical);
        cell.index = cellIndex;
        style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &cell, painter, this);
        itemDelegateForIndex(cellIndex)->paint(painter, cell, cellIndex);
    }

    const QModelIndex current = currentIndex();
    if (hasFocus() && current.isValid() && current.row() == index.row() && left <= right) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(row);
        focus.state |= QStyle::State_KeyboardFocusChange;
        focus.rect = QRect(left, option.rect.y(), right - left + 1, option.rect.height());
        focus.backgroundColor =
            palette().color(QPalette::Normal, selected ? QPalette::Highlight : QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter, this);
    }
}

void CTavrelView::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected)
{
    viewport()->update();
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        // Accessible children run row by row, after the heading row when it shows.
        const int headingRow = header()->isHidden() ? 0 : 1;
        auto tell = [&](const QItemSelection& change, QAccessible::Event kind) {
            if (change.isEmpty())
                return;
            const QItemSelectionRange& first = change.first();
            QAccessibleEvent event(this, kind);
            event.setChild((first.top() + headingRow) * model()->columnCount() + first.left());
            QAccessible::updateAccessibility(&event);
        };
        tell(deselected, QAccessible::SelectionRemove);
        tell(selected, QAccessible::SelectionAdd);
        // A screen reader hears selection-changed from this, once per change however many rows
        // it covers.
        if (!selected.isEmpty() || !deselected.isEmpty()) {
            QAccessibleEvent within(this, QAccessible::SelectionWithin);
            QAccessible::updateAccessibility(&within);
        }
    }
#endif
}

void CTavrelView::focusInEvent(QFocusEvent* event)
{
    QTreeView::focusInEvent(event);
    // Focus coming back names the focused row, not only the list.
    TellCurrentCellAfterFocus(this);
}

void CTavrelView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                              const QList<int>& roles)
{
    const QModelIndex top = indexAt(QPoint(0, 0));
    if (!isVisible() || !topLeft.isValid() || !bottomRight.isValid() || !top.isValid() ||
        topLeft.row() == bottomRight.row()) {
        QTreeView::dataChanged(topLeft, bottomRight, roles);
        return;
    }
    const QModelIndex bottom = indexAt(QPoint(0, viewport()->height() - 1));
    const int first = std::max(topLeft.row(), top.row());
    const int last = std::min(bottomRight.row(), bottom.isValid() ? bottom.row() : model()->rowCount() - 1);
    if (first > last)
        return; // none of them in sight
    QTreeView::dataChanged(topLeft.siblingAtRow(first), bottomRight.siblingAtRow(last), roles);
}

void CTavrelView::setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command)
{
    const int rows = model() ? model()->rowCount() : 0;
    if (!selectionModel() || rect.isNull() || rows == 0) {
        QTreeView::setSelection(rect, command);
        return;
    }
    executeDelayedItemsLayout();
    // As the tree finds them: the rows at the rectangle's top and bottom edges, the first and the
    // last row where an edge lies past the rows.
    const QModelIndex top = indexAt(QPoint(0, std::min(rect.top(), rect.bottom())));
    const QModelIndex bottom = indexAt(QPoint(0, std::max(rect.top(), rect.bottom())));
    if (!top.isValid() && !bottom.isValid()) {
        if (command & QItemSelectionModel::Clear)
            selectionModel()->clear();
        return;
    }
    const int first = top.isValid() ? top.row() : 0;
    const int last = bottom.isValid() ? bottom.row() : rows - 1;
    const QItemSelection range(model()->index(first, 0), model()->index(last, model()->columnCount() - 1));
    selectionModel()->select(range, command);
}

// The base's rule for presses and releases in an extended selection, with the row's flag read from
// the control: the base asks the selection model, a pass over every range of a scattered selection.
QItemSelectionModel::SelectionFlags CTavrelView::MouseSelectionCommand(const QModelIndex& index,
                                                                       const QMouseEvent& mouse) const
{
    using Flags = QItemSelectionModel::SelectionFlags;
    const bool selected = index.isValid() && List().IsSelected(index.row());
    const bool right = mouse.button() & Qt::RightButton;
    const bool shift = mouse.modifiers() & Qt::ShiftModifier;
    const bool control = mouse.modifiers() & Qt::ControlModifier;
    if (mouse.type() == QEvent::MouseButtonRelease) {
        // A press on a selected row or on no row selects on the release, so that a drag can begin.
        if (((index.isValid() && index == m_pressedIndex && selected) || !index.isValid()) &&
            state() != DragSelectingState && !shift && !control && (!right || !index.isValid()))
            return Flags(QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        return QItemSelectionModel::NoUpdate;
    }
    if ((shift || control) && right)
        return QItemSelectionModel::NoUpdate;
    if (!shift && !control && selected)
        return QItemSelectionModel::NoUpdate;
    if (!index.isValid())
        return !right && !shift && !control ? Flags(QItemSelectionModel::Clear)
                                            : Flags(QItemSelectionModel::NoUpdate);
    if (shift)
        return Flags(QItemSelectionModel::SelectCurrent | QItemSelectionModel::Rows);
    if (control)
        return Flags(QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
    return Flags(QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

QItemSelectionModel::SelectionFlags CTavrelView::selectionCommand(const QModelIndex& index,
                                                                  const QEvent* event) const
{
    const bool mouseButton =
        event && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease);
    QItemSelectionModel::SelectionFlags command =
        mouseButton && selectionMode() == ExtendedSelection && selectionBehavior() == SelectRows
            ? MouseSelectionCommand(index, *static_cast<const QMouseEvent*>(event))
            : QTreeView::selectionCommand(index, event);
    const bool selected = index.isValid() && List().IsSelected(index.row());
    if (event && event->type() == QEvent::MouseButtonPress) {
        // A right click on a selected row keeps the selection, as the commands of the context
        // menu act on it; on another row it selects that row.
        const auto* mouse = static_cast<const QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton && selected)
            return QItemSelectionModel::NoUpdate;
        // A right click on no row clears the selection, as a left click there does, so that the
        // menu's commands never act on rows the user did not click.
        if (mouse->button() == Qt::RightButton && !index.isValid() &&
            !(mouse->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
            return QItemSelectionModel::Clear;
    }
    // Toggling is decided here from the control's flag: the selection model keeps none.
    if (command & QItemSelectionModel::Toggle) {
        command &= ~QItemSelectionModel::Toggle;
        const bool drag = event && event->type() == QEvent::MouseMove;
        command |= (drag ? m_bCtrlDragSelects : !selected) ? QItemSelectionModel::Select
                                                           : QItemSelectionModel::Deselect;
    }
    return command;
}

void CTavrelView::mousePressEvent(QMouseEvent* event)
{
    const QModelIndex index = indexAt(event->position().toPoint());
    m_bCtrlDragSelects = !(index.isValid() && List().IsSelected(index.row()));
    m_pressedIndex = index;
    RunGuarded(
        this, [] { return tr("Select"); }, [&] { QTreeView::mousePressEvent(event); });
}

void CTavrelView::doItemsLayout()
{
    const bool onlyReordered = std::exchange(m_bOnlyReordered, false);
    // The rows are all as high as the first: a font, style or icon that changes it needs the
    // full layout.
    const int rowHeight = indexRowSizeHint(model() ? model()->index(0, 0) : QModelIndex());
    if (!onlyReordered || rowHeight != m_nLaidOutRowHeight) {
        QTreeView::doItemsLayout();
        m_nLaidOutRowHeight = rowHeight;
        return;
    }
    // The tree's own layout without rebuilding its item per row: the rows are a flat list, each
    // item names its row by number, so a reorder leaves every one of them as it was.
    QAbstractItemView::doItemsLayout(); // NOLINT(bugprone-parent-virtual-call)
    header()->doItemsLayout();
}

bool CTavrelView::IsFlatRow(const QModelIndex& index) const
{
    return index.isValid() && index.model() == model() && !index.parent().isValid() && uniformRowHeights() &&
           !rootIsDecorated() && m_nLaidOutRowHeight > 0 && index.row() < model()->rowCount();
}

int CTavrelView::RowTop(int row) const
{
    const int value = verticalScrollBar()->value();
    return verticalScrollMode() == ScrollPerPixel ? row * m_nLaidOutRowHeight - value
                                                  : (row - value) * m_nLaidOutRowHeight;
}

QRect CTavrelView::visualRect(const QModelIndex& index) const
{
    // As the tree's own: nothing for a hidden cell, the cell's column across, the row's height.
    const_cast<CTavrelView*>(this)->executeDelayedItemsLayout();
    if (!IsFlatRow(index))
        return QTreeView::visualRect(index);
    if (isIndexHidden(index))
        return {};
    return {columnViewportPosition(index.column()), RowTop(index.row()), columnWidth(index.column()),
            m_nLaidOutRowHeight};
}

void CTavrelView::scrollTo(const QModelIndex& index, ScrollHint hint)
{
    executeDelayedItemsLayout();
    if (!IsFlatRow(index)) {
        QTreeView::scrollTo(index, hint);
        return;
    }
    // The tree's own steps, with the row's number for its item.
    const QRect area = viewport()->rect();
    const int height = m_nLaidOutRowHeight;
    QScrollBar* vertical = verticalScrollBar();
    int item = index.row();
    if (verticalScrollMode() == ScrollPerItem) {
        const int top = vertical->value();
        const int bottom = top + vertical->pageStep();
        if (hint == EnsureVisible && item >= top && item < bottom) {
            // in sight already
        } else if (hint == PositionAtTop || (hint == EnsureVisible && item < top)) {
            vertical->setValue(item);
        } else { // at the bottom or in the centre
            int y = hint == PositionAtCenter ? area.height() / 2 + height - 1 : area.height();
            if (y > height) {
                while (item >= 0) {
                    y -= height;
                    if (y < 0) {
                        ++item;
                        break;
                    }
                    --item;
                }
            }
            vertical->setValue(item);
        }
    } else {
        const QRect rect(columnViewportPosition(index.column()), RowTop(item), columnWidth(index.column()),
                         height);
        if (rect.isEmpty()) {
            // nothing to show
        } else if (hint == EnsureVisible && area.contains(rect)) {
            viewport()->update(rect);
        } else {
            const bool above =
                hint == EnsureVisible && (rect.top() < area.top() || area.height() < rect.height());
            const bool below =
                hint == EnsureVisible && rect.bottom() > area.bottom() && rect.height() < area.height();
            int value = vertical->value();
            if (hint == PositionAtTop || above)
                value += rect.top();
            else if (hint == PositionAtBottom || below)
                value += rect.bottom() - area.height();
            else if (hint == PositionAtCenter)
                value += rect.top() - ((area.height() - rect.height()) / 2);
            vertical->setValue(value);
        }
    }
    const QHeaderView* head = header();
    const int viewportWidth = viewport()->width();
    const int offset = head->offset();
    const int position = head->sectionPosition(index.column());
    const int width = head->sectionSize(index.column());
    if (hint == PositionAtCenter) {
        horizontalScrollBar()->setValue(position - ((viewportWidth - width) / 2));
    } else if (position - offset < 0 || width > viewportWidth) {
        horizontalScrollBar()->setValue(position);
    } else if (position - offset + width > viewportWidth) {
        horizontalScrollBar()->setValue(position - viewportWidth + width);
    }
}

void CTavrelView::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if ((current.isValid() && !IsFlatRow(current)) || (previous.isValid() && !IsFlatRow(previous))) {
        QTreeView::currentChanged(current, previous);
        return;
    }
    // The tree's own steps: the base's, then the whole rows repainted and the focus told.
    QAbstractItemView::currentChanged(current, previous); // NOLINT(bugprone-parent-virtual-call)
    if (allColumnsShowFocus())
        for (const QModelIndex& row : {previous, current})
            if (row.isValid())
                viewport()->update(QRect(0, RowTop(row.row()), viewport()->width(), m_nLaidOutRowHeight));
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        const int headingRow = header()->isHidden() ? 0 : 1;
        QAccessibleEvent focus(this, QAccessible::Focus);
        focus.setChild((current.row() + headingRow) * model()->columnCount() + current.column());
        QAccessible::updateAccessibility(&focus);
    }
#endif
}

void CTavrelView::keyPressEvent(QKeyEvent* event)
{
    const auto mods = event->modifiers();
    // Shift+Delete belongs to the accelerator table (Cut, which does nothing): never a removal.
    if (event->key() == Qt::Key_Delete && !(mods & Qt::ShiftModifier)) {
        RunCommand(ID_REMOVE_ITEMS);
        event->accept();
        return;
    }
    if (event->key() == Qt::Key_A && (mods & Qt::ControlModifier)) {
        RunCommand(ID_SELECT_ALL);
        event->accept();
        return;
    }
    // The Menu key arrives as a context-menu request of its own; Shift+F10 does not.
    if (event->key() == Qt::Key_F10 && (mods & ~Qt::KeypadModifier) == Qt::ShiftModifier) {
        ShowKeyboardContextMenu();
        event->accept();
        return;
    }
    // Moving and extending the selection by keys (Shift+End over a million rows) is work too.
    RunGuarded(
        this, [event] { return QKeySequence(event->keyCombination()).toString(QKeySequence::NativeText); },
        [&] { QTreeView::keyPressEvent(event); });
}

void CTavrelView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        RunCommand(ID_FILE_DETAILS);
    QTreeView::mouseDoubleClickEvent(event);
}

void CTavrelView::contextMenuEvent(QContextMenuEvent* event)
{
    if (event->reason() == QContextMenuEvent::Keyboard) {
        ShowKeyboardContextMenu();
        event->accept();
        return;
    }
    if (!ShowContextMenu(event->globalPos())) {
        QTreeView::contextMenuEvent(event);
        return;
    }
    event->accept();
}

bool CTavrelView::ShowContextMenu(const QPoint& globalPos)
{
    if (!rect().contains(mapFromGlobal(globalPos)))
        return false;
    const PopupDef& popup = ListContextMenu();
    RunGuarded(
        this, [&] { return QCoreApplication::translate("Menu", popup.title).remove(QLatin1Char('&')); },
        [&] {
            QMenu menu(QCoreApplication::translate("Menu", popup.title), this);
            for (const MenuItemDef& item : popup.items) {
                if (item.id == 0) {
                    menu.addSeparator();
                    continue;
                }
                // Shown enabled whatever the selection; the commands do nothing without one.
                QAction* action = menu.addAction(QCoreApplication::translate("Menu", item.text));
                action->setData(item.id);
            }
            // Opened from the keyboard, the menu highlights its first item, as menus opened from
            // the menu bar do, so the screen reader reads it and Return runs it.
            if (m_bKeyboardMenu && !menu.actions().isEmpty())
                QMetaObject::invokeMethod(
                    &menu, [&menu] { menu.setActiveAction(menu.actions().first()); }, Qt::QueuedConnection);
            QAction* chosen = MenuRunner() ? MenuRunner()(menu, globalPos) : menu.exec(globalPos);
            if (chosen) {
                const unsigned id = chosen->data().toUInt();
                RunCommand(id);
            }
        });
    return true;
}

QPoint CTavrelView::KeyboardMenuPoint()
{
    // Beside the focused row, brought into view first; the top left of the rows without one.
    const QModelIndex current = currentIndex();
    if (current.isValid()) {
        scrollTo(current);
        const QRect row = visualRect(current.siblingAtColumn(0));
        if (row.isValid() && viewport()->rect().intersects(row))
            return viewport()->mapToGlobal(QPoint(row.left() + iconSize().width(), row.bottom()));
    }
    return viewport()->mapToGlobal(QPoint(0, 0));
}

void CTavrelView::ShowKeyboardContextMenu()
{
    m_bKeyboardMenu = true;
    ShowContextMenu(KeyboardMenuPoint());
    m_bKeyboardMenu = false;
}

bool CTavrelView::viewportEvent(QEvent* event)
{
    // A cell whose text is cut shows the whole text as a tooltip; a cell that shows all of it
    // shows none.
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const QModelIndex index = indexAt(help->pos());
        const QString text = index.isValid() ? index.data(Qt::DisplayRole).toString() : QString();
        const QString own = index.isValid() ? index.data(Qt::ToolTipRole).toString() : QString();
        const bool cut = !text.isEmpty() && IsCellCut(index);
        if (cut || !own.isEmpty()) {
            const QString tip = cut && !own.isEmpty() ? text + QLatin1Char('\n') + own : cut ? text : own;
            QToolTip::showText(help->globalPos(), tip, viewport(), visualRect(index));
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QTreeView::viewportEvent(event);
}

bool CTavrelView::IsCellCut(const QModelIndex& index) const
{
    QAbstractItemDelegate* delegate = itemDelegateForIndex(index);
    if (!delegate)
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return delegate->sizeHint(option, index).width() > option.rect.width();
}

void CTavrelView::RunCommand(unsigned id)
{
    // Through the host where there is one: its route ends a command that runs out of memory.
    if (m_host) {
        m_host->RouteCommand(id);
        return;
    }
    OnCmdMsg(id);
}

void CTavrelView::SetContextMenuRunner(ContextMenuRunner runner)
{
    MenuRunner() = std::move(runner);
}
