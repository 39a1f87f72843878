#pragma once
// Sending a print job to a printer of the print system: the pages are rendered to a PDF file with
// the printer's page layout, then handed to the print system's spooler, which says whether it took
// the job. Qt's own path to the print system reports neither a refused job nor a printer that has
// gone, so every job to a printer goes this way.
#include <QString>

class CListPrint;
class QPrinter;
struct CPrintInfo;

// True when jobs on printer go to the print system (a printer by name), not to a file.
bool IsSpooledPrinter(const QPrinter& printer);

struct SpoolOutcome {
    QString error;              // empty when the print system took the job, else why not
    bool printerPaused = false; // taken, but waiting in the queue of a paused printer
};

// Renders the pages in info's range once and submits them to info's printer as one job named
// jobName, with the printer's copies, collation, duplex and paper. Nothing is submitted when
// info's progress stopped the job.
SpoolOutcome SpoolPrintJob(CListPrint& print, const CPrintInfo& info, const QString& jobName);
