#pragma once
// Display text of dates, times and sizes: the one source used by the view, the General page,
// export and printing. The formats come with each call (the settings of the moment are
// Process().Formats()); the locale is QLocale()'s. Texts are UTF-8.
#include "core/display_formats.h"
#include "filelist/date_picture.h"
#include "platform/filetime.h"
#include "platform/non_copyable.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

// Local short date, a space, local time in formats.dateFormat; empty for a zero time.
void FormatFileDateTime(std::string& text, win::FILETIME ft, const DisplayFormats& formats);
// Local short date; empty for a zero time.
void FormatFileDate(std::string& text, win::FILETIME ft);
// Size in bytes or kilobytes rounded up, in groups of three digits between separators: commas, the
// fixed form export, printing and saved files keep, or the window's LocaleGroupSeparator().
void FormatFileSize(std::string& text, uint64_t size, SizeStyle style, std::string_view separator = ",");
std::string FormatFileSize(uint64_t size, SizeStyle style, std::string_view separator = ",");
// The user's locale's separator of digit groups, as UTF-8 ("." under de_DE).
std::string LocaleGroupSeparator();

// The same texts for many rows in a row (an export) in the formats it is made with: the locale is
// read once, when it is made; the text of every day and every minute of the day met is kept, and
// texts are appended to the caller's buffer without a string of their own. Make one per job.
class CRowFormatter : private CNonCopyable {
  public:
    explicit CRowFormatter(const DisplayFormats& formats);
    ~CRowFormatter();

    // Append what FormatFileDateTime, FormatFileDate and FormatFileSize give.
    void AppendDateTime(std::string& out, win::FILETIME ft);
    void AppendDate(std::string& out, win::FILETIME ft);
    void AppendSize(std::string& out, uint64_t size) const;
    // For each of the times a TAB, then what AppendDateTime gives: the texts kept are gathered on
    // the stack and appended together.
    void AppendTabbedDateTimes(std::string& out, const win::FILETIME* times, size_t count);

  private:
    struct Text;
    // Appends the date (and the time) of ft; false, with nothing appended, when it has none.
    bool Append(std::string& out, win::FILETIME ft, bool withTime);
    // The same for a time ToLocalSeconds has converted.
    bool AppendLocal(std::string& out, int64_t seconds, int milliseconds, bool withTime);
    // The kept texts of the day and the clock of a converted time, written at to; the bytes
    // written, or 0 where either is not kept (nothing is then written that counts).
    size_t PutKept(char* to, int64_t seconds);
    // A time on a day with a change of clocks: every field from localtime_r.
    bool AppendChanging(std::string& out, win::FILETIME ft, bool withTime);
    bool AppendDay(std::string& out, int64_t localDay);
    void AppendClock(std::string& out, int secondOfDay);
    static void AppendKept(std::string& out, const Text& kept);

    CDatePicture m_date;
    CDatePicture m_time;
    bool m_dateOnly = false;
    bool m_clockOnly = false;
    bool m_kilobytes = false;
    const std::string& m_kb;
    CLocalTimeCache m_local;
    std::unique_ptr<Text[]> m_days;   // by local day, hashed; null when the date shows more
    std::unique_ptr<Text[]> m_clocks; // by minute of the day; null when the time shows more
};
