#include "dates/date_entry.h"

#include "core/ascii_case.h"

#include <array>
#include <cctype>
#include <climits>

namespace dates {
namespace {

// The numeric rules: values below the floor or above the ceiling are replaced by a fixed text.
struct NumericRule {
    FieldKind kind;
    long floor;
    const char* belowText;
    long ceiling;
    const char* aboveText;
};

constexpr std::array<NumericRule, 5> kNumericRules{{
    {FieldKind::Day, 1, "1", 31, "31"},
    {FieldKind::Month, 1, "1", 12, "12"},
    {FieldKind::Hour, 1, "1", 12, "12"},
    {FieldKind::Hour24, 0, "0", 23, "23"},
    {FieldKind::MinuteSecond, 0, "00", 59, "59"},
}};

std::string TwoDigits(long value)
{
    std::string s = std::to_string(value);
    return s.size() < 2 ? "0" + s : s;
}

// A field's number as the calendar record holds it, or nothing when it cannot be held there.
std::optional<uint16_t> FieldNumber(const std::string& text)
{
    const long v = ReadDecimal(text);
    if (v < 0 || v > 0xFFFF)
        return std::nullopt;
    return static_cast<uint16_t>(v);
}

bool SameLocalFields(const win::SYSTEMTIME& a, const win::SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

bool SameLocalDate(const win::SYSTEMTIME& a, const win::SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

win::FILETIME WholeSeconds(const win::FILETIME& ft)
{
    return U64ToFileTime(FileTimeToU64(ft) / kFileTimeTicksPerSecond * kFileTimeTicksPerSecond);
}

// Where a day's local midnight was skipped by a clock change (clocks going forward at midnight),
// the day begins at the change: the first instant whose local date is that day. Found by halving
// the two days around it, to the second; false for a day skipped whole.
bool FirstInstantOfLocalDay(const win::SYSTEMTIME& day, win::FILETIME& ft)
{
    win::SYSTEMTIME utcMidnight = day;
    utcMidnight.wHour = utcMidnight.wMinute = utcMidnight.wSecond = utcMidnight.wMilliseconds = 0;
    win::FILETIME guess;
    if (!SystemTimeToFileTime(utcMidnight, guess))
        return false;
    constexpr int64_t kTwoDays = 2 * 86400;
    const int64_t base = static_cast<int64_t>(FileTimeToU64(guess) / kFileTimeTicksPerSecond);
    auto localDateAt = [&](int64_t seconds, win::SYSTEMTIME& local) {
        return seconds >= 0 &&
               FileTimeToLocalSystemTime(
                   U64ToFileTime(static_cast<uint64_t>(seconds) * kFileTimeTicksPerSecond), local);
    };
    auto onOrAfter = [&](int64_t seconds) {
        win::SYSTEMTIME local;
        if (!localDateAt(seconds, local))
            return seconds >= 0;
        const auto key = [](const win::SYSTEMTIME& t) { return (t.wYear * 13 + t.wMonth) * 32 + t.wDay; };
        return key(local) >= key(day);
    };
    int64_t lo = base - kTwoDays; // before the day, in every zone
    int64_t hi = base + kTwoDays; // after its start, in every zone
    if (onOrAfter(lo) || !onOrAfter(hi))
        return false;
    while (hi - lo > 1) {
        const int64_t mid = lo + (hi - lo) / 2;
        (onOrAfter(mid) ? hi : lo) = mid;
    }
    win::SYSTEMTIME local;
    if (!localDateAt(hi, local) || !SameLocalDate(local, day))
        return false;
    ft = U64ToFileTime(static_cast<uint64_t>(hi) * kFileTimeTicksPerSecond);
    return true;
}

} // namespace

long ReadDecimal(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    long value = 0;
    for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
        const int digit = text[i] - '0';
        value = value > (LONG_MAX - digit) / 10 ? LONG_MAX : value * 10 + digit;
    }
    return negative ? -value : value;
}

std::optional<std::string> ApplyFieldRule(FieldKind kind, std::string_view text, std::string_view am,
                                          std::string_view pm)
{
    if (kind == FieldKind::Year)
        return std::nullopt;
    if (kind == FieldKind::AmPm) {
        if (EqualsNoCaseAscii(text, am) || EqualsNoCaseAscii(text, pm))
            return std::nullopt;
        // Only "0" (what the spin writes for morning) is morning; any other text is afternoon.
        return std::string(text == "0" ? am : pm);
    }
    for (const NumericRule& rule : kNumericRules) {
        if (rule.kind != kind)
            continue;
        const long value = ReadDecimal(text);
        if (value < rule.floor)
            return std::string(rule.belowText);
        if (value > rule.ceiling)
            return std::string(rule.aboveText);
        // Minutes and seconds keep two digits as the user types: a lone 7 becomes 07, and a digit
        // typed after the zero so added (042) gives 42.
        if (kind == FieldKind::MinuteSecond && !text.empty() && text != TwoDigits(value))
            return TwoDigits(value);
        return std::nullopt;
    }
    return std::nullopt;
}

TwelveHour ToTwelveHour(int hour24)
{
    if (hour24 == 0)
        return {12, false};
    if (hour24 < 12)
        return {hour24, false};
    if (hour24 == 12)
        return {12, true};
    return {hour24 - 12, true};
}

long FromTwelveHour(long hour, std::string_view ampmText, std::string_view am)
{
    if (EqualsNoCaseAscii(ampmText, am))
        return hour == 12 ? 0 : hour;
    return hour < 12 ? hour + 12 : hour;
}

win::SYSTEMTIME CurrentLocalTime()
{
    win::SYSTEMTIME now;
    FileTimeToLocalSystemTime(GetSystemTimeAsFileTime(), now);
    return now;
}

win::SYSTEMTIME TodayNoon()
{
    win::SYSTEMTIME noon = CurrentLocalTime();
    noon.wHour = 12;
    noon.wMinute = 0;
    noon.wSecond = 0;
    noon.wMilliseconds = 0;
    return noon;
}

win::SYSTEMTIME LocalTimeToShow(const win::FILETIME& ft)
{
    win::SYSTEMTIME local;
    if (IsZeroFileTime(ft) || !FileTimeToLocalSystemTime(ft, local) || local.wYear < 1900)
        return CurrentLocalTime();
    return local;
}

std::optional<win::FILETIME> ReadGroup(const GroupTexts& texts, bool dateOnly, std::string_view am,
                                       const win::FILETIME* shown, DateProblem* problem)
{
    DateProblem ignored;
    DateProblem& why = problem ? *problem : ignored;
    why = DateProblem::None;
    win::SYSTEMTIME st;
    const auto month = FieldNumber(texts.month);
    const auto day = FieldNumber(texts.day);
    const auto year = FieldNumber(texts.year);
    if (!month || *month < 1 || *month > 12) {
        why = DateProblem::NoSuchMonth;
        return std::nullopt;
    }
    if (!year || *year < 1601 || *year > 30827) {
        why = DateProblem::YearOutOfRange;
        return std::nullopt;
    }
    if (!day || *day < 1 || *day > DaysInMonth(*year, *month)) {
        why = DateProblem::NoSuchDay;
        return std::nullopt;
    }
    st.wMonth = *month;
    st.wDay = *day;
    st.wYear = *year;
    if (!dateOnly) {
        const auto hour = FieldNumber(texts.hour);
        const auto minute = FieldNumber(texts.minute);
        const auto second = FieldNumber(texts.second);
        const long hour24 = !hour ? 24 : texts.twentyFourHour ? *hour : FromTwelveHour(*hour, texts.ampm, am);
        if (hour24 > 23 || !minute || !second || *minute > 59 || *second > 59) {
            why = DateProblem::NoSuchTime;
            return std::nullopt;
        }
        st.wHour = static_cast<uint16_t>(hour24);
        st.wMinute = *minute;
        st.wSecond = *second;
    }
    win::FILETIME ft;
    if (!LocalSystemTimeToFileTime(st, ft) && !(dateOnly && FirstInstantOfLocalDay(st, ft))) {
        // A date the group shows from the file, left as it was shown, stands for that instant.
        win::SYSTEMTIME local;
        if (shown && !IsZeroFileTime(*shown) && FileTimeToLocalSystemTime(*shown, local) &&
            (dateOnly ? SameLocalDate(local, st) : SameLocalFields(local, st)))
            return WholeSeconds(*shown);
        why = DateProblem::Skipped;
        return std::nullopt;
    }
    if (shown && !IsZeroFileTime(*shown)) {
        const win::FILETIME whole = WholeSeconds(*shown);
        win::SYSTEMTIME local;
        if (!(whole == ft) && FileTimeToLocalSystemTime(whole, local) && SameLocalFields(local, st))
            return whole;
    }
    return ft;
}

int DaysInMonth(int year, int month)
{
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool LocalDayStart(const win::SYSTEMTIME& day, win::FILETIME& ft)
{
    win::SYSTEMTIME midnight = day;
    midnight.wHour = midnight.wMinute = midnight.wSecond = midnight.wMilliseconds = 0;
    return LocalSystemTimeToFileTime(midnight, ft) || FirstInstantOfLocalDay(day, ft);
}

} // namespace dates
