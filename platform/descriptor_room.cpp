#include "platform/descriptor_room.h"

#include "platform/unique_fd.h"

#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <sys/resource.h>

namespace {

std::atomic<unsigned> g_room{0}; // the table holds at least this many

} // namespace

unsigned DescriptorLimit()
{
    struct rlimit limit {};
    if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
        return 1024;
    return static_cast<unsigned>(std::clamp<rlim_t>(limit.rlim_cur, 64, 1U << 20));
}

void MakeDescriptorRoom(unsigned count)
{
    count = std::min(count, DescriptorLimit());
    if (count == 0 || g_room.load(std::memory_order_relaxed) >= count)
        return;
    // A descriptor placed at the last slot asked for grows the table once to cover it; closing it
    // leaves the table as large.
    const CUniqueFd any(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (!any.IsOpen())
        return;
    const CUniqueFd high(::fcntl(any.Get(), F_DUPFD_CLOEXEC, static_cast<int>(count - 1)));
    if (high.IsOpen())
        g_room.store(count, std::memory_order_relaxed);
}
