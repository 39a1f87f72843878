#pragma once
// The libraries an ELF program needs, found as glibc's loader finds them, without running it.
//
// The walk is breadth first from the examined file, as the loader maps dependencies: each object's
// NEEDED names in order, an object loaded once, its "loader" the object whose need first mapped it.
// A name already loaded (as a name asked for, a SONAME or a path) or a file already mapped (device
// and inode) is that object again. A name with a '/' is a path. Any other name is looked for in:
//  1. the DT_RPATH of the needing object, then of the object that loaded it and so on up to the
//     examined file, only when the needing object has no DT_RUNPATH (an object that has both
//     keeps only its RUNPATH);
//  2. LD_LIBRARY_PATH, when the walk is given one and the program is not set-user-ID or
//     set-group-ID ($ORIGIN there is the program's folder);
//  3. the DT_RUNPATH of the needing object alone;
//  4. the folders of /etc/ld.so.conf and its includes, in order, as the loader's cache holds them
//     (names beginning "lib" or "ld-" with ".so" in them), unless the needing object asks for no
//     default folders (-z nodefaultlib) and the folder is one of them;
//  5. the default folders of the program's machine, unless the needing object says -z nodefaultlib.
// $ORIGIN (the object's folder; the program's with its links resolved), $LIB and $PLATFORM are
// expanded in path lists and names; an element that cannot be expanded, an empty or relative one
// (the working folder of a run, unknown here) is left out. Each folder is searched with its
// glibc-hwcaps and legacy platform subfolders first, where they exist. A file of another class or
// machine is passed over and the search goes on, as the loader does; a file that the loader would
// refuse otherwise (not ELF, another byte order, not a shared object) ends the search as not a
// module.
//
// The folders are listed once per index, which a caller may share over many walks; a name is then
// looked up once in a map of names to the folders holding it, so a search costs the folders that
// hold the name, not all the folders of the path. A search order is worked out once per index for
// everything it depends on (the main file's class and machine, secure mode, the object's flags and
// each path list with the object giving it), and what a name gives in it is kept with it, so walks
// over one system search each name once. Files are opened only to read their headers and are
// checked to be the file that was looked at (device, inode).
#include "details/dependent_row.h"
#include "details/elf_file.h"
#include "platform/non_copyable.h"
#include "platform/rooted_tree.h"

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <vector>

struct ElfSearchOrder;

// The folders of the system one walk or many look in, listed at first use, once; the files looked
// at and read, once each; and the search orders walks worked out, each with what it gave for each
// name. Many walks over one system so read each library once and search each name once per order.
class CElfFolderIndex : private CNonCopyable {
  public:
    // sysroot "" is this machine; otherwise every absolute path is taken inside it.
    explicit CElfFolderIndex(std::string sysroot = {});
    ~CElfFolderIndex();

    const CRootedTree& Tree() const { return m_tree; }
    // The folder's number, listing it (with the subfolders the loader looks in first) at first use.
    int Folder(const std::string& path);
    const std::string& FolderPath(int folder) const { return m_folders[static_cast<size_t>(folder)].path; }
    // The folders that hold name, in the order they were listed.
    const std::vector<int>* Holders(const std::string& name) const;
    // The subfolders searched ahead of a folder, for a machine and class: the existing ones only;
    // worked out once per index.
    const std::vector<int>& Expanded(int folder, uint16_t machine, bool wide);
    // /etc/ld.so.conf's folders, read once, includes followed.
    const std::vector<std::string>& ConfFolders();
    // The loader's default folders for a machine and class, and its $LIB.
    const std::vector<std::string>& DefaultFolders(uint16_t machine, bool wide);
    std::string LibToken(uint16_t machine, bool wide);
    // What a path names, looked at once per index.
    const CRootedTree::Look& Look(const std::string& path);
    // The ELF facts of the file looked at as id at path, read once per index; nullptr when it
    // cannot be mapped (or is no longer that file).
    const ElfFacts* Facts(const std::string& path, const FileIdentity& id);
    // The search order a walk keyed so (everything the order depends on), empty until one is set.
    std::unique_ptr<ElfSearchOrder>& Order(const std::string& key);

  private:
    struct Listed {
        std::string path;
        std::vector<std::string> subfolders;    // the names of its entries that are or may be folders
        std::vector<std::vector<int>*> holding; // the holders of its other entries' names
    };
    void ReadConf(const std::string& path, int depth);

    CRootedTree m_tree;
    std::vector<Listed> m_folders;
    std::unordered_map<std::string, int> m_byPath;
    std::unordered_map<std::string, std::vector<int>> m_holders;
    std::map<std::pair<uint64_t, uint64_t>, int> m_byIdentity; // folders listed, by device and inode
    std::optional<std::vector<std::string>> m_conf;
    std::unordered_map<std::string, CRootedTree::Look> m_looks;
    std::map<std::pair<uint64_t, uint64_t>, std::optional<ElfFacts>> m_facts;
    std::vector<std::string> m_confSeen;
    std::map<std::tuple<int, uint16_t, bool>, std::vector<int>> m_expanded;
    std::map<std::pair<uint16_t, bool>, std::vector<std::string>> m_defaults;
    std::unordered_map<std::string, std::unique_ptr<ElfSearchOrder>> m_orders;
};

struct ElfWalkOptions {
    // LD_LIBRARY_PATH as the program would get it; nothing to leave it out.
    std::optional<std::string> libraryPath;
};

// One object the walk mapped.
struct ElfObject {
    std::string path; // as the loader names it (inside the sysroot)
    FileIdentity id;
    const ElfFacts* facts = nullptr;   // the index's; the examined file's are the walk's own
    int loader = -1;                   // the object whose need mapped it; -1 for the examined file
    std::optional<std::string> origin; // its $ORIGIN, once asked for
};

// One NEEDED name of one object and what it gave. The texts it points to are the walk's and its
// index's, valid while both are and until the next build.
struct ElfNeed {
    int object = 0;                    // the needing object
    int found = -1;                    // the object it gave; -1 when none
    bool first = false;                // the object was mapped for this need (not already loaded)
    const std::string* name = nullptr; // as the needing object gives it
    ModuleState state = ModuleState::NotFound;
    FoundBy foundBy = FoundBy::None;
    const std::string* via = nullptr;     // the object whose search path gave it
    const std::string* refused = nullptr; // none found: the file refused, or first passed over
    uint32_t machine = 0;                 // the machine of the file first passed over
    std::shared_ptr<const std::vector<std::string>> tried; // none found: the folders searched
};

class CElfWalk : private CNonCopyable {
  public:
    enum Status : int { kBuilt = 0, kOpenFailed = 1, kNotElf = 2, kNoMemory = 3 };

    CElfWalk(CElfFolderIndex& index, ElfWalkOptions options = {});

    // Walks the program or shared object at path (inside the index's sysroot).
    int Build(const std::string& path);
    // The same for a file the caller has read already: only looked at (its identity and mode),
    // not read again.
    int Build(const std::string& path, const ElfFacts& facts);
    // The same for a file the caller has open, as it saw it there: not looked at again.
    int Build(const std::string& path, ElfFacts&& facts, const CRootedTree::Look& look);

    const std::vector<ElfObject>& Objects() const { return m_objects; }
    const std::vector<ElfNeed>& Needs() const { return m_needs; }
    // A need as a row of its own.
    DependentRow Row(const ElfNeed& need) const;

  private:
    int Start(const std::string& path, const CRootedTree::Look& look, ElfFacts facts);
    void Need(int object, const std::string& name);
    // The file a search reached, as the loader takes it; true when the search ends there.
    bool Reach(size_t need, const std::string& path, const FileIdentity& id, ModuleState state,
               const ElfFacts* facts, FoundBy by, const std::string* via, std::string_view name);
    void Finish(ElfNeed& need, int found, bool first);
    ElfSearchOrder& SearchOrder(int object);
    std::string SearchKey(int object);
    std::unique_ptr<ElfSearchOrder> NewSearchOrder(int object);
    std::vector<std::string> PathList(const std::string& list, ElfObject& object, bool forLibraryPath);
    std::optional<std::string> Expand(const std::string& text, ElfObject& object);
    const std::string& Origin(ElfObject& object);
    // Tells how the loader takes the file: Found, WrongMachine (passed over), NotModule (refused),
    // or NotFound when it cannot be read; facts set when it could be.
    ModuleState Verify(const std::string& path, const FileIdentity& id, const ElfFacts*& facts);
    // path and the facts stay valid as long as the walk's build (they key its maps).
    int Add(const std::string& path, FileIdentity id, const ElfFacts* facts, int loader);

    struct IdHash {
        size_t operator()(const FileIdentity& id) const
        {
            return std::hash<uint64_t>()(id.inode * 31 + id.device);
        }
    };

    CElfFolderIndex& m_index;
    ElfWalkOptions m_options;
    bool m_secure = false;
    std::string m_mainPath;
    ElfFacts m_main;
    std::vector<ElfObject> m_objects;
    std::vector<ElfNeed> m_needs;
    std::deque<std::string> m_expandedNames; // names with tokens, as expanded
    std::unordered_map<std::string_view, int> m_byName;
    std::unordered_map<FileIdentity, int, IdHash> m_byId;
    std::vector<ElfSearchOrder*> m_orders; // by object, once worked out
    std::vector<size_t> m_mappedBy;        // by object, the need that mapped it
};
