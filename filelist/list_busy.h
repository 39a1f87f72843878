#pragma once
// One command at a time changes the rows. A gather or Change Dates holds the list busy while it
// runs (both answer input meanwhile); the enabling rules of the other commands that change rows
// read it, and work that arrives meanwhile (a drop) waits for the list to be idle again.
#include "platform/non_copyable.h"

#include <functional>
#include <vector>

class CListBusy : private CNonCopyable {
  public:
    bool IsBusy() const { return m_nHolds > 0; }
    // Runs work now when the list is idle, else when the last hold ends, in the order it came.
    // Work that starts a command should post it (to the event loop) rather than run it there.
    void WhenIdle(std::function<void()> work);

    // Holds the list busy for its own life.
    class CHold : private CNonCopyable {
      public:
        explicit CHold(CListBusy& busy) : m_busy(busy) { ++m_busy.m_nHolds; }
        ~CHold();

      private:
        CListBusy& m_busy;
    };

  private:
    int m_nHolds = 0;
    std::vector<std::function<void()>> m_waiting;
};
