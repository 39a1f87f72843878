#pragma once
// The About dialog: the program's name and version, the maker's block and a small animation of
// 20 frames drawn where icon control 130 stood. Frames 0-3 stay 9 ticks each, then frames 4-19
// cycle one tick each; a tick is 200 ms.
#include "kit/modal_dialog.h"

#include <QPixmap>
#include <QRect>
#include <QTimer>

class CAboutDialog : public CModalDialog {
    Q_OBJECT
  public:
    static constexpr int kFrameCount = 20;
    static constexpr int kTickMs = 200;

    explicit CAboutDialog(QWidget* parent = nullptr);

    // One tick of the animation timer: advances the frame and asks for the icon area to be drawn.
    void OnTimer();

    int Frame() const { return m_nFrame; }
    const QRect& IconRect() const { return m_rcIcon; }
    const QTimer& Timer() const { return m_timer; }

  protected:
    void OnInitDialog() override;
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap m_hIcon;         // the picture of the frame last loaded
    int m_nFrame = 0;        // current frame, 0-19
    int m_nLoadedFrame = -1; // the frame whose picture m_hIcon holds
    QRect m_rcIcon;          // where the animation is drawn, in the dialog's coordinates
    int m_nDelay = 0;        // ticks spent on the current frame while it is below 4
    QTimer m_timer;
};
