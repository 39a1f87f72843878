// Open File List in the main window, shown (offscreen) so that it paints while the list is read:
//   tavrel_open_list_probe LIST [EXTRA_MIB]
// With EXTRA_MIB the address space is limited, once the window is up, to what it holds then plus
// that many MiB. Prints the message the program showed, if any, then "rows N" (the rows the list
// holds afterwards), and exits 0.
#include "app/main_frame.h"
#include "core/recent_files.h"
#include "core/tavrel_doc.h"
#include "filelist/tavrel_view.h"
#include "kit/paint_threads.h"
#include "kit/prompts.h"
#include "platform/thread_memory.h"
#include "res/resource_ids.h"

#include <QApplication>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace {

size_t AddressSpaceBytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmSize:", 0) == 0)
            return std::stoull(line.substr(7)) * 1024;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: tavrel_open_list_probe LIST [EXTRA_MIB]\n");
        return 2;
    }
    KeepThreadMemorySmall(); // before any thread starts, as the program does
    QApplication app(argc, argv);
    KeepPaintThreads();
    const QString list = QFile::decodeName(argv[1]);
    QString message;
    prompts::SetFileDialogHandler(
        [&](QWidget*, const prompts::FileDialogRequest&) { return QStringList{list}; });
    prompts::SetMessageHandler([&](QWidget*, const QString& text, const QString&) { message = text; });
    CRecentFileList recent;
    CTavrelDoc doc(&recent);
    CMainFrame frame(&doc, nullptr, &recent);
    frame.show();
    QApplication::processEvents();
    if (argc > 2) {
        const size_t limit = AddressSpaceBytes() + (std::stoull(argv[2]) << 20);
        const rlimit as{limit, limit};
        if (::setrlimit(RLIMIT_AS, &as) != 0)
            return 3;
    }
    frame.RouteCommand(ID_OPEN_FILE_LIST);
    QApplication::processEvents();
    if (!message.isEmpty())
        std::printf("%s\n", message.toStdString().c_str());
    std::printf("rows %d\n", frame.ActiveView()->List().GetItemCount());
    std::fflush(stdout);
    // Out of memory the teardown itself may fail: what was asked is told.
    std::_Exit(0);
}
