#include "platform/real_path.h"

#include "platform/path_rules.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <string>

#include <unistd.h>

bool RealPathOf(const std::string& path, std::string& real)
{
    if (!IsPassablePath(path))
        return false;
    const std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
    if (!resolved)
        return false;
    real.assign(resolved.get());
    return true;
}

bool RealPathOfDescriptor(int fd, std::string& real)
{
    if (fd < 0)
        return false;
    const std::string link = "/proc/thread-self/fd/" + std::to_string(fd);
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink(link.c_str(), buffer, sizeof buffer);
    // A full buffer may be a cut path; a path that is not absolute names no place in the tree
    // (a deleted file, a pipe).
    if (n <= 0 || static_cast<size_t>(n) >= sizeof buffer || buffer[0] != kPathSeparator)
        return false;
    real.assign(buffer, static_cast<size_t>(n));
    return true;
}

bool LiesWithin(std::string_view real, std::string_view folder)
{
    if (folder.empty() || real.size() < folder.size() || real.substr(0, folder.size()) != folder)
        return false;
    return real.size() == folder.size() || folder.back() == kPathSeparator ||
           real[folder.size()] == kPathSeparator;
}

bool LiesWithinAny(std::string_view real, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders)
        if (LiesWithin(real, folder))
            return true;
    return false;
}
