#pragma once
// What the application object owns for the whole run and the windows of every subsystem share:
// the printer, so that the choices made in Print Setup and in the print dialog reach every later
// print and preview; the one help window; the folder of the help pages in the user's language.
// CTavrelApp holds one; a test holds its own. While several live, the newest is the one asked.
#include "platform/non_copyable.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>

class CHelpWindow;
class QPrinter;

class CAppServices : CNonCopyable {
  public:
    CAppServices();
    // Frees the printer and closes the help window, while the application still exists.
    ~CAppServices();

    // The newest that lives, or null when none does.
    static CAppServices* Current();

    // Made on first use: high resolution, the default printer.
    QPrinter& Printer();

    // The help window while it is open; the window is made and shown by CHelpWindow::Show.
    CHelpWindow* HelpWindow() const;
    void SetHelpWindow(CHelpWindow* window);

    // The folder with a translation's own help pages; empty when there is none.
    const QString& HelpFolder() const { return m_helpFolder; }
    void SetHelpFolder(const QString& folder) { m_helpFolder = folder; }

  private:
    CAppServices* m_previous = nullptr;
    std::unique_ptr<QPrinter> m_printer;
    QPointer<QWidget> m_helpWindow;
    QString m_helpFolder;
};

// The printer of the application object that lives (one does while any command runs).
QPrinter& AppPrinter();
