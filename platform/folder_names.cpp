#include "platform/folder_names.h"

#include <dirent.h>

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

} // namespace

std::vector<ListedName> ListFolderNames(const std::string& folder)
{
    std::vector<ListedName> names;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return names;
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
    return resolved ? std::string(resolved.get()) : std::string();
}
