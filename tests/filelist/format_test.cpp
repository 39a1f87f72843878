#include "core/process_state.h"
#include "core/settings.h"
#include "filelist/date_picture.h"
#include "filelist/format.h"
#include "support/test_util.h"

#include <QDateTime>
#include <QLocale>

#include <gtest/gtest.h>

#include <vector>

namespace {

using testutil::fileTimeFromUnix;

// Formatting depends on the time zone, the locale and two settings: pin all four.
class FormatTest : public ::testing::Test {
  protected:
    void SetUp() override { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    static std::string DateTime(win::FILETIME ft)
    {
        std::string s = "stale";
        FormatFileDateTime(s, ft, Process().Formats());
        return s;
    }
    static std::string Date(win::FILETIME ft)
    {
        std::string s = "stale";
        FormatFileDate(s, ft);
        return s;
    }

    testutil::ScopedEnv m_tz{"TZ", "Europe/Berlin"};
    testutil::ScopedEnv m_lc{"LC_ALL", "en_US.UTF-8"};
    ScopedProcessState m_state;
};

// 2024-01-15 12:05:09 UTC is 13:05:09 in Berlin (winter, UTC+1).
constexpr int64_t kJanuaryAfternoon = 1705320309;

TEST_F(FormatTest, FourDateFormatValues)
{
    struct Case {
        int dateFormat;
        const char* afternoon; // 13:05:09 local
        const char* night;     // 00:30:00 local
    };
    const Case cases[] = {
        {0, "1/15/2024 1:05 PM", "1/15/2024 12:30 AM"},
        {1, "1/15/2024 1:05:09 PM", "1/15/2024 12:30:00 AM"},
        {2, "1/15/2024 13:05", "1/15/2024 00:30"},
        {3, "1/15/2024 13:05:09", "1/15/2024 00:30:00"},
    };
    const win::FILETIME afternoon = fileTimeFromUnix(kJanuaryAfternoon, 9999999);
    const win::FILETIME night = fileTimeFromUnix(1705275000); // 2024-01-14 23:30 UTC
    for (const Case& c : cases) {
        Process().DateFormat = c.dateFormat;
        EXPECT_EQ(DateTime(afternoon), c.afternoon) << "DateFormat " << c.dateFormat;
        EXPECT_EQ(DateTime(night), c.night) << "DateFormat " << c.dateFormat;
        EXPECT_EQ(Date(afternoon), "1/15/2024") << "DateFormat " << c.dateFormat;
    }
}

// Each date shows the offset in force at that date, not today's.
TEST_F(FormatTest, DatesAcrossDaylightSavingUseTheirOwnOffset)
{
    Process().DateFormat = 3;
    EXPECT_EQ(DateTime(fileTimeFromUnix(1705320000)), "1/15/2024 13:00:00"); // 12:00 UTC, UTC+1
    EXPECT_EQ(DateTime(fileTimeFromUnix(1721044800)), "7/15/2024 14:00:00"); // 12:00 UTC, UTC+2
    // Last second before and first second after the change on 2024-03-31 at 01:00 UTC.
    EXPECT_EQ(DateTime(fileTimeFromUnix(1711846799)), "3/31/2024 01:59:59");
    EXPECT_EQ(DateTime(fileTimeFromUnix(1711846800)), "3/31/2024 03:00:00");
    // 22:30 UTC on 15 July is already 16 July in Berlin.
    EXPECT_EQ(Date(fileTimeFromUnix(1721082600)), "7/16/2024");
}

TEST_F(FormatTest, ZeroAndUnconvertibleTimesAreEmpty)
{
    for (int df = 0; df < 4; ++df) {
        Process().DateFormat = df;
        EXPECT_EQ(DateTime(win::FILETIME{}), "");
        EXPECT_EQ(Date(win::FILETIME{}), "");
        // Beyond the last representable year: no made-up date.
        EXPECT_EQ(DateTime(win::FILETIME{0xFFFFFFFFu, 0xFFFFFFFFu}), "");
        EXPECT_EQ(Date(win::FILETIME{0xFFFFFFFFu, 0xFFFFFFFFu}), "");
    }
    // The smallest non-zero time is a real date.
    Process().DateFormat = 3;
    EXPECT_EQ(DateTime(win::FILETIME{1, 0}), "1/1/1601 00:53:28");
}

TEST_F(FormatTest, YearsBeyond2038AndBefore1970)
{
    Process().DateFormat = 1;
    EXPECT_EQ(DateTime(fileTimeFromUnix(2223792600)), "6/20/2040 10:10:00 AM"); // CEST
    EXPECT_EQ(DateTime(fileTimeFromUnix(4107542400)), "3/1/2100 1:00:00 AM");   // 2100 is no leap year
    EXPECT_EQ(DateTime(fileTimeFromUnix(253402300799)),
              "1/1/10000 12:59:59 AM"); // after 9999-12-31 23:59:59 UTC
    EXPECT_EQ(DateTime(fileTimeFromUnix(-1)), "1/1/1970 12:59:59 AM");
    EXPECT_EQ(Date(fileTimeFromUnix(-2208988800)), "1/1/1900");
}

// Other locales: their own pictures, with four-digit years and seconds where asked for.
TEST_F(FormatTest, LocalePicturesWithAndWithoutSeconds)
{
    struct Case {
        const char* locale;
        int dateFormat;
        const char* text;
    };
    const Case cases[] = {
        {"de_DE", 0, "15.01.2024 13:05"}, // "yy" widened to four digits
        {"de_DE", 1, "15.01.2024 13:05:09"},
        {"en_GB", 1, "15/01/2024 13:05:09"},
        {"fi_FI", 1, "15.1.2024 13.05.09"}, // the locale's own separator
        {"C", 0, "15 Jan 2024 13:05"},      // its short clock has seconds: removed
        {"C", 1, "15 Jan 2024 13:05:09"},
        {"fr_CA", 1, "2024-01-15 13 h 05 min 09 s"}, // a worded clock takes the long picture's words
        {"fr_CA", 0, "2024-01-15 13 h 05"},
        {"ko_KR", 1, "2024. 1. 15. \xec\x98\xa4\xed\x9b\x84 1:05:09"}, // marker first: 오후
        {"ja_JP", 2, "2024/01/15 13:05"},
    };
    const win::FILETIME ft = fileTimeFromUnix(kJanuaryAfternoon);
    for (const Case& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        Process().DateFormat = c.dateFormat;
        EXPECT_EQ(DateTime(ft), c.text) << c.locale << " DateFormat " << c.dateFormat;
    }
}

// An export formats with one formatter for all rows: its texts must be the single calls' texts in
// every zone (half-hour and 45-minute offsets, a skipped day, local mean time, a TZ of hand-written
// rules with one hour of summer time), locale and setting, around every change of clocks.
TEST_F(FormatTest, RowFormatterGivesTheTextsOfTheSingleCalls)
{
    const char* zones[] = {
        "UTC",          "Europe/Berlin",    "America/St_Johns", "Asia/Kathmandu",   "Australia/Lord_Howe",
        "Pacific/Apia", "Europe/Amsterdam", "America/New_York", "XST0XDT,J1/1,J1/3"};
    const char* locales[] = {"en_US", "de_DE", "ar_EG", "ko_KR", "fr_CA"};
    std::vector<int64_t> moments = {-11644473600, -5000000000, -2208988800, -1,         0,
                                    951782400,    1325203200,  1711846799,  1711846800, 253402300799,
                                    910692730000, 910692739199};
    for (int64_t day = 0; day < 2 * 366; day += 1) // two years of days, each at a varying hour
        moments.push_back(1704067200 + day * 86400 + (day * 3677) % 86400);
    for (int64_t q = 0; q < 4 * 24 * 3; ++q) // every quarter hour around two changes of clocks
        moments.push_back(1711843200 - 86400 + q * 900);
    for (int64_t q = 0; q < 4 * 24 * 3; ++q)
        moments.push_back(1325073600 + q * 900); // Apia skipped 30 December 2011
    for (int64_t q = 0; q < 4 * 24 * 2; ++q)
        moments.push_back(1704067200 - 43200 + q * 900); // 1 January, the hand-written rule
    for (const char* zone : zones) {
        testutil::ScopedEnv tz("TZ", zone);
        for (const char* name : locales) {
            QLocale::setDefault(QLocale(QString::fromLatin1(name)));
            for (int dateFormat = 0; dateFormat < 4; ++dateFormat) {
                Process().DateFormat = dateFormat;
                CRowFormatter formatter(Process().Formats());
                for (const int64_t m : moments) {
                    const win::FILETIME ft = fileTimeFromUnix(m, 1234567);
                    // An export's row: the first of the two is met before its texts are kept.
                    const win::FILETIME three[] = {ft, win::FILETIME{}, ft};
                    std::string row = "x";
                    formatter.AppendTabbedDateTimes(row, three, 3);
                    ASSERT_EQ(row, "x\t" + DateTime(ft) + "\t\t" + DateTime(ft))
                        << zone << " " << name << " " << dateFormat << " " << m;
                    row = "x";
                    formatter.AppendDateTime(row, ft);
                    ASSERT_EQ(row, "x" + DateTime(ft))
                        << zone << " " << name << " " << dateFormat << " " << m;
                    row = "x";
                    formatter.AppendDate(row, ft);
                    ASSERT_EQ(row, "x" + Date(ft)) << zone << " " << name << " " << m;
                }
                std::string zero;
                formatter.AppendDateTime(zero, win::FILETIME{});
                EXPECT_EQ(zero, "");
            }
        }
    }
    for (const int sizeFormat : {0, 1}) {
        Process().SizeFormat = sizeFormat;
        CRowFormatter formatter(Process().Formats());
        for (const uint64_t size :
             {uint64_t{0}, uint64_t{1023}, uint64_t{1025}, uint64_t{1234567}, UINT64_MAX}) {
            std::string text, row = "x";
            FormatFileSize(text, size, Process().Formats().size);
            formatter.AppendSize(row, size);
            EXPECT_EQ(row, "x" + text);
        }
    }
}

// The compiled pictures render exactly as Qt renders the same picture, field by field.
TEST(DatePicture, RendersAsQtDoes)
{
    const char* locales[] = {"en_US", "de_DE", "fr_FR", "ja_JP", "ko_KR", "ru_RU", "ar_EG", "C"};
    const char* pictures[] = {
        "dddd, d MMMM yyyy",
        "ddd dd MMM yy",
        "M/d/yyyy h:mm:ss AP",
        "hh:mm:ss.zzz ap",
        "H 'h' m 'o''clock' s.z",
        "yyyy-MM-dd HH:mm:ss",
        "aP h",
        // Longer than the block a text is gathered in before it is appended.
        "dddd dddd, MMMM MMMM d, yyyy 'and a literal of many words, longer than a block' dddd MMMM",
    };
    const QDateTime moments[] = {
        QDateTime(QDate(2024, 1, 15), QTime(13, 5, 9, 42), Qt::UTC),
        QDateTime(QDate(1601, 1, 1), QTime(0, 0, 0), Qt::UTC),
        QDateTime(QDate(2040, 2, 29), QTime(12, 0, 0, 420), Qt::UTC),
        QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59, 999), Qt::UTC),
    };
    for (const char* name : locales) {
        const QLocale locale{QString::fromLatin1(name)};
        for (const char* pic : pictures) {
            const CDatePicture compiled(QString::fromLatin1(pic), locale);
            for (const QDateTime& m : moments) {
                win::SYSTEMTIME st;
                st.wYear = static_cast<uint16_t>(m.date().year());
                st.wMonth = static_cast<uint16_t>(m.date().month());
                st.wDay = static_cast<uint16_t>(m.date().day());
                st.wHour = static_cast<uint16_t>(m.time().hour());
                st.wMinute = static_cast<uint16_t>(m.time().minute());
                st.wSecond = static_cast<uint16_t>(m.time().second());
                st.wMilliseconds = static_cast<uint16_t>(m.time().msec());
                std::string mine;
                compiled.AppendTo(mine, st);
                EXPECT_EQ(mine, locale.toString(m, QString::fromLatin1(pic)).toStdString())
                    << name << " " << pic << " " << m.toString(Qt::ISODate).toStdString();
            }
        }
    }
}

TEST_F(FormatTest, SizesInBytesAndKilobytes)
{
    struct Case {
        uint64_t size;
        const char* bytes;
        const char* kilobytes;
    };
    const Case cases[] = {
        {0, "0", "0KB"},
        {1, "1", "1KB"},
        {999, "999", "1KB"},
        {1000, "1,000", "1KB"},
        {1024, "1,024", "1KB"},
        {1025, "1,025", "2KB"},
        {1500, "1,500", "2KB"},
        {1048576, "1,048,576", "1,024KB"},
        {1000000, "1,000,000", "977KB"},
        {1000001, "1,000,001", "977KB"},
        {1234567, "1,234,567", "1,206KB"},
        {4294967295u, "4,294,967,295", "4,194,304KB"},
        {5000000000u, "5,000,000,000", "4,882,813KB"}, // beyond 32 bits: nothing cut
        {UINT64_MAX, "18,446,744,073,709,551,615", "18,014,398,509,481,984KB"},
    };
    std::string text = "stale";
    for (const Case& c : cases) {
        for (int format : {0, 2, -1}) { // anything but 1 means bytes
            Process().SizeFormat = format;
            FormatFileSize(text, c.size, Process().Formats().size);
            EXPECT_EQ(text, c.bytes) << c.size << " SizeFormat " << format;
        }
        Process().SizeFormat = 1;
        FormatFileSize(text, c.size, Process().Formats().size);
        EXPECT_EQ(text, c.kilobytes) << c.size;
    }
    // Groups ignore the locale.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    Process().SizeFormat = 0;
    FormatFileSize(text, 1234567, Process().Formats().size);
    EXPECT_EQ(text, "1,234,567");
}

} // namespace
