// The undo file: what is written reads back the same, for any path bytes; anything else (a cut, an
// extension, an altered byte, a malformed line) refuses the whole file, so that a damaged one
// changes no file.
#include "stamp/undo_file.h"

#include <gtest/gtest.h>

namespace {

UndoRecord Record(std::string path, uint64_t n, StampedKind kind = StampedKind::File)
{
    return UndoRecord{std::move(path),
                      kind,
                      n,
                      n + 1,
                      n + 2,
                      n + 3,
                      EntryTimes{U64ToFileTime(n * 3), U64ToFileTime(UINT64_MAX), win::FILETIME{}}};
}

bool Same(const UndoRecord& a, const UndoRecord& b)
{
    return a.path == b.path && a.kind == b.kind && a.device == b.device && a.inode == b.inode &&
           a.birth == b.birth && a.generation == b.generation && a.times.lastWrite == b.times.lastWrite &&
           a.times.lastAccess == b.times.lastAccess && a.times.creation == b.times.creation;
}

std::string Whole(const std::vector<UndoRecord>& records)
{
    std::string text = UndoHead();
    for (const UndoRecord& r : records)
        text += FormatUndoLine(r);
    return text + UndoTrailer(text, records.size());
}

// A body whose end line is right for it, so that only the body's fault is tested.
std::string Sealed(const std::string& body, size_t count)
{
    return body + UndoTrailer(body, count);
}

} // namespace

TEST(UndoFile, WrittenRecordsReadBackForAnyPathBytes)
{
    const std::vector<UndoRecord> records = {
        Record("/plain/file.exe", 1),
        Record("/tab\there/new\nline/cr\rback\\slash\\t", 2, StampedKind::Folder),
        Record(std::string("/high\xff\x80 bytes and spaces "), 3, StampedKind::Link),
    };
    EXPECT_EQ(FormatUndoLine(records[0]), "file\t/plain/file.exe\t1\t2\t3\t4\t3\t18446744073709551615\t0\n");
    const UndoParseResult parsed = ParseUndoText(Whole(records));
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE(Same(parsed.records[i], records[i])) << i;
    EXPECT_EQ(ParseUndoText(Whole({})).records.size(), 0u) << "nothing changed, nothing to undo";
}

TEST(UndoFile, CutExtendedOrAlteredFilesAreRefusedWhole)
{
    std::vector<UndoRecord> records;
    for (uint64_t n = 0; n < 40; ++n)
        records.push_back(Record("/tree/file" + std::to_string(n), n * 1000 + 7));
    const std::string good = Whole(records);
    ASSERT_EQ(ParseUndoText(good).error, "");
    // Every cut of 1 to 16 bytes, and cuts at every line end (where the rest looks whole).
    std::vector<size_t> cuts;
    for (size_t n = 1; n <= 16; ++n)
        cuts.push_back(n);
    for (size_t at = good.find('\n'); at + 1 < good.size(); at = good.find('\n', at + 1))
        cuts.push_back(good.size() - at - 1);
    for (const size_t cut : cuts) {
        const UndoParseResult parsed = ParseUndoText(good.substr(0, good.size() - cut));
        EXPECT_FALSE(parsed.error.empty()) << "cut by " << cut;
        EXPECT_TRUE(parsed.records.empty()) << "cut by " << cut;
    }
    for (const std::string& extra :
         {std::string("\n"), std::string("x"), FormatUndoLine(records[0]), UndoTrailer(good, records.size())})
        EXPECT_FALSE(ParseUndoText(good + extra).error.empty()) << "extended by " << extra;
    // One digit of a date altered, and a line left out with its end line recomputed but its count not.
    std::string altered = good;
    altered[altered.find("\t7\t") + 1] = '8';
    EXPECT_FALSE(ParseUndoText(altered).error.empty());
    std::string body = UndoHead();
    body += FormatUndoLine(records[0]);
    EXPECT_FALSE(ParseUndoText(Sealed(body, 2)).error.empty());
}

TEST(UndoFile, MalformedLinesRefuseTheWholeFile)
{
    const std::string head = UndoHead();
    const std::string good = "file\t/ok\t1\t2\t3\t4\t5\t6\t7\n";
    const struct {
        std::string body;
        size_t line;
    } cases[] = {
        {"tavrel-stamp undo 1\n" + std::string(kUndoColumns) + "\n" + good, 0},
        {"\xef\xbb\xbf" + head + good, 0}, // a byte-order mark is not the first line
        {std::string(kUndoFormat) + "\npath\tdevice\n" + good, 2},
        {head + good + "file\t/short\t1\t2\t3\t4\t5\t6\n", 4},
        {head + good + "file\t/long\t1\t2\t3\t4\t5\t6\t7\t8\n", 4},
        {head + "dir\t/x\t1\t2\t3\t4\t5\t6\t7\n", 3},                      // unknown kind
        {head + "file\t\t1\t2\t3\t4\t5\t6\t7\n", 3},                       // empty path
        {head + "file\trelative\t1\t2\t3\t4\t5\t6\t7\n", 3},               // not a whole path
        {head + "file\t/x\\q\t1\t2\t3\t4\t5\t6\t7\n", 3},                  // unknown escape
        {head + "file\t/x\\\t1\t2\t3\t4\t5\t6\t7\n", 3},                   // escape cut short
        {head + std::string("file\t/x\0y\t1\t2\t3\t4\t5\t6\t7\n", 24), 3}, // NUL in a path
        {head + "file\t/x\r\t1\t2\t3\t4\t5\t6\t7\n", 3},                   // a CR an editor left
        {head + "file\t/x\t-1\t2\t3\t4\t5\t6\t7\n", 3},
        {head + "file\t/x\t1\t+2\t3\t4\t5\t6\t7\n", 3},
        {head + "file\t/x\t1\t2\t 3\t4\t5\t6\t7\n", 3},
        {head + "file\t/x\t1\t2\t3\t4\t5\t6\t\n", 3},
        {head + "file\t/x\t1\t2\t3\t4\t5\t6\t18446744073709551616\n", 3}, // past 64 bits
        {head + "file\t/x\t1\t2\t3\t4\t5\t6\t0x10\n", 3},
        {head + good + "\n", 4}, // an empty line
    };
    for (const auto& c : cases) {
        const UndoParseResult parsed = ParseUndoText(Sealed(c.body, 1));
        EXPECT_FALSE(parsed.error.empty()) << c.body;
        EXPECT_TRUE(parsed.records.empty()) << c.body;
        EXPECT_EQ(parsed.errorLine, c.line) << c.body;
    }
    EXPECT_EQ(ParseUndoText("").error.empty(), false);
}

// A file of several megabytes is read in pieces side by side: the records come back in the file's
// order, and of two faults the earlier one is told, by its line.
TEST(UndoFile, ALargeFileReadsInOrderAndTellsItsFirstFault)
{
    const std::string folder = "/" + std::string(120, 'f') + "/";
    std::vector<UndoRecord> records;
    for (uint64_t n = 0; n < 30000; ++n)
        records.push_back(Record(folder + std::to_string(n), n));
    const UndoParseResult parsed = ParseUndoText(Whole(records));
    ASSERT_EQ(parsed.error, "");
    ASSERT_EQ(parsed.records.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i)
        ASSERT_TRUE(Same(parsed.records[i], records[i])) << i;

    std::string body = UndoHead();
    for (size_t i = 0; i < records.size(); ++i)
        body += i == 20000 || i == 29000 ? std::string("file\tbad\n") : FormatUndoLine(records[i]);
    const UndoParseResult faulty = ParseUndoText(Sealed(body, records.size()));
    EXPECT_TRUE(faulty.records.empty());
    EXPECT_EQ(faulty.errorLine, 20000u + 3);
}
