#pragma once
// The status line as the commands see it: a text, or back to the idle prompt. The main frame
// keeps it; the view and the commands write to it without knowing the frame.
#include <QString>

class IStatusLine {
  public:
    virtual void SetMessageText(const QString& text) = 0;
    virtual void SetIdleMessage() = 0;
    // A command's result ("Changed the dates of 5,845 files"): it lasts until the next command, and
    // a prompt shown over it (pointing at a toolbar button) gives way to it again.
    virtual void SetResultText(const QString& text) { SetMessageText(text); }

  protected:
    ~IStatusLine() = default;
};
