// The image reader and the import walk over one in-memory image. The first import names are
// "found" as the same bytes again, so a walk meets itself through the names it holds.
#include "details/exe_image.h"
#include "details/import_names.h"
#include "details/module_list.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

class SelfSource : public IModuleSource {
  public:
    explicit SelfSource(std::span<const uint8_t> data) : m_data(data) {}
    int OpenImage(const std::string&, CExeImage& image) override { return image.OpenMemory(m_data); }
    std::optional<LocatedModule> Locate(std::string_view name, uint16_t) override
    {
        // Every module found is these bytes again and names all their imports again: only the
        // first few names are found, so a table of distinct names costs its length, not its square.
        if (name.empty() || name.size() > 255 || ++m_found > 64)
            return std::nullopt;
        LocatedModule found;
        found.path = "mem/" + std::string(name);
        return found;
    }

  private:
    std::span<const uint8_t> m_data;
    int m_found = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    CExeImage image;
    if (image.OpenMemory(bytes) == CExeImage::kReady) {
        for (unsigned i = 0; i <= CExeImage::kDirectoryCount; ++i) {
            image.GetDirectorySize(i);
            const ByteReader d = image.GetDirectoryData(i);
            d.U32(0);
            image.RvaToPointer(image.GetDirectoryRva(i) + 0x10).CString(0);
            std::array<uint8_t, 20> bytes;
            image.ReadRva(image.GetDirectoryRva(i), bytes);
            std::string_view text;
            image.RvaCString(image.GetDirectoryRva(i) + 0x0C, 64, text);
        }
        ReadImportNames(image);
    }
    SelfSource source(bytes);
    CModuleList list;
    list.Build("mem/examined.exe", source);
    for (const CModuleEntry* e = list.GetNext(nullptr); e; e = list.GetNext(e))
        list.FindByName(e->FileName());
    for (const UnresolvedModule& row : list.Unresolved())
        list.FindByName(row.name);
    return 0;
}
