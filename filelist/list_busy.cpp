#include "filelist/list_busy.h"

#include <utility>

void CListBusy::WhenIdle(std::function<void()> work)
{
    if (IsBusy())
        m_waiting.push_back(std::move(work));
    else
        work();
}

CListBusy::CHold::~CHold()
{
    if (--m_busy.m_nHolds > 0)
        return;
    std::vector<std::function<void()>> waiting;
    waiting.swap(m_busy.m_waiting);
    for (std::function<void()>& work : waiting) {
        // A hold ends also while an exception unwinds: what cannot be done now is dropped, as a
        // failed command's follow-up would be.
        try {
            work();
        } catch (...) {
        }
    }
}
