#pragma once
// The file type table: a file's type description, type index (0-19) and icon, by its extension.
#include "details/file_icon.h"

#include <functional>
#include <string>
#include <string_view>

// The image strip index of the path's type alone: what a row needs, without the description.
int FileTypeIndexOf(std::string_view path);
// large: the large icon (General page) rather than the small one (file list).
void LookupFileType(const std::string& path, std::string& description, int& typeIndex, FileIcon& icon,
                    bool large);
// The same with the file's own icon taken by extractOwn (for a file the caller has open already),
// which is asked only for the types that show one.
void LookupFileType(const std::string& path, std::string& description, int& typeIndex, FileIcon& icon,
                    const std::function<bool(FileIcon&)>& extractOwn);
