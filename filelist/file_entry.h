#pragma once
// The per-file record: one per row, owned by the row. Kept small, as a million of them may be
// held: the name lives in the record's own allocation, right behind its fields, and what comes
// before it in the path (the folder and its separator) is held once for the records of one folder
// and shared by them. Records are made by Create (or Clone) only.
#include "platform/filetime.h"

#include <atomic>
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
    // One byte holds the record's flags, so that it stays in 72 bytes. m_bWalkLink: a link a
    // folder walk found (not one the user named), followed only into a folder the list was
    // gathered from.
    bool m_bGeneration : 1 = false;
    bool m_bWalkLink : 1 = false;

    // A record for path whose name is name where the path ends with it (it always does for what
    // a gather finds: the name the file system gave), else the path's last component.
    static std::unique_ptr<CFileEntry> Create(std::string_view path, std::string_view name = {});
    // The same path and facts in a record of its own.
    std::unique_ptr<CFileEntry> Clone() const;

    // Full path as the gatherer gave it (the row's key; never changed): the prefix, then the name.
    std::string PathString() const;
    // Appends the path to out.
    void AppendPath(std::string& out) const;
    // Whether the path is exactly path.
    bool HasPath(std::string_view path) const
    {
        const std::string_view prefix = Prefix(), name = Name();
        return path.size() == prefix.size() + name.size() && path.starts_with(prefix) && path.ends_with(name);
    }
    size_t PathLength() const { return Prefix().size() + m_nNameLength; }
    // What comes before the name in the path: the folder and its separator ("/data/"), or nothing.
    std::string_view Prefix() const { return m_pPrefix ? m_pPrefix->Text() : std::string_view(); }
    // The display name as stored (never re-cased on this platform). Followed by a NUL.
    std::string_view Name() const { return {NameBytes(), m_nNameLength}; }
    // The folder part of the path: "/" for a file in the root.
    std::string_view Folder() const
    {
        const std::string_view prefix = Prefix();
        return prefix.substr(0, prefix.size() > 1 ? prefix.size() - 1 : prefix.size());
    }
    // A hash of the prefix's bytes (std::hash), the same for every record that shares it.
    size_t PrefixHash() const;

    CFileEntry(const CFileEntry&) = delete;
    CFileEntry& operator=(const CFileEntry&) = delete;
    ~CFileEntry();

    // The name's bytes share the record's block (from the record heap): records come from Create
    // only, and go back whole.
    static void operator delete(CFileEntry* record, std::destroying_delete_t);

  private:
    // The bytes before the name, held once for the records that share them; counted, as records
    // made on several threads share one and go on another.
    class CPrefix {
      public:
        // A prefix of text, whose std::hash is hash, counted once.
        static CPrefix* Make(std::string_view text, size_t hash);
        std::string_view Text() const { return {reinterpret_cast<const char*>(this + 1), m_nLength}; }
        size_t Hash() const { return m_nHash; }
        CPrefix* Share()
        {
            m_nRefs.fetch_add(1, std::memory_order_relaxed);
            return this;
        }
        void Release();

      private:
        CPrefix() = default;
        std::atomic<uint32_t> m_nRefs{1};
        uint32_t m_nLength = 0;
        size_t m_nHash = 0;
    };
    struct Tail {
        size_t bytes;
    };
    CFileEntry() = default;
    static void* operator new(size_t size, Tail tail);
    static void operator delete(void* record, Tail tail);
    size_t BlockBytes() const { return sizeof(CFileEntry) + m_nNameLength + 1; }
    const char* NameBytes() const { return reinterpret_cast<const char*>(this + 1); }
    char* NameBytes() { return reinterpret_cast<char*>(this + 1); }

    CPrefix* m_pPrefix = nullptr; // null: the path is the name alone
    uint32_t m_nNameLength = 0;
};
