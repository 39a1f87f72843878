#include "kit/modal_run.h"

#include <QDialog>
#include <QPointer>

int RunModal(QDialog& dialog)
{
    const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    if (owner && owner->isVisible() && !owner->isActiveWindow())
        owner->activateWindow();
    return result;
}
