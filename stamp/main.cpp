// tavrel-stamp: gives every file of a release one date, from a script.
#include "stamp/stamp_options.h"
#include "stamp/stamp_run.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

#ifndef TAVREL_VERSION
#define TAVREL_VERSION "0"
#endif

int main(int argc, char** argv)
{
    // Local times follow TZ as it is now; the C library reads it once here.
    ::tzset();
    const ParsedCommandLine parsed = ParseStampCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tavrel-stamp: %s\nTry 'tavrel-stamp --help' for more information.\n",
                     parsed.error.c_str());
        return kExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(StampUsageText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : kExitUsage;
    }
    if (parsed.options.version) {
        std::printf("tavrel-stamp %s\n", TAVREL_VERSION);
        return std::fflush(stdout) == 0 ? 0 : kExitUsage;
    }
    return RunStamp(parsed.options, std::getenv("SOURCE_DATE_EPOCH"), stdout, stderr);
}
