#pragma once
// The byte layouts of PE/COFF images and of the resources the readers look into, by name: field
// offsets inside each structure and the structures' sizes. The readers and the tests' image builder
// share them, so the two cannot drift apart.
#include <cstddef>
#include <cstdint>

namespace pe {

// ---- MS-DOS header ----
inline constexpr size_t kDosHeaderSize = 64;
inline constexpr size_t kDosMagic = 0x00;  // "MZ"
inline constexpr size_t kDosLfarlc = 0x18; // below kNewExeLfarlc marks a plain DOS program
inline constexpr size_t kDosLfanew = 0x3C; // file offset of the new header
inline constexpr uint16_t kNewExeLfarlc = 0x40;

// ---- signature and COFF file header (offsets from the "PE\0\0" signature) ----
inline constexpr size_t kSignatureSize = 4;
inline constexpr size_t kFileMachine = 4;
inline constexpr size_t kFileNumberOfSections = 6;
inline constexpr size_t kFileTimeDateStamp = 8;
inline constexpr size_t kFileSizeOfOptionalHeader = 20;
inline constexpr size_t kFileCharacteristics = 22;
inline constexpr size_t kFileHeaderSize = 20;
inline constexpr size_t kOptionalHeader = kSignatureSize + kFileHeaderSize;

// ---- optional header (offsets from its start) ----
inline constexpr size_t kOptMagic = 0;
inline constexpr size_t kOptAddressOfEntryPoint = 16;
inline constexpr size_t kOptSectionAlignment = 32;
inline constexpr size_t kOptFileAlignment = 36;
inline constexpr size_t kOptSizeOfImage = 56;
inline constexpr size_t kOptSizeOfHeaders = 60;
inline constexpr size_t kOptSubsystem = 68;
inline constexpr size_t kOpt32ImageBase = 28;
inline constexpr size_t kOpt32NumberOfRvaAndSizes = 92;
inline constexpr size_t kOpt32DataDirectories = 96;
inline constexpr size_t kOpt64ImageBase = 24;
inline constexpr size_t kOpt64NumberOfRvaAndSizes = 108;
inline constexpr size_t kOpt64DataDirectories = 112;
inline constexpr size_t kDataDirectorySize = 8; // VirtualAddress, Size
inline constexpr size_t kDataDirectoryRva = 0;
inline constexpr size_t kDataDirectoryLength = 4;
inline constexpr unsigned kDataDirectoryCount = 16;
inline constexpr unsigned kImportDirectory = 1;
inline constexpr unsigned kResourceDirectory = 2;
inline constexpr uint16_t kMagicPe32 = 0x10B;
inline constexpr uint16_t kMagicPe32Plus = 0x20B;
// Alignments the loader treats specially: file offsets of sections are taken in 512-byte units
// whenever FileAlignment is at least this.
inline constexpr uint32_t kMinFileAlignment = 0x200;
// Below the page size the loader maps an image flat: addresses are file offsets.
inline constexpr uint32_t kPageSize = 0x1000;

// ---- section header ----
inline constexpr size_t kSectionHeaderSize = 40;
inline constexpr size_t kSectionName = 0;
inline constexpr size_t kSectionVirtualSize = 8;
inline constexpr size_t kSectionVirtualAddress = 12;
inline constexpr size_t kSectionSizeOfRawData = 16;
inline constexpr size_t kSectionPointerToRawData = 20;
inline constexpr size_t kSectionCharacteristics = 36;

// ---- import directory entry ----
inline constexpr size_t kImportDescriptorSize = 20;
inline constexpr size_t kImportOriginalFirstThunk = 0;
inline constexpr size_t kImportName = 12;
inline constexpr size_t kImportFirstThunk = 16;

// ---- resource directory ----
inline constexpr size_t kResourceDirectoryHeaderSize = 16;
inline constexpr size_t kResourceNamedCount = 12;
inline constexpr size_t kResourceIdCount = 14;
inline constexpr size_t kResourceEntrySize = 8; // name or id, then the target
inline constexpr size_t kResourceEntryName = 0;
inline constexpr size_t kResourceEntryTarget = 4;
inline constexpr uint32_t kResourceHighBit = 0x80000000u; // a string name / a subdirectory
inline constexpr size_t kResourceDataEntrySize = 16;
inline constexpr size_t kResourceDataRva = 0;
inline constexpr size_t kResourceDataSize = 4;
inline constexpr size_t kResourceDataCodePage = 8;
inline constexpr uint16_t kRtIcon = 3;
inline constexpr uint16_t kRtGroupIcon = 14;
inline constexpr uint16_t kRtVersion = 16;

// ---- icon directories (RT_GROUP_ICON resources and .ico files) ----
inline constexpr size_t kIconDirHeaderSize = 6; // reserved 0, type 1, count
inline constexpr size_t kIconDirReserved = 0;
inline constexpr size_t kIconDirType = 2;
inline constexpr size_t kIconDirCount = 4;
inline constexpr uint16_t kIconDirTypeIcon = 1;
inline constexpr size_t kGroupIconEntrySize = 14; // ends in a WORD resource id
inline constexpr size_t kIcoFileEntrySize = 16;   // ends in a DWORD file offset
inline constexpr size_t kIconEntryWidth = 0;
inline constexpr size_t kIconEntryHeight = 1;
inline constexpr size_t kIconEntryColorCount = 2;
inline constexpr size_t kIconEntryPlanes = 4;
inline constexpr size_t kIconEntryBitCount = 6;
inline constexpr size_t kIconEntryBytesInRes = 8;
inline constexpr size_t kIconEntryIdOrOffset = 12;

// ---- version resource nodes ----
inline constexpr size_t kVersionNodeHeaderSize = 6; // wLength, wValueLength, wType
inline constexpr size_t kVersionNodeLength = 0;
inline constexpr size_t kVersionNodeValueLength = 2;
inline constexpr size_t kVersionNodeType = 4;
inline constexpr uint16_t kVersionTextType = 1;
inline constexpr uint32_t kFixedFileInfoSignature = 0xFEEF04BD;
inline constexpr size_t kFixedFileInfoSize = 52;

// ---- language identifiers ----
inline constexpr uint16_t kLangNeutral = 0x0000;
inline constexpr uint16_t kLangEnglishUs = 0x0409;
inline constexpr uint16_t PrimaryLanguage(uint16_t language)
{
    return language & 0x3FF;
}

} // namespace pe
