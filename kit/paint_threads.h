#pragma once
// Qt's painter shares large fills and smooth scaling out to the global thread pool and waits for
// them without a bound. A pool thread that cannot start (an address-space limit) takes its task
// with it, and that wait never ends: the window hangs in a paint. So the pool's few threads are
// made once, at start, while there is room, and kept for the life of the process; later paints
// never need a thread to start.
//
// Returns how many pool threads run (at most four; fewer where no more could start).
int KeepPaintThreads();
