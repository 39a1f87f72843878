// The two module walks of opening a File Details sheet: the one that decides whether the sheet
// gets its Dependent Files page and the one that fills the page, for the largest PE file
// installed and for the installed PE file with the most modules. Prints each time.
#include "details/exe_image.h"
#include "details/file_dependent_rows.h"
#include "details/module_list.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Where Debian's packages put PE files (libwine, python3-distlib, mingw-w64, nsis).
const char* const kFolders[] = {
    "/usr/lib/x86_64-linux-gnu/wine/x86_64-windows",
    "/usr/lib/i386-linux-gnu/wine/i386-windows",
    "/usr/lib/x86_64-linux-gnu/wine/i386-windows",
    "/usr/lib/python3/dist-packages/distlib",
    "/usr/x86_64-w64-mingw32/lib",
    "/usr/i686-w64-mingw32/lib",
    "/usr/share/nsis/Stubs",
};

struct Subjects {
    std::string largest;
    uint64_t largestSize = 0;
    std::string mostModules;
    size_t moduleCount = 0;
};

const Subjects& FindSubjects()
{
    static const Subjects subjects = [] {
        Subjects s;
        for (const char* folder : kFolders)
            ForEachFolderEntry(folder, [&](const FolderEntry& e) {
                if (e.kind != EntryKind::File)
                    return true;
                const std::string path = JoinPath(folder, e.data.cFileName);
                CExeImage image;
                if (image.Open(path) != CExeImage::kReady)
                    return true;
                image.Close();
                if (e.data.nFileSize > s.largestSize) {
                    s.largest = path;
                    s.largestSize = e.data.nFileSize;
                }
                CModuleList modules;
                if (modules.Build(path) == CModuleList::kBuilt && modules.GetCount() > s.moduleCount) {
                    s.mostModules = path;
                    s.moduleCount = modules.GetCount();
                }
                return true;
            });
        return s;
    }();
    return subjects;
}

const std::string& Subject(int which)
{
    return which == 0 ? FindSubjects().largest : FindSubjects().mostModules;
}

void BM_DecidePage(benchmark::State& state)
{
    const std::string& path = Subject(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("no PE file installed");
        return;
    }
    state.SetLabel(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(HasDependentFiles(path));
}

void BM_FillPage(benchmark::State& state)
{
    const std::string& path = Subject(static_cast<int>(state.range(0)));
    if (path.empty()) {
        state.SkipWithError("no PE file installed");
        return;
    }
    size_t rows = 0;
    for (auto _ : state) {
        const auto filled = DependentFileRows(path);
        rows = filled ? filled->size() : 0;
        benchmark::DoNotOptimize(rows);
    }
    state.SetLabel(path + ", " + std::to_string(rows) + " rows");
}

// 0: the largest PE file, 1: the one with the most modules.
BENCHMARK(BM_DecidePage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillPage)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    const Subjects& s = FindSubjects();
    std::printf("largest PE file: %s (%llu bytes)\n", s.largest.c_str(),
                static_cast<unsigned long long>(s.largestSize));
    std::printf("most modules:    %s (%zu modules)\n", s.mostModules.c_str(), s.moduleCount);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
