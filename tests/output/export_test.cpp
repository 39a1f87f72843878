#include "output/export_command.h"
#include "output/export_writer.h"

#include "core/process_state.h"
#include "core/settings.h"
#include "filelist/format.h"
#include "filelist/list_control.h"
#include "filelist/sorting.h"
#include "kit/prompts.h"
#include "output_fixture.h"
#include "support/fault_fs.h"
#include "support/full_file_system.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sys/mount.h>
#include <sys/stat.h>

using outputtest::AddRow;
using outputtest::Row;
using outputtest::ScopedSetting;

namespace {

constexpr int64_t kJan2024 = 1704067200; // 2024-01-01 00:00:00 UTC

std::vector<std::string> Split(const std::string& s, const std::string& sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t at; (at = s.find(sep, start)) != std::string::npos; start = at + sep.size())
        parts.push_back(s.substr(start, at - start));
    parts.push_back(s.substr(start));
    return parts;
}

// The lines of an export file; each must end with CR LF, and no bare LF may occur.
std::vector<std::string> Lines(const std::string& content)
{
    EXPECT_TRUE(content.empty() || content.ends_with("\r\n"));
    std::vector<std::string> lines = Split(content, "\r\n");
    lines.pop_back();
    for (const std::string& line : lines)
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    return lines;
}

std::string Exported(const CListControl& list, bool withPath)
{
    testutil::TempDir dir;
    const std::string path = dir.file("out.dat");
    EXPECT_EQ(WriteExportFile(path, list, withPath, Process().Formats()).status, ExportStatus::Written);
    return testutil::readFile(path);
}

std::string Dt(int64_t seconds)
{
    std::string s;
    FormatFileDateTime(s, outputtest::TimeOf(seconds), Process().Formats());
    return s;
}

std::string Sz(uint64_t size)
{
    std::string s;
    FormatFileSize(s, size, Process().Formats().size);
    return s;
}

class ExportTest : public ::testing::Test {
  protected:
    ScopedProcessState state;
    testutil::ScopedEnv tz{"TZ", "UTC"};
    testutil::ScopedEnv lang{"LC_ALL", "en_US.UTF-8"};
    ScopedSetting sizeFormat{Process().SizeFormat, 0};
    ScopedSetting dateFormat{Process().DateFormat, 3};
    CListControl list;
};

TEST_F(ExportTest, HeaderAndFieldsFollowExportPath)
{
    struct Case {
        bool withPath;
        const char* header;
        size_t fields;
    };
    for (const Case& c :
         {Case{false, "File Name\tSize\tLast Modified Date\tCreation Date\tLast Accessed Date", 5},
          Case{true, "File Name\tFile Path\tSize\tLast Modified Date\tCreation Date\tLast Accessed Date",
               6}}) {
        SCOPED_TRACE(c.withPath);
        CListControl empty;
        EXPECT_EQ(Exported(empty, c.withPath), std::string(c.header) + "\r\n");

        CListControl rows;
        AddRow(rows, {"/data/a.txt", 1, kJan2024, kJan2024, kJan2024});
        AddRow(rows, {"/data/b.txt", 2, kJan2024, 0, 0});
        const std::vector<std::string> lines = Lines(Exported(rows, c.withPath));
        ASSERT_EQ(lines.size(), 3u);
        EXPECT_EQ(lines[0], c.header);
        for (const std::string& line : lines)
            EXPECT_EQ(Split(line, "\t").size(), c.fields) << line;
    }
}

TEST_F(ExportTest, RowHoldsNameFolderSizeAndThreeDateTimes)
{
    const int64_t modified = kJan2024 + 13 * 3600 + 5 * 60 + 9;
    const int64_t accessed = kJan2024 + 86400 + 3600;
    AddRow(list, {"/srv/Release 2/Setup.EXE", 1234567, modified, kJan2024, accessed});
    const std::vector<std::string> lines = Lines(Exported(list, true));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "Setup.EXE\t/srv/Release 2\t" + Sz(1234567) + "\t" + Dt(modified) + "\t" +
                            Dt(kJan2024) + "\t" + Dt(accessed));
    // The last accessed field carries the time too, unlike the list's column.
    std::string dateOnly;
    FormatFileDate(dateOnly, outputtest::TimeOf(accessed));
    EXPECT_TRUE(Dt(accessed).starts_with(dateOnly + " ")) << Dt(accessed);
}

TEST_F(ExportTest, FolderIsEverythingBeforeTheLastSeparatorAsStored)
{
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        {"/boot.ini", "/"},
        {"/Data/Sub/File.TXT", "/Data/Sub"},
        {"/mnt/Share/x", "/mnt/Share"},
    };
    for (const Case& c : cases)
        AddRow(list, {c.path, 0, kJan2024, kJan2024, kJan2024});
    const std::vector<std::string> lines = Lines(Exported(list, true));
    ASSERT_EQ(lines.size(), std::size(cases) + 1);
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(Split(lines[i + 1], "\t")[1], cases[i].folder) << cases[i].path;

    // A name given with a separator of its own, early, late or past eight bytes: the folder is
    // still everything before the path's last one.
    CListControl named;
    for (const char* name : {"s/x", "sub/deep/file.txt", "a-name-longer-than-eight/x", "abcdefg/h"}) {
        auto entry = CFileEntry::Create(std::string("/data/") + name, name);
        ASSERT_EQ(entry->Name(), name);
        named.InsertItem(CListControl::kAppend, std::move(entry), 0);
    }
    const std::vector<std::string> rows = Lines(Exported(named, true));
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(Split(rows[1], "\t")[1], "/data/s");
    EXPECT_EQ(Split(rows[2], "\t")[1], "/data/sub/deep");
    EXPECT_EQ(Split(rows[3], "\t")[1], "/data/a-name-longer-than-eight");
    EXPECT_EQ(Split(rows[4], "\t")[1], "/data/abcdefg");
}

TEST_F(ExportTest, ZeroTimesGiveEmptyFields)
{
    AddRow(list, {"/d/nocreation", 5, kJan2024, 0, kJan2024});
    AddRow(list, {"/d/notimes", 0, 0, 0, 0});
    const std::vector<std::string> lines = Lines(Exported(list, false));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[1], "nocreation\t" + Sz(5) + "\t" + Dt(kJan2024) + "\t\t" + Dt(kJan2024));
    EXPECT_EQ(lines[2], "notimes\t0\t\t\t");
}

TEST_F(ExportTest, RowsFollowTheListsSortOrderSelectedOrNot)
{
    AddRow(list, {"/d/b", 300, kJan2024, kJan2024, kJan2024});
    AddRow(list, {"/d/c", 100, kJan2024, kJan2024, kJan2024});
    AddRow(list, {"/d/a", 200, kJan2024, kJan2024, kJan2024});
    list.SetSelected(1, true);
    ColumnClickSort(list, 1, Process().Order); // by size, ascending
    std::vector<std::string> names;
    for (const std::string& line : Lines(Exported(list, false)))
        names.push_back(Split(line, "\t")[0]);
    EXPECT_EQ(names, (std::vector<std::string>{"File Name", "c", "a", "b"}));
}

TEST_F(ExportTest, ListLargerThanOneWriteIsWrittenWhole)
{
    std::string expected;
    AppendExportHeader(expected, true);
    CRowFormatter formatter(Process().Formats());
    for (int i = 0; i < 30000; ++i) {
        AddRow(list, {"/a/rather/long/folder/name/for/many/rows/file" + std::to_string(i), uint64_t(i),
                      kJan2024 + i, kJan2024, kJan2024 - i});
        AppendExportRow(expected, *list.GetItemData(i), true, formatter);
    }
    ASSERT_GT(expected.size(), 3u << 20);
    EXPECT_EQ(Exported(list, true), expected);
}

TEST_F(ExportTest, RowsWhoseFieldsWouldBreakTheFileAreLeftOutAndCounted)
{
    struct Case {
        const char* path;
        bool withPath;
        bool exported;
    };
    const Case cases[] = {
        {"/d/plain.txt", true, true},
        {"/d/tab\there.txt", true, false},
        {"/d/cr\rhere.txt", false, false},
        {"/d/lf\nhere.txt", false, false},
        {"/tab\tfolder/name.txt", true, false},
        {"/tab\tfolder/name.txt", false, true}, // the folder is not written
        {"/d/quote\"s, comma; \xff bytes", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        CListControl rows;
        AddRow(rows, {"/d/first", 1, kJan2024, kJan2024, kJan2024});
        AddRow(rows, {c.path, 2, kJan2024, kJan2024, kJan2024});
        AddRow(rows, {"/d/last", 3, kJan2024, kJan2024, kJan2024});
        testutil::TempDir dir;
        const ExportResult result =
            WriteExportFile(dir.file("out.dat"), rows, c.withPath, Process().Formats());
        EXPECT_EQ(result.status, ExportStatus::Written);
        EXPECT_EQ(result.written, c.exported ? 3 : 2);
        EXPECT_EQ(result.leftOut, c.exported ? 0 : 1);
        const std::vector<std::string> lines = Lines(testutil::readFile(dir.file("out.dat")));
        ASSERT_EQ(lines.size(), c.exported ? 4u : 3u);
        for (const std::string& line : lines)
            EXPECT_EQ(Split(line, "\t").size(), c.withPath ? 6u : 5u) << line;
        EXPECT_TRUE(lines.back().starts_with("last\t"));
    }
}

// The check reads eight bytes at a time: a breaker is found at every place of a long path, in the
// name and in the folder, and other control bytes pass.
TEST(ExportRowCheck, FindsABreakerAtEveryPlace)
{
    const std::string folder = "/a/folder/of/some/length", name = "/a-name-of-21-letters";
    for (const char breaker : {'\t', '\r', '\n', '\x0b', '\x01'}) {
        const bool breaks = breaker == '\t' || breaker == '\r' || breaker == '\n';
        for (size_t at = 1; at < folder.size() + name.size(); ++at) {
            std::string path = folder + name;
            path[at] = breaker;
            const auto made = CFileEntry::Create(path);
            const CFileEntry& entry = *made;
            const bool inName = at >= folder.size(); // the last separator replaced: the name grows
            EXPECT_EQ(IsExportableRow(entry, true), !breaks) << int(breaker) << " at " << at;
            EXPECT_EQ(IsExportableRow(entry, false), !breaks || !inName) << int(breaker) << " at " << at;
        }
    }
}

class ExportCommandTest : public ExportTest {
  protected:
    void SetUp() override
    {
        Process().OpenFileFolder = dir.path();
        prompts::SetFileDialogHandler([this](QWidget*, const prompts::FileDialogRequest& r) {
            request = r;
            return answer.isEmpty() ? QStringList{} : QStringList{answer};
        });
        prompts::SetMessageHandler(
            [this](QWidget*, const QString& text, const QString&) { messages << text; });
    }
    void TearDown() override
    {
        prompts::SetFileDialogHandler(nullptr);
        prompts::SetMessageHandler(nullptr);
    }
    std::optional<ExportResult> Export()
    {
        return ExportFileList(nullptr, list, [this](const QString& text) { statusLines << text; });
    }
    testutil::TempDir dir;
    prompts::FileDialogRequest request;
    QString answer;
    QStringList messages;
    QStringList statusLines;
};

TEST_F(ExportCommandTest, ReplacesAnExistingFileWithoutAskingAndSaysSo)
{
    AddRow(list, {"/d/a", 1, kJan2024, kJan2024, kJan2024});
    AddRow(list, {"/d/b\tc", 1, kJan2024, kJan2024, kJan2024});
    const std::string target = dir.write("report", "an earlier, longer file that the export replaces\r\n");
    answer = QString::fromStdString(target);
    const auto result = Export();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, ExportStatus::Written);
    EXPECT_TRUE(request.save);
    EXPECT_EQ(request.title, "Export");
    EXPECT_FALSE(request.confirmOverwrite);
    EXPECT_EQ(request.fileName, "*.dat");
    EXPECT_EQ(request.filter, "Data files (*.dat);;All files (*)"); // "*.*" would hide names without a dot
    EXPECT_EQ(request.folder.toStdString(), dir.path());
    EXPECT_TRUE(request.defaultSuffix.isEmpty());
    EXPECT_EQ(Lines(testutil::readFile(target)).size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(target + ".dat"));
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(statusLines, QStringList{QString::fromStdString(
                               "Exported 1 file to " + target +
                               "; left out 1 file with a tab or a line break in the name")});
    EXPECT_EQ(Process().OpenFileFolder, dir.path()); // the export does not move the folder setting

    for (int i = 0; i < 1500; ++i)
        AddRow(list, {"/d/more" + std::to_string(i), 1, kJan2024, kJan2024, kJan2024});
    statusLines.clear();
    Export();
    EXPECT_EQ(statusLines, QStringList{QString::fromStdString(
                               "Exported 1,501 files to " + target +
                               "; left out 1 file with a tab or a line break in the name")});

    statusLines.clear();
    answer.clear();
    EXPECT_FALSE(Export()); // cancelled: nothing at all
    EXPECT_TRUE(statusLines.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(ExportCommandTest, EveryFailureIsToldWithTheFileAndTheSystemsReason)
{
    AddRow(list, {"/d/a", 1, kJan2024, kJan2024, kJan2024});
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    const std::string earlier = "an earlier export\r\n";
    const std::string locked = dir.write("locked.dat", earlier);
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    struct Case {
        std::string path;
        ExportStatus status;
        const char* reason;
    };
    std::vector<Case> cases = {
        {dir.file("no such folder/out.dat"), ExportStatus::OpenFailed, "No such file or directory"},
        {dir.file("fifo"), ExportStatus::OpenFailed, "No such device or address"}, // refused, not waited on
        {locked, ExportStatus::ReadOnly, "is read-only"},
        {"/proc/tavrel.dat", ExportStatus::OpenFailed, "No such file or directory"},
    };
    // A read-only mount, where the machine lets us mount one.
    const std::string readOnlyMount = dir.mkdir("mount");
    const bool mounted = ::mount("tmpfs", readOnlyMount.c_str(), "tmpfs", MS_RDONLY, "size=16k") == 0;
    const std::unique_ptr<const char, void (*)(const char*)> unmount(
        mounted ? readOnlyMount.c_str() : nullptr, [](const char* folder) { ::umount(folder); });
    if (mounted)
        cases.push_back({readOnlyMount + "/out.dat", ExportStatus::OpenFailed, "Read-only file system"});
    if (::access("/dev/full", W_OK) == 0)
        cases.push_back({"/dev/full", ExportStatus::WriteFailed, "No space left on device"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        messages.clear();
        answer = QString::fromStdString(c.path);
        const auto result = Export();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, c.status);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages[0].startsWith(answer)) << messages[0].toStdString();
        EXPECT_TRUE(messages[0].contains(QString::fromUtf8(c.reason))) << messages[0].toStdString();
        EXPECT_EQ(statusLines.last(), messages[0]);
    }
    EXPECT_EQ(statusLines.size(), static_cast<qsizetype>(cases.size()))
        << "each failure clears the status line";
    EXPECT_EQ(testutil::readFile(locked), earlier);
    struct stat st {};
    ASSERT_EQ(::stat(locked.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u);
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")); // written to, never replaced
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 3);
}

TEST_F(ExportCommandTest, FullFileSystemLeavesTheEarlierFileIntact)
{
    for (int i = 0; i < 2000; ++i)
        AddRow(list, {"/some/folder/file number " + std::to_string(i), 1, kJan2024, kJan2024, kJan2024});
    const std::string folder = dir.mkdir("full");
    testutil::FullFileSystem fs(folder);
    const std::string earlier = "File Name\tSize\r\nearlier export\t1\r\n";
    const std::string target = dir.write("full/files.dat", earlier);
    fs.Fill();
    answer = QString::fromStdString(target);
    const auto result = Export();
    ASSERT_TRUE(result);
    EXPECT_EQ(result->status, ExportStatus::WriteFailed);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(), target + " could not be written: " +
                                             (fs.mounted() ? "No space left on device." : "File too large."));
    EXPECT_EQ(testutil::readFile(target), earlier);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1); // no temporary left
    EXPECT_EQ(statusLines, messages) << "the status line tells the failure, not an earlier success";
}

TEST_F(ExportCommandTest, ErrorsOnlyTheSyncOrCloseReportsAreShownAndTheEarlierFileStays)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    AddRow(list, {"/d/a", 1, kJan2024, kJan2024, kJan2024});
    const std::string earlier = "an earlier export\r\n";
    const std::string target = fs.write("files.dat", earlier);
    struct Case {
        const char* knob;
        const char* reason;
    };
    for (const Case& c :
         {Case{"fsync=fail:EIO", "Input/output error"}, Case{"flush=fail:EDQUOT", "Disk quota exceeded"}}) {
        SCOPED_TRACE(c.knob);
        fs.Reset();
        ASSERT_TRUE(fs.Set(c.knob));
        messages.clear();
        answer = QString::fromStdString(target);
        const auto result = Export();
        ASSERT_TRUE(result);
        EXPECT_EQ(result->status, ExportStatus::WriteFailed);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(messages[0].toStdString(), target + " could not be written: " + c.reason + ".");
        EXPECT_EQ(testutil::readFile(fs.backing() + "/files.dat"), earlier);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fs.backing()), {}), 1);
    }
    ASSERT_EQ(statusLines.size(), 2);
    EXPECT_EQ(statusLines.last(), messages.last());
}

} // namespace
