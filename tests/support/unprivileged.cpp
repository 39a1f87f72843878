/*
 * Forks a child that gives up root, runs the job there and sends its string back through a pipe.
 * Other changes the job makes in memory stay in the child, but without root they happen in the
 * caller.
 */
#include "support/unprivileged.h"

#include <grp.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testutil {

std::optional<std::string> RunUnprivileged(const std::function<std::string()>& job)
{
    if (::geteuid() != 0)
        return job();
    const passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        return std::nullopt;
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    int pipefd[2];
    if (::pipe(pipefd) != 0)
        return std::nullopt;
    const pid_t pid = ::fork();
    if (pid < 0)
        return std::nullopt;
    if (pid == 0) {
        ::close(pipefd[0]);
        // Groups are changed first, because after setuid the process no longer has the right to do
        // so.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(2);
        const std::string out = job();
        const char* p = out.data();
        size_t left = out.size();
        while (left > 0) {
            const ssize_t n = ::write(pipefd[1], p, left);
            if (n <= 0)
                ::_exit(3);
            p += n;
            left -= static_cast<size_t>(n);
        }
        ::_exit(0);
    }
    ::close(pipefd[1]);
    std::string out;
    char buf[4096];
    ssize_t n;
    // Draining the pipe comes before waitpid, since a child with more output than the pipe holds
    // would block in write and never exit.
    while ((n = ::read(pipefd[0], buf, sizeof buf)) > 0)
        out.append(buf, static_cast<size_t>(n));
    ::close(pipefd[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    return out;
}

} // namespace testutil
