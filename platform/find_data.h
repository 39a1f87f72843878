#pragma once
// Find data: what the file system tells about one entry, in the platform's find-data shape.
#include "platform/file_attributes.h"
#include "platform/filetime.h"

#include <cstdint>
#include <functional>
#include <string>

struct WIN32_FIND_DATA {
    uint32_t dwFileAttributes = 0;
    FILETIME ftCreationTime; // zero where the file system keeps no birth time
    FILETIME ftLastAccessTime;
    FILETIME ftLastWriteTime;
    uint64_t nFileSize = 0;         // the whole 64-bit size
    std::string cFileName;          // the entry's name as stored, no folder part
    std::string cAlternateFileName; // always empty here: no short names on POSIX
};

// What kind of entry a path names, after following a symlink.
enum class EntryKind { Missing, File, Folder, Other };

// Find data for exactly the named path (no wildcards: '*' and '?' are ordinary characters). Fails
// for a missing path and for entries that are neither regular files nor folders (FIFOs, sockets,
// devices). A symlink is followed; the name is the link's own name.
bool FindFile(const std::string& path, WIN32_FIND_DATA& data);

// The entry's kind, following a symlink; IsSymlink does not follow.
EntryKind GetEntryKind(const std::string& path);
bool IsSymlink(const std::string& path);

// One entry of a folder listing.
struct FolderEntry {
    WIN32_FIND_DATA data;
    EntryKind kind = EntryKind::Other; // after following a symlink
    bool isSymlink = false;            // the entry itself is a symlink
};

// Calls visit for every entry of a folder in the file system's order, "." and ".." left out.
// Entries whose data cannot be read (vanished, dangling link) are passed with kind Other.
// Returns false when the folder cannot be opened. visit returns false to stop early.
bool ForEachFolderEntry(const std::string& folder, const std::function<bool(const FolderEntry&)>& visit);
