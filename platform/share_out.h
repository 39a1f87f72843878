#pragma once
// Many independent items shared out to a few threads: each thread takes a run of neighbouring
// items at a time, so that items that belong together (one folder's files) mostly go to one.
#include <algorithm>
#include <atomic>
#include <cstddef>
#include <exception>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

// The threads worth starting for count items: one for every perThread items, at least one and at
// most most.
inline size_t ThreadsWorthIt(size_t count, size_t perThread, size_t most)
{
    return std::min(most, std::max<size_t>(1, count / perThread));
}

// Calls work(thread, first, end) for runs [first, end) of at most run items until all count items
// are done, on threads numbered 0 to threads - 1 (0 is the calling thread). An exception in one
// thread stops the others after their current run and is rethrown here once all have ended. A
// helper that cannot start (no threads or address space to be had) leaves its share to the
// threads that did, down to the calling thread alone. Each helper thread (not the calling one)
// works inside the scope enter(thread) makes, one object for its whole share.
template <class Enter, class Work>
void ShareOutScoped(size_t count, size_t threads, size_t run, const Enter& enter, const Work& work)
{
    std::atomic<size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    auto take = [&](size_t thread) {
        try {
            while (!failed.load(std::memory_order_relaxed)) {
                const size_t first = next.fetch_add(run, std::memory_order_relaxed);
                if (first >= count)
                    return;
                work(thread, first, std::min(first + run, count));
            }
        } catch (...) {
            // Out of memory in one thread: the others stop, and the caller hears of it.
            if (!failed.exchange(true))
                failure = std::current_exception();
        }
    };
    {
        std::vector<std::jthread> helpers;
        try {
            helpers.reserve(threads > 0 ? threads - 1 : 0);
            for (size_t t = 1; t < threads; ++t)
                helpers.emplace_back([&take, &enter, &failed, &failure, t] {
                    try {
                        [[maybe_unused]] const auto scope = enter(t);
                        take(t);
                    } catch (...) {
                        if (!failed.exchange(true))
                            failure = std::current_exception();
                    }
                });
        } catch (const std::system_error&) {
        } catch (const std::bad_alloc&) {
        }
        take(0);
    }
    if (failure)
        std::rethrow_exception(failure);
}

// Calls work(thread, first, end) as ShareOutScoped does, with no scope around a helper's share.
template <class Work> void ShareOut(size_t count, size_t threads, size_t run, const Work& work)
{
    ShareOutScoped(
        count, threads, run, [](size_t) { return 0; }, work);
}
