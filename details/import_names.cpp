#include "details/import_names.h"

#include "details/exe_image.h"
#include "details/pe_layout.h"

#include <array>
#include <cstdint>
#include <unordered_set>

namespace {

std::vector<std::string> ReadNames(const CExeImage& image, bool distinct)
{
    std::vector<std::string> names;
    if (image.GetDirectorySize(CExeImage::kImportDirectory) == 0)
        return names;
    const uint32_t tableRva = image.GetDirectoryRva(CExeImage::kImportDirectory);
    if (tableRva == 0)
        return names;
    // Entries are read as the loader sees them, so one whose end lies in a zero-filled tail
    // counts; an entry of zeros there ends the table. No more are read than the file holds.
    const size_t maxNameBytes = image.File().Size();
    const size_t maxEntries = image.File().Size() / pe::kImportDescriptorSize + 1;
    size_t nameBytes = 0;
    std::unordered_set<uint32_t> seen;
    for (size_t i = 0; i < maxEntries; ++i) {
        const uint64_t at = uint64_t(tableRva) + i * pe::kImportDescriptorSize;
        std::array<uint8_t, pe::kImportDescriptorSize> bytes;
        if (at > UINT32_MAX || !image.ReadRva(static_cast<uint32_t>(at), bytes))
            break;
        const ByteRecord<pe::kImportDescriptorSize> entry{
            std::span<const uint8_t, pe::kImportDescriptorSize>(bytes)};
        const uint32_t nameRva = entry.U32<pe::kImportName>();
        if (nameRva == 0)
            break;
        if (distinct && !seen.insert(nameRva).second)
            continue;
        std::string_view name;
        const ByteReader::StringEnd end = image.RvaCString(nameRva, kMaxImportNameLength, name);
        if (end == ByteReader::StringEnd::PastEnd)
            break;
        nameBytes += end == ByteReader::StringEnd::Terminated ? name.size() + 1 : kMaxImportNameLength;
        if (nameBytes > maxNameBytes)
            break;
        if (end == ByteReader::StringEnd::Terminated)
            names.emplace_back(name);
    }
    return names;
}

} // namespace

std::vector<std::string> ReadImportNames(const CExeImage& image)
{
    return ReadNames(image, false);
}

std::vector<std::string> ReadDistinctImportNames(const CExeImage& image)
{
    return ReadNames(image, true);
}
