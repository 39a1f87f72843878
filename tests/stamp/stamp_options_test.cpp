// tavrel-stamp's command line: what each form sets, and the mistakes refused before anything runs.
#include "stamp/stamp_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ParsedCommandLine Parse(std::vector<const char*> args)
{
    args.insert(args.begin(), "tavrel-stamp");
    return ParseStampCommandLine(static_cast<int>(args.size()), args.data());
}

} // namespace

TEST(StampOptions, FormsOfTheSameLine)
{
    const std::vector<std::vector<const char*>> same = {
        {"--recursive", "--executables", "--date", "@5", "--verbose", "dist"},
        {"--recursive", "--executables", "--date=@5", "--verbose", "dist"},
        {"-rxv", "-d", "@5", "dist"},
        {"-rxvd@5", "dist"},
        {"dist", "-r", "-x", "-v", "-d@5"},
    };
    for (const auto& args : same) {
        const ParsedCommandLine p = Parse(args);
        ASSERT_EQ(p.error, "") << args[0];
        const StampOptions& o = p.options;
        EXPECT_TRUE(o.recursive && o.executables && o.verbose) << args[0];
        EXPECT_FALSE(o.hidden || o.dryRun || o.null) << args[0];
        EXPECT_EQ(o.date, "@5");
        EXPECT_EQ(o.paths, std::vector<std::string>{"dist"});
        EXPECT_TRUE(o.modified && o.accessed && !o.created) << "modified and accessed when none is named";
    }
}

TEST(StampOptions, DatesListsAndTheEndOfOptions)
{
    ParsedCommandLine p =
        Parse({"--created", "--list", "-", "--null", "--list", "more.lst", "--", "-v", "-"});
    ASSERT_EQ(p.error, "");
    EXPECT_TRUE(p.options.created && !p.options.modified && !p.options.accessed);
    EXPECT_EQ(p.options.lists, (std::vector<std::string>{"-", "more.lst"}));
    EXPECT_EQ(p.options.paths, (std::vector<std::string>{"-v", "-"}))
        << "after --, names that look like options";

    p = Parse({"--undo", "u.tsv", "--dry-run"});
    ASSERT_EQ(p.error, "");
    EXPECT_EQ(p.options.undo, "u.tsv");
    EXPECT_TRUE(Parse({"--help", "--bogus-after"}).error.find("--bogus-after") != std::string::npos);
    EXPECT_EQ(Parse({"--version"}).error, "") << "--version needs no files";
}

TEST(StampOptions, MistakesAreUsageErrors)
{
    const struct {
        std::vector<const char*> args;
        const char* said;
    } cases[] = {
        {{"--bogus", "f"}, "unknown option --bogus"},
        {{"-Q", "f"}, "unknown option -Q"},
        {{"--date"}, "--date needs a value"},
        {{"f", "-d"}, "-d needs a value"},
        {{"--verbose=yes", "f"}, "--verbose takes no value"},
        {{"-d", "@1", "--date", "@2", "f"}, "--date given more than once"},
        {{"--recursive"}, "no files given"},
        {{"--null", "f"}, "--null needs --list"},
        {{"--list", "-", "--list", "-"}, "standard input can be read only once"},
        {{"--undo", "u", "f"}, "--undo takes no files"},
        {{"--undo", "u", "--date", "@1"}, "give it alone"},
        {{"--dry-run", "--save-undo", "u", "f"}, "nothing to save"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine p = Parse(c.args);
        EXPECT_NE(p.error.find(c.said), std::string::npos) << c.said << " -> " << p.error;
    }
}
