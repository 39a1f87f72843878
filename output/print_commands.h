#pragma once
// The print commands over a list: Print with the print dialog, the direct print without it,
// Print Preview, and Print Setup on the application's printer.
#include <QString>

#include <functional>

class CListPrint;
class QWidget;

// Told what became of a job that ran: what was printed where, or why the file was not written.
using PrintStatus = std::function<void(const QString& text)>;

// Prints every page (or the range chosen in the dialog), with a progress dialog whose Cancel
// stops the job. False when cancelled or when the job was not printed; the latter is told in a
// message box that names the printer and the reason, as is a job left waiting on a paused printer.
// jobName names the job in the print queue and in the document.
bool PrintFileList(CListPrint& print, QWidget* parent, bool direct, const QString& jobName = QString(),
                   const PrintStatus& status = {});
void PreviewFileList(CListPrint& print, QWidget* parent, const QString& jobName = QString());
void PrintSetup(QWidget* parent);
