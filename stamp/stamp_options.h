#pragma once
// tavrel-stamp's command line, read into what a run needs. No I/O: the caller prints.
#include <optional>
#include <string>
#include <vector>

struct StampOptions {
    std::vector<std::string> paths; // files and folders, in the order given
    bool recursive = false;
    bool executables = false;
    bool hidden = false;            // accepted as before; hidden entries are taken unless --skip-hidden
    bool filesOnly = false;         // the window's rules: regular files only
    bool skipHidden = false;        // the window's rules: no hidden entries
    bool dereference = false;       // a link stands for its target, inside what was named
    bool keepReadOnly = false;      // read-only files are refused, as the window refuses them
    std::vector<std::string> lists; // --list FILE, "-" for standard input
    bool null = false;              // lists hold NUL-separated names
    std::optional<std::string> date;
    bool clamp = false; // only dates newer than the date are lowered to it
    std::optional<std::string> reference;
    std::optional<std::string> shift;
    bool fromGit = false;
    bool allowFuture = false; // a SOURCE_DATE_EPOCH after the present is taken
    bool check = false;       // change nothing; list what does not meet the rule
    bool quiet = false;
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
