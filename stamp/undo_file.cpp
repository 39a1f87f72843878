#include "stamp/undo_file.h"

#include "stamp/stamp_texts.h"

#include <QCryptographicHash>

#include <charconv>
#include <future>
#include <optional>

namespace {

constexpr std::string_view kEnd = "end";

std::optional<std::string> Unescape(std::string_view field)
{
    // Most paths hold no escape, NUL or CR: taken whole.
    if (field.find_first_of(std::string_view("\\\0\r", 3)) == std::string_view::npos)
        return std::string(field);
    std::string out;
    out.reserve(field.size());
    for (size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        if (c == '\0' || c == '\r')
            return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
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
    if (field.empty() || field.size() > 20)
        return std::nullopt;
    for (const char c : field)
        if (c < '0' || c > '9')
            return std::nullopt;
    uint64_t value = 0;
    const auto [end, ec] = std::from_chars(field.data(), field.data() + field.size(), value);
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

const char* KindName(StampedKind kind)
{
    switch (kind) {
    case StampedKind::Folder:
        return "folder";
    case StampedKind::Link:
        return "link";
    case StampedKind::File:
        break;
    }
    return "file";
}

std::optional<StampedKind> KindOfName(std::string_view name)
{
    for (const StampedKind kind : {StampedKind::File, StampedKind::Folder, StampedKind::Link})
        if (name == KindName(kind))
            return kind;
    return std::nullopt;
}

std::string Checksum(std::string_view bytes)
{
    return QCryptographicHash::hash(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())),
                                    QCryptographicHash::Sha256)
        .toHex()
        .toStdString();
}

void AppendNumber(std::string& out, uint64_t value)
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

} // namespace

void AppendEscapedPath(std::string& out, std::string_view path)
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

std::string UndoHead()
{
    return std::string(kUndoFormat) + "\n" + std::string(kUndoColumns) + "\n";
}

std::string FormatUndoLine(const UndoRecord& r)
{
    std::string line;
    line.reserve(r.path.size() + 128);
    line += KindName(r.kind);
    line += '\t';
    AppendEscapedPath(line, r.path);
    for (const uint64_t value : {r.device, r.inode, r.birth, r.generation, FileTimeToU64(r.times.lastWrite),
                                 FileTimeToU64(r.times.lastAccess), FileTimeToU64(r.times.creation)}) {
        line += '\t';
        AppendNumber(line, value);
    }
    line += '\n';
    return line;
}

std::string UndoTrailer(std::string_view before, size_t count)
{
    std::string line(kEnd);
    line += '\t';
    AppendNumber(line, count);
    line += '\t';
    line += Checksum(before);
    line += '\n';
    return line;
}

UndoParseResult ParseUndoText(std::string_view bytes)
{
    UndoParseResult result;
    size_t lineNo = 0;
    auto fail = [&](const char* why) {
        result.records.clear();
        result.error = StampTr(why);
        result.errorLine = lineNo;
        return result;
    };
    if (bytes.empty())
        return fail(QT_TRANSLATE_NOOP("StampText", "the file is empty"));
    // The last line first: it says how much there is and what it holds.
    if (bytes.back() != '\n')
        return fail(QT_TRANSLATE_NOOP("StampText", "the file is cut short (its last line has no end)"));
    const size_t lastStart = bytes.rfind('\n', bytes.size() - 2);
    const std::string_view body = bytes.substr(0, lastStart == std::string_view::npos ? 0 : lastStart + 1);
    const std::string_view last = bytes.substr(body.size(), bytes.size() - body.size() - 1);
    std::string_view end[3];
    std::optional<uint64_t> count;
    if (body.substr(0, kUndoFormat.size() + 1) != std::string(kUndoFormat) + "\n")
        return fail(QT_TRANSLATE_NOOP(
            "StampText", "not an undo file of this version of tavrel-stamp (the first line differs)"));
    if (!SplitFields(last, end, 3) || end[0] != kEnd || !(count = Number(end[1])))
        return fail(QT_TRANSLATE_NOOP(
            "StampText", "the file is cut short or extended (its last line is not the end line)"));
    // The checksum of a large file is summed beside the reading of its lines; neither is used
    // unless both agree.
    std::future<std::string> sum =
        std::async(body.size() > (size_t{1} << 20) ? std::launch::async : std::launch::deferred,
                   [body] { return Checksum(body); });
    size_t pos = 0;
    while (pos < body.size()) {
        ++lineNo;
        const size_t lf = body.find('\n', pos);
        const std::string_view line = body.substr(pos, lf - pos);
        pos = lf + 1;
        if (lineNo == 1)
            continue;
        if (lineNo == 2) {
            if (line != kUndoColumns)
                return fail(QT_TRANSLATE_NOOP("StampText", "the column line differs"));
            continue;
        }
        std::string_view fields[9];
        if (!SplitFields(line, fields, 9))
            return fail(QT_TRANSLATE_NOOP("StampText", "expected nine fields separated by tabs"));
        const std::optional<StampedKind> kind = KindOfName(fields[0]);
        if (!kind)
            return fail(QT_TRANSLATE_NOOP("StampText", "the kind is not file, folder or link"));
        std::optional<std::string> path = Unescape(fields[1]);
        if (!path || path->empty() || path->front() != '/')
            return fail(QT_TRANSLATE_NOOP("StampText",
                                          "the path is not whole, or holds a NUL or an unknown \\ escape"));
        std::optional<uint64_t> numbers[7];
        for (size_t i = 0; i < 7; ++i)
            if (!(numbers[i] = Number(fields[i + 2])))
                return fail(QT_TRANSLATE_NOOP("StampText", "expected a whole number (decimal digits only)"));
        UndoRecord r;
        r.path = std::move(*path);
        r.kind = *kind;
        r.device = *numbers[0];
        r.inode = *numbers[1];
        r.birth = *numbers[2];
        r.generation = *numbers[3];
        r.times =
            EntryTimes{U64ToFileTime(*numbers[4]), U64ToFileTime(*numbers[5]), U64ToFileTime(*numbers[6])};
        result.records.push_back(std::move(r));
    }
    ++lineNo;
    if (lineNo < 3)
        return fail(QT_TRANSLATE_NOOP("StampText", "the column line is missing"));
    if (end[2] != sum.get())
        return fail(QT_TRANSLATE_NOOP("StampText", "the file was altered (its checksum does not match)"));
    if (*count != result.records.size())
        return fail(QT_TRANSLATE_NOOP("StampText", "the count in the end line does not match the entries"));
    return result;
}
