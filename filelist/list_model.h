#pragma once
// The Qt model over the list control. The control is the truth: the model answers the view's
// questions from it (cell texts computed on demand by the format functions, never stored), turns
// the control's announcements into model signals (one per batch of inserts, one layout change
// per sort). The selection lives in the control: the view's CListSelectionModel writes the user's
// choices into it, and the model tells the view when flags change so that it redraws.
#include "core/display_formats.h"
#include <QAbstractTableModel>
#include <QHash>
#include <QPixmap>

#include "filelist/list_control.h"
#include "filelist/sorting.h"

#include <vector>

class CFileList;

class CListModel : public QAbstractTableModel, private IListObserver {
    Q_OBJECT
  public:
    static constexpr int kColumnCount = 6;
    static constexpr int kSizeColumn = 1;
    static constexpr int kFirstDateColumn = 2;            // the dates fill the columns from here
    static constexpr int kLastDateColumn = 4;             // to here
    static constexpr int kFolderColumn = ::kFolderColumn; // the file's folder, sorted by the whole path
    // Column widths in units of AveCharWidth.
    static constexpr int kColumnWidthChars[kColumnCount] = {22, 10, 18, 18, 18, 40};

    explicit CListModel(CFileList& fileList, QObject* parent = nullptr);
    ~CListModel() override;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // The text of one cell in formats: name, size, modified and creation date with time,
    // accessed date alone, folder. The view shows its cells in the settings' formats of the moment.
    static QString CellText(const CFileEntry& entry, int column, const DisplayFormats& formats);
    // The 16x16 image of an image index: the strip for 0-19, appended icons from 20 on.
    QPixmap Image(int imageIndex) const;

  signals:
    // The control's selected flags of rows first..last changed, by the user or by a command.
    void selectionStateChanged(int first, int last);
    // The number of rows changed.
    void countChanged();
    // Rows are about to be inserted, removed, reset or reordered (told before the model's own
    // signal, while row numbers still mean what they did).
    void aboutToChangeRows();
    // A sort is about to reorder the rows (told before layoutAboutToBeChanged).
    void aboutToReorder();
    // A sort reordered the rows.
    void reordered();

  private:
    void OnRowsAboutToBeInserted(int first, int count) override;
    void OnRowsInserted(int first, int count) override;
    void OnRowsAboutToBeRemoved(int first, int count) override;
    void OnRowsRemoved(int first, int count) override;
    void OnAboutToReset() override;
    void OnReset() override;
    void OnRowsChanged(int first, int last) override;
    void OnRowDatesChanged(int first, int last) override;
    void OnSelectionChanged(int first, int last) override;
    void OnAboutToReorder() override;
    void OnReordered(const std::vector<int>& newIndexOfOld) override;

    CFileList& m_fileList;
    CListControl& m_list;
    int m_nRows = 0; // rows announced to the view
    QModelIndexList m_reorderFrom;
    mutable QHash<int, QPixmap> m_images;
};
