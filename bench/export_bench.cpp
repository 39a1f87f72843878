// Export and the whole gather + export job, as separate processes that scripts/bench times
// against their floor and peer (bench/export.sh):
//   bench_export_bench make ROOT N     N files in folders of 1000, with times spread over years
//   bench_export_bench export ROOT OUT gathers ROOT untimed, then prints "seconds=" of the export
//   bench_export_bench job ROOT OUT    Open Folder with subfolders, the sort, and the export
#include "core/process_state.h"
#include "core/settings.h"
#include "details/type_icon.h"
#include "filelist/file_list.h"
#include "gathering/gatherer.h"
#include "output/export_writer.h"

#include <QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr long kFilesPerFolder = 1000;
const char* const kExtensions[] = {".exe", ".dll", ".txt", ".dat", ".h", ".cpp", ".png", ".xml"};

int Make(const std::string& root, long files)
{
    for (long n = 0; n < files; ++n) {
        char folder[64], name[64];
        std::snprintf(folder, sizeof folder, "/release%03ld/folder%04ld", n / (100 * kFilesPerFolder),
                      n / kFilesPerFolder);
        if (n % kFilesPerFolder == 0)
            std::filesystem::create_directories(root + folder);
        std::snprintf(name, sizeof name, "/Module%07ld%s", n, kExtensions[n % 8]);
        const std::string path = root + folder + name;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (fd < 0)
            return 1;
        (void)!::write(fd, name, static_cast<size_t>(n % 29));
        // Times a few hours to a few years apart, so that dates are not all one day.
        const timespec times[2] = {{1000000000 + (n * 7919) % 400000000, 0},
                                   {1100000000 + (n * 104729) % 300000000, 0}};
        ::futimens(fd, times);
        ::close(fd);
    }
    return 0;
}

void Gather(CFileList& files, const std::string& root)
{
    CGatherer gatherer(files, {true, false});
    gatherer.AddFolderFiles(root);
    gatherer.Finish(Process().Order);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "make") == 0)
        return Make(argv[2], std::atol(argv[3]));
    if (argc != 4 || (std::strcmp(argv[1], "export") != 0 && std::strcmp(argv[1], "job") != 0)) {
        std::fprintf(stderr, "usage: %s make ROOT N | export ROOT OUT | job ROOT OUT\n", argv[0]);
        return 2;
    }
    QCoreApplication app(argc, argv);
    const bool job = std::strcmp(argv[1], "job") == 0;
    CFileList files{ReadOwnSmallIcon};
    Gather(files, argv[2]);
    const auto start = std::chrono::steady_clock::now();
    // TAVREL_EXPORT_REPEAT: export again and again, for a profiler to see the export alone.
    const int repeat =
        job ? 1
            : std::max(1, std::atoi(std::getenv("TAVREL_EXPORT_REPEAT") ? std::getenv("TAVREL_EXPORT_REPEAT")
                                                                        : "1"));
    for (int i = 0; i < repeat; ++i)
        if (WriteExportFile(argv[3], files.List(), true, Process().Formats()).status != ExportStatus::Written)
            return 1;
    if (!job)
        std::printf("seconds=%.6f\n",
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    return 0;
}
