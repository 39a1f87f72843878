#pragma once
// The per-file record: one per row, owned by the row. Kept small, as a million of them may be
// held: the path lives in the record's own allocation, right behind its fields, and the name is
// not a second string but the end of the path. Records are made by Create (or Clone) only.
#include "platform/filetime.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <string>
#include <string_view>

struct CFileEntry {
    uint64_t m_nSize = 0; // whole 64-bit size
    win::FILETIME m_ftLastWrite;
    win::FILETIME m_ftLastAccess;
    win::FILETIME m_ftCreation;
    // The file the row stands for, as listed or last refreshed: Change Dates touches that file
    // only. m_bLink: the path was a symbolic link (its target is the file). Inode 0: not known.
    // With the device and inode, the creation time where the file system keeps a birth time, else
    // the inode's generation where m_bGeneration says it was given.
    uint64_t m_nInode = 0;
    uint32_t m_nDevice = 0; // the kernel's own 32-bit device number: (major << 20) | minor
    uint32_t m_nGeneration = 0;
    int32_t m_nImage = 0;       // the row's image in the list's image list
    uint16_t m_wAttributes = 0; // every attribute this platform sets fits in 16 bits
    bool m_bLink = false;
    // One byte holds the record's flags, so that it stays in 64 bytes. m_bWalkLink: a link a
    // folder walk found (not one the user named), followed only into a folder the list was
    // gathered from.
    bool m_bGeneration : 1 = false;
    bool m_bWalkLink : 1 = false;

    // A record for path whose name is name where the path ends with it (it always does for what
    // a gather finds: the name the file system gave), else the path's last component.
    static std::unique_ptr<CFileEntry> Create(std::string_view path, std::string_view name = {});
    // The same path and facts in a record of its own.
    std::unique_ptr<CFileEntry> Clone() const;

    // Full path as the gatherer gave it; the row's key; never changed. Followed by a NUL.
    std::string_view Path() const { return {PathBytes(), m_nPathLength}; }
    std::string PathString() const { return std::string(Path()); }
    // The display name as stored (never re-cased on this platform).
    std::string_view Name() const { return Path().substr(m_nNameOffset); }
    // The folder part of the path: "/" for a file in the root.
    std::string_view Folder() const
    {
        return Path().substr(0, m_nNameOffset > 1 ? m_nNameOffset - 1 : m_nNameOffset);
    }

    CFileEntry(const CFileEntry&) = delete;
    CFileEntry& operator=(const CFileEntry&) = delete;
    ~CFileEntry() = default;

    // The path's bytes share the record's block (from the record heap): records come from Create
    // only, and go back whole.
    static void operator delete(CFileEntry* record, std::destroying_delete_t);

  private:
    struct Tail {
        size_t bytes;
    };
    CFileEntry() = default;
    static void* operator new(size_t size, Tail tail);
    static void operator delete(void* record, Tail tail);
    size_t BlockBytes() const { return sizeof(CFileEntry) + m_nPathLength + 1; }
    const char* PathBytes() const { return reinterpret_cast<const char*>(this + 1); }
    char* PathBytes() { return reinterpret_cast<char*>(this + 1); }

    uint32_t m_nPathLength = 0;
    uint32_t m_nNameOffset = 0; // the display name is the path from here on
};
