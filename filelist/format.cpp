#include "filelist/format.h"

#include "app/process_state.h"
#include "app/settings.h"
#include "filelist/date_picture.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QLocale>

namespace {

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

const PictureCache& Pictures()
{
    thread_local PictureCache cache;
    const int bits = Process().DateFormat & 3;
    const QLocale locale;
    if (!cache.valid || cache.clockBits != bits || !(cache.locale == locale)) {
        cache.locale = locale;
        cache.clockBits = bits;
        cache.date = CDatePicture(ShortDatePicture(locale), locale);
        cache.time = CDatePicture(TimePicture(locale, (bits & 1) != 0, (bits & 2) != 0), locale);
        cache.valid = true;
    }
    return cache;
}

void AppendGroups(std::string& text, uint64_t value)
{
    char digits[20];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (int i = n - 1; i >= 0; --i) {
        text.push_back(digits[i]);
        if (i > 0 && i % 3 == 0)
            text.push_back(',');
    }
}

} // namespace

// A time that cannot be converted to local calendar fields (beyond the year 30827) shows as empty
// text rather than as some other, made-up date.
void FormatFileDateTime(std::string& text, FILETIME ft)
{
    text.clear();
    SYSTEMTIME st;
    if (IsZeroFileTime(ft) || !FileTimeToLocalSystemTime(ft, st))
        return;
    const PictureCache& p = Pictures();
    p.date.AppendTo(text, st);
    text.push_back(' ');
    p.time.AppendTo(text, st);
}

void FormatFileDate(std::string& text, FILETIME ft)
{
    text.clear();
    SYSTEMTIME st;
    if (IsZeroFileTime(ft) || !FileTimeToLocalSystemTime(ft, st))
        return;
    Pictures().date.AppendTo(text, st);
}

// The separator is always a comma and the groups always three digits, whatever the locale.
void FormatFileSize(std::string& text, uint64_t size)
{
    text.clear();
    const bool kilobytes = Process().SizeFormat == 1;
    const uint64_t value = kilobytes ? size / 1024 + (size % 1024 != 0 ? 1 : 0) : size;
    AppendGroups(text, value);
    if (kilobytes)
        text += LoadResString(IDS_KB);
}
