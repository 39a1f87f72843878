#include "app/command_line.h"

#include <QCoreApplication>
#include <QFile>

#include <filesystem>
#include <string_view>

namespace {

struct CommandLineText {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

enum class Option { None, Help, Version, EndOfOptions, Unknown };

Option OptionOf(std::string_view argument)
{
    if (argument == "-h" || argument == "--help")
        return Option::Help;
    if (argument == "-V" || argument == "--version")
        return Option::Version;
    if (argument == "--")
        return Option::EndOfOptions;
    // A lone "-" is a file of that name: the program reads no standard input.
    if (argument.size() > 1 && argument.front() == '-')
        return Option::Unknown;
    return Option::None;
}

std::string Absolute(const std::string& path, const std::string& folder)
{
    std::filesystem::path whole(path);
    if (whole.is_relative())
        whole = std::filesystem::path(folder) / whole;
    std::string clean = whole.lexically_normal().string();
    while (clean.size() > 1 && clean.back() == '/')
        clean.pop_back();
    return clean;
}

} // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv, const std::string& folder)
{
    CommandLine line;
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument(argv[i]);
        if (argument.empty())
            continue;
        switch (options ? OptionOf(argument) : Option::None) {
        case Option::Help:
            line.action = CommandLine::Action::Help;
            return line;
        case Option::Version:
            line.action = CommandLine::Action::Version;
            return line;
        case Option::EndOfOptions:
            options = false;
            break;
        case Option::Unknown:
            line.action = CommandLine::Action::Error;
            line.bad = std::string(argument);
            return line;
        case Option::None:
            line.paths.push_back(Absolute(std::string(argument), folder));
            break;
        }
    }
    return line;
}

bool AsksForHelpOrVersion(int argc, const char* const* argv)
{
    for (int i = 1; i < argc; ++i) {
        const Option option = OptionOf(argv[i]);
        if (option == Option::Help || option == Option::Version)
            return true;
        if (option == Option::EndOfOptions)
            return false;
    }
    return false;
}

QString CommandLineHelpText()
{
    return CommandLineText::tr("Usage: tavrel [OPTION]... [PATH]...\n"
                               "Gathers files into a list and sets their last modified, creation and last "
                               "accessed dates.\n"
                               "\n"
                               "Each PATH is added to the list as a dropped item is: a file is listed and "
                               "becomes a recent file; a folder is walked when Open Folder opens subfolders "
                               "(Options), taking only executables when Open Folder loads executables only.\n"
                               "\n"
                               "  -h, --help     show this help and exit\n"
                               "  -V, --version  show the version and exit\n"
                               "\n"
                               "The command-line tool tavrel-stamp sets the dates without a window.\n");
}

QString CommandLineVersionText()
{
    return CommandLineText::tr("tavrel %1\n").arg(QStringLiteral(TAVREL_VERSION));
}

QString CommandLineErrorText(const std::string& option)
{
    return CommandLineText::tr("tavrel: unknown option %1\nTry 'tavrel --help' for more information.\n")
        .arg(QFile::decodeName(option.c_str()));
}
