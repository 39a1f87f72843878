#include "platform/print_spooler.h"

#include <cups/cups.h>

#include <cstdlib>

namespace platform {

namespace {

// A stopped printer keeps its jobs queued without printing them until it is resumed.
bool PrinterStopped(const std::string& printer)
{
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, printer.c_str(), nullptr);
    if (!dest)
        return false;
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && std::atoi(state) == IPP_PSTATE_STOPPED;
    cupsFreeDests(1, dest);
    return stopped;
}

} // namespace

PrintJobResult SubmitPrintJob(const PrintJobRequest& request)
{
    PrintJobResult result;
    // Submitting to a printer that is gone says only "No such file or directory"; looking the
    // printer up first gives the print system's own reason.
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, request.printer.c_str(), nullptr);
    if (!dest) {
        const char* why = cupsLastErrorString();
        result.error = why ? why : "";
        result.printerFound = false;
        return result;
    }
    cupsFreeDests(1, dest);

    cups_option_t* options = nullptr;
    int count = 0;
    for (const auto& [name, value] : request.options)
        count = cupsAddOption(name.c_str(), value.c_str(), count, &options);
    result.jobId = cupsPrintFile2(CUPS_HTTP_DEFAULT, request.printer.c_str(), request.file.c_str(),
                                  request.title.c_str(), count, options);
    cupsFreeOptions(count, options);
    if (result.jobId <= 0) {
        result.jobId = 0;
        const char* why = cupsLastErrorString();
        result.error = why ? why : "";
    } else {
        result.printerPaused = PrinterStopped(request.printer);
    }
    return result;
}

} // namespace platform
