#pragma once
// The window a command runs in, as the commands see it without its toolkit: its status line, the
// route that runs a further command, its bars and its close. The main frame is one; the widgets
// add what needs a widget (kit/window_host.h).
#include "core/status_line.h"

class ICommandHost : public IStatusLine {
  public:
    // Runs a command along the whole route; false when no table names it or its handler declined.
    virtual bool RouteCommand(unsigned id) = 0;
    virtual void ToggleToolbar() = 0;
    virtual void ToggleStatusBar() = 0;
    virtual void CloseWindow() = 0;

  protected:
    ~ICommandHost() = default;
};
