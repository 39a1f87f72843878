#pragma once
// The status-bar and message texts of export and printing, composed from the counts and reasons
// the writers and the print job return.
#include "output/export_writer.h"

#include <QString>

// After a whole export: how many rows went to which file, and how many a TAB or line break in
// their name or folder kept out.
QString ExportDoneText(const QString& file, const ExportResult& result);
// An export that failed: the file, and why (the read-only attribute, or the system's reason).
QString ExportFailedText(const QString& file, const ExportResult& result);

// A print job that ran: how many pages went to which file, or to which printer.
QString PrintedToFileText(int pages, const QString& file);
QString PrintedOnPrinterText(int pages, const QString& printer);
// The pages could not be copied into the chosen file: the file, and the reason.
QString PagesNotWrittenText(const QString& file, const QString& reason);
// The print system could not take the job: the printer, and the reason.
QString NotPrintedText(const QString& printer, const QString& reason);
// The print job could not start on the printer.
QString PrintNotStartedText();
// The user cancelled the job.
QString PrintCancelledText();
// The print system took the job, but the printer's queue is stopped.
QString PrintWaitingText();
// The progress of a job: the page being printed (done + 1) of total.
QString PrintProgressText(int done, int total);

// Why the print system did not take a job.
QString PagesNotPreparedText();
QString JobRefusedText();
QString NoSuchPrinterText();
