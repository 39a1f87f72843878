#include "platform/share_out.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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

#if defined(__SANITIZE_ADDRESS__)
#define TAVREL_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TAVREL_TEST_SANITIZED 1
#endif
#endif

#ifndef TAVREL_TEST_SANITIZED
// Where no helper thread can start (no address space for its stack), the calling thread does it all.
TEST(ShareOut, WithoutRoomForAnotherThreadTheCallerDoesEveryItem)
{
    const pid_t child = ::fork();
    if (child == 0) {
        std::ifstream status("/proc/self/status");
        std::string line;
        size_t bytes = 0;
        while (std::getline(status, line))
            if (line.rfind("VmSize:", 0) == 0)
                bytes = std::stoull(line.substr(7)) * 1024;
        const rlimit limit{bytes + (size_t{2} << 20), bytes + (size_t{2} << 20)};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(100);
        std::vector<char> seen(10000, 0);
        bool others = false;
        ShareOut(seen.size(), 4, 64, [&](size_t thread, size_t first, size_t end) {
            others = others || thread != 0;
            for (size_t i = first; i < end; ++i)
                ++seen[i];
        });
        ::_exit(!others && std::all_of(seen.begin(), seen.end(), [](char n) { return n == 1; }) ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by a signal";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}
#endif
