#include "platform/thread_memory.h"

#include <cstddef>
#include <malloc.h>
#include <pthread.h>

namespace {

constexpr size_t kStackBytes = size_t{1} << 20;
// A few arenas keep helpers that allocate at once from waiting on one lock.
constexpr int kArenas = 4;

} // namespace

bool KeepThreadMemorySmall()
{
    const bool arenas = ::mallopt(M_ARENA_MAX, kArenas) == 1;
    pthread_attr_t attr;
    if (::pthread_getattr_default_np(&attr) != 0)
        return false;
    const bool stacks =
        ::pthread_attr_setstacksize(&attr, kStackBytes) == 0 && ::pthread_setattr_default_np(&attr) == 0;
    ::pthread_attr_destroy(&attr);
    return arenas && stacks;
}
