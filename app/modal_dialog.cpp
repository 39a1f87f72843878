/*
 * Moves a dialog's values in a fixed order: members to controls once before the first showing, and
 * controls back to members on accept, before the dialog closes.
 */
#include "app/modal_dialog.h"

#include "app/help.h"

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
    InstallHelpKey(this, helpId);
}

int CModalDialog::DoModal()
{
    // A second run of the same object skips this, so the controls keep what they last held.
    if (!m_bInitialised) {
        m_bInitialised = true;
        OnInitDialog();
    }
    if (Handler())
        return Handler()(*this);
    return exec();
}

void CModalDialog::DoDataExchange(bool) {}

bool CModalDialog::UpdateData(bool save)
{
    DoDataExchange(save);
    return true;
}

void CModalDialog::accept()
{
    if (!UpdateData(true))
        return;
    QDialog::accept();
}

void CModalDialog::SetModalHandler(ModalHandler handler)
{
    Handler() = std::move(handler);
}

void CModalDialog::OnInitDialog()
{
    UpdateData(false);
}
