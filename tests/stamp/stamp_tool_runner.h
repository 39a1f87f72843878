#pragma once
// Runs tavrel-stamp as a script runs it: a real process, its output kept.
#include "support/test_util.h"

#include <fcntl.h>
#include <signal.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#ifndef TAVREL_STAMP_EXE
#error "the test needs the path of tavrel-stamp"
#endif

namespace stamptest {

struct Ran {
    int status = -1;
    std::string out, err;
};

struct RunLimits {
    long fileSize = -1; // RLIMIT_FSIZE in bytes: a write past it fails as on a full disk
    uid_t uid = 0;      // 0: as the test runs; else the tool runs as this user
};

// Runs the tool with args, the given standard input and the environment changes (NAME=VALUE, or
// NAME alone to remove it), in folder cwd; argv0 replaces the tool (strace, with the tool after it).
inline Ran RunStampTool(const std::vector<std::string>& args, const std::string& input = {},
                        std::vector<std::string> env = {}, const std::string& cwd = {}, RunLimits limits = {},
                        const std::vector<std::string>& before = {})
{
    testutil::TempDir io;
    const std::string in = io.write("in", input), out = io.file("out"), err = io.file("err");
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int i = ::open(in.c_str(), O_RDONLY), o = ::open(out.c_str(), O_WRONLY | O_CREAT, 0666),
                  e = ::open(err.c_str(), O_WRONLY | O_CREAT, 0666);
        ::dup2(i, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        if (!cwd.empty() && ::chdir(cwd.c_str()) != 0)
            ::_exit(126);
        ::unsetenv("SOURCE_DATE_EPOCH");
        ::setenv("TZ", "UTC", 1);
        for (const std::string& kv : env) {
            const size_t eq = kv.find('=');
            if (eq == std::string::npos)
                ::unsetenv(kv.c_str());
            else
                ::setenv(kv.substr(0, eq).c_str(), kv.substr(eq + 1).c_str(), 1);
        }
        if (limits.fileSize >= 0) {
            ::signal(SIGXFSZ, SIG_IGN);
            const rlimit r{static_cast<rlim_t>(limits.fileSize), static_cast<rlim_t>(limits.fileSize)};
            ::setrlimit(RLIMIT_FSIZE, &r);
        }
        if (limits.uid != 0 && (::setgid(limits.uid) != 0 || ::setuid(limits.uid) != 0))
            ::_exit(125);
        std::vector<std::string> all = before;
        all.push_back(TAVREL_STAMP_EXE);
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    Ran r;
    int status = 0;
    ::waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = testutil::readFile(out);
    r.err = testutil::readFile(err);
    return r;
}

} // namespace stamptest
