#include "gathering/gather_session.h"

#include "app/main_frame.h"
#include "app/recent_files.h"
#include "app/settings.h"
#include "app/tavrel_doc.h"
#include "filelist/tavrel_view.h"
#include "gathering/gather_texts.h"

#include <QCoreApplication>
#include <QEvent>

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

} // namespace

GatherOptions GatherOptionsFromSettings()
{
    return GatherOptions{DeepFileOpen != 0, FilterNonExes != 0};
}

CGatherSession::CGatherSession(CTavrelView& view)
    : m_pFrame(view.MainFrame()), m_pDocument(view.GetDocument()), m_recent(CRecentFileList::kMaxEntries),
      m_closeGuard(std::make_unique<CCloseGuard>(m_pFrame)),
      m_gatherer(
          view.FileList(), GatherOptionsFromSettings(),
          [this](const std::string& path) { m_recent.Add(path); },
          [this](int filesAdded) { ShowProgress(filesAdded); })
{
    ++s_nRunning;
}

CGatherSession::~CGatherSession()
{
    --s_nRunning;
    // A gather cut short by an exception still enters what it added.
    try {
        FlushRecentFiles();
    } catch (...) {
    }
}

void CGatherSession::ShowProgress(int filesAdded)
{
    if (!m_pFrame)
        return;
    m_pFrame->SetMessageText(GatherProgressText(filesAdded));
    m_bShowedProgress = true;
    // Paint and answer the window system; clicks and keys wait until the gather is done.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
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
    m_gatherer.Finish();
    FlushRecentFiles();
    if (m_bShowedProgress && m_pFrame)
        m_pFrame->SetIdleMessage();
}
