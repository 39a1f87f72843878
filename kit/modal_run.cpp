#include "kit/modal_run.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTimer>

int RunModal(QDialog& dialog)
{
    const QPointer<QWidget> owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    const int result = dialog.exec();
    // Once the caller is done: a dialog that follows at once (the next file's Set File Dates, a
    // message) takes the focus itself, and the window below is not activated in between.
    if (owner)
        QTimer::singleShot(0, owner, [owner] {
            if (owner && owner->isVisible() && !owner->isActiveWindow() && !QApplication::activeModalWidget())
                owner->activateWindow();
        });
    return result;
}
