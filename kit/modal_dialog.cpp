#include "kit/modal_dialog.h"

#include "kit/help.h"
#include "kit/modal_run.h"
#include "res/artwork.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>

#include <utility>

namespace {
CModalDialog::ModalHandler& Handler()
{
    static CModalDialog::ModalHandler handler;
    return handler;
}
} // namespace

CModalDialog::CModalDialog(unsigned helpId, QWidget* parent) : QDialog(parent)
{
    setObjectName(QString::number(helpId));
    InstallHelpKey(this, helpId);
}

int CModalDialog::DoModal()
{
    InitialiseOnce();
    if (Handler())
        return Handler()(*this);
    return RunModal(*this);
}

void CModalDialog::DoDataExchange(bool) {}

void CModalDialog::accept()
{
    DoDataExchange(true);
    QDialog::accept();
}

void CModalDialog::SetModalHandler(ModalHandler handler)
{
    Handler() = std::move(handler);
}

void CModalDialog::OnInitDialog()
{
    DoDataExchange(false);
}

void CModalDialog::showEvent(QShowEvent* event)
{
    // A dialog shown without DoModal (a test, a screenshot) opens filled all the same.
    InitialiseOnce();
    QDialog::showEvent(event);
}

void CModalDialog::InitialiseOnce()
{
    if (m_bInitialised)
        return;
    m_bInitialised = true;
    OnInitDialog();
}

void CModalDialog::ShowCaptionOnly()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

QLabel* CModalDialog::NewAppIconLabel()
{
    auto* icon = new QLabel(this);
    icon->setPixmap(AppIcon().pixmap(32, 32));
    return icon;
}

QDialogButtonBox* CModalDialog::NewButtonBox(bool withCancel)
{
    auto* buttons = new QDialogButtonBox(
        withCancel ? QDialogButtonBox::Ok | QDialogButtonBox::Cancel : QDialogButtonBox::Ok, this);
    QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
    ok->setObjectName(QStringLiteral("1"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &CModalDialog::accept);
    if (withCancel) {
        buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("2"));
        connect(buttons, &QDialogButtonBox::rejected, this, &CModalDialog::reject);
    }
    return buttons;
}

void CModalDialog::ExchangeCheck(QCheckBox* box, int& member, bool save)
{
    if (!box)
        return;
    if (save)
        member = box->isChecked() ? 1 : 0;
    else
        box->setChecked(member != 0);
}
