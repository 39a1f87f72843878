#include "filelist/list_busy.h"

#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

// Work that waits runs once, when the last of nested holds ends, in the order it came; a failing
// piece does not keep the rest from running nor escape the hold's end.
TEST(ListBusy, WorkWaitsForTheLastHoldAndRunsInOrder)
{
    CListBusy busy;
    std::string ran;
    busy.WhenIdle([&] { ran += 'a'; });
    EXPECT_EQ(ran, "a"); // idle: at once
    {
        std::optional<CListBusy::CHold> outer(busy);
        {
            const CListBusy::CHold inner(busy);
            busy.WhenIdle([&] { ran += 'b'; });
            busy.WhenIdle([&] { throw std::runtime_error("gone"); });
            busy.WhenIdle([&] { ran += 'c'; });
        }
        EXPECT_TRUE(busy.IsBusy());
        EXPECT_EQ(ran, "a");
        outer.reset();
        EXPECT_FALSE(busy.IsBusy());
        EXPECT_EQ(ran, "abc");
    }
    EXPECT_EQ(ran, "abc"); // nothing runs twice
}
