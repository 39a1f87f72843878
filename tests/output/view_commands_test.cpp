// The view's Export and print commands and the application's Print Setup, reached by their
// command numbers as the menus send them.
#include "app/command_routes.h"
#include "app/main_frame.h"
#include "app/tavrel_app.h"
#include "core/recent_files.h"
#include "core/tavrel_doc.h"
#include "filelist/tavrel_view.h"
#include "kit/app_services.h"
#include "kit/prompts.h"
#include "output/list_print.h"
#include "output/output_commands.h"
#include "output/print_prompts.h"
#include "output_fixture.h"
#include "res/resource_ids.h"
#include "support/test_util.h"

#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <gtest/gtest.h>

#include <filesystem>

using outputtest::AddRow;

namespace {

// Sends the export, print, preview and print setup commands by number and checks what they write
// or show, with handlers standing in for the dialogs. The fixture's tests call a bare view, or the
// application object, directly, while the last test goes through a main frame to see the status
// line and the message box. The handlers are shared by the whole process, so each test installs
// its own and clears them at the end.
class ViewCommandsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
            AddRow(view.List(), {"/d/f" + std::to_string(i), 1, 1704067200, 1704067200, 1704067200});
        // Reads target when the dialog would open, so a test sets target before it sends each
        // command.
        prompts::SetFileDialogHandler([this](QWidget* parent, const prompts::FileDialogRequest&) {
            parents.push_back(parent);
            return QStringList{QString::fromStdString(target)};
        });
        // With no printer, the print commands ask for a file name through the handler above and
        // write a PDF there.
        printprompts::SetPrinterQuery([] { return false; });
    }
    void TearDown() override
    {
        // These lambdas capture the fixture or a test's locals, so none may stay installed once
        // those are gone.
        prompts::SetFileDialogHandler(nullptr);
        printprompts::SetPrinterQuery(nullptr);
        printprompts::SetPreviewHandler(nullptr);
        printprompts::SetPageSetupHandler(nullptr);
    }
    CAppServices services; // the printer of the test
    testutil::TempDir dir;
    std::string target;
    std::vector<QWidget*> parents;
    CTavrelView view{ViewSetup()};
};

TEST_F(ViewCommandsTest, ExportAndPrintWriteTheirFiles)
{
    target = dir.file("list.dat");
    ASSERT_TRUE(view.OnCmdMsg(ID_EXPORT));
    EXPECT_TRUE(testutil::readFile(target).starts_with("File Name\t"));

    // A new name for each pass, so the second command can't pass on the PDF the first one left.
    for (unsigned id : {ID_FILE_PRINT, ID_FILE_PRINT_DIRECT}) {
        target = dir.file("list" + std::to_string(id) + ".pdf");
        ASSERT_TRUE(view.OnCmdMsg(id));
        EXPECT_TRUE(testutil::readFile(target).starts_with("%PDF")) << id;
    }
    EXPECT_GT(ListPrintState(view).m_measures.m_nPrintLinesPerPage, 0);
    EXPECT_FALSE(ListPrintState(view).m_fontPrint); // fonts live only while a job runs
    // One export and two prints make three dialogs, each opened with the view as its parent.
    EXPECT_EQ(parents, (std::vector<QWidget*>(3, &view)));
}

TEST_F(ViewCommandsTest, PreviewAndPrintSetupRunTheirWindows)
{
    int pages = 0;
    QString title;
    printprompts::SetPreviewHandler([&](QPrintPreviewDialog& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        // Renders the pages now, since the dialog is never shown; the page count is only valid
        // after that.
        widget->updatePreview();
        pages = widget->pageCount();
        title = dialog.windowTitle();
    });
    // A stale name on the shared printer: a window title taken from it would fail the check below.
    AppPrinter().setDocName(QStringLiteral("an earlier job.flt")); // the last job printed
    ASSERT_TRUE(view.OnCmdMsg(ID_FILE_PRINT_PREVIEW));
    EXPECT_EQ(pages, 1);
    EXPECT_TRUE(title.contains(QStringLiteral("Tavrel — 3 files"))) << title.toStdString(); // the list shown

    QPrinter* setUp = nullptr;
    printprompts::SetPageSetupHandler([&](QWidget*, QPrinter& printer) {
        setUp = &printer;
        return true;
    });
    CTavrelApp app;
    ASSERT_TRUE(app.OnCmdMsg(ID_FILE_PRINT_SETUP));
    // Compares addresses: the setup must change the same printer object the print jobs use, not a
    // copy.
    EXPECT_EQ(setUp, &AppPrinter());
}

TEST(ExportFromTheFrame, SuccessIsAStatusLineAndFailureAMessage)
{
    testutil::TempDir dir;
    CRecentFileList recent;
    CTavrelDoc doc(&recent);
    CMainFrame frame(&doc, nullptr, &recent);
    for (int i = 0; i < 3; ++i)
        AddRow(frame.ActiveView()->List(),
               {"/d/f" + std::to_string(i), 1, 1704067200, 1704067200, 1704067200});
    std::string target = dir.file("report.txt");
    prompts::SetFileDialogHandler([&](QWidget*, const prompts::FileDialogRequest&) {
        return QStringList{QString::fromStdString(target)};
    });
    QStringList messages;
    prompts::SetMessageHandler([&](QWidget*, const QString& text, const QString&) { messages << text; });

    ASSERT_TRUE(frame.RouteCommand(ID_EXPORT));
    EXPECT_EQ(frame.MessageText().toStdString(), "Exported 3 files to " + target);
    EXPECT_TRUE(messages.isEmpty());

    // The folder "missing" is never created, so opening the target fails.
    target = dir.file("missing/report.txt");
    frame.SetMessageText(QStringLiteral("before"));
    ASSERT_TRUE(frame.RouteCommand(ID_EXPORT));
    const std::string failed = target + " could not be written: No such file or directory.";
    // The list was still empty after the first export, so equality also proves that exactly one
    // message came.
    EXPECT_EQ(messages, QStringList{QString::fromStdString(failed)});
    EXPECT_EQ(frame.MessageText().toStdString(), failed) << "the earlier success is no longer shown";
    prompts::SetFileDialogHandler(nullptr);
    prompts::SetMessageHandler(nullptr);
}

} // namespace
