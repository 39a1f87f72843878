#include "support/fuse_mount.h"
#include "support/fault_fs.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <iostream>
#include <poll.h>
#include <spawn.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace testutil {
namespace {

constexpr long kFuseMagic = 0x65735546;

bool IsExecutable(const std::string& path)
{
    return !path.empty() && ::access(path.c_str(), X_OK) == 0;
}

// The first of the names that is an executable on PATH (or the sbin folders, which a user's PATH
// often lacks), else empty.
std::string FindProgram(const std::vector<std::string>& names)
{
    std::vector<std::string> dirs;
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "";
    for (size_t start = 0; start <= p.size();) {
        const size_t colon = p.find(':', start);
        const std::string dir =
            p.substr(start, colon == std::string::npos ? std::string::npos : colon - start);
        if (!dir.empty())
            dirs.push_back(dir);
        if (colon == std::string::npos)
            break;
        start = colon + 1;
    }
    for (const char* d : {"/usr/sbin", "/sbin", "/usr/bin", "/bin"})
        dirs.emplace_back(d);
    for (const auto& name : names)
        for (const auto& dir : dirs)
            if (IsExecutable(dir + "/" + name))
                return dir + "/" + name;
    return {};
}

bool IsFuseMount(const std::string& path)
{
    struct statfs fs {};
    return ::statfs(path.c_str(), &fs) == 0 && fs.f_type == kFuseMagic;
}

bool Reaped(pid_t pid, int waitMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid || (r < 0 && errno == ECHILD))
            return true;
        if (std::chrono::steady_clock::now() >= end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

int RunQuietly(const std::vector<std::string>& argv)
{
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = -1;
    const int rc = ::posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0)
        return -1;
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

std::string FuseUnavailableReason()
{
    struct stat st {};
    if (::stat("/dev/fuse", &st) != 0)
        return "FUSE is missing here: /dev/fuse does not exist";
    const int fd = ::open("/dev/fuse", O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return std::string("no right to use FUSE here: /dev/fuse: ") + std::strerror(errno);
    ::close(fd);
    if (::geteuid() != 0 && FindProgram({"fusermount3"}).empty())
        return "FUSE mounts need fusermount3 (Debian package fuse3) for a user other than root";
    return {};
}

FuseChild::FuseChild(const std::vector<std::string>& argv, const std::string& mountPoint, bool control)
    : m_mountPoint(mountPoint)
{
    if (const std::string why = FuseUnavailableReason(); !why.empty()) {
        m_error = why;
        return;
    }
    int in[2] = {-1, -1};
    int out[2] = {-1, -1};
    if (control && (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0)) {
        m_error = "pipe failed";
        return;
    }
    m_stderrFile = mountPoint + ".stderr";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (control) {
        posix_spawn_file_actions_adddup2(&actions, in[0], 0);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    } else {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    }
    posix_spawn_file_actions_addopen(&actions, 2, m_stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::vector<char*> args;
    for (const auto& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int rc = ::posix_spawn(&m_pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (control) {
        ::close(in[0]);
        ::close(out[1]);
        m_toChild = in[1];
        m_fromChild = out[0];
    }
    if (rc != 0) {
        m_pid = -1;
        m_error = argv[0] + ": " + std::strerror(rc);
        return;
    }
    m_mounted = WaitMounted();
    if (!m_mounted) {
        std::ifstream err(m_stderrFile);
        std::string words((std::istreambuf_iterator<char>(err)), std::istreambuf_iterator<char>());
        while (!words.empty() && words.back() == '\n')
            words.pop_back();
        m_error = argv[0] + " did not mount " + mountPoint + (words.empty() ? "" : ": " + words);
        Unmount();
    }
}

FuseChild::~FuseChild()
{
    Unmount();
    if (m_toChild >= 0)
        ::close(m_toChild);
    if (m_fromChild >= 0)
        ::close(m_fromChild);
    if (!m_stderrFile.empty())
        ::unlink(m_stderrFile.c_str());
}

bool FuseChild::WaitMounted()
{
    if (m_fromChild >= 0) {
        // Our own program says so once its mount call returned.
        if (ReadLine(10000) != "mounted")
            return false;
        return IsFuseMount(m_mountPoint);
    }
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (std::chrono::steady_clock::now() < end) {
        if (IsFuseMount(m_mountPoint))
            return true;
        int status = 0;
        if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
            m_pid = -1;
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::string FuseChild::ReadLine(int timeoutMs)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        if (const size_t nl = m_pending.find('\n'); nl != std::string::npos) {
            std::string line = m_pending.substr(0, nl);
            m_pending.erase(0, nl + 1);
            return line;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0 || m_fromChild < 0)
            return {};
        pollfd p{m_fromChild, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR)
            continue;
        if (r <= 0)
            return {};
        char buf[256];
        const ssize_t n = ::read(m_fromChild, buf, sizeof buf);
        if (n <= 0)
            return {};
        m_pending.append(buf, static_cast<size_t>(n));
    }
}

std::string FuseChild::Send(const std::string& line)
{
    if (m_toChild < 0 || !m_mounted)
        return {};
    const std::string text = line + "\n";
    if (::write(m_toChild, text.data(), text.size()) != static_cast<ssize_t>(text.size()))
        return {};
    return ReadLine(10000);
}

void FuseChild::Unmount()
{
    if (m_pid < 0)
        return;
    if (IsFuseMount(m_mountPoint)) {
        if (::geteuid() == 0)
            ::umount2(m_mountPoint.c_str(), MNT_DETACH);
        else if (const std::string fusermount = FindProgram({"fusermount3"}); !fusermount.empty())
            RunQuietly({fusermount, "-u", "-z", m_mountPoint});
    }
    // The program leaves its loop once the kernel ends the session; make sure it does.
    if (!Reaped(m_pid, 5000)) {
        ::kill(m_pid, SIGTERM);
        if (!Reaped(m_pid, 2000)) {
            ::kill(m_pid, SIGKILL);
            Reaped(m_pid, 5000);
        }
    }
    m_pid = -1;
    m_mounted = false;
}

Ext4Image::Ext4Image(int sizeMiB)
{
    if (m_why = FuseUnavailableReason(); !m_why.empty())
        return;
    const std::string fuse2fs = FindProgram({"fuse2fs"});
    if (fuse2fs.empty()) {
        m_why = "fuse2fs is missing (Debian package fuse2fs)";
        return;
    }
    const std::string mke2fs = FindProgram({"mke2fs", "mkfs.ext4"});
    if (mke2fs.empty()) {
        m_why = "mke2fs is missing (Debian package e2fsprogs)";
        return;
    }
    const std::string image = m_dir.file("ext4.img");
    const std::string content = m_dir.mkdir("content");
    // -d fills the image from a folder without mounting it, so no root and no loop device.
    // The root folder is ours, so a user other than root can write in it.
    const std::string owner = "root_owner=" + std::to_string(::getuid()) + ":" + std::to_string(::getgid());
    if (RunQuietly({mke2fs, "-q", "-F", "-t", "ext4", "-I", "256", "-O", "^has_journal", "-E", owner, "-d",
                    content, image, std::to_string(sizeMiB) + "M"}) != 0) {
        m_why = "mke2fs could not build an ext4 image";
        return;
    }
    m_mount = m_dir.mkdir("mnt");
    m_child =
        std::make_unique<FuseChild>(std::vector<std::string>{fuse2fs, "-f", image, m_mount}, m_mount, false);
    if (!m_child->mounted())
        m_why = m_child->error();
}

std::string Ext4Image::write(const std::string& name, const std::string& bytes) const
{
    const std::string full = file(name);
    std::ofstream(full, std::ios::binary | std::ios::trunc) << bytes;
    return full;
}

LoopExt4::LoopExt4(int inodeSize, int sizeMiB)
{
    if (::geteuid() != 0) {
        m_why = "a loop mount needs root";
        return;
    }
    const std::string mke2fs = FindProgram({"mke2fs", "mkfs.ext4"});
    const std::string mount = FindProgram({"mount"});
    if (mke2fs.empty() || mount.empty()) {
        m_why = "mke2fs or mount is missing (Debian packages e2fsprogs, mount)";
        return;
    }
    const std::string image = m_dir.file("ext4.img");
    if (RunQuietly({mke2fs, "-q", "-F", "-t", "ext4", "-I", std::to_string(inodeSize), "-O", "^has_journal",
                    image, std::to_string(sizeMiB) + "M"}) != 0) {
        m_why = "mke2fs could not build an ext4 image";
        return;
    }
    m_mount = m_dir.mkdir("mnt");
    m_mounted = RunQuietly({mount, "-t", "ext4", "-o", "loop", image, m_mount}) == 0;
    if (!m_mounted)
        m_why = "the machine refused a loop mount of an ext4 image (no loop devices here?)";
}

LoopExt4::~LoopExt4()
{
    // Lazily, so that a descriptor a test left open cannot keep it; the loop device goes with it.
    if (m_mounted && ::umount(m_mount.c_str()) != 0)
        ::umount2(m_mount.c_str(), MNT_DETACH);
}

FaultFs::FaultFs(const std::vector<std::string>& knobs)
{
#ifdef TAVREL_FAULT_FS
    const std::string program = TAVREL_FAULT_FS;
#else
    const std::string program;
#endif
    if (!IsExecutable(program)) {
        m_why = "the suite's fault file system was not built (it needs libfuse3-dev)";
        return;
    }
    m_backing = m_dir.mkdir("backing");
    m_mount = m_dir.mkdir("mnt");
    std::vector<std::string> argv = {program, m_backing, m_mount};
    argv.insert(argv.end(), knobs.begin(), knobs.end());
    m_child = std::make_unique<FuseChild>(argv, m_mount, true);
    if (!m_child->mounted())
        m_why = m_child->error();
}

std::string FaultFs::write(const std::string& name, const std::string& bytes) const
{
    const std::string full = file(name);
    std::ofstream(full, std::ios::binary | std::ios::trunc) << bytes;
    return full;
}

bool FaultFs::Set(const std::string& knob)
{
    const std::string answer = m_child ? m_child->Send(knob) : std::string();
    if (answer != "ok")
        std::cerr << "fault fs: " << knob << ": " << (answer.empty() ? "no answer" : answer) << "\n";
    return answer == "ok";
}

void FaultFs::Reset()
{
    Set("reset");
}

long long FaultFs::Count(const std::string& op)
{
    const std::string answer = m_child ? m_child->Send("count:" + op) : std::string();
    try {
        return std::stoll(answer);
    } catch (...) {
        return -1;
    }
}

} // namespace testutil
