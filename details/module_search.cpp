#include "details/module_search.h"

#include "core/ascii_case.h"
#include "platform/find_data.h"
#include "platform/folder_names.h"
#include "platform/path_rules.h"

#include <algorithm>

namespace {

enum class Want { Folder, File };

// The parts of text between any of the separators, empty ones included ("a::b": "a", "", "b").
std::vector<std::string_view> SplitAt(std::string_view text, std::string_view separators)
{
    std::vector<std::string_view> parts;
    for (size_t start = 0;;) {
        const size_t end = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos)
            return parts;
        start = end + 1;
    }
}

// Whether a resolved path lies inside (or is) the resolved root.
bool Inside(const std::string& resolved, const std::string& root)
{
    if (root.empty() || resolved.compare(0, root.size(), root) != 0)
        return false;
    return resolved.size() == root.size() || root == "/" || resolved[root.size()] == '/';
}

// Whether path, an entry of a folder already known to lie inside root, is what is wanted there:
// a real folder or regular file, or a link that resolves to one inside root. Only the entry's
// kind and its resolved path are asked for; nothing opens it.
bool Qualifies(const std::string& path, ListedKind listed, Want want, const std::string& root)
{
    if (want == Want::Folder && listed == ListedKind::Folder)
        return true;
    if (want == Want::File && listed == ListedKind::File)
        return true;
    const EntryKind wanted = want == Want::Folder ? EntryKind::Folder : EntryKind::File;
    if (GetEntryKind(path) != wanted)
        return false;
    if (!IsSymlink(path))
        return true;
    const std::string resolved = ResolvedPath(path);
    return !resolved.empty() && Inside(resolved, root);
}

bool IsFolder(const std::string& path)
{
    return GetEntryKind(path) == EntryKind::Folder;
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
    for (ListedName& entry : ListFolderNames(folder)) {
        // Only folders, regular files and what may be one of them (a link, an unknown type).
        if (entry.kind == ListedKind::Other)
            continue;
        const std::string key = LowerAscii(entry.name);
        listing[key].push_back({std::move(entry.name), entry.kind});
    }
    // The exact spelling is tried first, then the others in byte order, so the result does not
    // depend on the order in which the file system lists the folder.
    for (auto& [key, entries] : listing)
        std::sort(entries.begin(), entries.end(),
                  [](const Entry& a, const Entry& b) { return a.name < b.name; });
    return listing;
}

const std::string& CModuleSearch::ResolvedRoot(const std::string& folder)
{
    const auto found = m_roots.find(folder);
    if (found != m_roots.end())
        return found->second;
    return m_roots[folder] = ResolvedPath(folder);
}

std::optional<std::string> CModuleSearch::FindIn(const std::string& folder,
                                                 const std::vector<std::string_view>& parts)
{
    const std::string& root = ResolvedRoot(folder);
    if (root.empty())
        return std::nullopt;
    // One part: the exact spelling when it qualifies, else the first other one that does.
    const auto pick = [&](const std::string& current, std::string_view wanted,
                          Want want) -> std::optional<std::string> {
        const Listing& listing = ListingOf(current);
        const auto it = listing.find(LowerAscii(wanted));
        if (it == listing.end())
            return std::nullopt;
        for (const bool exact : {true, false})
            for (const Entry& entry : it->second) {
                if ((entry.name == wanted) != exact)
                    continue;
                std::string path = JoinPath(current, entry.name);
                if (Qualifies(path, entry.kind, want, root))
                    return path;
            }
        return std::nullopt;
    };
    std::string current = folder;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::optional<std::string> sub = pick(current, parts[i], Want::Folder);
        if (!sub)
            return std::nullopt;
        current = std::move(*sub);
    }
    return pick(current, parts.back(), Want::File);
}

std::optional<std::string> CModuleSearch::Find(std::string_view importName)
{
    std::optional<Hit> hit = Locate(importName);
    if (!hit)
        return std::nullopt;
    return std::move(hit->path);
}

std::optional<CModuleSearch::Hit> CModuleSearch::Locate(std::string_view importName)
{
    if (importName.empty() || importName.front() == '/' || importName.front() == '\\')
        return std::nullopt;
    if (importName.size() >= 2 && importName[1] == ':')
        return std::nullopt; // a drive letter
    const std::vector<std::string_view> parts = SplitAt(importName, "/\\");
    for (const std::string_view part : parts)
        if (part.empty() || part == "." || part == "..")
            return std::nullopt;
    for (size_t i = 0; i < m_folders.size(); ++i)
        if (std::optional<std::string> path = FindIn(m_folders[i], parts))
            return Hit{std::move(*path), i};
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
    for (const std::string_view entry : SplitAt(pathValue, ":"))
        if (!entry.empty() && entry.front() == '/')
            out.emplace_back(entry);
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
