#pragma once
// The attribute bits the program's rules speak of, with their usual values. On POSIX they are
// derived by platform/find_data: hidden = name starts with '.', read-only = owner write bit clear.
#include <cstdint>

// FILE_ATTRIBUTE_READONLY and the others, spelled so as not to meet <windows.h>'s macros.
namespace win {

inline constexpr uint32_t kFileAttributeReadOnly = 0x00000001;
inline constexpr uint32_t kFileAttributeHidden = 0x00000002;
inline constexpr uint32_t kFileAttributeSystem = 0x00000004;
inline constexpr uint32_t kFileAttributeDirectory = 0x00000010;
inline constexpr uint32_t kFileAttributeArchive = 0x00000020;
inline constexpr uint32_t kFileAttributeNormal = 0x00000080;
inline constexpr uint32_t kFileAttributeTemporary = 0x00000100;
inline constexpr uint32_t kFileAttributeCompressed = 0x00000800;
inline constexpr uint32_t kFileAttributeOffline = 0x00001000;

} // namespace win
