#pragma once
// The byte layouts of ELF files, by name: field offsets inside each structure for the two classes,
// the structures' sizes and the constants the readers and the library search look for. The readers
// and the tests' ELF builder share them, so the two cannot drift apart.
#include <cstddef>
#include <cstdint>

namespace elf {

// ---- e_ident ----
inline constexpr size_t kIdentSize = 16;
inline constexpr size_t kIdentClass = 4;
inline constexpr size_t kIdentData = 5;
inline constexpr size_t kIdentVersion = 6;
inline constexpr size_t kIdentOsAbi = 7;
inline constexpr size_t kIdentAbiVersion = 8;
inline constexpr size_t kIdentPad = 9;
inline constexpr uint8_t kClass32 = 1;
inline constexpr uint8_t kClass64 = 2;
inline constexpr uint8_t kDataLittle = 1;
inline constexpr uint8_t kDataBig = 2;
inline constexpr uint8_t kVersionCurrent = 1;
inline constexpr uint8_t kOsAbiSysV = 0;
inline constexpr uint8_t kOsAbiGnu = 3;

// ---- the file header: the fields after e_ident ----
struct HeaderLayout {
    size_t size;
    size_t type, machine, version, entry, phoff, shoff, flags, ehsize, phentsize, phnum, shentsize, shnum;
};
inline constexpr HeaderLayout kHeader32{52, 16, 18, 20, 24, 28, 32, 36, 40, 42, 44, 46, 48};
inline constexpr HeaderLayout kHeader64{64, 16, 18, 20, 24, 32, 40, 48, 52, 54, 56, 58, 60};

// ---- program headers ----
struct ProgramLayout {
    size_t size;
    size_t type, offset, vaddr, filesz, memsz, align;
};
inline constexpr ProgramLayout kProgram32{32, 0, 4, 8, 16, 20, 28};
inline constexpr ProgramLayout kProgram64{56, 0, 8, 16, 32, 40, 48};
// e_phnum's escape: the real count is sh_info of section header 0.
inline constexpr uint16_t kPhnumEscape = 0xFFFF;
inline constexpr size_t kSection32Info = 28;
inline constexpr size_t kSection64Info = 44;

inline constexpr uint32_t kPtLoad = 1;
inline constexpr uint32_t kPtDynamic = 2;
inline constexpr uint32_t kPtInterp = 3;
inline constexpr uint32_t kPtNote = 4;

// ---- the dynamic array: d_tag and d_val, each a word of the class ----
inline constexpr size_t kDynamic32Size = 8;
inline constexpr size_t kDynamic64Size = 16;
inline constexpr uint64_t kDtNull = 0;
inline constexpr uint64_t kDtNeeded = 1;
inline constexpr uint64_t kDtStrtab = 5;
inline constexpr uint64_t kDtStrsz = 10;
inline constexpr uint64_t kDtSoname = 14;
inline constexpr uint64_t kDtRpath = 15;
inline constexpr uint64_t kDtRunpath = 29;
inline constexpr uint64_t kDtFlags1 = 0x6FFFFFFB;
inline constexpr uint64_t kDf1NoDefLib = 0x800;

// ---- notes: namesz, descsz, type, then name and descriptor, each padded to the alignment ----
inline constexpr size_t kNoteHeaderSize = 12;
inline constexpr uint32_t kNtGnuBuildId = 3;

// ---- e_type ----
inline constexpr uint16_t kTypeRel = 1;
inline constexpr uint16_t kTypeExec = 2;
inline constexpr uint16_t kTypeDyn = 3;
inline constexpr uint16_t kTypeCore = 4;

// ---- e_machine, the ones named in texts and search rules ----
inline constexpr uint16_t kMachine386 = 3;
inline constexpr uint16_t kMachineMips = 8;
inline constexpr uint16_t kMachinePpc = 20;
inline constexpr uint16_t kMachinePpc64 = 21;
inline constexpr uint16_t kMachineS390 = 22;
inline constexpr uint16_t kMachineArm = 40;
inline constexpr uint16_t kMachineX86_64 = 62;
inline constexpr uint16_t kMachineAarch64 = 183;
inline constexpr uint16_t kMachineRiscv = 243;
inline constexpr uint16_t kMachineLoongArch = 258;

} // namespace elf
