#include "output/print_spool.h"

#include "output/list_print.h"
#include "output/output_texts.h"
#include "platform/print_spooler.h"

#include <QFile>
#include <QPageSize>
#include <QPrintEngine>
#include <QPrinter>
#include <QTemporaryDir>

#include <algorithm>

namespace {

// The options that the print dialog's printer properties chose (job priority, pages per sheet and
// the like), which Qt keeps as name, value pairs in a private property of its print engine.
constexpr int kCupsOptionsProperty = 0xfe00;

std::vector<std::pair<std::string, std::string>> JobOptions(QPrinter& printer)
{
    std::vector<std::pair<std::string, std::string>> options;
    if (QPrintEngine* engine = printer.printEngine()) {
        const QStringList pairs =
            engine->property(static_cast<QPrintEngine::PrintEnginePropertyKey>(kCupsOptionsProperty))
                .toStringList();
        for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
            options.emplace_back(pairs[i].toStdString(), pairs[i + 1].toStdString());
    }
    // Ours come last: the spooler takes the last value given for a name.
    options.emplace_back("copies", std::to_string(std::max(1, printer.copyCount())));
    options.emplace_back("multiple-document-handling", printer.collateCopies()
                                                           ? "separate-documents-collated-copies"
                                                           : "separate-documents-uncollated-copies");
    switch (printer.duplex()) {
    case QPrinter::DuplexNone:
        options.emplace_back("sides", "one-sided");
        break;
    case QPrinter::DuplexLongSide:
        options.emplace_back("sides", "two-sided-long-edge");
        break;
    case QPrinter::DuplexShortSide:
        options.emplace_back("sides", "two-sided-short-edge");
        break;
    case QPrinter::DuplexAuto:
        break;
    }
    const QPageSize size = printer.pageLayout().pageSize();
    if (size.isValid() && size.id() != QPageSize::Custom)
        options.emplace_back("media", size.key().toStdString());
    return options;
}

} // namespace

bool IsSpooledPrinter(const QPrinter& printer)
{
    return printer.outputFormat() == QPrinter::NativeFormat && !printer.printerName().isEmpty();
}

SpoolOutcome SpoolPrintJob(CListPrint& print, const CPrintInfo& info, const QString& jobName)
{
    QPrinter& printer = *info.m_pPrinter;
    QTemporaryDir folder;
    if (!folder.isValid())
        return {folder.errorString()};
    const QString file = folder.filePath(QStringLiteral("job.pdf"));
    {
        // The same page and resolution as the printer, so that the pages break where the preview
        // shows them.
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(file);
        pdf.setResolution(printer.resolution());
        pdf.setFullPage(printer.fullPage());
        pdf.setPageLayout(printer.pageLayout());
        pdf.setDocName(jobName);
        pdf.setCreator(printer.creator());
        CPrintInfo job = info;
        job.m_pPrinter = &pdf;
        job.m_nCopies = 1; // the print system makes the copies
        if (!RunPrintJob(print, job))
            return {PagesNotPreparedText()};
    }
    platform::PrintJobRequest request;
    request.printer = printer.printerName().toStdString();
    request.file = QFile::encodeName(file).toStdString();
    request.title = jobName.toStdString();
    request.options = JobOptions(printer);
    const platform::PrintJobResult result = platform::SubmitPrintJob(request);
    if (result.Submitted())
        return {QString(), result.printerPaused};
    if (!result.error.empty())
        return {QString::fromStdString(result.error)};
    return {result.printerFound ? JobRefusedText() : NoSuchPrinterText()};
}
