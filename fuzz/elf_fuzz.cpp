// The ELF reader over one in-memory file: every field it gives is looked at, so a read that
// claims a string it did not bound shows under the sanitizers; and the same file read by offset
// from a memory file must give the same facts.
#include "details/elf_file.h"
#include "platform/read_at_file.h"

#include <cstddef>
#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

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
    CUniqueFd fd(::memfd_create("elf", MFD_CLOEXEC));
    if (fd.IsOpen() && ::write(fd.Get(), data, size) == static_cast<ssize_t>(size)) {
        CReadAtFile file;
        file.Adopt(std::move(fd), size);
        CElfFileSource source(file);
        if (!(ReadElfFacts(source) == facts))
            __builtin_trap();
    }
    return 0;
}
