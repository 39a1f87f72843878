#pragma once
// The file type table: a file's type description, type index (0-19) and icon, by its extension.
#include "core/file_icon.h"

#include <functional>
#include <string>
#include <string_view>

// The image strip index of the path's type alone: what a row needs, without the description.
int FileTypeIndexOf(std::string_view path);
// The type's description, index and icon; the file's own icon is taken by extractOwn (the icon
// readers' part), which is asked only for the types that show one.
void LookupFileType(const std::string& path, std::string& description, int& typeIndex, FileIcon& icon,
                    const std::function<bool(FileIcon&)>& extractOwn);
