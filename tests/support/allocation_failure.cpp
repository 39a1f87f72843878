#include "support/allocation_failure.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long t_allocationsLeft = -1; // -1: never fail
thread_local bool t_thrown = false;       // the failure came as std::bad_alloc
thread_local std::size_t t_minBytes = 0;  // smaller allocations are not counted
} // namespace

void* operator new(std::size_t size)
{
    if (t_allocationsLeft >= 0 && size >= t_minBytes && t_allocationsLeft-- == 0) {
        t_thrown = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
// The standard library asks for some memory without exceptions (stable_sort's buffer): those
// forms share the same counter and the same heap. Refused there, the caller copes (a stable sort
// sorts in place) and nothing has failed.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (t_allocationsLeft >= 0 && size >= t_minBytes && t_allocationsLeft-- == 0)
        return nullptr;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return operator new(size, std::nothrow);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

namespace testutil {

void FailAllocationAfter(long count, std::size_t minBytes)
{
    t_thrown = false;
    t_minBytes = minBytes;
    t_allocationsLeft = count;
}

bool AllocationFailed()
{
    t_allocationsLeft = -1;
    return t_thrown;
}

} // namespace testutil
