#pragma once
// The resource directory of a PE image: type, name and language levels, walked in directory order
// (as stored: named entries first, then ids ascending). Real files carry loops: a directory met
// again below itself is skipped, levels below language are ignored, and one walk reads a bounded
// number of entries and of name characters.
#include "details/byte_reader.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

class CExeImage;

inline constexpr uint16_t kRtIcon = 3;
inline constexpr uint16_t kRtGroupIcon = 14;
inline constexpr uint16_t kRtVersion = 16;

// A resource's type or name: a number, or a string (held as UTF-8).
struct ResourceName {
    bool bIsString = false;
    uint16_t nId = 0;
    std::string strName;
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
    // An upper bound on the entries one walk reads, far above what real files hold: directories
    // may be shared, and without it a small file of shared directories costs a lot.
    static constexpr size_t kMaxEntries = 1 << 20;
    // The same for the UTF-16 units of string names: shared directories can name a million
    // entries with one name of 65,535 units.
    static constexpr size_t kMaxNameUnits = 1 << 20;

    explicit CResourceDirectory(const CExeImage& image);

    bool IsPresent() const { return !m_root.Empty(); }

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

  private:
    const CExeImage& m_image;
    ByteReader m_root;
};
