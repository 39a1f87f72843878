#pragma once
// The print commands over a list: Print with the print dialog, the direct print without it,
// Print Preview, and Print Setup on the application's printer.
class CListPrint;
class QWidget;

// Prints every page (or the range chosen in the dialog). False when cancelled or when the
// printer could not be started; the latter is told in a message box.
bool PrintFileList(CListPrint& print, QWidget* parent, bool direct);
void PreviewFileList(CListPrint& print, QWidget* parent);
void PrintSetup(QWidget* parent);
