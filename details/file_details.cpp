#include "details/file_details.h"

#include "details/file_dependent_page.h"
#include "details/file_general_page.h"
#include "details/file_version_page.h"
#include "filelist/file_entry.h"
#include "kit/out_of_memory.h"
#include "kit/wait_cursor.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QDialogButtonBox>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

CFileDetails::CFileDetails(const CFileEntry* entry, QWidget* parent)
    : CModalDialog(IDD_FILE_GENERAL, parent), m_pEntry(entry)
{
    setObjectName(QStringLiteral("CFileDetails"));
    setWindowTitle(ResString(IDS_FILE_DETAILS_CAPTION));
    m_boldFont = font();
    m_boldFont.setBold(true);

    m_pTabs = new QTabWidget(this);
    // The tab strip is read before the page below it; the tab widget makes the page first.
    if (auto* pages = m_pTabs->findChild<QStackedWidget*>(QString(), Qt::FindDirectChildrenOnly))
        pages->raise();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CFileDetails::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &CFileDetails::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pTabs, 1);
    layout->addWidget(buttons);

    AddPage(new CFileGeneral(this));
    if (m_pEntry) {
        // The file is read once here, for every page; deciding on the Dependent Files page walks
        // every module the file needs.
        const CWaitCursor wait;
        m_examined = ReadExaminedFile(m_pEntry->PathString(), m_pEntry->m_bLink);
        if (m_examined.versionText || m_examined.elf)
            AddPage(new CFileVersion(this));
        if (m_examined.bHasDependentFiles)
            AddPage(new CFileDependent(this));
    }
    connect(m_pTabs, &QTabWidget::currentChanged, this, [this](int index) {
        RunGuarded(
            this, [this, index] { return m_pTabs->tabText(index).remove(QLatin1Char('&')); },
            [&] { OnCurrentChanged(index); });
    });
}

CFileDetails::~CFileDetails() = default;

CFileDetailsPage* CFileDetails::Page(int index) const
{
    // The tab widget reports -1 when it has no current tab; that gives null, which
    // OnCurrentChanged ignores.
    return index >= 0 && index < PageCount() ? m_pages[static_cast<size_t>(index)] : nullptr;
}

void CFileDetails::setVisible(bool visible)
{
    // The move comes before the base class shows the window, so it does not appear in one place
    // and jump to another. A sheet hidden and shown again keeps its position.
    if (visible && !m_bPlaced) {
        m_bPlaced = true;
        PlaceOverOwnerSheet();
    }
    CModalDialog::setVisible(visible);
}

void CFileDetails::PlaceOverOwnerSheet()
{
    // A sheet opened from another sheet would be centred exactly over it, the same size, and
    // look as if nothing had opened: it cascades down and right by a caption's height instead.
    const QWidget* owner = parentWidget() ? parentWidget()->window() : nullptr;
    // The cast gives null for a null owner too, so this also covers a sheet without a parent.
    if (!qobject_cast<const CFileDetails*>(owner))
        return;
    // The distance from the frame's top to the content's top is the caption height. It is 0 when
    // no frame is reported, so the style's title bar height is the least step.
    const int caption = owner->geometry().top() - owner->frameGeometry().top();
    const int step = std::max(caption, style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this));
    QPoint at = owner->frameGeometry().topLeft() + QPoint(step, step);
    const QSize size = sizeHint().expandedTo(owner->frameGeometry().size());
    if (const QScreen* screen = owner->screen()) {
        // Back to the work area's corner rather than past its edge.
        const QRect work = screen->availableGeometry();
        // QRect::right() is left + width - 1, hence the + 1. In a work area from 0 with width
        // 1920, a sheet 600 wide stays at x = 1320 but goes to 0 from x = 1321.
        if (at.x() + size.width() > work.right() + 1)
            at.setX(work.left());
        if (at.y() + size.height() > work.bottom() + 1)
            at.setY(work.top());
    }
    move(at);
}

void CFileDetails::showEvent(QShowEvent* event)
{
    CModalDialog::showEvent(event);
    if (m_bShown)
        return;
    m_bShown = true;
    OnCurrentChanged(m_pTabs->currentIndex());
}

void CFileDetails::AddPage(CFileDetailsPage* page)
{
    // Both containers grow in the same order, so a tab's index is also the page's index in
    // m_pages.
    m_pages.push_back(page);
    m_pTabs->addTab(page, page->windowTitle());
}

void CFileDetails::OnCurrentChanged(int index)
{
    if (CFileDetailsPage* page = Page(index))
        page->OnSetActive();
}
