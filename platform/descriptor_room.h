#pragma once
// Room in the process's descriptor table, made before it is needed. The kernel grows the table by
// doubling it, and once several threads share it every growth waits for a grace period of its
// read-copy-update scheme (10 to 40 ms here) during which every open in the process waits too: a
// walk opening folders on many threads met one such stall per doubling. Made while the process
// has one thread, the room costs nothing; made later, one growth instead of several.

// The descriptors the process may hold open (its soft limit), at least 64.
unsigned DescriptorLimit();

// Grows the table to hold at least count descriptors (never past the limit). Once per size.
void MakeDescriptorRoom(unsigned count);
