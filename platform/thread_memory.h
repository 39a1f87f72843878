#pragma once
// The address space each new thread takes. The C library's defaults reserve it whether used or
// not: a stack as large as the stack limit (8 MiB) per thread, and a heap arena of 64 MiB for each
// of up to eight threads per processor that allocate at once. A dozen helper threads then hold
// hundreds of MiB of it, which under an address-space limit leaves the list no room for its rows.
// The program's helpers (and Qt's few threads) need far less.

// Makes 1 MiB the stack of every thread started from now on that asks for no size of its own, and
// four the most heap arenas threads share. Called first thing, before any thread starts. False
// where the C library cannot change either.
bool KeepThreadMemorySmall();
