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

TEST(ShareOut, AFailureInOneThreadStopsTheOthersAndReachesTheCaller)
{
    std::atomic<size_t> done{0};
    const auto run = [&] {
        ShareOut(100000, 4, 1, [&](size_t, size_t first, size_t) {
            if (first == 10)
                throw std::runtime_error("out of memory");
            ++done;
        });
    };
    EXPECT_THROW(run(), std::runtime_error);
    // Each thread finishes the run it holds at most; none goes on to the end.
    EXPECT_LT(done.load(), 100000U - 1);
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
