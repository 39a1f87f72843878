#pragma once
// A folder's entry names as the listing gives them, with the kind the listing tells without
// looking at each entry, and a path with its links resolved: enough for a search that must open
// nothing it does not need.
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
