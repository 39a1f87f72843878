#include "output/print_prompts.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

#include <utility>

namespace printprompts {
namespace {
PrintDialogHandler g_printDialog;
PageSetupHandler g_pageSetup;
PreviewHandler g_preview;
PrinterQuery g_printers;
} // namespace

bool RunPrintDialog(QWidget* parent, QPrinter& printer)
{
    if (g_printDialog)
        return g_printDialog(parent, printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogHandler(PrintDialogHandler handler)
{
    g_printDialog = std::move(handler);
}

bool RunPageSetupDialog(QWidget* parent, QPrinter& printer)
{
    if (g_pageSetup)
        return g_pageSetup(parent, printer);
    QPageSetupDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void SetPageSetupHandler(PageSetupHandler handler)
{
    g_pageSetup = std::move(handler);
}

void RunPreviewDialog(QPrintPreviewDialog& dialog)
{
    if (g_preview) {
        g_preview(dialog);
        return;
    }
    dialog.exec();
}

void SetPreviewHandler(PreviewHandler handler)
{
    g_preview = std::move(handler);
}

bool HasPrinters()
{
    if (g_printers)
        return g_printers();
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

void SetPrinterQuery(PrinterQuery query)
{
    g_printers = std::move(query);
}

} // namespace printprompts
