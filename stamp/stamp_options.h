#pragma once
// tavrel-stamp's command line, read into what a run needs. No I/O: the caller prints.
#include <optional>
#include <string>
#include <vector>

struct StampOptions {
    std::vector<std::string> paths; // files and folders, in the order given
    bool recursive = false;
    bool executables = false;
    bool hidden = false;
    std::vector<std::string> lists; // --list FILE, "-" for standard input
    bool null = false;              // lists hold NUL-separated names
    std::optional<std::string> date;
    bool modified = false;
    bool accessed = false;
    bool created = false;
    bool dryRun = false;
    bool verbose = false;
    std::optional<std::string> saveUndo;
    std::optional<std::string> undo;
    bool help = false;
    bool version = false;
};

struct ParsedCommandLine {
    StampOptions options;
    std::string error; // a usage error, said in one line; empty when the line was understood
};

// argv[1..argc-1]. Long options take their value as --date=X or --date X; short options may be
// grouped (-rv); "--" ends the options. With none of --modified, --accessed and --created given,
// modified and accessed are changed.
ParsedCommandLine ParseStampCommandLine(int argc, const char* const* argv);

// The text of --help.
std::string StampUsageText();
