// The list view as a user drives it: keys, clicks, the context menu, the status-bar echo, sorting
// by a column, and the selection kept in step with the list control both ways.
#include "app_fixture.h"

#include "app/main_frame.h"
#include "app/tavrel_app.h"
#include "core/process_state.h"
#include "core/settings.h"
#include "filelist/list_delegate.h"
#include "filelist/list_model.h"
#include "filelist/sorting.h"
#include "res/resource_ids.h"

#include <QAccessible>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>
#include <QTest>

#include <algorithm>
#include <functional>
#include <random>

namespace {

class ViewTest : public AppTest {
  protected:
    void SetUp() override
    {
        AppTest::SetUp();
        m_frame = std::make_unique<CMainFrame>(&m_app.Document(), &m_app, &m_app.RecentFiles());
        m_frame->show();
        m_frame->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_frame.get()));
        for (const char* name : {"c.txt", "a.txt", "b.txt"})
            AddFile(View(), name);
        View().setFocus();
    }
    void TearDown() override
    {
        m_frame.reset();
        AppTest::TearDown();
    }
    CTavrelView& View() { return *m_frame->ActiveView(); }
    std::vector<int> Selected()
    {
        std::vector<int> rows;
        for (int i = 0; i < View().List().GetItemCount(); ++i)
            if (View().List().IsSelected(i))
                rows.push_back(i);
        return rows;
    }
    QPoint RowCentre(int row) { return View().visualRect(View().model()->index(row, 0)).center(); }

    CTavrelApp m_app;
    std::unique_ptr<CMainFrame> m_frame;
};

TEST_F(ViewTest, KeyboardRules)
{
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, RowCentre(1));
    EXPECT_EQ(Selected(), (std::vector<int>{1}));

    // Keys of the accelerator table without a handler change nothing; Shift+Delete is one of them.
    for (auto [key, mods] :
         {std::pair{Qt::Key_Delete, Qt::ShiftModifier}, std::pair{Qt::Key_S, Qt::ControlModifier},
          std::pair{Qt::Key_N, Qt::ControlModifier}, std::pair{Qt::Key_C, Qt::ControlModifier},
          std::pair{Qt::Key_X, Qt::ControlModifier}, std::pair{Qt::Key_F6, Qt::NoModifier}}) {
        QTest::keyClick(&View(), key, mods);
        EXPECT_EQ(View().List().GetItemCount(), 3) << key;
        EXPECT_EQ(Selected(), (std::vector<int>{1})) << key;
    }
    EXPECT_TRUE(m_modalRuns.empty());

    QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1, 2}));

    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, RowCentre(0));
    QTest::keyClick(&View(), Qt::Key_Delete);
    EXPECT_EQ(Names(View()), (std::vector<std::string>{"a.txt", "b.txt"}));
    EXPECT_EQ(View().List().GetSelectedCount(), 0);
    QTest::keyClick(&View(), Qt::Key_Delete); // nothing selected: nothing happens
    EXPECT_EQ(View().List().GetItemCount(), 2);
}

TEST_F(ViewTest, ClicksAndKeysSelectInTheControl)
{
    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<int> selected;
    };
    auto click = [this](int row, Qt::KeyboardModifiers mods = {}, Qt::MouseButton button = Qt::LeftButton) {
        return [=, this] { QTest::mouseClick(View().viewport(), button, mods, RowCentre(row)); };
    };
    auto key = [this](Qt::Key k, Qt::KeyboardModifiers mods = {}) {
        return [=, this] { QTest::keyClick(&View(), k, mods); };
    };
    const Step steps[] = {
        {"click", click(1), {1}},
        {"shift+click extends from the anchor", click(2, Qt::ShiftModifier), {1, 2}},
        {"shift+click the other way replaces the extension", click(0, Qt::ShiftModifier), {0, 1}},
        {"ctrl+click adds", click(2, Qt::ControlModifier), {0, 1, 2}},
        {"ctrl+click on a selected row takes it out", click(1, Qt::ControlModifier), {0, 2}},
        {"right click on a selected row keeps the selection", click(2, {}, Qt::RightButton), {0, 2}},
        {"right click elsewhere selects that row", click(1, {}, Qt::RightButton), {1}},
        {"down arrow moves the selection", key(Qt::Key_Down), {2}},
        {"shift+up extends it", key(Qt::Key_Up, Qt::ShiftModifier), {1, 2}},
        {"home", key(Qt::Key_Home), {0}},
        {"ctrl+a", key(Qt::Key_A, Qt::ControlModifier), {0, 1, 2}},
        {"ctrl+space takes the focused row out", key(Qt::Key_Space, Qt::ControlModifier), {1, 2}},
        {"ctrl+space puts it back", key(Qt::Key_Space, Qt::ControlModifier), {0, 1, 2}},
        {"click then ctrl+shift+click adds a range",
         [=] {
             click(2)();
             click(0, Qt::ControlModifier | Qt::ShiftModifier)();
         },
         {0, 1, 2}},
        {"shift+end from a click",
         [=] {
             click(1)();
             key(Qt::Key_End, Qt::ShiftModifier)();
         },
         {1, 2}},
        {"shift+click after ctrl+a extends without taking back what ctrl+a selected",
         [=] {
             click(1)();
             click(2, Qt::ShiftModifier)();
             key(Qt::Key_A, Qt::ControlModifier)();
             click(0, Qt::ShiftModifier)();
         },
         {0, 1, 2}},
        {"a click below the rows",
         [this] {
             QTest::mouseClick(View().viewport(), Qt::LeftButton, {},
                               QPoint(5, View().viewport()->height() - 5));
         },
         {}},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(Selected(), step.selected) << step.what;
    }
}

// The view places its rows by their numbers, where the tree looks each up among its items: both
// give the same rectangles and scroll to the same places, in either scroll mode.
TEST_F(ViewTest, RowsArePlacedAndScrolledToAsTheTreeDoes)
{
    for (int i = 0; i < 400; ++i)
        View().List().InsertItem(CListControl::kAppend, CFileEntry::Create("/rows/" + std::to_string(i)), 0);
    m_frame->resize(500, 400); // columns wider than the view: it scrolls across too
    QCoreApplication::processEvents();
    const int last = View().model()->rowCount() - 1;
    for (auto mode : {QAbstractItemView::ScrollPerItem, QAbstractItemView::ScrollPerPixel}) {
        View().setVerticalScrollMode(mode);
        QCoreApplication::processEvents();
        for (int start : {0, 150}) {
            for (int row : {0, 1, 100, 151, last - 1, last}) {
                for (int column : {0, 2, 4}) {
                    const QModelIndex index = View().model()->index(row, column);
                    for (auto hint :
                         {QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop,
                          QAbstractItemView::PositionAtBottom, QAbstractItemView::PositionAtCenter}) {
                        SCOPED_TRACE(std::to_string(mode) + " from " + std::to_string(start) + ", row " +
                                     std::to_string(row) + " column " + std::to_string(column) + " hint " +
                                     std::to_string(hint));
                        const int top = mode == QAbstractItemView::ScrollPerItem ? start : start * 20;
                        auto from = [&] {
                            View().verticalScrollBar()->setValue(top);
                            View().horizontalScrollBar()->setValue(0);
                        };
                        from();
                        EXPECT_EQ(View().visualRect(index), View().QTreeView::visualRect(index));
                        View().QTreeView::scrollTo(index, hint);
                        const QPoint tree(View().horizontalScrollBar()->value(),
                                          View().verticalScrollBar()->value());
                        from();
                        View().scrollTo(index, hint);
                        EXPECT_EQ(QPoint(View().horizontalScrollBar()->value(),
                                         View().verticalScrollBar()->value()),
                                  tree);
                        EXPECT_EQ(View().visualRect(index), View().QTreeView::visualRect(index));
                    }
                }
            }
        }
    }
}

// Qt's copy of the selection follows any mix of changes made on the control and through the view,
// however the changed rows lie against the runs it held.
TEST_F(ViewTest, QtsSelectionFollowsScatteredChangesOfTheControl)
{
    for (int i = 0; i < 200; ++i)
        View().List().InsertItem(CListControl::kAppend, CFileEntry::Create("/rows/" + std::to_string(i)), 0);
    QCoreApplication::processEvents();
    std::mt19937 random(3);
    CListControl& list = View().List();
    const int rows = list.GetItemCount();
    for (int step = 0; step < 400; ++step) {
        const int row = static_cast<int>(random() % rows);
        switch (random() % 5) {
        case 0:
            list.SetSelected(row, !list.IsSelected(row));
            break;
        case 1:
            list.SetSelectedRange(row, std::min(rows - 1, row + static_cast<int>(random() % 12)),
                                  random() % 2 == 0);
            break;
        case 2:
            if (step % 40 == 0)
                list.InvertSelection();
            break;
        case 3:
            View().selectionModel()->select(View().model()->index(row, 0),
                                            QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
            break;
        default:
            list.SetSelected(row, true);
            list.SetSelected(std::min(rows - 1, row + 1), false);
            break;
        }
        if (random() % 3 == 0)
            continue; // several changes before Qt hears of them
        View().SyncSelection();
        std::vector<int> told;
        for (const QModelIndex& index : View().selectionModel()->selectedRows())
            told.push_back(index.row());
        std::sort(told.begin(), told.end());
        ASSERT_EQ(told, Selected()) << "step " << step;
    }
}

TEST_F(ViewTest, QtsSelectionApiAndAccessibilityTellTheControlsSelection)
{
    QItemSelectionModel* model = View().selectionModel();
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(&View());
    ASSERT_TRUE(view);
    QAccessibleTableInterface* table = view->tableInterface();
    ASSERT_TRUE(table);
    QSignalSpy changes(model, &QItemSelectionModel::selectionChanged);
    auto rowsOf = [](const QItemSelection& selection) {
        std::vector<int> rows;
        for (const QItemSelectionRange& range : selection)
            for (int row = range.top(); row <= range.bottom(); ++row)
                rows.push_back(row);
        return rows;
    };

    struct Step {
        const char* what;
        std::function<void()> act;
        std::vector<int> selected;
        std::vector<int> added, taken; // what selectionChanged told
    };
    const Step steps[] = {
        {"click",
         [this] { QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, RowCentre(1)); },
         {1},
         {1},
         {}},
        {"ctrl+a",
         [this] { QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier); },
         {0, 1, 2},
         {0, 2},
         {}},
        {"ctrl+click",
         [this] { QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(1)); },
         {0, 2},
         {},
         {1}},
        {"invert", [this] { m_frame->RouteCommand(ID_INVERT_SELECTION); }, {1}, {1}, {0, 2}},
        {"view's clearSelection", [this] { View().clearSelection(); }, {}, {}, {1}},
        // Set on the control directly: Qt hears of it once the event loop runs.
        {"control",
         [this] {
             View().List().SetSelectedRange(1, 2, true);
             View().List().SetSelected(0, true);
             View().List().SetSelected(0, false);
             QCoreApplication::processEvents();
         },
         {1, 2},
         {1, 2},
         {}},
    };
    for (const Step& step : steps) {
        changes.clear();
        step.act();
        ASSERT_EQ(Selected(), step.selected) << step.what;
        EXPECT_EQ(model->hasSelection(), !step.selected.empty()) << step.what;
        std::vector<int> rows, accessibleRows;
        for (const QModelIndex& index : model->selectedRows())
            rows.push_back(index.row());
        std::sort(rows.begin(), rows.end());
        EXPECT_EQ(rows, step.selected) << step.what;
        for (int row = 0; row < 3; ++row) {
            const bool selected = std::count(step.selected.begin(), step.selected.end(), row) > 0;
            EXPECT_EQ(model->isSelected(View().model()->index(row, 4)), selected) << step.what << row;
            EXPECT_EQ(table->isRowSelected(row), selected) << step.what << row;
        }
        EXPECT_EQ(table->selectedRowCount(), static_cast<int>(step.selected.size())) << step.what;
        for (int row : table->selectedRows())
            accessibleRows.push_back(row);
        std::sort(accessibleRows.begin(), accessibleRows.end());
        EXPECT_EQ(accessibleRows, step.selected) << step.what;
        ASSERT_EQ(changes.count(), 1) << step.what;
        EXPECT_EQ(rowsOf(changes[0][0].value<QItemSelection>()), step.added) << step.what;
        EXPECT_EQ(rowsOf(changes[0][1].value<QItemSelection>()), step.taken) << step.what;
    }

    // Rows that go take their selection with them; a sort keeps it on the same files.
    View().OnColumnClick(0); // a, b, c: rows 1 and 2 held a.txt and b.txt
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    EXPECT_TRUE(model->isRowSelected(0) && model->isRowSelected(1) && !model->isRowSelected(2));
    m_frame->RouteCommand(ID_REMOVE_ITEMS);
    EXPECT_EQ(Names(View()), (std::vector<std::string>{"c.txt"}));
    EXPECT_FALSE(model->hasSelection());
    EXPECT_TRUE(model->selectedRows().isEmpty());
    EXPECT_EQ(table->selectedRowCount(), 0);
}

TEST_F(ViewTest, RightClickBelowTheRowsClearsTheSelection)
{
    int selectedAtMenu = -1;
    CTavrelView::SetContextMenuRunner([&](QMenu&, const QPoint&) {
        selectedAtMenu = View().List().GetSelectedCount();
        return nullptr;
    });
    View().List().SetSelectedRange(0, 2, true);
    const QPoint below(5, View().viewport()->height() - 5);
    QTest::mouseClick(View().viewport(), Qt::RightButton, {}, below);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, below, View().viewport()->mapToGlobal(below));
    QApplication::sendEvent(View().viewport(), &menu);
    EXPECT_EQ(selectedAtMenu, 0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_FALSE(View().selectionModel()->hasSelection());
    CTavrelView::SetContextMenuRunner({});
}

TEST_F(ViewTest, SelectionCommandsAndSortKeepTheRightRows)
{
    View().List().SetSelected(0, true);
    m_frame->RouteCommand(ID_INVERT_SELECTION); // one of three selected: the other two are
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));

    // c, a, b with a and b selected; sorted by name: a, b, c with a and b still selected.
    View().OnColumnClick(0);
    EXPECT_EQ(Names(View()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(Selected(), (std::vector<int>{0, 1}));
    // The focused row goes with its row through the sort.
    View().selectionModel()->setCurrentIndex(View().model()->index(2, 0),
                                             QItemSelectionModel::NoUpdate); // c.txt
    View().OnColumnClick(0);                                                 // descending: c, b, a
    EXPECT_EQ(View().currentIndex().row(), 0);
    EXPECT_EQ(Selected(), (std::vector<int>{1, 2}));

    m_frame->RouteCommand(ID_REMOVE_ITEMS);
    EXPECT_EQ(Names(View()), (std::vector<std::string>{"c.txt"}));
    m_frame->RouteCommand(ID_REMOVE_ALL_ITEMS);
    EXPECT_EQ(View().model()->rowCount(), 0);
}

// A sort keeps the laid-out rows it moved; whatever else changes before the next paint (rows
// added, a larger font) is still laid out.
TEST_F(ViewTest, RowsAreLaidOutAfterASort)
{
    auto rowsInPlace = [&] {
        const int count = View().model()->rowCount();
        const int height = View().visualRect(View().model()->index(0, 0)).height();
        for (int row = 0; row < count; ++row) {
            const QRect cell = View().visualRect(View().model()->index(row, 0));
            if (cell.height() != height || cell.top() != row * height ||
                View().indexAt(cell.center()).row() != row)
                return false;
        }
        return count > 0;
    };
    View().OnColumnClick(0);
    View().viewport()->repaint();
    EXPECT_TRUE(rowsInPlace());
    EXPECT_EQ(View().indexAt(RowCentre(0)).data().toString(), "a.txt");

    View().OnColumnClick(0); // descending, then a row added before the paint
    AddFile(View(), "d.txt");
    View().viewport()->repaint();
    EXPECT_EQ(View().model()->rowCount(), 4);
    EXPECT_TRUE(rowsInPlace());

    const int before = View().visualRect(View().model()->index(0, 0)).height();
    View().OnColumnClick(0);
    QFont larger = View().font();
    larger.setPointSize(larger.pointSize() * 3);
    View().setFont(larger);
    View().viewport()->repaint();
    EXPECT_GT(View().visualRect(View().model()->index(0, 0)).height(), before);
    EXPECT_TRUE(rowsInPlace());
}

TEST_F(ViewTest, StatusBarEchoesTheFirstSelectedPath)
{
    EXPECT_EQ(m_frame->MessageText().toStdString(), " ");
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, RowCentre(2));
    const std::string path = View().List().GetItemData(2)->PathString();
    EXPECT_EQ(m_frame->MessageText().toStdString(), path); // the full path, not the name
    QTest::mouseClick(View().viewport(), Qt::LeftButton, Qt::ControlModifier, RowCentre(1));
    EXPECT_EQ(m_frame->MessageText().toStdString(), View().List().GetItemData(1)->PathString());
    // An empty selection leaves the text as it was.
    View().selectionModel()->clear();
    EXPECT_EQ(View().List().GetSelectedCount(), 0);
    EXPECT_EQ(m_frame->MessageText().toStdString(), View().List().GetItemData(1)->PathString());
}

// Beside the path, how many rows are selected; a removed row's path and a closed menu's prompt
// do not stay behind.
TEST_F(ViewTest, StatusLineCountsTheSelectionAndForgetsWhatIsGone)
{
    const auto* count = m_frame->findChild<QLabel*>(QStringLiteral("SelectedCount"));
    ASSERT_NE(count, nullptr);
    EXPECT_TRUE(count->isHidden());
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, RowCentre(2));
    EXPECT_FALSE(count->isHidden());
    EXPECT_EQ(count->text().toStdString(), "1 selected");
    QTest::keyClick(&View(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(count->text().toStdString(), "3 selected");
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, RowCentre(1));
    QTest::keyClick(&View(), Qt::Key_Delete);
    EXPECT_EQ(View().List().GetItemCount(), 2);
    EXPECT_EQ(m_frame->MessageText().toStdString(), " "); // not the removed row's path
    EXPECT_TRUE(count->isHidden());

    QMenu* view = nullptr;
    for (QMenu* menu : m_frame->menuBar()->findChildren<QMenu*>())
        if (menu->title() == QStringLiteral("&View"))
            view = menu;
    ASSERT_NE(view, nullptr);
    view->popup(m_frame->mapToGlobal(QPoint(10, 10)));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(view));
    view->setActiveAction(view->actions().front()); // the pointer on Toolbar: its prompt shows
    EXPECT_EQ(m_frame->MessageText().toStdString(), "Show or hide the toolbar");
    view->hide();
    EXPECT_EQ(m_frame->MessageText().toStdString(), " ");
}

TEST_F(ViewTest, ContextMenuOnlyInsideTheClientArea)
{
    std::vector<std::string> items;
    CTavrelView::SetContextMenuRunner([&](QMenu& menu, const QPoint&) {
        ++m_contextMenus;
        for (QAction* action : menu.actions())
            items.push_back(action->text().toStdString() + (action->isEnabled() ? "" : " (disabled)"));
        return nullptr;
    });
    const QPoint inside = View().viewport()->mapToGlobal(QPoint(5, View().viewport()->height() - 5));
    const QPoint outside = View().mapToGlobal(QPoint(-20, -20));
    EXPECT_TRUE(View().ShowContextMenu(inside)); // below the rows, nothing selected
    EXPECT_EQ(items, (std::vector<std::string>{"&File Details", "&Change Dates..."}));
    EXPECT_FALSE(View().ShowContextMenu(outside));

    QContextMenuEvent mouse(QContextMenuEvent::Mouse, View().viewport()->mapFromGlobal(inside), inside);
    QApplication::sendEvent(View().viewport(), &mouse);
    QContextMenuEvent keyboard(QContextMenuEvent::Keyboard, QPoint(5, 5),
                               View().viewport()->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(View().viewport(), &keyboard);
    EXPECT_EQ(m_contextMenus, 3); // the keyboard's request shows it beside the focused row
}

TEST_F(ViewTest, ColumnClickSortsWithTheIndicator)
{
    QHeaderView* header = View().header();
    EXPECT_FALSE(header->isSortIndicatorShown());
    const int sizeX = header->sectionViewportPosition(1) + 5;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(sizeX, header->height() / 2));
    EXPECT_EQ(Process().Order.SortState, 2);
    EXPECT_TRUE(header->isSortIndicatorShown());
    EXPECT_EQ(header->sortIndicatorSection(), 1);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::AscendingOrder);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(sizeX, header->height() / 2));
    EXPECT_EQ(Process().Order.SortState, 3);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);

    View().OnColumnClick(0);
    EXPECT_EQ(Names(View()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt"}));
    EXPECT_EQ(header->sortIndicatorSection(), 0);
    // A gatherer's re-sort shows in the indicator as well.
    Process().Order.SortState = 1;
    SortFileList(View().List(), Process().Order);
    EXPECT_EQ(Names(View()), (std::vector<std::string>{"c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
}

TEST_F(ViewTest, CellTextsAlignmentAndImages)
{
    QAbstractItemModel* model = View().model();
    EXPECT_EQ(model->columnCount(), 6);
    const char* headings[] = {"File Name",          "Size",  "Last Modified Date", "Creation Date",
                              "Last Accessed Date", "Folder"};
    for (int column = 0; column < 6; ++column)
        EXPECT_EQ(model->headerData(column, Qt::Horizontal).toString().toStdString(), headings[column]);
    EXPECT_EQ(model->data(model->index(0, 0)).toString().toStdString(), "c.txt");
    EXPECT_EQ(model->data(model->index(0, 1), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignRight,
              Qt::AlignRight);
    EXPECT_FALSE(model->data(model->index(0, 0), Qt::DecorationRole).value<QPixmap>().isNull());
    // Modified and creation dates carry a time; last accessed is the date alone.
    const QString modified = model->data(model->index(0, 2)).toString();
    const QString accessed = model->data(model->index(0, 4)).toString();
    EXPECT_FALSE(accessed.isEmpty());
    EXPECT_TRUE(modified.startsWith(accessed) || accessed.size() < modified.size());
    EXPECT_LT(accessed.size(), modified.size());
}

// The Folder column: after the five, on by default, the file's folder, sorted by the whole path,
// hidden and shown again from the View menu, the choice kept in the settings; the last column
// shown takes the room left.
TEST_F(ViewTest, FolderColumnShowsSortsHidesAndIsKept)
{
    QHeaderView* header = View().header();
    QAbstractItemModel* model = View().model();
    ASSERT_FALSE(header->isSectionHidden(CListModel::kFolderColumn));
    EXPECT_EQ(model->data(model->index(0, CListModel::kFolderColumn)).toString().toStdString(),
              m_files.path());
    AddFile(View(), "z/a.txt");
    AddFile(View(), "m/b.txt");
    View().OnColumnClick(CListModel::kFolderColumn);
    EXPECT_EQ(Names(View()), (std::vector<std::string>{"a.txt", "b.txt", "c.txt", "b.txt", "a.txt"}));
    EXPECT_EQ(model->data(model->index(4, CListModel::kFolderColumn)).toString().toStdString(),
              m_files.path() + "/z");
    EXPECT_EQ(header->sortIndicatorSection(), CListModel::kFolderColumn);

    m_frame->resize(1400, 500);
    QTest::qWait(0);
    const auto rightEdge = [&](int column) {
        return header->sectionViewportPosition(column) + header->sectionSize(column);
    };
    EXPECT_EQ(rightEdge(CListModel::kFolderColumn), header->viewport()->width());

    ASSERT_TRUE(m_frame->RouteCommand(ID_VIEW_FOLDER_COLUMN));
    EXPECT_TRUE(header->isSectionHidden(CListModel::kFolderColumn));
    EXPECT_EQ(rightEdge(CListModel::kLastDateColumn), header->viewport()->width()); // now the last
    m_frame->UpdateCommandStates();
    ASSERT_NE(m_frame->CommandAction(ID_VIEW_FOLDER_COLUMN), nullptr);
    EXPECT_TRUE(m_frame->CommandAction(ID_VIEW_FOLDER_COLUMN)->isCheckable());
    EXPECT_FALSE(m_frame->CommandAction(ID_VIEW_FOLDER_COLUMN)->isChecked());
    SaveSettings();
    EXPECT_EQ(QSettings("Orrindale Software", "Tavrel").value("Settings/ShowFolderColumn").toInt(), 0);
    Process().ShowFolderColumn = 1;
    LoadSettings();
    EXPECT_EQ(Process().ShowFolderColumn, 0);
    CMainFrame again(&m_app.Document(), &m_app, &m_app.RecentFiles());
    EXPECT_TRUE(again.ActiveView()->header()->isSectionHidden(CListModel::kFolderColumn));

    ASSERT_TRUE(m_frame->RouteCommand(ID_VIEW_FOLDER_COLUMN));
    EXPECT_FALSE(header->isSectionHidden(CListModel::kFolderColumn));
}

// The view keeps the laid-out text of the cells it painted: what it paints must be what Qt's own
// delegate paints, on the first paint and on the next, for short, cut, right-aligned, empty and
// selected cells, after a date changed, after a column was narrowed and after the font changed;
// under Fusion and under Windows, both of which it keeps the texts under.
class CellPaintTest : public ViewTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(CellPaintTest, CellsPaintAsQtsOwnDelegatePaintsThem)
{
    const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(GetParam())));
    ASSERT_NE(style, nullptr) << GetParam();
    View().setStyle(style.get());
    AddFile(View(), "a name long enough to be cut short in the name column of the list.txt", 1234567);
    AddFile(View(),
            "\xc3\xbc"
            "n\xc3\xaf"
            "c\xc3\xb6"
            "d\xc3\xa9 \xe2\x98\x83 \xe5\x90\x8d\xe5\x89\x8d.txt",
            7);
    View().List().GetItemData(1)->m_ftCreation = win::FILETIME{}; // shows as an empty cell
    View().List().SetSelected(1, true);
    View().List().SetSelected(3, true);
    View().List().RedrawAll();
    View().resize(900, 300);

    QStyledItemDelegate qts;
    QAbstractItemDelegate* ours = View().itemDelegate();
    auto grab = [&] { return View().viewport()->grab().toImage(); };
    auto expectSame = [&](const char* when) {
        const QImage first = grab();
        const QImage again = grab();
        View().setItemDelegate(&qts);
        const QImage expected = grab();
        View().setItemDelegate(ours);
        EXPECT_TRUE(first == expected) << when << ": first paint";
        EXPECT_TRUE(again == expected) << when << ": next paint";
    };
    expectSame("as listed");
    View().List().GetItemData(0)->m_ftLastWrite = View().List().GetItemData(2)->m_ftLastWrite;
    View().List().RedrawItems(0, 0);
    expectSame("a date changed");
    View().header()->resizeSection(0, 70);
    View().header()->resizeSection(1, 40);
    expectSame("columns narrowed");
    QFont larger = View().font();
    larger.setPointSizeF(larger.pointSizeF() * 1.5);
    View().setFont(larger);
    expectSame("a larger font");
    const auto* delegate = dynamic_cast<const CListDelegate*>(ours);
    ASSERT_NE(delegate, nullptr);
    EXPECT_TRUE(delegate->KeepsTextsUnder(style.get())) << GetParam();
    View().setStyle(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Styles, CellPaintTest, ::testing::Values("Fusion", "Windows"));

} // namespace

namespace {
// Typing a name's first letters moves the focus to the next row whose name begins with them,
// selecting it alone; a pause starts a new search, a letter typed again steps to the next one.
TEST_F(ViewTest, TypeToFindMovesTheFocus)
{
    AddFile(View(), "sub/Beta.txt");
    AddFile(View(), "bravo.txt");
    SortFileList(View().List(), Process().Order); // a.txt, b.txt, Beta.txt, bravo.txt, c.txt
    ASSERT_EQ(Names(View()), (std::vector<std::string>{"a.txt", "b.txt", "Beta.txt", "bravo.txt", "c.txt"}));
    // Whichever cell was clicked last, the search is by name.
    const QModelIndex dateCell = View().model()->index(0, CListModel::kFirstDateColumn);
    QTest::mouseClick(View().viewport(), Qt::LeftButton, {}, View().visualRect(dateCell).center());
    ASSERT_EQ(View().currentIndex().column(), CListModel::kFirstDateColumn);
    const auto current = [&] { return View().currentIndex().row(); };
    QTest::keyClicks(&View(), "c");
    EXPECT_EQ(current(), 4);
    EXPECT_EQ(Selected(), (std::vector<int>{4}));
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(&View(), "br"); // case does not matter; the letters add up
    EXPECT_EQ(current(), 3);
    EXPECT_EQ(Selected(), (std::vector<int>{3}));
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(&View(), "b");
    EXPECT_EQ(current(), 1); // the next from the top after bravo, wrapping
    QTest::keyClicks(&View(), "b");
    EXPECT_EQ(current(), 2);
    QTest::qWait(QApplication::keyboardInputInterval() + 100);
    QTest::keyClicks(&View(), "zz"); // nothing matches: the focus stays
    EXPECT_EQ(current(), 2);
}
} // namespace
