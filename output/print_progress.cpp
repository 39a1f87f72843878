#include "output/print_progress.h"

#include "output/output_texts.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

// Shorter jobs finish without the dialog flashing up.
constexpr int kShowAfterMs = 500;

} // namespace

CPrintProgress::CPrintProgress(QWidget* parent) : m_dialog(std::make_unique<QProgressDialog>(parent))
{
    m_dialog->setWindowTitle(ResString(IDS_APP_TITLE));
    m_dialog->setWindowModality(parent ? Qt::WindowModal : Qt::ApplicationModal);
    m_dialog->setMinimumDuration(kShowAfterMs);
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
}

CPrintProgress::~CPrintProgress() = default;

bool CPrintProgress::Page(int done, int total)
{
    if (!m_cancelled) {
        m_dialog->setMaximum(total);
        m_dialog->setLabelText(PrintProgressText(done, total));
        m_dialog->setValue(done);
        // A window-modal dialog does not process events itself.
        QCoreApplication::processEvents();
        m_cancelled = m_dialog->wasCanceled();
    }
    return !m_cancelled;
}
