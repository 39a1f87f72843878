#pragma once
// Icon directories: the group of an RT_GROUP_ICON resource (14-byte entries naming RT_ICON
// resources by id) and the header of an .ico file (16-byte entries giving file offsets), and the
// choice of the image that best fits a size.
#include "core/file_icon.h"
#include "details/byte_reader.h"
#include "details/pe_layout.h"

#include <cstdint>
#include <optional>
#include <vector>

class CExeImage;

struct IconDirEntry {
    uint8_t bWidth = 0; // 0 means 256
    uint8_t bHeight = 0;
    uint8_t bColorCount = 0;
    uint16_t wPlanes = 0;
    uint16_t wBitCount = 0;
    uint32_t dwBytesInRes = 0;
    uint16_t nId = 0;           // the RT_ICON resource (groups)
    uint32_t dwImageOffset = 0; // the image's file offset (.ico files)
};

enum class IconDirKind { Group, IcoFile };

// The entries of an icon directory (reserved 0, type 1); those past the end of the data are left
// out. Nothing when the header is not an icon directory's.
std::optional<std::vector<IconDirEntry>> ReadIconDirectory(const ByteReader& bytes, IconDirKind kind);

// The first RT_GROUP_ICON of an image the loader takes as PE, in directory order; nothing when it
// has none.
std::optional<std::vector<IconDirEntry>> ReadFirstIconGroup(const CExeImage& image);

// The first icon of a PE image, or the icon of an .ico file's bytes, at the size of side pixels:
// the image nearest that size, then with the most colours. False when there is none.
bool ReadFirstPeIcon(const CExeImage& image, int side, FileIcon& icon);
bool ReadIcoFileIcon(const ByteReader& file, int side, FileIcon& icon);
