#include "details/module_search.h"

#include "core/ascii_case.h"
#include "platform/find_data.h"
#include "platform/folder_names.h"
#include "platform/path_rules.h"

#include <algorithm>
#include <cstdlib>

namespace {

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

// Whether path, an entry of a folder already known to lie inside root, is a folder to go down
// into: a real folder, or a link that resolves to one inside root. Only the entry's kind and its
// resolved path are asked for; nothing opens it.
bool QualifiesAsFolder(const std::string& path, ListedKind listed, const std::string& root)
{
    if (listed == ListedKind::Folder)
        return true;
    if (GetEntryKind(path) != EntryKind::Folder)
        return false;
    if (!IsSymlink(path))
        return true;
    const std::string resolved = ResolvedPath(path);
    return !resolved.empty() && Inside(resolved, root);
}

// A file entry of a search folder whose resolved root is root: a regular file, or a link that
// names one inside root, then opened by what it names. Asked of the entry itself (lstat), never
// opened; the identity found is what the open must meet again.
std::optional<CModuleSearch::Hit> QualifyFile(std::string path, size_t folder, const std::string& root)
{
    const std::optional<EntryIdentity> entry = IdentityOf(path);
    if (!entry)
        return std::nullopt;
    if (entry->regular)
        return CModuleSearch::Hit{path, folder, path, entry->device, entry->inode};
    if (!IsSymlink(path))
        return std::nullopt;
    std::string resolved = ResolvedPath(path);
    if (resolved.empty() || !Inside(resolved, root))
        return std::nullopt;
    const std::optional<EntryIdentity> target = IdentityOf(resolved);
    if (!target || !target->regular)
        return std::nullopt;
    return CModuleSearch::Hit{std::move(path), folder, std::move(resolved), target->device, target->inode};
}

// No file system takes a longer name.
constexpr size_t kMaxNamePart = 255;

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

void CModuleSearch::BuildIndex()
{
    if (m_indexed)
        return;
    m_indexed = true;
    for (size_t i = 0; i < m_folders.size(); ++i)
        for (ListedName& entry : ListFolderNames(m_folders[i])) {
            // Only regular files and what may be one (a link, an unknown type).
            if (entry.kind == ListedKind::Other || entry.kind == ListedKind::Folder)
                continue;
            std::string key = LowerAscii(entry.name);
            m_index[std::move(key)].push_back({i, std::move(entry.name), entry.kind});
        }
    // By folder, then the names in byte order, so the result does not depend on the order in
    // which the file system lists a folder.
    for (auto& [key, entries] : m_index)
        std::sort(entries.begin(), entries.end(), [](const IndexEntry& a, const IndexEntry& b) {
            return a.folder != b.folder ? a.folder < b.folder : a.name < b.name;
        });
}

std::optional<CModuleSearch::Hit> CModuleSearch::FindInIndex(std::string_view name)
{
    BuildIndex();
    const auto it = m_index.find(LowerAscii(name));
    if (it == m_index.end())
        return std::nullopt;
    const std::vector<IndexEntry>& entries = it->second;
    for (size_t begin = 0; begin < entries.size();) {
        size_t end = begin;
        while (end < entries.size() && entries[end].folder == entries[begin].folder)
            ++end;
        const size_t folder = entries[begin].folder;
        const std::string& root = ResolvedRoot(m_folders[folder]);
        // In each folder the exact spelling first, then the others that qualify.
        for (const bool exact : {true, false})
            for (size_t i = begin; i < end && !root.empty(); ++i) {
                if ((entries[i].name == name) != exact)
                    continue;
                if (std::optional<Hit> hit =
                        QualifyFile(JoinPath(m_folders[folder], entries[i].name), folder, root))
                    return hit;
            }
        begin = end;
    }
    return std::nullopt;
}

std::optional<CModuleSearch::Hit> CModuleSearch::FindIn(size_t folderIndex,
                                                        const std::vector<std::string_view>& parts)
{
    const std::string& folder = m_folders[folderIndex];
    const std::string& root = ResolvedRoot(folder);
    if (root.empty())
        return std::nullopt;
    // The entries of one part, the exact spelling first.
    const auto candidates = [&](const std::string& current, std::string_view wanted) {
        std::vector<const Entry*> out;
        const Listing& listing = ListingOf(current);
        const auto it = listing.find(LowerAscii(wanted));
        if (it == listing.end())
            return out;
        for (const bool exact : {true, false})
            for (const Entry& entry : it->second)
                if ((entry.name == wanted) == exact)
                    out.push_back(&entry);
        return out;
    };
    std::string current = folder;
    for (size_t i = 0; i + 1 < parts.size(); ++i) {
        std::optional<std::string> sub;
        for (const Entry* entry : candidates(current, parts[i])) {
            std::string path = JoinPath(current, entry->name);
            if (QualifiesAsFolder(path, entry->kind, root)) {
                sub = std::move(path);
                break;
            }
        }
        if (!sub)
            return std::nullopt;
        current = std::move(*sub);
    }
    for (const Entry* entry : candidates(current, parts.back()))
        if (std::optional<Hit> hit = QualifyFile(JoinPath(current, entry->name), folderIndex, root))
            return hit;
    return std::nullopt;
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
    // A plain file name, as nearly every import is, needs no split.
    if (std::none_of(importName.begin(), importName.end(), [](char c) { return c == '/' || c == '\\'; })) {
        if (importName == "." || importName == ".." || importName.size() > kMaxNamePart)
            return std::nullopt;
        return FindInIndex(importName);
    }
    const std::vector<std::string_view> parts = SplitAt(importName, "/\\");
    for (const std::string_view part : parts)
        if (part.empty() || part == "." || part == ".." || part.size() > kMaxNamePart)
            return std::nullopt;
    if (parts.size() == 1)
        return FindInIndex(importName);
    for (size_t i = 0; i < m_folders.size(); ++i)
        if (std::optional<Hit> hit = FindIn(i, parts))
            return hit;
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
