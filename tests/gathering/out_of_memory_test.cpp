// A gather that runs out of memory: the command ends with a message, and the list, the recent
// files and the settings stay as they were. The failure is injected by this program's operator
// new, which can be told to fail once, at a chosen allocation of the test's own thread.
#include "app/main_frame.h"
#include "app/process_state.h"
#include "app/prompts.h"
#include "app/recent_files.h"
#include "app/settings.h"
#include "app/tavrel_doc.h"
#include "filelist/tavrel_view.h"
#include "gather_fixture.h"
#include "res/resource_ids.h"
#include "support/test_util.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>
#include <vector>

namespace {
thread_local long t_allocationsLeft = -1; // -1: never fail
thread_local bool t_thrown = false;       // the failure came as std::bad_alloc
} // namespace

void* operator new(std::size_t size)
{
    if (t_allocationsLeft >= 0 && t_allocationsLeft-- == 0) {
        t_thrown = true;
        throw std::bad_alloc();
    }
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size)
{
    return operator new(size);
}
// The standard library asks for some memory without exceptions (stable_sort's buffer): those
// forms share the same counter and the same heap. Refused there, the caller copes (a stable sort
// sorts in place) and nothing has failed.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (t_allocationsLeft >= 0 && t_allocationsLeft-- == 0)
        return nullptr;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return operator new(size, std::nothrow);
}
void operator delete(void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    std::free(p);
}
void operator delete(void* p) noexcept
{
    std::free(p);
}
void operator delete[](void* p) noexcept
{
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept
{
    std::free(p);
}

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
            t_allocationsLeft = failAt;
            t_thrown = false;
            frame.RouteCommand(c.command);
            const bool failed = t_thrown;
            t_allocationsLeft = -1;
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
