#pragma once
// What an ELF file carries for its loader, read through a bounds-checked view of either class and
// byte order: the header's class, machine and type, the interpreter, the build ID, and from the
// dynamic section SONAME, RPATH, RUNPATH, NEEDED and the flag that turns off the default folders.
//
// The dynamic section and its strings are found as the loader finds them: through the PT_LOAD
// segments, which map file bytes to addresses (a string that runs into a segment's zero-filled tail
// ends there). Every count is bounded by what the file can hold: program headers, dynamic entries
// and notes each by the bytes they occupy, and the NEEDED names together by the size of the string
// table (a name that repeats one already read, by offset, is not read again), so the time and
// memory of a read grow with the file's size alone.
#include "details/byte_reader.h"
#include "details/elf_source.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

enum class ElfFault {
    None,
    NotElf,            // no "\x7f" "ELF" at the start, or under a header's size
    BadIdent,          // an unknown class or byte order
    BadHeader,         // the header of its class runs past the end
    BadProgramHeaders, // e_phentsize is not the class's size or the table lies outside the file
};

struct ElfFacts {
    ElfFault fault = ElfFault::NotElf;
    uint8_t elfClass = 0; // elf::kClass32 or elf::kClass64
    uint8_t data = 0;     // elf::kDataLittle or elf::kDataBig
    uint8_t identVersion = 0;
    uint8_t osAbi = 0;
    uint8_t abiVersion = 0;
    bool identPadZero = true;
    uint16_t type = 0;
    uint16_t machine = 0;
    uint32_t version = 0;
    uint16_t programHeaderSize = 0; // e_phentsize as stored
    std::optional<std::string> interpreter;
    std::string buildId; // lower-case hex, empty when there is none
    bool hasDynamic = false;
    std::optional<std::string> soname;
    std::optional<std::string> rpath;
    std::optional<std::string> runpath;
    std::vector<std::string> needed; // in the order of the dynamic section, each offset once
    bool neededCut = false;          // NEEDED names beyond what the string table can hold were left out
    uint64_t flags1 = 0;

    bool Ok() const { return fault == ElfFault::None; }
    bool operator==(const ElfFacts&) const = default;
    bool Is64() const { return elfClass == 2; }
    bool NoDefaultLib() const;
};

// True when the bytes begin with the ELF magic.
bool LooksLikeElf(const ByteReader& file);
ElfFacts ReadElfFacts(const ByteReader& file);
// The same over bytes read as they are needed: the same facts, reading only the parts they lie in.
ElfFacts ReadElfFacts(ElfSource& file);
