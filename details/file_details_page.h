#pragma once
// A page of the File Details sheet: filled from the sheet's file entry when it is first shown,
// and kept as it is for the rest of the sheet's run.
#include <QLabel>
#include <QWidget>

class CFileDetails;
class QGridLayout;
class QTreeWidget;

class CFileDetailsPage : public QWidget {
    Q_OBJECT
  public:
    // templateId names the page (its objectName) and caption is its tab's text.
    CFileDetailsPage(unsigned templateId, const QString& caption, CFileDetails* sheet);

    // The sheet made this page the current one. Fills it the first time only.
    void OnSetActive();
    bool IsFilled() const { return m_bFilled; }

  protected:
    virtual void Fill() = 0;
    CFileDetails* Sheet() const { return m_pSheet; }
    // The page at its place in the sheet with its layout done, so that controls have their widths.
    void LayOutNow();

    // A value of the page, named id, that shows its text as it is (never as rich text). It is
    // read-only but reached with Tab and selectable, so that a screen reader reads it with its
    // caption and the text can be copied.
    template <class Label = QLabel> Label* NewValueLabel(unsigned id)
    {
        auto* label = new Label(this);
        label->setObjectName(QString::number(id));
        label->setTextFormat(Qt::PlainText);
        label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
        label->setFocusPolicy(Qt::StrongFocus);
        return label;
    }
    // A caption and its value on the next row of grid. The caption labels the value for assistive
    // technology, which reads them together, and stands at the top beside a value of several lines.
    void AddCaptionedLine(QGridLayout* grid, int& row, const QString& caption, QLabel* value);
    // An empty list without a header, named id, in a group box titled title (its parentWidget()):
    // the page gives it its columns when it is filled.
    QTreeWidget* NewGroupedList(const QString& title, unsigned id);

  private:
    CFileDetails* m_pSheet;
    bool m_bFilled = false;
};
