#pragma once
// Date and time pictures in Qt's notation (d, M, yy, h, H, m, s, AP, 'quoted'), compiled once into
// a list of fields so that a million rows are formatted without building a QDateTime each.
#include "platform/filetime.h"

#include <QLocale>
#include <QString>

#include <string>
#include <vector>

// The short date picture of the locale, with a two-digit year widened to four: file dates span
// centuries (1601 to 30827), and "01" would not say which one.
QString ShortDatePicture(const QLocale& locale);

// The time picture: the locale's short clock with or without seconds, or a plain 24-hour clock
// ("HH:mm", "HH:mm:ss") without an AM/PM marker.
QString TimePicture(const QLocale& locale, bool withSeconds, bool force24Hour);

class CDatePicture {
  public:
    CDatePicture() = default;
    CDatePicture(const QString& picture, const QLocale& locale);

    // Appends the fields of st (local calendar fields; the day of the week is worked out here).
    void AppendTo(std::string& text, const win::SYSTEMTIME& st) const;
    // Appends the date of st in date's fields, a space and the time in time's.
    static void AppendDateTime(std::string& text, const CDatePicture& date, const CDatePicture& time,
                               const win::SYSTEMTIME& st);

    // Whether the text depends on the year, month and day alone.
    bool DateOnly() const;
    // Whether the text depends on the hour, minute and second alone.
    bool ClockOnly() const;

  private:
    enum class Kind : unsigned char {
        Literal,
        Day,
        Day2,
        DayNameShort,
        DayNameLong,
        Month,
        Month2,
        MonthNameShort,
        MonthNameLong,
        Year2,
        Year4,
        Hour12,
        Hour12_2,
        Hour24,
        Hour24_2,
        Minute,
        Minute2,
        Second,
        Second2,
        Millis,
        Millis3,
        AmPm
    };
    struct Field {
        Kind kind;
        std::string text;  // literal text, or the morning marker
        std::string text2; // the afternoon marker
    };
    class CPieces;
    void AppendTo(CPieces& text, const win::SYSTEMTIME& st) const;
    void AppendNumber(CPieces& out, unsigned value, int minDigits) const;

    std::vector<Field> m_fields;
    bool m_asciiDigits = true;
    std::string m_digits[10];                // the locale's own digits, when not ASCII
    std::string m_dayShort[7], m_dayLong[7]; // Sunday first
    std::string m_monthShort[12], m_monthLong[12];
};
