// A deep walk of a 200,000-file tree into an empty list, sort included, beside `find` printing
// each file's size and two times over the same tree; and Open File List of the same paths.
// The tree is made under TAVREL_BENCH_DIR (kept there for the next run) or in a temporary folder.
#include "filelist/file_list.h"
#include "filelist/sorting.h"
#include "gathering/file_list_file.h"
#include "gathering/gather_sources.h"
#include "gathering/gatherer.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {

constexpr int kTopFolders = 20, kSubFolders = 10, kFilesPerFolder = 1000; // 200,000 files
const char* const kExtensions[] = {".txt", ".dat", ".log", ".cfg", ".h", ".cpp", ".png", ".xml"};

std::string g_root;
std::string g_listFile;
double g_best[3] = {1e300, 1e300, 1e300}; // find, walk, file list: seconds

double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

void MakeTree(const std::string& root)
{
    const std::string done = root + "/.complete";
    if (::access(done.c_str(), F_OK) == 0)
        return;
    std::printf("making %d files under %s\n", kTopFolders * kSubFolders * kFilesPerFolder, root.c_str());
    int n = 0;
    for (int t = 0; t < kTopFolders; ++t)
        for (int s = 0; s < kSubFolders; ++s) {
            char folder[64];
            std::snprintf(folder, sizeof folder, "/top%02d/sub%02d", t, s);
            std::filesystem::create_directories(root + folder);
            for (int f = 0; f < kFilesPerFolder; ++f, ++n) {
                char name[64];
                std::snprintf(name, sizeof name, "/file%06d%s", n, kExtensions[n % 8]);
                const int fd = ::open((root + folder + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                if (fd >= 0) {
                    (void)!::write(fd, name, static_cast<size_t>(n % 17));
                    ::close(fd);
                }
            }
        }
    ::close(::open(done.c_str(), O_WRONLY | O_CREAT, 0644));
}

void Record(int which, double seconds) { g_best[which] = std::min(g_best[which], seconds); }

void BM_Find(benchmark::State& state)
{
    const std::string command = "find '" + g_root + "' -type f -printf '%s %T@ %A@\\n' > /dev/null";
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("find failed");
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(s);
        Record(0, s);
    }
}

void BM_DeepWalk(benchmark::State& state)
{
    for (auto _ : state) {
        SortState = -1;
        CFileList files;
        const auto start = std::chrono::steady_clock::now();
        CGatherer gatherer(files, {true, false});
        gatherer.AddFolderFiles(g_root);
        gatherer.Finish();
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(s);
        Record(1, s);
        state.counters["rows"] = files.List().GetItemCount();
        if (g_listFile.empty()) {
            g_listFile = g_root + "/../tavrel-bench-list.flt";
            WriteFileList(g_listFile, files.List());
        }
    }
}

void BM_OpenFileList(benchmark::State& state)
{
    for (auto _ : state) {
        SortState = -1;
        CFileList files;
        const auto start = std::chrono::steady_clock::now();
        CGatherer gatherer(files, {true, false}, [](const std::string&) {});
        AddFileListLines(gatherer, g_listFile);
        gatherer.Finish();
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(s);
        Record(2, s);
        state.counters["rows"] = files.List().GetItemCount();
    }
}

BENCHMARK(BM_Find)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DeepWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_OpenFileList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    bool temporary = false;
    if (const char* dir = std::getenv("TAVREL_BENCH_DIR")) {
        g_root = std::string(dir) + "/tree";
    } else {
        std::string templ = (std::filesystem::temp_directory_path() / "tavrel-gather-bench-XXXXXX").string();
        if (!::mkdtemp(templ.data()))
            return 1;
        g_root = templ + "/tree";
        temporary = true;
    }
    MakeTree(g_root);
    // One untimed pass of each so that every run starts with a hot cache.
    (void)!std::system(("find '" + g_root + "' -type f -printf '%s %T@ %A@\\n' > /dev/null").c_str());

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double walkVsFind = g_best[1] / g_best[0];
    const double listVsWalk = g_best[2] / g_best[1];
    std::printf("\nbest of 5, 200,000 files, hot cache\n");
    std::printf("  find -printf '%%s %%T@ %%A@'  %8.1f ms\n", g_best[0] * 1e3);
    std::printf("  deep walk + sort             %8.1f ms  = %.2fx find   (bar 2x: %s)\n", g_best[1] * 1e3, walkVsFind,
                walkVsFind <= 2.0 ? "met" : "MISSED");
    std::printf("  open file list + sort        %8.1f ms  = %.2fx walk   (bar 2x: %s)\n", g_best[2] * 1e3, listVsWalk,
                listVsWalk <= 2.0 ? "met" : "MISSED");
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(g_root).parent_path(), ec);
    }
    return 0;
}
