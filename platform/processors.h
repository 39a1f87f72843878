#pragma once
// How many processors this process may run on (its affinity mask, as taskset or a container sets
// it), which can be fewer than the machine has.

// At least 1.
unsigned UsableProcessors();
