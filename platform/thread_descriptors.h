#pragma once
// A helper thread's own descriptor table for as long as it stamps files. Every open and close in
// a process takes one lock of the table its threads share: where each file is reached through a
// handle of its own, helpers on many threads spent most of their time waiting for it. With a table
// of its own (a copy of the process's, made once) a helper waits for no one. The stamper's handles
// are opened in that table and closed again before the helper leaves it. Never used on the
// thread that runs the user interface, whose table every other thread of the process must share.
#include "platform/non_copyable.h"

class CFileStamper;

class CThreadDescriptors : CNonCopyable {
  public:
    // The stamper is used only on this thread until the object goes.
    explicit CThreadDescriptors(CFileStamper& stamper);
    ~CThreadDescriptors();

  private:
    CFileStamper& m_stamper;
};
