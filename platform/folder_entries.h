#pragma once
// A folder read through its own handle, for a walk that must never be led out of the tree by a
// link or a rename: subfolders are opened relative to the folder that holds them and never through
// a link, and each entry comes with the kind the listing tells (looked at only where it tells none).
#include "platform/unique_fd.h"

#include <cstdint>
#include <string>
#include <vector>

enum class EntryType : uint8_t { File, Folder, Link, Fifo, Socket, Device, Unknown };

struct FolderEntry {
    std::string name;
    uint64_t inode = 0;
    EntryType type = EntryType::Unknown;
};

// Opens a folder to read its entries, without moving its accessed date where the user may; a link
// at the path's last component is refused (ELOOP or ENOTDIR), never followed. parent: -1 for a path relative
// to the working folder.
CUniqueFd OpenFolderToRead(int parent, const std::string& name);

// Every entry of the open folder, "." and ".." left out. False with errno set when the folder
// cannot be read to its end.
bool ReadFolderEntries(int fd, std::vector<FolderEntry>& entries);

// The kind of the entry name in folder, looked at without following a link; Unknown with errno set
// when it cannot be looked at.
EntryType TypeOfEntryAt(int folder, const char* name);

// The device and inode of an open file.
bool IdentityOfOpen(int fd, uint64_t& device, uint64_t& inode);
