#pragma once
// The help window: the bundled HTML pages in a browser with Contents, Back and Forward. One
// window for the application (its CAppServices keeps it); asking for a topic shows it and brings
// the window forward.
#include "kit/help.h"

#include <QUrl>
#include <QWidget>

class QTextBrowser;

class CHelpWindow : public QWidget {
    Q_OBJECT
  public:
    // The page of a topic (the contents for a number that names none).
    static QUrl PageFor(HelpTopic topic);
    // Shows topic in the application's help window, creating it when needed. Returns the window.
    static CHelpWindow* Show(HelpTopic topic);
    // The help window if one is open.
    static CHelpWindow* Instance();

    explicit CHelpWindow(QWidget* parent = nullptr);
    ~CHelpWindow() override;

    void ShowTopic(HelpTopic topic);
    // Sizes the window to fit the free area of the screen near shows (the primary one when null)
    // and centres it there.
    void PlaceOnScreen(const QWidget* near);
    QTextBrowser* Browser() const { return m_browser; }

  private:
    // Leaves the dialog that the window was shown in, as a window of its own.
    void StandAlone();

    QTextBrowser* m_browser = nullptr;
};
