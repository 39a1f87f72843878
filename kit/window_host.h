#pragma once
// What the list view and the commands' windows need from whoever hosts them: the status line and
// the route (ICommandHost), the window itself and a place for a widget beside the status text.
#include "core/command.h"
#include "core/command_host.h"

class QWidget;

class IWindowHost : public ICommandHost {
  public:
    virtual QWidget* HostWindow() = 0;
    // Shows widget at the end of the status bar; the caller keeps owning it.
    virtual void PlaceStatusWidget(QWidget* widget) = 0;

  protected:
    ~IWindowHost() = default;
};

// The context's host with its widgets, or null when it has none (a view standing alone).
IWindowHost* WindowHost(const CommandContext& context);
// The parent of the windows a command opens: the window it runs in.
QWidget* DialogParent(const CommandContext& context);
