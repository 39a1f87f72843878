#include "details/import_names.h"

#include "details/exe_image.h"

namespace {

constexpr size_t kImportEntrySize = 20;
constexpr size_t kNameOffset = 12;
// No path is longer, so a longer name names nothing; and a table of many entries that all point
// into one long name must not cost its length once per entry.
constexpr size_t kMaxNameLength = 4096;
constexpr size_t kMaxNameBytes = 1 << 20;

} // namespace

std::vector<std::string> ReadImportNames(const CExeImage& image)
{
    std::vector<std::string> names;
    size_t bytes = 0;
    if (image.GetDirectorySize(CExeImage::kImportDirectory) == 0)
        return names;
    const ByteReader table = image.GetDirectoryData(CExeImage::kImportDirectory);
    for (size_t at = 0; table.Has(at, kImportEntrySize); at += kImportEntrySize) {
        const uint32_t nameRva = *table.U32(at + kNameOffset);
        if (nameRva == 0)
            break;
        const std::optional<std::string_view> name = image.RvaToPointer(nameRva).CString(0, kMaxNameLength);
        if (!name)
            break;
        bytes += name->size() + 1;
        if (bytes > kMaxNameBytes)
            break;
        names.emplace_back(*name);
    }
    return names;
}
