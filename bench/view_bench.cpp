// The list view over 1,000,000 rows: painting one viewport, scrolling to the end, and a
// column-click sort through the view beside the list control's own sort of the same rows.
// Bars: a viewport paint under 16 ms (one frame); the sort through the view within 1.5x of the
// control's own sort. The figures are printed after the benchmarks.
#include "app/ave_char_width.h"
#include "app/process_state.h"
#include "filelist/file_list.h"
#include "filelist/sorting.h"
#include "filelist/tavrel_view.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QWindow>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 1'000'000;

void Fill(CListControl& list)
{
    std::mt19937_64 random(42);
    CListBatch batch(list);
    for (int i = 0; i < kRows; ++i) {
        auto entry = std::make_unique<CFileEntry>();
        char name[32];
        std::snprintf(name, sizeof name, "file%07d.txt", static_cast<int>(random() % 10'000'000));
        entry->SetPath("/release/build/" + std::to_string(i) + "/" + name);
        entry->m_nSize = random() % 50'000'000;
        const uint64_t base = 132'000'000'000'000'000ULL;
        entry->m_ftLastWrite = U64ToFileTime(base + random() % 1'000'000'000'000'000ULL);
        entry->m_ftCreation = U64ToFileTime(base + random() % 1'000'000'000'000'000ULL);
        entry->m_ftLastAccess = U64ToFileTime(base + random() % 1'000'000'000'000'000ULL);
        list.InsertItem(CListControl::kAppend, std::move(entry), static_cast<int>(random() % 20));
    }
}

// Puts the rows into the same pseudo-random order every time (by a hash of the path, taken once
// per row).
void Shuffle(CListControl& list)
{
    list.SortItemsByKey(
        [](const CFileEntry& e) { return std::hash<std::string>{}(e.m_strPath) * 0x9E3779B97F4A7C15ULL; },
        false, [](const CFileEntry&, const CFileEntry&) { return 0; });
}

// What is selected while sorting: nothing, a block of a tenth of the rows (a shift-click), or
// every tenth row (scattered: the selection model's worst case, 100,000 ranges after the sort).
enum Selection { kNone, kBlock, kScattered };
const char* const kSelectionNames[] = {"none", "block", "scattered"};

void Select(CListControl& list, Selection selection)
{
    list.SetSelectedRange(0, list.GetItemCount() - 1, false);
    if (selection == kBlock)
        list.SetSelectedRange(kRows / 2, kRows / 2 + kRows / 10 - 1, true);
    if (selection == kScattered)
        for (int i = 0; i < kRows; i += 10)
            list.SetSelected(i, true);
}

struct Fixture {
    Fixture()
    {
        Process().AveCharWidth = 7;
        view = std::make_unique<CTavrelView>();
        Fill(view->List());
        view->resize(1000, 800);
        view->show();
        // Painting needs the window exposed, which the platform reports through the event loop.
        while (!view->windowHandle() || !view->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        view->viewport()->repaint();
        Fill(control.List());
    }
    void SetSelection(Selection selection)
    {
        Select(view->List(), selection);
        QCoreApplication::processEvents(); // the view takes the control's selection in one pass
        Select(control.List(), selection);
    }
    std::unique_ptr<CTavrelView> view;
    CFileList control; // the same rows with no view watching
};

std::unique_ptr<Fixture> g_rows;

Fixture& Rows()
{
    if (!g_rows)
        g_rows = std::make_unique<Fixture>();
    return *g_rows;
}

void BM_ViewportPaint(benchmark::State& state)
{
    CTavrelView& view = *Rows().view;
    for (auto _ : state)
        view.viewport()->repaint();
}

void BM_ScrollToEndAndPaint(benchmark::State& state)
{
    CTavrelView& view = *Rows().view;
    for (auto _ : state) {
        view.scrollToBottom();
        view.viewport()->repaint();
        state.PauseTiming();
        view.scrollToTop();
        view.viewport()->repaint();
        state.ResumeTiming();
    }
}

// column, through the view (1) or the control alone (0), selection
void BM_ColumnClickSort(benchmark::State& state)
{
    const int column = static_cast<int>(state.range(0));
    const bool throughView = state.range(1) != 0;
    Rows().SetSelection(static_cast<Selection>(state.range(2)));
    for (auto _ : state) {
        state.PauseTiming();
        CListControl& list = throughView ? Rows().view->List() : Rows().control.List();
        Shuffle(list);
        Process().SortState = -1;
        Process().TieBreakColumn = 0;
        state.ResumeTiming();
        if (throughView) {
            Rows().view->OnColumnClick(column);
            Rows().view->viewport()->repaint();
        } else {
            ColumnClickSort(list, column);
        }
    }
}

BENCHMARK(BM_ViewportPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScrollToEndAndPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ColumnClickSort)
    ->ArgNames({"column", "view", "selection"})
    ->ArgsProduct({{0, 1, 2}, {0, 1}, {kNone, kBlock, kScattered}})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

double Millis(const std::function<void()>& work, int runs, const std::function<void()>& prepare = {})
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        if (prepare)
            prepare();
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void PrintFigures()
{
    Fixture& rows = Rows();
    const double paint = Millis([&] { rows.view->viewport()->repaint(); }, 21);
    const double scroll = Millis(
        [&] {
            rows.view->scrollToBottom();
            rows.view->viewport()->repaint();
        },
        5,
        [&] {
            rows.view->scrollToTop();
            rows.view->viewport()->repaint();
        });
    std::printf("\n%d rows, median figures:\n", kRows);
    std::printf("  viewport paint            %8.2f ms   (bar: under 16 ms)  %s\n", paint,
                paint < 16 ? "ok" : "OVER");
    std::printf("  scroll to the end + paint %8.2f ms\n", scroll);
    // Every tenth row selected: Qt's selection model holds 100,000 ranges.
    rows.SetSelection(kScattered);
    const double scatteredPaint = Millis([&] { rows.view->viewport()->repaint(); }, 21);
    std::printf("  viewport paint, 100,000 scattered rows selected %8.2f ms   (bar: under 16 ms)  %s\n",
                scatteredPaint, scatteredPaint < 16 ? "ok" : "OVER");
    QItemSelectionModel* selection = rows.view->selectionModel();
    const QModelIndex fifth = rows.view->model()->index(5, 0);
    const double ctrlClick = Millis(
        [&] {
            selection->select(fifth, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
            rows.view->viewport()->repaint();
        },
        11);
    std::printf("  ctrl+click among them, with the paint           %8.2f ms\n", ctrlClick);
    rows.SetSelection(kNone);
    for (Selection selection : {kNone, kBlock, kScattered})
        for (int column : {0, 1, 2}) {
            rows.SetSelection(selection);
            auto prepare = [](CListControl& list) {
                return [&list] {
                    Shuffle(list);
                    Process().SortState = -1;
                    Process().TieBreakColumn = 0;
                };
            };
            const double control = Millis([&] { ColumnClickSort(rows.control.List(), column); }, 3,
                                          prepare(rows.control.List()));
            const double view = Millis(
                [&] {
                    rows.view->OnColumnClick(column);
                    rows.view->viewport()->repaint();
                },
                3, prepare(rows.view->List()));
            std::printf(
                "  column %d click sort, selection %-9s: view %7.1f ms, control alone %7.1f ms, ratio %.2f"
                " (bar: 1.5)  %s\n",
                column, kSelectionNames[selection], view, control, view / control,
                view / control <= 1.5 ? "ok" : "OVER");
        }
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintFigures();
    g_rows.reset(); // while the application still exists
    return 0;
}
