#include "platform/thread_descriptors.h"

#include "platform/file_stamp.h"

#include <sched.h>

CThreadDescriptors::CThreadDescriptors(CFileStamper& stamper) : m_stamper(stamper)
{
    // Handles it kept from the shared table are closed there, not in the copy.
    m_stamper.CloseHandles();
    // Where the table cannot be copied the thread goes on sharing the process's: slower, as safe.
    (void)::unshare(CLONE_FILES);
}

CThreadDescriptors::~CThreadDescriptors()
{
    m_stamper.CloseHandles();
}
