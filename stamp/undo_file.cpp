#include "stamp/undo_file.h"

#include "platform/processors.h"
#include "platform/share_out.h"
#include "stamp/stamp_texts.h"

#include <openssl/evp.h>

#include <algorithm>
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
    uint64_t value = 0;
    for (const char c : field) {
        const auto digit = static_cast<unsigned>(c - '0');
        if (digit > 9 || __builtin_mul_overflow(value, 10u, &value) ||
            __builtin_add_overflow(value, digit, &value))
            return std::nullopt;
    }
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

// SHA-256 through libcrypto, which uses the processor's own SHA instructions where it has them
// (a tenth of the time of a plain implementation over a large undo file).
std::string Checksum(std::string_view bytes)
{
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &size, EVP_sha256(), nullptr) != 1)
        return std::string(); // matches no end line
    constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * size);
    for (unsigned int i = 0; i < size; ++i) {
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 15];
    }
    return hex;
}

void AppendNumber(std::string& out, uint64_t value)
{
    char digits[24];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, end);
}

// A run of whole lines of records, read on a thread of its own.
struct Piece {
    std::string_view text;
    std::vector<UndoRecord> records;
    size_t lines = 0;            // read, up to a fault
    const char* error = nullptr; // the first fault, untranslated
    size_t errorLine = 0;        // its line, counted from the piece's first (1)
};

// Pieces smaller than this are not worth a thread.
constexpr size_t kBytesPerThread = size_t{1} << 20;

// Why a record's line is not one; null when it is, and r holds it.
const char* ReadRecord(std::string_view line, UndoRecord& r)
{
    std::string_view fields[9];
    if (!SplitFields(line, fields, 9))
        return QT_TRANSLATE_NOOP("StampText", "expected nine fields separated by tabs");
    const std::optional<StampedKind> kind = KindOfName(fields[0]);
    if (!kind)
        return QT_TRANSLATE_NOOP("StampText", "the kind is not file, folder or link");
    std::optional<std::string> path = Unescape(fields[1]);
    if (!path || path->empty() || path->front() != '/')
        return QT_TRANSLATE_NOOP("StampText",
                                 "the path is not whole, or holds a NUL or an unknown \\ escape");
    uint64_t numbers[7];
    for (size_t i = 0; i < 7; ++i) {
        const std::optional<uint64_t> number = Number(fields[i + 2]);
        if (!number)
            return QT_TRANSLATE_NOOP("StampText", "expected a whole number (decimal digits only)");
        numbers[i] = *number;
    }
    r.path = std::move(*path);
    r.kind = *kind;
    r.device = numbers[0];
    r.inode = numbers[1];
    r.birth = numbers[2];
    r.generation = numbers[3];
    r.times = EntryTimes{U64ToFileTime(numbers[4]), U64ToFileTime(numbers[5]), U64ToFileTime(numbers[6])};
    return nullptr;
}

void ReadPiece(Piece& piece)
{
    // A line of a record is never shorter than this (kind, "/" and seven one-digit numbers).
    constexpr size_t kShortestLine = 22;
    piece.records.reserve(piece.text.size() / kShortestLine / 4);
    for (size_t pos = 0; pos < piece.text.size();) {
        const size_t lf = piece.text.find('\n', pos);
        const std::string_view line = piece.text.substr(pos, lf - pos);
        pos = lf + 1;
        ++piece.lines;
        UndoRecord& r = piece.records.emplace_back();
        if ((piece.error = ReadRecord(line, r)) != nullptr) {
            piece.errorLine = piece.lines;
            piece.records.clear();
            return;
        }
    }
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
    const std::string sum = Checksum(before);
    if (sum.empty())
        return std::string();
    std::string line(kEnd);
    line += '\t';
    AppendNumber(line, count);
    line += '\t';
    line += sum;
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
    // The first two lines: the format (checked above) and the columns.
    const size_t firstEnd = body.find('\n');
    const size_t secondEnd = firstEnd == std::string_view::npos ? firstEnd : body.find('\n', firstEnd + 1);
    if (secondEnd == std::string_view::npos) {
        lineNo = 2;
        return fail(QT_TRANSLATE_NOOP("StampText", "the column line is missing"));
    }
    if (body.substr(firstEnd + 1, secondEnd - firstEnd - 1) != kUndoColumns) {
        lineNo = 2;
        return fail(QT_TRANSLATE_NOOP("StampText", "the column line differs"));
    }
    // The records, in pieces of whole lines read side by side; the first fault, by line, is told.
    const std::string_view lines = body.substr(secondEnd + 1);
    const size_t threads = ThreadsWorthIt(lines.size(), kBytesPerThread, UsableProcessors());
    std::vector<Piece> pieces(threads);
    for (size_t k = 0, from = 0; k < threads; ++k) {
        size_t to = k + 1 == threads ? lines.size() : std::max(from, lines.size() / threads * (k + 1));
        if (to < lines.size())
            to = lines.find('\n', to) + 1; // lines ends with a line end
        pieces[k].text = lines.substr(from, to - from);
        from = to;
    }
    ShareOut(threads, threads, 1, [&](size_t, size_t first, size_t end) {
        for (size_t k = first; k < end; ++k)
            ReadPiece(pieces[k]);
    });
    lineNo = 2;
    size_t total = 0;
    for (const Piece& piece : pieces) {
        if (piece.error) {
            lineNo += piece.errorLine;
            return fail(piece.error);
        }
        lineNo += piece.lines;
        total += piece.records.size();
    }
    result.records.resize(total);
    ShareOut(threads, threads, 1, [&](size_t, size_t first, size_t end) {
        for (size_t k = first; k < end; ++k) {
            size_t at = 0;
            for (size_t j = 0; j < k; ++j)
                at += pieces[j].records.size();
            std::move(pieces[k].records.begin(), pieces[k].records.end(), result.records.begin() + at);
        }
    });
    ++lineNo;
    if (const std::string expected = sum.get(); expected.empty() || end[2] != expected)
        return fail(QT_TRANSLATE_NOOP("StampText", "the file was altered (its checksum does not match)"));
    if (*count != result.records.size())
        return fail(QT_TRANSLATE_NOOP("StampText", "the count in the end line does not match the entries"));
    return result;
}
