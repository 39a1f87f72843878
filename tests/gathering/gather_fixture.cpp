#include "gather_fixture.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

namespace gathertest {

std::vector<std::string> RowPaths(const CFileList& files)
{
    std::vector<std::string> paths;
    const CListControl& list = files.List();
    for (int i = 0; i < list.GetItemCount(); ++i)
        paths.push_back(list.GetItemData(i)->PathString());
    return paths;
}

std::set<std::string> RowPathSet(const CFileList& files)
{
    const std::vector<std::string> paths = RowPaths(files);
    return {paths.begin(), paths.end()};
}

bool MakeFifo(const std::string& path)
{
    return ::mkfifo(path.c_str(), 0644) == 0;
}

bool MakeSocket(const std::string& path)
{
    sockaddr_un addr{};
    if (path.size() >= sizeof(addr.sun_path))
        return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    const bool ok = ::bind(fd, reinterpret_cast<const sockaddr*>(&addr), sizeof(addr)) == 0;
    ::close(fd);
    return ok;
}

bool MakeSymlink(const std::string& target, const std::string& link)
{
    return ::symlink(target.c_str(), link.c_str()) == 0;
}

} // namespace gathertest
