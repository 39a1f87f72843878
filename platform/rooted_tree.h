#pragma once
// The files of a system as its own loader sees them: absolute paths taken inside a root folder
// (a sysroot, or the machine's own "/"), every link on the way, absolute ones too, resolved inside
// that root, so a tree's links never lead out of it. Looking opens nothing but the path itself
// without effect (no FIFO or device is ever opened for reading); mapping a file checks that what
// was opened is the file looked at (device and inode), so a name swapped in between is refused.
#include "platform/folder_names.h"
#include "platform/mapped_file.h"
#include "platform/non_copyable.h"
#include "platform/read_at_file.h"
#include "platform/unique_fd.h"

#include <cstdint>
#include <string>
#include <vector>

struct FileIdentity {
    uint64_t device = 0;
    uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

class CRootedTree : private CNonCopyable {
  public:
    // root "" or "/" is the machine's own.
    explicit CRootedTree(const std::string& root);

    bool Ok() const { return m_root.IsOpen(); }
    // The root as given ("" for the machine's own); prefixed to a path it names a file here.
    const std::string& Root() const { return m_prefix; }

    enum class Kind { Missing, Regular, Folder, Other };
    struct Look {
        Kind kind = Kind::Missing;
        FileIdentity id;
        uint32_t mode = 0; // the permission and set-id bits
    };
    // What an absolute path names, its links followed inside the root.
    Look Stat(const std::string& path) const;
    // The entries of a folder; empty when it is none.
    std::vector<ListedName> List(const std::string& folder) const;
    // Maps the regular file the path names when it is the file id; false otherwise.
    bool Map(const std::string& path, const FileIdentity& id, CMappedFile& file) const;
    // The same, opening it to be read by offset.
    bool OpenRead(const std::string& path, const FileIdentity& id, CReadAtFile& file) const;

  private:
    int Open(const std::string& path, uint64_t flags) const;

    CUniqueFd m_root;
    std::string m_prefix;
};
