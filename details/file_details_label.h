#pragma once
// A one-line value of the File Details pages that may be longer than the page is wide (a path, a
// name): shown with its middle elided when it does not fit, the whole text in its tooltip.
// text() is always the whole text.
#include <QLabel>

class CElidedLabel : public QLabel {
    Q_OBJECT
  public:
    explicit CElidedLabel(QWidget* parent);

    void SetFullText(const QString& text);
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
