#pragma once
// The modules that an executable needs, directly or through other modules: its import names are
// searched for and every module found is walked the same way, depth first, once per file name.
// Every new entry goes in front, so the examined file's own entry is last.
#include "details/module_search.h"
#include "platform/non_copyable.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

class CExeImage;

class CModuleEntry {
  public:
    const std::string& FileName() const { return m_strFileName; }
    const std::string& FullPath() const { return m_strFullPath; }

    std::string m_strFileName; // the text after the last '/' of the full path
    std::string m_strFullPath; // the path by which the module was opened
    const CModuleEntry* m_pNext = nullptr;
};

// Where the walk finds and opens modules; files on disk by default, in-memory images in tests.
class IModuleSource {
  public:
    virtual ~IModuleSource() = default;
    // Opens a module as an image and returns its format status (CExeImage::Status).
    virtual int OpenImage(const std::string& path, CExeImage& image) = 0;
    // The full path of an imported module, or nothing. machine is the examined file's.
    virtual std::optional<std::string> Locate(std::string_view importName, uint16_t machine) = 0;
};

class CModuleList : private CNonCopyable {
  public:
    enum Status : int {
        kBuilt = 0,
        kOpenFailed = 1, // opening or mapping the examined file failed
        kNotPe = 2,      // the examined file is not a PE image
        kNoMemory = 3,   // also the status before a build
    };

    CModuleList() = default;

    // Builds the list for the executable at path, searching modules in its folder, the PE system
    // folders of an installed compatibility layer and PATH; returns and keeps the status.
    int Build(const std::string& path);
    int Build(const std::string& path, IModuleSource& source);
    // The same for an examined file the caller has open already as examined: it is not opened
    // again, and its status is the list's when it is not a PE image.
    int Build(const std::string& path, const CExeImage& examined);

    // Opens one module, puts its entry in front and walks its imports; returns its format status
    // (or kNoMemory). Modules already listed are not walked again.
    int AddModule(const std::string& path);
    int AddModule(const std::string& path, IModuleSource& source);

    // The first entry whose file name equals name without regard to ASCII letter case.
    const CModuleEntry* FindByName(std::string_view name) const;
    // The first entry for nullptr, else the entry after it; nullptr at the end.
    const CModuleEntry* GetNext(const CModuleEntry* entry) const;
    void Clear();

    int GetStatus() const { return m_status; }
    size_t GetCount() const { return m_entries.size(); }

  private:
    int Walk(const std::string& path, IModuleSource& source, const CExeImage* examined = nullptr);
    void AddEntry(const std::string& path);

    std::deque<CModuleEntry> m_entries; // owns the entries; a deque keeps their addresses
    const CModuleEntry* m_pFirst = nullptr;
    std::unordered_map<std::string, const CModuleEntry*> m_byLowerName;
    std::unordered_set<std::string> m_failed; // found but not a PE image: not opened twice
    int m_status = kNoMemory;
};

// The modules on disk: the search order of CModuleSearch for a file in examinedFolder.
class CFileModuleSource : public IModuleSource {
  public:
    explicit CFileModuleSource(std::string examinedFolder) : m_examinedFolder(std::move(examinedFolder)) {}
    // Searches exactly the given folders, in order.
    explicit CFileModuleSource(CModuleSearch search) : m_search(std::move(search)) {}
    int OpenImage(const std::string& path, CExeImage& image) override;
    std::optional<std::string> Locate(std::string_view importName, uint16_t machine) override;

  private:
    std::string m_examinedFolder;
    std::optional<CModuleSearch> m_search; // made at the first search, for the examined file's machine
};
