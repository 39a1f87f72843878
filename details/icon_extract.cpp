#include "details/icon_extract.h"

#include "details/exe_image.h"
#include "details/icon_group.h"

namespace {

constexpr int kSmallSide = 16;
constexpr int kLargeSide = 32;

} // namespace

bool ExtractFirstIcon(const std::string& path, bool large, FileIcon& icon)
{
    icon = FileIcon{};
    const int side = large ? kLargeSide : kSmallSide;
    CExeImage image;
    const int status = image.Open(path);
    if (status == CExeImage::kReady)
        return ReadFirstPeIcon(image, side, icon);
    if (status == CExeImage::kNotPe && !image.File().Matches(0, "MZ"))
        return ReadIcoFileIcon(image.File(), side, icon);
    return false;
}
