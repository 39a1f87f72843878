// Formatting a million rows' dates and sizes, as the view, export and printing do.
#include "app/process_state.h"
#include "app/settings.h"
#include "filelist/format.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int kRows = 1000000;

// Times spread over thirty years, so the local-time rules of both seasons are met.
const std::vector<FILETIME>& Times()
{
    static const std::vector<FILETIME> times = [] {
        std::vector<FILETIME> v;
        v.reserve(kRows);
        uint64_t t = (1000000000ULL + 11644473600ULL) * 10000000ULL;
        for (int i = 0; i < kRows; ++i) {
            t += 9460800000000ULL + static_cast<uint64_t>(i % 977) * 10000000ULL; // ~11 days
            v.push_back(U64ToFileTime(t % ((2030ULL - 1601ULL) * 31556952ULL * 10000000ULL) + 1));
        }
        return v;
    }();
    return times;
}

void BM_FormatFileDateTime(benchmark::State& state)
{
    Process().DateFormat = static_cast<int>(state.range(0));
    const auto& times = Times();
    std::string text;
    for (auto _ : state) {
        for (const FILETIME& ft : times) {
            FormatFileDateTime(text, ft);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatFileDateTime)->Arg(0)->Arg(1)->Arg(3)->Unit(benchmark::kMillisecond);

void BM_FormatFileDate(benchmark::State& state)
{
    const auto& times = Times();
    std::string text;
    for (auto _ : state) {
        for (const FILETIME& ft : times) {
            FormatFileDate(text, ft);
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatFileDate)->Unit(benchmark::kMillisecond);

void BM_FormatFileSize(benchmark::State& state)
{
    Process().SizeFormat = static_cast<int>(state.range(0));
    std::string text;
    for (auto _ : state) {
        uint64_t size = 1;
        for (int i = 0; i < kRows; ++i) {
            size = size * 6364136223846793005ULL + 1442695040888963407ULL;
            FormatFileSize(text, size >> (i % 40 + 20));
            benchmark::DoNotOptimize(text.data());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_FormatFileSize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// For comparison: the same dates through QDateTime and QLocale, one object per row.
void BM_QtDateTimeToString(benchmark::State& state)
{
    const auto& times = Times();
    const QLocale locale;
    const QString picture = locale.dateTimeFormat(QLocale::ShortFormat);
    for (auto _ : state) {
        for (const FILETIME& ft : times) {
            const auto ms = static_cast<qint64>(FileTimeToU64(ft) / 10000) - 11644473600000LL;
            const QString s = locale.toString(QDateTime::fromMSecsSinceEpoch(ms), picture);
            benchmark::DoNotOptimize(s.toUtf8());
        }
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_QtDateTimeToString)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("TZ", "Europe/Berlin", 0);
    QCoreApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
