// The image reader and the import walk over one in-memory image. Every import name is "found"
// as the same bytes again, so a walk meets itself through every name it holds.
#include "details/exe_image.h"
#include "details/file_dependent_rows.h"
#include "details/import_names.h"
#include "details/module_list.h"

#include <cstddef>
#include <cstdint>

namespace {

class SelfSource : public IModuleSource {
  public:
    explicit SelfSource(std::span<const uint8_t> data) : m_data(data) {}
    int OpenImage(const std::string&, CExeImage& image) override { return image.OpenMemory(m_data); }
    std::optional<LocatedModule> Locate(std::string_view name, uint16_t) override
    {
        if (name.empty() || name.size() > 255)
            return std::nullopt;
        return LocatedModule{"mem/" + std::string(name)};
    }

  private:
    std::span<const uint8_t> m_data;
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
        }
        ReadImportNames(image);
    }
    SelfSource source(bytes);
    CModuleList list;
    list.Build("mem/examined.exe", source);
    for (const CModuleEntry* e = list.GetNext(nullptr); e; e = list.GetNext(e))
        list.FindByName(e->FileName());
    DependentFileRows(list, "mem/examined.exe");
    return 0;
}
