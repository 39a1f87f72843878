// Which folders the stamper changes files in by name, and the system calls a file then costs,
// counted by strace over the stamper alone: three in a folder only ours, and the checked handle
// wherever others may write to the folder.
#include "platform/file_stamp.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 100;

std::string NameOf(int i)
{
    char name[32];
    std::snprintf(name, sizeof name, "file-%03d.dll", i);
    return name;
}

std::string FolderWith(const testutil::TempDir& dir, const std::string& name, mode_t mode)
{
    const std::string folder = dir.mkdir(name);
    for (int i = 0; i < kFiles; ++i)
        dir.write(name + "/" + NameOf(i), "MZ");
    EXPECT_EQ(::chmod(folder.c_str(), mode), 0);
    return folder;
}

std::string FileSystemOf(const std::string& folder)
{
    struct statfs fs {};
    char type[32] = "unknown";
    if (::statfs(folder.c_str(), &fs) == 0)
        std::snprintf(type, sizeof type, "0x%lx", static_cast<unsigned long>(fs.f_type));
    return type;
}

// The calls of the probe over the folder, one line each, from its first mark to its second; why
// says what is missing where strace cannot run here.
std::vector<std::string> CallsOfProbe(const std::string& folder, const std::string& log, std::string& why)
{
    if (std::system("command -v strace >/dev/null 2>&1") != 0) {
        why = "strace is not installed";
        return {};
    }
    if (std::system("strace -qq -o /dev/null true >/dev/null 2>&1") != 0) {
        why = "strace cannot trace here (ptrace refused)";
        return {};
    }
    const std::string command =
        "strace -qq -o '" + log + "' '" TAVREL_STAMP_PROBE "' '" + folder + "' >/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << "the probe did not change every file in " << folder;
    std::ifstream in(log);
    std::vector<std::string> calls;
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.find("/tavrel-stamp-probe-begin") != std::string::npos) {
            inside = true;
            continue;
        }
        if (line.find("/tavrel-stamp-probe-end") != std::string::npos)
            break;
        // Memory the C library maps for its own use is not the stamping's.
        bool memory = false;
        for (const char* call : {"mmap(", "munmap(", "mprotect(", "brk(", "madvise("})
            memory = memory || line.rfind(call, 0) == 0;
        if (inside && !memory)
            calls.push_back(line);
    }
    return calls;
}

// The calls (by their names) whose arguments name the file.
std::vector<std::string> CallsNaming(const std::vector<std::string>& calls, const std::string& name)
{
    std::vector<std::string> named;
    for (const std::string& call : calls)
        if (call.find('"' + name + '"') != std::string::npos)
            named.push_back(call.substr(0, call.find('(')));
    return named;
}

// Gives the user write and search in the folder through its POSIX access list; false where the
// file system keeps no access lists.
bool GrantWrite(const std::string& folder, uint32_t uid)
{
    // The kernel's form of system.posix_acl_access: a version, then (tag, permissions, id) entries.
    struct Entry {
        uint16_t tag, perm;
        uint32_t id;
    };
    constexpr uint32_t kNoId = 0xFFFFFFFF;
    const uint32_t version = 2;
    const Entry entries[] = {
        {0x01, 7, kNoId}, {0x02, 7, uid}, {0x04, 5, kNoId}, {0x10, 7, kNoId}, {0x20, 5, kNoId}};
    std::string blob(reinterpret_cast<const char*>(&version), sizeof version);
    blob.append(reinterpret_cast<const char*>(entries), sizeof entries);
    return ::setxattr(folder.c_str(), "system.posix_acl_access", blob.data(), blob.size(), 0) == 0;
}

TEST(StampCalls, OnlyAFolderOfOursThatNobodyElseMayWriteIsChangedByName)
{
    testutil::TempDir dir;
    if (!CFileStamper::ChangesByName(FolderWith(dir, "probe", 0755)))
        GTEST_SKIP() << "the file system of " << dir.path() << " (" << FileSystemOf(dir.path())
                     << ") is not one whose permissions the kernel checks itself";
    struct Case {
        mode_t mode;
        bool byName;
    };
    for (const Case& c : {Case{0755, true}, Case{0700, true}, Case{0555, true}, Case{0775, false},
                          Case{0757, false}, Case{0777, false}, Case{01777, false}, Case{03770, false}}) {
        const std::string folder = dir.mkdir("mode-" + std::to_string(c.mode));
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        EXPECT_EQ(CFileStamper::ChangesByName(folder), c.byName) << std::oct << c.mode;
    }
    // Another user's folder, even one only they may write to, is theirs to change under us.
    if (::geteuid() == 0) {
        const std::string theirs = dir.mkdir("theirs");
        ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
        EXPECT_FALSE(CFileStamper::ChangesByName(theirs));
    }
    // An access list that lets another user write: the group bits show its mask, so it counts.
    const std::string listed = dir.mkdir("access-list");
    ASSERT_EQ(::chmod(listed.c_str(), 0755), 0);
    if (GrantWrite(listed, 65534)) {
        EXPECT_FALSE(CFileStamper::ChangesByName(listed));
    }
}

TEST(StampCalls, ThreePerFileInAFolderOnlyOursAndTheCheckedHandleWhereOthersMayWrite)
{
    testutil::TempDir dir;
    const std::string ours = FolderWith(dir, "ours", 0755);
    const std::string shared = FolderWith(dir, "shared", 01777);
    if (!CFileStamper::ChangesByName(ours))
        GTEST_SKIP() << "the file system of " << dir.path() << " (" << FileSystemOf(dir.path())
                     << ") is not one whose permissions the kernel checks itself";
    std::string why;
    const std::vector<std::string> byName = CallsOfProbe(ours, dir.file("ours.log"), why);
    if (!why.empty())
        GTEST_SKIP() << why;

    // Look, set, read back: each by name, relative to the folder's handle.
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(CallsNaming(byName, NameOf(i)), (std::vector<std::string>{"statx", "utimensat", "statx"}))
            << NameOf(i);
    // Beside them only the folder's own few, once.
    EXPECT_LE(byName.size(), size_t{3 * kFiles + 10});

    // Where others may write, a name could be swapped between two calls: each file is opened as a
    // bare handle, checked, set and read back through it.
    const std::vector<std::string> handled = CallsOfProbe(shared, dir.file("shared.log"), why);
    for (int i = 0; i < kFiles; ++i)
        EXPECT_EQ(CallsNaming(handled, NameOf(i)), std::vector<std::string>{"openat"}) << NameOf(i);
    size_t sets = 0;
    for (const std::string& call : handled)
        if (call.rfind("utimensat(", 0) == 0 && call.find(", \"\", ") != std::string::npos)
            ++sets;
    EXPECT_EQ(sets, size_t{kFiles}) << "each set through its handle";
    EXPECT_GE(handled.size(), size_t{4 * kFiles});
}

} // namespace
