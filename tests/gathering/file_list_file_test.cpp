/*
 * Tests how a list of file paths is saved to a list file and read back. Paths enter a CFileList
 * through a CGatherer, WriteFileList saves the rows as lines, and AddFileListLines passes the
 * lines of such a file to another gatherer. Rows are compared only after the gatherer's Finish,
 * which puts them in display order. The first tests feed bytes straight to the line splitter. The
 * later ones make a write fail or be refused, then check what is left on disk and which of opened,
 * complete, error and readOnly tells the caller so.
 */
#include "gather_fixture.h"
#include "gathering/file_list_file.h"
#include "gathering/gather_sources.h"
#include "gathering/gatherer.h"
#include "support/fault_fs.h"
#include "support/full_file_system.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/xattr.h>

using gathertest::RowPaths;
using gathertest::RowPathSet;
using testutil::readFile;
using testutil::TempDir;

namespace {

// Adds each path as Open Files would, then sorts.
void Choose(CFileList& files, const std::vector<std::string>& paths)
{
    CGatherer gatherer(files, {});
    AddChosenFiles(gatherer, paths);
    gatherer.Finish(Process().Order);
}

// Reads listFile into files and returns the row paths in display order. If recent is given, it
// receives the paths the gatherer reports, in the order they come and with repeats, so it can
// differ from the rows. The read is expected to be complete, so tests of failing reads call
// ReadFileList themselves.
std::vector<std::string> OpenList(CFileList& files, const std::string& listFile, GatherOptions options = {},
                                  std::vector<std::string>* recent = nullptr)
{
    CGatherer gatherer(files, options, [&](const std::string& p) {
        if (recent)
            recent->push_back(p);
    });
    EXPECT_TRUE(AddFileListLines(gatherer, listFile).complete);
    gatherer.Finish(Process().Order);
    return RowPaths(files);
}

// Feeds bytes to a splitter in pieces that end at the given offsets, then returns the lines. Cuts
// must ascend and stay within bytes: a smaller one would wrap cut - at, and substr throws when it
// starts past the end. For "a\r\nb" and a cut at 2, the pieces are "a\r" and "\nb".
std::vector<std::string> Split(const std::string& bytes, const std::vector<size_t>& cuts, char end = '\n')
{
    std::vector<std::string> lines;
    CLineSplitter splitter([&](const std::string& line) { lines.push_back(line); }, end);
    size_t at = 0;
    for (size_t cut : cuts) {
        splitter.Feed(std::string_view(bytes).substr(at, cut - at));
        at = cut;
    }
    splitter.Feed(std::string_view(bytes).substr(at));
    // Only Finish can tell the splitter that no more bytes follow, so a last line without an end,
    // such as the "b" in "a\r\nb", depends on it.
    splitter.Finish();
    return lines;
}

} // namespace

TEST(FileListFile, LineEnds)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The last case passes lengths because a std::string made from a bare literal stops at the
    // first NUL. Its 5 bytes are x, 0xff, NUL, y and LF, and the line is the first 4.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb", {"a", "b"}},     // a last line without an end
        {"\n\r\n", {"", ""}},       // empty lines are lines
        {" a \r\n", {" a "}},       // nothing trimmed
        {"a\rb\r\r\n", {"a\rb\r"}}, // only the CR before the LF goes
        {"tail\r", {"tail\r"}},     // no LF: the CR is part of the line
        {std::string("x\xff\0y\n", 5), {std::string("x\xff\0y", 4)}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Split(c.bytes, {}), c.lines) << c.bytes;
        // Cutting at every inner offset puts a CR and its LF into separate Feed calls at some
        // point, so the splitter has to remember a CR between calls. The empty case has no inner
        // offset and skips this loop.
        for (size_t cut = 1; cut < c.bytes.size(); ++cut)
            EXPECT_EQ(Split(c.bytes, {cut}), c.lines) << c.bytes << " cut at " << cut;
    }
}

TEST(FileListFile, LinesPastTheLimitAreSkippedAndNotKept)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // The limit is 4 bytes, counted without the line end. "abcd\r\r\n" loses one CR with its LF
    // and leaves "abcd\r", 5 bytes, so it is skipped. A skipped line must not disturb the next:
    // "ab" still arrives after "abcde".
    const Case cases[] = {
        {"abcd\nabcde\nab\n", {"abcd", "ab"}},
        {"abcd\r\nabcde\r\n", {"abcd"}}, // the CR of the line end does not count
        {"abcd\r\r\n", {}},              // a CR of the line itself does
        {"abcdefghij", {}},              // a last line, too long
        {"abcdefghij\n\nok", {"", "ok"}},
    };
    // Here the cut also falls at 0 and at the very end, so one of the two Feed calls gets an empty
    // piece, which must change nothing.
    for (const Case& c : cases)
        for (size_t cut = 0; cut <= c.bytes.size(); ++cut) {
            std::vector<std::string> lines;
            CLineSplitter splitter([&](const std::string& line) { lines.push_back(line); }, '\n', 4);
            splitter.Feed(std::string_view(c.bytes).substr(0, cut));
            splitter.Feed(std::string_view(c.bytes).substr(cut));
            splitter.Finish();
            EXPECT_EQ(lines, c.lines) << c.bytes << " cut at " << cut;
        }
}

TEST(FileListFile, NulSeparatedNamesKeepEveryOtherByte)
{
    // The text up to "tail" is 14 bytes. Length 15 takes in the literal's own terminating NUL as
    // well, so "tail" is ended by a separator, and no empty name may follow it. The two NULs in a
    // row do give an empty name.
    const std::string bytes("a\r\nb\0c\nd\0\0tail", 15);
    const std::vector<std::string> lines = {"a\r\nb", "c\nd", "", "tail"};
    for (size_t cut = 0; cut < bytes.size(); ++cut)
        EXPECT_EQ(Split(bytes, {cut}, '\0'), lines) << "cut at " << cut;
}

TEST(FileListFile, RoundTripInDisplayOrderWithCrLf)
{
    TempDir dir;
    const std::string b = dir.write("b.txt"), a = dir.write("a.txt"), c = dir.write("c with space.txt");
    CFileList files;
    // Chosen out of order, so that the file's order shows that rows are written as displayed and
    // not as added.
    Choose(files, {b, c, a});
    ASSERT_EQ(RowPaths(files), (std::vector<std::string>{a, b, c}));

    const std::string listFile = dir.file("mylist"); // as typed: no extension added
    const FileListWriteResult written = WriteFileList(listFile, files.List());
    EXPECT_TRUE(written.complete);
    EXPECT_EQ(written.written, 3);
    EXPECT_EQ(readFile(listFile), a + "\r\n" + b + "\r\n" + c + "\r\n");

    // Saving again replaces the file.
    dir.write("mylist", "old contents that are longer than the new ones\r\n" + std::string(500, 'x'));
    // The old contents are longer than the new, so a write that did not cut the file to its new
    // length would leave some of the x's behind.
    EXPECT_TRUE(WriteFileList(listFile, files.List()).complete);
    EXPECT_EQ(readFile(listFile), a + "\r\n" + b + "\r\n" + c + "\r\n");

    CFileList reopened;
    std::vector<std::string> recent;
    EXPECT_EQ(OpenList(reopened, listFile, {}, &recent), (std::vector<std::string>{a, b, c}));
    EXPECT_EQ(recent, (std::vector<std::string>{a, b, c})); // in the file's order
}

TEST(FileListFile, EmptyListAndEmptyFile)
{
    TempDir dir;
    CFileList empty;
    const std::string listFile = dir.file("empty.flt");
    EXPECT_TRUE(WriteFileList(listFile, empty.List()).complete);
    EXPECT_EQ(readFile(listFile), "");
    // A list file of zero bytes counts as a complete read with no rows, not as a failure; OpenList
    // expects complete to be true.
    EXPECT_TRUE(OpenList(empty, listFile).empty());
}

TEST(FileListFile, LinesAreExactPathsAndSkipWhatIsNotAFile)
{
    TempDir dir;
    const std::string a = dir.write("a.txt"), spaced = dir.write(" spaced .txt ");
    const std::string hidden = dir.write(".hidden");
    const std::string inFolder = dir.write("folder/in.exe"), other = dir.write("folder/sub/other.txt");
    dir.write("star*.txt");
    ASSERT_TRUE(gathertest::MakeFifo(dir.file("fifo")));
    // The name with a NUL is a, NUL, ".old". Handed on as a C string it would shrink to a, which
    // exists. The row set could not show that, since a is a row already, but the recent paths
    // below would hold a third a.
    const std::string listFile =
        dir.write("list.flt", a + "\r\n" + a + "\n" +         // the same path twice: one row
                                  " " + a + "\r\n" +          // spaces are part of the name: nothing
                                  spaced + "\r\n" +           // spaces kept: found
                                  hidden + "\r\n" +           // hidden: skipped
                                  "\r\n" +                    // empty: skipped
                                  dir.file("s*.txt") + "\n" + // no wildcards
                                  dir.file("fifo") + "\n" + a + std::string("\0.old", 5) +
                                  "\n" +                        // a NUL ends no name early
                                  dir.file("folder") + "\r\n" + // walked only with subfolders
                                  dir.file("missing") + "\r\n" + dir.file("folder/sub/other.txt")); // no end

    CFileList flat;
    OpenList(flat, listFile);
    // With default options the line naming the folder adds nothing. The file in folder/sub is a
    // row only because a line names it.
    EXPECT_EQ(RowPathSet(flat), (std::set<std::string>{a, spaced, other}));

    CFileList deep;
    std::vector<std::string> recent;
    OpenList(deep, listFile, {true, true}, &recent);
    // The filter applies inside the walked folder only; files named on a line are always added.
    EXPECT_EQ(RowPathSet(deep), (std::set<std::string>{a, spaced, inFolder, other}));
    // Only files named on a line are reported: a twice although it has one row, and in.exe not at
    // all, since it was found by walking the folder.
    EXPECT_EQ(recent, (std::vector<std::string>{a, a, spaced, other}));
}

TEST(FileListFile, HiddenFileIsWrittenButSkippedOnReading)
{
    TempDir dir;
    const std::string hidden = dir.write(".profile"), plain = dir.write("plain");
    CFileList files;
    Choose(files, {hidden, plain});
    ASSERT_EQ(files.List().GetItemCount(), 2); // Open Files takes hidden files
    const std::string listFile = dir.file("l.flt");
    WriteFileList(listFile, files.List());
    EXPECT_EQ(readFile(listFile), hidden + "\r\n" + plain + "\r\n");
    CFileList reopened;
    EXPECT_EQ(OpenList(reopened, listFile), std::vector<std::string>{plain});
}

TEST(FileListFile, NamesThatOneLineCannotHoldAreLeftOutAndCounted)
{
    TempDir dir;
    // A line can hold these names, though they are awkward: quotes, bytes that are not UTF-8, 255
    // bytes in one name, and CRs. The name ending in CR is written with "\r\r\n" after its other
    // bytes, and reading takes off just one CR.
    const std::string odd[] = {dir.write("quote\"s 'n'"), dir.write("bytes\xff\xfe"),
                               dir.write(std::string(255, 'L')), dir.write("ends in cr\r"),
                               dir.write("cr\rinside")};
    // Written as it is, this name would be read back as two lines, one ending in "line" and one
    // holding "break".
    const std::string broken = dir.write("line\nbreak");
    CFileList files;
    Choose(files, {odd[0], odd[1], broken, odd[2], odd[3], odd[4]});
    ASSERT_EQ(files.List().GetItemCount(), 6);

    const std::string listFile = dir.file("l.flt");
    const FileListWriteResult written = WriteFileList(listFile, files.List());
    // A row left out does not make the write incomplete. A caller that wants to warn about lost
    // rows has to look at leftOut: here 5 written and 1 left out make up the 6 rows.
    EXPECT_TRUE(written.complete);
    EXPECT_EQ(written.written, 5);
    EXPECT_EQ(written.leftOut, 1);
    EXPECT_EQ(readFile(listFile).find("line\n"), std::string::npos);

    CFileList reopened;
    OpenList(reopened, listFile);
    EXPECT_EQ(RowPathSet(reopened), (std::set<std::string>(std::begin(odd), std::end(odd))));
}

TEST(FileListFile, LinesLongerThanAnyBufferAndManyLines)
{
    TempDir dir;
    const std::string longLine(300000, 'p');
    std::string bytes = longLine + "\r\n";
    for (int i = 0; i < 20000; ++i)
        bytes += "/n/" + std::to_string(i) + "\n";
    bytes += longLine;
    std::vector<std::string> lines;
    const FileListReadResult r =
        ReadFileList(dir.write("l.flt", bytes), [&](const std::string& l) { lines.push_back(l); });
    EXPECT_TRUE(r.complete);
    // One long line, 20000 short ones and a long last line without an end make 20002. Index 0 is
    // the first long line, so "/n/19999" stands at index 20000.
    ASSERT_EQ(lines.size(), 20002u);
    EXPECT_EQ(lines.front(), longLine);
    EXPECT_EQ(lines[20000], "/n/19999");
    EXPECT_EQ(lines.back(), longLine);
}

TEST(FileListFile, FailuresAreReported)
{
    TempDir dir;
    CFileList files;
    EXPECT_FALSE(WriteFileList(dir.file("no/such/folder/l.flt"), files.List()).opened);
    EXPECT_FALSE(ReadFileList(dir.file("missing.flt"), [](const std::string&) {}).opened);
    // Linux lets a folder be opened for reading, so a successful open alone does not show that
    // there is a list to read.
    EXPECT_FALSE(ReadFileList(dir.path(), [](const std::string&) {}).opened);
    ASSERT_TRUE(gathertest::MakeFifo(dir.file("fifo")));
    EXPECT_FALSE(ReadFileList(dir.file("fifo"), [](const std::string&) {}).opened); // refused, not waited on

    // A full disk is a write error, not a success.
    if (::access("/dev/full", W_OK) == 0) {
        dir.write("x");
        Choose(files, {dir.file("x")});
        // Opening /dev/full works and writing to it gives ENOSPC, so opened is true while complete
        // is false. Callers must check both.
        const FileListWriteResult full = WriteFileList("/dev/full", files.List());
        EXPECT_TRUE(full.opened);
        EXPECT_FALSE(full.complete);
        EXPECT_EQ(full.error, ENOSPC);
    }
}

TEST(FileListFile, ReplacingAListKeepsTheEarlierOneUntilTheNewOneIsWhole)
{
    // These paths need not exist, as the entries are put into the list directly. The 2000 lines
    // come to 60890 bytes (27 bytes plus the digits of the number for each), far more than the
    // one-line list they replace.
    CListControl list;
    for (int i = 0; i < 2000; ++i) {
        auto entry = CFileEntry::Create("/some/folder/file number " + std::to_string(i));
        list.InsertItem(CListControl::kAppend, std::move(entry), 0);
    }
    TempDir dir;

    // A full disk: the write fails, and the earlier list is as it was, with no file left beside it.
    const std::string folder = dir.mkdir("full");
    {
        testutil::FullFileSystem fs(folder);
        const std::string earlier = "/earlier/list\r\n";
        const std::string target = dir.write("full/release.flt", earlier);
        // The earlier list has to be on the file system before it is filled, or there would be no
        // room to write it.
        fs.Fill();
        const FileListWriteResult full = WriteFileList(target, list);
        EXPECT_TRUE(full.opened);
        EXPECT_FALSE(full.complete);
        EXPECT_NE(full.error, 0);
        EXPECT_EQ(readFile(target), earlier);
        // The empty braces make the end iterator, so this counts the folder's entries. A new file
        // left over from the failed write would make it 2.
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
    }

    // Replaced through a link: the list it points to takes the new lines and keeps its permissions.
    const std::string real = dir.write("real.flt", "old\r\n");
    ::chmod(real.c_str(), 0640);
    // The link's target is relative, so it is resolved from the folder the link is in, not from
    // the working directory.
    ASSERT_TRUE(gathertest::MakeSymlink("real.flt", dir.file("link.flt")));
    EXPECT_TRUE(WriteFileList(dir.file("link.flt"), list).complete);
    // Renaming a new file onto the link's own path would put a regular file in its place and leave
    // real.flt with the old lines.
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.flt")));
    EXPECT_TRUE(readFile(real).starts_with("/some/folder/file number 0\r\n"));
    struct stat st {};
    ASSERT_EQ(::stat(real.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);

    // In a folder where no other file may be made, a list that may be written is written in place;
    // a read-only one is refused.
    ::chmod(dir.path().c_str(), 0755);
    // Both lists are made before their folder becomes read-only, since mode 0555 stops an ordinary
    // user from adding names to it. The files' own modes then decide: 0666 may be written, 0444
    // may not.
    const std::string shared = dir.write("shared/list.flt", "old\r\n");
    const std::string locked = dir.write("shared/locked.flt", "kept\r\n");
    ::chmod(shared.c_str(), 0666);
    ::chmod(locked.c_str(), 0444);
    ::chmod(dir.file("shared").c_str(), 0555);
    // Root is not held back by permission bits, so the writes have to run without privileges. When
    // that cannot be done, seen is empty and the checks below are skipped.
    const std::optional<std::string> seen = gathertest::RunUnprivileged([&] {
        const FileListWriteResult refused = WriteFileList(locked, list);
        return std::to_string(WriteFileList(shared, list).complete) + std::to_string(refused.opened) +
               std::to_string(refused.readOnly);
    });
    ::chmod(dir.file("shared").c_str(), 0755);
    if (seen) {
        // The digits are bools turned into numbers: shared was written completely (1), locked was
        // not opened (0) and was reported as read-only (1).
        EXPECT_EQ(*seen, "101");
        EXPECT_TRUE(readFile(shared).starts_with("/some/folder/file number 0\r\n"));
        EXPECT_EQ(readFile(locked), "kept\r\n");
    }

    // A FIFO that nobody reads is refused rather than waited on.
    ASSERT_TRUE(gathertest::MakeFifo(dir.file("fifo")));
    EXPECT_FALSE(WriteFileList(dir.file("fifo"), list).opened);
}

TEST(FileListFile, ReplacingAListKeepsItsLinksAndAttributes)
{
    CListControl list;
    auto entry = CFileEntry::Create("/new/list/entry");
    list.InsertItem(CListControl::kAppend, std::move(entry), 0);
    TempDir dir;
    const std::string listFile = dir.write("release.flt", "/old/entry\r\n");
    // Not every file system takes user attributes. The result is kept, so that the check further
    // down expects either the 4 bytes or a failed getxattr.
    const bool withUser = ::setxattr(listFile.c_str(), "user.note", "kept", 4, 0) == 0; // where kept at all
    const std::string other = dir.file("same list.flt");
    // A hard link gives the same file a second name. Renaming a new file over listFile would split
    // the two, and other would go on showing /old/entry.
    ASSERT_EQ(::link(listFile.c_str(), other.c_str()), 0);

    EXPECT_TRUE(WriteFileList(listFile, list).complete);
    EXPECT_EQ(readFile(other), "/new/list/entry\r\n"); // one file under both names still
    // With the second name gone, the next write is to a list with a single link, and the attribute
    // has to survive that case too.
    ASSERT_EQ(::unlink(other.c_str()), 0);
    EXPECT_TRUE(WriteFileList(listFile, list).complete);
    // The attribute is stored without a terminating NUL. The zeroed buffer supplies it, and reads
    // as an empty string if nothing is fetched.
    char value[8] = {};
    EXPECT_EQ(::getxattr(listFile.c_str(), "user.note", value, sizeof value), withUser ? 4 : -1);
    EXPECT_EQ(std::string(value), withUser ? "kept" : "");

    ASSERT_EQ(::chmod(listFile.c_str(), 0444), 0);
    // An empty list would leave the file empty if it were written, so the unchanged line below
    // proves the refusal. When the tests run as root, a 0444 file can still be opened for writing,
    // so the refusal cannot rest on a failed open.
    const FileListWriteResult refused = WriteFileList(listFile, CListControl{});
    EXPECT_TRUE(refused.readOnly);
    EXPECT_FALSE(refused.complete);
    EXPECT_EQ(readFile(listFile), "/new/list/entry\r\n");
}

TEST(FileListFile, ASyncThatFailsIsAFailedWrite)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    CListControl list;
    auto entry = CFileEntry::Create("/new/entry");
    list.InsertItem(CListControl::kAppend, std::move(entry), 0);
    const std::string listFile = fs.write("release.flt", "/earlier/entry\r\n");
    // Set only after the earlier list is in place, so that the fault meets the write under test
    // and not the preparation.
    ASSERT_TRUE(fs.Set("fsync=fail:EIO"));
    const FileListWriteResult written = WriteFileList(listFile, list);
    EXPECT_TRUE(written.opened);
    EXPECT_FALSE(written.complete);
    EXPECT_EQ(written.error, EIO);
    // Read from the backing folder, to see what is really stored there. The new lines may take the
    // old list's place only once fsync has succeeded, and the failed attempt must leave no second
    // file.
    EXPECT_EQ(readFile(fs.backing() + "/release.flt"), "/earlier/entry\r\n");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fs.backing()), {}), 1);
}
