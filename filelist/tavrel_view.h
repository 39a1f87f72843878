#pragma once
// CTavrelView: the program's one window on the file list, a five-column report (File Name,
// Size, Last Modified Date, Creation Date, Last Accessed Date) over the list control, and the
// command target for everything that works on the list.
//
// What other subsystems use:
//   FileList()   the rows and their operations (AddFileEntry, RemoveItems, Refresh, ...);
//                gatherers add through FileList().AddFileEntry(CListControl::kAppend, data, path)
//                inside a CListBatch, then call SortFileList(List(), order) once per batch.
//   List()       the list control: rows in display order, records, selection.
//   Context()    what its commands work on: the view as IListWindow and as the parent of their
//                dialogs, its host's status line and route (null when the view stands alone, as
//                in tests) and the document.
// Its commands are the subsystems' (app/command_routes.cpp puts its table together and hands it
// over in the Setup), and it knows its host only as an IWindowHost.
#include "core/cmd_target.h"
#include "filelist/file_list.h"
#include "filelist/list_window.h"

#include <QElapsedTimer>
#include <QPersistentModelIndex>
#include <QTreeView>

#include <functional>
#include <memory>

class CListDelegate;
class CListModel;
class CListSelectionModel;
class IStatusLine;
class IWindowHost;
class CTavrelDoc;
class QItemSelectionModel;
class QMenu;

class CTavrelView : public QTreeView, public CCmdTarget, public IListWindow {
    Q_OBJECT
  public:
    // What the view is built with: the commands on its rows, the reader of its rows' own icons,
    // and its host and document (both null when the view stands alone).
    struct Setup {
        std::span<const Command> commands;
        CFileList::OwnIconReader readOwnIcon = nullptr;
        IWindowHost* host = nullptr;
        CTavrelDoc* document = nullptr;
    };
    explicit CTavrelView(const Setup& setup, QWidget* parent = nullptr);
    ~CTavrelView() override;

    CFileList& FileList() override { return m_fileList; }
    const CFileList& FileList() const override { return m_fileList; }
    CListControl& List() override { return m_fileList.List(); }
    const CListControl& List() const override { return m_fileList.List(); }
    CListCommandState& CommandState() override { return m_commandState; }
    const CListCommandState& CommandState() const override { return m_commandState; }
    IStatusLine* StatusLine() const;
    // The selection is the control's (List().IsSelected, GetSelectedRanges); the view's
    // selection model writes into it and mirrors it for Qt's own questions.

    // The list, its status line, the view as the parent of dialogs, the host and the document.
    CommandContext Context() const override;

    void SyncSelection() override;
    void RepaintRows() override;
    // The date columns take the width the format needs, the Size column the width of the
    // largest size in the list (never less than at the start).
    void FitColumnsToFormats() override;
    // Type-to-find: the letters typed within the keyboard input interval make the name searched
    // for, in the name column whichever cell has the focus; the next row whose name begins with
    // them takes the focus and the selection. A letter typed again and again steps through the
    // names that begin with it.
    void keyboardSearch(const QString& search) override;
    void ShowFolderColumn() override;
    void FocusRow(int row) override;
    void CommandStateChanged() override { emit commandStateChanged(); }
    void SetListFile(const std::string& file) override { m_strListFile = file; }
    const std::string& ListFile() const override { return m_strListFile; }

    // A click on a column heading: sort by it (ascending, or descending when it was ascending).
    void OnColumnClick(int column);
    // The list's context menu at a point in screen coordinates; shown only when the point lies
    // inside the view. Returns whether it was shown.
    bool ShowContextMenu(const QPoint& globalPos);
    // Shift+F10 or the Menu key: the list's menu beside the focused row.
    void ShowKeyboardContextMenu();
    QPoint KeyboardMenuPoint();
    // The rows are one flat list, all as high as the first: where a row lies follows from its
    // number. The tree looks a row up among its items one by one from the last it was asked for,
    // which a jump across a million rows (End, Shift+End) paid several times over.
    QRect visualRect(const QModelIndex& index) const override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    // Whether a cell's text is wider than the cell shows (it is drawn cut, with an ellipsis).
    bool IsCellCut(const QModelIndex& index) const;

    // Tests answer the context menu instead of showing it: the runner gets the menu and returns
    // the chosen action (or null). Null runner: the real menu.
    using ContextMenuRunner = std::function<QAction*(QMenu& menu, const QPoint& globalPos)>;
    static void SetContextMenuRunner(ContextMenuRunner runner);

  signals:
    // The row count or the selection changed: commands' enabling may have changed.
    void commandStateChanged();

  protected:
    // Rows are drawn selected from the control's flags: asking the selection model would cost a
    // pass over every range of a scattered selection for each cell painted.
    void drawRow(QPainter* painter, const QStyleOptionViewItem& option,
                 const QModelIndex& index) const override;
    QItemSelectionModel::SelectionFlags selectionCommand(const QModelIndex& index,
                                                         const QEvent* event = nullptr) const override;
    QItemSelectionModel::SelectionFlags MouseSelectionCommand(const QModelIndex& index,
                                                              const QMouseEvent& mouse) const;
    // Repaints and tells accessibility of the first selected cell, without the base's walk over
    // every cell of the change.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    void focusInEvent(QFocusEvent* event) override;
    // The rows from the rectangle's top to its bottom as one range: the tree's own version makes a
    // range per row (Shift+End over a million rows made a million).
    void setSelection(const QRect& rect, QItemSelectionModel::SelectionFlags command) override;
    // Repaints only the changed rows in sight: the base finds the area to repaint cell by cell,
    // which over thousands of rows changed at once costs more than the change itself.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    // After a sort the rows moved but stayed as many: the items the tree laid out name rows by
    // number and still hold, so only the geometry and the paint are brought up to date.
    void doItemsLayout() override;
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool viewportEvent(QEvent* event) override;

    // A column's width when the view is created: its width in AveCharWidth units, widened where
    // the heading or a cell of the current formats would not fit.
    int InitialColumnWidth(int column) const;

  private:
    // A command chosen in the list (a key, a double click, the context menu).
    void RunCommand(unsigned id);
    void EchoSelection();
    int ColumnPadding() const;
    // The width the Size column needs for the largest size among rows first..last.
    int SizeColumnWidthFor(int first, int last) const;
    // Widens the Size column where a size among rows first..last would be cut.
    void WidenSizeColumn(int first, int last);
    void UpdateSortIndicator();
    // Whether index is one of the rows laid out as one flat list of even height (or no index).
    bool IsFlatRow(const QModelIndex& index) const;
    // The top of a row in the viewport.
    int RowTop(int row) const;

    IWindowHost* m_host;
    CTavrelDoc* m_pDocument;
    CFileList m_fileList;
    std::unique_ptr<CListModel> m_model;
    std::unique_ptr<CListSelectionModel> m_selection;
    std::unique_ptr<QItemSelectionModel> m_headingSelection;
    std::unique_ptr<CListDelegate> m_delegate;
    // Whether a Ctrl+drag that began on this press selects or deselects the rows it passes.
    bool m_bCtrlDragSelects = true;
    QPersistentModelIndex m_pressedIndex; // the row the last press was on
    // Since the rows were last laid out they were only reordered (a pending layout ran first).
    bool m_bOnlyReordered = false;
    bool m_bKeyboardMenu = false; // the context menu being shown was opened from the keyboard
    int m_nLaidOutRowHeight = -1; // the row height of the last full layout
    // After the rows: a module's state may refer to them.
    CListCommandState m_commandState;

    std::string m_strListFile;
    QString m_strTyped;      // the letters typed so far for type-to-find
    QElapsedTimer m_typedAt; // when the last of them came
};
