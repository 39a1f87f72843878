#include "platform/mapped_file.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <utility>

namespace {

using namespace std::string_literals;

// A mapping has one owner: it moves, and a copy does not compile.
static_assert(!std::is_copy_constructible_v<CMappedFile> && !std::is_copy_assignable_v<CMappedFile>);
static_assert(std::is_nothrow_move_constructible_v<CMappedFile> &&
              std::is_nothrow_move_assignable_v<CMappedFile>);

std::string Bytes(const CMappedFile& f)
{
    return {reinterpret_cast<const char*>(f.Data().data()), f.Size()};
}

TEST(MappedFile, MapsTheWholeFileWithoutMovingItsAccessDate)
{
    testutil::TempDir dir;
    std::string contents(100000, '\0');
    std::iota(contents.begin(), contents.end(), '\0');
    const std::string path = dir.write("image.dll", contents);
    // An access date older than the modified date is what a read under relatime would reset.
    ASSERT_TRUE(testutil::setUnixTimes(path, 1000000000, 1500000000));

    CMappedFile file;
    ASSERT_TRUE(file.Open(path));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_EQ(Bytes(file), contents);

    struct stat st {};
    ASSERT_EQ(::stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_atim.tv_sec, 1000000000);

    CMappedFile moved(std::move(file));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(file.Size(), 0u);
    EXPECT_EQ(Bytes(moved), contents);
    CMappedFile other;
    ASSERT_TRUE(other.Open(dir.write("small", "abc")));
    other = std::move(moved);
    EXPECT_EQ(Bytes(other), contents);
    other.Close();
    EXPECT_FALSE(other.IsOpen());
    EXPECT_TRUE(other.Data().empty());
}

TEST(MappedFile, EmptyFileOpensAndNonFilesFail)
{
    testutil::TempDir dir;
    CMappedFile file;
    ASSERT_TRUE(file.Open(dir.write("empty")));
    EXPECT_TRUE(file.IsOpen());
    EXPECT_TRUE(file.Data().empty());

    const std::string fifo = dir.file("pipe");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    for (const std::string& path : {dir.mkdir("folder"), fifo, std::string("/dev/null"), dir.file("missing"),
                                    dir.write("real", "r") + "\0/etc/passwd"s}) {
        EXPECT_FALSE(file.Open(path)) << path;
        EXPECT_FALSE(file.IsOpen());
        EXPECT_TRUE(file.Data().empty());
    }
}

} // namespace

// Another program may cut a file short while we read it (a build rewriting an .exe): the pages
// past the new end read as zeros instead of killing the program, and other files stay readable.
TEST(MappedFile, FileShortenedWhileMappedReadsZerosInsteadOfCrashing)
{
    testutil::TempDir dir;
    const long page = ::sysconf(_SC_PAGESIZE);
    const std::string path = dir.write("grows.bin", std::string(static_cast<size_t>(page) * 4, 'x'));
    CMappedFile f;
    ASSERT_TRUE(f.Open(path));
    ASSERT_EQ(::truncate(path.c_str(), 0), 0);
    const auto data = f.Data();
    size_t nonZero = 0;
    for (const uint8_t b : data)
        nonZero += b != 0;
    EXPECT_EQ(nonZero, 0u);
    f.Close();

    CMappedFile again;
    ASSERT_TRUE(again.Open(dir.write("other.bin", "MZ")));
    EXPECT_EQ(Bytes(again), "MZ");
}
