#pragma once
// The status bar's message pane: a text wider than the pane is shown with an ellipsis in its
// middle, so that both its start and its end (the file name of a long path) stay in view; the
// whole text stays the label's text (for the accessibility interface) and is the tooltip.
// To a screen reader the pane is the status bar's notification: a command's result is announced
// as it appears, the prompts and paths shown in between are not.
#include <QLabel>

class CStatusPane : public QLabel {
    Q_OBJECT
  public:
    explicit CStatusPane(QWidget* parent);
    void SetFullText(const QString& text);
    // Has the text shown read out, as a notification that appears.
    void Announce();
    // The pane takes the room the status bar gives it; a long text never widens the window.
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    QRect TextArea() const;
    QString ShownText() const;
    void UpdateToolTip();
};
