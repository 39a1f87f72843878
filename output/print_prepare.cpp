#include "output/print_prepare.h"

#include "core/process_state.h"
#include "kit/app_services.h"
#include "kit/prompts.h"
#include "output/list_print.h"
#include "output/print_prompts.h"
#include "output/print_spool.h"

#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QPrinterInfo>

bool ChoosePdfOutput(QPrinter& printer, QWidget* parent)
{
    prompts::FileDialogRequest request;
    request.save = true;
    request.title = QCoreApplication::translate("PrintPrepare", "Print to File");
    request.folder = QFile::decodeName(QByteArray::fromStdString(Process().OpenFileFolder));
    request.fileName = QCoreApplication::translate("PrintPrepare", "File Dates.pdf");
    request.filter = QCoreApplication::translate("PrintPrepare", "PDF files (*.pdf);;All files (*)");
    request.defaultSuffix = QStringLiteral("pdf");
    const QStringList chosen = prompts::RunFileDialog(parent, request);
    if (chosen.isEmpty() || chosen.front().isEmpty())
        return false;
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(chosen.front());
    return true;
}

void KeepChosenPageLayout(QPrinter& printer, const QPageLayout& chosen)
{
    if (!IsSpooledPrinter(printer))
        return;
    const QPageSize fallback = QPrinterInfo(printer).defaultPageSize();
    const QPageLayout now = printer.pageLayout();
    if (!fallback.isValid() || !now.pageSize().isEquivalentTo(fallback) ||
        chosen.pageSize().isEquivalentTo(fallback))
        return;
    QPageLayout kept = chosen;
    kept.setOrientation(now.orientation());
    printer.setPageLayout(kept);
}

bool DoPreparePrinting(CPrintInfo& info, QWidget* parent)
{
    if (!info.m_pPrinter)
        info.m_pPrinter = &AppPrinter();
    QPrinter& printer = *info.m_pPrinter;
    if (info.m_bPreview)
        return true;
    if (!printprompts::HasPrinters())
        return info.m_bToFile = ChoosePdfOutput(printer, parent);
    if (info.m_bDirect)
        return true;
    printer.setPrintRange(QPrinter::AllPages);
    const QPageLayout chosen = printer.pageLayout();
    if (!printprompts::RunPrintDialog(parent, printer))
        return false;
    KeepChosenPageLayout(printer, chosen);
    if (printer.printRange() == QPrinter::PageRange) {
        info.m_nFromPage = printer.fromPage();
        info.m_nToPage = printer.toPage();
    }
    return true;
}
