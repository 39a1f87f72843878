#include "filelist/format.h"

#include "res/resource_ids.h"
#include "res/strings.h"

#include <QLocale>

#include <algorithm>
#include <cstring>

namespace {

void BuildPictures(const QLocale& locale, int clockBits, CDatePicture& date, CDatePicture& time)
{
    date = CDatePicture(ShortDatePicture(locale), locale);
    time = CDatePicture(TimePicture(locale, (clockBits & 1) != 0, (clockBits & 2) != 0), locale);
}

// The compiled pictures for one locale and one DateFormat. Formatting reads QLocale() (the
// system locale unless a test sets a default), so the cache is checked on every call and rebuilt
// only when the locale or the clock bits change.
struct PictureCache {
    bool valid = false;
    QLocale locale;
    int clockBits = 0;
    CDatePicture date;
    CDatePicture time;
};

// dateFormat < 0: any clock bits will do (the date alone is wanted).
const PictureCache& Pictures(int dateFormat)
{
    thread_local PictureCache cache;
    const int bits = dateFormat < 0 ? (cache.valid ? cache.clockBits : 0) : dateFormat & 3;
    const QLocale locale;
    if (!cache.valid || cache.clockBits != bits || !(cache.locale == locale)) {
        cache.locale = locale;
        cache.clockBits = bits;
        BuildPictures(locale, bits, cache.date, cache.time);
        cache.valid = true;
    }
    return cache;
}

void AppendGroups(std::string& text, uint64_t value, std::string_view separator = ",")
{
    if (separator == ",") {
        // Written forward into a fixed block that is appended whole and cut back (see AppendKept).
        int digits = 1;
        for (uint64_t v = value; v >= 10; v /= 10)
            ++digits;
        const int size = digits + (digits - 1) / 3;
        char buf[32] = {};
        for (int i = size - 1, n = 0; i >= 0; --i, ++n) {
            if (n % 4 == 3) {
                buf[i] = ',';
                continue;
            }
            buf[i] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        const size_t at = text.size();
        text.append(buf, sizeof buf);
        text.resize(at + static_cast<size_t>(size));
        return;
    }
    // Another separator (the locale's, of any length in UTF-8): the digits, then the groups.
    const std::string digits = std::to_string(value);
    for (size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            text += separator;
        text += digits[i];
    }
}

// kilobytes: the unit's text when sizes show in whole kilobytes (rounded up), null for bytes.
void AppendSizeText(std::string& text, uint64_t size, const std::string* kilobytes,
                    std::string_view separator = ",")
{
    AppendGroups(text, kilobytes ? size / 1024 + (size % 1024 != 0 ? 1 : 0) : size, separator);
    if (kilobytes)
        text += *kilobytes;
}

} // namespace

// A time that cannot be converted to local calendar fields (beyond the year 30827) shows as empty
// text rather than as some other, made-up date.
void FormatFileDateTime(std::string& text, win::FILETIME ft, const DisplayFormats& formats)
{
    text.clear();
    win::SYSTEMTIME st;
    if (IsZeroFileTime(ft) || !FileTimeToLocalSystemTime(ft, st))
        return;
    const PictureCache& p = Pictures(formats.dateFormat);
    CDatePicture::AppendDateTime(text, p.date, p.time, st);
}

void FormatFileDate(std::string& text, win::FILETIME ft)
{
    text.clear();
    win::SYSTEMTIME st;
    if (IsZeroFileTime(ft) || !FileTimeToLocalSystemTime(ft, st))
        return;
    Pictures(-1).date.AppendTo(text, st);
}

void FormatFileSize(std::string& text, uint64_t size, SizeStyle style, std::string_view separator)
{
    text.clear();
    AppendSizeText(text, size, style == SizeStyle::Kilobytes ? &LoadResString(IDS_KB) : nullptr, separator);
}

std::string FormatFileSize(uint64_t size, SizeStyle style, std::string_view separator)
{
    std::string text;
    FormatFileSize(text, size, style, separator);
    return text;
}

std::string LocaleGroupSeparator()
{
    return QLocale().groupSeparator().toStdString();
}

// A kept text; key 0 marks an empty slot, and a text too long for a slot is not kept.
struct CRowFormatter::Text {
    int64_t key = 0;
    uint8_t size = 0;
    uint8_t seconds = 0; // a clock's place of its seconds digits
    char text[22];
};

namespace {
constexpr size_t kDaySlots = 4096;
constexpr int kSecondsPerDay = 86400;
constexpr int kMinutesPerDay = 1440;
constexpr uint8_t kNoSeconds = 255;
} // namespace

// A kept text is copied as one fixed block of its slot and the string cut back to its size: the
// copy of a few bytes of varying length would otherwise take a slow string instruction.
void CRowFormatter::AppendKept(std::string& out, const Text& kept)
{
    const size_t at = out.size();
    out.append(kept.text, sizeof kept.text);
    out.resize(at + kept.size);
}

CRowFormatter::CRowFormatter(const DisplayFormats& formats)
    : m_kilobytes(formats.size == SizeStyle::Kilobytes), m_kb(LoadResString(IDS_KB))
{
    BuildPictures(QLocale(), formats.dateFormat & 3, m_date, m_time);
    m_dateOnly = m_date.DateOnly();
    m_clockOnly = m_time.ClockOnly();
}

CRowFormatter::~CRowFormatter() = default;

bool CRowFormatter::AppendDay(std::string& out, int64_t localDay)
{
    const int64_t key = localDay + (int64_t{1} << 40); // never 0 for a day a FILETIME can give
    Text* slot = nullptr;
    if (m_dateOnly) {
        if (!m_days)
            m_days = std::make_unique<Text[]>(kDaySlots);
        slot = &m_days[static_cast<uint64_t>(key) % kDaySlots];
        if (slot->key == key) {
            AppendKept(out, *slot);
            return true;
        }
    }
    win::SYSTEMTIME st;
    if (!SecondsToSystemTime(localDay * kSecondsPerDay, 0, st))
        return false;
    const size_t start = out.size();
    m_date.AppendTo(out, st);
    const size_t size = out.size() - start;
    if (slot && size <= sizeof slot->text) {
        std::memcpy(slot->text, out.data() + start, size);
        slot->size = static_cast<uint8_t>(size);
        slot->key = key;
    }
    return true;
}

// The clock of every minute of the day is kept with the place of its two seconds digits, which are
// put in for each time. A clock that writes its seconds otherwise (one digit, the locale's own
// digits) is written field by field each time.
void CRowFormatter::AppendClock(std::string& out, int secondOfDay)
{
    const int second = secondOfDay % 60;
    if (!m_clocks)
        m_clocks = std::make_unique<Text[]>(kMinutesPerDay);
    Text& slot = m_clocks[static_cast<size_t>(secondOfDay / 60)];
    if (slot.key == 0) {
        win::SYSTEMTIME st;
        st.wHour = static_cast<uint16_t>(secondOfDay / 3600);
        st.wMinute = static_cast<uint16_t>(secondOfDay / 60 % 60);
        std::string first, last;
        m_time.AppendTo(first, st);
        st.wSecond = 59;
        m_time.AppendTo(last, st);
        slot.key = -1; // not kept
        if (first.size() <= sizeof slot.text && first.size() == last.size()) {
            const auto [a, b] = std::mismatch(first.begin(), first.end(), last.begin());
            const size_t at = static_cast<size_t>(a - first.begin());
            if (a == first.end()) {
                slot.key = 1; // no seconds shown
                slot.seconds = kNoSeconds;
            } else if (at + 2 <= first.size() && first.compare(at, 2, "00") == 0 &&
                       last.compare(at, 2, "59") == 0 &&
                       first.compare(at + 2, std::string::npos, last, at + 2, std::string::npos) == 0) {
                slot.key = 1;
                slot.seconds = static_cast<uint8_t>(at);
            }
            if (slot.key == 1) {
                std::memcpy(slot.text, first.data(), first.size());
                slot.size = static_cast<uint8_t>(first.size());
            }
        }
    }
    if (slot.key != 1) {
        win::SYSTEMTIME st;
        st.wHour = static_cast<uint16_t>(secondOfDay / 3600);
        st.wMinute = static_cast<uint16_t>(secondOfDay / 60 % 60);
        st.wSecond = static_cast<uint16_t>(second);
        m_time.AppendTo(out, st);
        return;
    }
    const size_t start = out.size();
    AppendKept(out, slot);
    if (slot.seconds != kNoSeconds) {
        out[start + slot.seconds] = static_cast<char>('0' + second / 10);
        out[start + slot.seconds + 1] = static_cast<char>('0' + second % 10);
    }
}

namespace {
int64_t DayOfSeconds(int64_t seconds)
{
    return seconds >= 0 ? seconds / kSecondsPerDay : (seconds - kSecondsPerDay + 1) / kSecondsPerDay;
}
} // namespace

bool CRowFormatter::AppendLocal(std::string& out, int64_t seconds, int milliseconds, bool withTime)
{
    const int64_t day = DayOfSeconds(seconds);
    if (!AppendDay(out, day))
        return false;
    if (withTime) {
        out.push_back(' ');
        if (m_clockOnly) {
            AppendClock(out, static_cast<int>(seconds - day * kSecondsPerDay));
        } else {
            win::SYSTEMTIME st;
            SecondsToSystemTime(seconds, milliseconds, st);
            m_time.AppendTo(out, st);
        }
    }
    return true;
}

size_t CRowFormatter::PutKept(char* to, int64_t seconds)
{
    if (!m_days || !m_clocks)
        return 0;
    const int64_t day = DayOfSeconds(seconds);
    const int64_t key = day + (int64_t{1} << 40);
    const Text& date = m_days[static_cast<uint64_t>(key) % kDaySlots];
    const auto secondOfDay = static_cast<int>(seconds - day * kSecondsPerDay);
    const Text& clock = m_clocks[static_cast<size_t>(secondOfDay / 60)];
    if (date.key != key || clock.key != 1)
        return 0;
    // Whole slots are copied (the caller leaves room for them) and the length counts what is used.
    std::memcpy(to, date.text, sizeof date.text);
    to[date.size] = ' ';
    char* const time = to + date.size + 1;
    std::memcpy(time, clock.text, sizeof clock.text);
    if (clock.seconds != kNoSeconds) {
        const int second = secondOfDay % 60;
        time[clock.seconds] = static_cast<char>('0' + second / 10);
        time[clock.seconds + 1] = static_cast<char>('0' + second % 10);
    }
    return date.size + 1u + clock.size;
}

void CRowFormatter::AppendTabbedDateTimes(std::string& out, const win::FILETIME* times, size_t count)
{
    constexpr size_t kMost = 1 + 2 * sizeof(Text::text) + 1; // a TAB and two whole slots
    char block[4 * kMost];
    size_t used = 0;
    for (size_t i = 0; i < count; ++i) {
        if (used + kMost > sizeof block) {
            out.append(block, used);
            used = 0;
        }
        block[used++] = '\t';
        const win::FILETIME ft = times[i];
        if (IsZeroFileTime(ft))
            continue;
        int64_t seconds = 0;
        int milliseconds = 0;
        const bool local = m_local.ToLocalSeconds(ft, seconds, milliseconds);
        if (local) {
            if (const size_t n = PutKept(block + used, seconds); n > 0) {
                used += n;
                continue;
            }
        }
        out.append(block, used);
        used = 0;
        if (local)
            AppendLocal(out, seconds, milliseconds, true);
        else
            AppendChanging(out, ft, true);
    }
    out.append(block, used);
}

bool CRowFormatter::Append(std::string& out, win::FILETIME ft, bool withTime)
{
    if (IsZeroFileTime(ft))
        return false;
    int64_t seconds = 0;
    int milliseconds = 0;
    if (m_local.ToLocalSeconds(ft, seconds, milliseconds))
        return AppendLocal(out, seconds, milliseconds, withTime);
    return AppendChanging(out, ft, withTime);
}

bool CRowFormatter::AppendChanging(std::string& out, win::FILETIME ft, bool withTime)
{
    // A day with a change of clocks: every field from localtime_r.
    win::SYSTEMTIME st;
    if (!m_local.ToLocal(ft, st))
        return false;
    m_date.AppendTo(out, st);
    if (withTime) {
        out.push_back(' ');
        m_time.AppendTo(out, st);
    }
    return true;
}

void CRowFormatter::AppendDateTime(std::string& out, win::FILETIME ft)
{
    Append(out, ft, true);
}

void CRowFormatter::AppendDate(std::string& out, win::FILETIME ft)
{
    Append(out, ft, false);
}

void CRowFormatter::AppendSize(std::string& out, uint64_t size) const
{
    AppendSizeText(out, size, m_kilobytes ? &m_kb : nullptr);
}
