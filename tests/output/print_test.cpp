/*
 * Tests printing, previewing and print setup of a file list without a print system: the jobs go to
 * PDF files, which poppler's tools then read back. The fixture answers the prompts through
 * handlers whose results each test sets in its fields, so no dialog waits for a user. Most
 * expected page counts come from ExpectedPages, which uses the measures left in the print object
 * by the latest job or preview, so it is asked after that has run. Two tests go below the
 * commands, calling OnBeginPrinting and OnEndPrinting around their checks of fonts, measures and
 * text positions.
 */
#include "core/process_state.h"
#include "output/list_print.h"
#include "output/print_commands.h"

#include "core/settings.h"
#include "filelist/list_control.h"
#include "kit/app_services.h"
#include "kit/prompts.h"
#include "output/print_job_name.h"
#include "output/print_prompts.h"
#include "output_fixture.h"
#include "support/test_util.h"

#include <QCoreApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <QLocale>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <tuple>

using outputtest::AddRow;
using outputtest::ScopedSetting;

namespace {

constexpr int64_t kJan2024 = 1704067200;

// Output of a poppler tool on a PDF.
QString Poppler(const QString& tool, QStringList args)
{
    // Error output is kept apart, so that it cannot mix with the page text being checked; it shows
    // up in the failure message instead. A failed tool marks the test as failed but still returns
    // what it printed.
    QProcess process;
    process.start(tool, args);
    EXPECT_TRUE(process.waitForFinished(60000)) << tool.toStdString();
    EXPECT_EQ(process.exitCode(), 0) << tool.toStdString() << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Cuts the number out of pdfinfo's line: "Pages:   12" gives 12, and a text without that label
// gives -1.
int PdfPages(const std::string& pdf)
{
    const QString info = Poppler("pdfinfo", {QString::fromStdString(pdf)});
    const qsizetype at = info.indexOf("Pages:");
    return at < 0 ? -1 : info.mid(at + 6).section('\n', 0, 0).trimmed().toInt();
}

// Pages count from 1. Giving the same number as first and last page limits the text to that page,
// -layout keeps the columns side by side, and the final "-" sends the text to standard output.
QString PageText(const std::string& pdf, int page)
{
    const QString n = QString::number(page);
    return Poppler("pdftotext", {"-layout", "-f", n, "-l", n, QString::fromStdString(pdf), "-"});
}

class PrintTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        printprompts::SetPrinterQuery([this] { return havePrinters; });
        // Counts every time the dialog is asked for, so tests can prove it was not. With no
        // printDialog set it answers as if the user had cancelled.
        printprompts::SetPrintDialogHandler([this](QWidget*, QPrinter& printer) {
            ++printDialogs;
            return printDialog ? printDialog(printer) : false;
        });
        // The path is read when the dialog is asked for, not now, so a test may change pdf after
        // SetUp.
        prompts::SetFileDialogHandler([this](QWidget*, const prompts::FileDialogRequest& r) {
            fileRequest = r;
            return QStringList{QString::fromStdString(pdf)};
        });
        prompts::SetMessageHandler(
            [this](QWidget*, const QString& text, const QString&) { messages << text; });
        // Every seventh row, from row 0 on, has 0 as its second time, so 22 of the 150 rows print
        // with a zero time.
        for (int i = 0; i < rows; ++i)
            AddRow(list, {"/release/sub folder/file" + std::to_string(i) + ".dll", uint64_t(i) * 4099,
                          kJan2024 + i * 61, i % 7 ? kJan2024 : 0, kJan2024 + 86400});
    }
    void TearDown() override
    {
        // The handlers hold a pointer to this fixture, so they must be removed before it is
        // destroyed.
        printprompts::SetPrinterQuery(nullptr);
        printprompts::SetPrintDialogHandler(nullptr);
        printprompts::SetPreviewHandler(nullptr);
        printprompts::SetPageSetupHandler(nullptr);
        prompts::SetFileDialogHandler(nullptr);
        prompts::SetMessageHandler(nullptr);
    }
    // Before a job or preview has run, the measures are not yet those of a printer and the result
    // means nothing.
    int ExpectedPages() const { return PrintPageCount(rows, print.m_measures, Process().PrintPath != 0); }

    CAppServices services; // the printer of the test
    testutil::ScopedEnv tz{"TZ", "UTC"};
    testutil::ScopedEnv lang{"LC_ALL", "en_US.UTF-8"};
    ScopedSetting printPath{Process().PrintPath, 0};
    testutil::TempDir dir;
    // Needs dir, so it must be declared after it; likewise print comes after list.
    std::string pdf = dir.file("list.pdf");
    // The number of rows SetUp adds. A test that adds more rows cannot use ExpectedPages.
    const int rows = 150;
    CListControl list;
    CListPrint print{list};
    bool havePrinters = false;
    int printDialogs = 0;
    std::function<bool(QPrinter&)> printDialog;
    prompts::FileDialogRequest fileRequest;
    QStringList messages;
};

TEST_F(PrintTest, BeginMeasuresTheBoldArialOnThePrinterAndEndFreesTheFonts)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString::fromStdString(pdf));
    QPainter dc(&printer);
    CPrintInfo info;
    info.m_pPrinter = &printer;
    // Runs both layouts on one painter: 0 prints file names and 1 full paths. The setting is given
    // both to the process and to the job's info.
    for (int layout : {0, 1}) {
        ScopedSetting path(Process().PrintPath, layout);
        info.m_settings.fullPaths = layout != 0;
        print.OnBeginPrinting(dc, info);
        ASSERT_TRUE(print.m_fontPrint && print.m_fontPrintBold);
        EXPECT_EQ(QFontInfo(*print.m_fontPrint).family(), "Liberation Sans");
        // 8 x 1200 / 72 is 133.3, cut to 133.
        EXPECT_EQ(print.m_fontPrint->pixelSize(), 133); // 8 points at 1200 dpi
        EXPECT_EQ(print.m_fontPrintBold->weight(), QFont::Bold);
        const QFontMetrics bold(*print.m_fontPrintBold, &printer);
        // Lines are spaced by the bold font, so that regular and bold text share one line height.
        EXPECT_EQ(print.m_measures.m_nPrintLineHeight, bold.height() + bold.leading());
        EXPECT_EQ(print.m_measures.m_nPrintCharWidth, bold.averageCharWidth());
        // Ten lines of each page are kept free of rows. For example, a page 13,000 units high with
        // lines of 150 holds 86 by whole division, which leaves 76.
        EXPECT_EQ(print.m_measures.m_nPrintLinesPerPage, printer.height() / bold.lineSpacing() - 10);
        EXPECT_EQ(info.m_nMaxPage, ExpectedPages());
        print.OnEndPrinting(dc, info);
        // Both fonts must be gone after each round, so the next one has to make its own.
        EXPECT_FALSE(print.m_fontPrint || print.m_fontPrintBold);
    }
}

// With havePrinters left false, the job asks for a file name in place of a printer, even though a
// dialog was requested.
TEST_F(PrintTest, WithoutPrintersPrintsEveryPageToTheChosenPdf)
{
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        ScopedSetting path(Process().PrintPath, layout);
        ASSERT_TRUE(PrintFileList(print, nullptr, false));
        EXPECT_EQ(printDialogs, 0);
        EXPECT_TRUE(fileRequest.save);
        EXPECT_EQ(fileRequest.defaultSuffix, "pdf");
        const int pages = ExpectedPages();
        // With fewer than two pages the first and last would be the same, and the checks below
        // would prove little.
        ASSERT_GE(pages, 2);
        ASSERT_EQ(PdfPages(pdf), pages);
        const QString first = PageText(pdf, 1), last = PageText(pdf, pages);
        EXPECT_TRUE(first.contains(layout ? "/release/sub folder/file0.dll" : "file0.dll"));
        EXPECT_TRUE(last.contains(QString("file%1.dll").arg(rows - 1)));
        // The page number is the last text on a page, so the last page ends with the page count.
        EXPECT_TRUE(last.trimmed().endsWith(QString::number(pages)));
        EXPECT_EQ(AppPrinter().outputFileName(), ""); // the file was for this job only
        // To look at the pages: TAVREL_PRINT_SAMPLES=folder keeps a copy of each layout's PDF.
        if (const char* keep = std::getenv("TAVREL_PRINT_SAMPLES"))
            std::filesystem::copy_file(pdf, std::string(keep) + "/layout" + std::to_string(layout) + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
        const QString fonts = Poppler("pdffonts", {QString::fromStdString(pdf)});
        EXPECT_TRUE(fonts.contains("LiberationSans-Bold")) << fonts.toStdString();
        // The space after the name matters: without it the bold font's name would match as well.
        EXPECT_TRUE(fonts.contains("LiberationSans ") || fonts.contains("LiberationSans-Regular"))
            << fonts.toStdString();
    }
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(PrintTest, PrintDialogChoosesThePagesAndCancelPrintsNothing)
{
    havePrinters = true;
    // printDialog is still empty, so the dialog is cancelled: it was asked once and no file
    // appears.
    EXPECT_FALSE(PrintFileList(print, nullptr, false));
    EXPECT_EQ(printDialogs, 1);
    EXPECT_FALSE(std::filesystem::exists(pdf));

    printDialog = [this](QPrinter& printer) {
        printer.setOutputFileName(QString::fromStdString(pdf));
        // Pages 2 to 2 give a PDF of one page, which keeps its number from the full list. The
        // first row stands on page 1, so it must be missing here; "file0.dll" matches no other
        // row, as file10.dll has a 1 after "file".
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 2);
        return true;
    };
    ASSERT_TRUE(PrintFileList(print, nullptr, false));
    ASSERT_EQ(PdfPages(pdf), 1);
    EXPECT_TRUE(PageText(pdf, 1).trimmed().endsWith("2"));
    EXPECT_FALSE(PageText(pdf, 1).contains("file0.dll"));
}

// The output file is set on the application's printer itself, so a direct print needs neither the
// print dialog nor the file dialog.
TEST_F(PrintTest, DirectPrintUsesThePrinterAsSetUp)
{
    havePrinters = true;
    AppPrinter().setOutputFileName(QString::fromStdString(pdf));
    ASSERT_TRUE(PrintFileList(print, nullptr, true));
    EXPECT_EQ(printDialogs, 0);
    EXPECT_EQ(PdfPages(pdf), ExpectedPages());
}

TEST_F(PrintTest, LongJobShowsItsProgressAndCancelLeavesTheFileAlone)
{
    // 3000 rows keep the job running long enough to be cancelled after two pages.
    for (int i = rows; i < 3000; ++i)
        AddRow(list,
               {"/release/file" + std::to_string(i) + ".dll", uint64_t(i), kJan2024, kJan2024, kJan2024});
    havePrinters = true;
    AppPrinter().setOutputFileName(QString::fromStdString(pdf));
    QStringList said;
    const QString label = outputtest::CancelPrintingAfterPages(2, [&] {
        EXPECT_FALSE(PrintFileList(print, nullptr, true, QString(), [&](const QString& t) { said << t; }));
    });
    // The total is told in the locale's digits ("3,000" or "3000").
    EXPECT_TRUE(label.startsWith("Printing page 3 of ")) << label.toStdString();
    EXPECT_EQ(said.join("|").toStdString(), "Printing was cancelled.");
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    // Cancelling part way must not leave a half-written PDF behind.
    EXPECT_FALSE(std::filesystem::exists(pdf));
}

TEST_F(PrintTest, PrinterThatCannotStartIsReported)
{
    // The pages are made, but the file they go to cannot be: the file and the reason are told.
    pdf = dir.file("no such folder/list.pdf");
    // There is no printer, so even a direct print asks for a file and gets the changed path from
    // the file dialog handler.
    EXPECT_FALSE(PrintFileList(print, nullptr, true));
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages[0].toStdString(), pdf + " could not be written: No such file or directory.");
}

TEST_F(PrintTest, PreviewShowsThePrintedPagesAndRepaintsAlike)
{
    for (int layout : {0, 1}) {
        ScopedSetting path(Process().PrintPath, layout);
        int shown = -1;
        printprompts::SetPreviewHandler([&](QPrintPreviewDialog& dialog) {
            auto* widget = dialog.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(widget, nullptr);
            widget->updatePreview();
            const int once = widget->pageCount();
            // A second update must replace the pages, not add to them.
            widget->updatePreview();
            EXPECT_EQ(widget->pageCount(), once);
            shown = once;
            // The dialog is shown and drawn to a picture only when samples are wanted; the checks
            // need no visible window.
            if (const char* keep = std::getenv("TAVREL_PRINT_SAMPLES")) {
                dialog.resize(900, 700);
                dialog.show();
                widget->fitInView();
                QCoreApplication::processEvents();
                dialog.grab().save(QString("%1/preview%2.png").arg(keep).arg(layout));
            }
        });
        PreviewFileList(print, nullptr);
        EXPECT_GE(shown, 2);
        // Asked after the preview, because its run sets the measures for this layout.
        EXPECT_EQ(shown, ExpectedPages());
    }
    EXPECT_EQ(printDialogs, 0);
}

TEST_F(PrintTest, PrintSetupRunsOnTheApplicationsPrinter)
{
    QPrinter* seen = nullptr;
    printprompts::SetPageSetupHandler([&](QWidget*, QPrinter& printer) {
        seen = &printer;
        return true;
    });
    PrintSetup(nullptr);
    // Compares addresses: the setup must change the application's own printer, since a changed
    // copy would be lost to later jobs.
    EXPECT_EQ(seen, &AppPrinter());
}

TEST_F(PrintTest, PrintToFileWritesEachCopyOnceAndThePreviewShowsOne)
{
    // Leaves its handler installed until TearDown; the next call replaces it.
    auto previewPages = [&] {
        int shown = -1;
        printprompts::SetPreviewHandler([&](QPrintPreviewDialog& dialog) {
            auto* widget = dialog.findChild<QPrintPreviewWidget*>();
            ASSERT_NE(widget, nullptr);
            widget->updatePreview();
            shown = widget->pageCount();
        });
        PreviewFileList(print, nullptr);
        return shown;
    };
    AppPrinter().setCopyCount(2);
    const int pages = previewPages();
    ASSERT_GE(pages, 2);
    for (bool collate : {true, false}) {
        SCOPED_TRACE(collate);
        AppPrinter().setCollateCopies(collate);
        ASSERT_TRUE(PrintFileList(print, nullptr, false, "Tavrel — 150 files"));
        // No print system multiplies the copies of a file, so the document itself must hold them:
        // 4 pages and 2 copies make 8.
        ASSERT_EQ(PdfPages(pdf), 2 * pages);
        // Collated: 1 2 .. n 1 2 .. n; not collated: 1 1 2 2 ..
        auto footer = [&](int page) { return PageText(pdf, page).trimmed().section('\n', -1).trimmed(); };
        EXPECT_EQ(footer(1), "1");
        EXPECT_EQ(footer(2), collate ? "2" : "1");
        // For 4 pages, sheet 5 starts the second copy when collated, so it reads 1. Not collated
        // the sheets run 1 1 2 2 3 3 4 4, so it reads 4 / 2 + 1 = 3. Whole division fits odd
        // counts too: with 5 pages, sheet 6 reads 3.
        EXPECT_EQ(footer(pages + 1), collate ? "1" : QString::number(pages / 2 + 1));
        EXPECT_TRUE(Poppler("pdfinfo", {QString::fromStdString(pdf)}).contains("Tavrel — 150 files"));
        // Copies made for a file never reach the preview.
        EXPECT_EQ(previewPages(), pages);
    }
    AppPrinter().setCopyCount(1);
    AppPrinter().setCollateCopies(true);
}

TEST(PrintJobNameTest, ListFileNameElseTheCountOfFiles)
{
    // The locale is fixed because the thousands separator in "100,000" depends on it; the last
    // line goes back to the system's.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(PrintJobName(60, ""), "Tavrel — 60 files");
    EXPECT_EQ(PrintJobName(1, ""), "Tavrel — 1 file");
    EXPECT_EQ(PrintJobName(100000, ""), "Tavrel — 100,000 files");
    // A named list gives the last part of its path as the title, and the count is left out.
    EXPECT_EQ(PrintJobName(60, "/home/u/release 2.flt"), "release 2.flt");
    QLocale::setDefault(QLocale::system());
}

TEST_F(PrintTest, LongNamesAndPathsAreShortenedToTheirColumnAndThePage)
{
    // 14 + 276 + 10 characters make 300; the path below is 1 + 289 + 10. Both are far too wide for
    // their place, and each has an ending that must survive the shortening.
    const std::string name = "Release notes " + std::string(276, 'x') + " final.txt";
    const std::string folder = "/" + std::string(289, 'p');
    ASSERT_EQ(name.size(), 300u);
    ASSERT_EQ((folder + "/setup.exe").size(), 300u);
    // Hides the fixture's rows, which is a number; here it is a list of its own with just the two
    // long entries.
    CListControl rows;
    AddRow(rows, {"/r/" + name, 1234, kJan2024, kJan2024, kJan2024});
    AddRow(rows, {folder + "/setup.exe", 98765432, kJan2024, kJan2024, kJan2024});
    CListPrint longPrint{rows};

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFileName(QString::fromStdString(pdf));
    QPainter dc(&printer);
    CPrintInfo info;
    info.m_pPrinter = &printer;
    for (int layout : {0, 1}) {
        SCOPED_TRACE(layout);
        ScopedSetting path(Process().PrintPath, layout);
        info.m_settings.fullPaths = layout != 0;
        longPrint.OnBeginPrinting(dc, info);
        // Has to be made before OnEndPrinting, which frees the fonts it is given.
        const CPrinterMeasure measure(*longPrint.m_fontPrint, *longPrint.m_fontPrintBold, &printer);
        std::vector<PrintText> texts =
            LayoutPrintPage(rows, 1, layout != 0, longPrint.m_measures, measure, Process().Formats());
        longPrint.OnEndPrinting(dc, info);
        // Sorted from top to bottom, then left to right, so the next entry on the same line is the
        // neighbour a text could run into.
        std::sort(texts.begin(), texts.end(), [](const PrintText& a, const PrintText& b) {
            return std::tie(a.y, a.x) < std::tie(b.y, b.x);
        });
        for (size_t i = 0; i < texts.size(); ++i) {
            const PrintText& t = texts[i];
            const int end = t.x + measure.TextWidth(t.font, t.text);
            EXPECT_LE(end, printer.width()) << t.text; // never past the page's edge
            // Empty texts take no room, so they cannot run into anything.
            if (i + 1 < texts.size() && texts[i + 1].y == t.y && !t.text.empty()) {
                EXPECT_LT(end, texts[i + 1].x) << t.text << " runs into " << texts[i + 1].text;
            }
        }
        const auto printed = [&](const std::string& ending) {
            return std::any_of(texts.begin(), texts.end(), [&](const PrintText& t) {
                return t.text.ends_with(ending) && t.text.find("\u2026") != std::string::npos;
            });
        };
        EXPECT_TRUE(printed(layout ? "/setup.exe" : " final.txt")); // the middle gives way
    }
    // Finishes the direct drawing to this PDF before the jobs below write to the same path.
    dc.end();

    // Printed through the whole job, the shortened texts are on the page.
    for (int layout : {0, 1}) {
        ScopedSetting path(Process().PrintPath, layout);
        ASSERT_TRUE(PrintFileList(longPrint, nullptr, false));
        const QString page = PageText(pdf, 1);
        // Asks for the filler letter on both sides of the ellipsis and then the ending, which
        // shows that the cut fell in the middle: for example "xx…xxx final.txt".
        const QRegularExpression shortened(
            QString::fromUtf8(layout ? "p\u2026p+/setup.exe" : "x\u2026x+ final.txt"));
        EXPECT_TRUE(page.contains(shortened)) << page.toStdString();
        EXPECT_FALSE(page.contains(QString::fromStdString(name)));
        if (const char* keep = std::getenv("TAVREL_PRINT_SAMPLES"))
            std::filesystem::copy_file(pdf, std::string(keep) + "/long" + std::to_string(layout) + ".pdf",
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

} // namespace
