// tavrel-stamp over release trees as release engineers use it: reproducible archives, clamping,
// dates from git, checking in CI, links that lead out of the tree, and the faults a hostile or
// unlucky run meets (a link planted at the undo file's name, a full disk, a damaged undo file, an
// unreadable folder, a dry run that must open nothing for writing).
#include "stamp/stamp_tool_runner.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <map>
#include <pwd.h>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using stamptest::Ran;
using stamptest::RunStampTool;
using testutil::TempDir;

constexpr time_t kOld = 1500000000;
constexpr time_t kD = 1700000000;

struct stat LStat(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(::lstat(path.c_str(), &st), 0) << path;
    return st;
}

void SetOwnTimes(const std::string& path, time_t when)
{
    const timespec ts[2] = {{when, 0}, {when, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), ts, AT_SYMLINK_NOFOLLOW), 0) << path;
}

std::string Shell(const std::string& command, int* status = nullptr)
{
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string out;
    char buffer[4096];
    while (pipe && !std::feof(pipe))
        if (const size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
            out.append(buffer, n);
    const int rc = pipe ? ::pclose(pipe) : -1;
    if (status)
        *status = rc;
    return out;
}

std::string LastLine(std::string t)
{
    while (!t.empty() && t.back() == '\n')
        t.pop_back();
    const size_t nl = t.rfind('\n');
    return nl == std::string::npos ? t : t.substr(nl + 1);
}

// A release tree under dir/name: nested folders, a symlink, a hidden file, a read-only file.
// reversed makes it in the other order.
void MakeRelease(const TempDir& dir, const std::string& name, bool reversed)
{
    const std::string root = dir.mkdir(name);
    std::vector<std::function<void()>> steps = {
        [&] { dir.write(name + "/bin/tool", "#!/bin/sh\n"); },
        [&] { dir.write(name + "/share/doc/deep/README", "read me\n"); },
        [&] { dir.write(name + "/.hidden", "h\n"); },
        [&] { ::chmod(dir.write(name + "/lib/libx.so.1", "elf").c_str(), 0444); },
        [&] {
            ::mkdir((root + "/lib").c_str(), 0755);
            ::symlink("libx.so.1", (root + "/lib/libx.so").c_str());
        },
    };
    if (reversed) {
        // The link first (dangling for a moment), and the files' own order turned round.
        std::swap(steps[0], steps[4]);
        std::swap(steps[1], steps[3]);
    }
    for (auto& step : steps) {
        step();
        ::usleep(2000);
    }
}

} // namespace

TEST(StampRelease, TwoCopiesStampedGiveByteIdenticalArchives)
{
    TempDir dir;
    const std::string a = dir.file("a"), b = dir.file("b");
    MakeRelease(dir, "a", false);
    ::sleep(1); // the second copy's own dates differ by a second or more
    MakeRelease(dir, "b", true);
    for (const std::string& root : {a, b}) {
        const Ran r = RunStampTool({"-r", "--date", "@1700000000", root});
        EXPECT_EQ(r.status, 0) << r.err;
    }
    const auto archive = [&](const std::string& root) {
        return Shell("tar --sort=name --owner=0 --group=0 --numeric-owner --format=gnu -C '" + root +
                     "' -cf - . 2>&1");
    };
    const std::string first = archive(a), second = archive(b);
    ASSERT_GT(first.size(), 1024u);
    EXPECT_TRUE(first == second) << "the archives differ";
    EXPECT_EQ(LStat(a + "/lib/libx.so").st_mtime, kD) << "the link's own date";
    EXPECT_EQ(LStat(a + "/share/doc/deep").st_mtime, kD);

    // Clamped: an old entry keeps its date, a new one gets the limit (modified only: tar's reads
    // moved the accessed dates).
    SetOwnTimes(a + "/bin/tool", kOld);
    SetOwnTimes(a + "/share/doc/deep/README", kD + 5000);
    const Ran clamped = RunStampTool({"-r", "--clamp", "--modified", "--date", "@1700000000", a});
    EXPECT_EQ(clamped.status, 0) << clamped.err;
    EXPECT_EQ(LStat(a + "/bin/tool").st_mtime, kOld);
    EXPECT_EQ(LStat(a + "/share/doc/deep/README").st_mtime, kD);
    EXPECT_NE(LastLine(clamped.out).find("; 1 lowered, 10 already older"), std::string::npos) << clamped.out;
}

TEST(StampRelease, ALinkOutOfTheTreeNeverChangesItsTarget)
{
    TempDir dir;
    const std::string outside = dir.write("outside/secret", "s"), inside = dir.write("dist/inside", "i");
    ASSERT_EQ(::symlink(outside.c_str(), dir.file("dist/out").c_str()), 0);
    ASSERT_EQ(::symlink("inside", dir.file("dist/in").c_str()), 0);
    SetOwnTimes(outside, kOld);
    SetOwnTimes(inside, kOld);

    const Ran plain = RunStampTool({"-r", "--date", "@1700000000", dir.file("dist")});
    EXPECT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(LStat(outside).st_mtime, kOld);
    EXPECT_EQ(LStat(dir.file("dist/out")).st_mtime, kD) << "the link itself is stamped";
    const Ran named = RunStampTool({"--date", "@1700000001", dir.file("dist/out")});
    EXPECT_EQ(named.status, 0) << named.err;
    EXPECT_EQ(LStat(outside).st_mtime, kOld);
    const Ran dry = RunStampTool({"-n", "-r", "--date", "@1700000002", dir.file("dist")});
    EXPECT_EQ(dry.out.find(outside), std::string::npos) << dry.out;

    SetOwnTimes(inside, kOld);
    const Ran deref = RunStampTool({"-r", "--dereference", "--date", "@1700000000", dir.file("dist")});
    EXPECT_EQ(deref.status, 1);
    EXPECT_NE(deref.err.find(dir.file("dist/out") + ": the link's target " + outside +
                             " lies outside the named files and folders"),
              std::string::npos)
        << deref.err;
    EXPECT_EQ(LStat(outside).st_mtime, kOld);
    EXPECT_EQ(LStat(inside).st_mtime, kD) << "a target inside is taken";
}

TEST(StampRelease, CheckFailsOnANewerFileAndPassesAfterAStamp)
{
    TempDir dir;
    dir.write("dist/a", "a");
    dir.write("dist/sub/b", "b");
    ASSERT_EQ(RunStampTool({"-r", "--date", "@1700000000", dir.file("dist")}).status, 0);
    const Ran clean = RunStampTool({"-r", "--check", "--clamp", "--date", "@1700000000", dir.file("dist")});
    EXPECT_EQ(clean.status, 0) << clean.out << clean.err;
    EXPECT_EQ(LastLine(clean.out),
              "checked 4 entries: 0 not as asked (modified, accessed); 0 lowered, 4 already older");

    const std::string planted = dir.write("dist/sub/planted", "new");
    SetOwnTimes(planted, kD + 60);
    SetOwnTimes(dir.file("dist/sub"), kD);
    const Ran check = RunStampTool({"-r", "--check", "--clamp", "--modified", "dist"}, {},
                                   {"SOURCE_DATE_EPOCH=1700000000"}, dir.path());
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("dist/sub/planted\tmodified\t2023-11-14T22:14:20Z\t2023-11-14T22:13:20Z\n"),
              std::string::npos)
        << check.out;
    EXPECT_EQ(LStat(planted).st_mtime, kD + 60) << "--check changes nothing";
    ASSERT_EQ(RunStampTool({"-r", "--clamp", "--modified", "dist"}, {}, {"SOURCE_DATE_EPOCH=1700000000"},
                           dir.path())
                  .status,
              0);
    EXPECT_EQ(RunStampTool({"-r", "--check", "--clamp", "--modified", "dist"}, {},
                           {"SOURCE_DATE_EPOCH=1700000000"}, dir.path())
                  .status,
              0);
}

TEST(StampRelease, BadSourceDateEpochValuesAreRefusedWithTheReason)
{
    TempDir dir;
    const std::string f = dir.write("f", "1");
    SetOwnTimes(f, kOld);
    const std::string future = std::to_string(::time(nullptr) + 86400 * 30);
    const struct {
        std::string value;
        const char* reason;
    } cases[] = {
        {"1e9", "not a whole number"},
        {" 123", "not a whole number"},
        {"0x10", "not a whole number"},
        {"+5", "not a whole number"},
        {"1.5", "not a whole number"},
        {"99999999999999999999", "outside"},
        {"", "empty"},
        {future, "in the future"},
    };
    for (const auto& c : cases) {
        const Ran r = RunStampTool({f}, {}, {"SOURCE_DATE_EPOCH=" + c.value});
        EXPECT_EQ(r.status, 2) << "'" << c.value << "'";
        EXPECT_NE(r.err.find("SOURCE_DATE_EPOCH='" + c.value + "': "), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(LStat(f).st_mtime, kOld) << c.value;
    }
    const Ran allowed = RunStampTool({"--allow-future", f}, {}, {"SOURCE_DATE_EPOCH=" + future});
    EXPECT_EQ(allowed.status, 0) << allowed.err;
    const Ran early = RunStampTool({f}, {}, {"SOURCE_DATE_EPOCH=-86400"});
    EXPECT_EQ(early.status, 0) << early.err;
    EXPECT_NE(early.err.find("ZIP archives cannot hold dates before 1980"), std::string::npos) << early.err;
    EXPECT_EQ(LStat(f).st_mtime, -86400);
}

TEST(StampRelease, OtherSourcesOfTheDate)
{
    TempDir dir;
    const std::string f = dir.write("f", "1"), g = dir.write("g", "2"), ref = dir.write("ref", "r");
    SetOwnTimes(f, kOld);
    SetOwnTimes(g, kOld + 10);
    const timespec ts[2] = {{kD + 1, 500}, {kD, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, ref.c_str(), ts, 0), 0);
    ASSERT_EQ(RunStampTool({"--reference", ref, f}).status, 0);
    EXPECT_EQ(LStat(f).st_mtime, kD);
    EXPECT_EQ(LStat(f).st_atim.tv_sec, kD + 1);
    EXPECT_EQ(LStat(f).st_atim.tv_nsec, 500);
    for (const auto& [shift, seconds] :
         std::map<std::string, time_t>{{"+1h", 3600}, {"-1d2h", -93600}, {"+90s", 90}}) {
        SetOwnTimes(f, kOld);
        SetOwnTimes(g, kOld + 10);
        const Ran r = RunStampTool({"--shift", shift, "--modified", f, g});
        EXPECT_EQ(r.status, 0) << shift << r.err;
        EXPECT_EQ(LStat(f).st_mtime, kOld + seconds) << shift;
        EXPECT_EQ(LStat(g).st_mtime, kOld + 10 + seconds) << shift;
        EXPECT_EQ(LStat(f).st_atime, kOld) << "only --modified";
    }
    // A shift past what a date can hold changes nothing and says so.
    SetOwnTimes(f, kOld);
    const Ran past = RunStampTool({"--shift", "-200000d", f});
    EXPECT_EQ(past.status, 1);
    EXPECT_NE(past.err.find("not changed: the shifted date lies outside 1601-01-01 to 9999-12-31"),
              std::string::npos)
        << past.err;
    EXPECT_EQ(LStat(f).st_mtime, kOld);
    const time_t before = ::time(nullptr);
    ASSERT_EQ(RunStampTool({"--date", "now", f}).status, 0);
    EXPECT_GE(LStat(f).st_mtime, before);
}

TEST(StampRelease, UndoPutsBackFoldersAndLinksAndRefusesADamagedFileWhole)
{
    TempDir dir;
    const std::string tree = dir.file("dist");
    dir.write("dist/a", "a");
    dir.write("dist/sub/b", "b");
    ASSERT_EQ(::symlink("a", (tree + "/l").c_str()), 0);
    for (const char* p : {"/a", "/sub/b", "/l", "/sub", ""})
        SetOwnTimes(tree + p, kOld);
    const std::string undo = dir.file("u.undo");
    ASSERT_EQ(RunStampTool({"-r", "--save-undo", undo, "--date", "@1700000000", tree}).status, 0);
    for (const char* p : {"/a", "/sub/b", "/l", "/sub", ""})
        ASSERT_EQ(LStat(tree + p).st_mtime, kD) << p;
    const std::string text = testutil::readFile(undo);
    // Cut by 1 to 16 bytes: each refused whole, nothing restored.
    for (size_t cut = 1; cut <= 16; ++cut) {
        const std::string damaged = dir.write("cut.undo", text.substr(0, text.size() - cut));
        const Ran r = RunStampTool({"--undo", damaged});
        EXPECT_EQ(r.status, 2) << "cut by " << cut;
        EXPECT_NE(r.err.find("nothing restored"), std::string::npos) << r.err;
        EXPECT_EQ(LStat(tree + "/a").st_mtime, kD) << "cut by " << cut;
    }
    std::string altered = text;
    altered[altered.find("\nfile\t") + 1] = 'l';
    EXPECT_EQ(RunStampTool({"--undo", dir.write("alt.undo", altered)}).status, 2);
    EXPECT_EQ(
        RunStampTool({"--undo", dir.write("ext.undo", text + "file\t/x\t1\t2\t3\t4\t5\t6\t7\n")}).status, 2);
    EXPECT_EQ(LStat(tree + "/a").st_mtime, kD);

    const Ran undone = RunStampTool({"--undo", undo});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_EQ(LastLine(undone.out), "restored 5 of 5 entries");
    for (const char* p : {"/a", "/sub/b", "/l", "/sub", ""})
        EXPECT_EQ(LStat(tree + p).st_mtime, kOld) << p;
}

TEST(StampRelease, ALinkPlantedAtTheUndoFilesNameIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "the fault is a root run's";
    TempDir dir;
    const std::string shared = dir.mkdir("shared");
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    const std::string victim = dir.write("victim", "precious\n"), f = dir.write("f", "1");
    SetOwnTimes(f, kOld);
    ASSERT_EQ(::symlink(victim.c_str(), (shared + "/stamp.undo").c_str()), 0);
    const Ran r = RunStampTool({"--save-undo", shared + "/stamp.undo", "--date", "@1700000000", f});
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.err.find("holds a link"), std::string::npos) << r.err;
    EXPECT_EQ(testutil::readFile(victim), "precious\n");
    EXPECT_EQ(LStat(f).st_mtime, kOld) << "no date changed";
    EXPECT_TRUE(S_ISLNK(LStat(shared + "/stamp.undo").st_mode));
}

TEST(StampRelease, AFullDiskDuringSaveUndoChangesNoDate)
{
    TempDir dir;
    std::vector<std::string> files;
    for (int i = 0; i < 400; ++i)
        files.push_back(dir.write("tree/f" + std::to_string(i), "x"));
    for (const std::string& f : files)
        SetOwnTimes(f, kOld);
    // A file size limit stands for the full disk: the undo file's writes fail part way.
    const Ran r =
        RunStampTool({"-r", "--save-undo", dir.file("u.undo"), "--date", "@1700000000", dir.file("tree")}, {},
                     {}, {}, stamptest::RunLimits{8192, 0});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("cannot write the undo file"), std::string::npos) << r.err;
    for (const std::string& f : files)
        ASSERT_EQ(LStat(f).st_mtime, kOld) << f;
    EXPECT_NE(::access(dir.file("u.undo").c_str(), F_OK), 0) << "nothing half-written is left";
}

TEST(StampRelease, NothingIsSkippedInSilence)
{
    TempDir dir;
    const std::string tree = dir.file("tree");
    dir.write("tree/ok", "1");
    dir.write("tree/locked/inside", "2");
    ASSERT_EQ(::mkfifo((tree + "/fifo").c_str(), 0644), 0);
    uid_t uid = 0;
    if (::geteuid() == 0) {
        // Root reads a folder of mode 000: the tool runs as nobody, over a tree of nobody's.
        const passwd* nobody = ::getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        uid = nobody->pw_uid;
        ASSERT_EQ(std::system(("chown -R nobody '" + dir.path() + "'").c_str()), 0);
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    }
    ASSERT_EQ(::chmod((tree + "/locked").c_str(), 0), 0);
    const Ran r =
        RunStampTool({"-r", "--date", "@1700000000", tree}, {}, {}, {}, stamptest::RunLimits{-1, uid});
    ::chmod((tree + "/locked").c_str(), 0755);
    EXPECT_EQ(r.status, 1) << r.out << r.err;
    EXPECT_NE(r.err.find(tree + "/locked: cannot read the folder"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(tree + "/fifo: a FIFO: left alone"), std::string::npos) << r.err;
    EXPECT_NE(LastLine(r.out).find("left alone: 1 unreadable, 1 FIFO"), std::string::npos) << r.out;

    // List lines: one over 1 MiB, one holding a NUL, each named by its number.
    const std::string list =
        tree + "/ok\n" + std::string((1 << 20) + 10, 'x') + "\n" + std::string("a\0b", 3) + "\n";
    const Ran lines = RunStampTool({"--list", "-", "--date", "@1700000000"}, list);
    EXPECT_EQ(lines.status, 1);
    EXPECT_NE(lines.err.find("line 2: longer than any path"), std::string::npos) << lines.err;
    EXPECT_NE(lines.err.find("line 3: holds a NUL"), std::string::npos) << lines.err;
}

TEST(StampRelease, ADryRunOpensNothingForWritingAndFollowsNoLink)
{
    int status = 0;
    Shell("strace -V >/dev/null 2>&1", &status);
    if (status != 0)
        GTEST_SKIP() << "strace is not installed";
    TempDir dir;
    const std::string target = dir.write("outside/target", "t");
    dir.write("tree/a", "a");
    ASSERT_EQ(::symlink(target.c_str(), dir.file("tree/link").c_str()), 0);
    ASSERT_EQ(::mkfifo(dir.file("tree/fifo").c_str(), 0644), 0);
    const std::string log = dir.file("trace");
    const Ran r =
        RunStampTool({"--dry-run", "--created", "-r", "--date", "@1700000000", dir.file("tree")}, {}, {}, {},
                     {}, {"strace", "-f", "-qq", "-o", log, "-e", "trace=open,openat,openat2,creat"});
    EXPECT_EQ(r.status, 1) << r.err; // the FIFO, and no creation date on this file system
    std::istringstream lines(testutil::readFile(log));
    std::string line;
    int opens = 0;
    while (std::getline(lines, line)) {
        if (line.find("open") == std::string::npos)
            continue;
        ++opens;
        EXPECT_EQ(line.find("O_WRONLY"), std::string::npos) << line;
        EXPECT_EQ(line.find("O_RDWR"), std::string::npos) << line;
        EXPECT_EQ(line.find("O_CREAT"), std::string::npos) << line;
        EXPECT_EQ(line.find(target), std::string::npos) << "the link's target: " << line;
        if (line.find(dir.file("tree")) != std::string::npos && line.find("O_PATH") == std::string::npos) {
            EXPECT_NE(line.find("O_NOFOLLOW"), std::string::npos) << line;
        }
    }
    EXPECT_GT(opens, 0);
}

namespace {

// A history of more than 200 commits, made in one git fast-import run: files in nested folders
// changed on the main line, side branches merged back, a rename, a file deleted and added again.
struct History {
    std::string stream;
    int mark = 0;
    int64_t when = 1600000000;

    int Commit(const std::string& branch, int from, int merge, const std::vector<std::string>& changes)
    {
        std::ostringstream s;
        const std::string message = "change " + std::to_string(mark + 1);
        s << "commit refs/heads/" << branch << "\nmark :" << ++mark << "\ncommitter T <t@example.org> "
          << (when += 97) << " +0000\ndata " << message.size() << "\n"
          << message << "\n";
        if (from)
            s << "from :" << from << "\n";
        if (merge)
            s << "merge :" << merge << "\n";
        for (const std::string& c : changes) {
            if (c.rfind("D ", 0) == 0 || c.rfind("R ", 0) == 0) {
                s << c << "\n";
                continue;
            }
            const std::string content = c + " at " + std::to_string(mark) + "\n";
            s << "M 100644 inline " << c << "\ndata " << content.size() << "\n" << content << "\n";
        }
        stream += s.str();
        return mark;
    }
};

} // namespace

TEST(StampRelease, DatesFromGitAreEachFilesLastCommit)
{
    int status = 0;
    Shell("git --version >/dev/null 2>&1", &status);
    if (status != 0)
        GTEST_SKIP() << "git is not installed";
    TempDir dir;
    const std::string repo = dir.mkdir("repo");
    History h;
    int main = 0;
    const auto path = [](int i) {
        return "src/m" + std::to_string(i % 5) + "/d" + std::to_string(i % 3) + "/f" +
               std::to_string(i % 17) + ".c";
    };
    for (int i = 0; i < 160; ++i) {
        std::vector<std::string> changes = {path(i)};
        if (i == 100)
            changes = {"R " + path(1) + " moved/renamed.c"};
        if (i == 110)
            changes = {"D " + path(2)};
        if (i == 140)
            changes = {path(2)}; // added again
        if (i % 32 == 31) {
            // A side branch of eight commits, merged back; the main line moves on meanwhile.
            int side = main;
            std::vector<std::string> brought;
            for (int j = 0; j < 8; ++j) {
                const std::string file = "side/b" + std::to_string(i) + "/s" + std::to_string(j % 3) + ".c";
                side = h.Commit("side" + std::to_string(i), side, 0, {file});
                brought.push_back(file);
                if (j == 3)
                    main = h.Commit("main", main, 0, {path(i + 7)});
            }
            main = h.Commit("main", main, side, brought);
            continue;
        }
        main = h.Commit("main", main, 0, changes);
    }
    ASSERT_GE(h.mark, 200);
    const std::string streamFile = dir.write("stream", h.stream);
    ASSERT_EQ(std::system(("cd '" + repo + "' && git init -q -b main . && git fast-import --quiet < '" +
                           streamFile + "' && git checkout -q -f main")
                              .c_str()),
              0);
    dir.write("repo/untracked.txt", "u");

    const Ran r = RunStampTool({"-r", "--from-git", "--modified", "--save-undo", dir.file("git.undo"), "."},
                               {}, {}, repo);
    EXPECT_EQ(r.status, 1) << r.err; // the untracked file, with no date given
    EXPECT_NE(r.err.find("./untracked.txt: not dated by git"), std::string::npos) << r.err;
    std::istringstream files(Shell("cd '" + repo + "' && git ls-files"));
    std::string file;
    size_t checked = 0;
    time_t newest = 0;
    while (std::getline(files, file)) {
        // git's own answer, one path at a time.
        const time_t expected =
            std::stoll(Shell("cd '" + repo + "' && git log -1 --no-merges --format=%ct -- '" + file + "'"));
        EXPECT_EQ(LStat(repo + "/" + file).st_mtime, expected) << file;
        if (file.rfind("src/", 0) == 0)
            newest = std::max(newest, expected);
        ++checked;
    }
    EXPECT_GT(checked, 40u);
    EXPECT_EQ(LStat(repo + "/moved").st_mtime, LStat(repo + "/moved/renamed.c").st_mtime);
    EXPECT_EQ(LStat(repo + "/src").st_mtime, newest) << "a folder gets its newest content's date";

    // With a date: no date passes it, and untracked entries get it.
    const Ran capped = RunStampTool(
        {"-r", "--from-git", "--modified", "--date", "@1600005000", "src", "untracked.txt"}, {}, {}, repo);
    EXPECT_EQ(capped.status, 0) << capped.err;
    EXPECT_EQ(LStat(repo + "/untracked.txt").st_mtime, 1600005000);
    EXPECT_EQ(LStat(repo + "/src").st_mtime, 1600005000);

    // The undo file of the first run puts back the dates from before it.
    const time_t checkout = LStat(repo + "/.git/HEAD").st_mtime;
    const Ran undone = RunStampTool({"--undo", dir.file("git.undo")});
    EXPECT_EQ(undone.status, 0) << undone.err;
    EXPECT_GE(LStat(repo + "/moved/renamed.c").st_mtime, checkout - 5);
}
