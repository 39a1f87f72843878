// Change Dates with "Apply To All Files" over listed files, timed from the answer of the dialog to
// the last row repainted: the files are listed first (untimed), as the user's list already is.
//   bench_apply_to_all make DIR N            N small files in DIR/files and their NUL-separated list
//   bench_apply_to_all stamp LIST SECONDS [window]
//   bench_apply_to_all undo LIST SECONDS     Change Dates as stamp, in the shown view, recorded
//                                            for Undo (untimed), then Undo Change Dates timed
//   bench_apply_to_all threads               threads= that Apply To All runs on
// stamp and undo print "seconds=X" (the collector's self-timing line); with window the list is
// shown in the program's own list view, which repaints the changed rows.
#include "app/command_routes.h"
#include "core/process_state.h"
#include "dates/change_dates.h"
#include "dates/change_dates_undo.h"
#include "details/type_icon.h"
#include "filelist/file_list.h"
#include "filelist/tavrel_view.h"
#include "kit/ave_char_width.h"
#include "platform/find_data.h"
#include "platform/processors.h"
#include "res/resource_ids.h"

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QWindow>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Counts the paints a widget gets.
class CPaintCounter : public QObject {
  public:
    int paints = 0;
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return QObject::eventFilter(watched, event);
    }
};

int Make(const std::string& dir, long n)
{
    const std::string files = dir + "/files";
    std::filesystem::create_directories(files);
    std::ofstream list(dir + "/paths.list0", std::ios::binary);
    for (long i = 0; i < n; ++i) {
        char name[48];
        std::snprintf(name, sizeof name, "/release-file-%06ld.dll", i);
        const std::string path = files + name;
        const int fd = ::open(path.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0 || ::write(fd, "MZ", 2) != 2)
            return 1;
        ::close(fd);
        list << path << '\0';
    }
    return list ? 0 : 1;
}

void ListFiles(CFileList& rows, const std::string& listFile)
{
    std::ifstream in(listFile, std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    CListBatch batch(rows.List());
    for (size_t start = 0; start < all.size();) {
        const size_t end = all.find('\0', start);
        const std::string path = all.substr(start, end - start);
        win::WIN32_FIND_DATA data;
        if (FindFile(path, data))
            rows.AddFileEntry(CListControl::kAppend, data, path);
        start = end == std::string::npos ? all.size() : end + 1;
    }
}

int Stamp(const std::string& listFile, long long seconds, bool window, bool undo = false)
{
    Process().AveCharWidth = 7;
    std::unique_ptr<CTavrelView> view;
    std::unique_ptr<CFileList> bare;
    CFileList* rows = nullptr;
    if (window) {
        view = std::make_unique<CTavrelView>(ViewSetup());
        rows = &view->FileList();
    } else {
        bare = std::make_unique<CFileList>(ReadOwnSmallIcon);
        rows = bare.get();
    }
    ListFiles(*rows, listFile);
    rows->List().SelectAll();
    if (view) {
        view->resize(1000, 800);
        view->show();
        while (!view->windowHandle() || !view->windowHandle()->isExposed())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        view->viewport()->repaint();
    }
    const win::FILETIME when =
        U64ToFileTime(static_cast<uint64_t>(seconds + kFileTimeUnixEpochSeconds) * kFileTimeTicksPerSecond);
    CChangeDatesUndo undoState;
    std::optional<CChangeDatesUndo::CRecording> recording;
    PriorDatesSink onChanged;
    if (undo) {
        recording.emplace(undoState);
        onChanged = [&](const PriorFileDates& prior) { recording->Add(prior); };
    }
    auto start = std::chrono::steady_clock::now();
    const ChangeDatesResult r = ChangeDates(
        rows->List(), Process().ChangeChecks,
        [&](const std::string&, CSetDatesData& io) {
            io.m_ftLastWrite = io.m_ftLastAccess = io.m_ftCreation = when;
            return SetDatesAnswer::ApplyToAllFiles;
        },
        onChanged);
    int restored = 0;
    if (undo) {
        // The change was the set-up: the undo of it is timed, with its repaint.
        QCoreApplication::processEvents();
        start = std::chrono::steady_clock::now();
        restored = undoState.Undo(rows->List()).restored;
    }
    if (view) {
        // The repaint the changed rows asked for; made here where none was asked for (so that the
        // figure never leaves out the paint that shows them), but never a second one.
        CPaintCounter counter;
        view->viewport()->installEventFilter(&counter);
        QCoreApplication::processEvents();
        if (counter.paints == 0)
            view->viewport()->repaint();
        view->viewport()->removeEventFilter(&counter);
    }
    const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (r.changed != rows->List().GetItemCount() || r.changed == 0 || (undo && restored != r.changed)) {
        std::fprintf(stderr, "changed %d, restored %d of %d rows\n", r.changed, restored,
                     rows->List().GetItemCount());
        return 1;
    }
    std::printf("seconds=%.6f\n", elapsed);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::string(argv[1]) == "make")
        return Make(argv[2], std::atol(argv[3]));
    if (argc == 2 && std::string(argv[1]) == "threads") {
        std::printf("threads=%u\n", FileSystemThreads());
        return 0;
    }
    if (argc == 4 && std::string(argv[1]) == "undo") {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QApplication app(argc, argv);
        // Changed to a day later, then put back: every file's dates differ from those the undo
        // writes, as after a real change.
        return Stamp(argv[2], std::atoll(argv[3]) + 86400, true, true);
    }
    if ((argc == 4 || argc == 5) && std::string(argv[1]) == "stamp") {
        ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
        QApplication app(argc, argv);
        return Stamp(argv[2], std::atoll(argv[3]), argc == 5 && std::string(argv[4]) == "window");
    }
    std::fprintf(stderr, "usage: %s make DIR N | stamp LIST SECONDS [window]\n", argv[0]);
    return 2;
}
