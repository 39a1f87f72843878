// The command line: paths made absolute by their bytes, help and version found before any window,
// options not understood refused, "--" ending the options.
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

CommandLine Parse(std::vector<const char*> arguments)
{
    arguments.insert(arguments.begin(), "tavrel");
    return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data(), "/home/u/work");
}

TEST(CommandLineTest, PathsBecomeAbsoluteAndClean)
{
    struct Case {
        const char* argument;
        const char* path;
    };
    const Case cases[] = {
        {"a.txt", "/home/u/work/a.txt"},
        {".", "/home/u/work"},
        {"./dist/", "/home/u/work/dist"},
        {"../x//y", "/home/u/x/y"},
        {"/abs/./b", "/abs/b"},
        {"/", "/"},
        {"-", "/home/u/work/-"},
        {"caf\xe9.exe", "/home/u/work/caf\xe9.exe"}, // not UTF-8: the bytes kept
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.argument);
        const CommandLine line = Parse({c.argument});
        EXPECT_EQ(line.action, CommandLine::Action::Run);
        ASSERT_EQ(line.paths.size(), 1u);
        EXPECT_EQ(line.paths[0], c.path);
    }
    EXPECT_EQ(Parse({}).paths.size(), 0u);
    EXPECT_EQ(Parse({"b", "a"}).paths, (std::vector<std::string>{"/home/u/work/b", "/home/u/work/a"}));
}

TEST(CommandLineTest, OptionsHelpVersionAndErrors)
{
    EXPECT_EQ(Parse({"--help"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"a", "-h"}).action, CommandLine::Action::Help);
    EXPECT_EQ(Parse({"--version"}).action, CommandLine::Action::Version);
    EXPECT_EQ(Parse({"-V"}).action, CommandLine::Action::Version);
    const CommandLine bad = Parse({"--frobnicate", "a"});
    EXPECT_EQ(bad.action, CommandLine::Action::Error);
    EXPECT_EQ(bad.bad, "--frobnicate");
    EXPECT_TRUE(CommandLineErrorText(bad.bad).contains(QStringLiteral("--frobnicate")));

    const CommandLine ended = Parse({"--", "--help", "-x"});
    EXPECT_EQ(ended.action, CommandLine::Action::Run);
    EXPECT_EQ(ended.paths, (std::vector<std::string>{"/home/u/work/--help", "/home/u/work/-x"}));

    const char* help[] = {"tavrel", "x", "--help"};
    EXPECT_TRUE(AsksForHelpOrVersion(3, help));
    const char* file[] = {"tavrel", "--", "--version"};
    EXPECT_FALSE(AsksForHelpOrVersion(3, file));
    EXPECT_EQ(CommandLineVersionText(), QStringLiteral("tavrel " TAVREL_VERSION "\n"));
}

} // namespace
