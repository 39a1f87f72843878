/*
 * Walks the import descriptors and follows each Name address to its string in the file. Both
 * public functions share this walk and differ in the flag that drops repeated addresses.
 */
#include "details/import_names.h"

#include "details/exe_image.h"
#include "details/pe_layout.h"

#include <unordered_set>

namespace {

std::vector<std::string> ReadNames(const CExeImage& image, bool distinct)
{
    std::vector<std::string> names;
    if (image.GetDirectorySize(CExeImage::kImportDirectory) == 0)
        return names;
    const ByteReader table = image.GetDirectoryData(CExeImage::kImportDirectory);
    const size_t maxNameBytes = image.File().Size();
    size_t nameBytes = 0;
    std::unordered_set<uint32_t> seen;
    for (size_t at = 0;; at += pe::kImportDescriptorSize) {
        const auto entry = table.Record<pe::kImportDescriptorSize>(at);
        if (!entry)
            break;
        const uint32_t nameRva = entry->U32<pe::kImportName>();
        if (nameRva == 0)
            break;
        // Compares addresses, not text, so equal names stored at two places both stay. Skipping
        // here also keeps repeats from using up the byte budget.
        if (distinct && !seen.insert(nameRva).second)
            continue;
        std::string_view name;
        const ByteReader::StringEnd end =
            image.RvaToPointer(nameRva).BoundedCString(0, kMaxImportNameLength, name);
        if (end == ByteReader::StringEnd::PastEnd)
            break;
        // A terminated name costs its length plus the zero byte, 13 for "KERNEL32.dll"; an
        // unterminated one costs the whole 4096 bytes searched, although it is not listed.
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
