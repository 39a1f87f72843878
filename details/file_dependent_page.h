#pragma once
// The Dependent Files page: every module the file needs, directly or through other modules, one
// row each in ascending order. A double click on a row opens a File Details sheet of its own for
// that module, modal over this page.
#include "details/file_details_page.h"

class QModelIndex;
class QTreeWidget;

class CFileDependent : public CFileDetailsPage {
    Q_OBJECT
  public:
    explicit CFileDependent(CFileDetails* sheet);

    QTreeWidget* List() const { return m_pList; }

  protected:
    void Fill() override;

  private:
    // Opens the nested sheet for the module of the row; nothing when it no longer exists.
    void OnDblClk(const QModelIndex& index);

    QTreeWidget* m_pList = nullptr;
};
