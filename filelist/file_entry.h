#pragma once
// The per-file record: one per row, owned by the row.
#include "platform/filetime.h"

#include <cstdint>
#include <string>

struct CFileEntry {
    std::string m_strPath; // full path as the gatherer gave it; the row's key; never changed
    std::string m_strName; // display name as stored (never re-cased on this platform)
    uint64_t m_nSize = 0;  // whole 64-bit size
    uint32_t m_dwAttributes = 0;
    FILETIME m_ftLastWrite;
    FILETIME m_ftLastAccess;
    FILETIME m_ftCreation;
};
