#include "kit/window_host.h"

#include <QWidget>

IWindowHost* WindowHost(const CommandContext& context)
{
    return dynamic_cast<IWindowHost*>(context.host);
}

QWidget* DialogParent(const CommandContext& context)
{
    return qobject_cast<QWidget*>(context.window);
}
