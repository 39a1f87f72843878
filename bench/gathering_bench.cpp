// A deep walk of a 200,000-file tree into an empty list, sort included, beside `find` printing
// each file's size and two times over the same tree; and Open File List of the same paths.
// Both again as commands of a shown main window (offscreen), where the view, the status-bar count
// and the recent-file list take part. The tree is made under TAVREL_BENCH_DIR (kept there for the
// next run) or in a temporary folder.
#include "app/main_frame.h"
#include "app/process_state.h"
#include "app/prompts.h"
#include "app/recent_files.h"
#include "app/settings.h"
#include "app/tavrel_doc.h"
#include "filelist/file_list.h"
#include "filelist/sorting.h"
#include "filelist/tavrel_view.h"
#include "gathering/file_list_file.h"
#include "gathering/gather_sources.h"
#include "gathering/gatherer.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Five benchmarks each time a hand-picked region and pass the seconds to Record, which keeps the
// lowest figure per slot of g_best. After the library has run them, main turns those slots into a
// summary with ratios. The tree under g_root and the list in g_listFile must exist first, because
// the benchmarks only read them. The slot numbers 0 to 4 are written out in the benchmarks and
// again in the Report calls, so the two must change together.
constexpr int kTopFolders = 20, kSubFolders = 10, kFilesPerFolder = 1000; // 200,000 files
const char* const kExtensions[] = {".txt", ".dat", ".log", ".cfg", ".h", ".cpp", ".png", ".xml"};

std::string g_root;
std::string g_listFile;
// 1e300 marks a slot as not measured, for example when a benchmark filter left it out; Report
// tests for it.
double g_best[5] = {1e300, 1e300, 1e300, 1e300, 1e300}; // find, walk, file list, the two commands

double Seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

void MakeTree(const std::string& root)
{
    // The marker is created after the last file, so an interrupted build is done again on the next
    // run. It records no counts: a kept tree is reused as it stands even after the constants above
    // change.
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
            // n runs on across folders, so file names are unique in the whole tree.
            for (int f = 0; f < kFilesPerFolder; ++f, ++n) {
                char name[64];
                // File 20 becomes /file000020.h (20 % 8 = 4) and gets 3 bytes (20 % 17); sizes
                // range from 0 to 16 bytes.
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

void Record(int which, double seconds)
{
    g_best[which] = std::min(g_best[which], seconds);
}

void BM_Find(benchmark::State& state)
{
    const std::string command = "find '" + g_root + "' -type f -printf '%s %T@ %A@\\n' > /dev/null";
    for (auto _ : state) {
        // The time includes starting the shell that std::system uses.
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
        // SortState is process-wide and outlives the list, so it is reset, untimed, to give every
        // run the same start.
        Process().SortState = -1;
        CFileList files;
        // The list is built before the clock starts and destroyed after it is read, so freeing the
        // rows is not timed.
        const auto start = std::chrono::steady_clock::now();
        CGatherer gatherer(files, {true, false});
        gatherer.AddFolderFiles(g_root);
        gatherer.Finish();
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(s);
        Record(1, s);
        // Shows in the output whether the run really gathered the whole tree.
        state.counters["rows"] = files.List().GetItemCount();
    }
}

void BM_OpenFileList(benchmark::State& state)
{
    for (auto _ : state) {
        Process().SortState = -1;
        CFileList files;
        const auto start = std::chrono::steady_clock::now();
        // The callback ignores the string it is given.
        CGatherer gatherer(files, {true, false}, [](const std::string&) {});
        AddFileListLines(gatherer, g_listFile);
        gatherer.Finish();
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(s);
        Record(2, s);
        state.counters["rows"] = files.List().GetItemCount();
    }
}

// One command of a shown window into an empty list.
template <typename Command> void RunCommand(benchmark::State& state, int which, Command command)
{
    // Both values stay set after this function returns.
    Process().DeepFileOpen = 1;
    Process().FilterNonExes = 0;
    // These handlers supply the paths in place of a user, so the commands run unattended.
    prompts::SetFolderDialogHandler(
        [](QWidget*, const QString&, const QString&) { return QFile::decodeName(g_root.c_str()); });
    prompts::SetFileDialogHandler([](QWidget*, const prompts::FileDialogRequest&) {
        return QStringList{QFile::decodeName(g_listFile.c_str())};
    });
    for (auto _ : state) {
        Process().SortState = -1;
        // The document and frame hold pointers to objects declared before them; this order
        // destroys the frame first and the recent list last.
        CRecentFileList recent;
        CTavrelDoc doc(&recent);
        CMainFrame frame(&doc, nullptr, &recent);
        frame.show();
        // Handles the events from showing the window now, so they are not charged to the command.
        QCoreApplication::processEvents();
        const auto start = std::chrono::steady_clock::now();
        command(frame);
        // Events the command left pending are part of its cost, so they are handled before the
        // clock is read.
        QCoreApplication::processEvents();
        const double s = Seconds(std::chrono::steady_clock::now() - start);
        state.SetIterationTime(s);
        Record(which, s);
        state.counters["rows"] = frame.ActiveView()->List().GetItemCount();
    }
    // The handlers outlast this call unless cleared.
    prompts::SetFolderDialogHandler(nullptr);
    prompts::SetFileDialogHandler(nullptr);
}

void BM_OpenFolderCommand(benchmark::State& state)
{
    RunCommand(state, 3, [](CMainFrame& f) { f.OnOpenFolder(); });
}
void BM_OpenFileListCommand(benchmark::State& state)
{
    RunCommand(state, 4, [](CMainFrame& f) { f.OnOpenFileList(); });
}

// One iteration per repetition makes each repetition one sample; manual time makes the library
// report the region timed by hand.
BENCHMARK(BM_Find)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_DeepWalk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
BENCHMARK(BM_OpenFileList)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5);
// The summary heading in main states these repetition counts as text.
BENCHMARK(BM_OpenFolderCommand)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);
BENCHMARK(BM_OpenFileListCommand)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(3);

// One line of the summary: the time, and its ratio to another figure against a bar (0: none).
void Report(const char* what, int which, int base, const char* baseName, double bar)
{
    if (g_best[which] >= 1e300)
        return;
    std::printf("  %-30s %8.1f ms", what, g_best[which] * 1e3);
    // A base of -1 stops here before it can index g_best. With 0.3 s against a base of 0.2 s the
    // line reads 1.50x, which meets a bar of 2.
    if (base >= 0 && g_best[base] < 1e300) {
        const double ratio = g_best[which] / g_best[base];
        std::printf("  = %.2fx %s", ratio, baseName);
        if (bar > 0)
            std::printf("   (bar %.0fx: %s)", bar, ratio <= bar ? "met" : "MISSED");
    }
    std::printf("\n");
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    // Qt picks its platform while this object is built, so the variable is set before it; a value
    // already in the environment wins.
    QApplication app(argc, argv);
    bool temporary = false;
    if (const char* dir = std::getenv("TAVREL_BENCH_DIR")) {
        g_root = std::string(dir) + "/tree";
    } else {
        // mkdtemp replaces the X characters in place, so templ then holds the real folder name.
        std::string templ = (std::filesystem::temp_directory_path() / "tavrel-gather-bench-XXXXXX").string();
        if (!::mkdtemp(templ.data()))
            return 1;
        g_root = templ + "/tree";
        temporary = true;
    }
    MakeTree(g_root);
    // One untimed pass so that every run starts with a hot cache; it also writes the file list.
    (void)!std::system(("find '" + g_root + "' -type f -printf '%s %T@ %A@\\n' > /dev/null").c_str());
    {
        // The block frees this list before the benchmarks start.
        CFileList files;
        CGatherer gatherer(files, {true, false});
        gatherer.AddFolderFiles(g_root);
        gatherer.Finish();
        // Kept beside the tree, not inside it, so the walks do not meet it.
        g_listFile = std::filesystem::path(g_root).parent_path() / "tavrel-bench-list.flt";
        WriteFileList(g_listFile, files.List());
    }

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\nbest of 5 (commands: of 3), 200,000 files, hot cache\n");
    Report("find -printf '%s %T@ %A@'", 0, -1, nullptr, 0);
    Report("deep walk + sort", 1, 0, "find", 2.0);
    Report("open file list + sort", 2, 1, "walk", 2.0);
    Report("Open Folder, window shown", 3, 0, "find", 0);
    Report("Open File List, window shown", 4, 3, "Open Folder", 0);
    // Only a folder made by this run is removed, and the list file goes with it; under
    // TAVREL_BENCH_DIR the parent is the user's own folder.
    if (temporary) {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(g_root).parent_path(), ec);
    }
    return 0;
}
