#pragma once
// A folder's entry names as the listing gives them, with the kind the listing tells without
// looking at each entry, and a path with its links resolved: enough for a search that must open
// nothing it does not need.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ListedKind { Folder, File, Link, Unknown, Other };

struct ListedName {
    std::string name;
    ListedKind kind = ListedKind::Unknown;
};

// The entries of a folder in the file system's order, "." and ".." left out; empty when the folder
// cannot be opened.
std::vector<ListedName> ListFolderNames(const std::string& folder);

// The absolute path with every link and "." or ".." resolved; empty when it cannot be resolved.
std::string ResolvedPath(const std::string& path);

// What the entry itself is, a link not followed: whether it is a regular file, and its device and
// inode, by which a later open can tell it is still that file. Nothing when it cannot be looked at.
struct EntryIdentity {
    bool regular = false;
    uint64_t device = 0;
    uint64_t inode = 0;
};
std::optional<EntryIdentity> IdentityOf(const std::string& path);
