#include "gather_fixture.h"
#include "gathering/dropped_paths.h"
#include "gathering/gather_sources.h"
#include "gathering/gatherer.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using gathertest::RowPathSet;
using testutil::TempDir;

namespace {

struct DropResult {
    std::set<std::string> rows;
    std::vector<std::string> recent;
};

DropResult Drop(const std::vector<std::string>& paths, GatherOptions options, CFileList* into = nullptr)
{
    CFileList local;
    CFileList& files = into ? *into : local;
    DropResult r;
    CGatherer gatherer(files, options, [&](const std::string& p) { r.recent.push_back(p); });
    AddDroppedPaths(gatherer, paths);
    gatherer.Finish(Process().Order);
    r.rows = RowPathSet(files);
    return r;
}

} // namespace

TEST(DroppedItems, FilesAlwaysFoldersOnlyWhenWalkingSubfolders)
{
    TempDir dir;
    const std::string one = dir.write("one.txt"), two = dir.write("two.txt");
    const std::string inside = dir.write("folder/in.exe"), deeper = dir.write("folder/sub/deep.txt");
    const std::vector<std::string> drop = {two, dir.file("folder"), one};

    DropResult flat = Drop(drop, {false, false});
    EXPECT_EQ(flat.rows, (std::set<std::string>{one, two}));
    EXPECT_EQ(flat.recent, (std::vector<std::string>{two, one})); // the drop's order; last is newest

    DropResult deep = Drop(drop, {true, false});
    EXPECT_EQ(deep.rows, (std::set<std::string>{one, two, inside, deeper}));
    EXPECT_EQ(deep.recent, (std::vector<std::string>{two, one})); // walked files are not recent files

    // The executables filter applies inside a dropped folder, never to a dropped file.
    DropResult filtered = Drop(drop, {true, true});
    EXPECT_EQ(filtered.rows, (std::set<std::string>{one, two, inside}));
}

TEST(DroppedItems, HiddenMissingAndSpecialItemsAddNothing)
{
    TempDir dir;
    dir.write(".hidden.txt");
    dir.write(".hiddenfolder/visible.txt");
    ASSERT_TRUE(gathertest::MakeFifo(dir.file("fifo")));
    const DropResult r = Drop({dir.file(".hidden.txt"), dir.file(".hiddenfolder"), dir.file("gone"),
                               dir.file("fifo"), dir.file("a*"), "", "/dev/null"},
                              {true, false});
    EXPECT_TRUE(r.rows.empty());
    EXPECT_TRUE(r.recent.empty());
}

TEST(DroppedItems, HiddenItemsAndFilesAreTakenWhenAsked)
{
    TempDir dir;
    const std::string named = dir.write(".named.txt");
    const std::string inHidden = dir.write(".hiddenfolder/.also.txt");
    const std::string visible = dir.write(".hiddenfolder/visible.txt");
    GatherOptions options{true, false};
    options.takeHidden = true;
    const DropResult r = Drop({named, dir.file(".hiddenfolder")}, options);
    EXPECT_EQ(r.rows, (std::set<std::string>{named, inHidden, visible}));
}

TEST(DroppedItems, LinkedFolderNamedByTheUserIsWalked)
{
    TempDir dir;
    dir.write("real/f.txt");
    ASSERT_TRUE(gathertest::MakeSymlink(dir.file("real"), dir.file("link")));
    EXPECT_EQ(Drop({dir.file("link")}, {true, false}).rows, (std::set<std::string>{dir.file("link/f.txt")}));
}

TEST(DroppedItems, ListedFileIsRefreshedAndBecomesNewestRecentFile)
{
    TempDir dir;
    const std::string a = dir.write("a.txt", "1"), b = dir.write("b.txt");
    CFileList files;
    Drop({a, b}, {false, false}, &files);
    dir.write("a.txt", "12345");
    const DropResult again = Drop({a}, {false, false}, &files);
    EXPECT_EQ(files.List().GetItemCount(), 2);
    EXPECT_EQ(again.recent, std::vector<std::string>{a});
    EXPECT_EQ(files.List().GetItemData(files.List().FindByPath(a))->m_nSize, 5u);
}

TEST(DroppedItems, FileUrlsGiveThePathBytes)
{
    const QList<QUrl> urls = {
        QUrl(QStringLiteral("file:///tmp/with%20space.txt")),
        QUrl(QStringLiteral("file:///tmp/bad%FF%FEname")),
        QUrl(QStringLiteral("file://localhost/tmp/q%22uote%27.txt")),
        QUrl(QStringLiteral("https://example.org/x.txt")),
        QUrl(QStringLiteral("file://otherhost/share/x.txt")),
        QUrl::fromLocalFile(QStringLiteral("/tmp/ünï code#1?.txt")),
    };
    EXPECT_EQ(LocalPathsOfUrls(urls),
              (std::vector<std::string>{"/tmp/with space.txt", "/tmp/bad\xff\xfename", "/tmp/q\"uote'.txt",
                                        "/tmp/ünï code#1?.txt"}));
}
TEST(Gathering, ProgressIsToldAtMostOncePerInterval)
{
    // Each file costs at least a millisecond here, so the gather lasts over a second.
    TempDir dir;
    std::vector<std::string> paths;
    for (int i = 0; i < 1000; ++i)
        paths.push_back(dir.write("f" + std::to_string(i)));
    std::vector<std::pair<int, std::chrono::steady_clock::time_point>> told;
    CFileList files;
    CGatherer gatherer(
        files, {false, false},
        [](const std::string&) { std::this_thread::sleep_for(std::chrono::milliseconds(1)); },
        [&](int added) { told.emplace_back(added, std::chrono::steady_clock::now()); });
    for (const std::string& p : paths)
        gatherer.AddNamedItem(p);
    gatherer.Finish(Process().Order);
    ASSERT_GE(told.size(), 2u);
    for (size_t i = 1; i < told.size(); ++i) {
        EXPECT_GT(told[i].first, told[i - 1].first);
        EXPECT_GE(told[i].second - told[i - 1].second, CGatherer::kProgressInterval);
    }
}
