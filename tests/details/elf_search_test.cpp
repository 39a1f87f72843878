// The loader's search rules on a tree of objects the compiler builds: RPATH of the object and its
// loaders, LD_LIBRARY_PATH, RUNPATH for direct needs only, ld.so.conf with includes, the default
// folders, $ORIGIN/$LIB/$PLATFORM, and a library of another class or machine passed over.
#include "details/elf_dependent_rows.h"
#include "details/elf_layout.h"
#include "details/elf_search.h"
#include "support/elf_builder.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace fs = std::filesystem;

namespace {

class ElfSearch : public ::testing::Test {
  protected:
    void SetUp() override
    {
        m_dir = fs::canonical(m_temp.path()).string();
        std::ofstream(m_dir + "/lib.c") << "int f(void) { return 1; }\n";
        std::ofstream(m_dir + "/main.c") << "int main(void) { return 0; }\n";
        if (std::system(
                ("cc -shared -fPIC -o " + m_dir + "/probe.so " + m_dir + "/lib.c 2>/dev/null").c_str()) != 0)
            GTEST_SKIP() << "no C compiler";
    }

    // A shared object named name in folder (made), needing the libraries given, with link flags.
    std::string Lib(const std::string& folder, const std::string& name, const std::string& flags = {})
    {
        fs::create_directories(m_dir + "/" + folder);
        const std::string path = m_dir + "/" + folder + "/" + name;
        Cc("-shared -fPIC -Wl,--no-as-needed -o " + path + " " + m_dir + "/lib.c -Wl,-soname," + name + " " +
           flags);
        return path;
    }
    std::string Exe(const std::string& name, const std::string& flags)
    {
        const std::string path = m_dir + "/" + name;
        Cc("-o " + path + " " + m_dir + "/main.c -Wl,--no-as-needed " + flags);
        return path;
    }
    void Cc(const std::string& args)
    {
        const std::string command = "cd " + m_dir + " && cc " + args;
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    // The row of name in a walk of path.
    DependentRow Row(const std::string& path, const std::string& name, std::optional<std::string> llp = {},
                     const std::string& sysroot = {})
    {
        CElfFolderIndex index(sysroot);
        CElfWalk walk(index, {llp});
        EXPECT_EQ(walk.Build(path), CElfWalk::kBuilt);
        for (const DependentRow& row : ElfDependentRows(walk))
            if (row.name == name)
                return row;
        ADD_FAILURE() << name << " is no row";
        return {};
    }
    // -L and -l for a library built as folder/libname.so.
    std::string Link(const std::string& folder, const std::string& lib)
    {
        return "-L" + m_dir + "/" + folder + " -l" + lib;
    }

    testutil::TempDir m_temp;
    std::string m_dir;
};

TEST_F(ElfSearch, RpathComesBeforeLibraryPathAndRunpathAfter)
{
    Lib("rp", "libdep.so");
    Lib("llp", "libdep.so");
    const std::string rpath =
        Exe("rpath", Link("rp", "dep") + " -Wl,--disable-new-dtags -Wl,-rpath," + m_dir + "/rp");
    const std::string runpath =
        Exe("runpath", Link("rp", "dep") + " -Wl,--enable-new-dtags -Wl,-rpath," + m_dir + "/rp");
    // A set-user-ID program runs in the loader's secure mode, which takes no LD_LIBRARY_PATH.
    const std::string setuid = m_dir + "/setuid";
    fs::copy_file(runpath, setuid);
    fs::permissions(setuid, fs::perms::set_uid | fs::perms::owner_all | fs::perms::group_read |
                                fs::perms::others_read);
    struct Case {
        std::string exe;
        std::optional<std::string> llp;
        FoundBy by;
        std::string folder;
    } cases[] = {
        {setuid, m_dir + "/llp", FoundBy::Runpath, "rp"},
        {rpath, std::nullopt, FoundBy::Rpath, "rp"},
        {rpath, m_dir + "/llp", FoundBy::Rpath, "rp"},
        {runpath, std::nullopt, FoundBy::Runpath, "rp"},
        {runpath, m_dir + "/llp", FoundBy::LdLibraryPath, "llp"},
        {runpath, "/nowhere::" + m_dir + "/llp", FoundBy::LdLibraryPath, "llp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.exe + " " + c.llp.value_or("-"));
        const DependentRow row = Row(c.exe, "libdep.so", c.llp);
        EXPECT_EQ(row.state, ModuleState::Found);
        EXPECT_EQ(row.foundBy, c.by);
        EXPECT_EQ(row.path, m_dir + "/" + c.folder + "/libdep.so");
        if (c.by == FoundBy::Rpath) {
            EXPECT_EQ(row.via, c.exe);
        }
    }
}

TEST_F(ElfSearch, RpathOfTheLoadersChainButRunpathOnlyForDirectNeeds)
{
    Lib("leaf", "libleaf.so");
    // mid needs leaf but says nowhere where it is.
    Lib("mid", "libmid.so", Link("leaf", "leaf") + " -Wl,--no-as-needed");
    Lib("midrun", "libmid.so",
        Link("leaf", "leaf") + " -Wl,--no-as-needed -Wl,--enable-new-dtags -Wl,-rpath,/nowhere");
    const std::string both = m_dir + "/mid:" + m_dir + "/leaf";
    const std::string chain =
        Exe("chain", Link("mid", "mid") + " -Wl,--disable-new-dtags -Wl,-rpath," + both);
    DependentRow row = Row(chain, "libleaf.so");
    EXPECT_EQ(row.state, ModuleState::Found);
    EXPECT_EQ(row.foundBy, FoundBy::Rpath);
    EXPECT_EQ(row.via, chain);
    EXPECT_EQ(row.neededBy, m_dir + "/mid/libmid.so");

    // The program's RUNPATH finds mid, but not mid's own need.
    const std::string run = Exe("run", Link("mid", "mid") + " -Wl,--enable-new-dtags -Wl,-rpath," + both);
    EXPECT_EQ(Row(run, "libmid.so").foundBy, FoundBy::Runpath);
    row = Row(run, "libleaf.so");
    EXPECT_EQ(row.state, ModuleState::NotFound);
    ASSERT_TRUE(row.tried);
    EXPECT_EQ(std::count(row.tried->begin(), row.tried->end(), m_dir + "/leaf"), 0);
    EXPECT_NE(std::count(row.tried->begin(), row.tried->end(), "/usr/lib"), 0);

    // A needing object with a RUNPATH of its own ends the chain of RPATHs for its needs.
    const std::string cut = Exe("cut", Link("midrun", "mid") + " -Wl,--disable-new-dtags -Wl,-rpath," +
                                           m_dir + "/midrun:" + m_dir + "/leaf");
    EXPECT_EQ(Row(cut, "libmid.so").foundBy, FoundBy::Rpath);
    EXPECT_EQ(Row(cut, "libleaf.so").state, ModuleState::NotFound);
}

TEST_F(ElfSearch, OriginLibAndPlatformAreExpanded)
{
    Lib("bin/lib", "liba.so");
    Lib("bin/lib/x86_64-linux-gnu", "libb.so");
    Lib("bin/x86_64", "libc9.so");
    fs::create_directories(m_dir + "/bin");
    const std::string exe =
        Exe("bin/prog", Link("bin/lib", "a") + " " + Link("bin/lib/x86_64-linux-gnu", "b") + " " +
                            Link("bin/x86_64", "c9") +
                            " -Wl,-rpath,'$ORIGIN/lib:${ORIGIN}/$LIB:$ORIGIN/$PLATFORM'");
    // Through a link to the program, $ORIGIN is still the program's own folder.
    fs::create_symlink(exe, m_dir + "/link");
    for (const std::string& path : {exe, m_dir + "/link"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(Row(path, "liba.so").path, m_dir + "/bin/lib/liba.so");
        EXPECT_EQ(Row(path, "libb.so").path, m_dir + "/bin/lib/x86_64-linux-gnu/libb.so");
        EXPECT_EQ(Row(path, "libc9.so").path, m_dir + "/bin/x86_64/libc9.so");
    }
}

TEST_F(ElfSearch, ALibraryOfAnotherClassOrMachineIsPassedOver)
{
    const std::string good = Lib("good", "libdep.so");
    fs::create_directories(m_dir + "/class");
    fs::create_directories(m_dir + "/machine");
    fs::create_directories(m_dir + "/text");
    pebuild::WriteFile(m_dir + "/class/libdep.so",
                       elfbuild::ElfBuilder().Class32().Machine(elf::kMachine386).Build());
    // The compiler's own library with another machine in its header.
    fs::copy_file(good, m_dir + "/machine/libdep.so");
    {
        std::fstream f(m_dir + "/machine/libdep.so", std::ios::in | std::ios::out | std::ios::binary);
        f.seekp(elf::kHeader64.machine);
        const char aarch64[2] = {char(elf::kMachineAarch64), 0};
        f.write(aarch64, 2);
    }
    std::ofstream(m_dir + "/text/libdep.so") << "INPUT(-lc)\n";
    const std::string link = Link("good", "dep") + " -Wl,--disable-new-dtags -Wl,-rpath,";
    const std::string passed =
        Exe("passed", link + m_dir + "/class:" + m_dir + "/machine:" + m_dir + "/good");
    DependentRow row = Row(passed, "libdep.so");
    EXPECT_EQ(row.state, ModuleState::Found);
    EXPECT_EQ(row.path, good);
    row = Row(Exe("wrong", link + m_dir + "/machine"), "libdep.so");
    EXPECT_EQ(row.state, ModuleState::WrongMachine);
    EXPECT_EQ(row.machine, elf::kMachineAarch64);
    // A file the loader refuses outright ends the search there.
    row = Row(Exe("refused", link + m_dir + "/text:" + m_dir + "/good"), "libdep.so");
    EXPECT_EQ(row.state, ModuleState::NotModule);
    EXPECT_EQ(row.path, m_dir + "/text/libdep.so");
}

TEST_F(ElfSearch, LdSoConfAndDefaultFoldersOfASysroot)
{
    const std::string root = m_dir + "/root";
    fs::create_directories(root + "/etc/ld.so.conf.d");
    fs::create_directories(root + "/usr/lib/x86_64-linux-gnu");
    std::ofstream(root + "/etc/ld.so.conf") << "# comment\ninclude /etc/ld.so.conf.d/*.conf\n";
    std::ofstream(root + "/etc/ld.so.conf.d/b.conf") << "/opt/b\n";
    std::ofstream(root + "/etc/ld.so.conf.d/a.conf") << "/opt/a  # trailing\ninclude ../self.conf\n";
    std::ofstream(root + "/etc/self.conf") << "include /etc/ld.so.conf\n";
    Lib("root/opt/b", "libconf.so");
    Lib("root/opt/a", "libconf.so");
    Lib("root/opt/a", "plain.so");
    Lib("root/usr/lib/x86_64-linux-gnu", "libdef.so");
    Lib("root/usr/lib/x86_64-linux-gnu", "plain.so");
    // An absolute link inside the root leads inside it.
    fs::create_directories(root + "/opt/links");
    fs::create_symlink("/usr/lib/x86_64-linux-gnu/libdef.so", root + "/opt/links/libdef.so");
    const std::string flags = Link("root/opt/a", "conf") + " " +
                              Link("root/usr/lib/x86_64-linux-gnu", "def") + " " + m_dir +
                              "/root/opt/a/plain.so";
    fs::create_directories(root + "/bin");
    Exe("root/bin/prog", flags);
    Exe("root/bin/nodef", flags + " -Wl,-z,nodefaultlib");
    Exe("root/bin/linked", flags + " -Wl,-rpath,/opt/links");

    DependentRow row = Row("/bin/prog", "libconf.so", {}, root);
    EXPECT_EQ(row.foundBy, FoundBy::LdSoConf);
    EXPECT_EQ(row.path, "/opt/a/libconf.so");
    row = Row("/bin/prog", "libdef.so", {}, root);
    EXPECT_EQ(row.foundBy, FoundBy::DefaultFolder);
    EXPECT_EQ(row.path, "/usr/lib/x86_64-linux-gnu/libdef.so");
    // The loader's cache holds only names of libraries: plain.so comes from the default folders.
    EXPECT_EQ(Row("/bin/prog", "plain.so", {}, root).path, "/usr/lib/x86_64-linux-gnu/plain.so");
    EXPECT_EQ(Row("/bin/nodef", "libdef.so", {}, root).state, ModuleState::NotFound);
    EXPECT_EQ(Row("/bin/nodef", "libconf.so", {}, root).foundBy, FoundBy::LdSoConf);
    row = Row("/bin/linked", "libdef.so", {}, root);
    EXPECT_EQ(row.foundBy, FoundBy::Runpath);
    EXPECT_EQ(row.path, "/opt/links/libdef.so");
}

// Walks over one index share what it found: each walk still gets what a walk of its own would,
// where the same names lead elsewhere for other programs, folders or paths.
TEST_F(ElfSearch, WalksSharingAnIndexFindWhatEachAloneFinds)
{
    Lib("a", "libdep.so");
    Lib("b", "libdep.so");
    Lib("x/lib", "libo.so");
    Lib("y/lib", "libo.so");
    Lib("leaf", "libleaf.so");
    Lib("mid", "libmid.so", Link("leaf", "leaf") + " -Wl,--no-as-needed");
    const std::string rpath = " -Wl,--disable-new-dtags -Wl,-rpath,";
    const std::string runpath = " -Wl,--enable-new-dtags -Wl,-rpath,";
    std::vector<std::string> programs = {
        Exe("ra", Link("a", "dep") + rpath + m_dir + "/a"),
        Exe("rb", Link("a", "dep") + rpath + m_dir + "/b"),
        Exe("ua", Link("a", "dep") + runpath + m_dir + "/a"),
        Exe("chain", Link("mid", "mid") + rpath + m_dir + "/mid:" + m_dir + "/leaf"),
        Exe("run", Link("mid", "mid") + runpath + m_dir + "/mid:" + m_dir + "/leaf"),
    };
    fs::create_directories(m_dir + "/x");
    fs::create_directories(m_dir + "/y");
    programs.push_back(Exe("x/prog", Link("x/lib", "o") + " -Wl,-rpath,'$ORIGIN/lib'"));
    fs::copy_file(programs.back(), m_dir + "/y/prog");
    programs.push_back(m_dir + "/y/prog");
    // Found through LD_LIBRARY_PATH's $ORIGIN only.
    programs.push_back(Exe("x/plain", Link("x/lib", "o")));
    fs::copy_file(programs.back(), m_dir + "/y/plain");
    programs.push_back(m_dir + "/y/plain");

    auto rows = [](CElfFolderIndex& index, const std::string& path, const std::optional<std::string>& llp) {
        CElfWalk walk(index, {llp});
        EXPECT_EQ(walk.Build(path), CElfWalk::kBuilt) << path;
        std::vector<std::string> out;
        for (const DependentRow& row : ElfDependentRows(walk)) {
            std::string tried;
            if (row.tried)
                for (const std::string& folder : *row.tried)
                    tried += folder + ":";
            out.push_back(row.name + " " + row.path + " " + std::to_string(int(row.state)) + " " +
                          std::to_string(int(row.foundBy)) + " " + row.via + " " + row.neededBy + " " +
                          tried);
        }
        return out;
    };
    CElfFolderIndex shared;
    for (int round = 0; round < 2; ++round) {
        for (const std::optional<std::string>& llp :
             {std::optional<std::string>(), std::optional(m_dir + "/b"),
              std::optional<std::string>("$ORIGIN/lib")})
            for (const std::string& program : programs) {
                SCOPED_TRACE(program + " " + llp.value_or("-"));
                CElfFolderIndex alone;
                EXPECT_EQ(rows(shared, program, llp), rows(alone, program, llp));
            }
        std::reverse(programs.begin(), programs.end());
    }
    // The cases differ indeed: the same name gave other files.
    CElfFolderIndex index;
    EXPECT_NE(rows(index, m_dir + "/x/prog", {}), rows(index, m_dir + "/y/prog", {}));
    EXPECT_NE(rows(index, m_dir + "/ra", {}), rows(index, m_dir + "/rb", {}));
    EXPECT_NE(rows(index, m_dir + "/x/plain", "$ORIGIN/lib"), rows(index, m_dir + "/y/plain", "$ORIGIN/lib"));
}

// On a merged /usr, /lib/x86_64-linux-gnu and /usr/lib/x86_64-linux-gnu are one folder: listed
// once, it holds its names under both paths, each searched where its order puts it.
TEST_F(ElfSearch, AFolderUnderTwoPathsHoldsItsNamesUnderBoth)
{
    const std::string root = m_dir + "/merged";
    Lib("merged/usr/lib/x86_64-linux-gnu", "libdef.so");
    fs::create_symlink("usr/lib", root + "/lib");
    fs::create_directories(root + "/bin");
    const std::string flags = Link("merged/usr/lib/x86_64-linux-gnu", "def");
    Exe("merged/bin/plain", flags);
    Exe("merged/bin/rpath", flags + " -Wl,--disable-new-dtags -Wl,-rpath,/usr/lib/x86_64-linux-gnu");

    CElfFolderIndex index(root);
    auto row = [&](const std::string& path) {
        CElfWalk walk(index);
        EXPECT_EQ(walk.Build(path), CElfWalk::kBuilt);
        for (const DependentRow& r : ElfDependentRows(walk))
            if (r.name == "libdef.so")
                return r;
        ADD_FAILURE() << "no libdef.so row for " << path;
        return DependentRow();
    };
    const DependentRow plain = row("/bin/plain");
    EXPECT_EQ(plain.foundBy, FoundBy::DefaultFolder);
    EXPECT_EQ(plain.path, "/lib/x86_64-linux-gnu/libdef.so");
    const DependentRow rpath = row("/bin/rpath");
    EXPECT_EQ(rpath.foundBy, FoundBy::Rpath);
    EXPECT_EQ(rpath.path, "/usr/lib/x86_64-linux-gnu/libdef.so");
}

} // namespace
