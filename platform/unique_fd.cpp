/*
 * Closes the old descriptor first; 0 counts as a valid one.
 */
#include "platform/unique_fd.h"

#include <unistd.h>

void CUniqueFd::Reset(int fd) noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = fd;
}
