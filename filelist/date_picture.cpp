#include "filelist/date_picture.h"

#include <algorithm>
#include <cstring>

namespace {

// One piece of a picture: a run of one pattern letter, an AM/PM marker, or literal text.
struct Token {
    QChar letter; // null for literal text
    int count = 0;
    QString text; // literal text, or the marker's two (or one) letters as written
};

// A p is not listed because it has meaning only right after an a. The zone letter t is listed so
// that it becomes a token which can be dropped instead of being printed as text.
bool IsPatternLetter(QChar c)
{
    switch (c.unicode()) {
    case 'd':
    case 'M':
    case 'y':
    case 'h':
    case 'H':
    case 'm':
    case 's':
    case 'z':
    case 't':
    case 'a':
    case 'A':
        return true;
    default:
        return false;
    }
}

// Joins text to a preceding literal, so Tokenize yields no two literals in a row. WithSeconds and
// WithoutSeconds rely on this when they take a single neighbouring token as the whole separator.
// Serialize gains too: two quoted pieces side by side would meet as '' and read back as a quote
// character.
void AppendLiteral(std::vector<Token>& tokens, const QString& text)
{
    if (text.isEmpty())
        return;
    if (!tokens.empty() && tokens.back().letter.isNull())
        tokens.back().text += text;
    else
        tokens.push_back(Token{QChar(), 0, text});
}

// Splits a picture the way Qt reads it: runs of the same pattern letter, quoted text ('' is a
// quote), and everything else as literal text.
std::vector<Token> Tokenize(const QString& picture)
{
    std::vector<Token> tokens;
    const qsizetype n = picture.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = picture[i];
        // "h 'o''clock'" becomes the hour token and one literal, " o'clock": the blank and the
        // quoted text are merged, and the doubled quote yields one.
        if (c == u'\'') {
            if (i + 1 < n && picture[i + 1] == u'\'') {
                AppendLiteral(tokens, QStringLiteral("'"));
                i += 2;
                continue;
            }
            // Quoted text runs to the next lone quote; a doubled quote inside it is a quote.
            QString text;
            qsizetype j = i + 1;
            for (; j < n; ++j) {
                if (picture[j] != u'\'')
                    text += picture[j];
                else if (j + 1 < n && picture[j + 1] == u'\'')
                    text += picture[++j];
                else
                    break;
            }
            AppendLiteral(tokens, text);
            // For a quote that is never closed, j stops at n, so the rest of the picture is text
            // and i lands past the end, which ends the loop.
            i = j + 1;
            continue;
        }
        if (!IsPatternLetter(c)) {
            AppendLiteral(tokens, QString(c));
            ++i;
            continue;
        }
        if (c == u'a' || c == u'A') {
            const bool pair = i + 1 < n && (picture[i + 1] == u'p' || picture[i + 1] == u'P');
            // The letter is stored as A whatever the case, so one search finds any marker. The
            // original spelling stays in text, where Serialize and the constructor need it to tell
            // "AP" from "ap".
            tokens.push_back(Token{QChar(u'A'), 1, picture.mid(i, pair ? 2 : 1)});
            i += pair ? 2 : 1;
            continue;
        }
        qsizetype run = 1;
        while (i + run < n && picture[i + run] == c)
            ++run;
        i += run;
        // Longest supported runs, as Qt takes them; the rest starts a new run.
        const int limit = (c == u'd' || c == u'M' || c == u'y') ? 4 : (c == u'z' ? 3 : (c == u't' ? 1 : 2));
        // Cuts a long run into pieces: "ddddd" gives dddd and d. For y only counts of 2 and 4 come
        // out, so "yyy" gives yy and a literal y, and "yyyyy" gives yyyy and a literal y.
        while (run > 0) {
            int take = static_cast<int>(std::min<qsizetype>(run, limit));
            if (c == u'y') {
                if (take == 3)
                    take = 2;
                if (take == 1) { // a lone y is text
                    AppendLiteral(tokens, QStringLiteral("y"));
                    run -= 1;
                    continue;
                }
            }
            tokens.push_back(Token{c, take, {}});
            run -= take;
        }
    }
    return tokens;
}

// The reverse of Tokenize: the result has to read back as the same tokens, since the constructor
// will tokenize it again.
QString Serialize(const std::vector<Token>& tokens)
{
    QString out;
    for (const Token& t : tokens) {
        if (t.letter == u'A') {
            out += t.text;
        } else if (!t.letter.isNull()) {
            out += QString(t.count, t.letter);
        } else {
            // Only ASCII letters and quotes need quoting, because Tokenize takes every other
            // character as text anyway. The literal " o'clock" is written as ' o''clock'.
            const bool quote = std::any_of(t.text.begin(), t.text.end(), [](QChar c) {
                return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'\'';
            });
            if (quote) {
                QString escaped = t.text;
                escaped.replace(u'\'', QStringLiteral("''"));
                out += u'\'' + escaped + u'\'';
            } else {
                out += t.text;
            }
        }
    }
    return out;
}

bool IsHour(const Token& t)
{
    return t.letter == u'h' || t.letter == u'H';
}
bool IsLiteral(const Token& t)
{
    return t.letter.isNull();
}

// Gives the first index, whatever the run's length, or -1 when the letter is absent.
qsizetype FindLetter(const std::vector<Token>& tokens, QChar letter)
{
    for (size_t i = 0; i < tokens.size(); ++i)
        if (tokens[i].letter == letter)
            return static_cast<qsizetype>(i);
    return -1;
}

// Drops the time-zone name and what only framed it ("(t)", the blank before it).
void DropZone(std::vector<Token>& tokens)
{
    // Rebuilding through AppendLiteral joins the text on both sides of a removed zone. In
    // "HH:mm:ss (t)" the pieces " (" and ")" become " ()", the step below removes the brackets,
    // and the trim at the end removes the blank.
    std::vector<Token> kept;
    for (const Token& t : tokens) {
        if (t.letter == u't')
            continue;
        if (IsLiteral(t))
            AppendLiteral(kept, t.text);
        else
            kept.push_back(t);
    }
    for (Token& t : kept)
        if (IsLiteral(t))
            t.text.remove(QStringLiteral("()"));
    if (!kept.empty() && IsLiteral(kept.front())) {
        QString& t = kept.front().text;
        qsizetype k = 0;
        while (k < t.size() && t[k].isSpace())
            ++k;
        t.remove(0, k);
    }
    if (!kept.empty() && IsLiteral(kept.back())) {
        QString& t = kept.back().text;
        while (!t.isEmpty() && t.back().isSpace())
            t.chop(1);
    }
    // Literals emptied by the steps above are removed, so that a neighbour test does not meet a
    // separator without text.
    std::erase_if(kept, [](const Token& t) { return IsLiteral(t) && t.text.isEmpty(); });
    tokens = std::move(kept);
}

// A clock picture made only of hour, minute, second and marker fields with text between them.
bool IsPlainClock(const std::vector<Token>& tokens)
{
    bool hour = false, minute = false, second = false;
    for (const Token& t : tokens) {
        if (IsLiteral(t) || t.letter == u'A')
            continue;
        if (IsHour(t))
            hour = true;
        else if (t.letter == u'm')
            minute = true;
        else if (t.letter == u's')
            second = true;
        else
            return false;
    }
    // All three fields are needed: the caller wants a picture that shows seconds, and any other
    // field, such as milliseconds or a date part, has already been refused.
    return hour && minute && second;
}

// Adds a two-digit seconds field right after the minutes, ahead of any marker: "h:mm AP" becomes
// "h:mm:ss AP". A picture without minutes comes back unchanged.
std::vector<Token> WithSeconds(const QLocale& locale, std::vector<Token> tokens)
{
    const qsizetype minute = FindLetter(tokens, QChar(u'm'));
    if (minute < 0)
        return tokens;
    // Repeat the separator between hours and minutes when it is plain punctuation ("h:mm", "H.mm").
    QString separator;
    // The separator counts only when it stands directly between an hour and the minutes. Otherwise
    // it stays empty, which also leads to the long picture below.
    if (minute >= 2 && IsLiteral(tokens[minute - 1]) && IsHour(tokens[minute - 2]))
        separator = tokens[minute - 1].text;
    const bool plain =
        !separator.isEmpty() && separator.size() <= 2 &&
        std::none_of(separator.begin(), separator.end(), [](QChar c) { return c.isLetter() || c.isSpace(); });
    if (!plain) {
        // A worded clock ("HH 'h' mm"): the locale's long picture shows how it words seconds.
        std::vector<Token> longer = Tokenize(locale.timeFormat(QLocale::LongFormat));
        // The zone has to go first, since IsPlainClock refuses any picture that still holds a t.
        DropZone(longer);
        if (IsPlainClock(longer))
            return longer;
        // The long picture was of no use, so the short one is kept and gets a colon: the seconds
        // follow "HH 'h' mm" as ":ss".
        separator = QStringLiteral(":");
    }
    const auto at = tokens.begin() + minute + 1;
    tokens.insert(at, {Token{QChar(), 0, separator}, Token{QChar(u's'), 2, {}}});
    return tokens;
}

std::vector<Token> WithoutSeconds(std::vector<Token> tokens)
{
    // Runs from the back so that an erase moves only tokens already looked at. In "HH:mm:ss.zzz"
    // it first removes ".zzz", then ":ss", and leaves "HH:mm".
    for (qsizetype i = static_cast<qsizetype>(tokens.size()) - 1; i >= 0; --i) {
        const QChar l = tokens[i].letter;
        if (l != u's' && l != u'z')
            continue;
        qsizetype from = i, to = i + 1;
        // The literal goes along only if another field stands before it. Text that opens the
        // picture is not a separator and stays.
        if (i >= 1 && IsLiteral(tokens[i - 1]) && i >= 2 && !IsLiteral(tokens[i - 2]))
            from = i - 1; // the separator in front of it
        tokens.erase(tokens.begin() + from, tokens.begin() + to);
        i = from;
    }
    return tokens;
}

// 0 = Sunday, for the proleptic Gregorian calendar.
int DayOfWeek(int y, int m, int d)
{
    static constexpr int offsets[] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    // January and February count as part of the year before, which puts the leap day at the end of
    // the counted year. For 29 February 2024, y is 2023 and the sum is 2023 + 505 - 20 + 5 + 3 +
    // 29 = 2545, which leaves 4, a Thursday.
    if (m < 3)
        y -= 1;
    return (y + y / 4 - y / 100 + y / 400 + offsets[(m - 1) % 12] + d) % 7;
}

std::string Utf8(const QString& s)
{
    return s.toStdString();
}

} // namespace

QString ShortDatePicture(const QLocale& locale)
{
    std::vector<Token> tokens = Tokenize(locale.dateFormat(QLocale::ShortFormat));
    // Working on tokens rather than on the string leaves a quoted "yy" alone. "M/d/yy" becomes
    // "M/d/yyyy".
    for (Token& t : tokens)
        if (t.letter == u'y' && t.count == 2)
            t.count = 4;
    return Serialize(tokens);
}

QString TimePicture(const QLocale& locale, bool withSeconds, bool force24Hour)
{
    if (force24Hour)
        return withSeconds ? QStringLiteral("HH:mm:ss") : QStringLiteral("HH:mm");
    std::vector<Token> tokens = Tokenize(locale.timeFormat(QLocale::ShortFormat));
    // The locale's picture is rewritten only when it disagrees with withSeconds; otherwise its
    // tokens go back out as they came.
    const bool has = FindLetter(tokens, QChar(u's')) >= 0;
    if (withSeconds && !has)
        tokens = WithSeconds(locale, std::move(tokens));
    else if (!withSeconds && has)
        tokens = WithoutSeconds(std::move(tokens));
    return Serialize(tokens);
}

CDatePicture::CDatePicture(const QString& picture, const QLocale& locale)
{
    const std::vector<Token> tokens = Tokenize(picture);
    // Found before the loop because the marker may come after the hour. With a marker anywhere, h
    // is a 12-hour field; without one it shows 24 hours, so 15:05 is "3:05 PM" under "h:mm AP" but
    // "15:05" under "h:mm". H ignores the marker.
    const bool twelveHour = FindLetter(tokens, QChar(u'A')) >= 0;
    for (const Token& t : tokens) {
        Kind kind = Kind::Literal;
        const ushort l = t.letter.unicode();
        const int c = t.count;
        switch (l) {
        // A null letter has code 0, which is how literal tokens arrive. The continue goes to the
        // next token, past the code that adds a field below the switch.
        case 0:
            m_fields.push_back(Field{Kind::Literal, Utf8(t.text), {}});
            continue;
        case 'd':
            kind = c == 1 ? Kind::Day : c == 2 ? Kind::Day2 : c == 3 ? Kind::DayNameShort : Kind::DayNameLong;
            break;
        case 'M':
            kind = c == 1   ? Kind::Month
                   : c == 2 ? Kind::Month2
                   : c == 3 ? Kind::MonthNameShort
                            : Kind::MonthNameLong;
            break;
        case 'y':
            kind = c == 2 ? Kind::Year2 : Kind::Year4;
            break;
        case 'h':
            kind = twelveHour ? (c == 1 ? Kind::Hour12 : Kind::Hour12_2)
                              : (c == 1 ? Kind::Hour24 : Kind::Hour24_2);
            break;
        case 'H':
            kind = c == 1 ? Kind::Hour24 : Kind::Hour24_2;
            break;
        case 'm':
            kind = c == 1 ? Kind::Minute : Kind::Minute2;
            break;
        case 's':
            kind = c == 1 ? Kind::Second : Kind::Second2;
            break;
        case 'z':
            // Runs of one and of two z both take the form without trailing zeros.
            kind = c == 3 ? Kind::Millis3 : Kind::Millis;
            break;
        case 'A':
            kind = Kind::AmPm;
            break;
        default:
            continue; // the zone name: not shown
        }
        Field field{kind, {}, {}};
        if (kind == Kind::AmPm) {
            // "AP" upper case, "ap" lower case, mixed ("aP"): as the locale writes it.
            QString am = locale.amText(), pm = locale.pmText();
            // Only a two-letter marker can be mixed; a single "A" or "a" goes by its own case.
            const bool mixed = t.text.size() == 2 && t.text[0].isUpper() != t.text[1].isUpper();
            if (!mixed && t.text[0].isUpper()) {
                am = am.toUpper();
                pm = pm.toUpper();
            } else if (!mixed) {
                am = am.toLower();
                pm = pm.toLower();
            }
            field.text = Utf8(am);
            field.text2 = Utf8(pm);
        }
        m_fields.push_back(std::move(field));
    }
    // Numbers in the locale's own digits, as Qt writes them (Arabic-Indic digits in Egypt).
    const QString zero = locale.zeroDigit();
    m_asciiDigits = zero == u"0";
    if (!m_asciiDigits) {
        // The ten digits are taken as consecutive code points from the locale's zero: from U+0660,
        // digit 7 is U+0667. Code points are used because a digit outside the basic plane takes
        // two UTF-16 units.
        const char32_t first = zero.toUcs4().value(0, U'0');
        for (int d = 0; d < 10; ++d) {
            const char32_t c = first + static_cast<char32_t>(d);
            m_digits[d] = Utf8(QString::fromUcs4(&c, 1));
        }
    }
    for (int i = 0; i < 7; ++i) {
        // Index 0 is Sunday here, so the result of DayOfWeek can index both name arrays directly.
        const int qtDay = i == 0 ? 7 : i; // Qt counts Monday = 1 .. Sunday = 7
        m_dayShort[i] = Utf8(locale.dayName(qtDay, QLocale::ShortFormat));
        m_dayLong[i] = Utf8(locale.dayName(qtDay, QLocale::LongFormat));
    }
    for (int i = 0; i < 12; ++i) {
        m_monthShort[i] = Utf8(locale.monthName(i + 1, QLocale::ShortFormat));
        m_monthLong[i] = Utf8(locale.monthName(i + 1, QLocale::LongFormat));
    }
}

// A picture with no fields, or with literals alone, passes both this test and ClockOnly.
bool CDatePicture::DateOnly() const
{
    return std::all_of(m_fields.begin(), m_fields.end(), [](const Field& f) {
        switch (f.kind) {
        case Kind::Literal:
        case Kind::Day:
        case Kind::Day2:
        case Kind::DayNameShort:
        case Kind::DayNameLong:
        case Kind::Month:
        case Kind::Month2:
        case Kind::MonthNameShort:
        case Kind::MonthNameLong:
        case Kind::Year2:
        case Kind::Year4:
            return true;
        default:
            return false;
        }
    });
}

// Milliseconds are left out on purpose of the rule: a text that shows them can change within one
// second.
bool CDatePicture::ClockOnly() const
{
    return std::all_of(m_fields.begin(), m_fields.end(), [](const Field& f) {
        switch (f.kind) {
        case Kind::Literal:
        case Kind::Hour12:
        case Kind::Hour12_2:
        case Kind::Hour24:
        case Kind::Hour24_2:
        case Kind::Minute:
        case Kind::Minute2:
        case Kind::Second:
        case Kind::Second2:
        case Kind::AmPm:
            return true;
        default:
            return false;
        }
    });
}

// The text of one call is gathered on the stack and appended to the string once: a dozen appends
// of a few bytes each cost more than the fields themselves.
class CDatePicture::CPieces {
  public:
    explicit CPieces(std::string& out) : m_out(out) {}
    ~CPieces() { Flush(); }
    [[gnu::always_inline]] void Put(const char* bytes, size_t size)
    {
        if (size > sizeof m_buf - m_size) {
            Flush();
            if (size > sizeof m_buf) {
                m_out.append(bytes, size);
                return;
            }
        }
        // Separators and markers are a byte or three: copied byte by byte, not by a call.
        if (size <= 8) {
            for (size_t i = 0; i < size; ++i)
                m_buf[m_size + i] = bytes[i];
        } else {
            std::memcpy(m_buf + m_size, bytes, size);
        }
        m_size += size;
    }
    [[gnu::always_inline]] void Put(const std::string& text) { Put(text.data(), text.size()); }
    // Room for n bytes at the end, written by the caller.
    [[gnu::always_inline]] char* Room(size_t n)
    {
        if (n > sizeof m_buf - m_size)
            Flush();
        char* at = m_buf + m_size;
        m_size += n;
        return at;
    }

  private:
    void Flush()
    {
        m_out.append(m_buf, m_size);
        m_size = 0;
    }
    std::string& m_out;
    size_t m_size = 0;
    char m_buf[96];
};

[[gnu::always_inline]] inline void CDatePicture::AppendNumber(CPieces& out, unsigned value,
                                                              int minDigits) const
{
    if (m_asciiDigits && value < 100 && minDigits <= 2) {
        // Days, months, hours, minutes and seconds: one or two digits.
        if (value < 10 && minDigits < 2) {
            *out.Room(1) = static_cast<char>('0' + value);
            return;
        }
        char* at = out.Room(2);
        at[0] = static_cast<char>('0' + value / 10);
        at[1] = static_cast<char>('0' + value % 10);
        return;
    }
    if (m_asciiDigits && value >= 1000 && value < 10000 && minDigits <= 4) { // a year
        char* at = out.Room(4);
        at[0] = static_cast<char>('0' + value / 1000);
        at[1] = static_cast<char>('0' + value / 100 % 10);
        at[2] = static_cast<char>('0' + value / 10 % 10);
        at[3] = static_cast<char>('0' + value % 10);
        return;
    }
    char buf[12];
    char* const end = buf + sizeof buf;
    char* p = end;
    do {
        *--p = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (end - p < minDigits)
        *--p = '0';
    if (m_asciiDigits) {
        out.Put(p, static_cast<size_t>(end - p));
        return;
    }
    for (; p != end; ++p)
        out.Put(m_digits[*p - '0']);
}

void CDatePicture::AppendTo(std::string& out, const win::SYSTEMTIME& st) const
{
    CPieces text(out);
    AppendTo(text, st);
}

void CDatePicture::AppendDateTime(std::string& out, const CDatePicture& date, const CDatePicture& time,
                                  const win::SYSTEMTIME& st)
{
    CPieces text(out);
    date.AppendTo(text, st);
    text.Put(" ", 1);
    time.AppendTo(text, st);
}

void CDatePicture::AppendTo(CPieces& text, const win::SYSTEMTIME& st) const
{
    const unsigned month = std::clamp<unsigned>(st.wMonth, 1, 12);
    const unsigned hour = st.wHour;
    for (const Field& f : m_fields) {
        switch (f.kind) {
        case Kind::Literal:
            text.Put(f.text);
            break;
        case Kind::Day:
            AppendNumber(text, st.wDay, 1);
            break;
        case Kind::Day2:
            AppendNumber(text, st.wDay, 2);
            break;
        case Kind::DayNameShort:
            text.Put(m_dayShort[DayOfWeek(st.wYear, static_cast<int>(month), st.wDay)]);
            break;
        case Kind::DayNameLong:
            text.Put(m_dayLong[DayOfWeek(st.wYear, static_cast<int>(month), st.wDay)]);
            break;
        case Kind::Month:
            AppendNumber(text, month, 1);
            break;
        case Kind::Month2:
            AppendNumber(text, month, 2);
            break;
        case Kind::MonthNameShort:
            text.Put(m_monthShort[month - 1]);
            break;
        case Kind::MonthNameLong:
            text.Put(m_monthLong[month - 1]);
            break;
        case Kind::Year2:
            AppendNumber(text, st.wYear % 100u, 2);
            break;
        case Kind::Year4:
            AppendNumber(text, st.wYear, 4);
            break;
        case Kind::Hour12:
            AppendNumber(text, hour % 12 == 0 ? 12 : hour % 12, 1);
            break;
        case Kind::Hour12_2:
            AppendNumber(text, hour % 12 == 0 ? 12 : hour % 12, 2);
            break;
        case Kind::Hour24:
            AppendNumber(text, hour, 1);
            break;
        case Kind::Hour24_2:
            AppendNumber(text, hour, 2);
            break;
        case Kind::Minute:
            AppendNumber(text, st.wMinute, 1);
            break;
        case Kind::Minute2:
            AppendNumber(text, st.wMinute, 2);
            break;
        case Kind::Second:
            AppendNumber(text, st.wSecond, 1);
            break;
        case Kind::Second2:
            AppendNumber(text, st.wSecond, 2);
            break;
        case Kind::Millis: { // a fraction of the second without trailing zeros
            unsigned ms = st.wMilliseconds, digits = 3;
            while (digits > 1 && ms % 10 == 0) {
                ms /= 10;
                --digits;
            }
            AppendNumber(text, ms, static_cast<int>(digits));
            break;
        }
        case Kind::Millis3:
            AppendNumber(text, st.wMilliseconds, 3);
            break;
        case Kind::AmPm:
            text.Put(hour < 12 ? f.text : f.text2);
            break;
        }
    }
}
