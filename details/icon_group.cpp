#include "details/icon_group.h"

#include "details/exe_image.h"
#include "details/icon_image.h"
#include "details/resource_directory.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

struct Candidate {
    ByteReader bytes;
    IconImageInfo info;
    size_t order;
};

// Nearest size first (a larger image before an equally distant smaller one, since shrinking
// looks better than growing), then the most colours, then directory order.
auto Rank(const Candidate& c, int side)
{
    const long distance = std::labs(long(c.info.nWidth) - side) + std::labs(long(c.info.nHeight) - side);
    return std::make_tuple(distance, c.info.nWidth < side, -c.info.nBitCount, c.order);
}

// Only a PNG can fail to decode once its header was read (its end chunk may be missing), and
// looking for its end costs up to its length: the attempts together look at no more bytes than
// the file holds, however many entries name the same damaged image.
bool PickAndDecode(std::vector<Candidate>& candidates, int side, size_t fileSize, FileIcon& icon)
{
    std::stable_sort(candidates.begin(), candidates.end(), [side](const Candidate& a, const Candidate& b) {
        return Rank(a, side) < Rank(b, side);
    });
    size_t budget = fileSize;
    for (const Candidate& c : candidates) {
        const size_t cost = std::min(c.bytes.Size(), kMaxPngBytes);
        if (cost > budget)
            return false;
        budget -= cost;
        if (DecodeIconImage(c.bytes, icon))
            return true;
    }
    return false;
}

void AddCandidate(std::vector<Candidate>& candidates, const ByteReader& bytes)
{
    if (const std::optional<IconImageInfo> info = ReadIconImageInfo(bytes))
        candidates.push_back({bytes, *info, candidates.size()});
}

} // namespace

std::optional<std::vector<IconDirEntry>> ReadIconDirectory(const ByteReader& bytes, IconDirKind kind)
{
    const auto header = bytes.Record<pe::kIconDirHeaderSize>(0);
    if (!header || header->U16<pe::kIconDirReserved>() != 0 ||
        header->U16<pe::kIconDirType>() != pe::kIconDirTypeIcon)
        return std::nullopt;
    const uint16_t count = header->U16<pe::kIconDirCount>();
    const size_t entrySize = kind == IconDirKind::Group ? pe::kGroupIconEntrySize : pe::kIcoFileEntrySize;
    std::vector<IconDirEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        // Both kinds share the first 12 bytes; the rest is a WORD id or a DWORD offset.
        const size_t at = pe::kIconDirHeaderSize + i * entrySize;
        const auto e = bytes.Record<pe::kGroupIconEntrySize>(at);
        if (!e || !bytes.Has(at, entrySize))
            break;
        IconDirEntry entry;
        entry.bWidth = e->U8<pe::kIconEntryWidth>();
        entry.bHeight = e->U8<pe::kIconEntryHeight>();
        entry.bColorCount = e->U8<pe::kIconEntryColorCount>();
        entry.wPlanes = e->U16<pe::kIconEntryPlanes>();
        entry.wBitCount = e->U16<pe::kIconEntryBitCount>();
        entry.dwBytesInRes = e->U32<pe::kIconEntryBytesInRes>();
        if (kind == IconDirKind::Group)
            entry.nId = e->U16<pe::kIconEntryIdOrOffset>();
        else if (const auto file = bytes.Record<pe::kIcoFileEntrySize>(at))
            entry.dwImageOffset = file->U32<pe::kIconEntryIdOrOffset>();
        entries.push_back(entry);
    }
    return entries;
}

std::optional<std::vector<IconDirEntry>> ReadFirstIconGroup(const CExeImage& image)
{
    const std::optional<ResourceItem> group = CResourceDirectory(image).FindFirst(kRtGroupIcon);
    if (!group)
        return std::nullopt;
    return ReadIconDirectory(group->data, IconDirKind::Group);
}

bool ReadFirstPeIcon(const CExeImage& image, int side, FileIcon& icon)
{
    const CResourceDirectory resources(image);
    const std::optional<ResourceItem> group = resources.FindFirst(kRtGroupIcon);
    if (!group)
        return false;
    const std::optional<std::vector<IconDirEntry>> entries =
        ReadIconDirectory(group->data, IconDirKind::Group);
    if (!entries)
        return false;
    const std::unordered_map<uint16_t, ResourceItem> images = resources.FindAll(kRtIcon, group->nLanguage);
    std::vector<Candidate> candidates;
    for (const IconDirEntry& entry : *entries)
        if (const auto found = images.find(entry.nId); found != images.end())
            AddCandidate(candidates, found->second.data);
    return PickAndDecode(candidates, side, image.File().Size(), icon);
}

bool ReadIcoFileIcon(const ByteReader& file, int side, FileIcon& icon)
{
    const std::optional<std::vector<IconDirEntry>> entries = ReadIconDirectory(file, IconDirKind::IcoFile);
    if (!entries)
        return false;
    std::vector<Candidate> candidates;
    for (const IconDirEntry& entry : *entries)
        AddCandidate(candidates, file.Clamp(entry.dwImageOffset, entry.dwBytesInRes));
    return PickAndDecode(candidates, side, file.Size(), icon);
}
