#include "platform/filetime.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr int kMinYear = 1601;
constexpr int kMaxYear = 30827;
constexpr int64_t kSecondsPerDay = 86400;
constexpr int64_t kTicksPerSecond = static_cast<int64_t>(kFileTimeTicksPerSecond);

// Days from 1970-01-01 to the given proleptic Gregorian date (negative before it). Exact for any
// year the program handles; no table, no time zone.
constexpr int64_t DaysFromCivil(int64_t y, int m, int d)
{
    y -= m <= 2 ? 1 : 0;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct CivilDate {
    int64_t year;
    int month;
    int day;
};

constexpr CivilDate CivilFromDays(int64_t z)
{
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

constexpr bool IsLeapYear(int y)
{
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

constexpr int DaysInMonth(int y, int m)
{
    constexpr std::array<int, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeapYear(y) ? 29 : kDays[static_cast<size_t>(m - 1)];
}

// A real Gregorian date and time within the range a FILETIME's calendar fields may take.
bool IsValidSystemTime(const win::SYSTEMTIME& st)
{
    return st.wYear >= kMinYear && st.wYear <= kMaxYear && st.wMonth >= 1 && st.wMonth <= 12 &&
           st.wDay >= 1 && st.wDay <= DaysInMonth(st.wYear, st.wMonth) && st.wHour < 24 && st.wMinute < 60 &&
           st.wSecond < 60 && st.wMilliseconds < 1000;
}

// Seconds since 1970 of the calendar fields read as UTC (the milliseconds are left out).
int64_t SecondsOfFields(const win::SYSTEMTIME& st)
{
    return DaysFromCivil(st.wYear, st.wMonth, st.wDay) * kSecondsPerDay + st.wHour * 3600 + st.wMinute * 60 +
           st.wSecond;
}

// Seconds since 1970 (floor) and the 100 ns ticks within that second.
struct SplitTime {
    int64_t seconds;
    int64_t ticks;
};

SplitTime Split(const win::FILETIME& ft)
{
    const uint64_t v = FileTimeToU64(ft);
    return {static_cast<int64_t>(v / kFileTimeTicksPerSecond) - kFileTimeUnixEpochSeconds,
            static_cast<int64_t>(v % kFileTimeTicksPerSecond)};
}

// The FILETIME of seconds since 1970 plus milliseconds; fails before 1601 or past the last
// second of year 30827.
bool FileTimeFromSeconds(int64_t seconds, int milliseconds, win::FILETIME& ft)
{
    static const int64_t kLast = DaysFromCivil(kMaxYear + 1, 1, 1) * kSecondsPerDay;
    if (seconds < -kFileTimeUnixEpochSeconds || seconds >= kLast)
        return false;
    const uint64_t v = static_cast<uint64_t>(seconds + kFileTimeUnixEpochSeconds) * kFileTimeTicksPerSecond +
                       static_cast<uint64_t>(milliseconds) * 10000u;
    ft = U64ToFileTime(v);
    return true;
}

bool FieldsFromTm(const tm& t, int milliseconds, win::SYSTEMTIME& st)
{
    const int64_t year = static_cast<int64_t>(t.tm_year) + 1900;
    if (year < kMinYear || year > kMaxYear)
        return false;
    st.wYear = static_cast<uint16_t>(year);
    st.wMonth = static_cast<uint16_t>(t.tm_mon + 1);
    st.wDayOfWeek = static_cast<uint16_t>(t.tm_wday);
    st.wDay = static_cast<uint16_t>(t.tm_mday);
    st.wHour = static_cast<uint16_t>(t.tm_hour);
    st.wMinute = static_cast<uint16_t>(t.tm_min);
    st.wSecond = static_cast<uint16_t>(t.tm_sec);
    st.wMilliseconds = static_cast<uint16_t>(milliseconds);
    return true;
}

bool SameFields(const tm& t, const win::SYSTEMTIME& st)
{
    return static_cast<int64_t>(t.tm_year) + 1900 == st.wYear && t.tm_mon + 1 == st.wMonth &&
           t.tm_mday == st.wDay && t.tm_hour == st.wHour && t.tm_min == st.wMinute && t.tm_sec == st.wSecond;
}

// Calendar fields of seconds since 1970 read as UTC; false outside the years a FILETIME takes.
bool FieldsOfSeconds(int64_t seconds, int milliseconds, win::SYSTEMTIME& st)
{
    int64_t days = seconds / kSecondsPerDay;
    int64_t secOfDay = seconds % kSecondsPerDay;
    if (secOfDay < 0) {
        secOfDay += kSecondsPerDay;
        --days;
    }
    const CivilDate date = CivilFromDays(days);
    if (date.year < kMinYear || date.year > kMaxYear)
        return false;
    st.wYear = static_cast<uint16_t>(date.year);
    st.wMonth = static_cast<uint16_t>(date.month);
    st.wDay = static_cast<uint16_t>(date.day);
    // 1970-01-01 was a Thursday (4).
    st.wDayOfWeek = static_cast<uint16_t>(((days % 7) + 11) % 7);
    st.wHour = static_cast<uint16_t>(secOfDay / 3600);
    st.wMinute = static_cast<uint16_t>(secOfDay / 60 % 60);
    st.wSecond = static_cast<uint16_t>(secOfDay % 60);
    st.wMilliseconds = static_cast<uint16_t>(milliseconds);
    return true;
}

} // namespace

win::FILETIME FileTimeFromTimespec(const timespec& ts)
{
    int64_t seconds = ts.tv_sec;
    int64_t nanos = ts.tv_nsec;
    if (nanos < 0 || nanos >= 1000000000) { // not normalised: fold the excess into the seconds
        seconds += nanos / 1000000000;
        nanos %= 1000000000;
        if (nanos < 0) {
            nanos += 1000000000;
            --seconds;
        }
    }
    if (seconds < -kFileTimeUnixEpochSeconds)
        return {};
    constexpr int64_t kMaxSeconds =
        std::numeric_limits<int64_t>::max() / kTicksPerSecond - kFileTimeUnixEpochSeconds - 1;
    if (seconds > kMaxSeconds)
        return U64ToFileTime(static_cast<uint64_t>(std::numeric_limits<int64_t>::max()));
    return U64ToFileTime(
        static_cast<uint64_t>((seconds + kFileTimeUnixEpochSeconds) * kTicksPerSecond + nanos / 100));
}

timespec TimespecFromFileTime(const win::FILETIME& ft)
{
    const SplitTime s = Split(ft);
    timespec ts{};
    ts.tv_sec = static_cast<time_t>(s.seconds);
    ts.tv_nsec = static_cast<long>(s.ticks * 100);
    return ts;
}

bool FileTimeToSystemTime(const win::FILETIME& ft, win::SYSTEMTIME& st)
{
    const SplitTime s = Split(ft);
    return FieldsOfSeconds(s.seconds, static_cast<int>(s.ticks / 10000), st);
}

bool SecondsToSystemTime(int64_t seconds, int milliseconds, win::SYSTEMTIME& st)
{
    return FieldsOfSeconds(seconds, milliseconds, st);
}

bool SystemTimeToFileTime(const win::SYSTEMTIME& st, win::FILETIME& ft)
{
    return IsValidSystemTime(st) && FileTimeFromSeconds(SecondsOfFields(st), st.wMilliseconds, ft);
}

bool FileTimeToLocalSystemTime(const win::FILETIME& ft, win::SYSTEMTIME& local)
{
    const SplitTime s = Split(ft);
    const time_t t = static_cast<time_t>(s.seconds);
    tm parts{};
    if (!localtime_r(&t, &parts))
        return false;
    return FieldsFromTm(parts, static_cast<int>(s.ticks / 10000), local);
}

namespace {

// Whether local time at t is t + gmtoff read as UTC, with fields equal to localtime_r's (a zone
// that counts leap seconds fails this); gmtoff is set from localtime_r.
bool PlainOffsetAt(int64_t t, long& gmtoff)
{
    const time_t tt = static_cast<time_t>(t);
    tm parts{};
    if (!localtime_r(&tt, &parts))
        return false;
    gmtoff = parts.tm_gmtoff;
    win::SYSTEMTIME st;
    return FieldsOfSeconds(t + gmtoff, 0, st) && SameFields(parts, st) && parts.tm_wday == st.wDayOfWeek;
}

} // namespace

// A TZ of hand-written rules ("XST0XDT,J1/1,J1/3") may keep summer time for an hour, which no look
// at a few moments of the day would see: every time is then converted by localtime_r.
CLocalTimeCache::CLocalTimeCache()
{
    const char* tz = std::getenv("TZ");
    m_enabled = !(tz && std::strchr(tz, ','));
}

const CLocalTimeCache::Day& CLocalTimeCache::DayOf(int64_t seconds)
{
    const int64_t day =
        seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
    if (m_days.empty())
        m_days.resize(kDays);
    Day& d = m_days[static_cast<uint64_t>(day) % kDays];
    ++m_lookups;
    if (d.day != day) {
        // Checking a day takes five localtime_r calls: when most times fall on a day of their own,
        // one call per time is cheaper.
        if (++m_misses > 1024 && m_misses > m_lookups / 4 * 3)
            m_enabled = false;
        // One offset for the whole day when it is the same every six hours and at the day's last
        // second. No zone of the time-zone database changes its clocks and back within two days.
        d.day = day;
        long first = 0;
        d.shortcut = PlainOffsetAt(day * kSecondsPerDay, first);
        for (int64_t at = 6 * 3600; d.shortcut && at <= kSecondsPerDay; at += 6 * 3600) {
            long offset = 0;
            d.shortcut = PlainOffsetAt(day * kSecondsPerDay + std::min(at, kSecondsPerDay - 1), offset) &&
                         offset == first;
        }
        d.offset = static_cast<int32_t>(first);
    }
    return d;
}

bool CLocalTimeCache::ToLocalSeconds(const win::FILETIME& ft, int64_t& seconds, int& milliseconds)
{
    if (!m_enabled)
        return false;
    const SplitTime s = Split(ft);
    const Day& d = DayOf(s.seconds);
    if (!d.shortcut || !m_enabled)
        return false;
    seconds = s.seconds + d.offset;
    milliseconds = static_cast<int>(s.ticks / 10000);
    return true;
}

bool CLocalTimeCache::ToLocal(const win::FILETIME& ft, win::SYSTEMTIME& local)
{
    int64_t seconds = 0;
    int milliseconds = 0;
    if (!ToLocalSeconds(ft, seconds, milliseconds))
        return FileTimeToLocalSystemTime(ft, local);
    return FieldsOfSeconds(seconds, milliseconds, local);
}

bool LocalSystemTimeToFileTime(const win::SYSTEMTIME& local, win::FILETIME& ft)
{
    if (!IsValidSystemTime(local))
        return false;
    // The local fields read as if they were UTC; an instant t matches when t + offset(t) gives
    // them back. The offsets that can apply are those in force within a day either side, and
    // mktime's own answers for standard and daylight time (so that a zone whose standard offset
    // changed is covered too). Every candidate is checked by converting it back, which rejects
    // a time skipped by a change; of those that match, the earliest wins.
    const int64_t asUtc = SecondsOfFields(local);
    std::array<int64_t, 5> candidates{};
    size_t count = 0;
    for (const int64_t probe : {asUtc - kSecondsPerDay, asUtc, asUtc + kSecondsPerDay}) {
        const time_t t = static_cast<time_t>(probe);
        tm parts{};
        if (localtime_r(&t, &parts))
            candidates[count++] = asUtc - parts.tm_gmtoff;
    }
    for (const int isdst : {0, 1}) {
        tm parts{};
        parts.tm_year = local.wYear - 1900;
        parts.tm_mon = local.wMonth - 1;
        parts.tm_mday = local.wDay;
        parts.tm_hour = local.wHour;
        parts.tm_min = local.wMinute;
        parts.tm_sec = local.wSecond;
        parts.tm_isdst = isdst;
        const time_t t = mktime(&parts);
        if (t != static_cast<time_t>(-1) || SameFields(parts, local))
            candidates[count++] = static_cast<int64_t>(t);
    }

    bool found = false;
    int64_t best = 0;
    for (size_t i = 0; i < count; ++i) {
        const time_t t = static_cast<time_t>(candidates[i]);
        tm back{};
        if (localtime_r(&t, &back) && SameFields(back, local) && (!found || candidates[i] < best)) {
            best = candidates[i];
            found = true;
        }
    }
    return found && FileTimeFromSeconds(best, local.wMilliseconds, ft);
}

win::FILETIME GetSystemTimeAsFileTime()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return FileTimeFromTimespec(now);
}
