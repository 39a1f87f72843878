/*
 * Checks the conversions between 100 ns ticks counted from 1601, calendar fields in UTC or local
 * time, and POSIX timespec values. Most cases go one way, compare the result, then convert back
 * and expect the same instant, less whatever the coarser form cannot hold. Expected values come
 * from fixed tables and, across the whole range, from the C library's calendar. Local conversions
 * depend on the TZ variable, so those tests set it before converting. Fields are compared as text
 * through Show, which makes a failure readable.
 */
#include "platform/filetime.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// Does not set wDayOfWeek, so an expected value needs its weekday filled in before a full
// comparison through Show. Out-of-range values such as month 13 or hour 24 are stored as given,
// which the refusal test relies on.
win::SYSTEMTIME Fields(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0)
{
    win::SYSTEMTIME st;
    st.wYear = static_cast<uint16_t>(y);
    st.wMonth = static_cast<uint16_t>(mo);
    st.wDay = static_cast<uint16_t>(d);
    st.wHour = static_cast<uint16_t>(h);
    st.wMinute = static_cast<uint16_t>(mi);
    st.wSecond = static_cast<uint16_t>(s);
    st.wMilliseconds = static_cast<uint16_t>(ms);
    return st;
}

std::string Show(const win::SYSTEMTIME& st)
{
    // The year is padded to five digits because the range ends in 30827. With every field at a
    // fixed width, the first 24 characters are the date and time down to the millisecond, and
    // callers cut there or just before to leave out the weekday.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%05u-%02u-%02u %02u:%02u:%02u.%03u dow %u", st.wYear, st.wMonth, st.wDay,
                  st.wHour, st.wMinute, st.wSecond, st.wMilliseconds, st.wDayOfWeek);
    return buf;
}

// The C library's own UTC calendar (64-bit time_t) as an independent reference.
win::SYSTEMTIME ReferenceUtc(int64_t seconds, int ms)
{
    const time_t t = static_cast<time_t>(seconds);
    tm parts{};
    gmtime_r(&t, &parts);
    // tm counts years from 1900 and months from 0, while SYSTEMTIME holds the plain year and
    // months from 1.
    win::SYSTEMTIME st = Fields(parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                                parts.tm_min, parts.tm_sec, ms);
    st.wDayOfWeek = static_cast<uint16_t>(parts.tm_wday);
    return st;
}

TEST(FileTime, UtcFieldsAtKnownInstants)
{
    struct Case {
        // In the fourth case, 59 days after 1 January 2000 is 29 February, and 12345678 ticks are
        // 1.2345678 s, so the fields show second 1 and millisecond 234.
        uint64_t ticks;
        win::SYSTEMTIME fields;
        int dayOfWeek;
    } cases[] = {
        {0, Fields(1601, 1, 1), 1},                     // the first instant: a Monday
        {116444736000000000ULL, Fields(1970, 1, 1), 4}, // the POSIX epoch
        {125911584000000000ULL, Fields(2000, 1, 1), 6},
        {125911584000000000ULL + 59 * 864000000000ULL + 12345678, Fields(2000, 2, 29, 0, 0, 1, 234), 2},
        {0x7FFFFFFFFFFFFFFFULL, Fields(30828, 9, 14, 2, 48, 5, 477), 4}, // past the last year
    };
    for (const Case& c : cases) {
        win::SYSTEMTIME st;
        const win::FILETIME ft = U64ToFileTime(c.ticks);
        if (c.fields.wYear > 30827) { // beyond the last year the calendar fields may take
            EXPECT_FALSE(FileTimeToSystemTime(ft, st));
            continue;
        }
        ASSERT_TRUE(FileTimeToSystemTime(ft, st)) << c.ticks;
        win::SYSTEMTIME want = c.fields;
        want.wDayOfWeek = static_cast<uint16_t>(c.dayOfWeek);
        EXPECT_EQ(Show(st), Show(want));
        win::FILETIME back;
        ASSERT_TRUE(SystemTimeToFileTime(c.fields, back));
        // Fields stop at the millisecond, which is 10000 ticks, so the rest is cut and not
        // rounded: 12345678 comes back as 12340000.
        EXPECT_EQ(FileTimeToU64(back), c.ticks / 10000 * 10000); // milliseconds only
    }
}

TEST(FileTime, UtcFieldsMatchTheCLibraryAcrossTheWholeRange)
{
    // Tick 0 expressed in seconds since 1970, which makes it negative.
    const int64_t first = -kFileTimeUnixEpochSeconds;
    win::SYSTEMTIME lastFields = Fields(30827, 12, 31, 23, 59, 59, 999);
    win::FILETIME last;
    ASSERT_TRUE(SystemTimeToFileTime(lastFields, last));
    // The division is done on the unsigned tick count and the result made signed before the epoch
    // is subtracted, so the same formula also holds for instants before 1970.
    const int64_t lastSecond =
        static_cast<int64_t>(FileTimeToU64(last) / kFileTimeTicksPerSecond) - kFileTimeUnixEpochSeconds;
    // Confirms the upper end against the C library before the loop depends on it. The cut at 23
    // characters leaves out the weekday, which lastFields does not carry.
    EXPECT_EQ(Show(ReferenceUtc(lastSecond, 999)).substr(0, 23), Show(lastFields).substr(0, 23));

    // A stride that is not a whole number of days visits every time of day and every month.
    for (int64_t s = first; s <= lastSecond; s += 86400LL * 997 + 3607) {
        // Division and remainder keep the sign in C++, so the added 1000 brings negative values
        // into 0 to 999. For the first instant, s / 7 is -1663496228, the remainder is -228 and ms
        // becomes 772.
        const int ms = static_cast<int>((s / 7) % 1000 + 1000) % 1000;
        // The extra 9999 ticks are the most that fit below one millisecond. They must not round
        // the fields up, and they are exactly what the way back loses.
        const win::FILETIME ft = U64ToFileTime(
            static_cast<uint64_t>(s + kFileTimeUnixEpochSeconds) * 10000000ULL + ms * 10000ULL + 9999);
        win::SYSTEMTIME st;
        ASSERT_TRUE(FileTimeToSystemTime(ft, st)) << s;
        ASSERT_EQ(Show(st), Show(ReferenceUtc(s, ms)));
        win::FILETIME back;
        ASSERT_TRUE(SystemTimeToFileTime(st, back));
        ASSERT_EQ(FileTimeToU64(back), FileTimeToU64(ft) - 9999);
    }

    win::SYSTEMTIME st;
    // One millisecond past the last valid one is already refused.
    EXPECT_FALSE(FileTimeToSystemTime(U64ToFileTime(FileTimeToU64(last) + 10000), st)); // 30828-01-01
    EXPECT_FALSE(FileTimeToSystemTime(U64ToFileTime(~0ULL), st));
}

TEST(FileTime, InvalidFieldsAreRefused)
{
    const win::SYSTEMTIME bad[] = {
        Fields(2023, 4, 31),
        Fields(2001, 2, 29),
        Fields(1900, 2, 29),
        Fields(2023, 13, 1),
        Fields(2023, 0, 1),
        Fields(2023, 1, 0),
        Fields(2023, 1, 32),
        Fields(2023, 1, 1, 24),
        Fields(2023, 1, 1, 0, 60),
        Fields(2023, 1, 1, 0, 0, 60),
        Fields(2023, 1, 1, 0, 0, 0, 1000),
        Fields(1600, 12, 31, 23, 59, 59),
        Fields(30828, 1, 1),
    };
    // UTC skips no local times, so a refusal by the local conversion can come only from the fields
    // and not from a daylight saving gap.
    testutil::ScopedEnv tz("TZ", "UTC");
    for (const win::SYSTEMTIME& st : bad) {
        win::FILETIME ft = U64ToFileTime(42);
        EXPECT_FALSE(SystemTimeToFileTime(st, ft)) << Show(st);
        EXPECT_FALSE(LocalSystemTimeToFileTime(st, ft)) << Show(st);
    }
    win::FILETIME ft;
    // Valid neighbours of the refused dates: 2000 is a leap year because it divides by 400, unlike
    // 1900, and 30 April is the last day of its month.
    EXPECT_TRUE(SystemTimeToFileTime(Fields(2000, 2, 29), ft));
    EXPECT_TRUE(SystemTimeToFileTime(Fields(2024, 4, 30, 23, 59, 59, 999), ft));
}

TEST(FileTime, TimespecConversionKeeps100Nanoseconds)
{
    struct Case {
        // tv_nsec counts forward even when tv_sec is negative, so {-1, 999999900} is 100 ns before
        // 1970, one tick below the epoch value.
        timespec ts;
        uint64_t ticks;
    } cases[] = {
        {{0, 0}, 116444736000000000ULL},
        {{0, 199}, 116444736000000001ULL},        // truncated to whole 100 ns
        {{-1, 999999900}, 116444735999999999ULL}, // just before 1970
        {{-11644473600LL, 0}, 0},                 // 1601-01-01
        {{1700000000, 123456700}, 116444736000000000ULL + 17000000001234567ULL},
        {{32503680000LL, 0}, 116444736000000000ULL + 325036800000000000ULL}, // year 3000
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileTimeToU64(FileTimeFromTimespec(c.ts)), c.ticks) << c.ts.tv_sec;
        const timespec back = TimespecFromFileTime(U64ToFileTime(c.ticks));
        EXPECT_EQ(back.tv_sec, c.ts.tv_sec);
        // Digits below 100 ns are gone after the round trip: 199 comes back as 100.
        EXPECT_EQ(back.tv_nsec, c.ts.tv_nsec / 100 * 100);
    }
    // One nanosecond before 1601 cannot be held in an unsigned tick count, so the result is the
    // zero time instead of a wrapped huge one.
    EXPECT_TRUE(IsZeroFileTime(FileTimeFromTimespec({-11644473601LL, 999999999}))); // before 1601

    const win::FILETIME now = GetSystemTimeAsFileTime();
    const int64_t nowSec =
        static_cast<int64_t>(FileTimeToU64(now) / kFileTimeTicksPerSecond) - kFileTimeUnixEpochSeconds;
    // The two clocks are read at different moments and cut to whole seconds, so a small difference
    // is allowed.
    EXPECT_LE(std::abs(nowSec - static_cast<int64_t>(std::time(nullptr))), 2);
}

// Each case: a zone, a UTC instant and the local fields it shows there. Converting the fields back
// gives the instant again unless the local time is repeated (then the earlier instant is checked
// separately).
struct LocalCase {
    const char* zone;
    int64_t utcSeconds;
    // Holds whole seconds and no weekday; the test adds the milliseconds and the weekday before
    // comparing.
    win::SYSTEMTIME local;
};

// 2024-03-31 01:00 UTC Berlin springs forward; 2024-10-27 01:00 UTC it falls back.
// 2024-03-10 07:00 UTC New York springs forward; 2024-11-03 06:00 UTC it falls back.
const LocalCase kLocalCases[] = {
    {"Europe/Berlin", 1705320000, Fields(2024, 1, 15, 13, 0, 0)},   // winter: +1 whatever today is
    {"Europe/Berlin", 1720785600, Fields(2024, 7, 12, 14, 0, 0)},   // summer: +2
    {"Europe/Berlin", 1711846799, Fields(2024, 3, 31, 1, 59, 59)},  // last second before the change
    {"Europe/Berlin", 1711846800, Fields(2024, 3, 31, 3, 0, 0)},    // first second after it
    {"Europe/Berlin", 1729989000, Fields(2024, 10, 27, 2, 30, 0)},  // 00:30 UTC, first 02:30
    {"Europe/Berlin", -299592000, Fields(1960, 7, 4, 13, 0, 0)},    // no daylight saving in 1960
    {"Europe/Berlin", 16725268800LL, Fields(2500, 1, 1, 13, 0, 0)}, // far future: rule of the zone
    {"Europe/Berlin", 16740820800LL, Fields(2500, 6, 30, 14, 0, 0)},
    {"America/New_York", 1710054000, Fields(2024, 3, 10, 3, 0, 0)},
    {"America/New_York", 1730611800, Fields(2024, 11, 3, 1, 30, 0)}, // 05:30 UTC, first 01:30
    {"America/New_York", -299592000, Fields(1960, 7, 4, 8, 0, 0)},   // daylight saving in 1960
    {"America/New_York", 16725268800LL, Fields(2500, 1, 1, 7, 0, 0)},
    {"UTC", -kFileTimeUnixEpochSeconds, Fields(1601, 1, 1)},
    {"UTC", 910670515199LL, Fields(30827, 12, 31, 23, 59, 59)},
};

TEST(FileTime, LocalTimeUsesTheRulesOfTheInstant)
{
    for (const LocalCase& c : kLocalCases) {
        // Set anew for each row, since neighbouring rows can name different zones and the
        // conversion has to follow the change within one process.
        testutil::ScopedEnv tz("TZ", c.zone);
        const win::FILETIME ft = testutil::fileTimeFromUnix(c.utcSeconds, 1234567); // .123 s and some
        win::SYSTEMTIME st;
        ASSERT_TRUE(FileTimeToLocalSystemTime(ft, st)) << c.zone << " " << c.utcSeconds;
        win::SYSTEMTIME want = c.local;
        want.wMilliseconds = 123;
        // Copied from the result, so the weekday is not checked here; the UTC tests cover it.
        want.wDayOfWeek = st.wDayOfWeek;
        EXPECT_EQ(Show(st), Show(want)) << c.zone << " " << c.utcSeconds;
        win::FILETIME back;
        ASSERT_TRUE(LocalSystemTimeToFileTime(want, back)) << Show(want);
        // The 1234567 ticks put in were cut to 123 ms, so 1230000 ticks are expected back. The
        // rows at a repeated hour hold its first pass, which is the one the conversion chooses.
        EXPECT_EQ(FileTimeToU64(back), FileTimeToU64(testutil::fileTimeFromUnix(c.utcSeconds, 1230000)))
            << c.zone << " " << Show(want);
    }
}

TEST(FileTime, RepeatedLocalTimeTakesTheEarlierInstantAndSkippedOneFails)
{
    struct Case {
        const char* zone;
        win::SYSTEMTIME local;
        // -1 is free to serve as the marker because no row here expects an instant before 1970.
        int64_t utcSeconds; // -1: the local time does not exist
    } cases[] = {
        {"Europe/Berlin", Fields(2024, 10, 27, 2, 0, 0), 1729987200}, // 00:00 UTC, not 01:00
        {"Europe/Berlin", Fields(2024, 10, 27, 2, 59, 59), 1729990799},
        {"Europe/Berlin", Fields(2024, 10, 27, 3, 0, 0), 1729994400},   // after the overlap: one instant
        {"America/New_York", Fields(2024, 11, 3, 1, 0, 0), 1730610000}, // 05:00 UTC, not 06:00
        {"Europe/Berlin", Fields(2024, 3, 31, 2, 0, 0), -1},
        {"Europe/Berlin", Fields(2024, 3, 31, 2, 30, 0), -1},
        {"Europe/Berlin", Fields(2024, 3, 31, 2, 59, 59), -1},
        {"America/New_York", Fields(2024, 3, 10, 2, 30, 0), -1},
    };
    for (const Case& c : cases) {
        testutil::ScopedEnv tz("TZ", c.zone);
        win::FILETIME ft;
        const bool ok = LocalSystemTimeToFileTime(c.local, ft);
        // Clocks in Berlin jump from 02:00 to 03:00 on 31 March 2024, so 02:00:00 through 02:59:59
        // must fail rather than be moved to a nearby time.
        if (c.utcSeconds < 0) {
            EXPECT_FALSE(ok) << c.zone << " " << Show(c.local);
            continue;
        }
        ASSERT_TRUE(ok) << c.zone << " " << Show(c.local);
        EXPECT_EQ(FileTimeToU64(ft), FileTimeToU64(testutil::fileTimeFromUnix(c.utcSeconds)))
            << c.zone << " " << Show(c.local);
    }
}

TEST(FileTime, LocalTimeOutsideTheRangeFails)
{
    // A zone west of UTC reaches both ends of the range: local time lags behind at the start, and
    // UTC runs ahead at the end. With a five-hour offset, 23:00 on the last day is already 04:00
    // on the next day in UTC.
    testutil::ScopedEnv tz("TZ", "America/New_York");
    win::SYSTEMTIME st;
    EXPECT_FALSE(FileTimeToLocalSystemTime(win::FILETIME{}, st)); // 1601-01-01 UTC is still 1600 there
    win::FILETIME ft;
    EXPECT_FALSE(LocalSystemTimeToFileTime(Fields(30827, 12, 31, 23, 0, 0), ft)); // 30828 in UTC
    // Noon on the first day lies inside the range in UTC too, so it converts and comes back
    // unchanged, which shows that only the edge is refused.
    EXPECT_TRUE(LocalSystemTimeToFileTime(Fields(1601, 1, 1, 12, 0, 0), ft));
    ASSERT_TRUE(FileTimeToLocalSystemTime(ft, st));
    EXPECT_EQ(Show(st).substr(0, 24), "01601-01-01 12:00:00.000");
}

} // namespace
