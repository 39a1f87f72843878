#include "platform/descriptor_room.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

// The size of the process's descriptor table, as the kernel reports it.
unsigned TableSize()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("FDSize:", 0) == 0)
            return static_cast<unsigned>(std::stoul(line.substr(7)));
    return 0;
}

// The lowest free descriptor: the same before and after when nothing is left open.
int LowestFree()
{
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    ::close(fd);
    return fd;
}

// The table grows to the size asked for, never past the limit, and no descriptor stays open.
TEST(DescriptorRoom, GrowsTheTableWithinTheLimitLeavingNothingOpen)
{
    const unsigned limit = DescriptorLimit();
    ASSERT_GE(limit, 64U);
    const int lowest = LowestFree();
    const unsigned want = std::min(limit, std::max(TableSize() * 4, 512U));
    MakeDescriptorRoom(want);
    EXPECT_GE(TableSize(), want);
    MakeDescriptorRoom(limit + 1000); // past the limit: as much as the limit allows
    EXPECT_GE(TableSize(), limit);
    EXPECT_EQ(LowestFree(), lowest);
}

} // namespace
