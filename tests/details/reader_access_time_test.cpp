#include "details/icon_extract.h"
#include "details/module_list.h"
#include "details/version_info.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

using namespace pebuild;

// Looking at a file must not move the date the program exists to set: under relatime the first
// read of a file whose last access is older than its last change would reset it to now.
TEST(Readers, LeaveTheLastAccessDateOfWhatTheyRead)
{
    testutil::TempDir dir;
    const std::string dll = PeBuilder().Version(NumericVersion({1, 0, 0, 0})).WriteTo(dir.path(), "lib.dll");
    const std::string exe = PeBuilder()
                                .Import("lib.dll")
                                .Version(NumericVersion({2, 0, 0, 0}))
                                .IconGroup(1, {MakeDib(16, 16, 8, TestPattern)})
                                .WriteTo(dir.path(), "app.exe");
    const int64_t accessed = 1000000000, modified = 1500000000;
    for (const std::string& path : {dll, exe})
        ASSERT_TRUE(testutil::setUnixTimes(path, accessed, modified));

    std::string text;
    EXPECT_EQ(GetFileVersionText(exe, text), win::kOk);
    FileIcon icon;
    EXPECT_TRUE(ExtractFirstIcon(exe, false, icon));
    CModuleList list;
    EXPECT_EQ(list.Build(exe), CModuleList::kBuilt);
    EXPECT_EQ(list.GetCount(), 2u);

    for (const std::string& path : {dll, exe}) {
        struct stat st;
        ASSERT_EQ(::stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_atime, accessed) << path;
    }
}
