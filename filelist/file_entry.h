#pragma once
// The per-file record: one per row, owned by the row. Kept small, as a million of them may be
// held: the name is not a second string but the end of the path.
#include "platform/filetime.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

struct CFileEntry {
    std::string m_strPath; // full path as the gatherer gave it; the row's key; never changed
    uint64_t m_nSize = 0;  // whole 64-bit size
    uint32_t m_dwAttributes = 0;
    uint32_t m_nNameOffset = 0; // the display name is the path from here on
    win::FILETIME m_ftLastWrite;
    win::FILETIME m_ftLastAccess;
    win::FILETIME m_ftCreation;
    // The file the row stands for, as listed or last refreshed: Change Dates touches that file
    // only. m_bLink: the path was a symbolic link (its target is the file). Inode 0: not known.
    uint64_t m_nInode = 0;
    uint32_t m_nDevice = 0; // the kernel's own 32-bit device number: (major << 20) | minor
    bool m_bLink = false;

    // The display name as stored (never re-cased on this platform).
    std::string_view Name() const
    {
        return std::string_view(m_strPath).substr(std::min<size_t>(m_nNameOffset, m_strPath.size()));
    }
    // Sets the path and, within it, the name: the name the file system gave where the path ends
    // with it (it always does for what a gather finds), else the path's last component.
    void SetPath(std::string path, std::string_view name);
    void SetPath(std::string path);
};
