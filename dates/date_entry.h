#pragma once
// The date-entry rules of the Set File Dates dialog, free of any toolkit: what each field accepts
// while the user types, the twelve-hour clock, and the conversion of a group of fields to and
// from a UTC file time by the local time-zone rules of the instant.
#include "platform/filetime.h"

#include <optional>
#include <string>
#include <string_view>

namespace dates {

// The kinds of field a date group holds; each kind has one typing rule.
enum class FieldKind { Day, Month, Year, Hour, Hour24, MinuteSecond, AmPm };

// The field's text read as a decimal number: leading blanks, an optional sign, then digits; no
// digits reads as 0. Saturates instead of overflowing on absurdly long digit runs.
long ReadDecimal(std::string_view text);

// What the typing rule of a field of this kind makes of its text: the replacement text, or
// nothing when the text stands. The AM/PM texts are passed in (they come from the string table).
std::optional<std::string> ApplyFieldRule(FieldKind kind, std::string_view text, std::string_view am,
                                          std::string_view pm);

struct TwelveHour {
    int hour = 12; // 1 to 12
    bool pm = false;
};
TwelveHour ToTwelveHour(int hour24);
// The 24-hour hour of an entered hour and AM/PM text: "AM" in any case makes 12 into 0 and keeps
// the rest; any other text makes hours below 12 afternoon hours.
long FromTwelveHour(long hour, std::string_view ampmText, std::string_view am);

// The local date and time a group opens with: the file time in local time, or the current local
// time when the file time is zero, cannot be converted, or lies before 1900. Years up to 30827
// are shown as they are.
win::SYSTEMTIME LocalTimeToShow(const win::FILETIME& ft);
// The current local date and time; today's local date at 12:00:00.
win::SYSTEMTIME CurrentLocalTime();
win::SYSTEMTIME TodayNoon();

// The texts of one group as the user left them. A date-only group leaves the time texts empty.
struct GroupTexts {
    std::string month, day, year;
    std::string hour, minute, second, ampm;
    bool twentyFourHour = false; // the hour is 0 to 23 and there is no AM/PM text
};

// Why a group names no real local date and time.
enum class DateProblem {
    None,
    NoSuchMonth,    // not 1 to 12
    YearOutOfRange, // outside 1601 to 30827
    NoSuchDay,      // beyond the length of its month ("April 31", 29 February of a common year)
    NoSuchTime,     // an hour, minute or second no clock shows
    Skipped,        // a local time the clocks skipped at a daylight-saving change
};

// The UTC file time that a group's texts name, or nothing when they name no real local date and
// time: a day beyond its month, a year outside 1601 to 30827, a number too large for its field,
// or a local time skipped by a daylight-saving change (an ambiguous one takes the earlier instant).
// A date-only group is read as local midnight, or where the clocks skipped midnight that day, as
// the first instant of the day. A group that still names the local date and time of shown (its
// date, for a date-only group) never fails: it stands for shown. shown, when given, is the instant the group
// was last filled from: while the texts still name it, that instant (at whole seconds) is the answer, so a
// time in a repeated hour that the user left alone is not moved to the earlier instant.
// problem, when given, is told why the texts name no time.
std::optional<win::FILETIME> ReadGroup(const GroupTexts& texts, bool dateOnly, std::string_view am,
                                       const win::FILETIME* shown = nullptr, DateProblem* problem = nullptr);

// The days of a month of the Gregorian calendar (0 for no month).
int DaysInMonth(int year, int month);

// The first instant of a local calendar day: its midnight, or where the clocks skipped midnight,
// the moment they changed. False for a day that does not exist there (or a date out of range).
bool LocalDayStart(const win::SYSTEMTIME& day, win::FILETIME& ft);

} // namespace dates
