/*
 * Gives tests temporary folders, whole-file reads and writes, set file times and scoped
 * environment values. TempDir and ScopedEnv act in their constructors and undo it in their
 * destructors, so scope decides how long a fixture lasts. TempDir and readFile hand whole paths to
 * the standard library, while makeDeepFolder, writeFileAt and readFileAt go through descriptors to
 * cope with very long paths.
 */
#include "support/test_util.h"

#include "platform/path_at.h"

#include <QLocale>

#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace testutil {

TempDir::TempDir()
{
    std::string templ = (std::filesystem::temp_directory_path() / "tavrel-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the final name is in templ only after this call.
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = templ;
}

TempDir::~TempDir()
{
    std::error_code ec;
    // Give back write and search rights first so that read-only fixtures can be removed.
    for (auto it = std::filesystem::recursive_directory_iterator(
             m_path, std::filesystem::directory_options::skip_permission_denied, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        // Rights are added while the walk stands on a folder, before increment descends into it.
        // Links are left out because permissions follows them and would change a target outside
        // the fixture.
        if (it->is_directory(ec) && !it->is_symlink(ec))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ec);
    }
    std::filesystem::remove_all(m_path, ec);
}

std::string TempDir::file(const std::string& name) const
{
    return m_path + "/" + name;
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const
{
    const std::string full = file(name);
    std::filesystem::create_directories(std::filesystem::path(full).parent_path());
    std::ofstream out(full, std::ios::binary | std::ios::trunc);
    out << bytes;
    return full;
}

std::string TempDir::mkdir(const std::string& name) const
{
    const std::string full = file(name);
    std::filesystem::create_directories(full);
    return full;
}

// A file that cannot be opened gives an empty string, the same as an empty file; readFileAt throws
// instead.
std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string makeDeepFolder(const std::string& root, const std::string& name, int levels)
{
    std::string path = root;
    int fd = ::open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    for (int i = 0; i < levels && fd >= 0; ++i) {
        ::mkdirat(fd, name.c_str(), 0755);
        // Opening the child before closing its parent keeps the chain going with at most two
        // descriptors open. Root "/t", name "d" and 3 levels give "/t/d/d/d"; 0 levels give root
        // itself.
        const int next = ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ::close(fd);
        fd = next;
        path += "/" + name;
    }
    if (fd < 0)
        throw std::runtime_error("cannot make " + path);
    ::close(fd);
    return path;
}

void writeFileAt(const std::string& path, const std::string& bytes)
{
    const int fd = OpenPathAt(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0 || ::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        throw std::runtime_error("cannot write " + path);
    ::close(fd);
}

std::string readFileAt(const std::string& path)
{
    const int fd = OpenPathAt(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::runtime_error("cannot read " + path);
    std::string bytes;
    char chunk[4096];
    ssize_t n;
    while ((n = ::read(fd, chunk, sizeof chunk)) > 0)
        bytes.append(chunk, static_cast<size_t>(n));
    ::close(fd);
    return bytes;
}

bool setUnixTimes(const std::string& path, int64_t atimeSec, int64_t mtimeSec)
{
    // utimensat takes the access time first, then the modified time; both get zero nanoseconds.
    timespec ts[2] = {{static_cast<time_t>(atimeSec), 0}, {static_cast<time_t>(mtimeSec), 0}};
    return ::utimensat(AT_FDCWD, path.c_str(), ts, 0) == 0;
}

// A null value removes the variable for the scope. The old value is copied because setenv may
// invalidate the pointer from getenv.
ScopedEnv::ScopedEnv(const char* name, const char* value) : m_name(name)
{
    if (const char* old = std::getenv(name))
        m_old = old;
    if (value)
        ::setenv(name, value, 1);
    else
        ::unsetenv(name);
    ::tzset();
}

ScopedEnv::~ScopedEnv()
{
    if (m_old)
        ::setenv(m_name.c_str(), m_old->c_str(), 1);
    else
        ::unsetenv(m_name.c_str());
    ::tzset();
}

win::FILETIME fileTimeFromUnix(int64_t seconds, uint32_t hundredNs)
{
    // The offset is the seconds from 1601 to 1970, then scaled to 100 ns ticks. Second 0 gives
    // 116444736000000000, split into low 0xD53E8000 and high 0x019DB1DE.
    const uint64_t v = static_cast<uint64_t>(seconds + 11644473600LL) * 10000000ULL + hundredNs;
    return win::FILETIME{static_cast<uint32_t>(v), static_cast<uint32_t>(v >> 32)};
}

} // namespace testutil
