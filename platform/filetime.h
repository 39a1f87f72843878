#pragma once
// FILETIME: a count of 100-nanosecond intervals since 1 January 1601 UTC, kept as two 32-bit
// halves (low first) so that records and the file-time services speak the same unit everywhere.
#include <cstdint>
#include <ctime>
#include <vector>

// The Windows vocabulary that the program speaks lives in namespace win, so that the same sources
// compile beside <windows.h>, whose own FILETIME, SYSTEMTIME and constants would clash.
namespace win {

struct FILETIME {
    uint32_t dwLowDateTime = 0;
    uint32_t dwHighDateTime = 0;
};

// Calendar fields, as the platform's SYSTEMTIME: month 1-12, day 1-31, day of week 0 = Sunday.
struct SYSTEMTIME {
    uint16_t wYear = 0;
    uint16_t wMonth = 0;
    uint16_t wDayOfWeek = 0;
    uint16_t wDay = 0;
    uint16_t wHour = 0;
    uint16_t wMinute = 0;
    uint16_t wSecond = 0;
    uint16_t wMilliseconds = 0;
};

constexpr bool operator==(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

} // namespace win

// Seconds from 1601-01-01 to 1970-01-01.
inline constexpr int64_t kFileTimeUnixEpochSeconds = 11644473600LL;
inline constexpr uint64_t kFileTimeTicksPerSecond = 10000000ULL;

constexpr uint64_t FileTimeToU64(const win::FILETIME& ft)
{
    return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}
constexpr win::FILETIME U64ToFileTime(uint64_t v)
{
    return win::FILETIME{static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)};
}
constexpr bool IsZeroFileTime(const win::FILETIME& ft)
{
    return ft.dwLowDateTime == 0 && ft.dwHighDateTime == 0;
}

// -1, 0 or 1, comparing the two times as unsigned 64-bit numbers.
constexpr int CompareFileTime(const win::FILETIME& a, const win::FILETIME& b)
{
    const uint64_t x = FileTimeToU64(a), y = FileTimeToU64(b);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// POSIX timespec (since 1970) to FILETIME, truncated to 100 ns. Times before 1601 give zero.
win::FILETIME FileTimeFromTimespec(const timespec& ts);
// FILETIME to timespec; exact to 100 ns, also for times before 1970 (negative seconds).
timespec TimespecFromFileTime(const win::FILETIME& ft);

// UTC calendar fields of a FILETIME and back (no time zone involved). Fail outside the
// representable range (year 30827 at most, as on the other platform).
bool FileTimeToSystemTime(const win::FILETIME& ft, win::SYSTEMTIME& st);
bool SystemTimeToFileTime(const win::SYSTEMTIME& st, win::FILETIME& ft);

// Calendar fields of seconds since 1970 read as UTC; false outside the years a FILETIME takes.
bool SecondsToSystemTime(int64_t seconds, int milliseconds, win::SYSTEMTIME& st);

// Local calendar fields of a UTC FILETIME, by the time-zone rules in force at that instant.
bool FileTimeToLocalSystemTime(const win::FILETIME& ft, win::SYSTEMTIME& local);

// FileTimeToLocalSystemTime for many times in a row (an export): the offset from UTC of every day
// met is kept, so that a million times cost a few thousand localtime_r calls. Times that seldom
// share a day are converted one by one, as keeping their days would cost more. Holds the time-zone
// rules of the days it has seen: make one per job, as a change of zone afterwards is not seen.
class CLocalTimeCache {
  public:
    CLocalTimeCache();

    // The same answers as FileTimeToLocalSystemTime.
    bool ToLocal(const win::FILETIME& ft, win::SYSTEMTIME& local);
    // The local time as seconds since 1970 read as UTC, and the milliseconds, when the day of ft
    // has one offset from UTC and no leap seconds; false otherwise (ToLocal then still answers).
    bool ToLocalSeconds(const win::FILETIME& ft, int64_t& seconds, int& milliseconds);

  private:
    struct Day {
        int64_t day = INT64_MIN; // days since 1970, UTC
        int32_t offset = 0;      // seconds east of UTC for the whole day
        bool shortcut = false;   // false: this day is converted by localtime_r each time
    };
    const Day& DayOf(int64_t seconds);

    static constexpr size_t kDays = 8192;
    bool m_enabled = true;
    uint32_t m_lookups = 0;
    uint32_t m_misses = 0;
    std::vector<Day> m_days; // kDays, once the first time comes
};

// UTC FILETIME of local calendar fields, by the rules in force at that local time. A local time
// skipped by a daylight-saving change does not exist and fails; an ambiguous one (repeated when
// clocks go back) takes the earlier instant. Fields out of range (month 13, 31 April) fail.
bool LocalSystemTimeToFileTime(const win::SYSTEMTIME& local, win::FILETIME& ft);

// The current time as a FILETIME (UTC).
win::FILETIME GetSystemTimeAsFileTime();
