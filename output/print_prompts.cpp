#include "output/print_prompts.h"

#include "kit/modal_run.h"
#include "kit/seam.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>

#include <utility>

namespace printprompts {
namespace {
CSeam<bool(QWidget*, QPrinter&)> g_printDialog;
CSeam<bool(QWidget*, QPrinter&)> g_pageSetup;
CSeam<void(QPrintPreviewDialog&)> g_preview;
CSeam<bool()> g_printers;

// Runs a print window of type Dialog on printer; true when the user accepted it.
template <class Dialog> bool Accepted(QWidget* parent, QPrinter& printer)
{
    Dialog dialog(&printer, parent);
    return RunModal(dialog) == QDialog::Accepted;
}
} // namespace

bool RunPrintDialog(QWidget* parent, QPrinter& printer)
{
    return g_printDialog([&] { return Accepted<QPrintDialog>(parent, printer); }, parent, printer);
}

void SetPrintDialogHandler(PrintDialogHandler handler)
{
    g_printDialog.Set(std::move(handler));
}

bool RunPageSetupDialog(QWidget* parent, QPrinter& printer)
{
    return g_pageSetup([&] { return Accepted<QPageSetupDialog>(parent, printer); }, parent, printer);
}

void SetPageSetupHandler(PageSetupHandler handler)
{
    g_pageSetup.Set(std::move(handler));
}

void RunPreviewDialog(QPrintPreviewDialog& dialog)
{
    g_preview([&] { RunModal(dialog); }, dialog);
}

void SetPreviewHandler(PreviewHandler handler)
{
    g_preview.Set(std::move(handler));
}

bool HasPrinters()
{
    return g_printers([] { return !QPrinterInfo::availablePrinterNames().isEmpty(); });
}

void SetPrinterQuery(PrinterQuery query)
{
    g_printers.Set(std::move(query));
}

} // namespace printprompts
