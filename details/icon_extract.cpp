/*
 * Turns a path into a file's first icon by opening the file as an image and decoding either its
 * icon resources or its own bytes.
 */
#include "details/icon_extract.h"

#include "details/exe_image.h"
#include "details/icon_group.h"

namespace {

constexpr int kSmallSide = 16;
constexpr int kLargeSide = 32;

} // namespace

bool ReadFileIcon(const CExeImage& image, int side, FileIcon& icon)
{
    icon = FileIcon{};
    if (image.IsLoaderPe())
        return ReadFirstPeIcon(image, side, icon);
    if (!image.File().Matches(0, "MZ"))
        return ReadIcoFileIcon(image.File(), side, icon);
    return false;
}

int IconSide(bool large)
{
    return large ? kLargeSide : kSmallSide;
}

bool ExtractFirstIcon(const std::string& path, bool large, FileIcon& icon)
{
    icon = FileIcon{};
    const int side = IconSide(large);
    CExeImage image;
    // Other statuses go on, since an .ico file opens although it is no PE image.
    if (image.Open(path) == CExeImage::kOpenFailed)
        return false;
    return ReadFileIcon(image, side, icon);
}
