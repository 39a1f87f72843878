#include "gathering/gather_session.h"

#include "core/process_state.h"
#include "core/recent_files.h"
#include "core/tavrel_doc.h"
#include "filelist/list_window.h"
#include "gathering/gather_texts.h"
#include "kit/window_host.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <exception>
#include <functional>

namespace {

// Painting is let through while a gather runs; a close request is not, because closing would
// take the list away from under the walk.
class CCloseGuard : public QObject {
  public:
    explicit CCloseGuard(QObject* target) : m_target(target)
    {
        if (m_target)
            m_target->installEventFilter(this);
    }
    ~CCloseGuard() override
    {
        if (m_target)
            m_target->removeEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_target && event->type() == QEvent::Close) {
            event->ignore();
            return true;
        }
        return false;
    }

  private:
    QObject* m_target;
};

// Shuts out keys and clicks while a gather runs, but for Esc, which cancels it, and the mouse on
// the Stop button. Events for a window are left to reach its widgets, where they are judged.
class CInputGate : public QObject {
  public:
    CInputGate(std::function<void()> cancel, std::function<QWidget*()> stopButton)
        : m_cancel(std::move(cancel)), m_stopButton(std::move(stopButton))
    {
        qApp->installEventFilter(this);
    }
    ~CInputGate() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!watched->isWidgetType())
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
                m_cancel();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove: {
            QWidget* stop = m_stopButton();
            return !(stop && watched == stop && stop->isEnabled());
        }
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletPress:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
            return true;
        default:
            return false;
        }
    }

  private:
    std::function<void()> m_cancel;
    std::function<QWidget*()> m_stopButton;
};

} // namespace

GatherOptions GatherOptionsFromSettings()
{
    return GatherOptions{Process().DeepFileOpen != 0, Process().FilterNonExes != 0};
}

CGatherSession::CGatherSession(const CommandContext& context)
    : m_busy(context.list->FileList().Busy()), m_host(WindowHost(context)), m_pDocument(context.document),
      m_recent(CRecentFileList::kMaxEntries),
      m_closeGuard(std::make_unique<CCloseGuard>(m_host ? m_host->HostWindow() : nullptr)),
      m_gatherer(
          context.list->FileList(), GatherOptionsFromSettings(),
          [this](const std::string& path) { m_recent.Add(path); },
          [this](int filesAdded) { ShowProgress(filesAdded); })
{
    m_nUncaught = std::uncaught_exceptions();
    m_inputGate = std::make_unique<CInputGate>([this] { Cancel(); }, [this] { return m_pStop.get(); });
    m_gatherer.SetPollSink([this] { Poll(); });
}

CGatherSession::~CGatherSession()
{
    // A gather ended by an exception has put the list back; the recent-file list stays as it was.
    if (std::uncaught_exceptions() > m_nUncaught)
        return;
    try {
        FlushRecentFiles();
    } catch (...) {
    }
}

void CGatherSession::ShowProgress(int filesAdded)
{
    if (!m_host)
        return;
    m_host->SetMessageText(GatherProgressText(filesAdded));
    if (!m_pStop) {
        m_pStop = std::make_unique<QPushButton>(GatherStopButtonText());
        m_pStop->setObjectName(QStringLiteral("GatherStop"));
        m_pStop->setCursor(Qt::ArrowCursor); // clickable under the wait cursor
        QObject::connect(m_pStop.get(), &QPushButton::clicked, [this] { Cancel(); });
        m_host->PlaceStatusWidget(m_pStop.get());
        m_pStop->show();
    }
}

void CGatherSession::Poll()
{
    if (m_pStop && m_gatherer.Cancelled())
        m_pStop->setEnabled(false);
    // Keys and clicks other than Esc and the Stop button are held back by the input gate.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void CGatherSession::FlushRecentFiles()
{
    m_recent.Flush([this](const std::string& path) {
        if (m_pDocument)
            m_pDocument->SetPathName(path, true);
    });
}

void CGatherSession::Finish()
{
    m_gatherer.Finish(Process().Order);
    FlushRecentFiles();
    m_pStop.reset();
    if (!m_host)
        return;
    // What the gather did stays in the status line until something else is shown there.
    if (m_gatherer.Cancelled())
        m_host->SetMessageText(GatherStoppedText(m_gatherer.FilesAdded()));
    else
        m_host->SetMessageText(GatherAddedText(m_gatherer.NewRows(), m_gatherer.AlreadyListed()));
}
