#pragma once
// CTavrelView: the program's one window on the file list, a five-column report (File Name,
// Size, Last Modified Date, Creation Date, Last Accessed Date) over the list control, and the
// command target for everything that works on the list.
//
// What other subsystems use:
//   FileList()   the rows and their operations (AddFileEntry, RemoveItems, Refresh, ...);
//                gatherers add through FileList().AddFileEntry(CListControl::kAppend, data, path)
//                inside a CListBatch, then call SortFileList(List()) once per batch.
//   List()       the list control: rows in display order, records, selection.
//   StatusLine() the status line to write to (SetMessageText, SetIdleMessage), null when the
//                view stands alone (tests); MainFrame() the frame itself, for dialogs' parents.
//   GetDocument() the document; SetPathName(path, true) enters a file into the recent-file list.
//   The view itself is the parent widget for dialogs that its commands open.
// The command handlers below whose bodies live in another subsystem's folder are marked with it.
#include "app/cmd_target.h"
#include "filelist/file_list.h"

#include <QTreeView>

#include <functional>
#include <memory>

class CListModel;
class CListSelectionModel;
class CChangeDatesUndo;
class CListPrint;
class CMainFrame;
class IStatusLine;
class CTavrelDoc;
class QMenu;

class CTavrelView : public QTreeView, public CCmdTarget {
    Q_OBJECT
    DECLARE_MESSAGE_MAP(CTavrelView)
  public:
    explicit CTavrelView(CMainFrame* frame = nullptr, CTavrelDoc* document = nullptr,
                         QWidget* parent = nullptr);
    ~CTavrelView() override;

    CFileList& FileList() { return m_fileList; }
    const CFileList& FileList() const { return m_fileList; }
    CListControl& List() { return m_fileList.List(); }
    const CListControl& List() const { return m_fileList.List(); }
    CMainFrame* MainFrame() const { return m_pFrame; }
    IStatusLine* StatusLine() const;
    // The selection is the control's (List().IsSelected, GetSelectedRanges); the view's
    // selection model writes into it and mirrors it for Qt's own questions.
    CTavrelDoc* GetDocument() const { return m_pDocument; }
    CListModel* Model() const { return m_model.get(); }

    // Enabling rules.
    bool HasRows() const;      // the list has at least one row
    bool HasSelection() const; // at least one row is selected

    // Edit menu.
    void OnSelectAll();
    void OnInvertSelection();
    void OnRemoveItems();
    void OnRemoveAllItems();
    void OnRefresh();
    // View menu.
    void OnFileDetails(); // details/view_file_details.cpp
    void OnOptions();
    // After the size or date format changed: the date columns take the width the format needs,
    // the Size column the width of the largest size in the list (never less than at the start).
    void FitColumnsToFormats();
    // Date menu.
    void OnChangeDates(); // dates/view_change_dates.cpp
    // Whether Change Dates is under way (its dialogs run the event loop): files dropped meanwhile
    // wait for it to end, so that no row comes or moves under it. dates/view_change_dates.cpp
    static bool IsChangingDates();
    // Edit menu: the dates the last Change Dates replaced, put back.
    void OnUndoChangeDates();        // dates/view_change_dates.cpp
    bool CanUndoChangeDates() const; // dates/view_change_dates.cpp
    // File menu.
    void OnExport();           // output/view_export.cpp
    void OnSaveFileList();     // gathering/view_save_file_list.cpp
    void OnFilePrint();        // output/view_print.cpp
    void OnFilePrintDirect();  // output/view_print.cpp
    void OnFilePrintPreview(); // output/view_print.cpp
    // The printer fonts and measures of the current or last print job.
    CListPrint& PrintState(); // output/view_print.cpp
    // The file list the rows were last read from or saved to (empty when none, or once the list
    // was emptied): print jobs are named after it.
    void SetListFile(const std::string& file) { m_strListFile = file; }
    const std::string& ListFile() const { return m_strListFile; }

    // A click on a column heading: sort by it (ascending, or descending when it was ascending).
    void OnColumnClick(int column);
    // The list's context menu at a point in screen coordinates; shown only when the point lies
    // inside the view. Returns whether it was shown.
    bool ShowContextMenu(const QPoint& globalPos);
    // Shift+F10 or the Menu key: the list's menu beside the focused row.
    void ShowKeyboardContextMenu();
    QPoint KeyboardMenuPoint();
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
    // Repaints and tells accessibility of the first selected cell, without the base's walk over
    // every cell of the change.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;
    // Repaints only the changed rows in sight: the base finds the area to repaint cell by cell,
    // which over thousands of rows changed at once costs more than the change itself.
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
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

    CMainFrame* m_pFrame;
    CTavrelDoc* m_pDocument;
    CFileList m_fileList;
    std::unique_ptr<CListModel> m_model;
    std::unique_ptr<CListSelectionModel> m_selection;
    // Whether a Ctrl+drag that began on this press selects or deselects the rows it passes.
    bool m_bCtrlDragSelects = true;
    // Shared only so that this header needs no more than the class's name.
    std::shared_ptr<CListPrint> m_pPrintState;
    std::shared_ptr<CChangeDatesUndo> m_pDatesUndo; // made by the first Change Dates

    std::string m_strListFile;
};
