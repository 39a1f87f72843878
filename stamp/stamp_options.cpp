#include "stamp/stamp_options.h"

#include "stamp/stamp_texts.h"

#include <string_view>

namespace {

// What an option does: sets a flag, or takes a value that may be given once, or takes a value
// each time it is given.
struct OptionDef {
    const char* longName;
    char shortName; // 0: none
    bool StampOptions::*flag = nullptr;
    std::optional<std::string> StampOptions::*once = nullptr;
    std::vector<std::string> StampOptions::*each = nullptr;

    bool TakesValue() const { return flag == nullptr; }
};

constexpr OptionDef kOptions[] = {
    {"recursive", 'r', &StampOptions::recursive},
    {"executables", 'x', &StampOptions::executables},
    {"hidden", 0, &StampOptions::hidden},
    {"list", 'l', nullptr, nullptr, &StampOptions::lists},
    {"null", '0', &StampOptions::null},
    {"date", 'd', nullptr, &StampOptions::date},
    {"modified", 'm', &StampOptions::modified},
    {"accessed", 'a', &StampOptions::accessed},
    {"created", 'c', &StampOptions::created},
    {"dry-run", 'n', &StampOptions::dryRun},
    {"verbose", 'v', &StampOptions::verbose},
    {"save-undo", 0, nullptr, &StampOptions::saveUndo},
    {"undo", 0, nullptr, &StampOptions::undo},
    {"help", 'h', &StampOptions::help},
    {"version", 'V', &StampOptions::version},
    {"files-only", 0, &StampOptions::filesOnly},
    {"skip-hidden", 0, &StampOptions::skipHidden},
    {"dereference", 'L', &StampOptions::dereference},
    {"keep-read-only", 0, &StampOptions::keepReadOnly},
    {"clamp", 0, &StampOptions::clamp},
    {"reference", 0, nullptr, &StampOptions::reference},
    {"shift", 0, nullptr, &StampOptions::shift},
    {"from-git", 0, &StampOptions::fromGit},
    {"allow-future", 0, &StampOptions::allowFuture},
    {"check", 0, &StampOptions::check},
    {"quiet", 'q', &StampOptions::quiet},
};

const OptionDef* FindLong(std::string_view name)
{
    for (const OptionDef& def : kOptions)
        if (name == def.longName)
            return &def;
    return nullptr;
}

const OptionDef* FindShort(char c)
{
    for (const OptionDef& def : kOptions)
        if (def.shortName != 0 && def.shortName == c)
            return &def;
    return nullptr;
}

// Stores one option; false with error set when it cannot be taken.
bool Apply(const OptionDef& def, const std::string& value, StampOptions& o, std::string& error)
{
    if (def.flag) {
        o.*def.flag = true;
    } else if (def.each) {
        (o.*def.each).push_back(value);
    } else if (o.*def.once) {
        error = WithBytes(StampText::tr("--%1 given more than once"), def.longName);
        return false;
    } else {
        o.*def.once = value;
    }
    return true;
}

// Takes the option spelled as said: its value is the one attached to it (--date=X, -dX; null where
// none is), else the next argument.
bool Take(const OptionDef& def, const std::string& said, const std::string_view* attached, int& i, int argc,
          const char* const* argv, StampOptions& o, std::string& error)
{
    std::string value;
    if (def.TakesValue()) {
        if (attached) {
            value = std::string(*attached);
        } else if (i + 1 < argc) {
            value = argv[++i];
        } else {
            error = WithBytes(StampText::tr("%1 needs a value"), said);
            return false;
        }
    }
    return Apply(def, value, o, error);
}

// Rules between options, checked once the whole line is read.
std::string CheckCombination(const StampOptions& o)
{
    if (o.help || o.version)
        return {};
    if (o.undo) {
        if (!o.paths.empty() || !o.lists.empty())
            return StampText::tr("--undo takes no files: the undo file names them").toStdString();
        if (o.date || o.modified || o.accessed || o.created || o.recursive || o.executables || o.hidden ||
            o.clamp || o.reference || o.shift || o.fromGit || o.check || o.filesOnly || o.skipHidden ||
            o.dereference || o.keepReadOnly)
            return StampText::tr("--undo puts back the dates the undo file holds; give it alone")
                .toStdString();
        if (o.saveUndo)
            return StampText::tr("--undo and --save-undo cannot be combined").toStdString();
        return {};
    }
    if (o.null && o.lists.empty())
        return StampText::tr("--null needs --list").toStdString();
    int stdinLists = 0;
    for (const std::string& list : o.lists)
        stdinLists += list == "-" ? 1 : 0;
    if (stdinLists > 1)
        return StampText::tr("standard input can be read only once (--list - given twice)").toStdString();
    if (o.paths.empty() && o.lists.empty())
        return StampText::tr("no files given").toStdString();
    if ((o.reference ? 1 : 0) + (o.shift ? 1 : 0) + (o.fromGit ? 1 : 0) > 1)
        return StampText::tr("give one of --reference, --shift and --from-git").toStdString();
    if ((o.reference || o.shift) && (o.date || o.clamp))
        return StampText::tr("--reference and --shift take no --date or --clamp").toStdString();
    if (o.check && (o.dryRun || o.saveUndo))
        return StampText::tr("--check changes nothing: give it without --dry-run and --save-undo")
            .toStdString();
    if (o.verbose && o.quiet)
        return StampText::tr("--verbose and --quiet cannot be combined").toStdString();
    if (o.dryRun && o.saveUndo)
        return StampText::tr("--dry-run changes nothing, so there is nothing to save for --save-undo")
            .toStdString();
    return {};
}

} // namespace

ParsedCommandLine ParseStampCommandLine(int argc, const char* const* argv)
{
    ParsedCommandLine parsed;
    StampOptions& o = parsed.options;
    std::string& error = parsed.error;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
            o.paths.emplace_back(arg); // "-" alone is a file named "-"
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg.substr(0, 2) == "--") {
            const std::string_view body = arg.substr(2);
            const size_t eq = body.find('=');
            const std::string_view name = body.substr(0, eq);
            const OptionDef* def = FindLong(name);
            if (!def) {
                error = WithBytes(StampText::tr("unknown option --%1"), name);
                return parsed;
            }
            const bool hasValue = eq != std::string_view::npos;
            if (!def->TakesValue() && hasValue) {
                error = WithBytes(StampText::tr("--%1 takes no value"), name);
                return parsed;
            }
            const std::string_view attached = hasValue ? body.substr(eq + 1) : std::string_view();
            if (!Take(*def, "--" + std::string(name), hasValue ? &attached : nullptr, i, argc, argv, o,
                      error))
                return parsed;
            continue;
        }
        // A group of short options; one that takes a value takes the rest of the group or the next
        // argument.
        for (size_t k = 1; k < arg.size(); ++k) {
            const OptionDef* def = FindShort(arg[k]);
            if (!def) {
                error = WithBytes(StampText::tr("unknown option -%1"), arg.substr(k, 1));
                return parsed;
            }
            const std::string_view rest = arg.substr(k + 1);
            if (!Take(*def, std::string("-") + arg[k], rest.empty() ? nullptr : &rest, i, argc, argv, o,
                      error))
                return parsed;
            if (def->TakesValue())
                k = arg.size();
        }
    }
    error = CheckCombination(o);
    if (!o.modified && !o.accessed && !o.created) {
        o.modified = true;
        o.accessed = true;
    }
    return parsed;
}

std::string StampUsageText()
{
    //: The option names, SOURCE_DATE_EPOCH and the exit numbers stay as they are.
    return StampText::tr(
               "Usage: tavrel-stamp [OPTION]... PATH...\n"
               "       tavrel-stamp [OPTION]... --list FILE\n"
               "       tavrel-stamp --undo FILE\n"
               "Give the entries of a release tree reproducible dates: their last modified, last\n"
               "accessed and, where the file system can store it, creation dates.\n"
               "\n"
               "Which entries:\n"
               "  -r, --recursive      walk folders: every file, link (itself) and folder under them,\n"
               "                       hidden ones too, each folder after what it holds\n"
               "      --files-only     regular files only (no folders, no links)\n"
               "      --skip-hidden    leave out files and links whose names begin with a dot\n"
               "      --hidden         accepted for older scripts (hidden entries are taken)\n"
               "  -x, --executables    in walked folders, only executables: ELF images, files with an\n"
               "                       execute bit, and Windows programs' extensions (.exe, .dll, ...)\n"
               "  -L, --dereference    set a link's target instead, only inside what was named\n"
               "  -l, --list FILE      read names from FILE, one per line; '-' is standard input\n"
               "  -0, --null           names in the list end with NUL instead of a line end\n"
               "      --keep-read-only refuse read-only files (as the window does)\n"
               "\n"
               "Which date:\n"
               "  -d, --date DATE      ISO 8601 (2026-12-01T10:00:00, with Z or +01:00 for a zone;\n"
               "                       without one, local time), @SECONDS since 1970-01-01 UTC, or\n"
               "                       now; without --date, SOURCE_DATE_EPOCH from the environment\n"
               "      --clamp          lower only dates newer than the date; leave older ones\n"
               "      --reference FILE each date as FILE has it\n"
               "      --shift DURATION move each entry's own dates (+1h, -2d, +90s, -1d2h)\n"
               "      --from-git       each file's last commit time, folders their newest content's;\n"
               "                       no later than the date when one is given\n"
               "      --allow-future   take a SOURCE_DATE_EPOCH after the present\n"
               "  -m, --modified       change the last modified date\n"
               "  -a, --accessed       change the last accessed date\n"
               "  -c, --created        change the creation date\n"
               "                       (none of the three: modified and accessed)\n"
               "\n"
               "Running:\n"
               "      --check          change nothing; print each date not as asked; exit 1 if any\n"
               "  -n, --dry-run        print what would change; change nothing\n"
               "  -v, --verbose        one line per entry changed\n"
               "  -q, --quiet          print nothing but errors\n"
               "      --save-undo FILE write the dates entries have to FILE before changing any\n"
               "      --undo FILE      put back the dates saved in FILE, on entries that are still\n"
               "                       the same entries\n"
               "  -h, --help           show this text\n"
               "  -V, --version        show the version\n"
               "\n"
               "Examples:\n"
               "  clamp a release:  SOURCE_DATE_EPOCH=$(git log -1 --format=%ct) \\\n"
               "                    tavrel-stamp -r --clamp --save-undo stamp.undo dist/\n"
               "  date from git:    tavrel-stamp -r --from-git --modified .\n"
               "  check in CI:      tavrel-stamp -r --check --clamp --modified dist/\n"
               "\n"
               "Exit status: 0 every entry as asked; 1 some were not, or something was left alone;\n"
               "2 usage error, undo file not written or not whole, or nothing gathered.\n")
        .toStdString();
}
