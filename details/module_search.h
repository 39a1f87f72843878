#pragma once
// Finding an imported module by name: in the examined file's folder, then in the PE system folders
// of an installed Windows compatibility layer, then in the folders of PATH. Names match without
// regard to ASCII letter case within a folder, the exact spelling first. Folder listings are read
// once per search object, so a walk reads each folder at most once. The process's current
// directory is never used or changed. Only regular files are found, and only inside the search
// folders: a symbolic link (to a folder on the way, or to the file itself) counts only when what it
// names lies inside the same search folder. Whether an entry qualifies is told from the folder
// listing and lstat/stat alone: nothing but the folders is opened, so a FIFO or a device is never
// opened, not even to look.
#include "platform/folder_names.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class CModuleSearch {
  public:
    explicit CModuleSearch(std::vector<std::string> folders) : m_folders(std::move(folders)) {}

    struct Hit {
        std::string path;     // as found in the search folder
        size_t folder;        // the index of the search folder that holds it
        std::string openPath; // what to open: the path, or the file a link in the folder names
        uint64_t device = 0;  // the file found, which the open must meet again
        uint64_t inode = 0;
    };
    // The full path of the module, or nothing. A name may hold folder parts ('/' or '\'), taken
    // relative to each search folder; absolute names, "." or ".." parts and parts longer than a
    // file name can be are never found, so an import cannot reach outside the search folders.
    // A name without folder parts costs one look-up in an index of every search folder, made at
    // the first search: a file naming a million modules costs a million look-ups, not a million
    // per folder.
    std::optional<Hit> Locate(std::string_view importName);
    std::optional<std::string> Find(std::string_view importName);

    const std::vector<std::string>& Folders() const { return m_folders; }

  private:
    struct Entry {
        std::string name;
        ListedKind kind; // as the folder listing tells it
    };
    // A folder's entries by their lower-cased names; usually one spelling each.
    using Listing = std::unordered_map<std::string, std::vector<Entry>>;
    const Listing& ListingOf(const std::string& folder);
    // One index entry: a name of the search folder folder.
    struct IndexEntry {
        size_t folder;
        std::string name;
        ListedKind kind;
    };
    void BuildIndex();
    std::optional<Hit> FindInIndex(std::string_view name);
    std::optional<Hit> FindIn(size_t folder, const std::vector<std::string_view>& parts);
    // The search folder's own resolved path, which links found below it must stay inside.
    const std::string& ResolvedRoot(const std::string& folder);

    std::vector<std::string> m_folders;
    bool m_indexed = false;
    std::unordered_map<std::string, std::vector<IndexEntry>> m_index; // by lower-cased name
    std::unordered_map<std::string, Listing> m_listings;
    std::unordered_map<std::string, std::string> m_roots;
};

// The PE system folders of installed compatibility layers that hold modules for the machine type
// of the examined file (IMAGE_FILE_MACHINE_*); those of every machine when it is none we know.
std::vector<std::string> CompatibilityLayerFolders(uint16_t machine);
// The absolute folders of a PATH value, in order; empty and relative entries are left out, since
// they would mean the process's current directory.
std::vector<std::string> PathFolders(std::string_view pathValue);
// The whole search order for a file in examinedFolder.
std::vector<std::string> DefaultModuleFolders(const std::string& examinedFolder, uint16_t machine);
