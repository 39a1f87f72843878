/*
 * Checks that CUniqueFd is the only owner of a descriptor, passes it on by move and closes it at
 * the end, by asking the kernel whether each number is still open.
 */
#include "platform/unique_fd.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace {

static_assert(!std::is_copy_constructible_v<CUniqueFd> && !std::is_copy_assignable_v<CUniqueFd>);
static_assert(std::is_nothrow_move_constructible_v<CUniqueFd> &&
              std::is_nothrow_move_assignable_v<CUniqueFd>);

bool IsOpenFd(int fd)
{
    // F_GETFD changes nothing and fails once the number is closed.
    return ::fcntl(fd, F_GETFD) != -1;
}

int OpenNull()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// The descriptor is closed exactly once, by whoever holds it last, and never when given up.
TEST(UniqueFd, ClosesWhatItHoldsOnceAndHandsItOnByMove)
{
    const int a = OpenNull();
    const int b = OpenNull();
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    {
        CUniqueFd first(a);
        CUniqueFd second(std::move(first));
        EXPECT_FALSE(first.IsOpen());
        EXPECT_EQ(second.Get(), a);

        CUniqueFd third(b);
        third = std::move(second); // b goes, a moves on
        EXPECT_FALSE(IsOpenFd(b));
        EXPECT_TRUE(IsOpenFd(a));
        // Moving onto itself must neither close the descriptor nor lose it.
        third = std::move(third);
        EXPECT_TRUE(IsOpenFd(a));
    }
    EXPECT_FALSE(IsOpenFd(a));

    const int c = OpenNull();
    ASSERT_GE(c, 0);
    {
        CUniqueFd held(c);
        EXPECT_EQ(held.Release(), c);
        EXPECT_FALSE(held.IsOpen());
    }
    // Release hands ownership back, so the end of the scope leaves it open and the test closes it.
    EXPECT_TRUE(IsOpenFd(c));
    ::close(c);
}

} // namespace
