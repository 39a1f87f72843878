#pragma once
// The print commands over a list: Print with the print dialog, the direct print without it,
// Print Preview, and Print Setup on the application's printer.
#include <QString>

class CListPrint;
class QWidget;

// Prints every page (or the range chosen in the dialog). False when cancelled or when the job
// was not printed; the latter is told in a message box that names the printer and the reason.
// jobName names the job in the print queue and in the document.
bool PrintFileList(CListPrint& print, QWidget* parent, bool direct, const QString& jobName = QString());
void PreviewFileList(CListPrint& print, QWidget* parent, const QString& jobName = QString());
void PrintSetup(QWidget* parent);
