#pragma once
// A file's type with its own icon read from the file (an .exe's, an .ico's) where its type shows one.
#include "filelist/file_type.h"

#include <string>

// large: the large icon (General page) rather than the small one (file list).
void LookupFileType(const std::string& path, std::string& description, int& typeIndex, FileIcon& icon,
                    bool large);
// The file list's reader of a file's own small icon.
bool ReadOwnSmallIcon(const std::string& path, FileIcon& icon);
