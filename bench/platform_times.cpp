// The platform calls every gather and every Change Dates is made of, one file at a time, each in
// its own process beside the floor (floors/platform_times.c) over the same folder
// (bench/platform_times.sh). Each mode lists the folder untimed and prints "seconds=" of its work:
//   bench_platform_times make DIR N   N small files in DIR
//   bench_platform_times find DIR     FindFile of every file by its path
//   bench_platform_times walk DIR     ForEachFolderEntry over DIR
//   bench_platform_times set DIR      CFileStamper::Stamp (access, modified), the calls Change Dates
//                                     sets a file's times with, each file checked against the
//                                     identity it was listed with (read untimed, as a gather reads it)
#include "platform/file_identity.h"
#include "platform/file_stamp.h"
#include "platform/filetime.h"
#include "platform/find_data.h"
#include "platform/path_rules.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace {

std::vector<std::string> Paths(const std::string& folder)
{
    std::vector<std::string> paths;
    if (DIR* d = ::opendir(folder.c_str())) {
        while (const dirent* e = ::readdir(d))
            if (e->d_name[0] != '.')
                paths.push_back(JoinPath(folder, e->d_name));
        ::closedir(d);
    }
    return paths;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    const std::string mode = argv[1], folder = argv[2];
    if (mode == "make" && argc == 4) {
        ::mkdir(folder.c_str(), 0755);
        for (long i = 0, n = std::atol(argv[3]); i < n; ++i) {
            const int fd = ::open((folder + "/file" + std::to_string(i) + ".dll").c_str(),
                                  O_CREAT | O_WRONLY | O_CLOEXEC, 0644);
            if (fd < 0)
                return 1;
            (void)!::write(fd, "MZ", 2);
            ::close(fd);
        }
        return 0;
    }
    const std::vector<std::string> paths = Paths(folder);
    std::vector<FileIdentity> listed;
    if (mode == "set")
        for (const std::string& p : paths) {
            struct statx stx {};
            if (::statx(AT_FDCWD, p.c_str(), AT_SYMLINK_NOFOLLOW, STATX_INO | STATX_BTIME, &stx) != 0)
                return 1;
            FileIdentity identity;
            identity.device = makedev(stx.stx_dev_major, stx.stx_dev_minor);
            identity.inode = stx.stx_ino;
            identity.birth = BirthTicks(stx);
            listed.push_back(identity);
        }
    const auto start = std::chrono::steady_clock::now();
    long done = 0;
    if (mode == "find") {
        win::WIN32_FIND_DATA data;
        for (const std::string& p : paths)
            done += FindFile(p, data);
    } else if (mode == "walk") {
        ForEachFolderEntry(folder, [&](const FolderEntry& e) {
            done += e.kind == EntryKind::File;
            return true;
        });
    } else if (mode == "set") {
        const win::FILETIME access = U64ToFileTime(126000000000000000ULL);
        const win::FILETIME write = U64ToFileTime(127000000000000000ULL);
        CFileStamper stamper;
        for (size_t i = 0; i < paths.size(); ++i)
            done += stamper.Stamp(paths[i], listed[i], StampTimes{nullptr, &access, &write}).outcome ==
                    StampOutcome::Changed;
    } else {
        return 2;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (done != static_cast<long>(paths.size())) {
        std::fprintf(stderr, "%s: %ld of %zu files\n", mode.c_str(), done, paths.size());
        return 1;
    }
    std::printf("seconds=%.6f\n", seconds);
    return 0;
}
