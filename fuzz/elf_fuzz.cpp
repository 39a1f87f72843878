// The ELF reader over one in-memory file: every field it gives is looked at, so a read that
// claims a string it did not bound shows under the sanitizers.
#include "details/elf_file.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const ElfFacts facts = ReadElfFacts(ByteReader(std::span<const uint8_t>(data, size)));
    size_t total = facts.buildId.size();
    for (const auto* text : {&facts.interpreter, &facts.soname, &facts.rpath, &facts.runpath})
        total += *text ? (*text)->size() : 0;
    for (const std::string& name : facts.needed)
        total += name.size();
    // The names together never exceed the input.
    if (total > size * 2 + 64)
        __builtin_trap();
    return 0;
}
