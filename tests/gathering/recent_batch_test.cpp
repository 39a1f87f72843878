#include "core/recent_files.h"
#include "gathering/recent_batch.h"

#include <gtest/gtest.h>

#include <random>

// Handing on only the batch's last few distinct paths leaves the recent-file list exactly as
// handing on every path would.
TEST(RecentBatch, SameListAsEveryPathHandedOn)
{
    std::mt19937 random(6);
    for (int round = 0; round < 50; ++round) {
        CRecentFileList every, batched;
        every.Add("/before/a");
        batched.Add("/before/a");
        CRecentBatch batch(CRecentFileList::kMaxEntries);
        const int adds = static_cast<int>(random() % 40);
        const unsigned distinct = 1 + random() % 15;
        for (int i = 0; i < adds; ++i) {
            const std::string path = "/p/" + std::to_string(random() % distinct);
            every.Add(path);
            batch.Add(path);
        }
        batch.Flush([&](const std::string& p) { batched.Add(p); });
        EXPECT_EQ(batched.Entries(), every.Entries()) << "round " << round;
        EXPECT_TRUE(batch.Pending().empty());
    }
}
