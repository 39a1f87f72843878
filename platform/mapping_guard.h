#pragma once
// Keeps a mapped file from killing the process when another program shortens the file while it
// is mapped: a read of a page past the new end raises SIGBUS, and for pages of a registered
// mapping the handler puts a page of zeros in its place, so the reader (which checks every
// length anyway) simply sees zero bytes.
#include <cstddef>

// Registers [data, data + size); false when the table of guarded mappings is full.
bool GuardMapping(const void* data, size_t size);
void UnguardMapping(const void* data);
