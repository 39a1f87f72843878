#include "platform/replacing_file.h"
#include "support/fault_fs.h"
#include "support/full_file_system.h"
#include "support/test_util.h"
#include "support/unprivileged.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

namespace {

using testutil::readFile;
using testutil::TempDir;
using Failure = CReplacingFile::Failure;
using Way = CReplacingFile::Way;

struct Outcome {
    bool ok = false;
    Failure failure = Failure::None;
    int error = 0;
    Way way = Way::None;
    std::string kept; // where the earlier contents are kept when a write in place left it damaged

    // For results that cross from a child process.
    std::string Encode() const
    {
        // The enumerators travel as integers and the flag as 1 or 0, so two encoded outcomes are
        // equal only when all four fields are.
        return std::to_string(ok) + "," + std::to_string(static_cast<int>(failure)) + "," +
               std::to_string(error) + "," + std::to_string(static_cast<int>(way));
    }
};

std::string Encoded(bool ok, Failure failure, int error, Way way)
{
    return Outcome{ok, failure, error, way, {}}.Encode();
}

Outcome Write(const std::string& path, const std::string& text)
{
    CReplacingFile file;
    Outcome out;
    out.ok = file.Open(path);
    out.way = file.way();
    out.ok = out.ok && file.Write(text) && file.Commit();
    out.failure = file.failure();
    out.error = file.error();
    out.kept = file.keptCopy();
    return out;
}

struct stat StatOf(const std::string& path)
{
    // Zeroed first: if stat fails, the test is marked as failed and the caller gets zeros, not
    // stray memory.
    struct stat st {};
    EXPECT_EQ(::stat(path.c_str(), &st), 0) << path;
    return st;
}

size_t EntriesIn(const std::string& folder)
{
    // Counts the direct entries only, with a subfolder as one. Hidden names count too, so a
    // forgotten temporary file shows up whatever it is called.
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

// Reads the attributes of the path itself, not following a symbolic link. Where they cannot be
// listed, or there are none, the map is empty.
std::map<std::string, std::string> AttributesOf(const std::string& path)
{
    std::map<std::string, std::string> out;
    std::string names(65536, '\0');
    const ssize_t n = ::llistxattr(path.c_str(), names.data(), names.size());
    // The names arrive in one block, each ended by a NUL. For "user.a" and "user.b" the block has
    // 14 bytes: the first name starts at 0, its NUL is at 6, the second starts at 7, its NUL is at
    // 13, and 14 ends the loop.
    for (size_t at = 0; n > 0 && at < static_cast<size_t>(n); at = names.find('\0', at) + 1) {
        const std::string name = names.c_str() + at;
        std::string value(65536, '\0');
        const ssize_t size = ::lgetxattr(path.c_str(), name.c_str(), value.data(), value.size());
        // A value that cannot be read is kept as an empty one, so its name still takes part in the
        // comparison.
        value.resize(size > 0 ? static_cast<size_t>(size) : 0);
        out[name] = value;
    }
    return out;
}

// A POSIX ACL in the kernel's extended-attribute form: a version, then tag, permissions, id.
struct AclEntry {
    uint16_t tag;
    uint16_t perm;
    // All bits set stands for no id, as the owner, owning group, mask and other entries have none;
    // only a named user or group carries a number.
    uint32_t id = 0xFFFFFFFF;
};
std::string AclAttribute(std::initializer_list<AclEntry> entries)
{
    std::string out;
    // The type of the argument decides how many bytes are added, which is why the version below is
    // spelled as uint32_t. With 4 bytes for it and 8 for each entry, a list of five entries takes
    // 44 bytes.
    const auto put = [&out](auto value) { out.append(reinterpret_cast<const char*>(&value), sizeof value); };
    put(uint32_t{2});
    for (const AclEntry& e : entries) {
        put(e.tag);
        put(e.perm);
        put(e.id);
    }
    return out;
}
// The kernel wants the entries in this order, and a list that names a user must also have a mask.
constexpr uint16_t kUserObj = 0x01, kUser = 0x02, kGroupObj = 0x04, kMask = 0x10, kOther = 0x20;

uid_t NobodyUid()
{
    const passwd* nobody = ::getpwnam("nobody");
    return nobody ? nobody->pw_uid : 65534;
}

TEST(ReplacingFile, NewFileIsCreatedWholeOrNotAtAll)
{
    TempDir dir;
    const std::string path = dir.file("new.txt");
    const Outcome made = Write(path, "first\r\n");
    EXPECT_TRUE(made.ok);
    EXPECT_EQ(made.way, Way::NewFile);
    EXPECT_EQ(readFile(path), "first\r\n");
    // The mask can only be read by setting another, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // A new file gets the usual mode for the process: with a mask of 022, 0666 becomes 0644.
    // Keeping 07777 drops the file type but would still show a stray set-ID or sticky bit.
    EXPECT_EQ(StatOf(path).st_mode & 07777, 0666u & ~mask);

    // Given up before the commit: the name is free again, and so is the folder of temporaries.
    {
        CReplacingFile file;
        ASSERT_TRUE(file.Open(dir.file("abandoned.txt")));
        ASSERT_TRUE(file.Write("part"));
    }
    EXPECT_FALSE(std::filesystem::exists(dir.file("abandoned.txt")));
    // Only new.txt may be left.
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ReplacingFile, ReplacementKeepsModeOwnerGroupAndExtendedAttributes)
{
    TempDir dir;
    // Longer than the text that follows, so a remainder of the old content would show.
    const std::string path = dir.write("report.txt", "an earlier, longer text that is replaced\r\n");
    const std::string plain = dir.write("plain.txt", "no attributes\r\n");
    // Only root may give a file to another user, so without root the owner and group compared
    // below are the test's own.
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), NobodyUid(), 4242), 0);
    }
    ASSERT_EQ(::chmod(path.c_str(), 02750), 0); // after the owner, whose change clears set-group-ID
    // Some file systems of temporary folders keep no user attributes; the rest is tested there too.
    const bool withUser = ::setxattr(path.c_str(), "user.origin", "release 7", 9, 0) == 0;
    const std::string acl =
        AclAttribute({{kUserObj, 6}, {kUser, 4, 12345}, {kGroupObj, 4}, {kMask, 4}, {kOther, 0}});
    const bool withAcl = ::setxattr(path.c_str(), "system.posix_acl_access", acl.data(), acl.size(), 0) == 0;
    // New files in the folder inherit an ACL of its own, which the replacement must not keep.
    const std::string inherited =
        AclAttribute({{kUserObj, 7}, {kUser, 7, 54321}, {kGroupObj, 5}, {kMask, 7}, {kOther, 5}});
    ::setxattr(dir.path().c_str(), "system.posix_acl_default", inherited.data(), inherited.size(), 0);
    // Taken after the ACL is set, because setting one rewrites the permission bits: with the owner
    // at 6, the mask at 4 and others at 0, 0750 turns into 0640.
    const struct stat before = StatOf(path);
    const auto attributes = AttributesOf(path);
    EXPECT_EQ(attributes.count("user.origin"), withUser ? 1u : 0u);

    const Outcome replaced = Write(path, "new\r\n");
    EXPECT_TRUE(replaced.ok);
    EXPECT_EQ(replaced.way, Way::Replace);
    EXPECT_EQ(readFile(path), "new\r\n");
    const struct stat after = StatOf(path);
    EXPECT_NE(after.st_ino, before.st_ino); // a new file took the name
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    EXPECT_EQ(AttributesOf(path), attributes);
    if (withAcl) {
        EXPECT_EQ(AttributesOf(path).at("system.posix_acl_access"), acl);
    }
    // This file was made before the folder had its default ACL and so has none. A replacement made
    // in the folder inherits one, which must be gone again when the two maps are compared.
    const auto plainAttributes = AttributesOf(plain);
    EXPECT_TRUE(Write(plain, "new\r\n").ok);
    EXPECT_EQ(AttributesOf(plain), plainAttributes);
    EXPECT_EQ(EntriesIn(dir.path()), 2u);
}

TEST(ReplacingFile, LinkedFilesAreWrittenThroughTheLink)
{
    TempDir dir;
    // Every name of a hard-linked file shows the new text: it is written in place.
    const std::string path = dir.write("list.flt", "old\r\n");
    const std::string other = dir.file("other name.flt");
    ASSERT_EQ(::link(path.c_str(), other.c_str()), 0);
    const ino_t inode = StatOf(path).st_ino;
    const Outcome linked = Write(path, "new\r\n");
    EXPECT_TRUE(linked.ok);
    EXPECT_EQ(linked.way, Way::InPlace);
    EXPECT_EQ(readFile(other), "new\r\n");
    // The same inode, still with two names: a replacement would have taken one name away and left
    // the other with the old text.
    EXPECT_EQ(StatOf(path).st_ino, inode);
    EXPECT_EQ(StatOf(path).st_nlink, 2u);

    // Through a symbolic link the file it names is replaced, and the link stays a link.
    const std::string real = dir.write("sub/real.txt", "old\r\n");
    const std::string link = dir.file("link.txt");
    // The target is relative to the folder of the link, not to the working directory, so the
    // replacement has to be made in sub.
    ASSERT_EQ(::symlink("sub/real.txt", link.c_str()), 0);
    const Outcome symlinked = Write(link, "new\r\n");
    EXPECT_TRUE(symlinked.ok);
    EXPECT_EQ(symlinked.way, Way::Replace);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(readFile(real), "new\r\n");
    EXPECT_EQ(EntriesIn(dir.file("sub")), 1u);

    // A name too long to take a suffix still gets its temporary file.
    const std::string longest = dir.write(std::string(255, 'n'), "old");
    // Most Linux file systems take names of up to 255 bytes, so one more character would fail with
    // ENAMETOOLONG.
    EXPECT_TRUE(Write(longest, "new").ok);
    EXPECT_EQ(readFile(longest), "new");
}

TEST(ReplacingFile, ReadOnlyFileIsRefusedToEveryoneAndLeftAlone)
{
    TempDir dir;
    // Anyone may create and rename files here, so a refusal has to come from the mode of the file
    // and not from its folder.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
    const std::string text = "kept exactly\r\n";
    const std::string path = dir.write("locked.txt", text);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(path.c_str(), NobodyUid(), NobodyUid()), 0); // nobody's own file
    }
    const struct stat before = StatOf(path);

    // Root passes the kernel's permission checks, so when the test runs as root this refusal shows
    // that the mode itself was looked at.
    const Outcome here = Write(path, "replaced");
    EXPECT_FALSE(here.ok);
    EXPECT_EQ(here.failure, Failure::ReadOnly);
    EXPECT_EQ(here.error, EACCES);
    const std::optional<std::string> asNobody =
        testutil::RunUnprivileged([&] { return Write(path, "x").Encode(); });
    // Empty where there is no unprivileged user to switch to; the checks on the file itself still
    // run.
    if (asNobody) {
        EXPECT_EQ(*asNobody, Encoded(false, Failure::ReadOnly, EACCES, Way::None));
    }

    EXPECT_EQ(readFile(path), text);
    const struct stat after = StatOf(path);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode, before.st_mode);
    EXPECT_EQ(after.st_uid, before.st_uid);
    // Writing the same bytes again would leave the content equal but move this time.
    EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ReplacingFile, WhatANewFileCannotKeepIsWrittenInPlace)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the files to another user than the one who writes them";
    TempDir dir;
    // The other user needs search permission here to reach the two subfolders.
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    // A folder where nobody may make files, holding a file that nobody may write.
    const std::string shut = dir.mkdir("shut");
    const std::string inShut = dir.write("shut/shared.txt", "old\r\n");
    ASSERT_EQ(::chmod(inShut.c_str(), 0666), 0);
    ASSERT_EQ(::chmod(shut.c_str(), 0555), 0);
    // An open folder holding root's file that nobody may write: a new file would be nobody's.
    const std::string open = dir.mkdir("open");
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const std::string roots = dir.write("open/roots.txt", "old\r\n");
    ASSERT_EQ(::chmod(roots.c_str(), 0666), 0);
    // And root's file that nobody may not write at all.
    const std::string denied = dir.write("open/denied.txt", "kept\r\n");
    // The folder would let nobody rename a new file over this one. The write must still be
    // refused, because the file itself does not permit it.
    ASSERT_EQ(::chmod(denied.c_str(), 0644), 0);
    const ino_t shutInode = StatOf(inShut).st_ino, rootsInode = StatOf(roots).st_ino;

    // The attempts run as the other user, and their outcomes come back as one string, joined by
    // semicolons in the order shut, roots, denied.
    const std::optional<std::string> seen = testutil::RunUnprivileged([&] {
        return Write(inShut, "new\r\n").Encode() + ";" + Write(roots, "new\r\n").Encode() + ";" +
               Write(denied, "new\r\n").Encode();
    });
    ASSERT_TRUE(seen) << "no unprivileged user";
    EXPECT_EQ(*seen, Encoded(true, Failure::None, 0, Way::InPlace) + ";" +
                         Encoded(true, Failure::None, 0, Way::InPlace) + ";" +
                         Encoded(false, Failure::Open, EACCES, Way::None));
    EXPECT_EQ(readFile(inShut), "new\r\n");
    EXPECT_EQ(readFile(roots), "new\r\n");
    EXPECT_EQ(readFile(denied), "kept\r\n");
    EXPECT_EQ(StatOf(inShut).st_ino, shutInode);
    EXPECT_EQ(StatOf(roots).st_ino, rootsInode);
    // A file put in its place by nobody would belong to nobody.
    EXPECT_EQ(StatOf(roots).st_uid, 0u);
    EXPECT_EQ(EntriesIn(shut), 1u);
    EXPECT_EQ(EntriesIn(open), 2u);
}

// A write by anyone but root clears the set-user-ID and set-group-ID bits: the owner's save gives
// them back once the data is written, whether the file is replaced or written in place.
TEST(ReplacingFile, SpecialBitsSurviveASaveByTheOwner)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give the files to an unprivileged user";
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        GTEST_SKIP() << "no user nobody";
    TempDir dir;
    ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
    const std::string folder = dir.mkdir("nobodys");
    ASSERT_EQ(::chown(folder.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
    struct Case {
        std::string path;
        mode_t mode;
        bool linked; // a second name: written in place
    };
    std::vector<Case> cases;
    for (const mode_t mode : {mode_t{04755}, mode_t{02755}, mode_t{01755}})
        for (const bool linked : {false, true}) {
            const std::string path = folder + "/tool-" + std::to_string(mode) + (linked ? "-linked" : "");
            testutil::writeFileAt(path, "old\r\n");
            ASSERT_EQ(::chown(path.c_str(), nobody->pw_uid, nobody->pw_gid), 0);
            ASSERT_EQ(::chmod(path.c_str(), mode), 0);
            if (linked) {
                ASSERT_EQ(::link(path.c_str(), (path + " too").c_str()), 0);
            }
            cases.push_back({path, mode, linked});
        }

    const std::optional<std::string> seen = testutil::RunUnprivileged([&] {
        std::string out;
        for (const Case& c : cases)
            out += Write(c.path, "the new contents\r\n").Encode() + ";";
        return out;
    });
    ASSERT_TRUE(seen) << "no unprivileged user";
    std::string expected;
    for (const Case& c : cases)
        expected += Encoded(true, Failure::None, 0, c.linked ? Way::InPlace : Way::Replace) + ";";
    EXPECT_EQ(*seen, expected);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const struct stat st = StatOf(c.path);
        EXPECT_EQ(st.st_mode & 07777, c.mode);
        EXPECT_EQ(st.st_uid, nobody->pw_uid);
        EXPECT_EQ(st.st_gid, nobody->pw_gid);
        EXPECT_EQ(readFile(c.path), "the new contents\r\n");
    }
}

TEST(ReplacingFile, FailuresAreReportedAndLeaveNothingBehind)
{
    TempDir dir;
    ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
    struct Case {
        std::string path;
        Failure failure;
        int error;
    };
    // The last path is given its length of 8 so that the NUL stays inside it. Cut at the NUL it
    // would be "with", a valid name that could be created in the working directory.
    std::vector<Case> cases = {
        {dir.file("no such folder/out.txt"), Failure::Open, ENOENT},
        {dir.path(), Failure::Open, EISDIR},
        {dir.file("fifo"), Failure::Open, ENXIO}, // nobody reads it: refused, never waited on
        {std::string("with\0nul", 8), Failure::Open, ENOENT},
    };
    // The device opens normally and answers each write with ENOSPC, so this case gets past Open
    // and fails later than the others.
    if (::access("/dev/full", W_OK) == 0)
        cases.push_back({"/dev/full", Failure::Write, ENOSPC});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Outcome out = Write(c.path, "text");
        EXPECT_FALSE(out.ok);
        EXPECT_EQ(out.failure, c.failure);
        EXPECT_EQ(out.error, c.error) << std::strerror(out.error);
    }
    EXPECT_TRUE(std::filesystem::is_fifo(dir.file("fifo")));
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full")); // written to, never replaced
    // Only the FIFO.
    EXPECT_EQ(EntriesIn(dir.path()), 1u);
}

TEST(ReplacingFile, FullDiskLeavesTheEarlierFileAsItWas)
{
    TempDir dir;
    const std::string folder = dir.mkdir("full");
    testutil::FullFileSystem fs(folder);
    const std::string earlier = "the earlier file\r\n";
    const std::string path = dir.write("full/files.txt", earlier);
    const std::string linked = dir.write("full/linked.txt", earlier);
    ASSERT_EQ(::link(linked.c_str(), (folder + "/second name").c_str()), 0);
    fs.Fill();
    const int expected = fs.mounted() ? ENOSPC : EFBIG;
    const std::string big(64 * 1024, 'x');

    const Outcome replaced = Write(path, big);
    EXPECT_FALSE(replaced.ok);
    EXPECT_EQ(replaced.failure, Failure::Write);
    EXPECT_EQ(replaced.error, expected) << std::strerror(replaced.error);
    EXPECT_EQ(readFile(path), earlier);

    const Outcome made = Write(folder + "/new.txt", big);
    EXPECT_EQ(made.error, expected) << std::strerror(made.error);
    EXPECT_FALSE(std::filesystem::exists(folder + "/new.txt"));

    // In place the room for the new text cannot be had: refused, the earlier text as it was.
    const Outcome inPlace = Write(linked, big);
    EXPECT_EQ(inPlace.way, Way::InPlace);
    EXPECT_EQ(inPlace.error, expected) << std::strerror(inPlace.error);
    EXPECT_EQ(readFile(linked), earlier);
    EXPECT_EQ(inPlace.kept, "");
    EXPECT_EQ(EntriesIn(folder), 3u);
}

// Errors that only the sync, the close or the rename report (NFS, quotas, a disk found full late),
// from the suite's own file system that fails the calls it is told to.
TEST(ReplacingFile, LateErrorsAreReportedAndLeaveTheEarlierFile)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    const auto put = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(fs.backing() + "/" + name, std::ios::binary | std::ios::trunc) << bytes;
    };
    struct Case {
        const char* knob;
        int error;
    };
    const Case cases[] = {
        {"fsync=fail:EIO", EIO},
        {"flush=fail:EDQUOT", EDQUOT}, // what close(2) returns
        {"write=fail-after:5:ENOSPC", ENOSPC},
        {"rename=fail:EXDEV", EXDEV},
    };
    const std::string earlier = "the earlier file\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.knob);
        fs.Reset();
        for (const auto& entry : std::filesystem::directory_iterator(fs.backing()))
            std::filesystem::remove(entry.path());
        put("replaced.txt", earlier);
        put("linked.txt", earlier);
        ASSERT_EQ(::link((fs.backing() + "/linked.txt").c_str(), (fs.backing() + "/linked too").c_str()), 0);
        ASSERT_TRUE(fs.Set(c.knob));

        const Outcome replaced = Write(fs.file("replaced.txt"), "the new text\r\n");
        EXPECT_EQ(replaced.way, Way::Replace);
        EXPECT_FALSE(replaced.ok);
        EXPECT_EQ(replaced.failure, Failure::Write);
        EXPECT_EQ(replaced.error, c.error) << std::strerror(replaced.error);
        EXPECT_EQ(readFile(fs.backing() + "/replaced.txt"), earlier);

        if (std::string_view(c.knob).starts_with("rename"))
            continue; // the two other ways rename nothing
        const Outcome made = Write(fs.file("new.txt"), "the new text\r\n");
        EXPECT_EQ(made.way, Way::NewFile);
        EXPECT_EQ(made.error, c.error) << std::strerror(made.error);
        EXPECT_FALSE(std::filesystem::exists(fs.backing() + "/new.txt"));
        const Outcome inPlace = Write(fs.file("linked.txt"), "the new text\r\n");
        EXPECT_EQ(inPlace.way, Way::InPlace);
        EXPECT_FALSE(inPlace.ok);
        EXPECT_EQ(inPlace.error, c.error) << std::strerror(inPlace.error);
        // The earlier text is back, or (every close failing, the one that put it back too) kept
        // in the copy the failure names.
        if (inPlace.kept.empty()) {
            EXPECT_EQ(readFile(fs.backing() + "/linked.txt"), earlier);
            EXPECT_EQ(EntriesIn(fs.backing()), 3u); // no temporary file left
        } else {
            EXPECT_EQ(c.error, EDQUOT) << inPlace.kept;
            EXPECT_EQ(readFile(inPlace.kept), earlier);
        }
    }
}

// A hard-linked file whose own writes fail once it is being overwritten: the earlier contents are
// in the file again, or, where putting them back failed too, in the copy the failure names.
TEST(ReplacingFile, AFailedWriteInPlaceKeepsTheEarlierContents)
{
    testutil::FaultFs fs;
    if (!fs.ok())
        GTEST_SKIP() << fs.whyNot();
    const std::string earlier = "the earlier file, longer than the new text\r\n";
    for (const char* knob : {"fsync=fail:EIO@linked.txt", "write=fail-after:4:EIO@linked.txt"}) {
        SCOPED_TRACE(knob);
        fs.Reset();
        for (const auto& entry : std::filesystem::directory_iterator(fs.backing()))
            std::filesystem::remove(entry.path());
        std::ofstream(fs.backing() + "/linked.txt", std::ios::binary) << earlier;
        ASSERT_EQ(::link((fs.backing() + "/linked.txt").c_str(), (fs.backing() + "/second").c_str()), 0);
        ASSERT_TRUE(fs.Set(knob));

        const Outcome inPlace = Write(fs.file("linked.txt"), "the new text\r\n");
        EXPECT_EQ(inPlace.way, Way::InPlace);
        EXPECT_FALSE(inPlace.ok);
        EXPECT_EQ(inPlace.error, EIO);
        fs.Reset();
        if (inPlace.kept.empty()) {
            EXPECT_EQ(readFile(fs.file("linked.txt")), earlier);
        } else {
            EXPECT_EQ(inPlace.kept,
                      fs.file("linked.txt.earlier.") + inPlace.kept.substr(inPlace.kept.size() - 6));
            EXPECT_EQ(readFile(inPlace.kept), earlier);
        }
    }
}

} // namespace
