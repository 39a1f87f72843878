#pragma once
// Memory for the file list's records. A million of them are held at once, each some 130 bytes:
// the general heap adds 8 bytes to every block and rounds it to 16, a tenth of what a record
// holds. Here blocks come in steps of 8 bytes from slabs of 1 MiB with no header per block, and
// a slab whose blocks are all free goes back to the system at once. Thread-safe. Toolkit-free.
#include <cstddef>

namespace record_heap {

// Blocks above this many bytes (records of very long paths) come from the general heap.
inline constexpr size_t kLargestBlock = 1024;

// A block of at least bytes, aligned for any record; throws std::bad_alloc.
void* Allocate(size_t bytes);
// Gives back a block from Allocate, with the bytes it was asked for.
void Free(void* block, size_t bytes) noexcept;

} // namespace record_heap
