#pragma once
// A file's own first icon: from a PE image's icon resources or from an .ico file.
#include "core/file_icon.h"

#include <string>

class CExeImage;

// The first icon of the file at the small (16x16) or large (32x32) size; false when it has none.
bool ExtractFirstIcon(const std::string& path, bool large, FileIcon& icon);
// The same for a file already open as an image: its icon resources when the loader takes it as
// PE, else its bytes as an .ico file unless they start with "MZ".
bool ReadFileIcon(const CExeImage& image, int side, FileIcon& icon);
// The side in pixels of the small or large icon.
int IconSide(bool large);
