// The ELF walk beside ldd over the system's own programs and libraries: for every ELF program and
// shared object under /usr/bin, /usr/sbin and /usr/lib/x86_64-linux-gnu, the libraries the walk
// finds (and those it does not) are those the loader itself lists, the vDSO and the loader aside.
// Both sides are compared by the files the paths name.
#include "details/elf_dependent_rows.h"
#include "details/elf_file.h"
#include "details/elf_search.h"
#include "platform/folder_names.h"
#include "platform/mapped_file.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <thread>

namespace {

const char* const kFolders[] = {"/usr/bin", "/usr/sbin", "/usr/lib/x86_64-linux-gnu"};

struct Listed {
    std::set<std::string> found;   // resolved paths
    std::set<std::string> missing; // names
};

std::string Real(const std::string& path)
{
    const std::string resolved = ResolvedPath(path);
    return resolved.empty() ? path : resolved;
}

// The ELF programs and shared objects the loader would list: regular files (links are the files
// they name, listed already), of this machine's class, with a dynamic section.
std::vector<std::string> SystemObjects()
{
    std::vector<std::string> files;
    for (const char* folder : kFolders)
        for (const ListedName& entry : ListFolderNames(folder)) {
            if (entry.kind != ListedKind::File)
                continue;
            const std::string path = std::string(folder) + "/" + entry.name;
            CMappedFile file;
            if (!file.Open(path))
                continue;
            const ElfFacts facts = ReadElfFacts(ByteReader(file.Data()));
            if (facts.Ok() && facts.Is64() && facts.hasDynamic && !facts.needed.empty() &&
                (facts.type == 2 || facts.type == 3))
                files.push_back(path);
        }
    return files;
}

// ldd over the files, a batch per core at a time, each batch into a file of its own (named by
// mktemp: a shell's pid is soon reused on a busy machine, and its batch would overwrite another's);
// /dev/null leads each batch so that every file gets its "name:" heading.
std::map<std::string, Listed> Ldd(const std::vector<std::string>& files, const std::string& work)
{
    std::filesystem::remove_all(work);
    std::filesystem::create_directories(work);
    const std::string list = work + "/files";
    {
        std::ofstream out(list, std::ios::binary);
        for (const std::string& file : files)
            out << file << '\0';
    }
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::string command =
        "cd '" + work + "' && xargs -0 -n 48 -P " + std::to_string(cores) +
        " sh -c 'ldd /dev/null \"$@\" > \"$(mktemp out.XXXXXX)\" 2>/dev/null; true' sh < files";
    EXPECT_EQ(std::system(command.c_str()), 0);
    std::map<std::string, Listed> listed;
    for (const auto& entry : std::filesystem::directory_iterator(work)) {
        if (entry.path().filename().string().rfind("out.", 0) != 0)
            continue;
        std::ifstream in(entry.path());
        std::string line, current;
        while (std::getline(in, line)) {
            if (!line.empty() && line.front() != '\t' && line.back() == ':') {
                current = line.substr(0, line.size() - 1);
                listed[current];
                continue;
            }
            if (current.empty() || current == "/dev/null" || line.empty() || line.front() != '\t')
                continue;
            const size_t arrow = line.find(" => ");
            if (arrow == std::string::npos)
                continue; // the vDSO, the loader, "not a dynamic executable"
            const std::string name = line.substr(1, arrow - 1);
            std::string rest = line.substr(arrow + 4);
            if (rest.rfind("not found", 0) == 0) {
                listed[current].missing.insert(name);
                continue;
            }
            rest = rest.substr(0, rest.find(" ("));
            listed[current].found.insert(Real(rest));
        }
    }
    return listed;
}

TEST(ElfLddCrossCheck, TheWalkFindsWhatTheLoaderLists)
{
    if (!std::filesystem::exists("/usr/bin/ldd") || !std::filesystem::exists("/usr/lib/x86_64-linux-gnu"))
        GTEST_SKIP() << "no ldd, or not an x86-64 system";
    const testutil::TempDir temp;
    const std::string work = temp.path();
    const std::vector<std::string> files = SystemObjects();
    ASSERT_GT(files.size(), 100u);
    const std::map<std::string, Listed> ldd = Ldd(files, work);
    const std::string loader = Real("/lib64/ld-linux-x86-64.so.2");

    CElfFolderIndex index;
    size_t compared = 0;
    std::vector<std::string> differences;
    for (const std::string& file : files) {
        auto it = ldd.find(file);
        if (it == ldd.end())
            continue;
        CElfWalk walk(index);
        ASSERT_EQ(walk.Build(file), CElfWalk::kBuilt) << file;
        Listed ours;
        for (const DependentRow& row : ElfDependentRows(walk)) {
            if (row.state == ModuleState::Found) {
                const std::string real = Real(row.path);
                if (real != loader)
                    ours.found.insert(real);
            } else {
                ours.missing.insert(row.name);
            }
        }
        Listed theirs = it->second;
        theirs.found.erase(loader);
        ++compared;
        // An ldd that could not start the loader (no process left on a loaded machine) lists
        // nothing: a difference is asked of ldd once more, alone, before it counts.
        if (ours.found != theirs.found || ours.missing != theirs.missing) {
            const std::map<std::string, Listed> again = Ldd({file}, work + "/again");
            if ((it = again.find(file)) != again.end()) {
                theirs = it->second;
                theirs.found.erase(loader);
            }
        }
        if (ours.found != theirs.found || ours.missing != theirs.missing) {
            std::ostringstream text;
            text << file << ":";
            for (const std::string& p : ours.found)
                if (!theirs.found.count(p))
                    text << " +" << p;
            for (const std::string& p : theirs.found)
                if (!ours.found.count(p))
                    text << " -" << p;
            for (const std::string& n : ours.missing)
                if (!theirs.missing.count(n))
                    text << " +missing:" << n;
            for (const std::string& n : theirs.missing)
                if (!ours.missing.count(n))
                    text << " -missing:" << n;
            differences.push_back(text.str());
        }
    }
    EXPECT_GT(compared, files.size() * 9 / 10);
    for (const std::string& d : differences)
        ADD_FAILURE() << d;
    std::printf("compared %zu of %zu files with ldd, %zu differ\n", compared, files.size(),
                differences.size());
}

} // namespace
