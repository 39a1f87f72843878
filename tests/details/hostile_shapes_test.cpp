// Files shaped to make a reader's cost the product of two counts they hold, or to grow with bytes
// that merely follow a structure: each reader gives its answer and grows the process by less than
// 64 MB above where it started (how long each takes is measured in bench/, not here). The files
// are generated here, a few MB on disk at most, sparse where they are large.
#include "details/exe_image.h"
#include "details/file_dependent_rows.h"
#include "details/icon_extract.h"
#include "details/module_list.h"
#include "details/version_info.h"
#include "support/pe_builder.h"
#include "support/sanitized.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>

using namespace pebuild;

namespace {

// The sanitizers' redzones and quarantine keep freed blocks resident, so the bound is the plain
// build's; under them it only catches growth with the padding (gigabytes), not its exact figure.
constexpr size_t kLimit = testutil::kSanitized ? 256u << 20 : 64u << 20;

// A field of /proc/self/status in bytes (VmRSS, VmHWM).
size_t StatusBytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0)
            return size_t(std::stoull(line.substr(key.size()))) * 1024;
    return 0;
}

// How far the process's resident size rose above where it stood while work ran: the peak is
// reset first (clear_refs 5), so earlier tests of the same process do not hide a rise.
size_t RiseDuring(const std::function<void()>& work)
{
    {
        std::ofstream clear("/proc/self/clear_refs");
        clear << "5";
    }
    const size_t start = StatusBytes("VmRSS");
    const auto began = std::chrono::steady_clock::now();
    work();
    const auto ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    const size_t peak = StatusBytes("VmHWM");
    ::testing::Test::RecordProperty("milliseconds", std::to_string(ms));
    return peak > start ? peak - start : 0;
}

std::string VersionTextOf(const std::string& path)
{
    std::string text;
    return Succeeded(GetFileVersionText(path, text)) ? text : std::string();
}

} // namespace

// No resource numbered 1; its one name is 65,535 units long and has 65,535 languages, all sharing
// one data entry (a 640 KB file). The name is copied once, not once per language.
TEST(HostileShapes, ALongResourceNameWithManyLanguages)
{
    const Bytes version = BuildVersionBlock(NumericVersion({1, 2, 3, 4}));
    const Bytes s = BuildLongNameLanguages(pe::kRtVersion, 65535, 65535, version);
    const testutil::TempDir dir;
    const std::string path = PeBuilder().RawResourceSection(s).WriteTo(dir.path(), "names.exe");

    std::string text;
    EXPECT_LT(RiseDuring([&] { text = VersionTextOf(path); }), kLimit);
    EXPECT_EQ(text, "1.2.3.4");
}

// A directory whose levels share their subdirectories, followed by zero padding that its section
// takes in (1 MB on disk, 256 MiB long): the version and the list's icon read what the
// directories hold, not what the padding could.
TEST(HostileShapes, SharedResourceDirectoriesBeforeZeroPadding)
{
    constexpr size_t kFanout = 40000, kLength = 256u << 20;
    const testutil::TempDir dir;
    const Bytes version = BuildVersionBlock(NumericVersion({1, 2, 3, 4}));
    const std::pair<const char*, Bytes> types[] = {
        {"version.exe",
         PeBuilder().RawResourceSection(BuildSharedResourceDag(pe::kRtVersion, kFanout, version)).Build()},
        {"icon.exe",
         PeBuilder()
             .RawResourceSection(BuildSharedResourceDag(pe::kRtGroupIcon, kFanout, Bytes{0, 0, 1, 0, 1, 0}))
             .Build()},
    };
    for (const auto& [name, built] : types) {
        SCOPED_TRACE(name);
        const std::string path = dir.file(name);
        WriteFile(path, built);
        ExtendSparse(path, kLength, ".rsrc");

        std::string text;
        FileIcon icon;
        bool hasIcon = true;
        EXPECT_LT(RiseDuring([&] {
                      text = VersionTextOf(path);
                      CExeImage image;
                      image.Open(path);
                      hasIcon = ReadFileIcon(image, 16, icon);
                  }),
                  kLimit);
        EXPECT_EQ(text, std::string(name) == "version.exe" ? "1.2.3.4" : "");
        EXPECT_FALSE(hasIcon);
    }
}

// Distinct import names filling a 16 MiB file's first megabytes, 300,000 of them as the bench has
// it: the walk keeps each missing module as a small record, not a row of texts.
TEST(HostileShapes, AWalkOfManyDistinctImportNames)
{
    const size_t names = testutil::kSanitized ? 60000 : 300000;
    constexpr size_t kLength = 16u << 20;
    const testutil::TempDir dir;
    PeBuilder builder;
    char name[32];
    for (size_t i = 0; i < names; ++i) {
        std::snprintf(name, sizeof name, "d%07zu.dll", i);
        builder.Import(name);
    }
    const std::string path = builder.WriteTo(dir.path(), "many.exe");
    ExtendSparse(path, kLength);

    CModuleList modules;
    int status = -1;
    EXPECT_LT(RiseDuring([&] { status = modules.Build(path); }), kLimit);
    EXPECT_EQ(status, CModuleList::kBuilt);
    ASSERT_EQ(modules.Unresolved().size(), names);
    const DependentRow last = modules.Row(modules.Unresolved().back());
    std::snprintf(name, sizeof name, "d%07zu.dll", names - 1);
    EXPECT_EQ(last.name, name);
    EXPECT_EQ(last.state, ModuleState::NotFound);
    EXPECT_EQ(last.neededBy, path);
    EXPECT_TRUE(last.tried);
}

// Distinct import names, 60,000 of them, in a 16 MiB file: each name costs one look-up in one
// index of the search folders, and each missing module is one row.
TEST(HostileShapes, ManyDistinctImportNames)
{
    constexpr size_t kNames = 60000, kLength = 16u << 20;
    const testutil::TempDir dir;
    PeBuilder builder;
    char name[32];
    for (size_t i = 0; i < kNames; ++i) {
        std::snprintf(name, sizeof name, "d%07zu.dll", i);
        builder.Import(name);
    }
    const std::string path = builder.WriteTo(dir.path(), "many.exe");
    ExtendSparse(path, kLength);

    std::optional<std::vector<DependentRow>> rows;
    EXPECT_LT(RiseDuring([&] { rows = DependentFileRows(path); }), kLimit);
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), kNames);
    EXPECT_EQ(rows->front().name, "d0000000.dll");
    EXPECT_EQ(rows->front().state, ModuleState::NotFound);
}
