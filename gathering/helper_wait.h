#pragma once
// The idle step of a helper thread that takes work from a producer which hands it out often and in
// small pieces: a short spin on the producer's count of new work spares the producer the cost of
// waking a sleeping helper; only after the spin does the helper sleep. Toolkit-free.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

struct CHelperWait {
    std::condition_variable work;   // helpers: work to take, or the end
    unsigned nIdle = 0;             // helpers asleep on work (under the lock)
    std::atomic<unsigned> nWork{0}; // counts new work handed out, read while spinning

    // The producer, holding the lock, after handing out work: true when a helper sleeps.
    bool Counted()
    {
        nWork.fetch_add(1, std::memory_order_relaxed);
        return nIdle > 0;
    }

    // Called with the lock held and no work found. False when new work came during the spin (the
    // caller looks again); true once `ready()` (checked under the lock) held after a sleep.
    template <class Ready> bool SpinThenWait(std::unique_lock<std::mutex>& lock, Ready ready)
    {
        constexpr std::chrono::microseconds kSpin{50};
        const unsigned seen = nWork.load(std::memory_order_relaxed);
        lock.unlock();
        const auto until = std::chrono::steady_clock::now() + kSpin;
        bool more = false;
        for (unsigned i = 1; !(more = nWork.load(std::memory_order_relaxed) != seen); ++i)
            if ((i & 63) == 0 && std::chrono::steady_clock::now() >= until)
                break;
        lock.lock();
        if (more)
            return false;
        ++nIdle;
        work.wait(lock, ready);
        --nIdle;
        return true;
    }
};
