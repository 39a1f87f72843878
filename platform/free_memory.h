#pragma once
// Handing freed memory back to the system.

// Returns the pages of freed heap memory to the system. A sort or a gather of a million rows
// frees blocks of megabytes that the allocator keeps among the rows' records otherwise, resident
// for nothing. Costs well under a millisecond.
void ReturnFreeMemory();
