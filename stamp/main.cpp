// tavrel-stamp: gives every file of a release one date, from a script.
#include "core/translations.h"
#include "stamp/stamp_options.h"
#include "stamp/stamp_run.h"
#include "stamp/stamp_texts.h"

#include <QCoreApplication>
#include <QLocale>

#include <clocale>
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
    // The messages in the user's language: the application object holds the translators. It is
    // given only the program's name, so no argument is taken for Qt's own, and the C library
    // stays in the C locale it ran in before.
    int qtArgc = 1;
    QCoreApplication qapp(qtArgc, argv);
    std::setlocale(LC_ALL, "C");
    CTranslations translations;
    translations.Install(QLocale(), CTranslations::Folders());
    const ParsedCommandLine parsed = ParseStampCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tavrel-stamp: %s\n%s\n", parsed.error.c_str(), TryHelpText().c_str());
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
