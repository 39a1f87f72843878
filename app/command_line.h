#pragma once
// The program's command line: the paths to add to the list (as a drop adds them), or --help and
// --version, which print and end the program. Qt's own options (-platform, -style, ...) are taken
// out by the application object before this reads the rest.
#include <QString>

#include <string>
#include <vector>

struct CommandLine {
    enum class Action { Run, Help, Version, Error };
    Action action = Action::Run;
    std::vector<std::string> paths; // absolute, in the order given
    std::string bad;                // the option not understood, for Action::Error
};

// Reads argv[1..argc): the paths are made absolute against folder (the current one) by their
// bytes, with "." and ".." steps and repeated or trailing slashes taken out as a shell's cd
// does. "--" ends the options.
CommandLine ParseCommandLine(int argc, const char* const* argv, const std::string& folder);
// Whether the arguments ask for help or the version, read before any window system is reached.
bool AsksForHelpOrVersion(int argc, const char* const* argv);

// The texts printed by --help and --version and for an option not understood.
QString CommandLineHelpText();
QString CommandLineVersionText();
QString CommandLineErrorText(const std::string& option);
