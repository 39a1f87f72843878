#include "platform/mapped_file.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <numeric>
#include <sys/stat.h>
#include <utility>

namespace {

using namespace std::string_literals;

std::string Bytes(const CMappedFile& f) { return {reinterpret_cast<const char*>(f.Data().data()), f.Size()}; }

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

    struct stat st{};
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
