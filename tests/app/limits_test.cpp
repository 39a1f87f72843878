// Open File List in the whole program under an address-space limit: each run either finishes or
// ends with "Not enough memory to finish: Open File List" and an empty list (the rows it added
// taken back), and no run hangs (a pool thread or a helper that cannot start is no reason to
// wait forever). Twenty runs of each, several at a time, each given a bounded time.
#include "support/sanitized.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using testutil::kSanitized;

#ifdef TAVREL_OPEN_LIST_PROBE
const char* const kProbe = TAVREL_OPEN_LIST_PROBE;
#else
const char* const kProbe = "";
#endif

constexpr int kRuns = 20;
constexpr int kAtOnce = 5;
constexpr auto kBound = std::chrono::seconds(90);

struct Run {
    pid_t pid = -1;
    int out = -1;
    std::chrono::steady_clock::time_point started;
    std::string output;
    bool hung = false;
    bool exited = false;
};

void ReadAll(Run& run)
{
    char buffer[4096];
    ssize_t n = 0;
    while ((n = ::read(run.out, buffer, sizeof buffer)) > 0)
        run.output.append(buffer, static_cast<size_t>(n));
}

Run Start(const std::vector<std::string>& argv)
{
    Run run;
    int pipe[2];
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return run;
    run.pid = ::fork();
    if (run.pid == 0) {
        ::dup2(pipe[1], 1);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 2);
        std::vector<char*> args;
        for (const std::string& a : argv)
            args.push_back(const_cast<char*>(a.c_str()));
        args.push_back(nullptr);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(pipe[1]);
    run.out = pipe[0];
    ::fcntl(run.out, F_SETFL, O_NONBLOCK);
    run.started = std::chrono::steady_clock::now();
    return run;
}

// Runs the command kRuns times, kAtOnce at a time; a run past the bound is killed and counted hung.
std::vector<Run> RunMany(const std::vector<std::string>& argv)
{
    std::vector<Run> done;
    std::vector<Run> running;
    int started = 0;
    while (started < kRuns || !running.empty()) {
        while (started < kRuns && static_cast<int>(running.size()) < kAtOnce) {
            running.push_back(Start(argv));
            ++started;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        for (auto it = running.begin(); it != running.end();) {
            Run& run = *it;
            ReadAll(run);
            int status = 0;
            const pid_t ended = run.pid > 0 ? ::waitpid(run.pid, &status, WNOHANG) : -1;
            const bool late = std::chrono::steady_clock::now() - run.started > kBound;
            if (ended == 0 && !late) {
                ++it;
                continue;
            }
            if (ended == 0) {
                ::kill(run.pid, SIGKILL);
                ::waitpid(run.pid, &status, 0);
                run.hung = true;
            }
            run.exited = ended == run.pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
            ReadAll(run);
            ::close(run.out);
            done.push_back(std::move(run));
            it = running.erase(it);
        }
    }
    return done;
}

// Each run finished with all the rows, or said it ran out of memory and kept none.
void ExpectDoneOrTheMessage(const std::vector<Run>& runs, int rows)
{
    const std::string done = "rows " + std::to_string(rows) + "\n";
    const std::string outOfMemory = "Not enough memory to finish: Open File List\nrows 0\n";
    int finished = 0;
    for (const Run& run : runs) {
        EXPECT_FALSE(run.hung) << "a run did not end within the bound";
        EXPECT_TRUE(run.exited) << run.output;
        EXPECT_TRUE(run.output == done || run.output == outOfMemory) << run.output;
        finished += run.output == done;
    }
    std::printf("%d of %zu runs finished, the rest ran out of memory\n", finished, runs.size());
}

class OpenFileListLimits : public ::testing::Test {
  protected:
    void SetUp() override
    {
        if (kSanitized)
            GTEST_SKIP() << "the sanitizer's shadow memory leaves no address space limit to test against";
        if (::access(kProbe, X_OK) != 0)
            GTEST_SKIP() << "the probe program was not built";
    }
    testutil::TempDir m_dir;
};

class SparseListLimits : public OpenFileListLimits, public ::testing::WithParamInterface<int> {};

// 2 GB of zeros that take no disk: one line with no end, read within a fixed buffer.
TEST_P(SparseListLimits, EachRunFinishesOrSaysItRanOutOfMemory)
{
    const std::string list = m_dir.file("zeros.flt");
    {
        const int fd = ::open(list.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
        ::close(fd);
    }
    if (::access("/usr/bin/prlimit", X_OK) != 0)
        GTEST_SKIP() << "prlimit is missing (Debian package util-linux)";
    const std::string limit = "--as=" + std::to_string(GetParam() * 1024 * 1024);
    ExpectDoneOrTheMessage(RunMany({"/usr/bin/prlimit", limit, kProbe, list}), 0);
}

INSTANTIATE_TEST_SUITE_P(MiB, SparseListLimits, ::testing::Values(384, 416, 512));

// 400,000 rows: 400 files reached through 1,000 links to their folder, every path its own row.
TEST_F(OpenFileListLimits, FourHundredThousandFilesWithinNinetySixMoreMiB)
{
    const std::string real = m_dir.mkdir("real");
    for (int i = 0; i < 400; ++i)
        testutil::writeFileAt(real + "/f" + std::to_string(i), "");
    const std::string list = m_dir.file("many.flt");
    {
        std::ofstream out(list, std::ios::binary);
        for (int a = 0; a < 1000; ++a) {
            const std::string alias = m_dir.file("a" + std::to_string(a));
            ASSERT_EQ(::symlink("real", alias.c_str()), 0);
            for (int i = 0; i < 400; ++i)
                out << alias << "/f" << i << "\r\n";
        }
        ASSERT_TRUE(out.good());
    }
    ExpectDoneOrTheMessage(RunMany({kProbe, list, "96"}), 400000);
}

} // namespace
