#pragma once
// Setting up the printer before a job: the print dialog for Print, nothing for the direct print
// and the preview, and a PDF file named by the user on a machine without printers.
class QPageLayout;
class QPrinter;
class QWidget;
struct CPrintInfo;

// Fills info's printer (the application's when none is set) and its page range; false when the
// user cancelled.
bool DoPreparePrinting(CPrintInfo& info, QWidget* parent);

// Asks for a PDF file and points printer at it; false when the user cancelled.
bool ChoosePdfOutput(QPrinter& printer, QWidget* parent);

// The print dialog puts the printer's default paper in place of the one chosen in Print Setup.
// After the dialog: when the printer shows that default while chosen held another paper, the
// dialog's reset is undone (keeping the dialog's orientation); a paper the user picked stays.
void KeepChosenPageLayout(QPrinter& printer, const QPageLayout& chosen);
