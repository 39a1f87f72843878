#include "platform/path_at.h"

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

CPathAt::CPathAt(const std::string& path, Folder mode)
    : m_path(path), m_dirfd(AT_FDCWD), m_pName(path.c_str())
{
    if (path.size() < PATH_MAX && mode == Folder::WhenLong)
        return;
    if (path.empty()) {
        errno = ENOENT;
        m_bOk = false;
        return;
    }
    std::string_view rest(path);
    // The last component, with any separators after it (a name followed by '/' must be a folder).
    size_t end = rest.size();
    while (end > 0 && rest[end - 1] == '/')
        --end;
    const size_t slash = rest.rfind('/', end == 0 ? 0 : end - 1);
    std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : rest.substr(0, slash + 1);
    m_name.assign(slash == std::string_view::npos ? rest : rest.substr(slash + 1));
    if (m_name.empty())
        m_name.assign(1, '.'); // the path names the root folder itself
    if (m_name.size() >= PATH_MAX) {
        errno = ENAMETOOLONG;
        m_bOk = false;
        return;
    }

    int dir = AT_FDCWD;
    auto step = [&](const std::string& run) {
        const int next = ::openat(dir, run.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dir != AT_FDCWD)
            ::close(dir);
        dir = next;
        return next >= 0;
    };
    std::string run;
    if (!folder.empty() && folder.front() == '/') {
        run = "/";
        folder.remove_prefix(1);
    }
    while (!folder.empty()) {
        const size_t cut = folder.find('/');
        const std::string_view component =
            folder.substr(0, cut == std::string_view::npos ? folder.size() : cut + 1);
        if (!run.empty() && run.size() + component.size() >= PATH_MAX) {
            if (!step(run)) {
                m_bOk = false;
                return;
            }
            run.clear();
        }
        if (component.size() >= PATH_MAX) {
            if (dir != AT_FDCWD)
                ::close(dir);
            errno = ENAMETOOLONG;
            m_bOk = false;
            return;
        }
        run += component;
        folder.remove_prefix(component.size());
    }
    if (!run.empty() && !step(run)) {
        m_bOk = false;
        return;
    }
    if (dir == AT_FDCWD && mode == Folder::Always) {
        dir = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (dir < 0) {
            m_bOk = false;
            return;
        }
    }
    m_owned = dir;
    m_dirfd = dir;
    m_pName = m_name.c_str();
}

CPathAt::~CPathAt()
{
    if (m_owned >= 0)
        ::close(m_owned);
}

int CPathAt::TakeDir()
{
    const int fd = m_owned;
    m_owned = -1;
    return fd;
}

std::string CPathAt::ShortPath() const
{
    if (m_dirfd == AT_FDCWD || m_path.size() < PATH_MAX)
        return m_path;
    if (!m_bOk)
        return {};
    return "/proc/self/fd/" + std::to_string(m_dirfd) + "/" + m_name;
}

int OpenPathAt(const std::string& path, int flags, mode_t mode)
{
    const CPathAt at(path);
    return at.Ok() ? ::openat(at.Dir(), at.Name(), flags, mode) : -1;
}
