// Printing through a real print system: a private CUPS scheduler of the test's own, on a socket in
// a temporary folder, with one queue that keeps each job's document in its spool folder. Skipped, with the
// reason, where the scheduler cannot be started.
#include "core/process_state.h"
#include "output/list_print.h"
#include "output/print_commands.h"

#include "core/settings.h"
#include "filelist/list_control.h"
#include "kit/app_services.h"
#include "kit/prompts.h"
#include "output/print_prompts.h"
#include "output_fixture.h"
#include "support/test_util.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFile>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QThread>
#include <QTimer>

#include <cups/cups.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

using outputtest::AddRow;
using outputtest::ScopedSetting;

namespace {

// Tests look for this name in the reported messages too, so it must be the name the queue is made
// with.
constexpr const char* kQueue = "tavrel-test";

// A printer that takes PDF as it is, with A4 as its default paper and US Letter beside it.
constexpr const char* kPpd = R"PPD(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "TAVREL.PPD"
*Manufacturer: "Test"
*Product: "(Test Printer)"
*ModelName: "Test Printer"
*ShortNickName: "Test Printer"
*NickName: "Test Printer"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: False
*DefaultColorSpace: Gray
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/pdf 0 -"
*OpenUI *PageSize/Media Size: PickOne
*OrderDependency: 10 AnySetup *PageSize
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion: PickOne
*OrderDependency: 10 AnySetup *PageRegion
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion Letter/US Letter: "<</PageSize[612 792]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4/A4: "18 36 577 806"
*ImageableArea Letter/US Letter: "18 36 594 756"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "595 842"
*PaperDimension Letter/US Letter: "612 792"
)PPD";
constexpr int64_t kJan2024 = 1704067200;

// Runs a tool to its end, for at most 30 seconds, and returns what it wrote. Errors arrive in the
// same text as normal output, so a failing lpadmin explains itself in the skip reason. A tool that
// crashed gives the exit code -1.
QString RunTool(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!process.waitForFinished(30000))
        process.kill();
    if (exitCode)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return QString::fromUtf8(process.readAll());
}

// A scheduler for this test program alone. CUPS_SERVER points every client in the process (ours
// and Qt's) and the admin commands at it.
class PrivateCups {
  public:
    // Each step that fails stores its reason in m_why and returns, which leaves m_ready false, and
    // SetUp then skips the tests with that reason. The order matters: folders and configuration
    // come before the daemon, its socket before lpadmin, and the PPD file before the queue made
    // from it.
    PrivateCups()
    {
        const char* daemon = "/usr/sbin/cupsd";
        if (access(daemon, X_OK) != 0 || access("/usr/sbin/lpadmin", X_OK) != 0) {
            m_why = "the CUPS scheduler (cups-daemon, cups-client) is not installed";
            return;
        }
        const std::string& root = m_dir.path();
        for (const char* sub : {"spool", "cache", "state", "log", "tmp"})
            std::filesystem::create_directories(root + "/" + sub);
        chmod(root.c_str(), 0755);
        m_socket = root + "/cups.sock";
        // The unnamed stream is closed at the end of the statement, so the file is complete before
        // cupsd reads it. PreserveJobFiles keeps the documents of finished jobs, which NewJobs
        // hands to the tests.
        std::ofstream(root + "/cupsd.conf")
            << "Listen " << m_socket << "\nLogLevel warn\nPreserveJobFiles Yes\n"
            << "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
            << "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
            << "  </Limit>\n</Policy>\n";
        std::ofstream(root + "/cups-files.conf")
            << "ServerRoot " << root << "\nRequestRoot " << root << "/spool\nCacheDir " << root
            << "/cache\nStateDir " << root << "/state\nTempDir " << root << "/tmp\nErrorLog " << root
            << "/log/error_log\nAccessLog " << root << "/log/access_log\nPageLog " << root
            << "/log/page_log\nServerBin /usr/lib/cups\nDataDir /usr/share/cups\nFileDevice Yes\n";
        // This must come before the process first talks to CUPS, because the library settles on
        // its server then. Tools started by RunTool inherit the variable.
        setenv("CUPS_SERVER", m_socket.c_str(), 1);
        // With -f the scheduler stays in the foreground, so m_daemon is the scheduler itself and
        // the destructor can stop it.
        m_daemon.start(QString::fromLatin1(daemon),
                       {"-f", "-c", QString::fromStdString(root + "/cupsd.conf"), "-s",
                        QString::fromStdString(root + "/cups-files.conf")});
        if (!m_daemon.waitForStarted(10000)) {
            m_why = "cupsd did not start";
            return;
        }
        QElapsedTimer waited;
        waited.start();
        // A started process does not listen yet, and lpadmin would fail without the socket, so its
        // file is awaited in steps of 50 ms for up to 10 seconds.
        while (!std::filesystem::exists(m_socket) && waited.elapsed() < 10000 &&
               m_daemon.state() == QProcess::Running)
            QThread::msleep(50);
        if (!std::filesystem::exists(m_socket)) {
            m_why = "cupsd did not open its socket: " + m_daemon.readAll().toStdString();
            return;
        }
        std::ofstream(root + "/test.ppd") << kPpd;
        int rc = 0;
        const QString said = AddQueue(&rc);
        if (rc != 0) {
            m_why = "lpadmin could not make a queue: " + said.toStdString();
            return;
        }
        m_ready = true;
    }
    ~PrivateCups()
    {
        // The daemon is asked to end first and killed after 5 seconds. This happens before the
        // members are destroyed, so the scheduler is gone before m_dir, which holds its socket and
        // spool.
        if (m_daemon.state() != QProcess::NotRunning) {
            m_daemon.terminate();
            if (!m_daemon.waitForFinished(5000))
                m_daemon.kill();
            m_daemon.waitForFinished(2000);
        }
    }
    bool Ready() const { return m_ready; }
    // Makes the queue, or makes it again after a test has deleted it. The -E must follow -p: there
    // it enables the queue and lets it accept jobs, while ahead of -p it would ask for encryption.
    // Printed output goes to /dev/null; what the tests read is the spooled document.
    QString AddQueue(int* exitCode = nullptr) const
    {
        return RunTool("lpadmin",
                       {"-p", kQueue, "-E", "-v", "file:///dev/null", "-P",
                        QString::fromStdString(m_dir.path() + "/test.ppd")},
                       exitCode);
    }
    const std::string& Why() const { return m_why; }

    struct Job {
        int id = 0;
        std::string title;
        std::string document; // the file the print system was given, as it kept it
    };
    // Waits until no job is left in the queue, and returns the jobs completed since the last call.
    std::vector<Job> NewJobs()
    {
        QElapsedTimer waited;
        waited.start();
        // After 20 seconds the wait is given up and the completed jobs are collected anyway. Jobs
        // held by a paused printer count as active, so resume the queue before calling this.
        while (waited.elapsed() < 20000) {
            cups_job_t* jobs = nullptr;
            const int active = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_ACTIVE);
            cupsFreeJobs(active, jobs);
            // Zero means an empty queue and -1 a failed request; neither is worth waiting on.
            if (active <= 0)
                break;
            QThread::msleep(100);
        }
        std::vector<Job> found;
        cups_job_t* jobs = nullptr;
        const int done = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, kQueue, 0, CUPS_WHICHJOBS_COMPLETED);
        // The highest id is gathered apart from m_lastJob, so each job is compared with the mark
        // of the previous call, whatever order the list comes in.
        int newest = m_lastJob;
        for (int i = 0; i < done; ++i) {
            if (jobs[i].id <= m_lastJob)
                continue;
            char document[32];
            // The spool names a job's first document by its id in at least five digits: job 7 is
            // /spool/d00007-001.
            std::snprintf(document, sizeof document, "/spool/d%05d-001", jobs[i].id);
            found.push_back({jobs[i].id, jobs[i].title ? jobs[i].title : "", m_dir.path() + document});
            newest = std::max(newest, jobs[i].id);
        }
        // The titles were copied into std::string above, so the list can go.
        cupsFreeJobs(done, jobs);
        m_lastJob = newest;
        return found;
    }

  private:
    testutil::TempDir m_dir;
    std::string m_socket;
    QProcess m_daemon;
    bool m_ready = false;
    std::string m_why;
    // Job ids start at 1 and rise, so 0 lets the first call return every completed job.
    int m_lastJob = 0;
};

QString PdfInfo(const std::string& pdf)
{
    return RunTool("pdfinfo", {QString::fromStdString(pdf)});
}

// Takes the rest of the line after the label: "Pages:   4" gives 4. Without such a line, as when
// pdfinfo fails, the result is -1, which matches no real page count.
int PdfPages(const std::string& pdf)
{
    const QString info = PdfInfo(pdf);
    const qsizetype at = info.indexOf("Pages:");
    return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
}

// One scheduler serves the whole suite, as starting it is slow, so a test must leave the queue
// usable for the next. The rows, the messages and the list are new for each test.
class PrintSystemTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { s_cups = new PrivateCups; }
    static void TearDownTestSuite()
    {
        delete s_cups;
        s_cups = nullptr;
    }
    void SetUp() override
    {
        // Skipping here leaves out the test body, but TearDown still runs, which is why it asks
        // Ready() again.
        if (!s_cups->Ready())
            GTEST_SKIP() << s_cups->Why();
        printprompts::SetPrinterQuery([] { return true; });
        prompts::SetMessageHandler(
            [this](QWidget*, const QString& text, const QString&) { messages << text; });
        // Each row is 61 seconds later than the one before, so both the minutes and the seconds
        // differ: row 2 is at 00:02:02.
        for (int i = 0; i < 150; ++i)
            AddRow(list, {"/release/file" + std::to_string(i) + ".dll", uint64_t(i) * 4099, kJan2024 + i * 61,
                          kJan2024, kJan2024 + 86400});
        AppPrinter().setPrinterName(kQueue);
        AppPrinter().setOutputFileName(QString());
        AppPrinter().setCopyCount(1);
        s_cups->NewJobs(); // only the jobs of this test count
    }
    void TearDown() override
    {
        // The message handler holds a pointer to this fixture and others may hold a test's locals,
        // so none may outlive the test.
        printprompts::SetPrinterQuery(nullptr);
        printprompts::SetPrintDialogHandler(nullptr);
        printprompts::SetPreviewHandler(nullptr);
        printprompts::SetPageSetupHandler(nullptr);
        prompts::SetMessageHandler(nullptr);
        // Undoes a rejected or paused queue even if the test stopped at a failed ASSERT. A deleted
        // queue is not made again here.
        if (s_cups && s_cups->Ready()) {
            RunTool("cupsaccept", {kQueue});
            RunTool("cupsenable", {kQueue});
        }
    }
    // Counts the pages by opening the preview with a handler in place of the user. The result
    // stays -1 if the handler never runs or finds no preview widget. Any preview handler set
    // earlier is replaced and then cleared.
    int PreviewPages()
    {
        int shown = -1;
        printprompts::SetPreviewHandler([&](QPrintPreviewDialog& dialog) {
            auto* widget = dialog.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(widget, nullptr);
            // The pages are generated by this update; the count is read only after it.
            widget->updatePreview();
            shown = widget->pageCount();
        });
        PreviewFileList(print, nullptr, "preview");
        printprompts::SetPreviewHandler(nullptr);
        return shown;
    }

    static inline PrivateCups* s_cups = nullptr;
    CAppServices services; // the printer of the test
    testutil::ScopedEnv tz{"TZ", "UTC"};
    ScopedSetting printPath{Process().PrintPath, 0};
    CListControl list;
    CListPrint print{list};
    QStringList messages;
};

// Prints directly, without a dialog, and checks that the scheduler received exactly one job, with
// the given title and as many pages as the preview shows.
TEST_F(PrintSystemTest, JobIsSubmittedUnderItsName)
{
    ASSERT_TRUE(PrintFileList(print, nullptr, true, "Tavrel — 150 files"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    const auto jobs = s_cups->NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "Tavrel — 150 files");
    EXPECT_EQ(PdfPages(jobs[0].document), PreviewPages());
}

// Covers two failures: a queue that refuses the job, and one that is gone by the time the job is
// sent. Each must return false and give one message with the queue's name and the reason.
TEST_F(PrintSystemTest, RefusedJobAndVanishedPrinterAreReported)
{
    RunTool("cupsreject", {kQueue});
    EXPECT_FALSE(PrintFileList(print, nullptr, true, "refused"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(kQueue)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("not accepting jobs")) << messages[0].toStdString();
    // The queue must accept again, or the second half could fail for the first half's reason.
    RunTool("cupsaccept", {kQueue});

    // The printer is deleted while the print dialog is open.
    messages.clear();
    printprompts::SetPrintDialogHandler([](QWidget*, QPrinter&) {
        RunTool("lpadmin", {"-x", kQueue});
        return true;
    });
    EXPECT_FALSE(PrintFileList(print, nullptr, false, "gone"));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(kQueue)) << messages[0].toStdString();
    EXPECT_TRUE(messages[0].contains("does not exist")) << messages[0].toStdString();
    // TearDown can only accept and enable an existing queue, so the deleted one is made again here
    // for the tests that follow.
    s_cups->AddQueue();
}

// A disabled queue still accepts jobs, so printing succeeds and returns true. The notice reaches
// both the status callback and the message handler.
TEST_F(PrintSystemTest, JobOnAPausedPrinterIsReportedAsWaiting)
{
    int rc = -1;
    RunTool("cupsdisable", {kQueue}, &rc);
    ASSERT_EQ(rc, 0);
    QStringList said;
    EXPECT_TRUE(PrintFileList(print, nullptr, true, "paused", [&](const QString& text) { said << text; }));
    EXPECT_EQ(said.join("|").toStdString(), "The job is waiting: the printer is paused");
    EXPECT_EQ(messages.join("|").toStdString(), "The job is waiting: the printer is paused");
    // The job was kept, and prints once the printer is resumed.
    RunTool("cupsenable", {kQueue});
    const auto jobs = s_cups->NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "paused");
}

TEST_F(PrintSystemTest, CancelledJobNeverReachesThePrintSystem)
{
    // Together with the 150 rows of SetUp this makes 2000, enough for the job to be still running
    // after two pages.
    for (int i = 150; i < 2000; ++i)
        AddRow(list,
               {"/release/file" + std::to_string(i) + ".dll", uint64_t(i), kJan2024, kJan2024, kJan2024});
    // Two pages are done when the job is cancelled, so the progress label names page 3. A cancel
    // is the user's own choice: it is told through the callback and raises no message.
    const QString cancelled = outputtest::CancelPrintingAfterPages(2, [&] {
        QStringList said;
        EXPECT_FALSE(PrintFileList(print, nullptr, true, "cancelled", [&](const QString& t) { said << t; }));
        EXPECT_EQ(said.join("|").toStdString(), "Printing was cancelled.");
    });
    EXPECT_TRUE(cancelled.startsWith("Printing page 3 of ")) << cancelled.toStdString();
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    EXPECT_TRUE(s_cups->NewJobs().empty());
}

TEST_F(PrintSystemTest, PaperChosenInPrintSetupSurvivesThePrintDialog)
{
    // The print dialog resets the paper to the printer's default, A4.
    ASSERT_TRUE(QPrinterInfo::printerInfo(kQueue).defaultPageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
    // The choice must differ from the printer's default, or a reset by the dialog would go
    // unnoticed.
    const QPageSize chosen(QPageSize::Letter);
    printprompts::SetPageSetupHandler([&](QWidget*, QPrinter& printer) {
        printer.setPageSize(chosen);
        return true;
    });
    PrintSetup(nullptr);
    // Confirms that the setup took effect, so a wrong paper further down can be blamed on the
    // print dialog.
    ASSERT_TRUE(AppPrinter().pageLayout().pageSize().isEquivalentTo(chosen));
    const int previewed = PreviewPages();

    // The real print dialog, accepted as it opens.
    QTimer::singleShot(0, [] {
        // No print dialog handler is set, so the real one opens. The timer fires once that
        // dialog's own event loop runs, and by then it is the active modal widget.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    ASSERT_TRUE(PrintFileList(print, nullptr, false, "paper"));
    EXPECT_TRUE(AppPrinter().pageLayout().pageSize().isEquivalentTo(chosen));
    const auto jobs = s_cups->NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    const QString info = PdfInfo(jobs[0].document);
    const QSizeF points = chosen.size(QPageSize::Point);
    // Letter measures 612 by 792 points, so pdfinfo must say "612 x 792 pts"; A4 would read 595 x
    // 842.
    EXPECT_TRUE(
        info.contains(QString("%1 x %2 pts").arg(qRound(points.width())).arg(qRound(points.height()))))
        << info.toStdString();
    EXPECT_EQ(PdfPages(jobs[0].document), previewed);
}

TEST_F(PrintSystemTest, CopiesGoToThePrintSystemAndNeverIntoThePreview)
{
    AppPrinter().setCopyCount(2);
    const int pages = PreviewPages();
    // The comparison of page counts needs a real list of pages, not a single sheet.
    ASSERT_GE(pages, 2);
    ASSERT_TRUE(PrintFileList(print, nullptr, true, "copies"));
    const auto jobs = s_cups->NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    // The document holds one copy; the print system was asked for two.
    EXPECT_EQ(PdfPages(jobs[0].document), pages);
    cups_job_t* all = nullptr;
    const int n = cupsGetJobs2(CUPS_HTTP_DEFAULT, &all, kQueue, 0, CUPS_WHICHJOBS_COMPLETED);
    // The number of copies is not in the document, so the scheduler is asked for it: a job is
    // identified by its printer's address and its id together.
    ipp_t* request = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr,
                 ("ipp://localhost/printers/" + std::string(kQueue)).c_str());
    ippAddInteger(request, IPP_TAG_OPERATION, IPP_TAG_INTEGER, "job-id", jobs[0].id);
    // cupsDoRequest frees the request; the response belongs to the caller and is deleted at the
    // end.
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    cupsFreeJobs(n, all);
    ASSERT_NE(response, nullptr);
    ipp_attribute_t* copies = ippFindAttribute(response, "copies", IPP_TAG_INTEGER);
    ASSERT_NE(copies, nullptr);
    EXPECT_EQ(ippGetInteger(copies, 0), 2);
    ippDelete(response);
}

// The same handler serves two rounds. With the queue rejecting, the error must come out of the
// preview's print path; with it accepting, exactly one job must arrive under the title given to
// PreviewFileList.
TEST_F(PrintSystemTest, PrintingFromThePreviewGoesToThePrintSystem)
{
    RunTool("cupsreject", {kQueue});
    printprompts::SetPreviewHandler([](QPrintPreviewDialog& dialog) {
        auto* widget = dialog.findChild<QPrintPreviewWidget*>();
        ASSERT_NE(widget, nullptr);
        widget->updatePreview();
        widget->print(); // as the preview's Print button does once its print dialog is accepted
    });
    PreviewFileList(print, nullptr, "from preview");
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains("not accepting jobs")) << messages[0].toStdString();

    RunTool("cupsaccept", {kQueue});
    // The refusal from the first round must not count against the second.
    messages.clear();
    PreviewFileList(print, nullptr, "from preview");
    EXPECT_TRUE(messages.isEmpty());
    const auto jobs = s_cups->NewJobs();
    ASSERT_EQ(jobs.size(), 1u);
    EXPECT_EQ(jobs[0].title, "from preview");
}

} // namespace
