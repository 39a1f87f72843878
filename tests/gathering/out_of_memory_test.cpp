// A gather that runs out of memory: the command ends with a message, and the list, the recent
// files and the settings stay as they were.
#include "app/main_frame.h"
#include "core/process_state.h"
#include "core/recent_files.h"
#include "core/settings.h"
#include "core/tavrel_doc.h"
#include "filelist/tavrel_view.h"
#include "gather_fixture.h"
#include "kit/prompts.h"
#include "res/resource_ids.h"
#include "support/allocation_failure.h"
#include "support/test_util.h"

#include <QFile>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using gathertest::RowPaths;
using testutil::TempDir;

namespace {

struct Snapshot {
    std::vector<std::string> paths;
    std::vector<uint64_t> sizes;
    std::vector<std::string> recent;
    std::string openFileFolder, openFileListFolder;
    int nextImageIndex;
    bool operator==(const Snapshot&) const = default;
};

Snapshot Take(CMainFrame& frame, const CRecentFileList& recent)
{
    Snapshot s;
    const CListControl& list = frame.ActiveView()->List();
    s.paths = RowPaths(frame.ActiveView()->FileList());
    for (int i = 0; i < list.GetItemCount(); ++i)
        s.sizes.push_back(list.GetItemData(i)->m_nSize);
    s.recent = recent.Entries();
    s.openFileFolder = Process().OpenFileFolder;
    s.openFileListFolder = Process().OpenFileListFolder;
    s.nextImageIndex = Process().NextImageIndex;
    return s;
}

} // namespace

TEST(OutOfMemory, AGatherThatRunsOutLeavesTheListAndSettingsAsTheyWere)
{
    ScopedProcessState state;
    TempDir dir;
    for (int i = 0; i < 3; ++i)
        dir.write("listed/kept" + std::to_string(i) + ".exe", "x");
    for (int i = 0; i < 1500; ++i)
        dir.write("big/file" + std::to_string(i) + (i % 3 ? ".txt" : ".exe"), "");
    dir.write("list.flt", dir.file("listed/kept0.exe") + "\n" + dir.file("big/file1.txt") + "\n");

    QString folderAnswer;
    QStringList messages;
    prompts::SetFolderDialogHandler([&](QWidget*, const QString&, const QString&) { return folderAnswer; });
    prompts::SetFileDialogHandler([&](QWidget*, const prompts::FileDialogRequest&) {
        return QStringList{QFile::decodeName(dir.file("list.flt").c_str())};
    });
    prompts::SetMessageHandler([&](QWidget*, const QString& text, const QString&) { messages << text; });
    Process().DeepFileOpen = 1;

    struct Case {
        unsigned command;
        const char* name;
    };
    const Case commands[] = {
        {ID_OPEN_FOLDER, "Open Folder"},       // a walk that also refreshes the listed rows
        {ID_OPEN_FILE_LIST, "Open File List"}, // named items
    };
    int failures = 0;
    for (const Case& c : commands)
        for (long failAt : {0L, 20L, 100L, 400L, 1200L}) {
            SCOPED_TRACE(std::string(c.name) + " failing at allocation " + std::to_string(failAt));
            CRecentFileList recent;
            CTavrelDoc doc(&recent);
            CMainFrame frame(&doc, nullptr, &recent);
            for (int i = 0; i < 3; ++i)
                dir.write("listed/kept" + std::to_string(i) + ".exe", "x");
            folderAnswer = QFile::decodeName(dir.file("listed").c_str());
            ASSERT_TRUE(frame.RouteCommand(ID_OPEN_FOLDER));
            ASSERT_EQ(frame.ActiveView()->List().GetItemCount(), 3);
            // The listed files grow on disk: a gather that refreshes them must put their sizes back.
            for (int i = 0; i < 3; ++i)
                dir.write("listed/kept" + std::to_string(i) + ".exe", "grown");
            const Snapshot before = Take(frame, recent);

            folderAnswer = QFile::decodeName(dir.path().c_str());
            messages.clear();
            testutil::FailAllocationAfter(failAt);
            frame.RouteCommand(c.command);
            const bool failed = testutil::AllocationFailed();
            if (!failed) {
                EXPECT_TRUE(messages.isEmpty()); // done before the failure came
                continue;
            }
            ++failures;
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].toStdString(), std::string("Not enough memory to finish: ") + c.name);
            EXPECT_TRUE(Take(frame, recent) == before);
        }
    EXPECT_GE(failures, 6);
    prompts::SetFolderDialogHandler(nullptr);
    prompts::SetFileDialogHandler(nullptr);
    prompts::SetMessageHandler(nullptr);
}
