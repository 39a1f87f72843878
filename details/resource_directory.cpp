#include "details/resource_directory.h"

#include "details/exe_image.h"
#include "details/utf16.h"

#include <algorithm>
#include <unordered_set>
#include <vector>

namespace {

constexpr uint32_t kHighBit = pe::kResourceHighBit;

struct Walk {
    const CExeImage& image;
    const ByteReader& root;
    const std::function<bool(const ResourceItem&)>& visit;
    std::optional<uint16_t> onlyType;
    std::vector<uint32_t> ancestors; // the directories being walked: one met again is a loop
    // What the directories and names met hold, each counted once however often it is shared. A
    // walk reads no more than twice these: enough for a directory that two parents share, and
    // sharing cannot multiply the cost.
    size_t maxEntries = 0;
    size_t maxNameUnits = 0;
    size_t entriesRead = 0;
    size_t nameUnitsRead = 0;
    bool stopped = false;
    // What the directories and names met hold, each counted once however often it is shared. A
    // walk reads no more than twice these: enough for a directory that two parents share, and
    // sharing cannot multiply the cost.
    std::unordered_set<uint32_t> directoriesMet = {};
    std::unordered_set<uint32_t> namesMet = {};
    size_t entriesHeld = 0;
    size_t nameUnitsHeld = 0;

    ResourceName NameOf(uint32_t field, uint32_t entryOffset)
    {
        ResourceName name;
        name.nEntry = entryOffset;
        if (field & kHighBit) {
            const uint32_t offset = field & ~kHighBit;
            name.bIsString = true;
            if (const std::optional<uint16_t> length = root.U16(offset)) {
                if (namesMet.insert(offset).second)
                    nameUnitsHeld += *length;
                nameUnitsRead += *length;
                if (nameUnitsRead > maxNameUnits || nameUnitsRead > 2 * nameUnitsHeld) {
                    stopped = true;
                    return name;
                }
                name.strName = ReadUtf16Le(root, size_t(offset) + 2, *length, false);
            }
        } else {
            name.nId = static_cast<uint16_t>(field);
        }
        return name;
    }

    // Walks the directory at offset, level 0 (types), 1 (names) or 2 (languages).
    void Directory(uint32_t offset, int level, ResourceItem& item)
    {
        if (std::find(ancestors.begin(), ancestors.end(), offset) != ancestors.end())
            return;
        ancestors.push_back(offset);
        DirectoryEntries(offset, level, item);
        ancestors.pop_back();
    }

    void DirectoryEntries(uint32_t offset, int level, ResourceItem& item)
    {
        const auto header = root.Record<pe::kResourceDirectoryHeaderSize>(offset);
        if (!header)
            return;
        const size_t count =
            size_t(header->U16<pe::kResourceNamedCount>()) + header->U16<pe::kResourceIdCount>();
        if (directoriesMet.insert(offset).second)
            entriesHeld += count;
        for (size_t i = 0; i < count && !stopped; ++i) {
            if (++entriesRead > maxEntries || entriesRead > 2 * entriesHeld) {
                stopped = true;
                return;
            }
            const size_t at = size_t(offset) + pe::kResourceDirectoryHeaderSize + i * pe::kResourceEntrySize;
            const auto entry = root.Record<pe::kResourceEntrySize>(at);
            if (!entry)
                return;
            const uint32_t nameField = entry->U32<pe::kResourceEntryName>();
            const uint32_t target = entry->U32<pe::kResourceEntryTarget>();
            const bool isDirectory = (target & kHighBit) != 0;
            if (level == 0 && onlyType && ((nameField & kHighBit) || uint16_t(nameField) != *onlyType))
                continue;
            if (level < 2) {
                if (!isDirectory)
                    continue;
                (level == 0 ? item.type : item.name) = NameOf(nameField, static_cast<uint32_t>(at));
                if (stopped)
                    return;
                Directory(target & ~kHighBit, level + 1, item);
            } else if (!isDirectory) {
                item.nLanguage = static_cast<uint16_t>(nameField);
                Leaf(target, item);
            }
        }
    }

    void Leaf(uint32_t offset, ResourceItem& item)
    {
        const auto entry = root.Record<pe::kResourceDataEntrySize>(offset);
        if (!entry)
            return;
        item.nDataRva = entry->U32<pe::kResourceDataRva>();
        item.nDataSize = entry->U32<pe::kResourceDataSize>();
        item.data = image.RvaToPointer(item.nDataRva).Clamp(0, item.nDataSize);
        if (!visit(item))
            stopped = true;
    }
};

// A copy of the item without the texts of its names.
ResourceItem Unnamed(const ResourceItem& item)
{
    ResourceItem copy;
    copy.type = {item.type.bIsString, item.type.nId, {}, item.type.nEntry};
    copy.name = {item.name.bIsString, item.name.nId, {}, item.name.nEntry};
    copy.nLanguage = item.nLanguage;
    copy.nDataRva = item.nDataRva;
    copy.nDataSize = item.nDataSize;
    copy.data = item.data;
    return copy;
}

} // namespace

CResourceDirectory::CResourceDirectory(const CExeImage& image)
    : m_image(image), m_root(image.GetDirectoryData(CExeImage::kResourceDirectory))
{
}

void CResourceDirectory::ForEach(const std::function<bool(const ResourceItem&)>& visit) const
{
    Walk walk{m_image, m_root, visit, std::nullopt, {}, MaxEntries(), MaxNameUnits(), 0, 0, false};
    ResourceItem item;
    walk.Directory(0, 0, item);
}

void CResourceDirectory::ForEachOfType(uint16_t type,
                                       const std::function<bool(const ResourceItem&)>& visit) const
{
    Walk walk{m_image, m_root, visit, type, {}, MaxEntries(), MaxNameUnits(), 0, 0, false};
    ResourceItem item;
    walk.Directory(0, 0, item);
}

std::optional<ResourceItem> CResourceDirectory::FindFirst(uint16_t type) const
{
    std::optional<ResourceItem> found;
    ForEachOfType(type, [&](const ResourceItem& item) {
        found = item;
        return false;
    });
    return found;
}

std::optional<ResourceItem> CResourceDirectory::Find(uint16_t type, uint16_t id,
                                                     std::optional<uint16_t> language) const
{
    std::optional<ResourceItem> found;
    ForEachOfType(type, [&](const ResourceItem& item) {
        if (item.name.bIsString || item.name.nId != id)
            return true;
        if (!found)
            found = item;
        if (!language || item.nLanguage == *language) {
            found = item;
            return false;
        }
        return true;
    });
    return found;
}

std::unordered_map<uint16_t, ResourceItem> CResourceDirectory::FindAll(uint16_t type,
                                                                       std::optional<uint16_t> language) const
{
    std::unordered_map<uint16_t, ResourceItem> found;
    std::unordered_map<uint16_t, bool> inLanguage;
    ForEachOfType(type, [&](const ResourceItem& item) {
        if (item.name.bIsString)
            return true;
        const bool wanted = language && item.nLanguage == *language;
        const auto [at, added] = found.try_emplace(item.name.nId, item);
        bool& exact = inLanguage[item.name.nId];
        if (!added && wanted && !exact)
            at->second = item;
        exact = exact || wanted;
        return true;
    });
    return found;
}

std::vector<ResourceItem> CResourceDirectory::FindLanguages(uint16_t type, std::optional<uint16_t> id) const
{
    // Each language once, the first met: a language met again (shared directories repeat them)
    // changes no choice, and the list stays within the 65,536 languages there are.
    std::vector<ResourceItem> found;
    std::vector<bool> languages(0x10000, false);
    const auto add = [&](const ResourceItem& item) {
        if (languages[item.nLanguage])
            return;
        languages[item.nLanguage] = true;
        found.push_back(found.empty() ? item : Unnamed(item));
    };
    ForEachOfType(type, [&](const ResourceItem& item) {
        if (id) {
            if (!item.name.bIsString && item.name.nId == *id)
                add(item);
            return true;
        }
        if (!found.empty() && found.front().name.nEntry != item.name.nEntry)
            return false; // the first name's languages are done
        add(item);
        return true;
    });
    return found;
}

size_t ChooseResourceLanguage(std::span<const uint16_t> languages, std::optional<uint16_t> userLanguage)
{
    std::vector<uint16_t> order{pe::kLangNeutral};
    if (userLanguage) {
        order.push_back(*userLanguage);
        order.push_back(pe::PrimaryLanguage(*userLanguage));
    }
    order.push_back(pe::kLangEnglishUs);
    for (const uint16_t wanted : order)
        for (size_t i = 0; i < languages.size(); ++i)
            if (languages[i] == wanted)
                return i;
    return 0;
}
