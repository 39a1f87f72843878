#pragma once
// File Details: a modal tabbed sheet that describes one file. The General page is always there;
// the Version page when the file has a version text, the Dependent Files page when its module
// list builds with an entry. Each page fills itself when first shown. Nothing on it changes the
// file or the list.
#include "details/examined_file.h"
#include "kit/modal_dialog.h"

#include <QFont>

#include <vector>

struct CFileEntry;
class CFileDetailsPage;
class QTabWidget;

class CFileDetails : public CModalDialog {
    Q_OBJECT
  public:
    // entry: the file described; not owned, it outlives the sheet. Decides the pages, which walks
    // the file's modules once.
    CFileDetails(const CFileEntry* entry, QWidget* parent);
    ~CFileDetails() override;

    const CFileEntry* FileEntry() const { return m_pEntry; }
    // What the sheet read of the file when it was made, for its pages.
    const ExaminedFile& Examined() const { return m_examined; }
    // The file name's font on the General page.
    const QFont& BoldFont() const { return m_boldFont; }

    QTabWidget* Tabs() const { return m_pTabs; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    CFileDetailsPage* Page(int index) const;

  protected:
    // The first showing makes the first page active, which fills it with the sheet laid out.
    void showEvent(QShowEvent* event) override;
    void setVisible(bool visible) override;

  private:
    void AddPage(CFileDetailsPage* page);
    // A sheet opened from a page of another sheet opens offset from it.
    void PlaceOverOwnerSheet();
    void OnCurrentChanged(int index);

    const CFileEntry* m_pEntry;
    ExaminedFile m_examined;
    QFont m_boldFont;
    QTabWidget* m_pTabs = nullptr;
    std::vector<CFileDetailsPage*> m_pages; // owned by the tab widget
    bool m_bShown = false;
    bool m_bPlaced = false;
};
