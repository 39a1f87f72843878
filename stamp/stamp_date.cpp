#include "stamp/stamp_date.h"

#include "dates/date_entry.h"
#include "stamp/stamp_texts.h"

#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr int64_t kTicks = static_cast<int64_t>(kFileTimeTicksPerSecond);

// Reads text from left to right; every read checks the end first.
class Cursor {
  public:
    explicit Cursor(std::string_view text) : m_text(text) {}
    bool AtEnd() const { return m_pos >= m_text.size(); }
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }
    bool Take(char c)
    {
        if (AtEnd() || m_text[m_pos] != c)
            return false;
        ++m_pos;
        return true;
    }
    // Exactly n decimal digits.
    std::optional<int> Digits(size_t n)
    {
        if (m_text.size() - m_pos < n)
            return std::nullopt;
        int value = 0;
        for (size_t i = 0; i < n; ++i) {
            const char c = m_text[m_pos + i];
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + (c - '0');
        }
        m_pos += n;
        return value;
    }
    bool NextIsDigit() const { return !AtEnd() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9'; }
    // The digits that follow, as seconds; nullopt once they could not be counted in 100 ns ticks.
    std::optional<int64_t> WholeSeconds()
    {
        int64_t seconds = 0;
        while (NextIsDigit()) {
            const int digit = m_text[m_pos++] - '0';
            if (seconds > (std::numeric_limits<int64_t>::max() - digit) / 10 / kTicks)
                return std::nullopt;
            seconds = seconds * 10 + digit;
        }
        return seconds;
    }
    // Up to nine digits of a fraction, as 100 ns ticks (digits past the seventh are dropped).
    std::optional<int64_t> Fraction()
    {
        int64_t ticks = 0;
        size_t n = 0;
        while (NextIsDigit()) {
            if (++n > 9)
                return std::nullopt;
            if (n <= 7)
                ticks = ticks * 10 + (m_text[m_pos] - '0');
            ++m_pos;
        }
        if (n == 0)
            return std::nullopt;
        for (size_t i = n; i < 7; ++i)
            ticks *= 10;
        return ticks;
    }

  private:
    std::string_view m_text;
    size_t m_pos = 0;
};

std::optional<win::FILETIME> Fail(std::string& error, const char* why)
{
    error = StampTr(why);
    return std::nullopt;
}

// Seconds since 1970 plus ticks, as a FILETIME that the file-time services can also show.
std::optional<win::FILETIME> FromUnix(int64_t seconds, int64_t ticks, std::string& error)
{
    // Years of four digits, as ISO 8601 writes them without an agreed expansion.
    constexpr int64_t kMin = -kFileTimeUnixEpochSeconds;
    constexpr int64_t kMax = 253402300800LL; // 10000-01-01, from 1970
    if (seconds < kMin || seconds >= kMax)
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "the date lies outside 1601-01-01 to 9999-12-31"));
    const uint64_t value =
        static_cast<uint64_t>(seconds + kFileTimeUnixEpochSeconds) * kFileTimeTicksPerSecond +
        static_cast<uint64_t>(ticks);
    // Zero is the time a file system does not keep: it would set nothing.
    if (value == 0)
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "the date lies outside 1601-01-01 to 9999-12-31"));
    return U64ToFileTime(value);
}

std::optional<win::FILETIME> ParseAtSeconds(std::string_view text, std::string& error)
{
    Cursor in(text);
    const bool negative = in.Take('-');
    if (!negative)
        in.Take('+');
    if (!in.NextIsDigit())
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "expected a number of seconds after '@'"));
    const std::optional<int64_t> whole = in.WholeSeconds();
    if (!whole)
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "the date lies outside 1601-01-01 to 9999-12-31"));
    int64_t seconds = *whole;
    int64_t ticks = 0;
    if (in.Take('.') || in.Take(',')) {
        const std::optional<int64_t> fraction = in.Fraction();
        if (!fraction)
            return Fail(
                error, QT_TRANSLATE_NOOP("StampText", "expected one to nine digits after the decimal point"));
        ticks = *fraction;
    }
    if (!in.AtEnd())
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "unexpected text after the number of seconds"));
    if (negative) {
        // -1.25 is 1.25 seconds before 1970: whole seconds down by one when there is a fraction.
        seconds = -seconds;
        if (ticks > 0) {
            seconds -= 1;
            ticks = kTicks - ticks;
        }
    }
    return FromUnix(seconds, ticks, error);
}

std::optional<win::FILETIME> ParseIso(std::string_view text, std::string& error)
{
    Cursor in(text);
    win::SYSTEMTIME st;
    const std::optional<int> year = in.Digits(4);
    if (!year)
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "expected a date as YYYY-MM-DD"));
    const bool extended = in.Take('-');
    const std::optional<int> month = in.Digits(2);
    if (!month || (extended && !in.Take('-')))
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "expected a date as YYYY-MM-DD"));
    const std::optional<int> day = in.Digits(2);
    if (!day)
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "expected a date as YYYY-MM-DD"));
    st.wYear = static_cast<uint16_t>(*year);
    st.wMonth = static_cast<uint16_t>(*month);
    st.wDay = static_cast<uint16_t>(*day);

    int64_t ticks = 0;
    const bool dateOnly = in.AtEnd();
    if (in.Take('T') || in.Take('t') || in.Take(' ')) {
        const std::optional<int> hour = in.Digits(2);
        const bool colons = hour && in.Take(':');
        const std::optional<int> minute = hour ? in.Digits(2) : std::nullopt;
        if (!minute || colons != extended)
            return Fail(error, extended
                                   ? QT_TRANSLATE_NOOP("StampText", "expected a time as hh:mm or hh:mm:ss")
                                   : QT_TRANSLATE_NOOP("StampText", "expected a time as hhmm or hhmmss"));
        std::optional<int> second = 0;
        if ((colons && in.Take(':')) || (!colons && in.NextIsDigit())) {
            second = in.Digits(2);
            if (!second)
                return Fail(error, QT_TRANSLATE_NOOP("StampText", "expected two digits of seconds"));
            if (in.Take('.') || in.Take(',')) {
                const std::optional<int64_t> fraction = in.Fraction();
                if (!fraction)
                    return Fail(error,
                                QT_TRANSLATE_NOOP("StampText",
                                                  "expected one to nine digits after the decimal point"));
                ticks = *fraction;
            }
        }
        if (*hour > 23 || *minute > 59 || *second > 59)
            return Fail(error, QT_TRANSLATE_NOOP("StampText",
                                                 "the time of day is out of range (00:00:00 to 23:59:59)"));
        st.wHour = static_cast<uint16_t>(*hour);
        st.wMinute = static_cast<uint16_t>(*minute);
        st.wSecond = static_cast<uint16_t>(*second);
    }

    std::optional<int> offsetMinutes;
    if (in.Take('Z') || in.Take('z')) {
        offsetMinutes = 0;
    } else if (in.Peek() == '+' || in.Peek() == '-') {
        const int sign = in.Take('-') ? -1 : (in.Take('+'), 1);
        const std::optional<int> hours = in.Digits(2);
        if (!hours)
            return Fail(error, QT_TRANSLATE_NOOP("StampText", "expected an offset as +hh:mm, +hhmm or +hh"));
        int minutes = 0;
        if (in.Take(':') || in.NextIsDigit()) {
            const std::optional<int> m = in.Digits(2);
            if (!m)
                return Fail(error,
                            QT_TRANSLATE_NOOP("StampText", "expected an offset as +hh:mm, +hhmm or +hh"));
            minutes = *m;
        }
        if (*hours > 23 || minutes > 59)
            return Fail(error, QT_TRANSLATE_NOOP("StampText", "the offset is out of range"));
        offsetMinutes = sign * (*hours * 60 + minutes);
    }
    if (!in.AtEnd())
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "unexpected text after the date"));

    win::FILETIME whole;
    if (!offsetMinutes && dateOnly) {
        // A day whose midnight the clocks skipped begins when they changed, as in the window.
        if (!dates::LocalDayStart(st, whole))
            return Fail(error, QT_TRANSLATE_NOOP("StampText", "no such date"));
    } else if (!offsetMinutes) {
        if (!LocalSystemTimeToFileTime(st, whole)) {
            if (SystemTimeToFileTime(st, whole))
                return Fail(
                    error,
                    QT_TRANSLATE_NOOP("StampText", "that local time does not exist (the clocks skipped it)"));
            return Fail(error, QT_TRANSLATE_NOOP("StampText", "no such date"));
        }
    } else if (!SystemTimeToFileTime(st, whole)) {
        return Fail(error, QT_TRANSLATE_NOOP("StampText", "no such date"));
    }
    const int64_t seconds = static_cast<int64_t>(FileTimeToU64(whole) / kFileTimeTicksPerSecond) -
                            kFileTimeUnixEpochSeconds - (offsetMinutes ? *offsetMinutes * 60LL : 0);
    return FromUnix(seconds, ticks, error);
}

} // namespace

std::optional<win::FILETIME> ParseStampDate(std::string_view text, std::string& error)
{
    if (!text.empty() && text.front() == '@')
        return ParseAtSeconds(text.substr(1), error);
    return ParseIso(text, error);
}

std::optional<win::FILETIME> ParseSourceDateEpoch(std::string_view text, std::string& error)
{
    Cursor in(text);
    const bool negative = in.Take('-');
    if (!in.NextIsDigit())
        return Fail(error,
                    QT_TRANSLATE_NOOP("StampText", "SOURCE_DATE_EPOCH is not a whole number of seconds"));
    const std::optional<int64_t> seconds = in.WholeSeconds();
    if (!seconds)
        return Fail(
            error, QT_TRANSLATE_NOOP("StampText", "SOURCE_DATE_EPOCH lies outside 1601-01-01 to 9999-12-31"));
    if (!in.AtEnd())
        return Fail(error,
                    QT_TRANSLATE_NOOP("StampText", "SOURCE_DATE_EPOCH is not a whole number of seconds"));
    std::optional<win::FILETIME> ft = FromUnix(negative ? -*seconds : *seconds, 0, error);
    if (!ft)
        error = StampTr(
            QT_TRANSLATE_NOOP("StampText", "SOURCE_DATE_EPOCH lies outside 1601-01-01 to 9999-12-31"));
    return ft;
}

std::string FormatIsoUtc(const win::FILETIME& ft)
{
    win::SYSTEMTIME st;
    if (!FileTimeToSystemTime(ft, st))
        return "?";
    char text[40];
    const unsigned ticks = static_cast<unsigned>(FileTimeToU64(ft) % kFileTimeTicksPerSecond);
    int n = std::snprintf(text, sizeof text, "%04u-%02u-%02uT%02u:%02u:%02u", st.wYear, st.wMonth, st.wDay,
                          st.wHour, st.wMinute, st.wSecond);
    std::string out(text, static_cast<size_t>(n));
    if (ticks != 0) {
        n = std::snprintf(text, sizeof text, ".%07u", ticks);
        std::string fraction(text, static_cast<size_t>(n));
        while (fraction.back() == '0')
            fraction.pop_back();
        out += fraction;
    }
    return out + "Z";
}
