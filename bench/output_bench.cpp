// Export of a 1,000,000-row list beside `find -printf` writing the same fields (name, folder,
// size, three times) for the same files into a file on the same file system.
// The files are made under TAVREL_BENCH_DIR (kept there for the next run) or in a temporary
// folder; TAVREL_BENCH_FILES sets how many (default 1,000,000). With fewer files the list holds
// each file several times to reach 1,000,000 rows, and find's time is scaled up by that factor.
#include "filelist/file_list.h"
#include "filelist/list_control.h"
#include "output/export_writer.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kRows = 1000000;
constexpr int kFilesPerFolder = 1000;
const char* const kExtensions[] = {".exe", ".dll", ".txt", ".dat", ".h", ".cpp", ".png", ".xml"};

std::string g_root;
std::string g_out;
int g_files = kRows;
CListControl g_list;
double g_best[2] = {1e300, 1e300}; // find, export: seconds

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void MakeFiles(const std::string& root, int files)
{
    const std::string done = root + "/.complete-" + std::to_string(files);
    if (::access(done.c_str(), F_OK) == 0)
        return;
    std::printf("making %d files under %s\n", files, root.c_str());
    for (int n = 0; n < files; ++n) {
        char folder[64], name[64];
        std::snprintf(folder, sizeof folder, "/release%03d/folder%04d", n / (100 * kFilesPerFolder),
                      n / kFilesPerFolder);
        if (n % kFilesPerFolder == 0)
            std::filesystem::create_directories(root + folder);
        std::snprintf(name, sizeof name, "/Module%07d%s", n, kExtensions[n % 8]);
        const int fd = ::open((root + folder + name).c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd >= 0) {
            (void)!::write(fd, name, static_cast<size_t>(n % 29));
            ::close(fd);
        }
    }
    ::close(::open(done.c_str(), O_WRONLY | O_CREAT, 0644));
}

// The rows as a gather would leave them: each file's own find data, in walk order.
void FillList(const std::string& folder)
{
    ForEachFolderEntry(folder, [&](const FolderEntry& e) {
        const std::string path = JoinPath(folder, e.data.cFileName);
        if (e.kind == EntryKind::Folder) {
            FillList(path);
        } else if (e.kind == EntryKind::File && e.data.cFileName.front() != '.') {
            auto entry = std::make_unique<CFileEntry>();
            entry->m_strPath = path;
            entry->m_strName = e.data.cFileName;
            CFileList::CopyFindData(*entry, e.data);
            g_list.InsertItem(CListControl::kAppend, std::move(entry), 0);
        }
        return true;
    });
}

std::string FindCommand()
{
    return "find '" + g_root +
           "' -type f -name 'Module*' -printf '%f\\t%h\\t%s\\t%TD %TT\\t%BD %BT\\t%AD %AT\\r\\n' > '" +
           g_out + ".find'";
}

void BM_FindPrintf(benchmark::State& state)
{
    const std::string command = FindCommand();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0)
            state.SkipWithError("find failed");
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(s);
        g_best[0] = std::min(g_best[0], s);
    }
    state.counters["files"] = g_files;
}

void BM_Export(benchmark::State& state)
{
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (WriteExportFile(g_out, g_list, true).status != ExportStatus::Written)
            state.SkipWithError("export failed");
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(s);
        g_best[1] = std::min(g_best[1], s);
    }
    state.counters["rows"] = g_list.GetItemCount();
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(g_out));
}

BENCHMARK(BM_FindPrintf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_Export)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);

} // namespace

int main(int argc, char** argv)
{
    if (const char* files = std::getenv("TAVREL_BENCH_FILES"))
        g_files = std::clamp(std::atoi(files), 1, kRows);
    bool temporary = false;
    std::string base;
    if (const char* dir = std::getenv("TAVREL_BENCH_DIR")) {
        base = dir;
    } else {
        base = (std::filesystem::temp_directory_path() / "tavrel-output-bench-XXXXXX").string();
        if (!::mkdtemp(base.data()))
            return 1;
        temporary = true;
    }
    g_root = base + "/files";
    g_out = base + "/export.dat";
    MakeFiles(g_root, g_files);
    FillList(g_root);
    const int files = g_list.GetItemCount();
    if (files == 0)
        return 1;
    // Fewer files than rows: the list holds the same files again until it has a million rows.
    for (int row = 0; g_list.GetItemCount() < kRows; row = (row + 1) % files)
        g_list.InsertItem(CListControl::kAppend, std::make_unique<CFileEntry>(*g_list.GetItemData(row)), 0);
    (void)!std::system(FindCommand().c_str()); // a hot cache for every timed run

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double scale = static_cast<double>(kRows) / files;
    const double find = g_best[0] * scale;
    const double ratio = g_best[1] / find;
    std::printf("\nbest of 5, hot cache, %d files%s\n", files,
                files < kRows ? " (find's time scaled to 1,000,000 files)" : "");
    std::printf("  find -printf, same fields      %8.1f ms\n", find * 1e3);
    std::printf("  export of 1,000,000 rows       %8.1f ms  = %.2fx find   (bar 2x: %s)\n", g_best[1] * 1e3,
                ratio, ratio <= 2.0 ? "met" : "MISSED");
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(base, ec);
    }
    return 0;
}
