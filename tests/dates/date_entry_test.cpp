// The date-entry rules without a window: typing rules, the twelve-hour clock, and reading a group
// by the local time-zone rules of the instant.
#include "dates/date_entry.h"

#include "support/test_util.h"

#include <gtest/gtest.h>

namespace {

using dates::FieldKind;
using testutil::fileTimeFromUnix;

// Central Europe with its daylight-saving rules, given as a POSIX rule so no zone database is needed.
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";

TEST(DateEntry, FieldRules)
{
    struct Case {
        FieldKind kind;
        const char* text;
        const char* expected; // nullptr: the text stands
    };
    const Case cases[] = {
        {FieldKind::MinuteSecond, "7", "07"},
        {FieldKind::MinuteSecond, "75", "59"},
        {FieldKind::MinuteSecond, "075", "59"},
        {FieldKind::MinuteSecond, "07", nullptr},
        {FieldKind::MinuteSecond, "59", nullptr},
        {FieldKind::MinuteSecond, "0", "00"},
        {FieldKind::MinuteSecond, "042", "42"},
        {FieldKind::MinuteSecond, "005", "05"},
        {FieldKind::MinuteSecond, "", nullptr},
        {FieldKind::Day, "0", "1"},
        {FieldKind::Day, "45", "31"},
        {FieldKind::Day, "", "1"},
        {FieldKind::Day, "31", nullptr},
        {FieldKind::Day, "7", nullptr},
        {FieldKind::Month, "13", "12"},
        {FieldKind::Month, "", "1"},
        {FieldKind::Hour, "13", "12"},
        {FieldKind::Hour, "0", "1"},
        {FieldKind::Hour, "12", nullptr},
        {FieldKind::Year, "0", nullptr},
        {FieldKind::Year, "99999", nullptr},
        {FieldKind::AmPm, "x", "PM"},
        {FieldKind::AmPm, "", "PM"},
        {FieldKind::AmPm, "0", "AM"},
        {FieldKind::AmPm, "1", "PM"},
        {FieldKind::AmPm, "am", nullptr},
        {FieldKind::AmPm, "Pm", nullptr},
        {FieldKind::AmPm, "00", "PM"},
        // Any text but AM, PM or 0 is afternoon, a beginning of "AM" too.
        {FieldKind::AmPm, "a", "PM"},
        {FieldKind::AmPm, "AMM", "PM"},
        {FieldKind::AmPm, "amP", "PM"},
        {FieldKind::Hour24, "0", nullptr},
        {FieldKind::Hour24, "23", nullptr},
        {FieldKind::Hour24, "24", "23"},
        {FieldKind::Hour24, "", nullptr},
        {FieldKind::AmPm, "PMA", "PM"},
        {FieldKind::AmPm, "xA", "PM"},
    };
    for (const Case& c : cases) {
        const auto got = dates::ApplyFieldRule(c.kind, c.text, "AM", "PM");
        if (c.expected)
            EXPECT_EQ(got.value_or("<stands>"), c.expected) << "text '" << c.text << "'";
        else
            EXPECT_FALSE(got.has_value()) << "text '" << c.text << "' became " << *got;
    }
}

TEST(DateEntry, ReadDecimalTakesLeadingDigits)
{
    EXPECT_EQ(dates::ReadDecimal("12ab"), 12);
    EXPECT_EQ(dates::ReadDecimal(" -7"), -7);
    EXPECT_EQ(dates::ReadDecimal("abc"), 0);
    EXPECT_EQ(dates::ReadDecimal(""), 0);
    EXPECT_GT(dates::ReadDecimal("99999999999999999999999999"), 0xFFFF);
}

TEST(DateEntry, TwelveHourClockBothWays)
{
    struct Case {
        int hour24, hour12;
        bool pm;
    };
    for (const Case& c : {Case{0, 12, false}, Case{1, 1, false}, Case{11, 11, false}, Case{12, 12, true},
                          Case{13, 1, true}, Case{23, 11, true}}) {
        const auto t = dates::ToTwelveHour(c.hour24);
        EXPECT_EQ(t.hour, c.hour12) << c.hour24;
        EXPECT_EQ(t.pm, c.pm) << c.hour24;
        EXPECT_EQ(dates::FromTwelveHour(t.hour, t.pm ? "PM" : "AM", "AM"), c.hour24);
    }
    EXPECT_EQ(dates::FromTwelveHour(11, "am", "AM"), 11);
    EXPECT_EQ(dates::FromTwelveHour(11, "anything", "AM"), 23);
}

dates::GroupTexts Texts(const char* month, const char* day, const char* year, const char* hour = "12",
                        const char* minute = "00", const char* second = "00", const char* ampm = "AM")
{
    return {month, day, year, hour, minute, second, ampm};
}

TEST(DateEntry, ReadGroupRejectsWhatNamesNoRealTime)
{
    testutil::ScopedEnv tz("TZ", "UTC0");
    const dates::GroupTexts bad[] = {
        Texts("4", "31", "2001"),      Texts("2", "29", "2001"), Texts("2", "29", "1900"),
        Texts("13", "1", "2001"),      Texts("1", "0", "2001"),  Texts("1", "1", "1600"),
        Texts("1", "1", "30828"),      Texts("1", "1", "67363"), Texts("1", "1", "2001", "12", "60"),
        Texts("1", "1", "2001", "25"), Texts("", "1", "2001"),
    };
    for (const auto& t : bad)
        EXPECT_FALSE(dates::ReadGroup(t, false, "AM"))
            << t.month << "/" << t.day << "/" << t.year << " " << t.hour;
    EXPECT_EQ(*dates::ReadGroup(Texts("2", "29", "2000"), false, "AM"), fileTimeFromUnix(951782400));
    EXPECT_EQ(*dates::ReadGroup(Texts("12", "31", "30827", "11", "59", "59", "PM"), false, "AM"),
              U64ToFileTime(9223149887990000000ULL));
}

// Each refusal says why, so that the message can name it; a 24-hour group reads its hour as it is.
TEST(DateEntry, ReadGroupTellsWhyAndReadsATwentyFourHourClock)
{
    testutil::ScopedEnv tz("TZ", kBerlin);
    using P = dates::DateProblem;
    const std::pair<dates::GroupTexts, P> cases[] = {
        {Texts("4", "31", "2026"), P::NoSuchDay},
        {Texts("2", "29", "2001"), P::NoSuchDay},
        {Texts("13", "1", "2001"), P::NoSuchMonth},
        {Texts("1", "1", "1600"), P::YearOutOfRange},
        {Texts("1", "1", "2001", "12", "60"), P::NoSuchTime},
        {Texts("3", "29", "2026", "2", "30", "00", "AM"), P::Skipped},
        {Texts("3", "29", "2026", "1", "30", "00", "AM"), P::None},
    };
    for (const auto& [texts, expected] : cases) {
        P why = P::Skipped;
        const auto ft = dates::ReadGroup(texts, false, "AM", nullptr, &why);
        EXPECT_EQ(why, expected) << texts.month << "/" << texts.day << "/" << texts.year << " " << texts.hour;
        EXPECT_EQ(ft.has_value(), expected == P::None);
    }
    dates::GroupTexts afternoon = Texts("7", "1", "2021", "14", "30", "00", "");
    afternoon.twentyFourHour = true;
    EXPECT_EQ(*dates::ReadGroup(afternoon, false, "AM"), fileTimeFromUnix(1625142600)); // 12:30 UTC
    afternoon.hour = "0";
    EXPECT_EQ(*dates::ReadGroup(afternoon, false, "AM"),
              fileTimeFromUnix(1625092200)); // 22:30 UTC the day before
    afternoon.hour = "24";
    EXPECT_FALSE(dates::ReadGroup(afternoon, false, "AM"));
}

TEST(DateEntry, ReadGroupByTheRulesOfTheInstant)
{
    testutil::ScopedEnv tz("TZ", kBerlin);
    // Summer time: 2021-07-01 10:30:00 CEST is 08:30 UTC, winter: 2021-01-15 10:30 CET is 09:30 UTC.
    EXPECT_EQ(*dates::ReadGroup(Texts("7", "1", "2021", "10", "30", "00", "AM"), false, "AM"),
              fileTimeFromUnix(1625128200));
    EXPECT_EQ(*dates::ReadGroup(Texts("1", "15", "2021", "10", "30", "00", "AM"), false, "AM"),
              fileTimeFromUnix(1610703000));
    // 2021-03-28 02:30 never happened there: clocks went from 02:00 to 03:00.
    EXPECT_FALSE(dates::ReadGroup(Texts("3", "28", "2021", "2", "30", "00", "AM"), false, "AM"));
    // 2021-10-31 02:30 happened twice; the earlier one is 00:30 UTC (still summer time).
    EXPECT_EQ(*dates::ReadGroup(Texts("10", "31", "2021", "2", "30", "00", "AM"), false, "AM"),
              fileTimeFromUnix(1635640200));
    // A date-only group reads as local midnight, whatever its time texts hold.
    EXPECT_EQ(*dates::ReadGroup(Texts("7", "1", "2021", "5", "45", "10", "PM"), true, "AM"),
              fileTimeFromUnix(1625090400));
}

TEST(DateEntry, OpeningTimeShownAsItIsOrNow)
{
    testutil::ScopedEnv tz("TZ", kBerlin);
    const win::SYSTEMTIME before = dates::CurrentLocalTime();
    for (const win::FILETIME ft :
         {win::FILETIME{}, fileTimeFromUnix(-2208996000LL) /* 1899-12-31 23:00 local */}) {
        const win::SYSTEMTIME shown = dates::LocalTimeToShow(ft);
        EXPECT_GE(shown.wYear, before.wYear);
        EXPECT_GE(shown.wYear, 2020);
    }
    // 2040-06-15 10:30:00 CEST stays 2040: no cut to 2037.
    const win::SYSTEMTIME t2040 = dates::LocalTimeToShow(fileTimeFromUnix(2223361800));
    EXPECT_EQ(t2040.wYear, 2040);
    EXPECT_EQ(t2040.wMonth, 6);
    EXPECT_EQ(t2040.wDay, 15);
    EXPECT_EQ(t2040.wHour, 10);
    EXPECT_EQ(t2040.wMinute, 30);
    // The summer offset of that instant, not today's: 1 July 12:00 UTC shows 14:00.
    EXPECT_EQ(dates::LocalTimeToShow(fileTimeFromUnix(1625140800)).wHour, 14);
    EXPECT_EQ(dates::LocalTimeToShow(fileTimeFromUnix(1610712000)).wHour, 13);

    const win::SYSTEMTIME noon = dates::TodayNoon();
    EXPECT_EQ(noon.wHour, 12);
    EXPECT_EQ(noon.wMinute, 0);
    EXPECT_EQ(noon.wSecond, 0);
}

} // namespace

namespace {

// Where the clocks go forward at midnight, a date-only entry means the first instant of that day.
TEST(DateEntry, ADateWhoseMidnightWasSkippedBeginsAtTheChange)
{
    struct Case {
        const char* zone;
        const char *month, *day, *year;
    };
    const Case cases[] = {
        {"America/Santiago", "9", "11", "2022"}, {"America/Havana", "3", "12", "2023"},
        {"Africa/Cairo", "4", "28", "2023"},     {"Atlantic/Azores", "3", "26", "2023"},
        {"Asia/Beirut", "3", "26", "2023"},
    };
    for (const Case& c : cases) {
        testutil::ScopedEnv tz("TZ", c.zone);
        const auto ft = dates::ReadGroup(Texts(c.month, c.day, c.year), true, "AM");
        ASSERT_TRUE(ft) << c.zone;
        win::SYSTEMTIME local, before;
        ASSERT_TRUE(FileTimeToLocalSystemTime(*ft, local));
        ASSERT_TRUE(
            FileTimeToLocalSystemTime(U64ToFileTime(FileTimeToU64(*ft) - kFileTimeTicksPerSecond), before));
        EXPECT_EQ(local.wDay, std::atoi(c.day)) << c.zone;
        EXPECT_EQ(local.wHour, 1) << c.zone << ": the day began at 01:00";
        EXPECT_EQ(local.wMinute, 0) << c.zone;
        EXPECT_NE(before.wDay, local.wDay) << c.zone << ": a second earlier is the day before";
    }
    testutil::ScopedEnv tz("TZ", "America/Santiago");
    // 2022-09-11 00:00 -04 never happened; the day began at 04:00 UTC (01:00 -03).
    EXPECT_EQ(*dates::ReadGroup(Texts("9", "11", "2022"), true, "AM"), fileTimeFromUnix(1662868800));
    // The day after is an ordinary one; a time within the skipped hour stays invalid.
    EXPECT_EQ(*dates::ReadGroup(Texts("9", "12", "2022"), true, "AM"), fileTimeFromUnix(1662951600));
    EXPECT_FALSE(dates::ReadGroup(Texts("9", "11", "2022", "12", "30", "00", "AM"), false, "AM"));
}

// A group that shows the file's own time and is left as shown never blocks the dialog.
TEST(DateEntry, AShownTimeLeftAloneIsTheFilesOwn)
{
    testutil::ScopedEnv tz("TZ", "America/Santiago");
    // 2022-09-11 15:20:07 -03, the last accessed date of a file: shown as a date only.
    const win::FILETIME shown = fileTimeFromUnix(1662920407);
    EXPECT_EQ(*dates::ReadGroup(Texts("9", "11", "2022"), true, "AM", &shown), fileTimeFromUnix(1662868800));
    EXPECT_EQ(*dates::ReadGroup(Texts("9", "11", "2022", "3", "20", "07", "PM"), false, "AM", &shown), shown);
}

} // namespace
