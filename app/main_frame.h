#pragma once
// CMainFrame: the program's only top-level window, around the list view: the menu, a movable
// toolbar, a one-pane status bar; it restores its placement at creation and stores it at close,
// accepts dropped files, and routes every command view, frame, application.
//
// What other subsystems use:
//   ActiveView()            the list view (never null once the frame exists).
//   SetMessageText(text)    the status bar's one pane, redrawn at once.
//   OnDropFiles(urls)       gathers the dropped URLs (text/uri-list, or text/plain one path a
//                           line) into the list; called from the frame's drop handling.
// Its commands are the subsystems' (app/command_routes.cpp puts its table together).
#include "core/cmd_target.h"
#include "kit/window_host.h"

#include <QKeySequence>
#include <QList>
#include <QMainWindow>
#include <QUrl>

#include <map>
#include <vector>

class CRecentFileList;
class CTavrelDoc;
class CTavrelView;
class CStatusPane;
class QLabel;
class QMenu;
class QToolBar;

class CMainFrame : public QMainWindow, public CCmdTarget, public IWindowHost {
    Q_OBJECT
  public:
    // app: the last target of the command route (may be null); recentFiles: the entries shown
    // in the File menu (may be null).
    CMainFrame(CTavrelDoc* document, CCmdTarget* app, CRecentFileList* recentFiles,
               QWidget* parent = nullptr);
    ~CMainFrame() override;

    CTavrelView* ActiveView() const { return m_pView; }

    // The status bar's one pane; the idle text is a single space.
    void SetMessageText(const QString& text) override;
    void SetResultText(const QString& text) override;
    QString MessageText() const;
    void SetIdleMessage() override;

    // The view's list, the frame as status line and parent of dialogs, the document and the
    // recent-file list.
    CommandContext Context() const override;

    void OnDropFiles(const QList<QUrl>& urls);

    // Runs a command along the route view, frame, application. False when no table
    // names it, or its handler declined.
    bool RouteCommand(unsigned id) override;
    // Tells the user that a command ran out of memory and was ended (what: the command's name).
    void ReportOutOfMemory(const QString& what);
    // The enabling of a command: the rule of the first table on the route that names it; a
    // command that no table names is disabled.
    bool IsCommandEnabled(unsigned id) const;
    // Re-evaluates every action's enabling (and the check marks of the bar toggles).
    void UpdateCommandStates();
    // The menu or toolbar action of a command (the recent-file placeholder for its first id).
    QAction* CommandAction(unsigned id) const;
    // The actions that show the recent-file entries, newest first.
    const std::vector<QAction*>& RecentFileActions() const { return m_recentActions; }
    QToolBar* ToolBar() const { return m_pToolBar; }
    QMenu* FileMenu() const { return m_pFileMenu; }

    // The stored placement applied to this window (fit: fitted to the primary screen first).
    // False when nothing usable is stored: the window keeps its default place and size.
    bool RestoreWindowPlacement(bool fit);
    void SaveWindowPlacement() const;
    // Shows the window in the restored state (maximized when it was stored so).
    void ShowFrame();

    // Rebuilds the File menu's recent-file entries from the list.
    void UpdateRecentFileMenu();

    void ToggleToolbar() override;
    void ToggleStatusBar() override;
    void CloseWindow() override { close(); }
    QWidget* HostWindow() override { return this; }
    void PlaceStatusWidget(QWidget* widget) override;

  signals:
    // The window was closed: the application's message loop ends.
    void closed();

  protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    void BuildMenus();
    void BuildToolBar();
    void BuildAccelerators();
    // keys: shortcuts shown beside the item and bound for the whole window.
    QAction* MakeAction(unsigned id, const QString& text, const QList<QKeySequence>& keys = {});
    void Trigger(unsigned id);
    // A command's prompt in the pane; an empty prompt afterwards brings the idle text back.
    void ShowPrompt(const QString& prompt);
    void ShowPaneText(const QString& text);
    // The frame's outer margins (zero until the window manager has framed the window).
    QSize FrameMargins() const;
    int CaptionHeight() const;
    // Gives the restored outer frame its size once the margins are known.
    void ApplyRestoredFrame();

    CTavrelDoc* m_pDocument;
    CCmdTarget* m_pApp;
    CRecentFileList* m_pRecentFiles;
    CTavrelView* m_pView = nullptr; // owned as the central widget
    QToolBar* m_pToolBar = nullptr;
    QMenu* m_pFileMenu = nullptr;
    CStatusPane* m_pPane = nullptr;
    QLabel* m_pSelectedCount = nullptr; // "N selected", owned by the status bar
    QAction* m_pRecentPlaceholder = nullptr;
    std::map<unsigned, QAction*> m_actions;
    std::vector<QAction*> m_recentActions;
    std::vector<QAction*> m_accelerators;
    bool m_bStartMaximized = false;
    bool m_bPromptShown = false;
    QString m_strResult;   // the last command's result, shown again after a prompt
    QRect m_restoredFrame; // outer frame still to be matched once the margins are known
    QRect m_normalFrame;   // the last outer frame of the normal (not maximized) window
};
