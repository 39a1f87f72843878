#pragma once
// The resource directory of a PE image: type, name and language levels, walked in directory order
// (as stored: named entries first, then ids ascending). Real files carry loops: a directory met
// again below itself is skipped and levels below language are ignored. Directories may also be
// shared (a DAG), so one walk reads no more entries and name characters than twice what the
// directories and names it meets hold, each counted once: a directory shared by two parents is
// listed under both, but sharing cannot multiply the cost, which stays linear in the structures'
// own bytes, whatever bytes follow them.
#include "details/byte_reader.h"
#include "details/pe_layout.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

class CExeImage;

inline constexpr uint16_t kRtIcon = pe::kRtIcon;
inline constexpr uint16_t kRtGroupIcon = pe::kRtGroupIcon;
inline constexpr uint16_t kRtVersion = pe::kRtVersion;

// A resource's type or name: a number, or a string (held as UTF-8).
struct ResourceName {
    bool bIsString = false;
    uint16_t nId = 0;
    std::string strName;
    uint32_t nEntry = 0; // the offset of the directory entry that gave it, which tells names apart
};

struct ResourceItem {
    ResourceName type;
    ResourceName name;
    uint16_t nLanguage = 0;
    uint32_t nDataRva = 0;
    uint32_t nDataSize = 0;
    // The resource's bytes, cut at the end of the file; empty when its address lies in no section.
    ByteReader data;
};

class CResourceDirectory {
  public:
    explicit CResourceDirectory(const CExeImage& image);

    // The most entries one walk reads: as many 8-byte entries as the directory's bytes (from its
    // root to the end of its section's bytes in the file) hold. A walk that reaches it ends there.
    size_t MaxEntries() const { return m_root.Size() / pe::kResourceEntrySize; }
    // The most UTF-16 units of string names one walk reads, by the same measure: shared
    // directories could otherwise name a million entries with one name of 65,535 units.
    size_t MaxNameUnits() const { return m_root.Size() / 2; }

    // Calls visit for every resource in directory order; visit returns false to stop.
    void ForEach(const std::function<bool(const ResourceItem&)>& visit) const;
    // Only the resources of one numbered type.
    void ForEachOfType(uint16_t type, const std::function<bool(const ResourceItem&)>& visit) const;
    // The first resource of a numbered type, in directory order.
    std::optional<ResourceItem> FindFirst(uint16_t type) const;
    // The resource of a numbered type and name: in the given language when it has one, else its
    // first language.
    std::optional<ResourceItem> Find(uint16_t type, uint16_t id, std::optional<uint16_t> language = {}) const;
    // What Find gives for every numbered name of a type, from one walk: for looking up many names
    // (an icon group's images), which would otherwise cost a walk each.
    std::unordered_map<uint16_t, ResourceItem> FindAll(uint16_t type,
                                                       std::optional<uint16_t> language = {}) const;

    // Every language of the resource of a numbered type and name, in directory order; for a name
    // of nothing, those of the type's first name; each language once, where it is first met. Only
    // the first item carries the texts of string names, so a long name is copied once.
    std::vector<ResourceItem> FindLanguages(uint16_t type, std::optional<uint16_t> id) const;

  private:
    const CExeImage& m_image;
    ByteReader m_root;
};

// Which of a resource's languages the platform's loader takes when asked for the neutral language:
// neutral (0), then the user's language, then its primary language with the neutral sub-language,
// then US English, then the first. The index into languages; 0 for an empty list.
size_t ChooseResourceLanguage(std::span<const uint16_t> languages, std::optional<uint16_t> userLanguage);
