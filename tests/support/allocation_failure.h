#pragma once
// Running out of memory on purpose: the test programs' operator new (malloc, as the library's) can
// be told to fail once, at a chosen allocation of the calling thread.
#include <cstddef>

namespace testutil {

// The allocation after `count` more succeed throws std::bad_alloc (0: the very next); -1: none.
// With minBytes, only allocations of at least that size count: the large ones that run out first
// when memory is short, which leaves the toolkit's many small ones alone.
void FailAllocationAfter(long count, std::size_t minBytes = 0);
// Whether the failure asked for has happened, ending the request either way.
bool AllocationFailed();

} // namespace testutil
