#pragma once
// The General page: the file's icon, name, type, folder, version, size, three dates and the
// attribute check boxes, which show the attributes but cannot change them.
#include "details/file_details_page.h"

#include <QFrame>

// A line between groups of values, read as a separator: Qt reads a plain QFrame as a border.
class CSeparatorLine : public QFrame {
    Q_OBJECT
  public:
    using QFrame::QFrame;
};

class CElidedLabel;
class QCheckBox;
class QLabel;

class CFileGeneral : public CFileDetailsPage {
    Q_OBJECT
  public:
    explicit CFileGeneral(CFileDetails* sheet);

  protected:
    void Fill() override;

  private:
    // The check boxes from the entry's attributes.
    void DoDataExchange();

    QLabel* m_pIcon = nullptr;
    CElidedLabel* m_pName = nullptr;
    QLabel* m_pType = nullptr;
    CElidedLabel* m_pLocation = nullptr;
    QLabel* m_pVersion = nullptr;
    QLabel* m_pSize = nullptr;
    QLabel* m_pModified = nullptr;
    QLabel* m_pCreated = nullptr;
    QLabel* m_pAccessed = nullptr;
    struct Attribute {
        QCheckBox* box;
        uint32_t bit;
    };
    std::vector<Attribute> m_attributes;
};
