#include "details/module_search.h"

#include "details/ascii_case.h"
#include "platform/path_rules.h"

#include <dirent.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>

namespace {

// The spelling to open: the exact one when the folder has it, else the first in byte order, so
// the result does not depend on the order in which the file system lists the folder.
std::optional<std::string> Pick(const std::unordered_map<std::string, std::vector<std::string>>& names,
                                std::string_view wanted)
{
    const auto it = names.find(LowerAscii(wanted));
    if (it == names.end())
        return std::nullopt;
    const std::string* best = nullptr;
    for (const std::string& name : it->second) {
        if (name == wanted)
            return name;
        if (!best || name < *best)
            best = &name;
    }
    return *best;
}

bool IsFolder(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

const char* MachineFolder(uint16_t machine)
{
    switch (machine) {
    case 0x8664:
        return "x86_64-windows";
    case 0x014C:
        return "i386-windows";
    case 0xAA64:
        return "aarch64-windows";
    case 0x01C4:
        return "arm-windows";
    default:
        return nullptr;
    }
}

} // namespace

const CModuleSearch::Listing& CModuleSearch::ListingOf(const std::string& folder)
{
    const auto found = m_listings.find(folder);
    if (found != m_listings.end())
        return found->second;
    Listing& listing = m_listings[folder];
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(folder.c_str()), ::closedir);
    if (!dir)
        return listing;
    while (const dirent* entry = ::readdir(dir.get())) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // A link or an unknown type may be either; opening it later tells.
        const bool folderLike =
            entry->d_type == DT_DIR || entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN;
        const bool fileLike = entry->d_type != DT_DIR;
        const std::string key = LowerAscii(name);
        if (fileLike)
            listing.files[key].emplace_back(name);
        if (folderLike)
            listing.folders[key].emplace_back(name);
    }
    return listing;
}

std::optional<std::string> CModuleSearch::FindIn(const std::string& folder,
                                                 const std::vector<std::string_view>& parts)
{
    std::string current = folder;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        const std::optional<std::string> sub = Pick(ListingOf(current).folders, parts[i]);
        if (!sub)
            return std::nullopt;
        current = JoinPath(current, *sub);
    }
    const std::optional<std::string> name = Pick(ListingOf(current).files, parts.back());
    if (!name)
        return std::nullopt;
    return JoinPath(current, *name);
}

std::optional<std::string> CModuleSearch::Find(std::string_view importName)
{
    if (importName.empty() || importName.front() == '/' || importName.front() == '\\')
        return std::nullopt;
    if (importName.size() >= 2 && importName[1] == ':')
        return std::nullopt; // a drive letter
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= importName.size()) {
        const size_t end = importName.find_first_of("/\\", start);
        const std::string_view part =
            importName.substr(start, end == std::string_view::npos ? end : end - start);
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
        parts.push_back(part);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    for (const std::string& folder : m_folders)
        if (std::optional<std::string> path = FindIn(folder, parts))
            return path;
    return std::nullopt;
}

std::vector<std::string> CompatibilityLayerFolders(uint16_t machine)
{
    static const char* const kRoots[] = {
        "/usr/lib/x86_64-linux-gnu/wine",
        "/usr/lib/i386-linux-gnu/wine",
        "/usr/lib/aarch64-linux-gnu/wine",
        "/usr/lib/arm-linux-gnueabihf/wine",
        "/usr/lib64/wine",
        "/usr/lib/wine",
        "/usr/local/lib64/wine",
        "/usr/local/lib/wine",
        "/opt/wine-stable/lib64/wine",
        "/opt/wine-stable/lib/wine",
        "/opt/wine-devel/lib64/wine",
        "/opt/wine-devel/lib/wine",
        "/opt/wine-staging/lib64/wine",
        "/opt/wine-staging/lib/wine",
    };
    static const char* const kAllMachines[] = {"x86_64-windows", "i386-windows", "aarch64-windows",
                                               "arm-windows"};
    std::vector<std::string> subfolders;
    if (const char* one = MachineFolder(machine))
        subfolders.emplace_back(one);
    else
        subfolders.assign(std::begin(kAllMachines), std::end(kAllMachines));

    std::vector<std::string> out;
    for (const std::string& sub : subfolders)
        for (const char* root : kRoots) {
            std::string folder = JoinPath(root, sub);
            if (IsFolder(folder))
                out.push_back(std::move(folder));
        }
    return out;
}

std::vector<std::string> PathFolders(std::string_view pathValue)
{
    std::vector<std::string> out;
    size_t start = 0;
    while (start <= pathValue.size()) {
        const size_t end = pathValue.find(':', start);
        const std::string_view entry =
            pathValue.substr(start, end == std::string_view::npos ? end : end - start);
        if (!entry.empty() && entry.front() == '/')
            out.emplace_back(entry);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return out;
}

std::vector<std::string> DefaultModuleFolders(const std::string& examinedFolder, uint16_t machine)
{
    std::vector<std::string> folders{examinedFolder.empty() ? std::string(".") : examinedFolder};
    for (std::string& folder : CompatibilityLayerFolders(machine))
        folders.push_back(std::move(folder));
    const char* path = std::getenv("PATH");
    for (std::string& folder : PathFolders(path ? path : ""))
        folders.push_back(std::move(folder));
    return folders;
}
