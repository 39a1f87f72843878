#include "app/command_line.h"
#include "app/tavrel_app.h"
#include "core/translations.h"
#include "gathering/gather_walk.h"
#include "kit/paint_threads.h"
#include "platform/thread_memory.h"

#include <QApplication>
#include <QLocale>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace {

// Help and the version are printed in the user's language without reaching the window system, so
// that they work on a terminal with no display.
int PrintHelpOrVersion(int argc, char** argv)
{
    int qtArgc = 1;
    QCoreApplication qapp(qtArgc, argv);
    CTranslations translations;
    translations.Install(QLocale(), CTranslations::Folders());
    const CommandLine line = ParseCommandLine(argc, argv, "/");
    const QString text =
        line.action == CommandLine::Action::Help ? CommandLineHelpText() : CommandLineVersionText();
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (AsksForHelpOrVersion(argc, argv))
        return PrintHelpOrVersion(argc, argv);
    KeepThreadMemorySmall();
    CGatherWalk::PrepareProcess(); // before any thread starts
    QApplication qapp(argc, argv); // takes Qt's own options out of argv
    KeepPaintThreads();
    CTranslations translations;
    translations.Install(QLocale(), CTranslations::Folders());

    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    const CommandLine line = ParseCommandLine(argc, argv, error ? std::string("/") : here.string());
    if (line.action == CommandLine::Action::Error) {
        std::fputs(CommandLineErrorText(line.bad).toLocal8Bit().constData(), stderr);
        return 2;
    }
    CTavrelApp app;
    app.Services().SetHelpFolder(translations.HelpFolder());
    return app.Run(line.paths);
}
