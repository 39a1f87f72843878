#pragma once
// Seams for the print windows: the print dialog, the page setup dialog, the preview window, and
// the question whether the machine has a printer. Each goes to the real thing unless a test has
// installed a handler.
#include <functional>

class QPrinter;
class QPrintPreviewDialog;
class QWidget;

namespace printprompts {

// The print dialog on printer; true when the user chose Print.
using PrintDialogHandler = std::function<bool(QWidget* parent, QPrinter& printer)>;
bool RunPrintDialog(QWidget* parent, QPrinter& printer);
void SetPrintDialogHandler(PrintDialogHandler handler); // null: back to the real dialog

// The page setup dialog on printer; true when the user chose OK.
using PageSetupHandler = std::function<bool(QWidget* parent, QPrinter& printer)>;
bool RunPageSetupDialog(QWidget* parent, QPrinter& printer);
void SetPageSetupHandler(PageSetupHandler handler);

// Runs the preview window, which is set up and connected to the page painting.
using PreviewHandler = std::function<void(QPrintPreviewDialog& dialog)>;
void RunPreviewDialog(QPrintPreviewDialog& dialog);
void SetPreviewHandler(PreviewHandler handler);

// Whether a printer is installed; without one, printing goes to a PDF file.
using PrinterQuery = std::function<bool()>;
bool HasPrinters();
void SetPrinterQuery(PrinterQuery query);

} // namespace printprompts
