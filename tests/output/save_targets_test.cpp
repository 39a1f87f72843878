// Files the user names in a save dialog are written however long their path: Export, Save File
// List and Print to File into a folder far past PATH_MAX, new and then replacing the earlier file, and what
// they wrote reads back the same as beside a short path.
#include "app/main_frame.h"
#include "core/process_state.h"
#include "core/recent_files.h"
#include "core/tavrel_doc.h"
#include "filelist/tavrel_view.h"
#include "gathering/file_list_file.h"
#include "kit/app_services.h"
#include "kit/prompts.h"
#include "output/export_writer.h"
#include "output/print_prompts.h"
#include "output_fixture.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"
#include "support/full_file_system.h"
#include "support/test_util.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> NamesIn(const std::string& folder)
{
    std::vector<std::string> names;
    ForEachFolderEntry(folder, [&](const FolderEntry& e) {
        names.push_back(e.data.cFileName);
        return true;
    });
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace

TEST(LongPathTargets, ExportAndSaveFileListWriteAndReadBackFarPastPathMax)
{
    CAppServices services; // the printer of the test
    ScopedProcessState state;
    testutil::TempDir dir;
    const std::string level(100, 'd');
    const std::string deep = testutil::makeDeepFolder(dir.path(), level, 50);
    ASSERT_GT(deep.size(), size_t{PATH_MAX});
    testutil::writeFileAt(deep + "/a.exe", "MZ");
    testutil::writeFileAt(deep + "/b.txt", "text");

    CRecentFileList recent;
    CTavrelDoc doc(&recent);
    CMainFrame frame(&doc, nullptr, &recent);
    CTavrelView& view = *frame.ActiveView();
    QString answer;
    QStringList messages;
    prompts::SetFolderDialogHandler([&](QWidget*, const QString&, const QString&) { return answer; });
    prompts::SetFileDialogHandler(
        [&](QWidget*, const prompts::FileDialogRequest&) { return QStringList{answer}; });
    prompts::SetMessageHandler([&](QWidget*, const QString& text, const QString&) { messages << text; });
    printprompts::SetPrinterQuery([] { return false; });
    answer = QFile::decodeName(deep.c_str());
    ASSERT_TRUE(frame.RouteCommand(ID_OPEN_FOLDER));
    ASSERT_EQ(view.List().GetItemCount(), 2);

    struct Case {
        unsigned command;
        const char* name;
        // The same text written beside a short path, to compare with; none for a PDF, which
        // holds the moment it was made.
        std::function<void(const std::string&)> writeShort;
    };
    const Case cases[] = {
        {ID_EXPORT, "out.dat",
         [&](const std::string& to) {
             WriteExportFile(to, view.List(), Process().ExportPath != 0, Process().Formats());
         }},
        {ID_SAVE_FILE_LIST, "list.flt", [&](const std::string& to) { WriteFileList(to, view.List()); }},
        {ID_FILE_PRINT, "pages.pdf", nullptr}, // to a file: there is no printer
    };
    std::vector<std::string> expectedNames{"a.exe", "b.txt"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string target = deep + "/" + c.name;
        const std::string reference = dir.file(std::string("short-") + c.name);
        if (c.writeShort)
            c.writeShort(reference);
        expectedNames.push_back(c.name);
        std::sort(expectedNames.begin(), expectedNames.end());
        for (const char* round : {"new", "replacing"}) {
            SCOPED_TRACE(round);
            if (std::string(round) == "replacing")
                testutil::writeFileAt(target, "an earlier file, longer than what replaces it\n\n\n\n");
            messages.clear();
            answer = QFile::decodeName(target.c_str());
            ASSERT_TRUE(frame.RouteCommand(c.command));
            EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
            const std::string written = testutil::readFileAt(target);
            if (c.writeShort)
                EXPECT_TRUE(written == testutil::readFile(reference)); // too long to print
            else
                EXPECT_EQ(written.substr(0, 5), "%PDF-");
            EXPECT_EQ(NamesIn(deep), expectedNames); // the new file beside it was renamed, not left
        }
    }

    // The saved list is the view's list file now, and Open File List reads it back into rows.
    EXPECT_TRUE(view.ListFile() == deep + "/list.flt");
    ASSERT_TRUE(frame.RouteCommand(ID_REMOVE_ALL_ITEMS));
    ASSERT_EQ(view.List().GetItemCount(), 0);
    answer = QFile::decodeName((deep + "/list.flt").c_str());
    ASSERT_TRUE(frame.RouteCommand(ID_OPEN_FILE_LIST));
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(view.List().GetItemCount(), 2);
    EXPECT_TRUE(view.List().GetItemData(0)->PathString() == deep + "/a.exe"); // too long to print

    prompts::SetFolderDialogHandler(nullptr);
    prompts::SetFileDialogHandler(nullptr);
    prompts::SetMessageHandler(nullptr);
    printprompts::SetPrinterQuery(nullptr);
    // The temporary folder's own removal takes whole paths; rm walks relative to each folder.
    EXPECT_EQ(std::system(("rm -rf '" + dir.path() + "/" + level + "'").c_str()), 0);
}

// A target with a second hard link can only be written in place. On a full file system the new
// text has no room: each writer refuses, says why, leaves the earlier bytes as they were, and the
// status line no longer tells of the save before; once there is room it names what was written.
TEST(FullFileSystemTargets, AHardLinkedTargetKeepsItsBytesWhenThereIsNoRoom)
{
    CAppServices services; // the printer of the test
    ScopedProcessState state;
    testutil::TempDir dir;
    CRecentFileList recent;
    CTavrelDoc doc(&recent);
    CMainFrame frame(&doc, nullptr, &recent);
    CTavrelView& view = *frame.ActiveView();
    // Past the 16 KiB the full file system may hold, in every writer's form.
    for (int i = 0; i < 400; ++i)
        outputtest::AddRow(view.List(),
                           {"/release/a folder of some length/file number " + std::to_string(i) + ".dll",
                            uint64_t(i) * 4099, 1704067200, 1704067200, 1704067200});
    QString answer;
    QStringList messages;
    prompts::SetFileDialogHandler(
        [&](QWidget*, const prompts::FileDialogRequest&) { return QStringList{answer}; });
    prompts::SetMessageHandler([&](QWidget*, const QString& text, const QString&) { messages << text; });
    printprompts::SetPrinterQuery([] { return false; });

    struct Case {
        unsigned command;
        const char* name;
        const char* saved; // how the status line begins after a save that worked
    };
    for (const Case& c : {Case{ID_EXPORT, "out.dat", "Exported 400 files to "},
                          Case{ID_SAVE_FILE_LIST, "list.flt", "Saved a list of 400 files to "},
                          Case{ID_FILE_PRINT, "pages.pdf", "Printed "}}) {
        SCOPED_TRACE(c.name);
        const std::string folder = dir.mkdir(std::string("full-") + c.name);
        const std::string earlier = "the earlier file, which must survive\r\n";
        const std::string target = folder + "/" + c.name;
        std::string expectedReason = "File too large";
        {
            testutil::FullFileSystem fs(folder);
            testutil::writeFileAt(target, earlier);
            ASSERT_EQ(::link(target.c_str(), (folder + "/second name").c_str()), 0);
            if (fs.mounted()) {
                // Room left for one page: a copy of the earlier bytes, not the new text.
                testutil::writeFileAt(folder + "/filler", std::string(8192, 'f'));
                expectedReason = "No space left on device";
            }
            fs.Fill();
            frame.SetMessageText(QStringLiteral("Saved a list of 3 files to /elsewhere"));
            messages.clear();
            answer = QFile::decodeName(target.c_str());
            ASSERT_TRUE(frame.RouteCommand(c.command));
            ASSERT_EQ(messages.size(), 1);
            EXPECT_EQ(messages[0].toStdString(), target + " could not be written: " + expectedReason + ".");
            EXPECT_EQ(frame.MessageText(), messages[0]) << "the earlier success is no longer shown";
            EXPECT_TRUE(testutil::readFile(target) == earlier) << "the old bytes are as they were";
            EXPECT_EQ(testutil::readFile(folder + "/second name"), testutil::readFile(target));
        }
        // With room (the folder without the full file system over it): written through both names,
        // and the status line says what was written.
        testutil::writeFileAt(target, earlier);
        ASSERT_EQ(::link(target.c_str(), (folder + "/second name").c_str()), 0);
        messages.clear();
        ASSERT_TRUE(frame.RouteCommand(c.command));
        EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(frame.MessageText().startsWith(QString::fromUtf8(c.saved)))
            << frame.MessageText().toStdString();
        EXPECT_TRUE(frame.MessageText().endsWith(answer)) << frame.MessageText().toStdString();
        EXPECT_NE(testutil::readFile(target), earlier);
        EXPECT_TRUE(testutil::readFile(folder + "/second name") == testutil::readFile(target));
    }

    prompts::SetFileDialogHandler(nullptr);
    prompts::SetMessageHandler(nullptr);
    printprompts::SetPrinterQuery(nullptr);
}
