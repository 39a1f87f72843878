#pragma once
// Setting up the printer before a job: the print dialog for Print, nothing for the direct print
// and the preview, and a PDF file named by the user on a machine without printers.
class QPrinter;
class QWidget;
struct CPrintInfo;

// Fills info's printer (the application's when none is set) and its page range; false when the
// user cancelled.
bool DoPreparePrinting(CPrintInfo& info, QWidget* parent);

// Asks for a PDF file and points printer at it; false when the user cancelled.
bool ChoosePdfOutput(QPrinter& printer, QWidget* parent);
