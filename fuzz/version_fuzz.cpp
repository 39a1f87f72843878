// The version reader: the input as a version block, and as an image whose resource directory
// holds one.
#include "details/exe_image.h"
#include "details/version_info.h"

#include <cstddef>
#include <cstdint>

namespace {

void Query(const CVersionBlock& block)
{
    std::string text;
    GetVersionText(block, text);
    block.QueryFixedFileInfo();
    const std::vector<VersionTranslation> translations = block.QueryTranslations();
    for (size_t i = 0; i < translations.size() && i < 4; ++i)
        for (const char* name : {"FileVersion", "CompanyName", "", "ProductName\\Deeper"})
            block.QueryString(StringFileInfoPath(translations[i], name));
    block.QueryString("\\StringFileInfo\\040904b0\\FileVersion");
    block.QueryValue("\\VarFileInfo");
    block.QueryValue("\\\\\\");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const uint8_t> bytes(data, size);
    Query(CVersionBlock(bytes));
    CExeImage image;
    image.OpenMemory(bytes);
    for (const std::optional<uint16_t> user : {std::optional<uint16_t>(), std::optional<uint16_t>(0x0407)})
        if (const std::optional<CVersionBlock> block = ReadVersionBlock(image, user))
            Query(*block);
    return 0;
}
