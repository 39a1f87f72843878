#pragma once
// A gather started by a command: the wait cursor for its whole length, the count of files added
// in the status bar a few times a second with the window kept painted, the window's close held
// off until the gather ends, and each single file the user named entered in the recent-file list.
// Keys and clicks are shut out while it runs, except Esc and the Stop button beside the count,
// which end it early: the files found so far stay, and the status bar says how many.
#include "core/command.h"
#include "filelist/list_busy.h"
#include "gathering/gatherer.h"
#include "gathering/recent_batch.h"
#include "kit/wait_cursor.h"
#include "platform/non_copyable.h"

#include <memory>

class IWindowHost;
class CTavrelDoc;
class QObject;
class QPushButton;

// The walk's two settings as they stand now (Options may have changed them since the last gather).
GatherOptions GatherOptionsFromSettings();

class CGatherSession : private CNonCopyable {
  public:
    // Gathers into context.list (which must be set), reporting to the context's host.
    explicit CGatherSession(const CommandContext& context);
    ~CGatherSession();

    CGatherer& Gatherer() { return m_gatherer; }
    // Sorts once, enters the gather's files in the recent-file list, and puts the status bar back
    // to idle when it showed a count.
    void Finish();
    // Ends the gather early (what Esc and the Stop button do).
    void Cancel() { m_gatherer.Cancel(); }

  private:
    void ShowProgress(int filesAdded);
    // Paints and answers the window system, and lets Esc and the Stop button through.
    void Poll();
    void FlushRecentFiles();

    CWaitCursor m_wait;
    // Events are processed while the gather runs: a drop that arrives then waits for its end
    // rather than start a second gather on the same list.
    CListBusy::CHold m_busy;
    IWindowHost* m_host;
    CTavrelDoc* m_pDocument;
    CRecentBatch m_recent;
    std::unique_ptr<QObject> m_closeGuard;
    std::unique_ptr<QPushButton> m_pStop;
    std::unique_ptr<QObject> m_inputGate;
    int m_nUncaught = 0;
    CGatherer m_gatherer;
};
