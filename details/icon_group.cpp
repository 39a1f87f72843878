#include "details/icon_group.h"

#include "details/exe_image.h"
#include "details/icon_image.h"
#include "details/resource_directory.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace {

constexpr size_t kDirHeaderSize = 6;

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

bool PickAndDecode(std::vector<Candidate>& candidates, int side, FileIcon& icon)
{
    std::stable_sort(candidates.begin(), candidates.end(), [side](const Candidate& a, const Candidate& b) {
        return Rank(a, side) < Rank(b, side);
    });
    for (const Candidate& c : candidates)
        if (DecodeIconImage(c.bytes, icon))
            return true;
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
    if (bytes.U16(0) != 0 || bytes.U16(2) != 1)
        return std::nullopt;
    const uint16_t count = *bytes.U16(4);
    const size_t entrySize = kind == IconDirKind::Group ? 14 : 16;
    std::vector<IconDirEntry> entries;
    for (size_t i = 0; i < count; ++i) {
        const std::optional<ByteReader> e = bytes.Sub(kDirHeaderSize + i * entrySize, entrySize);
        if (!e)
            break;
        IconDirEntry entry;
        entry.bWidth = *e->U8(0);
        entry.bHeight = *e->U8(1);
        entry.bColorCount = *e->U8(2);
        entry.wPlanes = *e->U16(4);
        entry.wBitCount = *e->U16(6);
        entry.dwBytesInRes = *e->U32(8);
        if (kind == IconDirKind::Group)
            entry.nId = *e->U16(12);
        else
            entry.dwImageOffset = *e->U32(12);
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
        if (const auto image = images.find(entry.nId); image != images.end())
            AddCandidate(candidates, image->second.data);
    return PickAndDecode(candidates, side, icon);
}

bool ReadIcoFileIcon(const ByteReader& file, int side, FileIcon& icon)
{
    const std::optional<std::vector<IconDirEntry>> entries = ReadIconDirectory(file, IconDirKind::IcoFile);
    if (!entries)
        return false;
    std::vector<Candidate> candidates;
    for (const IconDirEntry& entry : *entries)
        AddCandidate(candidates, file.Clamp(entry.dwImageOffset, entry.dwBytesInRes));
    return PickAndDecode(candidates, side, icon);
}
