#include "deps/deps_options.h"

#include "deps/deps_texts.h"

#include <string_view>

ParsedDepsLine ParseDepsCommandLine(int argc, const char* const* argv)
{
    ParsedDepsLine parsed;
    DepsOptions& o = parsed.options;
    bool formatGiven = false;
    bool options = true;
    auto fail = [&](const QString& text, std::string_view bytes) {
        if (parsed.error.empty())
            parsed.error = DepsWithBytes(text, bytes);
    };
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (!options || arg.empty() || arg.front() != '-' || arg == "-") {
            o.paths.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            options = false;
            continue;
        }
        std::string_view name = arg;
        std::optional<std::string_view> value;
        if (const size_t eq = arg.find('='); arg.rfind("--", 0) == 0 && eq != std::string_view::npos) {
            name = arg.substr(0, eq);
            value = arg.substr(eq + 1);
        }
        auto takeValue = [&]() -> std::optional<std::string> {
            if (value)
                return std::string(*value);
            if (i + 1 < argc)
                return std::string(argv[++i]);
            fail(DepsText::tr("option '%1' needs a folder"), name);
            return std::nullopt;
        };
        auto format = [&](DepsOptions::Format f) {
            if (formatGiven && o.format != f)
                fail(DepsText::tr("choose one of --tsv and --json, not both (%1)"), name);
            formatGiven = true;
            o.format = f;
        };
        if (name == "-r" || name == "--recursive")
            o.recursive = true;
        else if (name == "--missing")
            o.missingOnly = true;
        else if (name == "--tsv")
            format(DepsOptions::Format::Tsv);
        else if (name == "--json")
            format(DepsOptions::Format::Json);
        else if (name == "--no-library-path")
            o.libraryPath = false;
        else if (name == "--sysroot")
            o.sysroot = takeValue();
        else if (name == "--inside")
            o.inside = takeValue();
        else if (name == "-h" || name == "--help")
            o.help = true;
        else if (name == "--version")
            o.version = true;
        else
            fail(DepsText::tr("unknown option '%1'"), arg);
        if ((name == "--sysroot" && o.sysroot && o.sysroot->empty()) ||
            (name == "--inside" && o.inside && o.inside->empty()))
            fail(DepsText::tr("option '%1' needs a folder"), name);
    }
    if (parsed.error.empty() && o.paths.empty() && !o.help && !o.version)
        parsed.error = DepsText::tr("no file or folder named").toStdString();
    return parsed;
}

std::string DepsUsageText()
{
    return DepsText::tr(
               "Usage: tavrel-deps [OPTION]... FILE|DIR...\n"
               "Lists, for each executable (PE or ELF), every module it needs, directly or through other\n"
               "modules, with how it was found, without running anything. ELF libraries are found as\n"
               "glibc's loader finds them; PE modules in the file's folder, the compatibility layer's\n"
               "system folders and PATH.\n"
               "\n"
               "  -r, --recursive      look for executables in the folders' subfolders too\n"
               "      --missing        show only modules that are missing\n"
               "      --sysroot DIR    read the system in DIR: its ld.so.conf, folders and links\n"
               "      --inside DIR     count a module found outside DIR as a fault, unless it is a\n"
               "                       system library of its format\n"
               "      --no-library-path  leave LD_LIBRARY_PATH out of the search\n"
               "      --tsv            one tab-separated line per module\n"
               "      --json           one JSON document\n"
               "  -h, --help           show this help\n"
               "      --version        show the version\n"
               "\n"
               "Exit status: 0 when every module was found (inside DIR, with --inside), 1 when one is\n"
               "missing or outside, 2 on a usage error.\n")
        .toStdString();
}

std::string DepsTryHelpText()
{
    return DepsText::tr("Try '%1 --help' for more information.")
        .arg(QStringLiteral("tavrel-deps"))
        .toStdString();
}
