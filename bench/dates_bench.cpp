// Change Dates with "Apply To All Files" over 100,000 selected files in a temporary folder, beside
// `touch -d @T` over the same files through xargs (which sets two dates and reads nothing back).
// Prints both times and their ratio; the bar is at most 2x touch.
#include "dates/change_dates.h"
#include "filelist/file_list.h"
#include "platform/find_data.h"
#include "res/resource_ids.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 100000;
constexpr int64_t kStampSeconds = 1700000000; // 2023-11-14 22:13:20 UTC

win::FILETIME StampAt(int64_t seconds)
{
    const uint64_t v = static_cast<uint64_t>(seconds + kFileTimeUnixEpochSeconds) * kFileTimeTicksPerSecond;
    return U64ToFileTime(v);
}

class Fixture {
  public:
    Fixture()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "tavrel-dates-bench-XXXXXX").string();
        if (!::mkdtemp(templ.data()))
            std::abort();
        m_folder = templ;
        m_listFile = m_folder + "/paths.list0";
        std::ofstream list(m_listFile, std::ios::binary);
        const std::string files = m_folder + "/files";
        std::filesystem::create_directory(files);
        for (int i = 0; i < kFiles; ++i) {
            const std::string path = files + "/release-file-" + std::to_string(i) + ".dll";
            const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd < 0)
                std::abort();
            (void)!::write(fd, "MZ", 2);
            ::close(fd);
            list << path << '\0';
            win::WIN32_FIND_DATA data;
            if (FindFile(path, data))
                m_list.AddFileEntry(CListControl::kAppend, data, path);
        }
        m_list.List().SelectAll();
    }
    ~Fixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    CFileList& List() { return m_list; }
    const std::string& ListFile() const { return m_listFile; }

  private:
    std::string m_folder;
    std::string m_listFile;
    CFileList m_list;
};

Fixture& Files()
{
    static Fixture fixture;
    return fixture;
}

double g_changeDatesSeconds = 0;
double g_touchSeconds = 0;

void BM_ChangeDatesApplyToAll(benchmark::State& state)
{
    CFileList& list = Files().List();
    int64_t stamp = kStampSeconds;
    for (auto _ : state) {
        ++stamp; // a new date each round, so every file really changes
        const auto start = std::chrono::steady_clock::now();
        const ChangeDatesResult r = ChangeDates(list.List(), [&](const std::string&, CSetDatesData& io) {
            io.m_ftLastWrite = io.m_ftLastAccess = io.m_ftCreation = StampAt(stamp);
            io.m_bSkip = 0;
            io.m_bApplyAll = 1;
            return static_cast<int>(win::kIdOk);
        });
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        g_changeDatesSeconds = g_changeDatesSeconds == 0 ? seconds : std::min(g_changeDatesSeconds, seconds);
        if (r.changed != kFiles)
            state.SkipWithError(("changed " + std::to_string(r.changed) + ", not changed " +
                                 std::to_string(r.notChanged) + ", rows " +
                                 std::to_string(list.List().GetItemCount()))
                                    .c_str());
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ChangeDatesApplyToAll)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

void BM_TouchThroughXargs(benchmark::State& state)
{
    int64_t stamp = kStampSeconds + 100;
    for (auto _ : state) {
        ++stamp;
        const std::string command =
            "xargs -0 -a '" + Files().ListFile() + "' touch -d @" + std::to_string(stamp) + " --";
        const auto start = std::chrono::steady_clock::now();
        const int rc = std::system(command.c_str());
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(seconds);
        g_touchSeconds = g_touchSeconds == 0 ? seconds : std::min(g_touchSeconds, seconds);
        if (rc != 0)
            state.SkipWithError("touch failed");
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_TouchThroughXargs)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication app(argc, argv); // Change Dates holds a wait cursor while it works alone
    benchmark::Initialize(&argc, argv);
    Files();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_changeDatesSeconds > 0 && g_touchSeconds > 0) {
        std::printf("Change Dates, Apply To All over %d files: %.3f s (%.2f us per file)\n", kFiles,
                    g_changeDatesSeconds, g_changeDatesSeconds * 1e6 / kFiles);
        std::printf("touch -d @T through xargs over the same files: %.3f s (%.2f us per file)\n",
                    g_touchSeconds, g_touchSeconds * 1e6 / kFiles);
        std::printf("ratio %.2fx (bar: at most 2x)\n", g_changeDatesSeconds / g_touchSeconds);
    }
    return 0;
}
