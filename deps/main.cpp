// tavrel-deps: the modules every executable of a release needs, and whether each is there.
#include "core/translations.h"
#include "deps/deps_options.h"
#include "deps/deps_run.h"

#include <QCoreApplication>
#include <QLocale>

#include <clocale>
#include <cstdio>
#include <cstdlib>

#ifndef TAVREL_VERSION
#define TAVREL_VERSION "0"
#endif

int main(int argc, char** argv)
{
    // The messages in the user's language; only the program's name is handed to Qt.
    int qtArgc = 1;
    QCoreApplication qapp(qtArgc, argv);
    std::setlocale(LC_ALL, "C");
    CTranslations translations;
    translations.Install(QLocale(), CTranslations::Folders());
    const ParsedDepsLine parsed = ParseDepsCommandLine(argc, argv);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "tavrel-deps: %s\n%s\n", parsed.error.c_str(), DepsTryHelpText().c_str());
        return kDepsExitUsage;
    }
    if (parsed.options.help) {
        std::fputs(DepsUsageText().c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : kDepsExitUsage;
    }
    if (parsed.options.version) {
        std::printf("tavrel-deps %s\n", TAVREL_VERSION);
        return std::fflush(stdout) == 0 ? 0 : kDepsExitUsage;
    }
    std::optional<std::string> libraryPath;
    if (const char* value = std::getenv("LD_LIBRARY_PATH"))
        libraryPath = value;
    return RunDeps(parsed.options, libraryPath, stdout, stderr);
}
