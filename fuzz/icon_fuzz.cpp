// The icon reader: the input as one icon image (DIB or PNG), as an .ico file and as an image with
// icon resources.
#include "details/exe_image.h"
#include "details/icon_extract.h"
#include "details/icon_group.h"
#include "details/icon_image.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ByteReader bytes(std::span<const uint8_t>(data, size));
    FileIcon icon;
    ReadIconImageInfo(bytes);
    DecodeIconImage(bytes, icon);
    for (const int side : {16, 32})
        ReadIcoFileIcon(bytes, side, icon);
    CExeImage image;
    image.OpenMemory(bytes.Data());
    ReadFirstIconGroup(image);
    for (const int side : {16, 32})
        ReadFileIcon(image, side, icon);
    return 0;
}
