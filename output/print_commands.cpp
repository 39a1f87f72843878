#include "output/print_commands.h"

#include "core/process_state.h"
#include "core/write_failure_text.h"
#include "kit/app_services.h"
#include "kit/out_of_memory.h"
#include "kit/prompts.h"
#include "kit/wait_cursor.h"
#include "output/list_print.h"
#include "output/output_texts.h"
#include "output/print_prepare.h"
#include "output/print_progress.h"
#include "output/print_prompts.h"
#include "output/print_spool.h"
#include "platform/replacing_file.h"
#include "res/resource_ids.h"
#include "res/strings.h"

#include <QFile>
#include <QGuiApplication>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QScreen>
#include <QTemporaryDir>
#include <QWidget>

namespace {

// Qt writes a PDF by its whole path, which the kernel refuses past PATH_MAX, and in place. The
// pages go to a temporary file first, which then replaces the chosen file whole through the
// writer that makes and renames files by their folder's handle. An empty result: written; else
// the words every writer uses for a file not written.
QString ReplaceWithPages(const QString& pages, const QString& target)
{
    QFile from(pages);
    if (!from.open(QIODevice::ReadOnly))
        return PagesNotWrittenText(target, from.errorString());
    CReplacingFile file;
    bool ok = file.Open(QFile::encodeName(target).toStdString());
    while (ok && !from.atEnd()) {
        const QByteArray chunk = from.read(1 << 16);
        if (chunk.isEmpty() && !from.atEnd())
            return PagesNotWrittenText(target, from.errorString());
        ok = file.Write(std::string_view(chunk.constData(), static_cast<size_t>(chunk.size())));
    }
    if (ok && file.Commit())
        return {};
    return WriteFailedText(target, file.Failed());
}

// What a job that ran printed, and where.
QString PrintedText(const CPrintInfo& info, const QString& target)
{
    const int pages = std::max(1, info.GetToPage() - info.GetFromPage() + 1);
    if (!target.isEmpty())
        return PrintedToFileText(pages, target);
    return PrintedOnPrinterText(pages, info.m_pPrinter->printerName());
}

// Prints info's range on its printer, which the print dialog (or its absence) has set up: through
// the print system's spooler for a printer, drawn here for a file. Reports what went wrong.
bool PrintPages(CListPrint& print, CPrintInfo& info, const QString& jobName, QWidget* parent,
                const PrintStatus& status)
{
    QPrinter& printer = *info.m_pPrinter;
    printer.setDocName(jobName);
    CPrintProgress progress(parent);
    info.m_progress = [&progress](int done, int total) { return progress.Page(done, total); };
    const auto cancelled = [&] {
        if (status)
            status(PrintCancelledText());
        return false;
    };
    if (IsSpooledPrinter(printer)) {
        SpoolOutcome outcome;
        {
            CWaitCursor wait;
            outcome = SpoolPrintJob(print, info, jobName);
        }
        if (progress.Cancelled())
            return cancelled();
        if (outcome.error.isEmpty() && outcome.printerPaused) {
            // Taken, but not printed: it prints once the printer is resumed.
            const QString text = PrintWaitingText();
            if (status)
                status(text);
            prompts::ShowMessage(parent, text, ResString(IDS_APP_TITLE));
            return true;
        }
        if (outcome.error.isEmpty()) {
            if (status)
                status(PrintedText(info, QString()));
            return true;
        }
        const QString text = NotPrintedText(printer.printerName(), outcome.error);
        if (status)
            status(text);
        prompts::ShowMessage(parent, text, ResString(IDS_APP_TITLE));
        return false;
    }
    // A file holds every copy the user asked for, each once, in the order asked.
    info.m_nCopies = std::max(1, printer.copyCount());
    info.m_bCollate = printer.collateCopies();
    const QString target =
        printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName() : QString();
    QTemporaryDir folder;
    if (!target.isEmpty() && folder.isValid())
        printer.setOutputFileName(folder.filePath(QStringLiteral("pages.pdf")));
    bool started = false;
    {
        CWaitCursor wait;
        started = RunPrintJob(print, info);
    }
    if (progress.Cancelled()) {
        // The pages drawn so far stay in the temporary folder: the chosen file is left as it was.
        if (!target.isEmpty())
            printer.setOutputFileName(target);
        return cancelled();
    }
    QString error;
    if (started && !target.isEmpty() && folder.isValid())
        error = ReplaceWithPages(printer.outputFileName(), target);
    if (!target.isEmpty())
        printer.setOutputFileName(target);
    if (!started)
        error = PrintNotStartedText();
    if (status)
        status(error.isEmpty() ? PrintedText(info, target) : error);
    if (!error.isEmpty())
        prompts::ShowMessage(parent, error, ResString(IDS_APP_TITLE));
    return error.isEmpty();
}

// The options of the moment, which the job keeps to its end.
PrintSettings PrintSettingsNow()
{
    const ProcessState& now = Process();
    return PrintSettings{now.PrintPath != 0, now.Formats()};
}

} // namespace

bool PrintFileList(CListPrint& print, QWidget* parent, bool direct, const QString& jobName,
                   const PrintStatus& status)
{
    CPrintInfo info;
    info.m_bDirect = direct;
    info.m_settings = PrintSettingsNow();
    if (!print.OnPreparePrinting(info, parent))
        return false;
    const bool printed = PrintPages(print, info, jobName, parent, status);
    if (info.m_bToFile)
        info.m_pPrinter->setOutputFileName(QString());
    return printed;
}

void PreviewFileList(CListPrint& print, QWidget* parent, const QString& jobName)
{
    CPrintInfo info;
    info.m_bPreview = true;
    info.m_settings = PrintSettingsNow();
    if (!print.OnPreparePrinting(info, parent))
        return;
    // The dialog is titled after its printer's document: the list shown, not the last job printed.
    info.m_pPrinter->setDocName(jobName);
    QPrintPreviewDialog dialog(info.m_pPrinter, parent);
    // Room for a readable page: most of the screen, as a document window would get.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        dialog.resize(screen->availableGeometry().size() * 4 / 5);
    QPageLayout previewed = info.m_pPrinter->pageLayout();
    // The preview asks for the pages whenever it needs them (zoom, page setup), and once more on
    // its printer's own engine when the user prints from it: that job goes the way Print's does.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&print, &info, &previewed, &dialog, jobName](QPrinter* printer) {
                         RunGuarded(
                             &dialog, [&dialog] { return dialog.windowTitle(); },
                             [&] {
                                 CPrintInfo job = info;
                                 job.m_pPrinter = printer;
                                 const QPaintEngine* engine = printer->paintEngine();
                                 if (engine && engine->type() == QPaintEngine::Picture) {
                                     previewed = printer->pageLayout();
                                     job.m_nCopies = 1; // a preview shows each page once
                                     RunPrintJob(print, job);
                                     return;
                                 }
                                 KeepChosenPageLayout(*printer, previewed);
                                 job.m_bPreview = false;
                                 PrintPages(print, job, jobName, &dialog, {});
                             });
                     });
    printprompts::RunPreviewDialog(dialog);
}

void PrintSetup(QWidget* parent)
{
    printprompts::RunPageSetupDialog(parent, AppPrinter());
}
