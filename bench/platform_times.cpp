// Cost per file of reading find data and of setting times, beside the bare system calls, over a
// few thousand files in a temporary folder (hot cache). Figures only.
#include "platform/file_times.h"
#include "platform/filetime.h"
#include "platform/find_data.h"

#include <benchmark/benchmark.h>

#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kFiles = 4000;

class Fixture {
  public:
    Fixture()
    {
        std::string templ = (std::filesystem::temp_directory_path() / "tavrel-bench-XXXXXX").string();
        if (::mkdtemp(templ.data()))
            m_folder = templ;
        for (int i = 0; i < kFiles; ++i) {
            m_paths.push_back(m_folder + "/file" + std::to_string(i) + ".dll");
            const int fd = ::open(m_paths.back().c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd >= 0) {
                (void)!::write(fd, "MZ", 2);
                ::close(fd);
            }
        }
    }
    ~Fixture()
    {
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    const std::string& folder() const { return m_folder; }
    const std::vector<std::string>& paths() const { return m_paths; }

  private:
    std::string m_folder;
    std::vector<std::string> m_paths;
};

const Fixture& Files()
{
    static const Fixture fixture;
    return fixture;
}

void BM_RawStatx(benchmark::State& state)
{
    for (auto _ : state) {
        for (const std::string& p : Files().paths()) {
            struct statx stx {};
            benchmark::DoNotOptimize(::statx(AT_FDCWD, p.c_str(), 0, STATX_BASIC_STATS | STATX_BTIME, &stx));
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_RawStatx)->Unit(benchmark::kMillisecond);

void BM_FindFile(benchmark::State& state)
{
    WIN32_FIND_DATA data;
    for (auto _ : state)
        for (const std::string& p : Files().paths())
            benchmark::DoNotOptimize(FindFile(p, data));
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_FindFile)->Unit(benchmark::kMillisecond);

void BM_ForEachFolderEntry(benchmark::State& state)
{
    for (auto _ : state) {
        uint64_t total = 0;
        ForEachFolderEntry(Files().folder(), [&](const FolderEntry& e) {
            total += e.data.nFileSize;
            return true;
        });
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_ForEachFolderEntry)->Unit(benchmark::kMillisecond);

void BM_RawReaddirStatx(benchmark::State& state)
{
    for (auto _ : state) {
        DIR* d = ::opendir(Files().folder().c_str());
        while (const dirent* e = d ? ::readdir(d) : nullptr) {
            struct statx stx {};
            benchmark::DoNotOptimize(
                ::statx(::dirfd(d), e->d_name, AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS | STATX_BTIME, &stx));
        }
        if (d)
            ::closedir(d);
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_RawReaddirStatx)->Unit(benchmark::kMillisecond);

void BM_RawOpenFutimensClose(benchmark::State& state)
{
    const timespec ts[2] = {{1000000000, 0}, {1100000000, 0}};
    for (auto _ : state) {
        for (const std::string& p : Files().paths()) {
            const int fd = ::open(p.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
            benchmark::DoNotOptimize(::futimens(fd, ts));
            ::close(fd);
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_RawOpenFutimensClose)->Unit(benchmark::kMillisecond);

void BM_OpenSetFileTime(benchmark::State& state)
{
    const FILETIME creation = U64ToFileTime(125911584000000000ULL);
    const FILETIME access = U64ToFileTime(126000000000000000ULL);
    const FILETIME write = U64ToFileTime(127000000000000000ULL);
    for (auto _ : state) {
        for (const std::string& p : Files().paths()) {
            CWritableFile file;
            if (file.Open(p))
                benchmark::DoNotOptimize(file.SetFileTime(&creation, &access, &write));
        }
    }
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(BM_OpenSetFileTime)->Unit(benchmark::kMillisecond);

void BM_FileTimeToLocalSystemTime(benchmark::State& state)
{
    uint64_t t = 125911584000000000ULL;
    SYSTEMTIME st;
    for (auto _ : state) {
        t += 36000000000ULL + 1234567; // an hour and a bit: crosses daylight-saving changes
        benchmark::DoNotOptimize(FileTimeToLocalSystemTime(U64ToFileTime(t), st));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FileTimeToLocalSystemTime);

void BM_LocalSystemTimeToFileTime(benchmark::State& state)
{
    SYSTEMTIME st;
    st.wYear = 2024;
    st.wMonth = 7;
    st.wDay = 12;
    st.wHour = 12;
    FILETIME ft;
    for (auto _ : state) {
        st.wMinute = static_cast<uint16_t>((st.wMinute + 1) % 60);
        benchmark::DoNotOptimize(LocalSystemTimeToFileTime(st, ft));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LocalSystemTimeToFileTime);

} // namespace

BENCHMARK_MAIN();
