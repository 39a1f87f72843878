#pragma once
// The print system's spooler: hands a finished print file to a named printer and says whether the
// print system took it. The program renders every job to a file first and submits it here, so a
// printer that refuses jobs, or that was deleted since the print dialog showed it, is reported
// instead of lost without a word.
#include <string>
#include <utility>
#include <vector>

namespace platform {

struct PrintJobRequest {
    std::string printer; // the print system's name of the printer
    std::string file;    // the document, in a format the print system accepts (PDF here)
    std::string title;   // the job's name, as the queue shows it
    std::vector<std::pair<std::string, std::string>> options; // print system options: copies, media ...
};

struct PrintJobResult {
    int jobId = 0;              // the print system's number for the job; 0 when it was not taken
    std::string error;          // why not, in the print system's words; empty when it gave none
    bool printerFound = true;   // false: the printer was gone before the job was offered
    bool printerPaused = false; // taken, but the printer is stopped: the job waits in its queue
    bool Submitted() const { return jobId > 0; }
};

PrintJobResult SubmitPrintJob(const PrintJobRequest& request);

} // namespace platform
