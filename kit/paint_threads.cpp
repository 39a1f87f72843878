#include "kit/paint_threads.h"

#include <QDeadlineTimer>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <memory>

namespace {

// Paint tasks are short loops over pixels: a small stack is plenty, and keeps the address space
// the kept threads hold small.
constexpr uint kStackBytes = 256 * 1024;
constexpr int kMostThreads = 4;
constexpr int kStartWaitMs = 2000;

} // namespace

int KeepPaintThreads()
{
    QThreadPool* pool = QThreadPool::globalInstance();
    if (!pool)
        return 0;
    const int wanted = std::clamp(QThread::idealThreadCount(), 1, kMostThreads);
    pool->setExpiryTimeout(-1); // a thread once made is never given up
    pool->setStackSize(kStackBytes);
    pool->setMaxThreadCount(wanted);
    // One task per thread, each held until all run, so that every thread is made now. Shared, so
    // that a task that runs late (its thread was slow to start) finds its semaphores still there.
    struct Gate {
        QSemaphore started;
        QSemaphore go;
    };
    const auto gate = std::make_shared<Gate>();
    for (int i = 0; i < wanted; ++i)
        pool->start([gate] {
            gate->started.release();
            gate->go.acquire();
        });
    int running = 0;
    const QDeadlineTimer deadline(kStartWaitMs);
    while (running < wanted && gate->started.tryAcquire(1, std::max<qint64>(0, deadline.remainingTime())))
        ++running;
    gate->go.release(wanted);
    // Where fewer could start, no more are asked for: the pool shares work among those it has.
    if (running > 0 && running < wanted)
        pool->setMaxThreadCount(running);
    return running;
}
