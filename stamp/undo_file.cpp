/*
 * Turns saved file dates into lines of tab-separated text and back. FormatUndoLine escapes the
 * path and appends five decimal numbers. ParseUndoText cuts a whole text into lines, splits each
 * into six fields, unescapes the path and checks the numbers before it keeps a record. Both sides
 * must agree on the order of the fields and on the set of escapes. No state outlives a call.
 */
#include "stamp/undo_file.h"

#include "stamp/stamp_texts.h"

#include <charconv>
#include <optional>

namespace {

// Each escaped byte would clash with the format: a tab parts fields, a line feed ends a line, a
// carriage return at a line's end is dropped on reading. The backslash is doubled so that a name
// holding a real backslash and a t does not come back as a tab.
void AppendEscaped(std::string& out, std::string_view path)
{
    for (const char c : path) {
        switch (c) {
        case '\\':
            out += "\\\\";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += c;
        }
    }
}

// Reverses AppendEscaped. An empty field gives an empty string, not nullopt, so the caller has to
// refuse it itself.
std::optional<std::string> Unescape(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\0')
            return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // A lone backslash at the end has no letter to read.
        if (i + 1 >= field.size())
            return std::nullopt;
        switch (field[++i]) {
        case '\\':
            out += '\\';
            break;
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        default:
            return std::nullopt;
        }
    }
    return out;
}

// Decimal digits only, no sign, no spaces, fitting in 64 bits.
std::optional<uint64_t> Number(std::string_view field)
{
    // The largest 64-bit value, 18446744073709551615, has 20 digits; longer input is refused even
    // if it is only leading zeros.
    if (field.empty() || field.size() > 20)
        return std::nullopt;
    for (const char c : field)
        if (c < '0' || c > '9')
            return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
    // Catches 20-digit numbers that are still too large, such as 99999999999999999999.
    if (ec != std::errc() || end != field.data() + field.size())
        return std::nullopt;
    return value;
}

// Splits one line (no line end) at tabs into exactly n fields.
bool SplitFields(std::string_view line, std::string_view* fields, size_t n)
{
    size_t count = 0;
    size_t start = 0;
    while (true) {
        const size_t tab = line.find('\t', start);
        // Tested before the store, so a seventh field in a line of six is refused and never
        // written past the array. Two tabs in a row make an empty field.
        if (count == n)
            return false;
        fields[count++] =
            line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos)
            break;
        start = tab + 1;
    }
    return count == n;
}

} // namespace

std::string FormatUndoLine(const PriorFileDates& prior)
{
    std::string line;
    line.reserve(prior.path.size() + 96);
    AppendEscaped(line, prior.path);
    // The order must stay that of the header's columns and of numbers[0] to numbers[4] in
    // ParseUndoText.
    for (const uint64_t value : {prior.device, prior.inode, FileTimeToU64(prior.lastWrite),
                                 FileTimeToU64(prior.lastAccess), FileTimeToU64(prior.creation)}) {
        // A 64-bit value needs at most 20 digits, so the conversion cannot run out of room.
        char digits[24];
        const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
        line += '\t';
        line.append(digits, end);
    }
    line += '\n';
    return line;
}

UndoParseResult ParseUndoText(std::string_view bytes)
{
    UndoParseResult result;
    size_t lineNo = 0;
    size_t pos = 0;
    auto fail = [&](const char* why) {
        result.records.clear();
        result.error = StampTr(why);
        result.errorLine = lineNo;
        return result;
    };
    while (pos < bytes.size()) {
        ++lineNo;
        const size_t lf = bytes.find('\n', pos);
        std::string_view line =
            bytes.substr(pos, lf == std::string_view::npos ? std::string_view::npos : lf - pos);
        // A final line feed brings pos to the end as well, so no empty last line is counted.
        pos = lf == std::string_view::npos ? bytes.size() : lf + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (lineNo == 1) {
            if (line != kUndoHeader)
                return fail(QT_TRANSLATE_NOOP("StampText",
                                              "not an undo file of tavrel-stamp (the header line differs)"));
            continue;
        }
        std::string_view fields[6];
        if (!SplitFields(line, fields, 6))
            return fail(QT_TRANSLATE_NOOP("StampText", "expected six fields separated by tabs"));
        std::optional<std::string> path = Unescape(fields[0]);
        if (!path || path->empty())
            return fail(
                QT_TRANSLATE_NOOP("StampText", "the path is empty or holds a NUL or an unknown \\ escape"));
        std::optional<uint64_t> numbers[5];
        // Field 0 is the path, so number i stands in field i + 1.
        for (size_t i = 0; i < 5; ++i)
            if (!(numbers[i] = Number(fields[i + 1])))
                return fail(QT_TRANSLATE_NOOP("StampText", "expected a whole number (decimal digits only)"));
        PriorFileDates prior;
        prior.path = std::move(*path);
        prior.device = *numbers[0];
        prior.inode = *numbers[1];
        prior.lastWrite = U64ToFileTime(*numbers[2]);
        prior.lastAccess = U64ToFileTime(*numbers[3]);
        prior.creation = U64ToFileTime(*numbers[4]);
        result.records.push_back(std::move(prior));
    }
    // Only an empty text gets here with no line counted; a header alone is a valid file with no
    // records.
    if (lineNo == 0)
        return fail(QT_TRANSLATE_NOOP("StampText", "the file is empty (no header line)"));
    return result;
}
