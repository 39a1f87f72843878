#pragma once
// The attribute bits the program's rules speak of, with their usual values. On POSIX they are
// derived by platform/find_data: hidden = name starts with '.', read-only = owner write bit clear.
#include <cstdint>

inline constexpr uint32_t FILE_ATTRIBUTE_READONLY = 0x00000001;
inline constexpr uint32_t FILE_ATTRIBUTE_HIDDEN = 0x00000002;
inline constexpr uint32_t FILE_ATTRIBUTE_SYSTEM = 0x00000004;
inline constexpr uint32_t FILE_ATTRIBUTE_DIRECTORY = 0x00000010;
inline constexpr uint32_t FILE_ATTRIBUTE_ARCHIVE = 0x00000020;
inline constexpr uint32_t FILE_ATTRIBUTE_NORMAL = 0x00000080;
inline constexpr uint32_t FILE_ATTRIBUTE_TEMPORARY = 0x00000100;
inline constexpr uint32_t FILE_ATTRIBUTE_COMPRESSED = 0x00000800;
inline constexpr uint32_t FILE_ATTRIBUTE_OFFLINE = 0x00001000;
