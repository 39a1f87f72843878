#include "platform/processors.h"

#include <algorithm>
#include <sched.h>
#include <thread>

namespace {

constexpr unsigned kMostFileSystemThreads = 16;

} // namespace

unsigned UsableProcessors()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0) {
        const int n = CPU_COUNT(&set);
        if (n > 0)
            return static_cast<unsigned>(n);
    }
    const unsigned all = std::thread::hardware_concurrency();
    return all > 0 ? all : 1;
}

unsigned FileSystemThreads()
{
    return std::min(UsableProcessors(), kMostFileSystemThreads);
}
