#include "filelist/record_heap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Block {
    unsigned char* bytes;
    size_t size;
    unsigned char fill;
};

bool Intact(const Block& b)
{
    return std::all_of(b.bytes, b.bytes + b.size, [&](unsigned char c) { return c == b.fill; });
}

// Blocks of every size, given back in a random order and asked for again, each filled with its
// own byte: none may overlap another or lose a byte to the heap's own bookkeeping.
void Churn(unsigned seed, size_t rounds)
{
    std::mt19937 random(seed);
    std::vector<Block> live;
    for (size_t i = 0; i < rounds; ++i) {
        if (!live.empty() && random() % 3 == 0) {
            const size_t at = random() % live.size();
            ASSERT_TRUE(Intact(live[at])) << "block of " << live[at].size;
            record_heap::Free(live[at].bytes, live[at].size);
            live[at] = live.back();
            live.pop_back();
            continue;
        }
        // Mostly record sizes, sometimes past the largest slab block.
        const size_t size = random() % 8 ? 65 + random() % 200 : 1 + random() % 3000;
        Block b{static_cast<unsigned char*>(record_heap::Allocate(size)), size,
                static_cast<unsigned char>(random())};
        ASSERT_EQ(reinterpret_cast<uintptr_t>(b.bytes) % alignof(uint64_t), 0u);
        std::memset(b.bytes, b.fill, b.size);
        live.push_back(b);
    }
    for (const Block& b : live) {
        EXPECT_TRUE(Intact(b)) << "block of " << b.size;
        record_heap::Free(b.bytes, b.size);
    }
}

TEST(RecordHeap, BlocksNeverOverlapAsTheyComeAndGo)
{
    Churn(1, 200000);
    // Everything given back: the slabs went, and new ones serve the same sizes again.
    Churn(2, 20000);
}

TEST(RecordHeap, ThreadsShareTheHeap)
{
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < 4; ++t)
        threads.emplace_back([t] { Churn(10 + t, 50000); });
    for (std::thread& thread : threads)
        thread.join();
}

} // namespace
