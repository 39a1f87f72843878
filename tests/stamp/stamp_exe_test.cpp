// tavrel-stamp run as a script runs it: a real process over real files, dates read back with stat.
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#if !defined(TAVREL_STAMP_EXE) || !defined(TAVREL_STAMP_MAN_PAGE)
#error "the test needs the path of tavrel-stamp"
#endif

#include "stamp/stamp_tool_runner.h"

namespace {

using stamptest::Ran;
using stamptest::RunStampTool;
using testutil::TempDir;

struct Times {
    struct timespec mtime, atime;
};
Times StatTimes(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return {st.st_mtim, st.st_atim};
}
bool At(const std::string& path, time_t seconds)
{
    const Times t = StatTimes(path);
    return t.mtime.tv_sec == seconds && t.mtime.tv_nsec == 0 && t.atime.tv_sec == seconds &&
           t.atime.tv_nsec == 0;
}
void SetTimes(const std::string& path, time_t atime, long atimeNs, time_t mtime, long mtimeNs)
{
    const timespec ts[2] = {{atime, atimeNs}, {mtime, mtimeNs}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), ts, 0), 0) << path;
}
std::string LastLine(const std::string& text)
{
    std::string t = text;
    while (!t.empty() && t.back() == '\n')
        t.pop_back();
    const size_t nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

constexpr time_t kOld = 1500000000;
constexpr time_t kEpoch = 1700000000;

// A small release: files at several depths, executables and others, a hidden file and folder.
struct Release {
    TempDir dir;
    std::vector<std::string> visible, hidden;
    Release()
    {
        for (const char* name : {"app.exe", "lib/core.dll", "lib/readme.txt", "lib/deep/x/plug.ocx",
                                 "doc/a b.txt", ".hidden-folder/inside.dll"})
            visible.push_back(dir.write(name, name));
        hidden.push_back(dir.write(".config", "c"));
        hidden.push_back(dir.write("lib/.cache.dll", "c"));
        for (const auto* list : {&visible, &hidden})
            for (const std::string& p : *list)
                SetTimes(p, kOld, 0, kOld, 0);
    }
};

} // namespace

TEST(StampExe, TreeStampedFromSourceDateEpoch)
{
    Release rel;
    const Ran r = RunStampTool({"--recursive", rel.dir.path()}, {}, {"SOURCE_DATE_EPOCH=1700000000"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const auto* list : {&rel.visible, &rel.hidden})
        for (const std::string& p : *list)
            EXPECT_TRUE(At(p, kEpoch)) << p;
    for (const char* folder : {"", "/lib", "/lib/deep", "/lib/deep/x", "/doc", "/.hidden-folder"})
        EXPECT_TRUE(At(rel.dir.path() + folder, kEpoch)) << "folders are stamped too: " << folder;
    EXPECT_EQ(LastLine(r.out), "changed 14 of 14 entries to 2023-11-14T22:13:20Z (modified, accessed)");

    // The window's rules: files only, no hidden ones.
    const Ran windowRules =
        RunStampTool({"-r", "--files-only", "--skip-hidden", "--date", "@1700000001", rel.dir.path()});
    EXPECT_EQ(windowRules.status, 0) << windowRules.err;
    for (const std::string& p : rel.hidden)
        EXPECT_TRUE(At(p, kEpoch)) << p;
    EXPECT_TRUE(At(rel.dir.path() + "/lib", kEpoch));
    EXPECT_TRUE(At(rel.visible[0], kEpoch + 1));
    EXPECT_EQ(LastLine(windowRules.out),
              "changed 6 of 6 entries to 2023-11-14T22:13:21Z (modified, accessed)");
}

TEST(StampExe, RecursiveExecutablesOnly)
{
    Release rel;
    const Ran r = RunStampTool({"--recursive", "--executables", "--files-only", "--skip-hidden", "--verbose",
                                "--date", "2026-12-01T10:00:00Z", rel.dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    const time_t when = 1796119200;
    for (const std::string& p : rel.visible) {
        const bool exe = p.find(".txt") == std::string::npos;
        EXPECT_TRUE(At(p, exe ? when : kOld)) << p;
        EXPECT_EQ(r.out.find("changed " + p + "\n") != std::string::npos, exe) << p;
    }
    EXPECT_EQ(LastLine(r.out), "changed 4 of 4 entries to 2026-12-01T10:00:00Z (modified, accessed)");
}

TEST(StampExe, ExecutablesAreAlsoElfImagesAndFilesWithAnExecuteBit)
{
    TempDir dir;
    const std::string elf = dir.write("bin/tool", std::string("\x7f"
                                                              "ELF\x02\x01\x01\x00",
                                                              8));
    const std::string script = dir.write("bin/run", "#!/bin/sh\n");
    ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
    const std::string data = dir.write("bin/data", "plain");
    for (const std::string& p : {elf, script, data})
        SetTimes(p, kOld, 0, kOld, 0);
    const Ran r = RunStampTool({"-r", "-x", "--date", "@1700000000", dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(At(elf, kEpoch));
    EXPECT_TRUE(At(script, kEpoch));
    EXPECT_TRUE(At(data, kOld));
}

TEST(StampExe, NullSeparatedListFromStandardInput)
{
    TempDir dir;
    const std::string odd = dir.write("new\nline and\ttab.bin", "x"), plain = dir.write("plain", "y"),
                      untouched = dir.write("untouched", "z");
    for (const std::string& p : {odd, plain, untouched})
        SetTimes(p, kOld, 0, kOld, 0);
    const std::string input = odd + '\0' + plain + '\0';
    const Ran r = RunStampTool({"--null", "--list", "-", "--modified", "-d", "@1700000000"}, input);
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& p : {odd, plain}) {
        EXPECT_EQ(StatTimes(p).mtime.tv_sec, kEpoch) << p;
        EXPECT_EQ(StatTimes(p).atime.tv_sec, kOld) << "only --modified was asked: " << p;
    }
    EXPECT_TRUE(At(untouched, kOld));
}

TEST(StampExe, ReadOnlyFilesAreStampedAsTouchStampsThemUnlessKept)
{
    TempDir dir;
    const std::string ok = dir.write("ok", "1"), locked = dir.write("locked", "2");
    ASSERT_EQ(::chmod(locked.c_str(), 0444), 0);
    SetTimes(locked, kOld, 0, kOld, 0);
    const Ran kept = RunStampTool({"--keep-read-only", "-d", "@1700000000", ok, locked});
    EXPECT_EQ(kept.status, 1);
    EXPECT_EQ(kept.err, "tavrel-stamp: " + locked + ": not changed: read-only\n");
    EXPECT_TRUE(At(ok, kEpoch));
    EXPECT_TRUE(At(locked, kOld));
    EXPECT_EQ(LastLine(kept.out), "changed 1 of 2 entries to 2023-11-14T22:13:20Z (modified, accessed)");

    const Ran r = RunStampTool({"-d", "@1700000000", ok, locked});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_TRUE(At(locked, kEpoch));
    struct stat st {};
    ASSERT_EQ(::stat(locked.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << "its mode stays";
}

TEST(StampExe, ACreationDateTheFileSystemCannotStoreIsNamedPerFile)
{
    TempDir dir;
    const std::string a = dir.write("a.exe", "1"), b = dir.write("b.dll", "2");
    const Ran r = RunStampTool({"--created", "--modified", "-d", "@1700000000", a, b});
    if (r.status == 0)
        GTEST_SKIP() << "the temporary folder's file system can set creation dates";
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "tavrel-stamp: " + a + ": not changed: creation date not supported by the file system\n" +
                  "tavrel-stamp: " + b + ": not changed: creation date not supported by the file system\n");
    EXPECT_EQ(StatTimes(a).mtime.tv_sec, kEpoch) << "the dates it can store are set";
    EXPECT_EQ(LastLine(r.out), "changed 0 of 2 entries to 2023-11-14T22:13:20Z (modified, created)");
}

TEST(StampExe, UsageErrorsExitTwoWithAClearMessageAndChangeNothing)
{
    TempDir dir;
    const std::string f = dir.write("f", "1");
    SetTimes(f, kOld, 0, kOld, 0);
    const struct {
        std::vector<std::string> args;
        std::vector<std::string> env;
        const char* said;
    } cases[] = {
        {{"--date", "2026-02-30T10:00:00", f}, {}, "--date 2026-02-30T10:00:00: no such date"},
        {{"--date", "next tuesday", f}, {}, "expected a date as YYYY-MM-DD"},
        {{"--date", "@12abc", f}, {}, "unexpected text after the number of seconds"},
        {{"--frobnicate", f}, {}, "unknown option --frobnicate"},
        {{f}, {}, "no date: give --date, or set SOURCE_DATE_EPOCH"},
        {{f}, {"SOURCE_DATE_EPOCH=yesterday"}, "SOURCE_DATE_EPOCH is not a whole number of seconds"},
        {{"-d", "@1", dir.file("missing")}, {}, "nothing to change"},
        {{"-d", "@1", dir.path()}, {}, "a folder (give --recursive to walk it)"},
        {{"-d", "@1", "--list", dir.file("no-such-list")}, {}, "cannot read the list"},
        {{"--undo", dir.file("no-such-undo")}, {}, "cannot read the undo file"},
        {{"--save-undo", dir.file("no-such-folder/u.undo"), "-d", "@1", f}, {}, "cannot write the undo file"},
        {{"--undo", dir.write("not-undo", "path\tdevice\n/x\t1\n")}, {}, "not an undo file"},
        {{"--shift", "1h", f}, {}, "--shift 1h: expected a sign"},
        {{"--shift", "+1h2d", f}, {}, "--shift +1h2d: expected a sign"},
        {{"--reference", dir.file("no-such-reference"), f}, {}, "cannot read the reference file"},
        {{"--clamp", "--shift", "+1h", f}, {}, "--reference and --shift take no --date or --clamp"},
    };
    for (const auto& c : cases) {
        const Ran r = RunStampTool(c.args, {}, c.env);
        EXPECT_EQ(r.status, 2) << c.said;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << c.said << "\ngot: " << r.err;
        EXPECT_TRUE(At(f, kOld)) << c.said;
    }
}

TEST(StampExe, DryRunChangesNothing)
{
    Release rel;
    const Ran r = RunStampTool({"--dry-run", "-r", "-d", "@1700000000", rel.dir.path()});
    EXPECT_EQ(r.status, 0) << r.err;
    for (const std::string& p : rel.visible) {
        EXPECT_TRUE(At(p, kOld)) << p;
        EXPECT_NE(r.out.find(p + "\tmodified\t2017-07-14T02:40:00Z\t2023-11-14T22:13:20Z\n"),
                  std::string::npos)
            << p << "\n"
            << r.out;
    }
    EXPECT_EQ(LastLine(r.out), "would change 14 of 14 entries to 2023-11-14T22:13:20Z (modified, accessed)");
}

TEST(StampExe, SaveUndoThenUndoRestoresTheExactOldTimes)
{
    Release rel;
    TempDir work;
    // Earlier times with every digit of 100 ns that the undo file keeps, different for each date.
    for (size_t i = 0; i < rel.visible.size(); ++i)
        SetTimes(rel.visible[i], kOld + static_cast<time_t>(i), 1234500 + static_cast<long>(i) * 100,
                 kOld - 86400 * static_cast<time_t>(i), 9876500);
    std::vector<Times> before;
    for (const std::string& p : rel.visible)
        before.push_back(StatTimes(p));

    // Relative paths, from the release's own folder: the undo file holds them whole.
    const Ran stamped = RunStampTool({"-r", "--save-undo", work.file("stamp.undo"), "-d", "@1700000000", "."},
                                     {}, {}, rel.dir.path());
    ASSERT_EQ(stamped.status, 0) << stamped.err;
    for (const std::string& p : rel.visible)
        ASSERT_TRUE(At(p, kEpoch)) << p;
    const std::string undoText = testutil::readFile(work.file("stamp.undo"));
    EXPECT_EQ(undoText.substr(0, undoText.find('\n')), "tavrel-stamp undo 2");
    EXPECT_NE(undoText.find("\tfile\t" + rel.dir.path() + "/") +
                  undoText.find("\nfile\t" + rel.dir.path() + "/"),
              2 * std::string::npos)
        << undoText;

    const Ran undone = RunStampTool({"--undo", work.file("stamp.undo")}, {}, {}, work.path());
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(LastLine(undone.out), "restored 14 of 14 entries");
    for (size_t i = 0; i < rel.visible.size(); ++i) {
        const Times now = StatTimes(rel.visible[i]);
        EXPECT_EQ(now.mtime.tv_sec, before[i].mtime.tv_sec) << rel.visible[i];
        EXPECT_EQ(now.mtime.tv_nsec, before[i].mtime.tv_nsec) << rel.visible[i];
        EXPECT_EQ(now.atime.tv_sec, before[i].atime.tv_sec) << rel.visible[i];
        EXPECT_EQ(now.atime.tv_nsec, before[i].atime.tv_nsec) << rel.visible[i];
    }
}

TEST(StampExe, AFileOfTwoNamesIsRestoredToItsEarlierDates)
{
    TempDir dir;
    const std::string a = dir.write("a.dll", "1"), b = dir.file("b.dll");
    ASSERT_EQ(::link(a.c_str(), b.c_str()), 0);
    SetTimes(a, kOld, 0, kOld, 0);
    const std::string undo = dir.file("u.undo");
    const Ran r = RunStampTool({"--save-undo", undo, "-d", "@1700000000", a, b, a});
    EXPECT_EQ(r.status, 0) << r.err;
    ASSERT_EQ(RunStampTool({"--undo", undo}).status, 0);
    EXPECT_TRUE(At(b, kOld));
}

TEST(StampExe, UndoRefusesAFileReplacedSince)
{
    TempDir dir;
    const std::string kept = dir.write("kept", "1"), replaced = dir.write("replaced", "2");
    SetTimes(kept, kOld, 0, kOld, 0);
    SetTimes(replaced, kOld, 0, kOld, 0);
    const std::string undo = dir.file("u.undo");
    ASSERT_EQ(RunStampTool({"--save-undo", undo, "-d", "@1700000000", kept, replaced}).status, 0);

    // A release step writes a new file in its place (a new inode under the same name).
    const std::string fresh = dir.write("fresh", "new contents");
    ASSERT_EQ(::rename(fresh.c_str(), replaced.c_str()), 0);
    SetTimes(replaced, kEpoch, 0, kEpoch, 0);

    const Ran r = RunStampTool({"--undo", undo});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "tavrel-stamp: " + replaced + ": not restored: replaced since its dates were changed\n");
    EXPECT_TRUE(At(kept, kOld));
    EXPECT_TRUE(At(replaced, kEpoch)) << "the new file keeps its own dates";
    EXPECT_EQ(LastLine(r.out), "restored 1 of 2 entries");
}

TEST(StampExe, OutputDoesNotDependOnTheLocale)
{
    Release rel;
    std::string first;
    for (const char* locale : {"C", "de_DE.UTF-8", "ar_EG.UTF-8"}) {
        const Ran r = RunStampTool({"-n", "-v", "-r", "-d", "2026-12-01T10:00:00,5+01:00", rel.dir.path()},
                                   {}, {std::string("LC_ALL=") + locale, std::string("LANG=") + locale});
        EXPECT_EQ(r.status, 0) << r.err;
        if (first.empty())
            first = r.out;
        EXPECT_EQ(r.out, first) << locale;
    }
    EXPECT_EQ(LastLine(first),
              "would change 14 of 14 entries to 2026-12-01T09:00:00.5Z (modified, accessed)");
}

TEST(StampExe, HelpVersionAndAManPageForEveryOption)
{
    const Ran help = RunStampTool({"--help"});
    EXPECT_EQ(help.status, 0);
    const Ran version = RunStampTool({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out.rfind("tavrel-stamp ", 0), 0u) << version.out;

    std::string man = testutil::readFile(TAVREL_STAMP_MAN_PAGE);
    ASSERT_FALSE(man.empty());
    // roff writes a hyphen in an option as \-.
    man = std::regex_replace(man, std::regex(R"(\\-)"), "-");
    const std::regex option(R"(--[a-z][a-z-]*)");
    int options = 0;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it, ++options)
        EXPECT_NE(man.find(it->str()), std::string::npos) << it->str() << " is not in the man page";
    EXPECT_GE(options, 15);
    for (const char* topic : {"SOURCE_DATE_EPOCH", "EXIT STATUS", ".B 0", ".B 1", ".B 2"})
        EXPECT_NE(man.find(topic), std::string::npos) << topic;
}

TEST(StampExe, NoWidgetsLinked)
{
    // The tool's own needed libraries, as the dynamic loader reads them.
    FILE* pipe = ::popen("readelf -d '" TAVREL_STAMP_EXE "' 2>/dev/null", "r");
    ASSERT_NE(pipe, nullptr);
    std::string dynamic;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        dynamic.append(buffer, n);
    if (::pclose(pipe) != 0 || dynamic.find("NEEDED") == std::string::npos)
        GTEST_SKIP() << "readelf (binutils) is not installed";
    for (const char* library : {"Qt6Widgets", "Qt6Gui", "Qt6PrintSupport", "libX11", "libGL"})
        EXPECT_EQ(dynamic.find(library), std::string::npos) << library << " is linked:\n" << dynamic;
}
