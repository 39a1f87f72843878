// Dates as tavrel-stamp reads them: ISO 8601 in its usual forms, @SECONDS, SOURCE_DATE_EPOCH, and
// the refusals that keep a script from stamping the wrong moment.
#include "stamp/stamp_date.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

namespace {

using testutil::fileTimeFromUnix;

struct Case {
    const char* text;
    std::optional<win::FILETIME> expected; // none: refused
};

void Check(const Case& c)
{
    std::string error;
    const std::optional<win::FILETIME> got = ParseStampDate(c.text, error);
    if (!c.expected) {
        EXPECT_FALSE(got) << c.text << " gave " << (got ? FormatIsoUtc(*got) : "");
        EXPECT_FALSE(error.empty()) << c.text;
        return;
    }
    ASSERT_TRUE(got) << c.text << ": " << error;
    EXPECT_EQ(FormatIsoUtc(*got), FormatIsoUtc(*c.expected)) << c.text;
}

} // namespace

TEST(StampDate, IsoFormsWithZoneOrOffset)
{
    testutil::ScopedEnv tz("TZ", "Europe/Berlin");
    const int64_t t = 1796119200; // 2026-12-01T10:00:00Z
    const Case cases[] = {
        {"2026-12-01T10:00:00Z", fileTimeFromUnix(t)},
        {"2026-12-01t10:00:00z", fileTimeFromUnix(t)},
        {"2026-12-01 10:00:00Z", fileTimeFromUnix(t)},
        {"20261201T100000Z", fileTimeFromUnix(t)},
        {"2026-12-01T10:00Z", fileTimeFromUnix(t)},
        {"2026-12-01T11:00:00+01:00", fileTimeFromUnix(t)},
        {"2026-12-01T11:00:00+0100", fileTimeFromUnix(t)},
        {"2026-12-01T11:00:00+01", fileTimeFromUnix(t)},
        {"2026-12-01T04:30:00-05:30", fileTimeFromUnix(t)},
        {"2026-12-01T10:00:00.5Z", fileTimeFromUnix(t, 5000000)},
        {"2026-12-01T10:00:00,1234567Z", fileTimeFromUnix(t, 1234567)},
        {"2026-12-01T10:00:00.123456789Z", fileTimeFromUnix(t, 1234567)}, // kept to 100 ns
        {"1601-01-01T00:00:00.0000001Z", U64ToFileTime(1)},
        {"1960-02-29T00:00:00Z", fileTimeFromUnix(-310521600)},
        // Refused: not a date, not a time, out of range, half a format, trailing text.
        {"", std::nullopt},
        {"2026-12-01T10:00:00Zjunk", std::nullopt},
        {"2026-13-01T10:00:00Z", std::nullopt},
        {"2026-02-29T10:00:00Z", std::nullopt},
        {"2026-12-01T24:00:00Z", std::nullopt},
        {"2026-12-01T10:60:00Z", std::nullopt},
        {"2026-12-01T10:00:60Z", std::nullopt},
        {"2026-12-01T1000:00Z", std::nullopt},
        {"2026-1201", std::nullopt},
        {"20261201T10:00:00Z", std::nullopt},
        {"2026-12-01T10:00:00+24:00", std::nullopt},
        {"2026-12-01T10:00:00+1", std::nullopt},
        {"2026-12-01T10:00:00.Z", std::nullopt},
        {"2026-12-01T10:00:00.1234567890Z", std::nullopt},
        {"1601-01-01T00:00:00Z", std::nullopt}, // the zero time, which sets nothing
        {"1600-12-31T23:59:59Z", std::nullopt},
        {"1601-01-01T00:30:00+01:00", std::nullopt},
        {"tomorrow", std::nullopt},
        {"１９７０-01-01", std::nullopt},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(StampDate, LocalTimeByTheRulesOfThatInstant)
{
    testutil::ScopedEnv tz("TZ", "Europe/Berlin");
    const Case cases[] = {
        {"2026-12-01T11:00:00", fileTimeFromUnix(1796119200)}, // winter: +01:00
        {"2026-07-01T12:00:00", fileTimeFromUnix(1782900000)}, // summer: +02:00
        {"2026-12-01", fileTimeFromUnix(1796079600)},          // midnight local
        {"2026-03-29T02:30:00", std::nullopt},                 // skipped by the clocks
        {"2026-10-25T02:30:00", fileTimeFromUnix(1792888200)}, // repeated: the earlier instant
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(StampDate, ADayWhoseMidnightWasSkippedBeginsAtTheChange)
{
    // Brazil moved its clocks forward at midnight until 2019: 2018-11-04 began at 01:00 -02.
    testutil::ScopedEnv tz("TZ", "America/Sao_Paulo");
    const Case cases[] = {
        {"2018-11-04", fileTimeFromUnix(1541300400)},
        {"2018-11-04T00:30:00", std::nullopt}, // a time of day the clocks skipped stays refused
        {"2018-11-05", fileTimeFromUnix(1541383200)},
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(StampDate, SecondsSince1970)
{
    const Case cases[] = {
        {"@0", fileTimeFromUnix(0)},
        {"@1700000000", fileTimeFromUnix(1700000000)},
        {"@+1700000000", fileTimeFromUnix(1700000000)},
        {"@1700000000.25", fileTimeFromUnix(1700000000, 2500000)},
        {"@-1", fileTimeFromUnix(-1)},
        {"@-1.25", fileTimeFromUnix(-2, 7500000)},
        {"@-11644473599", fileTimeFromUnix(-11644473599)},
        {"@", std::nullopt},
        {"@-", std::nullopt},
        {"@1e9", std::nullopt},
        {"@ 5", std::nullopt},
        {"@5 ", std::nullopt},
        {"@-11644473600", std::nullopt}, // 1601-01-01T00:00:00Z, the zero time
        {"@99999999999999999999999", std::nullopt},
        {"@253402300800", std::nullopt}, // the first second of year 10000
    };
    for (const Case& c : cases)
        Check(c);
}

TEST(StampDate, SourceDateEpochIsAWholeNumberAndNothingElse)
{
    std::string error;
    const std::optional<win::FILETIME> ok = ParseSourceDateEpoch("1700000000", error);
    ASSERT_TRUE(ok);
    EXPECT_EQ(*ok, fileTimeFromUnix(1700000000));
    for (const char* bad : {"", "1700000000.5", " 1700000000", "1700000000\n", "0x10", "@1700000000",
                            "2026-12-01", "99999999999999999999"}) {
        error.clear();
        EXPECT_FALSE(ParseSourceDateEpoch(bad, error)) << bad;
        EXPECT_NE(error.find("SOURCE_DATE_EPOCH"), std::string::npos) << bad;
    }
}

TEST(StampDate, UtcTextRoundTrips)
{
    for (const char* text : {"2026-12-01T10:00:00Z", "1601-01-01T00:00:00.0000001Z", "1970-01-01T00:00:00.5Z",
                             "9999-12-31T23:59:59.9999999Z"}) {
        std::string error;
        const std::optional<win::FILETIME> ft = ParseStampDate(text, error);
        ASSERT_TRUE(ft) << text << ": " << error;
        EXPECT_EQ(FormatIsoUtc(*ft), text);
    }
}
