#pragma once
// A file's own first icon: from a PE image's icon resources or from an .ico file.
#include "details/file_icon.h"

#include <string>

// The first icon of the file at the small (16x16) or large (32x32) size; false when it has none.
bool ExtractFirstIcon(const std::string& path, bool large, FileIcon& icon);
