// The gather at scale, as whole processes that bench/gather.sh times beside find, a bare walk and
// one statx per line (bench/floors/walk.c, bench/floors/statx_lines.c):
//   bench_gather_bench make ROOT N       N empty files in folders of 1000 (paths of about 70 bytes)
//   bench_gather_bench walk ROOT         Open Folder with subfolders into the list, and its sort
//   bench_gather_bench list FILE         Open File List of FILE into the list, and its sort
//   bench_gather_bench first ROOT        seconds= of the first gather of ROOT into a shown view
//   bench_gather_bench again ROOT        gathers ROOT untimed, then seconds= of gathering it again
//   bench_gather_bench rows FILE         bytes= of resident memory per row and peak= of the peak
//                                        resident memory per row, the real window's list holding
//                                        the rows of Open File List of FILE
//   bench_gather_bench threads PATH      walk=, list=: the threads ours runs a walk of PATH and
//                                        Open File List of PATH on
//   bench_gather_bench refresh ROOT      gathers ROOT untimed into a shown view, then seconds= of
//                                        Refresh with its repaint
//   bench_gather_bench stop ROOT N       seconds= from Esc, pressed once a gather of ROOT (N files)
//                                        in the real window has listed half, to the window usable
//                                        again; rows=
//   bench_gather_bench stop-sort ROOT    the same with Esc pressed as the gather's closing sort
//                                        begins
//   bench_gather_bench rows-list FILE    the same for the rows alone, with no view over them
//   bench_gather_bench sort ROOT         gathers untimed, then prints the row of the name sort
//                                        beside a stable sort of the same 16-byte keys
#include "app/command_routes.h"
#include "app/main_frame.h"
#include "core/process_state.h"
#include "details/type_icon.h"
#include "filelist/file_list.h"
#include "filelist/list_commands.h"
#include "filelist/sorting.h"
#include "filelist/tavrel_view.h"
#include "gathering/gather_session.h"
#include "gathering/gather_sources.h"
#include "gathering/gatherer.h"
#include "harness/paired.h"
#include "harness/proc_status.h"
#include "res/resource_ids.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <random>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

constexpr long kFilesPerFolder = 1000;

int Make(const std::string& root, long files)
{
    ::mkdir(root.c_str(), 0755);
    for (long n = 0; n < files; ++n) {
        char folder[64], name[64];
        std::snprintf(folder, sizeof folder, "/release%03ld", n / (100 * kFilesPerFolder));
        if (n % (100 * kFilesPerFolder) == 0)
            ::mkdir((root + folder).c_str(), 0755);
        std::snprintf(folder + std::strlen(folder), sizeof folder - std::strlen(folder), "/folder%04ld",
                      n / kFilesPerFolder);
        if (n % kFilesPerFolder == 0)
            ::mkdir((root + folder).c_str(), 0755);
        std::snprintf(name, sizeof name, "/Module%07ld.dat", (n * 7919) % 10000000);
        const int fd = ::open((root + folder + name).c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
        if (fd < 0)
            return 1;
        ::close(fd);
    }
    return 0;
}

double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

void Walk(CFileList& files, const std::string& root)
{
    CGatherer gatherer(files, {true, false});
    gatherer.AddFolderFiles(root);
    gatherer.Finish(Process().Order);
}

void List(CFileList& files, const std::string& file)
{
    CGatherer gatherer(files, {true, false});
    AddFileListLines(gatherer, file);
    gatherer.Finish(Process().Order);
}

long ResidentBytes()
{
    long pages = 0, resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return resident * ::sysconf(_SC_PAGESIZE);
}

// The peak resident size since the last ResetPeak.
long PeakResidentBytes()
{
    return ProcStatusBytes("VmHWM:");
}

// The peak resident size starts again from the resident size now.
void ResetPeak()
{
    if (FILE* f = std::fopen("/proc/self/clear_refs", "w")) {
        std::fputs("5", f);
        std::fclose(f);
    }
}

template <class Widget> void WaitExposed(Widget& widget)
{
    // Painting needs the window exposed, which the platform reports through the event loop.
    while (!widget.windowHandle() || !widget.windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// The program's own window: the frame with its status line, toolbar and list.
std::unique_ptr<CMainFrame> ShownFrame()
{
    Process().DeepFileOpen = 1; // with subfolders, as the walk rows gather
    auto frame = std::make_unique<CMainFrame>(nullptr, nullptr, nullptr);
    frame->resize(1000, 700);
    frame->show();
    WaitExposed(*frame);
    QCoreApplication::processEvents();
    return frame;
}

// Esc as the user presses it on the window's list.
void PressEsc(CTavrelView& view)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&view, &press);
}

std::unique_ptr<CTavrelView> ShownView()
{
    auto view = std::make_unique<CTavrelView>(ViewSetup());
    view->resize(1000, 700);
    view->show();
    while (!view->windowHandle() || !view->windowHandle()->isExposed())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return view;
}

struct Key16 {
    uint64_t high, low;
};

int SortRow(const std::string& root)
{
    CFileList files{ReadOwnSmallIcon};
    Walk(files, root);
    CListControl& list = files.List();
    const int rows = list.GetItemCount();
    std::mt19937_64 random(7);
    auto shuffle = [&] {
        list.SortItemsByKey([&](const CFileEntry&) { return random(); }, false,
                            [](const CFileEntry&, const CFileEntry&) { return 0; });
        Process().Order.SortState = -1;
        Process().Order.TieBreakColumn = 0;
    };
    std::vector<Key16> keys(static_cast<size_t>(rows)), shuffled;
    for (int i = 0; i < rows; ++i) {
        const std::string_view name = list.GetItemData(i)->Name();
        uint64_t words[2] = {};
        for (size_t b = 0; b < 16; ++b)
            words[b / 8] = (words[b / 8] << 8) | (b < name.size() ? static_cast<unsigned char>(name[b]) : 0);
        keys[static_cast<size_t>(i)] = Key16{words[0], words[1]};
    }
    const auto t = bench::Alternate(
        {{"ours", [&] { ColumnClickSort(list, 0, Process().Order); }, shuffle},
         {"keys",
          [&] {
              std::stable_sort(shuffled.begin(), shuffled.end(), [](const Key16& a, const Key16& b) {
                  return a.high != b.high ? a.high < b.high : a.low < b.low;
              });
          },
          [&] {
              shuffled = keys;
              std::shuffle(shuffled.begin(), shuffled.end(), random);
          }}});
    char count[32];
    std::snprintf(count, sizeof count, "%d", rows);
    bench::Row(std::string("Name sort of ") + count + " rows")
        .Ours(t[0])
        .Peer("stable sort of 16-byte keys", t[1])
        .Bar("peer<=1.5")
        .How("in-process, hot")
        .Print();
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_gather_bench make|walk|list|first|again|rows|sort PATH [N]\n");
        return 2;
    }
    const std::string mode = argv[1], path = argv[2];
    CGatherWalk::PrepareProcess(); // as the program's start-up does, before any thread starts
    if (mode == "make")
        return Make(path, argc > 3 ? std::atol(argv[3]) : 1000);
    if (mode == "threads") {
        std::printf("walk=%u\nlist=%u\n", CGatherWalk::Helpers() + 1, CGatherWalk::Helpers() + 1);
        return 0;
    }
    if (mode == "walk" || mode == "list") {
        CFileList files{ReadOwnSmallIcon};
        mode == "walk" ? Walk(files, path) : List(files, path);
        std::fprintf(stderr, "%d rows\n", files.List().GetItemCount());
        return 0;
    }
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    if (mode == "sort")
        return SortRow(path);
    if (mode == "first" || mode == "again") {
        auto view = ShownView();
        if (mode == "again")
            Walk(view->FileList(), path);
        const auto start = std::chrono::steady_clock::now();
        Walk(view->FileList(), path);
        view->viewport()->repaint();
        std::printf("seconds=%.6f\n", Seconds(start));
        return 0;
    }
    if (mode == "rows-list") {
        CFileList files{ReadOwnSmallIcon};
        const long before = ResidentBytes();
        List(files, path);
        const long after = ResidentBytes();
        const int rows = files.List().GetItemCount();
        std::printf("bytes=%.1f\n", rows ? double(after - before) / rows : 0.0);
        return 0;
    }
    if (mode == "rows") {
        // Open File List as the command runs it, in the real window: the status line counting,
        // the Stop button, the closing sort.
        auto frame = ShownFrame();
        CTavrelView& view = *frame->ActiveView();
        const long before = ResidentBytes();
        ResetPeak();
        {
            CGatherSession session(view.Context());
            AddFileListLines(session.Gatherer(), path);
            session.Finish();
        }
        QCoreApplication::processEvents();
        view.viewport()->repaint();
        const long after = ResidentBytes();
        const long peak = std::max(PeakResidentBytes(), after);
        const int rows = view.List().GetItemCount();
        std::printf("bytes=%.1f\npeak=%.1f\n", rows ? double(after - before) / rows : 0.0,
                    rows ? double(peak - before) / rows : 0.0);
        return 0;
    }
    if (mode == "refresh") {
        auto view = ShownView();
        Walk(view->FileList(), path);
        view->viewport()->repaint();
        const auto start = std::chrono::steady_clock::now();
        CommandContext context = view->Context();
        FindCommand(ListCommands().view, ID_REFRESH)->run(context);
        view->viewport()->repaint();
        std::printf("seconds=%.6f\n", Seconds(start));
        return 0;
    }
    if ((mode == "stop" && argc > 3) || mode == "stop-sort") {
        auto frame = ShownFrame();
        CTavrelView& view = *frame->ActiveView();
        std::chrono::steady_clock::time_point pressed;
        int rows = 0;
        {
            CGatherSession session(view.Context());
            if (mode == "stop") {
                // Pressed once the gather has listed half the tree (the count given).
                const int half = std::atoi(argv[3]) / 2;
                QTimer poll;
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    if (pressed == std::chrono::steady_clock::time_point{} &&
                        view.List().GetItemCount() >= half) {
                        pressed = std::chrono::steady_clock::now();
                        PressEsc(view);
                    }
                });
                poll.start(1);
                session.Gatherer().AddFolderFiles(path);
            } else {
                session.Gatherer().AddFolderFiles(path);
                // Pressed as the sort begins: it is waiting the moment the sort starts.
                QTimer::singleShot(0, [&] { PressEsc(view); });
                pressed = std::chrono::steady_clock::now();
            }
            session.Finish();
        }
        QCoreApplication::processEvents();
        view.viewport()->repaint();
        rows = view.List().GetItemCount();
        if (pressed == std::chrono::steady_clock::time_point{})
            return 1; // the gather ended before Esc was pressed
        std::printf("rows=%d\nseconds=%.6f\n", rows, Seconds(pressed));
        return 0;
    }
    return 2;
}
