#pragma once
// What a run of tavrel-stamp takes: the named paths and, with --recursive, every entry under the
// named folders: files, links themselves and the folders, each folder after everything it holds
// (deepest first). Subfolders are opened relative to the folder that holds them and never through
// a link, so no link leads the walk out of the tree. Whatever it cannot take is said on err, as it
// is met, and counted.
#include "platform/file_stamp.h"
#include "platform/non_copyable.h"

#include <cstdio>
#include <string>
#include <unordered_set>
#include <vector>

struct StampEntry {
    std::string path;
    FileIdentity identity; // kind, device and inode as the walk found them
};

struct WalkRules {
    bool recursive = false;
    bool filesOnly = false;   // regular files only (the window's rule)
    bool skipHidden = false;  // names that begin with a dot are left out
    bool executables = false; // walked files only with an executable's extension
    bool dereference = false; // a link stands for its target, taken only inside what was named
};

// What the walk met and did not take; each one was said.
struct WalkCounts {
    size_t unreadable = 0; // folders or entries that could not be read
    size_t refused = 0;    // named paths or list lines not taken
    size_t fifos = 0;
    size_t sockets = 0;
    size_t devices = 0;

    size_t Total() const { return unreadable + refused + fifos + sockets + devices; }
};

class CStampWalk : private CNonCopyable {
  public:
    // named: the paths of the command line, which a dereferenced link's target may lie in.
    CStampWalk(const WalkRules& rules, const std::vector<std::string>& named, std::FILE* err);

    void Name(const std::string& path);
    // Reads a list's names (end: LF or NUL); false (said) when the list cannot be read to its end.
    // A line too long to be a path, or holding a NUL, is refused by its line number.
    bool NameAllIn(const std::string& list, char end);

    const std::vector<StampEntry>& Entries() const { return m_entries; }
    const WalkCounts& Counts() const { return m_counts; }

  private:
    void Walk(int fd, const std::string& path, uint64_t device);
    void Add(std::string path, const FileIdentity& identity);
    void AddTarget(const std::string& link);
    void Other(const std::string& path, int type);
    void Refuse(const std::string& path, const std::string& why);
    void Unreadable(const std::string& path, const std::string& why);
    bool Inside(const std::string& resolved) const;

    WalkRules m_rules;
    std::FILE* m_err;
    std::vector<std::string> m_roots; // resolved named paths, for dereferenced targets
    std::vector<StampEntry> m_entries;
    std::unordered_set<std::string> m_seenPaths;
    struct IdHash {
        size_t operator()(const std::pair<uint64_t, uint64_t>& id) const
        {
            return std::hash<uint64_t>()(id.first) ^
                   (std::hash<uint64_t>()(id.second) * 0x9E3779B97F4A7C15ULL);
        }
    };
    std::unordered_set<std::pair<uint64_t, uint64_t>, IdHash> m_seenTargets;
    bool m_bDedupe = false;
    WalkCounts m_counts;
};
