// A pass-through FUSE file system over a backing folder that fails or ignores chosen calls, so that
// tests can see how the program meets a file system that lies, fills up or refuses. Knobs arrive
// as lines on standard input (each answered on standard output); the language is described in
// tests/support/fault_fs.h, which starts and drives this program.
#define FUSE_USE_VERSION 31
#include <fuse.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// Serves a mounted tree by repeating each request on a backing folder, after first looking up
// whether a knob changes the outcome. Two threads share the knobs and counts under one mutex: the
// FUSE loop reads them through Take and Charge, while ControlLoop changes them through Command and
// ApplyKnob. A handler that takes a knob counts the call, returns the chosen error if there is
// one, and otherwise works on the backing folder. Descriptors opened by Open, Create and OpenDir
// travel in fi->fh until the matching release. The root folder must be open and the start knobs
// applied before the mount appears.
int g_root = -1;
std::string g_rootPath;

enum class Action { Pass, Fail, Ignore, FailAfter, Clamp, Step };

// The default value lets a call through, so Take can return it when nothing matches. The numbers a
// and b change meaning with the action.
struct Knob {
    Action action = Action::Pass;
    int err = 0;
    long long a = 0, b = 0; // FailAfter: byte budget; Clamp: min and max seconds; Step: mtime, atime ns
    // Charged on the stored knob, not on the copies that Take hands out. Setting the knob again
    // stores a fresh one, which starts the budget over.
    long long used = 0;     // FailAfter: bytes written so far
    std::string glob = "*"; // only names (last path component) matching this are affected
};

// Guards g_knobs and g_counts. It is not recursive, so a function that locks it must not call
// another that does.
std::mutex g_mutex;
// Per call name, the knobs in the order they were set; the latest whose pattern matches applies.
std::map<std::string, std::vector<Knob>> g_knobs;
std::map<std::string, long long> g_counts;

// Makes a mount path relative to g_root: "/a/b" becomes "a/b" and "/" becomes ".". The slash must
// go, because the *at calls ignore their folder descriptor for an absolute path.
const char* Rel(const char* path)
{
    return path[1] ? path + 1 : ".";
}

// For the calls that have no *at form here, such as truncate and the extended attribute calls.
std::string Full(const char* path)
{
    return g_rootPath + path;
}

std::string BaseName(const char* path)
{
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

// The caller must hold g_mutex and drop the pointer before unlocking, since it points into a
// vector that ApplyKnob may change.
Knob* Match(const std::string& op, const char* path)
{
    const auto it = g_knobs.find(op);
    if (it == g_knobs.end())
        return nullptr;
    const std::string name = BaseName(path);
    // Searched from newest to oldest. After write=ignore and then write=fail:EIO@*.flt, a.flt
    // fails and a.txt is ignored; set the other way round, the ignore covers both.
    for (auto k = it->second.rbegin(); k != it->second.rend(); ++k)
        if (::fnmatch(k->glob.c_str(), name.c_str(), 0) == 0)
            return &*k;
    return nullptr;
}

// The knob for op as it applies to path, counting the call.
Knob Take(const std::string& op, const char* path)
{
    std::lock_guard lock(g_mutex);
    // Counted before the outcome is known, so calls that a knob fails or ignores are in the count
    // too.
    ++g_counts[op];
    Knob* k = Match(op, path);
    // A copy, so that the lock is not held during the system call that follows.
    return k ? *k : Knob{};
}

// For FailAfter: how many of n bytes may still be written, charging them to the budget.
size_t Charge(const char* path, size_t n)
{
    std::lock_guard lock(g_mutex);
    // Looked up again because Take returned only a copy and the budget has to change in the stored
    // knob. If the knob was replaced in between, the new one decides.
    Knob* k = Match("write", path);
    if (!k || k->action != Action::FailAfter)
        return n;
    // With a budget of 10 and 8 used, a request for 5 leaves 2: 2 are allowed and used becomes 10.
    // The next request is allowed 0.
    const long long left = std::max(0LL, k->a - k->used);
    const size_t allowed = static_cast<size_t>(std::min<long long>(left, static_cast<long long>(n)));
    k->used += static_cast<long long>(allowed);
    return allowed;
}

// Fail and FailAfter-exhausted knobs give their errno; everything else lets the call through.
int FailureOf(const Knob& k)
{
    // Only Fail gives an error here; a spent FailAfter budget is answered in Write. The sign is
    // negative because FUSE handlers return negated errno values, and 0 tells the caller to carry
    // on.
    return k.action == Action::Fail ? -k.err : 0;
}

// Call it directly after the failed call, before anything else can overwrite errno.
int Errno()
{
    return -errno;
}

void* Init(fuse_conn_info*, fuse_config* cfg)
{
    // Every look goes to the backing folder, so a test sees at once what it did there.
    cfg->use_ino = 1;
    cfg->attr_timeout = 0;
    cfg->entry_timeout = 0;
    cfg->negative_timeout = 0;
    // Otherwise libfuse renames a file that is deleted while open to a hidden name, and a test
    // would see a rename where it expects an unlink.
    cfg->hard_remove = 1;
    return nullptr;
}

int GetAttr(const char* path, struct stat* st, fuse_file_info* fi)
{
    if (const int e = FailureOf(Take("getattr", path)))
        return e;
    // An open handle is asked directly; a path is looked up without following a final symlink, so
    // the link itself is described.
    const int r =
        fi ? ::fstat(static_cast<int>(fi->fh), st) : ::fstatat(g_root, Rel(path), st, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : Errno();
}

int ReadLink(const char* path, char* buf, size_t size)
{
    // One byte is kept back because readlinkat writes no terminating NUL and libfuse expects one.
    // A longer target is cut short. No knob or count applies to this call.
    const ssize_t n = ::readlinkat(g_root, Rel(path), buf, size - 1);
    if (n < 0)
        return Errno();
    buf[n] = '\0';
    return 0;
}

int MkNod(const char* path, mode_t mode, dev_t dev)
{
    if (const int e = FailureOf(Take("mknod", path)))
        return e;
    return ::mknodat(g_root, Rel(path), mode, dev) == 0 ? 0 : Errno();
}

int MkDir(const char* path, mode_t mode)
{
    if (const int e = FailureOf(Take("mkdir", path)))
        return e;
    return ::mkdirat(g_root, Rel(path), mode) == 0 ? 0 : Errno();
}

int Unlink(const char* path)
{
    if (const int e = FailureOf(Take("unlink", path)))
        return e;
    return ::unlinkat(g_root, Rel(path), 0) == 0 ? 0 : Errno();
}

int RmDir(const char* path)
{
    if (const int e = FailureOf(Take("rmdir", path)))
        return e;
    return ::unlinkat(g_root, Rel(path), AT_REMOVEDIR) == 0 ? 0 : Errno();
}

int SymLink(const char* target, const char* path)
{
    if (const int e = FailureOf(Take("symlink", path)))
        return e;
    return ::symlinkat(target, g_root, Rel(path)) == 0 ? 0 : Errno();
}

int Rename(const char* from, const char* to, unsigned int flags)
{
    // Matched against the new name: that is the one a writer replacing a file chooses.
    if (const int e = FailureOf(Take("rename", to)))
        return e;
    // renameat2 is used so that flags such as RENAME_NOREPLACE keep their effect.
    return ::renameat2(g_root, Rel(from), g_root, Rel(to), flags) == 0 ? 0 : Errno();
}

int Link(const char* from, const char* to)
{
    if (const int e = FailureOf(Take("link", to)))
        return e;
    return ::linkat(g_root, Rel(from), g_root, Rel(to), 0) == 0 ? 0 : Errno();
}

int ChMod(const char* path, mode_t mode, fuse_file_info* fi)
{
    if (const int e = FailureOf(Take("chmod", path)))
        return e;
    const int r = fi ? ::fchmod(static_cast<int>(fi->fh), mode) : ::fchmodat(g_root, Rel(path), mode, 0);
    return r == 0 ? 0 : Errno();
}

int ChOwn(const char* path, uid_t uid, gid_t gid, fuse_file_info* fi)
{
    if (const int e = FailureOf(Take("chown", path)))
        return e;
    const int r = fi ? ::fchown(static_cast<int>(fi->fh), uid, gid)
                     : ::fchownat(g_root, Rel(path), uid, gid, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : Errno();
}

int Truncate(const char* path, off_t size, fuse_file_info* fi)
{
    if (const int e = FailureOf(Take("truncate", path)))
        return e;
    const int r = fi ? ::ftruncate(static_cast<int>(fi->fh), size) : ::truncate(Full(path).c_str(), size);
    return r == 0 ? 0 : Errno();
}

long long NsOf(const timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

// Rounds towards the past, also before 1970, where C++ division would round towards zero. A step
// of 0 leaves the time exact.
timespec FloorTo(const timespec& t, long long step)
{
    if (step <= 0)
        return t;
    // Seconds first, so that the product cannot overflow for any year a file system keeps.
    const long long stepSec = step / 1000000000LL;
    if (step % 1000000000LL == 0 && stepSec > 0) {
        // Dropping tv_nsec is already rounding down, since it counts forward from tv_sec. For a
        // step of 2 s and tv_sec -3, the quotient is -1 with a remainder, so it becomes -2 and the
        // result is -4.
        long long s = static_cast<long long>(t.tv_sec);
        long long q = s / stepSec;
        if (s % stepSec != 0 && s < 0)
            --q;
        return {static_cast<time_t>(q * stepSec), 0};
    }
    // Steps that are not whole seconds. For a step of 100 ns, -50 ns gives quotient 0, lowered to
    // -1, hence -100 ns.
    long long ns = NsOf(t);
    long long q = ns / step;
    if (ns % step != 0 && ns < 0)
        --q;
    ns = q * step;
    long long sec = ns / 1000000000LL;
    long long rem = ns % 1000000000LL;
    // tv_nsec must not be negative, so a second is borrowed: -100 ns becomes second -1 plus
    // 999999900 ns.
    if (rem < 0) {
        rem += 1000000000LL;
        --sec;
    }
    return {static_cast<time_t>(sec), static_cast<long>(rem)};
}

int UTimens(const char* path, const timespec tv[2], fuse_file_info* fi)
{
    const Knob k = Take("utimens", path);
    if (const int e = FailureOf(k))
        return e;
    if (k.action == Action::Ignore)
        return 0;
    timespec ts[2] = {tv[0], tv[1]};
    for (int i = 0; i < 2; ++i) {
        // These markers sit in tv_nsec and the seconds beside them mean nothing. Clamping or
        // rounding would turn them into real times, so they pass to the kernel as they are.
        if (ts[i].tv_nsec == UTIME_OMIT || ts[i].tv_nsec == UTIME_NOW)
            continue;
        if (k.action == Action::Clamp) {
            // Only whole seconds are compared: with clamp:0:100, a time of 100.5 keeps its
            // fraction while 101.2 becomes exactly 100.
            if (ts[i].tv_sec < k.a)
                ts[i] = {static_cast<time_t>(k.a), 0};
            else if (ts[i].tv_sec > k.b)
                ts[i] = {static_cast<time_t>(k.b), 0};
        } else if (k.action == Action::Step) {
            // The order is crossed on purpose: the time array holds access first and modification
            // second, while the knob holds the modification step in a and the access step in b.
            ts[i] = FloorTo(ts[i], i == 0 ? k.b : k.a);
        }
    }
    const int r = fi ? ::futimens(static_cast<int>(fi->fh), ts)
                     : ::utimensat(g_root, Rel(path), ts, AT_SYMLINK_NOFOLLOW);
    return r == 0 ? 0 : Errno();
}

int Open(const char* path, fuse_file_info* fi)
{
    if (const int e = FailureOf(Take("open", path)))
        return e;
    const int fd = ::openat(g_root, Rel(path), fi->flags & ~O_NOFOLLOW);
    if (fd < 0)
        return Errno();
    // The descriptor belongs to this handle from here on; Release closes it.
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int Create(const char* path, mode_t mode, fuse_file_info* fi)
{
    if (const int e = FailureOf(Take("create", path)))
        return e;
    const int fd = ::openat(g_root, Rel(path), fi->flags | O_CREAT, mode);
    if (fd < 0)
        return Errno();
    fi->fh = static_cast<uint64_t>(fd);
    return 0;
}

int Read(const char* path, char* buf, size_t size, off_t off, fuse_file_info* fi)
{
    if (const int e = FailureOf(Take("read", path)))
        return e;
    const ssize_t n = ::pread(static_cast<int>(fi->fh), buf, size, off);
    return n >= 0 ? static_cast<int>(n) : Errno();
}

int Write(const char* path, const char* buf, size_t size, off_t off, fuse_file_info* fi)
{
    const Knob k = Take("write", path);
    if (const int e = FailureOf(k))
        return e;
    // The full size is reported, so the writer goes on as if the bytes were stored, but the
    // backing file does not change.
    if (k.action == Action::Ignore)
        return static_cast<int>(size);
    if (k.action == Action::FailAfter) {
        // With fail-after:10:ENOSPC, writes of 8 and 5 bytes return 8 and 2, and the retry of the
        // last 3 gets ENOSPC. The budget is charged before pwrite, whatever pwrite then returns.
        const size_t allowed = Charge(path, size);
        if (allowed == 0)
            return -k.err;
        size = allowed; // a short write: the writer must notice and try the rest, which then fails
    }
    const ssize_t n = ::pwrite(static_cast<int>(fi->fh), buf, size, off);
    return n >= 0 ? static_cast<int>(n) : Errno();
}

int StatFs(const char* path, struct statvfs* st)
{
    if (const int e = FailureOf(Take("statfs", path)))
        return e;
    // Answers for the file system holding the backing root, whichever path was asked about; the
    // path only selects the knob.
    return ::fstatvfs(g_root, st) == 0 ? 0 : Errno();
}

int Flush(const char* path, fuse_file_info* fi)
{
    // What close(2) returns: the kernel sends a flush for every close of a descriptor.
    const Knob k = Take("flush", path);
    if (const int e = FailureOf(k))
        return e;
    // Closing a duplicate passes the close on to the backing file and collects its error, while
    // fi->fh stays usable. One handle can be flushed several times, so the original must stay open
    // until Release.
    const int dup = ::dup(static_cast<int>(fi->fh));
    if (dup < 0)
        return Errno();
    return ::close(dup) == 0 ? 0 : Errno();
}

// The result of this close reaches nobody, as libfuse ignores what release returns; close errors
// are reported through Flush.
int Release(const char*, fuse_file_info* fi)
{
    ::close(static_cast<int>(fi->fh));
    return 0;
}

int FSync(const char* path, int dataOnly, fuse_file_info* fi)
{
    const Knob k = Take("fsync", path);
    if (const int e = FailureOf(k))
        return e;
    if (k.action == Action::Ignore)
        return 0;
    const int fd = static_cast<int>(fi->fh);
    return (dataOnly ? ::fdatasync(fd) : ::fsync(fd)) == 0 ? 0 : Errno();
}

// The backing folder is not synced here: the call's effects are its count and the failure a knob
// may ask for.
int FSyncDir(const char* path, int, fuse_file_info*)
{
    const Knob k = Take("fsyncdir", path);
    if (const int e = FailureOf(k))
        return e;
    return 0;
}

int SetXattr(const char* path, const char* name, const char* value, size_t size, int flags)
{
    if (const int e = FailureOf(Take("setxattr", path)))
        return e;
    // The l forms act on a symlink itself rather than on its target.
    return ::lsetxattr(Full(path).c_str(), name, value, size, flags) == 0 ? 0 : Errno();
}

int GetXattr(const char* path, const char* name, char* value, size_t size)
{
    if (const int e = FailureOf(Take("getxattr", path)))
        return e;
    // A size of 0 asks for the length needed; lgetxattr follows the same convention, so its result
    // can be returned unchanged.
    const ssize_t n = ::lgetxattr(Full(path).c_str(), name, value, size);
    return n >= 0 ? static_cast<int>(n) : Errno();
}

int ListXattr(const char* path, char* list, size_t size)
{
    const ssize_t n = ::llistxattr(Full(path).c_str(), list, size);
    return n >= 0 ? static_cast<int>(n) : Errno();
}

int RemoveXattr(const char* path, const char* name)
{
    return ::lremovexattr(Full(path).c_str(), name) == 0 ? 0 : Errno();
}

int OpenDir(const char* path, fuse_file_info* fi)
{
    if (const int e = FailureOf(Take("opendir", path)))
        return e;
    const int fd = ::openat(g_root, Rel(path), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return Errno();
    // On success the stream owns fd, and closedir in ReleaseDir closes both. On failure fd is
    // still ours to close.
    DIR* dir = ::fdopendir(fd);
    if (!dir) {
        // Saved first, because close may change errno.
        const int e = Errno();
        ::close(fd);
        return e;
    }
    fi->fh = reinterpret_cast<uint64_t>(dir);
    return 0;
}

int ReadDir(const char*, void* buf, fuse_fill_dir_t fill, off_t, fuse_file_info* fi, fuse_readdir_flags)
{
    // Each call lists from the start: fill gets offset 0 below, which makes libfuse collect the
    // whole listing and serve the pieces itself.
    DIR* dir = reinterpret_cast<DIR*>(fi->fh);
    ::rewinddir(dir);
    // readdir returns null both at the end and on an error; only errno tells them apart, so it
    // must start at 0.
    errno = 0;
    while (dirent* e = ::readdir(dir)) {
        struct stat st {};
        st.st_ino = e->d_ino;
        // Only the file type bits are known here; permissions come from GetAttr.
        st.st_mode = static_cast<mode_t>(DTTOIF(e->d_type));
        if (fill(buf, e->d_name, &st, 0, static_cast<fuse_fill_dir_flags>(0)))
            break;
    }
    return errno ? Errno() : 0;
}

int ReleaseDir(const char*, fuse_file_info* fi)
{
    ::closedir(reinterpret_cast<DIR*>(fi->fh));
    return 0;
}

int Access(const char* path, int mask)
{
    return ::faccessat(g_root, Rel(path), mask, 0) == 0 ? 0 : Errno();
}

const std::map<std::string, int>& ErrnoNames()
{
    static const std::map<std::string, int> names = {
        {"EPERM", EPERM},           {"ENOENT", ENOENT},   {"EIO", EIO},
        {"EACCES", EACCES},         {"EBUSY", EBUSY},     {"EEXIST", EEXIST},
        {"EXDEV", EXDEV},           {"EINVAL", EINVAL},   {"EFBIG", EFBIG},
        {"ENOSPC", ENOSPC},         {"EROFS", EROFS},     {"ERANGE", ERANGE},
        {"EDQUOT", EDQUOT},         {"ENODATA", ENODATA}, {"ENOTSUP", ENOTSUP},
        {"EOPNOTSUPP", EOPNOTSUPP}, {"EINTR", EINTR},     {"ENOSYS", ENOSYS},
        {"ETIMEDOUT", ETIMEDOUT}};
    return names;
}

// Takes a known name or a positive number. Zero is refused because FailureOf would then return 0,
// which means no failure.
std::optional<int> ParseErrno(const std::string& s)
{
    const auto& names = ErrnoNames();
    if (const auto it = names.find(s); it != names.end())
        return it->second;
    try {
        size_t used = 0;
        const int n = std::stoi(s, &used);
        // stoi stops at the first odd character, so "5x" would read as 5; comparing the length
        // used refuses it. Text with no number, or one out of range, throws and ends as nullopt.
        if (used == s.size() && n > 0)
            return n;
    } catch (...) {
    }
    return std::nullopt;
}

// Negative values are accepted, as clamp limits may lie before 1970; callers that need a value of
// 0 or more check it themselves.
std::optional<long long> ParseNumber(const std::string& s)
{
    try {
        size_t used = 0;
        const long long n = std::stoll(s, &used);
        if (used == s.size())
            return n;
    } catch (...) {
    }
    return std::nullopt;
}

// Returns at least one part, even for empty text, so ApplyKnob may read parts[0] unchecked. Empty
// parts are kept and count towards the number of arguments.
std::vector<std::string> Split(const std::string& s, char sep)
{
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        const size_t at = s.find(sep, start);
        parts.push_back(s.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            return parts;
        start = at + 1;
    }
}

// "op=action[:args][@glob]"; returns an error text, empty on success.
std::string ApplyKnob(const std::string& line)
{
    const size_t eq = line.find('=');
    if (eq == std::string::npos || eq == 0)
        return "expected op=action";
    const std::string op = line.substr(0, eq);
    std::string rest = line.substr(eq + 1);
    // Built up locally and stored only at the end, so a refused line leaves the knobs in force
    // unchanged.
    Knob k;
    bool globGiven = false;
    // Cut off before splitting at colons, so a pattern may contain one. From
    // write=fail-after:10:ENOSPC@*.flt this takes "*.flt" and leaves three parts, giving a = 10
    // and err = ENOSPC.
    if (const size_t at = rest.find('@'); at != std::string::npos) {
        k.glob = rest.substr(at + 1);
        rest.resize(at);
        globGiven = true;
    }
    const std::vector<std::string> parts = Split(rest, ':');
    const std::string& action = parts[0];
    if (action == "pass" && parts.size() == 1) {
        std::lock_guard lock(g_mutex);
        // A plain pass drops every knob of the call, while pass@* drops only the one whose pattern
        // is exactly "*".
        if (!globGiven)
            g_knobs.erase(op);
        else
            std::erase_if(g_knobs[op], [&](const Knob& old) { return old.glob == k.glob; });
        return {};
    }
    if (action == "ignore" && parts.size() == 1) {
        k.action = Action::Ignore;
    } else if (action == "fail" && parts.size() == 2) {
        const auto e = ParseErrno(parts[1]);
        if (!e)
            return "unknown errno " + parts[1];
        k.action = Action::Fail;
        k.err = *e;
    } else if (action == "fail-after" && parts.size() == 3 && op == "write") {
        const auto n = ParseNumber(parts[1]);
        const auto e = ParseErrno(parts[2]);
        if (!n || *n < 0 || !e)
            return "expected fail-after:BYTES:ERRNO";
        k.action = Action::FailAfter;
        k.a = *n;
        k.err = *e;
    } else if (action == "clamp" && parts.size() == 3 && op == "utimens") {
        const auto lo = ParseNumber(parts[1]);
        const auto hi = ParseNumber(parts[2]);
        if (!lo || !hi || *lo > *hi)
            return "expected clamp:MIN:MAX";
        k.action = Action::Clamp;
        k.a = *lo;
        k.b = *hi;
    } else if (action == "step" && parts.size() == 3 && op == "utimens") {
        const auto m = ParseNumber(parts[1]);
        const auto a = ParseNumber(parts[2]);
        if (!m || !a || *m < 0 || *a < 0)
            return "expected step:MTIME_NS:ATIME_NS";
        k.action = Action::Step;
        k.a = *m;
        k.b = *a;
    } else {
        return "unknown action " + rest + " for " + op;
    }
    std::lock_guard lock(g_mutex);
    auto& knobs = g_knobs[op];
    // Removed and appended rather than changed in place, so that the knob becomes the newest and
    // Match finds it first.
    std::erase_if(knobs, [&](const Knob& old) { return old.glob == k.glob; });
    knobs.push_back(k);
    return {};
}

// Gives one line of answer for each line of input, so the two sides stay in step.
std::string Command(const std::string& line)
{
    if (line == "ping")
        return "ok";
    if (line == "reset") {
        std::lock_guard lock(g_mutex);
        g_knobs.clear();
        g_counts.clear();
        return "ok";
    }
    if (line.rfind("count:", 0) == 0) {
        std::lock_guard lock(g_mutex);
        const auto it = g_counts.find(line.substr(6));
        // A call that has not been seen since the start or the last reset has no entry and reads
        // as 0.
        return std::to_string(it == g_counts.end() ? 0 : it->second);
    }
    const std::string error = ApplyKnob(line);
    return error.empty() ? "ok" : "error " + error;
}

void ControlLoop()
{
    std::string line;
    while (std::getline(std::cin, line)) {
        // endl also flushes; without that the answer could stay in the buffer while the other side
        // waits for it. When input ends, this thread stops and the file system keeps running.
        std::cout << Command(line) << std::endl;
    }
}

} // namespace

// fault_fs BACKING MOUNTPOINT [KNOB...]
int main(int argc, char** argv)
{
    // Ends with the test that started it, so no mount outlives a crashed test program.
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, the signal will not come; a parent id of 1
    // shows that this process has already been handed over.
    if (::getppid() == 1)
        return 1;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s BACKING MOUNTPOINT [KNOB...]\n", argv[0]);
        return 2;
    }
    g_rootPath = argv[1];
    g_root = ::open(argv[1], O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (g_root < 0) {
        std::perror(argv[1]);
        return 2;
    }
    // Applied before mounting, so that even the first call meets them; one bad knob stops the
    // start.
    for (int i = 3; i < argc; ++i) {
        if (const std::string e = ApplyKnob(argv[i]); !e.empty()) {
            std::fprintf(stderr, "%s: %s\n", argv[i], e.c_str());
            return 2;
        }
    }
    ::umask(0);

    fuse_operations ops{};
    ops.init = Init;
    ops.getattr = GetAttr;
    ops.readlink = ReadLink;
    ops.mknod = MkNod;
    ops.mkdir = MkDir;
    ops.unlink = Unlink;
    ops.rmdir = RmDir;
    ops.symlink = SymLink;
    ops.rename = Rename;
    ops.link = Link;
    ops.chmod = ChMod;
    ops.chown = ChOwn;
    ops.truncate = Truncate;
    ops.utimens = UTimens;
    ops.open = Open;
    ops.create = Create;
    ops.read = Read;
    ops.write = Write;
    ops.statfs = StatFs;
    ops.flush = Flush;
    ops.release = Release;
    ops.fsync = FSync;
    ops.fsyncdir = FSyncDir;
    ops.setxattr = SetXattr;
    ops.getxattr = GetXattr;
    ops.listxattr = ListXattr;
    ops.removexattr = RemoveXattr;
    ops.opendir = OpenDir;
    ops.readdir = ReadDir;
    ops.releasedir = ReleaseDir;
    ops.access = Access;

    // default_permissions has the kernel check access from the modes and owners that GetAttr
    // reports.
    std::string opts = "default_permissions,fsname=tavrel-fault-fs,subtype=fault";
    // As root, other users are let in too, which FUSE otherwise denies to everyone but the user
    // who mounted.
    if (::getuid() == 0)
        opts += ",allow_other";
    std::vector<std::string> args = {argv[0], "-o", opts};
    // These pointers lead into the strings of args, which must stay alive and unchanged while they
    // are used.
    std::vector<char*> cargs;
    for (auto& a : args)
        cargs.push_back(a.data());
    fuse_args fargs = FUSE_ARGS_INIT(static_cast<int>(cargs.size()), cargs.data());

    fuse* fs = fuse_new(&fargs, &ops, sizeof ops, nullptr);
    if (!fs)
        return 3;
    if (fuse_mount(fs, argv[2]) != 0) {
        fuse_destroy(fs);
        return 4;
    }
    // Makes SIGTERM, the parent-death signal included, end fuse_loop normally, so that the unmount
    // below still runs.
    if (fuse_set_signal_handlers(fuse_get_session(fs)) != 0) {
        fuse_unmount(fs);
        fuse_destroy(fs);
        return 5;
    }
    // Detached because it blocks in getline and could not be joined at exit.
    std::thread(ControlLoop).detach();
    // Printed only once the mount exists, so whoever reads it can use the path at once; calls made
    // before the loop starts wait in the kernel.
    std::cout << "mounted" << std::endl;
    // One thread: calls are answered in the order they came, which keeps the counts exact.
    const int rc = fuse_loop(fs);
    fuse_remove_signal_handlers(fuse_get_session(fs));
    fuse_unmount(fs);
    fuse_destroy(fs);
    return rc == 0 ? 0 : 6;
}
