#include "platform/share_out.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(ShareOut, EveryItemOnceInRunsOfNeighbours)
{
    struct Case {
        size_t count, threads, run;
    };
    for (const Case c : {Case{0, 4, 8}, Case{1, 4, 8}, Case{1000, 1, 7}, Case{1000, 4, 7}, Case{1024, 4, 128},
                         Case{5, 8, 1}}) {
        std::vector<std::atomic<int>> seen(c.count);
        ShareOut(c.count, c.threads, c.run, [&](size_t thread, size_t first, size_t end) {
            ASSERT_LT(thread, c.threads);
            ASSERT_LT(first, end);
            ASSERT_LE(end - first, c.run);
            ASSERT_LE(end, c.count);
            for (size_t i = first; i < end; ++i)
                ++seen[i];
        });
        for (size_t i = 0; i < c.count; ++i)
            EXPECT_EQ(seen[i].load(), 1) << c.count << " items, " << c.threads << " threads, item " << i;
    }
}

TEST(ShareOut, AFailureStopsTheWorkAndReachesTheCaller)
{
    for (const size_t threads : {size_t{1}, size_t{4}}) {
        std::atomic<size_t> done{0};
        const auto run = [&] {
            ShareOut(100000, threads, 1, [&](size_t, size_t first, size_t) {
                if (first == 10)
                    throw std::runtime_error("out of memory");
                ++done;
            });
        };
        EXPECT_THROW(run(), std::runtime_error) << threads << " threads";
        // On one thread nothing after the failing run is done. (With more, how far the others got
        // before they saw the failure depends on the scheduler.)
        if (threads == 1) {
            EXPECT_EQ(done.load(), 10U);
        }
    }
}

TEST(ShareOut, ThreadsWorthItForTheItems)
{
    EXPECT_EQ(ThreadsWorthIt(0, 512, 4), 1U);
    EXPECT_EQ(ThreadsWorthIt(1023, 512, 4), 1U);
    EXPECT_EQ(ThreadsWorthIt(1024, 512, 4), 2U);
    EXPECT_EQ(ThreadsWorthIt(1 << 20, 512, 4), 4U);
    EXPECT_EQ(ThreadsWorthIt(1 << 20, 512, 1), 1U);
}

} // namespace
