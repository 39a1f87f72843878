// tavrel-deps as a script runs it: a release folder with a missing DLL and a missing .so, a
// library picked from outside the release, the report formats, usage errors and its man page.
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>

#if !defined(TAVREL_DEPS_EXE) || !defined(TAVREL_DEPS_MAN_PAGE)
#error "the tests need the tool's path and its man page"
#endif

namespace fs = std::filesystem;

namespace {

struct Ran {
    int status = -1;
    std::string out;
};

Ran RunDepsTool(const std::string& args)
{
    Ran ran;
    FILE* pipe = ::popen(("LD_LIBRARY_PATH= '" TAVREL_DEPS_EXE "' " + args + " 2>&1").c_str(), "r");
    if (!pipe)
        return ran;
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        ran.out.append(buffer, n);
    const int status = ::pclose(pipe);
    ran.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

// A release: bin/app (ELF) needs lib/libfound.so through $ORIGIN/../lib, libgone.so (deleted after
// linking) and libout.so from a folder outside the release; bin/tool.exe (PE) imports
// present.dll beside it and missing8.dll.
class DepsRelease : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_dir = m_temp.path();
        fs::create_directories(m_dir + "/rel/bin");
        fs::create_directories(m_dir + "/rel/lib");
        fs::create_directories(m_dir + "/outside");
        fs::create_directories(m_dir + "/gone");
        m_dir = fs::canonical(m_dir).string();
        std::ofstream(m_dir + "/lib.c") << "int f(void) { return 1; }\n";
        std::ofstream(m_dir + "/main.c") << "int main(void) { return 0; }\n";
        auto cc = [&](const std::string& args) {
            return std::system(("cd " + m_dir + " && cc " + args).c_str()) == 0;
        };
        if (!cc("-shared -fPIC -o rel/lib/libfound.so lib.c -Wl,-soname,libfound.so") ||
            !cc("-shared -fPIC -o gone/libgone.so lib.c -Wl,-soname,libgone.so") ||
            !cc("-shared -fPIC -o outside/libout.so lib.c -Wl,-soname,libout.so") ||
            !cc("-o rel/bin/app main.c -Wl,--no-as-needed -Lrel/lib -lfound -Lgone -lgone -Loutside -lout "
                "-Wl,-rpath,'$ORIGIN/../lib:" +
                m_dir + "/outside'"))
            GTEST_SKIP() << "no C compiler";
        fs::remove(m_dir + "/gone/libgone.so");
        pebuild::WriteFile(m_dir + "/rel/bin/present.dll", pebuild::PeBuilder().Pe32Plus().Build());
        pebuild::WriteFile(
            m_dir + "/rel/bin/tool.exe",
            pebuild::PeBuilder().Pe32Plus().Import("present.dll").Import("missing8.dll").Build());
        std::ofstream(m_dir + "/rel/bin/readme.txt") << "not an executable\n";
    }

    testutil::TempDir m_temp;
    std::string m_dir;
};

TEST_F(DepsRelease, MissingModulesOfBothFormatsAreNamedAndFail)
{
    const Ran ran = RunDepsTool("-r --missing '" + m_dir + "/rel'");
    EXPECT_EQ(ran.status, 1) << ran.out;
    EXPECT_NE(ran.out.find("libgone.so => not found"), std::string::npos) << ran.out;
    EXPECT_NE(ran.out.find("missing8.dll => not found"), std::string::npos) << ran.out;
    EXPECT_EQ(ran.out.find("libfound.so"), std::string::npos) << ran.out;
    EXPECT_EQ(ran.out.find("readme"), std::string::npos) << ran.out;

    const Ran all = RunDepsTool("'" + m_dir + "/rel/bin/app'");
    EXPECT_EQ(all.status, 1);
    EXPECT_NE(all.out.find("libfound.so => " + m_dir + "/rel/bin/../lib/libfound.so (runpath)"),
              std::string::npos)
        << all.out;
    EXPECT_NE(all.out.find("libc.so.6 => "), std::string::npos) << all.out;
}

TEST_F(DepsRelease, InsideNamesALibraryPickedFromOutside)
{
    fs::create_directories(m_dir + "/gone");
    std::system(
        ("cd " + m_dir + " && cc -shared -fPIC -o rel/lib/libgone.so lib.c -Wl,-soname,libgone.so").c_str());
    // Everything is found now, and a plain run passes.
    EXPECT_EQ(RunDepsTool("'" + m_dir + "/rel/bin/app'").status, 0);
    const Ran ran = RunDepsTool("--inside '" + m_dir + "/rel' --tsv '" + m_dir + "/rel/bin/app'");
    EXPECT_EQ(ran.status, 1) << ran.out;
    std::istringstream lines(ran.out);
    std::string line;
    std::vector<std::string> outside;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::stringstream cellStream(line);
        for (std::string cell; std::getline(cellStream, cell, '\t');)
            cells.push_back(cell);
        ASSERT_GE(cells.size(), 7u) << line;
        if (cells[6] == "1")
            outside.push_back(cells[1]);
    }
    // libc and the interpreter are system libraries; the release's own library is inside.
    EXPECT_EQ(outside, std::vector<std::string>{"libout.so"});
    const Ran missing = RunDepsTool("--missing --inside '" + m_dir + "/rel' '" + m_dir + "/rel/bin/app'");
    EXPECT_NE(missing.out.find("libout.so => " + m_dir + "/outside/libout.so (runpath) outside"),
              std::string::npos)
        << missing.out;
}

TEST_F(DepsRelease, JsonNamesEveryExecutable)
{
    const Ran ran = RunDepsTool("--json '" + m_dir + "/rel/bin'");
    EXPECT_EQ(ran.status, 1);
    for (const char* text :
         {"\"format\": \"elf\"", "\"format\": \"pe\"", "\"name\": \"missing8.dll\", \"path\": null",
          "\"state\": \"not found\"", "\"looked_in\": [\""})
        EXPECT_NE(ran.out.find(text), std::string::npos) << text << "\n" << ran.out;
    if (std::system("command -v python3 > /dev/null") == 0) {
        const std::string file = m_dir + "/out.json";
        std::ofstream(file) << ran.out;
        EXPECT_EQ(std::system(
                      ("python3 -c 'import json,sys; json.load(open(sys.argv[1]))' '" + file + "'").c_str()),
                  0);
    }
}

TEST(DepsOptions, UsageErrorsExitTwo)
{
    for (const char* args : {"", "--tsv --json x", "--sysroot", "--bogus x", "--inside= x"}) {
        SCOPED_TRACE(args);
        const Ran ran = RunDepsTool(args);
        EXPECT_EQ(ran.status, 2) << ran.out;
        EXPECT_NE(ran.out.find("--help"), std::string::npos) << ran.out;
    }
    EXPECT_EQ(RunDepsTool("--sysroot /nonexistent/root /bin/true").status, 2);
    EXPECT_EQ(RunDepsTool("/nonexistent/file").status, 1);
}

TEST(DepsOptions, HelpAndManPageNameEveryOption)
{
    const Ran help = RunDepsTool("--help");
    EXPECT_EQ(help.status, 0);
    std::ifstream in(TAVREL_DEPS_MAN_PAGE);
    std::stringstream s;
    s << in.rdbuf();
    const std::string man = std::regex_replace(s.str(), std::regex(R"(\\-)"), "-");
    const std::regex option(R"(--[a-z][a-z-]*)");
    int options = 0;
    for (std::sregex_iterator it(help.out.begin(), help.out.end(), option), end; it != end; ++it, ++options)
        EXPECT_NE(man.find(it->str()), std::string::npos) << it->str() << " is not in the man page";
    EXPECT_GE(options, 8);
    for (const char* topic : {"EXIT STATUS", ".B 0", ".B 1", ".B 2", "ld.so.conf", "RUNPATH"})
        EXPECT_NE(man.find(topic), std::string::npos) << topic;
    const Ran version = RunDepsTool("--version");
    EXPECT_EQ(version.out.rfind("tavrel-deps ", 0), 0u) << version.out;
}

} // namespace
