// The file list at scale: adding entries (linear?), sorting a million rows by name and by a date,
// and the memory a row costs. Prints the figures and how they stand against the bars.
#include "app/process_state.h"
#include "filelist/file_list.h"
#include "filelist/sorting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <memory>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Synthetic find data as a folder walk of a release tree would deliver it, one entry at a time
// (so it is hot in the cache as the real one is), without touching a file.
class SyntheticWalk {
  public:
    static constexpr const char* kFolder = "/srv/release/build-2024/components/runtime/";
    // The find data and path of entry i; the same i always gives the same entry.
    void Entry(uint64_t i, win::WIN32_FIND_DATA& data, std::string& path)
    {
        static const char* const kExtensions[] = {".dll", ".txt", ".dat", ".png",
                                                  ".so",  ".h",   ".qml", ".json"};
        static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
        uint64_t r = Mix(i);
        char name[32];
        const size_t length = 4 + r % 16;
        uint64_t bits = Mix(r), bits2 = Mix(bits);
        for (size_t k = 0; k < length; ++k) {
            name[k] = kLetters[(k < 10 ? bits >> (6 * k) : bits2 >> (6 * (k - 10))) & 63];
        }
        // A unique tail keeps every path distinct.
        size_t n = length;
        for (uint64_t v = i;; v /= 16) {
            name[n++] = "0123456789abcdef"[v % 16];
            if (v < 16)
                break;
        }
        // A quarter of the names share a long prefix, as the files of one component often do.
        data.cFileName.assign(r % 4 == 0 ? "Qt6-plugin-" : "");
        data.cFileName.append(name, n);
        data.cFileName += kExtensions[r % std::size(kExtensions)];
        data.nFileSize = bits % 100000000;
        data.ftLastWriteTime = U64ToFileTime(130000000000000000ULL + bits2 % 100000000000000ULL);
        data.ftLastAccessTime = U64ToFileTime(Mix(bits2)); // a random order, for shuffling
        data.ftCreationTime = data.ftLastWriteTime;
        path.assign(kFolder);
        path += data.cFileName;
    }

  private:
    static uint64_t Mix(uint64_t x)
    {
        x += 0x9E3779B97F4A7C15ULL;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
        return x ^ (x >> 31);
    }
};

void AddAll(CFileList& list, uint64_t n)
{
    SyntheticWalk walk;
    win::WIN32_FIND_DATA data;
    std::string path;
    CListBatch batch(list.List());
    for (uint64_t i = 0; i < n; ++i) {
        walk.Entry(i, data, path);
        list.AddFileEntry(CListControl::kAppend, data, path);
    }
}

void BM_AddEntries(benchmark::State& state)
{
    for (auto _ : state) {
        auto list = std::make_unique<CFileList>();
        AddAll(*list, static_cast<uint64_t>(state.range(0)));
        benchmark::DoNotOptimize(list->List().GetItemCount());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddEntries)->Arg(100000)->Arg(1000000)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The walk alone, to tell its share from the list's.
void BM_SyntheticWalkOnly(benchmark::State& state)
{
    SyntheticWalk walk;
    win::WIN32_FIND_DATA data;
    std::string path;
    for (auto _ : state) {
        for (int64_t i = 0; i < state.range(0); ++i) {
            walk.Entry(static_cast<uint64_t>(i), data, path);
            benchmark::DoNotOptimize(path.data());
        }
    }
}
BENCHMARK(BM_SyntheticWalkOnly)->Arg(100000)->Repetitions(3)->Unit(benchmark::kMillisecond);

// A list of a million rows in a random order; each run first shuffles (untimed) by the random
// last-accessed times, then sorts.
CFileList& MillionRows()
{
    static CFileList list;
    if (list.List().GetItemCount() == 0)
        AddAll(list, 1000000);
    return list;
}

void Shuffle(CFileList& list)
{
    list.List().SortItemsBy([](const CFileEntry& a, const CFileEntry& b) {
        return CompareFileTime(a.m_ftLastAccess, b.m_ftLastAccess);
    });
}

void SortBy(benchmark::State& state, int column)
{
    CFileList& list = MillionRows();
    for (auto _ : state) {
        state.PauseTiming();
        Shuffle(list);
        Process().SortState = 2 * column;
        Process().TieBreakColumn = 0;
        state.ResumeTiming();
        SortFileList(list.List());
    }
}
void BM_SortByName(benchmark::State& state)
{
    SortBy(state, 0);
}
void BM_SortByLastModified(benchmark::State& state)
{
    SortBy(state, 2);
}
BENCHMARK(BM_SortByName)->Repetitions(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByLastModified)->Repetitions(3)->Unit(benchmark::kMillisecond);

// The yardstick: the same names, in the same random order, as plain strings.
void BM_StableSortNamesBaseline(benchmark::State& state)
{
    CFileList& list = MillionRows();
    Shuffle(list);
    std::vector<std::string> shuffled;
    for (int i = 0; i < list.List().GetItemCount(); ++i)
        shuffled.push_back(std::string(list.List().GetItemData(i)->Name()));
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> names = shuffled;
        state.ResumeTiming();
        std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
            return strcasecmp(a.c_str(), b.c_str()) < 0;
        });
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_StableSortNamesBaseline)->Repetitions(3)->Unit(benchmark::kMillisecond);

// Bytes allocated, from the heap and in separately mapped blocks (large vectors).
size_t HeapInUse()
{
    const struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

// Heap bytes per row beside the bytes of the path and the name: record, row, index and the
// allocator's own overhead, all counted.
void BM_MemoryPerRow(benchmark::State& state)
{
    const uint64_t n = 1000000;
    double perRow = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto list = std::make_unique<CFileList>();
        AddAll(*list, n);
        benchmark::DoNotOptimize(list->List().FindByPath(""));
        const size_t after = HeapInUse();
        size_t stringBytes = 0;
        for (int i = 0; i < list->List().GetItemCount(); ++i) {
            const CFileEntry* e = list->List().GetItemData(i);
            stringBytes += e->m_strPath.size();
        }
        perRow =
            (static_cast<double>(after - before) - static_cast<double>(stringBytes)) / static_cast<double>(n);
    }
    state.counters["bytes_per_row"] = perRow;
}
BENCHMARK(BM_MemoryPerRow)->Iterations(1)->Unit(benchmark::kMillisecond);

// Keeps what the console shows, to print the bars at the end: the fastest repetition of each
// benchmark, the figure least disturbed by other work on the machine.
class BarReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.run_type != Run::RT_Iteration || r.iterations <= 0)
                continue;
            std::string name = r.run_name.function_name;
            if (!r.run_name.args.empty())
                name += "/" + r.run_name.args;
            const double s = r.real_accumulated_time / static_cast<double>(r.iterations);
            auto [it, fresh] = seconds.try_emplace(name, s);
            if (!fresh && s < it->second)
                it->second = s;
            for (const auto& [counter, value] : r.counters)
                counters[counter] = value.value;
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> counters;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    BarReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    auto has = [&](const char* name) { return reporter.seconds.count(name) != 0; };
    if (has("BM_AddEntries/100000") && has("BM_AddEntries/1000000")) {
        const double small = reporter.seconds["BM_AddEntries/100000"] / 1e5;
        const double large = reporter.seconds["BM_AddEntries/1000000"] / 1e6;
        const double walk =
            has("BM_SyntheticWalkOnly/100000") ? reporter.seconds["BM_SyntheticWalkOnly/100000"] / 1e5 : 0;
        std::printf("add: %.0f ns per entry at 100k, %.0f ns at 1M: ratio %.2f (bar 1.5); "
                    "without the %.0f ns of the synthetic walk: ratio %.2f\n",
                    small * 1e9, large * 1e9, large / small, walk * 1e9, (large - walk) / (small - walk));
    }
    if (has("BM_SortByName") && has("BM_StableSortNamesBaseline")) {
        const double ours = reporter.seconds["BM_SortByName"];
        const double base = reporter.seconds["BM_StableSortNamesBaseline"];
        std::printf("sort 1M by name: %.0f ms, plain stable_sort of the names %.0f ms: ratio %.2f (bar 2)\n",
                    ours * 1e3, base * 1e3, ours / base);
    }
    if (reporter.counters.count("bytes_per_row"))
        std::printf("memory: %.0f bytes per row beside path and name bytes (bar 200)\n",
                    reporter.counters["bytes_per_row"]);
    benchmark::Shutdown();
    return 0;
}
