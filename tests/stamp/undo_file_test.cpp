// The undo file: what is written reads back the same, for any path bytes; anything else refuses the
// whole file, so that a damaged one changes no file.
#include "stamp/undo_file.h"

#include <gtest/gtest.h>

namespace {

PriorFileDates Record(std::string path, uint64_t n)
{
    return PriorFileDates{std::move(path), n, n + 1, U64ToFileTime(n * 3), U64ToFileTime(UINT64_MAX),
                          win::FILETIME{}};
}

bool Same(const PriorFileDates& a, const PriorFileDates& b)
{
    return a.path == b.path && a.device == b.device && a.inode == b.inode && a.lastWrite == b.lastWrite &&
           a.lastAccess == b.lastAccess && a.creation == b.creation;
}

} // namespace

TEST(UndoFile, WrittenRecordsReadBackForAnyPathBytes)
{
    const std::vector<PriorFileDates> records = {
        Record("/plain/file.exe", 1),
        Record("/tab\there/new\nline/cr\rback\\slash\\t", 2),
        Record(std::string("/high\xff\x80 bytes and spaces "), 3),
        Record("relative", 0),
    };
    std::string text = std::string(kUndoHeader) + "\n";
    for (const PriorFileDates& r : records)
        text += FormatUndoLine(r);
    EXPECT_EQ(FormatUndoLine(records[0]), "/plain/file.exe\t1\t2\t3\t18446744073709551615\t0\n");

    for (const std::string& variant : {text, text.substr(0, text.size() - 1)}) { // last line end optional
        const UndoParseResult parsed = ParseUndoText(variant);
        ASSERT_EQ(parsed.error, "");
        ASSERT_EQ(parsed.records.size(), records.size());
        for (size_t i = 0; i < records.size(); ++i)
            EXPECT_TRUE(Same(parsed.records[i], records[i])) << i;
    }
    // CR LF line ends, as an editor may leave them.
    const UndoParseResult crlf = ParseUndoText(std::string(kUndoHeader) + "\r\n/a\t1\t2\t3\t4\t5\r\n");
    ASSERT_EQ(crlf.error, "");
    EXPECT_EQ(crlf.records.at(0).path, "/a");
    EXPECT_EQ(ParseUndoText(std::string(kUndoHeader) + "\n").records.size(), 0u)
        << "nothing changed, nothing to undo";
}

TEST(UndoFile, AnythingElseRefusesTheWholeFile)
{
    const std::string header = std::string(kUndoHeader) + "\n";
    const std::string good = "/ok\t1\t2\t3\t4\t5\n";
    const struct {
        std::string text;
        size_t line;
    } cases[] = {
        {"", 0},
        {"path\tdevice\n" + good, 1},
        {"\xef\xbb\xbf" + header + good, 1}, // a byte-order mark is not the header
        {header + good + "/short\t1\t2\t3\t4\n", 3},
        {header + good + "/long\t1\t2\t3\t4\t5\t6\n", 3},
        {header + "\t1\t2\t3\t4\t5\n", 2},                       // empty path
        {header + "/x\\q\t1\t2\t3\t4\t5\n", 2},                  // unknown escape
        {header + "/x\\\t1\t2\t3\t4\t5\n", 2},                   // escape cut short
        {header + std::string("/x\0y\t1\t2\t3\t4\t5\n", 15), 2}, // NUL in a path
        {header + "/x\t-1\t2\t3\t4\t5\n", 2},
        {header + "/x\t1\t+2\t3\t4\t5\n", 2},
        {header + "/x\t1\t2\t 3\t4\t5\n", 2},
        {header + "/x\t1\t2\t3\t4\t\n", 2},
        {header + "/x\t1\t2\t3\t4\t18446744073709551616\n", 2}, // past 64 bits
        {header + "/x\t1\t2\t3\t4\t0x10\n", 2},
        {header + good + "\n", 3}, // an empty line
    };
    for (const auto& c : cases) {
        const UndoParseResult parsed = ParseUndoText(c.text);
        EXPECT_FALSE(parsed.error.empty()) << c.text;
        EXPECT_TRUE(parsed.records.empty()) << c.text;
        EXPECT_EQ(parsed.errorLine, c.line) << c.text;
    }
}
