#pragma once
// tavrel-deps' command line, read into what a run needs. No I/O: the caller prints.
#include <optional>
#include <string>
#include <vector>

inline constexpr int kDepsExitMissing = 1;
inline constexpr int kDepsExitUsage = 2;

struct DepsOptions {
    std::vector<std::string> paths; // files and folders, in the order given
    bool recursive = false;
    bool missingOnly = false;
    std::optional<std::string> sysroot;
    std::optional<std::string> inside;
    enum class Format { Text, Tsv, Json } format = Format::Text;
    bool libraryPath = true; // LD_LIBRARY_PATH from the environment
    bool help = false;
    bool version = false;
};

struct ParsedDepsLine {
    DepsOptions options;
    std::string error; // a usage error in one line; empty when the line was understood
};

// argv[1..argc-1]. Long options take their value as --sysroot=X or --sysroot X; "--" ends the
// options.
ParsedDepsLine ParseDepsCommandLine(int argc, const char* const* argv);

std::string DepsUsageText();
std::string DepsTryHelpText();
