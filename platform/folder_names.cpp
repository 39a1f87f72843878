#include "platform/folder_names.h"

#include "platform/find_data.h"
#include "platform/path_at.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace {

ListedKind KindOfType(unsigned char type)
{
    switch (type) {
    case DT_DIR:
        return ListedKind::Folder;
    case DT_REG:
        return ListedKind::File;
    case DT_LNK:
        return ListedKind::Link;
    case DT_UNKNOWN:
        return ListedKind::Unknown;
    default:
        return ListedKind::Other;
    }
}

// The target of the link name in folder; empty (errno set) when it cannot be read.
std::string ReadLinkAt(int folder, const char* name)
{
    std::string target(256, '\0');
    while (true) {
        const ssize_t n = ::readlinkat(folder, name, target.data(), target.size());
        if (n < 0)
            return {};
        if (static_cast<size_t>(n) < target.size()) {
            target.resize(static_cast<size_t>(n));
            if (target.empty())
                errno = ENOENT;
            return target;
        }
        target.resize(target.size() * 2);
    }
}

// realpath(3) for a path of any length: each component is looked up relative to a handle on the
// folder resolved so far, and a link's target is spliced in front of the components left, so the
// kernel never sees more than one name at a time.
std::string ResolveByComponents(const std::string& path)
{
    if (path.empty()) {
        errno = ENOENT;
        return {};
    }
    constexpr int kMaxLinks = 40; // as the kernel allows
    const auto openFolder = [](int at, const char* name) {
        return CFolderHandle(::openat(at, name, O_PATH | O_DIRECTORY | O_CLOEXEC));
    };
    std::string resolved; // without a trailing '/'; empty for the root folder
    CFolderHandle folder;
    if (path.front() == '/') {
        folder = openFolder(AT_FDCWD, "/");
    } else {
        const std::unique_ptr<char, void (*)(void*)> cwd(::getcwd(nullptr, 0), std::free);
        if (!cwd)
            return {};
        resolved = cwd.get();
        if (resolved == "/")
            resolved.clear();
        folder = openFolder(AT_FDCWD, ".");
    }
    std::string rest = path;
    int links = 0;
    while (folder.IsOpen()) {
        const size_t start = rest.find_first_not_of('/');
        if (start == std::string::npos)
            return resolved.empty() ? "/" : resolved;
        const size_t end = std::min(rest.find('/', start), rest.size());
        const std::string name = rest.substr(start, end - start);
        rest.erase(0, end);
        if (name == ".")
            continue;
        if (name == "..") {
            if (!resolved.empty())
                resolved.erase(resolved.rfind('/'));
            folder = openFolder(folder.Fd(), "..");
            continue;
        }
        struct stat st {};
        if (::fstatat(folder.Fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            return {};
        if (S_ISLNK(st.st_mode)) {
            if (++links > kMaxLinks) {
                errno = ELOOP;
                return {};
            }
            const std::string target = ReadLinkAt(folder.Fd(), name.c_str());
            if (target.empty())
                return {};
            if (target.front() == '/') {
                resolved.clear();
                folder = openFolder(AT_FDCWD, "/");
            }
            rest.insert(0, target);
            continue;
        }
        resolved += '/';
        resolved += name;
        if (rest.empty())
            return resolved;
        if (!S_ISDIR(st.st_mode)) {
            errno = ENOTDIR;
            return {};
        }
        folder = openFolder(folder.Fd(), name.c_str());
    }
    return {};
}

} // namespace

std::vector<ListedName> ListFolderNames(const std::string& folder)
{
    std::vector<ListedName> names;
    const int fd = OpenPathAt(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(fd), ::closedir);
    if (!dir) {
        ::close(fd);
        return names;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        names.push_back({std::string(name), KindOfType(entry->d_type)});
    }
    return names;
}

std::string ResolvedPath(const std::string& path)
{
    const std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path.c_str(), nullptr), std::free);
    if (resolved)
        return std::string(resolved.get());
    return errno == ENAMETOOLONG ? ResolveByComponents(path) : std::string();
}

std::optional<EntryIdentity> IdentityOf(const std::string& path)
{
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0)
        return std::nullopt;
    return EntryIdentity{S_ISREG(st.st_mode), uint64_t(st.st_dev), uint64_t(st.st_ino)};
}
