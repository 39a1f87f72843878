#pragma once
// How many processors this process may run on (its affinity mask, as taskset or a container sets
// it), which can be fewer than the machine has; and how many threads are worth making file
// system calls at once.

// At least 1.
unsigned UsableProcessors();

// Threads worth looking at or changing files at once (the calling thread among them), at least
// 1. The rule: one per usable processor, up to 16. Calls on a cached tree cost processor time and
// the kernel serves them side by side: listing with statx and setting times with utimensat kept
// gaining up to 12 threads on tmpfs and on ext4 (15 processors), so the processors are the
// limit. A disk's own "rotational" flag is not asked: virtual disks report it whatever backs
// them (this machine's does).
unsigned FileSystemThreads();
