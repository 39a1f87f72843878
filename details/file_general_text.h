#pragma once
// The General page's texts that need no widgets: the folder a file lies in and its size in both
// the byte and the kilobyte style.
#include <cstdint>
#include <string>
#include <string_view>

// The folder part of the path ("/a/x" -> "/a", "/x" -> "/"); empty for a path without a folder.
std::string GeneralLocationText(std::string_view path);
// "1,023 bytes" below 1024 bytes, else "1KB (1,024 bytes)", whatever SizeFormat says; SizeFormat
// is the same afterwards.
std::string GeneralSizeText(uint64_t size);
