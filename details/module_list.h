#pragma once
// The modules that an executable needs, directly or through other modules: its import names are
// searched for and every module found is walked the same way, depth first, once per file name.
// Every new entry goes in front, so the examined file's own entry is last.
#include "details/dependent_row.h"
#include "details/module_search.h"
#include "platform/non_copyable.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CExeImage;

class CModuleEntry {
  public:
    const std::string& FileName() const { return m_strFileName; }
    const std::string& FullPath() const { return m_strFullPath; }

    std::string m_strFileName; // the text after the last '/' of the full path
    std::string m_strFullPath; // the path by which the module was opened
    std::string m_strName;     // the import name that found it; empty for the examined file
    FoundBy m_foundBy = FoundBy::Examined;
    const CModuleEntry* m_pNeededBy = nullptr; // the module whose import found it
    const CModuleEntry* m_pNext = nullptr;
};

// An import that gave no module, as the walk met it: small, as a table may name a great many.
struct UnresolvedModule {
    std::string name;
    std::string path; // the file found: of another machine, or no PE image; empty when none was
    const CModuleEntry* neededBy = nullptr;
    ModuleState state = ModuleState::NotFound;
    FoundBy foundBy = FoundBy::None;
    uint16_t machine = 0;  // the found file's, when it was read
    uint32_t searched = 0; // which folders were searched, for one not found
};

struct LocatedModule {
    std::string path;
    FoundBy foundBy = FoundBy::SearchFolder;
    std::string openPath;    // what to open when it is not the path (the file a link names)
    bool identified = false; // the search saw the file as (device, inode)
    uint64_t device = 0;
    uint64_t inode = 0;
};

// Where the walk finds and opens modules; files on disk by default, in-memory images in tests.
class IModuleSource {
  public:
    virtual ~IModuleSource() = default;
    // Opens a module as an image and returns its format status (CExeImage::Status).
    virtual int OpenImage(const std::string& path, CExeImage& image) = 0;
    // Opens a module that Locate found.
    virtual int OpenFound(const LocatedModule& found, CExeImage& image)
    {
        return OpenImage(found.path, image);
    }
    // The full path of an imported module and the step that found it, or nothing. machine is the
    // examined file's.
    virtual std::optional<LocatedModule> Locate(std::string_view importName, uint16_t machine) = 0;
    // The folders a search looks in, in order, once the first search has been made; shared by
    // every module not found.
    virtual std::shared_ptr<const std::vector<std::string>> SearchedFolders() const { return nullptr; }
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
    // The machine of the examined file, which every module must be built for.
    uint16_t Machine() const { return m_machine; }

    // The imports that gave no module, in the order the walk met them, each once per name (letter
    // case aside) or found path: not found, found but built for another machine (not walked), or
    // found but not a PE image.
    const std::deque<UnresolvedModule>& Unresolved() const { return m_unresolved; }
    // One of them as a row of its own.
    DependentRow Row(const UnresolvedModule& module) const;

  private:
    int Walk(const std::string& path, IModuleSource& source, const CExeImage* examined = nullptr);
    CModuleEntry& AddEntry(const std::string& path);
    void AddUnresolved(std::string_view name, ModuleState state, FoundBy foundBy, std::string path,
                       const CModuleEntry* neededBy, IModuleSource& source, uint16_t found);

    std::deque<CModuleEntry> m_entries; // owns the entries; a deque keeps their addresses
    const CModuleEntry* m_pFirst = nullptr;
    std::unordered_map<std::string, const CModuleEntry*> m_byLowerName;
    std::unordered_set<std::string>
        m_failed; // found but not a PE image or of another machine: not opened twice
    std::deque<UnresolvedModule> m_unresolved; // a deque: nothing is moved as the walk adds more
    // The lists of folders searched, each once (a walk has one), by UnresolvedModule::searched - 1.
    std::vector<std::shared_ptr<const std::vector<std::string>>> m_searched;
    uint16_t m_machine = 0;
    int m_status = kNoMemory;
};

// The modules on disk: the search order of CModuleSearch for a file in examinedFolder.
class CFileModuleSource : public IModuleSource {
  public:
    explicit CFileModuleSource(std::string examinedFolder) : m_examinedFolder(std::move(examinedFolder)) {}
    // Searches exactly the given folders, in order.
    explicit CFileModuleSource(CModuleSearch search)
        : m_search(std::move(search)),
          m_folders(std::make_shared<const std::vector<std::string>>(m_search->Folders()))
    {
    }
    int OpenImage(const std::string& path, CExeImage& image) override;
    // Opens the file the search saw, never a final link and never another file put in its place.
    int OpenFound(const LocatedModule& found, CExeImage& image) override;
    std::optional<LocatedModule> Locate(std::string_view importName, uint16_t machine) override;
    std::shared_ptr<const std::vector<std::string>> SearchedFolders() const override { return m_folders; }

  private:
    std::string m_examinedFolder;
    std::optional<CModuleSearch> m_search; // made at the first search, for the examined file's machine
    std::vector<FoundBy> m_kinds;          // what each search folder is; SearchFolder when not known
    std::shared_ptr<const std::vector<std::string>> m_folders;
};
