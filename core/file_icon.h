#pragma once
// An icon as the toolkit-free code hands it on: either a stock icon of the application (by its
// resource number) or a file's own icon image, decoded to 32-bit ARGB or kept as PNG bytes.
#include <cstdint>
#include <vector>

struct FileIcon {
    int nStockId = 0; // 700-719, or 0 when this is not a stock icon
    int nWidth = 0;
    int nHeight = 0;
    std::vector<uint32_t> argb; // nWidth * nHeight pixels, top row first, premultiplied: no
    std::vector<uint8_t> png;   // a PNG-compressed image, when the source held one

    bool IsNull() const { return nStockId == 0 && argb.empty() && png.empty(); }
};
