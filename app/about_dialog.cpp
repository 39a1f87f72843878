#include "app/about_dialog.h"

#include "core/settings.h"
#include "kit/accessible_order.h"
#include "res/artwork.h"
#include "res/resource_ids.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
QLabel* Centred(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignHCenter);
    return label;
}
} // namespace

CAboutDialog::CAboutDialog(QWidget* parent) : CModalDialog(IDD_ABOUTBOX, parent)
{
    setWindowTitle(QCoreApplication::translate("CAboutDialog", "About Tavrel"));
    ShowCaptionOnly();

    QLabel* appIcon = NewAppIconLabel();
    auto* name = new QVBoxLayout;
    QLabel* product = Centred(QString::fromLatin1(kApplicationName), this);
    QFont bold = product->font();
    bold.setBold(true);
    product->setFont(bold);
    name->addWidget(product);
    name->addWidget(Centred(
        QCoreApplication::translate("CAboutDialog", "Version %1").arg(QStringLiteral(TAVREL_VERSION)), this));
    auto* head = new QHBoxLayout;
    head->addStretch(1);
    head->addWidget(appIcon);
    head->addSpacing(10);
    head->addLayout(name);
    head->addStretch(1);

    // The maker's block: two lines, then a framed box with the animation beside four lines.
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Sunken);
    auto* marker = new QLabel(frame);
    marker->setObjectName(QString::number(IDC_ABOUT_ANIMATION));
    marker->setPixmap(AnimationFrame(0));
    marker->setFixedSize(32, 32);
    QSizePolicy keep = marker->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    marker->setSizePolicy(keep);
    auto* lines = new QVBoxLayout;
    lines->addWidget(
        Centred(QCoreApplication::translate("CAboutDialog", "One date and time for every file"), frame));
    lines->addWidget(
        Centred(QCoreApplication::translate("CAboutDialog", "of a release: last modified,"), frame));
    lines->addWidget(
        Centred(QCoreApplication::translate("CAboutDialog", "creation and last accessed."), frame));
    lines->addWidget(Centred(QCoreApplication::translate("CAboutDialog", "Press F1 for help."), frame));
    auto* box = new QHBoxLayout(frame);
    box->addWidget(marker, 0, Qt::AlignVCenter);
    box->addSpacing(8);
    box->addLayout(lines, 1);

    QDialogButtonBox* buttons = NewButtonBox(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addSpacing(8);
    layout->addWidget(Centred(QString::fromLatin1(kOrganizationName), this));
    layout->addWidget(
        Centred(QCoreApplication::translate("CAboutDialog", "Tools for people who ship software"), this));
    layout->addWidget(frame);
    layout->addWidget(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    OrderChildrenAsLaidOut(this);

    m_timer.setInterval(kTickMs);
    connect(&m_timer, &QTimer::timeout, this, &CAboutDialog::OnTimer);
}

void CAboutDialog::OnInitDialog()
{
    CModalDialog::OnInitDialog();
    auto* marker = findChild<QWidget*>(QString::number(IDC_ABOUT_ANIMATION));
    if (!marker)
        return; // no place for the animation: no timer, nothing drawn
    // The box's own layout places the marker; settle both before taking its place.
    layout()->activate();
    if (QLayout* box = marker->parentWidget()->layout())
        box->activate();
    m_rcIcon = QRect(marker->mapTo(this, QPoint(0, 0)), marker->size());
    // The marker only holds the place; from now on the dialog draws the frames there.
    marker->hide();
    m_timer.start();
}

void CAboutDialog::OnTimer()
{
    if (m_nFrame < 4 && m_nDelay < 8) {
        ++m_nDelay;
        return;
    }
    m_nDelay = 0;
    if (++m_nFrame > kFrameCount - 1)
        m_nFrame = 4;
    update(m_rcIcon);
}

void CAboutDialog::paintEvent(QPaintEvent* event)
{
    CModalDialog::paintEvent(event);
    if (m_rcIcon.isEmpty())
        return;
    if (m_nFrame != m_nLoadedFrame) {
        m_nLoadedFrame = m_nFrame;
        m_hIcon = AnimationFrame(m_nFrame);
    }
    if (m_hIcon.isNull())
        return; // a frame without a picture draws nothing; the animation goes on
    QPainter painter(this);
    painter.drawPixmap(m_rcIcon.topLeft(), m_hIcon);
}
