// Reading the import names and version strings of every PE file in the compatibility layer's PE
// system folders (one level, no module search), side by side in one run with `objdump -p` and
// with python3-pefile over the same files; and a full module walk of the largest of them.
// The bars: faster than objdump, and at least 20 times as fast as pefile.
#include "details/exe_image.h"
#include "details/import_names.h"
#include "details/module_list.h"
#include "details/module_search.h"
#include "details/version_info.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

namespace fs = std::filesystem;

namespace {

const std::vector<std::string>& Files()
{
    static const std::vector<std::string> files = [] {
        std::vector<std::string> out;
        for (const std::string& folder : CompatibilityLayerFolders(0)) {
            std::error_code ec;
            for (const fs::directory_entry& e : fs::directory_iterator(folder, ec)) {
                std::ifstream in(e.path(), std::ios::binary);
                char mz[2] = {};
                if (e.is_regular_file() && in.read(mz, 2) && mz[0] == 'M' && mz[1] == 'Z')
                    out.push_back(e.path().string());
            }
        }
        std::sort(out.begin(), out.end());
        return out;
    }();
    return files;
}

// The file list for the peers, one path a line.
const std::string& ListFile()
{
    static const std::string path = [] {
        const std::string p = (fs::temp_directory_path() / "tavrel-readers-bench.txt").string();
        std::ofstream out(p);
        for (const std::string& f : Files())
            out << f << '\n';
        return p;
    }();
    return path;
}

std::map<std::string, double> SecondsPerRun; // the last run's time, by benchmark

double Run(const std::string& command)
{
    const auto start = std::chrono::steady_clock::now();
    if (std::system(command.c_str()) != 0)
        std::fprintf(stderr, "failed: %s\n", command.c_str());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Report(benchmark::State& state, const char* name, double seconds)
{
    SecondsPerRun[name] = seconds;
    state.SetIterationTime(seconds);
    state.counters["files/s"] =
        benchmark::Counter(double(Files().size()), benchmark::Counter::kIsIterationInvariantRate);
}

void OurReaders(benchmark::State& state)
{
    size_t names = 0, strings = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        for (const std::string& path : Files()) {
            CExeImage image;
            if (image.Open(path) != CExeImage::kReady)
                continue;
            names += ReadImportNames(image).size();
            const std::optional<CVersionBlock> block = ReadVersionBlock(image);
            if (!block)
                continue;
            std::string text;
            GetVersionText(*block, text);
            if (const std::optional<VersionTranslation> t = block->QueryFirstTranslation())
                for (const char* key :
                     {"CompanyName", "FileDescription", "FileVersion", "InternalName", "LegalCopyright",
                      "OriginalFilename", "ProductName", "ProductVersion"})
                    strings += block->QueryString(StringFileInfoPath(*t, key)).has_value();
        }
        Report(state, "ours",
               std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["imports"] = double(names) / double(state.iterations());
    state.counters["strings"] = double(strings) / double(state.iterations());
}

void Objdump(benchmark::State& state)
{
    for (auto _ : state)
        Report(state, "objdump", Run("xargs -d '\\n' objdump -p < '" + ListFile() + "' > /dev/null 2>&1"));
}

void Pefile(benchmark::State& state)
{
    const std::string script =
        (fs::path(__FILE__).parent_path().parent_path() / "tests/details/pefile_dump.py").string();
    const std::string python = fs::exists("/usr/bin/python3") ? "/usr/bin/python3" : "python3";
    for (auto _ : state)
        Report(state, "pefile", Run(python + " '" + script + "' < '" + ListFile() + "' > /dev/null"));
}

void BuildLargest(benchmark::State& state)
{
    const auto largest =
        std::max_element(Files().begin(), Files().end(), [](const std::string& a, const std::string& b) {
            return fs::file_size(a) < fs::file_size(b);
        });
    if (largest == Files().end()) {
        state.SkipWithError("no compatibility layer installed");
        return;
    }
    size_t modules = 0;
    for (auto _ : state) {
        CModuleList list;
        list.Build(*largest);
        modules = list.GetCount();
    }
    state.SetLabel(fs::path(*largest).filename().string());
    state.counters["modules"] = double(modules);
}

BENCHMARK(OurReaders)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(Objdump)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Pefile)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BuildLargest)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    std::printf("%zu PE files in the compatibility layer's folders\n", Files().size());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double ours = SecondsPerRun["ours"];
    if (ours > 0) {
        for (const auto& [peer, bar] : {std::pair<const char*, double>{"objdump", 1.0}, {"pefile", 20.0}}) {
            const auto it = SecondsPerRun.find(peer);
            if (it == SecondsPerRun.end())
                continue;
            const double ratio = it->second / ours;
            std::printf("%-8s %8.0f files/s; ours %8.0f files/s: %.1fx (bar %.0fx: %s)\n", peer,
                        double(Files().size()) / it->second, double(Files().size()) / ours, ratio, bar,
                        ratio >= bar ? "met" : "NOT met");
        }
    }
    return 0;
}
