/*
 * Reads one icon image in two stages built on the same header parsing: ReadIconImageInfo gives
 * size and depth, enough to choose among images, and DecodeIconImage parses the chosen one again
 * and fills the icon. The eight signature bytes decide between PNG and bitmap. For a bitmap,
 * ReadDib turns the header into offsets and row strides that it checks against the data, and the
 * pixel loop relies on them. A PNG is not unpacked, just measured chunk by chunk and copied.
 */
#include "details/icon_image.h"

namespace {

constexpr size_t kInfoHeaderSize = 40; // BITMAPINFOHEADER; later versions only add to it
constexpr uint32_t kBiRgb = 0;
constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool IsPng(const ByteReader& bytes)
{
    const std::optional<std::span<const uint8_t>> head = bytes.Bytes(0, 8);
    return head && std::equal(head->begin(), head->end(), std::begin(kPngSignature));
}

uint32_t BigEndian32(std::span<const uint8_t> b)
{
    // The first byte is widened before the shift, because a value of 0x80 or more shifted by 24
    // would not fit a signed int.
    return (uint32_t(b[0]) << 24) | (b[1] << 16) | (b[2] << 8) | b[3];
}

std::optional<IconImageInfo> PngInfo(const ByteReader& bytes)
{
    // The IHDR chunk comes first: length 13, "IHDR", width, height, bit depth, colour type.
    const auto chunk = bytes.Record<8 + 13>(8);
    if (!chunk || !bytes.Matches(12, "IHDR"))
        return std::nullopt;
    // Offsets from here count from the chunk, which starts at byte 8 of the file: the width at 8
    // is byte 16 of the file.
    const std::span<const uint8_t> ihdr = chunk->Bytes();
    const uint32_t width = BigEndian32(ihdr.subspan(8, 4));
    const uint32_t height = BigEndian32(ihdr.subspan(12, 4));
    if (width == 0 || height == 0 || width > uint32_t(kMaxIconSide) || height > uint32_t(kMaxIconSide))
        return std::nullopt;
    const int depth = ihdr[16];
    int channels = 1;
    switch (ihdr[17]) {
    case 2:
        channels = 3;
        break; // RGB
    case 4:
        channels = 2;
        break; // grey and alpha
    case 6:
        channels = 4;
        break; // RGBA
    default:
        break; // grey, palette
    }
    // Bits per pixel are those of all channels together, so 8-bit RGBA ranks as 32 and an 8-bit
    // palette image as 8.
    return IconImageInfo{int(width), int(height), depth * channels, true};
}

// The PNG's own bytes, up to the end of its IEND chunk: a resource's stated size may run on to
// the end of the file, and the bytes are kept. Nothing when no IEND comes within kMaxPngBytes.
std::optional<ByteReader> PngExtent(const ByteReader& bytes)
{
    // Starts behind the signature. Each step moves on by at least 12 bytes, even for a chunk of
    // length 0, so the loop ends on damaged input too.
    for (size_t at = 8; at < kMaxPngBytes;) {
        const std::optional<std::span<const uint8_t>> length = bytes.Bytes(at, 4);
        if (!length)
            return std::nullopt;
        const size_t end = at + 12 + BigEndian32(*length); // length, type, data, CRC
        if (bytes.Matches(at + 4, "IEND"))
            return end <= kMaxPngBytes ? bytes.Sub(0, end) : std::nullopt;
        at = end;
    }
    return std::nullopt;
}

struct Dib {
    int width = 0;
    int height = 0; // of the image, half the header's
    bool topDown = false;
    int bitCount = 0;
    size_t paletteOffset = 0;
    size_t paletteCount = 0;
    size_t colourOffset = 0;
    size_t colourStride = 0;
    size_t maskOffset = 0;
    size_t maskStride = 0;
};

std::optional<Dib> ReadDib(const ByteReader& bytes)
{
    const auto header = bytes.Record<kInfoHeaderSize>(0);
    if (!header)
        return std::nullopt;
    const uint32_t headerSize = header->U32<0>();
    // A larger header is accepted and its extra bytes are skipped, since the palette is taken to
    // start at headerSize.
    if (headerSize < kInfoHeaderSize || !bytes.Has(0, headerSize))
        return std::nullopt;
    const int32_t width = static_cast<int32_t>(header->U32<4>());
    const int32_t doubledHeight = static_cast<int32_t>(header->U32<8>());
    const uint16_t planes = header->U16<12>();
    const uint16_t bitCount = header->U16<14>();
    const uint32_t compression = header->U32<16>();
    const uint32_t coloursUsed = header->U32<32>();
    if (compression != kBiRgb || planes > 1)
        return std::nullopt;
    if (bitCount != 1 && bitCount != 4 && bitCount != 8 && bitCount != 16 && bitCount != 24 && bitCount != 32)
        return std::nullopt;
    // Halved because the header counts the colour rows and the mask rows: 64 means a 32-pixel
    // image. The 64-bit type keeps the negation of the lowest 32-bit value from overflowing, and a
    // stated height of 1 or -1 becomes 0 and is refused below.
    const int64_t height = (doubledHeight < 0 ? -int64_t(doubledHeight) : int64_t(doubledHeight)) / 2;
    if (width <= 0 || width > kMaxIconSide || height <= 0 || height > kMaxIconSide)
        return std::nullopt;

    Dib dib;
    dib.width = width;
    dib.height = int(height);
    dib.topDown = doubledHeight < 0;
    dib.bitCount = bitCount;
    dib.paletteOffset = headerSize;
    if (bitCount <= 8) {
        const size_t full = size_t(1) << bitCount;
        // A count of 0, or one above what the depth can index, means the full table: 16 entries at
        // 4 bits. Deeper images keep a count of 0, so their colour bits follow the header
        // directly.
        dib.paletteCount = coloursUsed != 0 && coloursUsed < full ? coloursUsed : full;
    }
    dib.colourOffset = dib.paletteOffset + dib.paletteCount * 4;
    // Rows are padded to whole 32-bit units: 17 pixels of 24 bits are 408 bits, which round up to
    // 13 units or 52 bytes. The mask row of the same image takes 4 bytes.
    dib.colourStride = ((size_t(width) * bitCount + 31) / 32) * 4;
    dib.maskOffset = dib.colourOffset + dib.colourStride * dib.height;
    dib.maskStride = ((size_t(width) + 31) / 32) * 4;
    // The mask is left out of this test, so an image that ends after its colour bits still counts
    // as readable; the decoder tests for the mask itself.
    if (!bytes.Has(dib.paletteOffset, dib.paletteCount * 4) ||
        !bytes.Has(dib.colourOffset, dib.colourStride * dib.height))
        return std::nullopt;
    return dib;
}

uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace

std::optional<IconImageInfo> ReadIconImageInfo(const ByteReader& bytes)
{
    if (IsPng(bytes))
        return PngInfo(bytes);
    const std::optional<Dib> dib = ReadDib(bytes);
    if (!dib)
        return std::nullopt;
    return IconImageInfo{dib->width, dib->height, dib->bitCount, false};
}

// The icon is written once decoding has succeeded, so a false return leaves the caller's icon as
// it was.
bool DecodeIconImage(const ByteReader& bytes, FileIcon& icon)
{
    if (IsPng(bytes)) {
        const std::optional<IconImageInfo> info = PngInfo(bytes);
        const std::optional<ByteReader> png = PngExtent(bytes);
        if (!info || !png)
            return false;
        icon = FileIcon{};
        icon.nWidth = info->nWidth;
        icon.nHeight = info->nHeight;
        icon.png.assign(png->Data().begin(), png->Data().end());
        return true;
    }
    const std::optional<Dib> dib = ReadDib(bytes);
    if (!dib)
        return false;

    const std::span<const uint8_t> data = bytes.Data();
    // Icons of 32 bits whose alpha is all zero predate alpha: their mask says what shows.
    bool useAlpha = false;
    // One non-zero alpha byte is enough to settle the question, so both loops stop there.
    if (dib->bitCount == 32)
        for (int y = 0; y < dib->height && !useAlpha; ++y)
            for (int x = 0; x < dib->width && !useAlpha; ++x)
                useAlpha = data[dib->colourOffset + y * dib->colourStride + x * 4 + 3] != 0;
    // A missing mask (some 32-bit icons leave it out) hides nothing.
    const bool hasMask = bytes.Has(dib->maskOffset, dib->maskStride * dib->height);

    // ReadDib has limited both sides to kMaxIconSide, so this is at most 1024 x 1024 pixels, or 4
    // MiB.
    std::vector<uint32_t> argb(size_t(dib->width) * dib->height);
    for (int row = 0; row < dib->height; ++row) {
        const int y = dib->topDown ? row : dib->height - 1 - row; // rows are stored bottom-up
        const size_t colour = dib->colourOffset + size_t(row) * dib->colourStride;
        const size_t mask = dib->maskOffset + size_t(row) * dib->maskStride;
        for (int x = 0; x < dib->width; ++x) {
            uint32_t a = 255, r = 0, g = 0, b = 0;
            switch (dib->bitCount) {
            case 32:
                b = data[colour + x * 4];
                g = data[colour + x * 4 + 1];
                r = data[colour + x * 4 + 2];
                if (useAlpha)
                    a = data[colour + x * 4 + 3];
                break;
            case 24:
                b = data[colour + x * 3];
                g = data[colour + x * 3 + 1];
                r = data[colour + x * 3 + 2];
                break;
            case 16: {
                // Five bits per channel with the top bit ignored; scaling by 255 / 31 maps 31 to
                // 255 and 16 to 131.
                const uint32_t v = data[colour + x * 2] | (data[colour + x * 2 + 1] << 8);
                r = ((v >> 10) & 31) * 255 / 31;
                g = ((v >> 5) & 31) * 255 / 31;
                b = (v & 31) * 255 / 31;
                break;
            }
            default: {
                const size_t bit = size_t(x) * dib->bitCount;
                const uint8_t byte = data[colour + bit / 8];
                // The leftmost pixel sits in the highest bits. At 4 bits, x = 0 shifts by 4 for
                // the high half of the byte and x = 1 shifts by 0 for the low half.
                const size_t index = (byte >> (8 - dib->bitCount - bit % 8)) & ((1u << dib->bitCount) - 1);
                // An index beyond a shortened palette reads nothing and leaves the pixel black.
                if (index < dib->paletteCount) {
                    const size_t entry = dib->paletteOffset + index * 4;
                    b = data[entry];
                    g = data[entry + 1];
                    r = data[entry + 2];
                }
                break;
            }
            }
            // A set mask bit makes the pixel fully transparent, highest bit first: x = 10 tests
            // 0x20 in the row's second byte. With real alpha in use the mask is ignored.
            if (hasMask && !useAlpha && (data[mask + x / 8] & (0x80 >> (x % 8))))
                a = r = g = b = 0;
            argb[size_t(y) * dib->width + x] = Argb(a, r, g, b);
        }
    }
    icon = FileIcon{};
    icon.nWidth = dib->width;
    icon.nHeight = dib->height;
    icon.argb = std::move(argb);
    return true;
}
