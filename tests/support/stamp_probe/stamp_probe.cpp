// Sets the times of every regular file in a folder through one CFileStamper, between two marking
// calls that a tracer's log shows, so that what lies between them is the stamping alone.
//   tavrel_stamp_probe FOLDER
// Exits 0 when every file was changed as asked.
#include "platform/file_stamp.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tavrel_stamp_probe FOLDER\n");
        return 2;
    }
    std::vector<std::pair<std::string, FileIdentity>> files;
    for (const auto& entry : std::filesystem::directory_iterator(argv[1])) {
        struct stat st {};
        if (::lstat(entry.path().c_str(), &st) == 0 && S_ISREG(st.st_mode))
            files.emplace_back(entry.path().string(), FileIdentity{st.st_dev, st.st_ino, false});
    }
    std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    const win::FILETIME when = U64ToFileTime(static_cast<uint64_t>(1500000000 + kFileTimeUnixEpochSeconds) *
                                             kFileTimeTicksPerSecond);
    const StampTimes times{nullptr, &when, &when};

    size_t changed = 0;
    ::faccessat(AT_FDCWD, "/tavrel-stamp-probe-begin", F_OK, 0);
    {
        CFileStamper stamper;
        for (const auto& [path, identity] : files)
            if (stamper.Stamp(path, identity, times).outcome == StampOutcome::Changed)
                ++changed;
    }
    ::faccessat(AT_FDCWD, "/tavrel-stamp-probe-end", F_OK, 0);
    std::printf("%zu of %zu changed\n", changed, files.size());
    return changed == files.size() ? 0 : 1;
}
