#pragma once
// One image of an icon, as an icon resource or an .ico file stores it: a device-independent bitmap
// (colour bits followed by a 1-bit AND mask, height doubled) or a PNG file.
#include "core/file_icon.h"
#include "details/byte_reader.h"

#include <optional>

struct IconImageInfo {
    int nWidth = 0;
    int nHeight = 0;
    int nBitCount = 0; // bits per pixel
    bool bPng = false;
};

// Images of at most 1024 pixels a side are decoded (an icon directory names 256 at most, but a PNG
// image may be larger than its entry says); larger ones are refused before anything is allocated.
inline constexpr int kMaxIconSide = 1024;
// A kept PNG is at most this long: a 256-pixel icon stored without any compression fits, and a
// list that keeps one per row stays small. Longer ones are refused.
inline constexpr size_t kMaxPngBytes = 320 << 10;

// The size and depth that an image's own header states; nothing when it is neither a DIB with a
// header this reader decodes nor a PNG.
std::optional<IconImageInfo> ReadIconImageInfo(const ByteReader& bytes);
// Decodes a DIB with 1, 4, 8, 16, 24 or 32 bits per pixel to ARGB (not premultiplied), applying
// its AND mask; a PNG is kept as its bytes up to its end chunk. False when the image is damaged.
bool DecodeIconImage(const ByteReader& bytes, FileIcon& icon);
