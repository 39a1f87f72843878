#pragma once
// The Dependent Files page: every module the file needs, directly or through other modules, one
// row each in ascending order, with how it was found; a module that was not found, is built for
// another machine or is not a module is a row that says so, its tooltip naming the folders looked
// in. "Missing only" leaves only those. A double click on a row of a file opens a File Details
// sheet of its own for that module, modal over this page.
#include "details/file_details_page.h"

#include <vector>

class QCheckBox;
class QModelIndex;
class QTreeWidget;
struct DependentRow;

class CFileDependent : public CFileDetailsPage {
    Q_OBJECT
  public:
    explicit CFileDependent(CFileDetails* sheet);

    QTreeWidget* List() const { return m_pList; }
    QCheckBox* MissingOnly() const { return m_pMissingOnly; }
    // Made for an ELF file when the environment sets LD_LIBRARY_PATH; nullptr otherwise.
    QCheckBox* LibraryPath() const { return m_pLibraryPath; }

    // The words of a row: the text of its second column, and its tooltip.
    static QString FoundText(const DependentRow& row);
    static QString ToolTipText(const DependentRow& row);

  protected:
    void Fill() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // Opens the nested sheet for the module of the row; nothing when it no longer exists.
    void OnDblClk(const QModelIndex& index);
    void ShowMissingOnly(bool missingOnly);
    const DependentRow* RowOf(const QModelIndex& index) const;
    // The rows shown: the sheet's, with or without LD_LIBRARY_PATH as the switch says.
    const std::vector<DependentRow>& Rows() const;

    QTreeWidget* m_pList = nullptr;
    QCheckBox* m_pMissingOnly = nullptr;
    QCheckBox* m_pLibraryPath = nullptr;
};
