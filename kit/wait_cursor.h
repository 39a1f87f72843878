#pragma once
// The wait cursor for a long operation, held by a scope guard so that every exit path ends it.
#include "platform/non_copyable.h"

#include <QCursor>
#include <QGuiApplication>

class CWaitCursor : private CNonCopyable {
  public:
    CWaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CWaitCursor() { QGuiApplication::restoreOverrideCursor(); }
};
