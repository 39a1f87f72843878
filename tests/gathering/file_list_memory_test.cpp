// Open File List of files no list should be: it reads them within a small, fixed amount of memory.
// Each read runs in a child process whose address space is capped at what it holds already plus a
// few megabytes, so that holding a whole line of such a file ends the child.
#include "filelist/file_list.h"
#include "gathering/gather_sources.h"
#include "gathering/gatherer.h"
#include "support/sanitized.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <functional>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using testutil::TempDir;

namespace {

using testutil::kSanitized;

size_t AddressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

// The exit status of job run in a child limited to its present address space plus extra bytes;
// -1 when the child was ended by a signal (an uncaught std::bad_alloc aborts).
int RunWithinAddressSpace(size_t extra, const std::function<int()>& job)
{
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit limit{AddressSpaceBytes() + extra, AddressSpaceBytes() + extra};
        if (::setrlimit(RLIMIT_AS, &limit) != 0)
            ::_exit(100);
        ::_exit(job());
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child)
        return -2;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Rows that Open File List of file gives, or -1 when it failed part-way.
int RowsOfFileList(const std::string& file)
{
    CFileList files;
    CGatherer gatherer(files, {});
    const FileListReadResult read = AddFileListLines(gatherer, file);
    gatherer.Finish(Process().Order);
    return read.complete ? files.List().GetItemCount() : -1;
}

} // namespace

TEST(FileListMemory, HugeLinesAreReadWithinAFewMegabytes)
{
    if (kSanitized)
        GTEST_SKIP() << "the sanitizer's shadow memory leaves no address space limit to test against";
    TempDir dir;
    const std::string listed = dir.write("listed.txt");

    // 2 GB of zeros that take no disk: one line with no end.
    const std::string zeros = dir.file("zeros.flt");
    {
        const int fd = ::open(zeros.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::ftruncate(fd, off_t{2} << 30), 0);
        ::close(fd);
    }
    // A 100 MB line, then a line naming a file: that one still counts.
    const std::string longLine = dir.file("long.flt");
    {
        std::ofstream out(longLine, std::ios::binary);
        const std::string block(1 << 20, 'x');
        for (int i = 0; i < 100; ++i)
            out << block;
        out << "\n" << listed << "\n";
        ASSERT_TRUE(out.good());
    }

    constexpr size_t kExtra = size_t{32} << 20;
    EXPECT_EQ(RunWithinAddressSpace(kExtra, [&] { return RowsOfFileList(zeros); }), 0);
    EXPECT_EQ(RunWithinAddressSpace(kExtra, [&] { return RowsOfFileList(longLine); }), 1);
}
