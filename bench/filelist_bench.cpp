// The file list at scale: adding entries (linear?), sorting a million rows by name and by a date,
// and the memory a row costs. Prints the figures and how they stand against the bars.
#include "filelist/file_list.h"
#include "filelist/sorting.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <map>
#include <random>
#include <string>
#include <strings.h>
#include <vector>

namespace {

// Synthetic find data as a folder walk of a release tree would deliver it: no file is touched.
struct Corpus {
    std::vector<std::string> paths;
    std::vector<WIN32_FIND_DATA> data;
};

std::string RandomName(std::mt19937_64& rng)
{
    static const char* const kExtensions[] = {".dll", ".txt", ".dat", ".png", ".so", ".h", ".qml", ".json"};
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789_-";
    std::string name;
    const size_t length = 4 + rng() % 16;
    for (size_t i = 0; i < length; ++i)
        name += kLetters[rng() % (sizeof(kLetters) - 1)];
    return name + kExtensions[rng() % std::size(kExtensions)];
}

const Corpus& CorpusOf(size_t n)
{
    static std::map<size_t, Corpus> corpora;
    auto [it, fresh] = corpora.try_emplace(n);
    if (!fresh)
        return it->second;
    Corpus& c = it->second;
    std::mt19937_64 rng(42);
    c.paths.reserve(n);
    c.data.resize(n);
    for (size_t i = 0; i < n; ++i) {
        WIN32_FIND_DATA& d = c.data[i];
        d.cFileName = RandomName(rng);
        d.nFileSize = rng() % 100000000;
        d.ftLastWriteTime = U64ToFileTime(130000000000000000ULL + rng() % 100000000000000ULL);
        d.ftLastAccessTime = U64ToFileTime(rng());
        d.ftCreationTime = d.ftLastWriteTime;
        c.paths.push_back("/srv/release/build-2024/component" + std::to_string(i / 500) + "/" + d.cFileName +
                          std::to_string(i));
    }
    return c;
}

void AddAll(CFileList& list, const Corpus& c)
{
    CListBatch batch(list.List());
    for (size_t i = 0; i < c.paths.size(); ++i)
        list.AddFileEntry(CListControl::kAppend, c.data[i], c.paths[i]);
}

void BM_AddEntries(benchmark::State& state)
{
    const Corpus& c = CorpusOf(static_cast<size_t>(state.range(0)));
    for (auto _ : state) {
        auto list = std::make_unique<CFileList>();
        AddAll(*list, c);
        benchmark::DoNotOptimize(list->List().GetItemCount());
        state.PauseTiming();
        list.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_AddEntries)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A list of a million rows in a random order; each run first shuffles (untimed) by the random
// last-accessed times, then sorts.
CFileList& MillionRows()
{
    static CFileList list;
    if (list.List().GetItemCount() == 0)
        AddAll(list, CorpusOf(1000000));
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
        SortState = 2 * column;
        TieBreakColumn = 0;
        state.ResumeTiming();
        SortFileList(list.List());
    }
}
void BM_SortByName(benchmark::State& state) { SortBy(state, 0); }
void BM_SortByLastModified(benchmark::State& state) { SortBy(state, 2); }
BENCHMARK(BM_SortByName)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortByLastModified)->Unit(benchmark::kMillisecond);

// The yardstick: the same names, in the same random order, as plain strings.
void BM_StableSortNamesBaseline(benchmark::State& state)
{
    CFileList& list = MillionRows();
    Shuffle(list);
    std::vector<std::string> shuffled;
    for (int i = 0; i < list.List().GetItemCount(); ++i)
        shuffled.push_back(list.List().GetItemData(i)->m_strName);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<std::string> names = shuffled;
        state.ResumeTiming();
        std::stable_sort(names.begin(), names.end(),
                         [](const std::string& a, const std::string& b) { return strcasecmp(a.c_str(), b.c_str()) < 0; });
        benchmark::DoNotOptimize(names.data());
    }
}
BENCHMARK(BM_StableSortNamesBaseline)->Unit(benchmark::kMillisecond);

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
    const Corpus& c = CorpusOf(1000000);
    double perRow = 0;
    for (auto _ : state) {
        const size_t before = HeapInUse();
        auto list = std::make_unique<CFileList>();
        AddAll(*list, c);
        benchmark::DoNotOptimize(list->List().FindByPath(c.paths.back()));
        const size_t after = HeapInUse();
        size_t stringBytes = 0;
        for (size_t i = 0; i < c.paths.size(); ++i)
            stringBytes += c.paths[i].size() + c.data[i].cFileName.size();
        perRow = (static_cast<double>(after - before) - static_cast<double>(stringBytes)) /
                 static_cast<double>(c.paths.size());
    }
    state.counters["bytes_per_row"] = perRow;
}
BENCHMARK(BM_MemoryPerRow)->Iterations(1)->Unit(benchmark::kMillisecond);

// Keeps what the console shows, to print the bars at the end.
class BarReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& r : runs) {
            if (r.iterations > 0)
                seconds[r.benchmark_name()] = r.real_accumulated_time / static_cast<double>(r.iterations);
            for (const auto& [name, counter] : r.counters)
                counters[name] = counter.value;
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
        std::printf("add: %.0f ns per entry at 100k, %.0f ns at 1M: ratio %.2f (bar 1.5)\n", small * 1e9,
                    large * 1e9, large / small);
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
