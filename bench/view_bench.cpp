// The list view over 1,000,000 rows (scaled by BENCH_SCALE), in-process, offscreen: painting one
// viewport (of rows not painted before, and the same rows again), scrolling to rows not painted
// before, and a column-click sort through the view beside the list
// control's own sort of the same rows. Bars: a paint within one frame (16 ms); the sort through
// the view within 1.5x of the control's own sort. Rows for scripts/bench (bench/view.sh).
#include "app/command_routes.h"
#include "app/main_frame.h"
#include "core/process_state.h"
#include "details/type_icon.h"
#include "filelist/file_list.h"
#include "filelist/list_delegate.h"
#include "filelist/sorting.h"
#include "filelist/tavrel_view.h"
#include "kit/ave_char_width.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWindow>

#include "harness/paired.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

int kRows = 1'000'000;

void Fill(CListControl& list)
{
    std::mt19937_64 random(42);
    CListBatch batch(list);
    for (int i = 0; i < kRows; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "file%07d.txt", static_cast<int>(random() % 10'000'000));
        auto entry = CFileEntry::Create("/release/build/" + std::to_string(i) + "/" + name);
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
        [](const CFileEntry& e) {
            return (std::hash<std::string_view>{}(e.Name()) ^ e.PrefixHash()) * 0x9E3779B97F4A7C15ULL;
        },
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

template <class Widget> void WaitExposed(Widget& widget)
{
    // Painting needs the window exposed, which the platform reports through the event loop.
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

struct Fixture {
    Fixture()
    {
        Process().AveCharWidth = 7;
        view = std::make_unique<CTavrelView>(ViewSetup());
        Fill(view->List());
        view->resize(1000, 800);
        view->show();
        WaitExposed(*view);
        view->viewport()->repaint();
        Fill(control.List());
    }
    void SetSelection(Selection selection)
    {
        Select(view->List(), selection);
        QCoreApplication::processEvents(); // the view takes the control's selection in one pass
        Select(control.List(), selection);
    }
    // The program's own window, for the selection rows: a change of the selection also shows the
    // first selected path and the count of selected rows in its status line, and sets which
    // commands are enabled.
    CTavrelView& Window()
    {
        if (!frame) {
            frame = std::make_unique<CMainFrame>(nullptr, nullptr, nullptr);
            Fill(frame->ActiveView()->List());
            frame->resize(1000, 900);
            frame->show();
            WaitExposed(*frame);
            QCoreApplication::processEvents();
            frame->ActiveView()->setFocus();
        }
        return *frame->ActiveView();
    }
    std::unique_ptr<CTavrelView> view;
    CFileList control{ReadOwnSmallIcon}; // the same rows with no view watching
    std::unique_ptr<CMainFrame> frame;
};

std::unique_ptr<Fixture> g_rows;

Fixture& Rows()
{
    if (!g_rows)
        g_rows = std::make_unique<Fixture>();
    return *g_rows;
}

void PrintRows(bool selectionOnly)
{
    Fixture& rows = Rows();
    const std::string count = bench::Count(kRows);
    const char* how = "in-process, offscreen, hot";
    auto paint = [&] { rows.view->viewport()->repaint(); };
    // The list keeps the laid-out texts of the cells it painted, so painting the same rows again
    // is cheaper than painting rows never shown: the paint rows below are timed on pages the view
    // has not painted before (moved to untimed, far enough apart that no kept text is reused).
    QScrollBar* bar = rows.view->verticalScrollBar();
    int nextPage = 0;
    auto freshPage = [&] {
        nextPage += 3 * std::max(1, bar->pageStep());
        if (nextPage > bar->maximum())
            nextPage = 0;
        bar->setValue(nextPage);
    };
    bench::Row("Viewport paint of rows not painted before, " + count + " rows")
        .Ours(bench::Alternate({{"paint", paint, freshPage}})[0])
        .Bar("ours<=0.016")
        .How(how)
        .Print();
    const double again = bench::Alternate({{"paint", paint}})[0];
    // Which painter the rows had: the kept texts, or the style's own where it draws cells otherwise.
    const auto* delegate = dynamic_cast<const CListDelegate*>(rows.view->itemDelegate());
    const QStyle* style = rows.view->style();
    const std::string painter =
        std::string(how) + ", " + style->metaObject()->className() +
        (delegate && delegate->KeepsTextsUnder(style) ? ", texts kept by the cell painter"
                                                      : ", cells painted by the style");
    bench::Row("Viewport paint of the same rows again, " + count + " rows")
        .Ours(again)
        .Bar("ours<=0.016")
        .How(painter)
        .Print();
    const double scroll = bench::Alternate({{"scroll", [&] {
                                                 freshPage();
                                                 rows.view->viewport()->repaint();
                                             }}})[0];
    bench::Row("Scroll to rows not painted before and paint, " + count + " rows")
        .Ours(scroll)
        .Bar("ours<=0.016")
        .How(how)
        .Print();
    rows.SetSelection(kScattered);
    bench::Row("Viewport paint of rows not painted before, every tenth of " + count + " rows selected")
        .Ours(bench::Alternate({{"paint", paint, freshPage}})[0])
        .Bar("ours<=0.016")
        .How(how)
        .Print();
    // The selection keys and clicks at a million rows, every tenth selected before each (100,000
    // scattered rows): real events through the program's window, the queued mirroring, the status
    // line and the paint timed.
    CTavrelView& window = rows.Window();
    auto scattered = [&] {
        Select(window.List(), kScattered);
        QCoreApplication::processEvents(); // the view takes the control's selection in one pass
        window.setCurrentIndex(QModelIndex());
        window.selectionModel()->setCurrentIndex(window.model()->index(5, 0), QItemSelectionModel::NoUpdate);
        window.verticalScrollBar()->setValue(0);
        window.viewport()->repaint();
    };
    auto key = [&](Qt::Key k, Qt::KeyboardModifiers mods) {
        return [&window, k, mods] {
            QKeyEvent press(QEvent::KeyPress, k, mods);
            QApplication::sendEvent(&window, &press);
            QKeyEvent release(QEvent::KeyRelease, k, mods);
            QApplication::sendEvent(&window, &release);
            QCoreApplication::processEvents();
            window.viewport()->repaint();
        };
    };
    auto ctrlClick = [&] {
        const QPoint at = window.visualRect(window.model()->index(5, 0)).center();
        QMouseEvent press(QEvent::MouseButtonPress, at, window.viewport()->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(window.viewport(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, window.viewport()->mapToGlobal(at),
                            Qt::LeftButton, Qt::NoButton, Qt::ControlModifier);
        QApplication::sendEvent(window.viewport(), &release);
        QCoreApplication::processEvents();
        window.viewport()->repaint();
    };
    const std::string among =
        ", " + count + " rows, " + bench::Count(kRows / 10) + " scattered selected, with the paint";
    // Ranges of the base selection model that a change drops are given back a slice per turn of
    // the event loop: the turn the event's own processing takes is timed with it.
    const std::string inWindow =
        std::string(how) +
        ", the program's window with its status line, the first slice of dropped ranges given back";
    bench::Row("Ctrl+A" + among)
        .Ours(bench::Alternate({{"ctrl+a", key(Qt::Key_A, Qt::ControlModifier), scattered}})[0])
        .Bar("ours<=0.016")
        .How(inWindow)
        .Print();
    bench::Row("Shift+End" + among)
        .Ours(bench::Alternate({{"shift+end", key(Qt::Key_End, Qt::ShiftModifier), scattered}})[0])
        .Bar("ours<=0.016")
        .How(inWindow)
        .Print();
    bench::Row("Ctrl+click" + among)
        .Ours(bench::Alternate({{"ctrl+click", ctrlClick, scattered}})[0])
        .Bar("ours<=0.016")
        .How(inWindow)
        .Print();
    if (selectionOnly)
        return;
    const char* const columns[] = {"name", "size", "last modified date"};
    for (Selection sel : {kNone, kScattered})
        for (int column : {0, 2}) {
            rows.SetSelection(sel);
            auto prepare = [](CListControl& list) {
                return [&list] {
                    Shuffle(list);
                    Process().Order.SortState = -1;
                    Process().Order.TieBreakColumn = 0;
                };
            };
            const std::vector<double> t = bench::Alternate(
                {{"view",
                  [&] {
                      rows.view->OnColumnClick(column);
                      rows.view->viewport()->repaint();
                  },
                  prepare(rows.view->List())},
                 {"control", [&] { ColumnClickSort(rows.control.List(), column, Process().Order); },
                  prepare(rows.control.List())}});
            bench::Row(std::string("Column click sort by ") + columns[column] + " through the view, " +
                       count + " rows, selection " + kSelectionNames[sel])
                .Ours(t[0])
                .Peer("the list's own sort", t[1])
                .Bar("peer<=1.5")
                .How(how)
                .Print();
        }
}

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    kRows = static_cast<int>(bench::Scaled(1'000'000));
    // "selection": only the selection rows (for a profiler).
    PrintRows(argc > 1 && std::string(argv[1]) == "selection");
    g_rows.reset(); // while the application still exists
    return 0;
}
