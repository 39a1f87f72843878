#pragma once
// The Version page: the numeric file and product versions, the description and copyright, and
// the other standard version strings of the file's first translation in a two-column list. For an
// ELF file, what it carries for its loader in the same list.
#include "details/file_details_page.h"

#include <string>
#include <utility>
#include <vector>

class QLabel;
class QTreeWidget;

class CFileVersion : public CFileDetailsPage {
    Q_OBJECT
  public:
    explicit CFileVersion(CFileDetails* sheet);

  protected:
    void Fill() override;

  private:
    // The two-column list, headed and sized, with the rows given.
    void FillList(const std::vector<std::pair<std::string, std::string>>& strings);

    QLabel* m_pFileVersion = nullptr;
    QLabel* m_pProductVersion = nullptr;
    QLabel* m_pDescription = nullptr;
    QLabel* m_pCopyright = nullptr;
    QTreeWidget* m_pList = nullptr;
};
