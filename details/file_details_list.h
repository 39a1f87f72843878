#pragma once
// A list of the File Details pages (other version strings, dependent files): when the keyboard
// focus comes to it, assistive technology is told the row that has the focus, not the list alone.
#include <QTreeWidget>

class CDetailsList : public QTreeWidget {
    Q_OBJECT
  public:
    explicit CDetailsList(QWidget* parent);

  protected:
    void focusInEvent(QFocusEvent* event) override;
};
