#pragma once
// Small ELF files built byte by byte for tests and fuzz seeds: either class, either byte order,
// with an interpreter, a build ID note and a dynamic section (NEEDED, SONAME, RPATH, RUNPATH,
// FLAGS_1) in one PT_LOAD that maps the whole file at address 0, as a linker lays out a small
// shared object. Knobs make the hostile shapes the readers must survive in bounded time.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace elfbuild {

using Bytes = std::vector<uint8_t>;

class ElfBuilder {
  public:
    ElfBuilder& Class32()
    {
        m_wide = false;
        return *this;
    }
    ElfBuilder& BigEndian()
    {
        m_big = true;
        return *this;
    }
    ElfBuilder& Type(uint16_t type)
    {
        m_type = type;
        return *this;
    }
    ElfBuilder& Machine(uint16_t machine)
    {
        m_machine = machine;
        return *this;
    }
    ElfBuilder& Interpreter(std::string path)
    {
        m_interp = std::move(path);
        return *this;
    }
    ElfBuilder& Needed(std::string name)
    {
        m_needed.push_back(std::move(name));
        return *this;
    }
    ElfBuilder& Soname(std::string name)
    {
        m_soname = std::move(name);
        return *this;
    }
    ElfBuilder& Rpath(std::string path)
    {
        m_rpath = std::move(path);
        return *this;
    }
    ElfBuilder& Runpath(std::string path)
    {
        m_runpath = std::move(path);
        return *this;
    }
    ElfBuilder& BuildId(Bytes id)
    {
        m_buildId = std::move(id);
        return *this;
    }
    ElfBuilder& Flags1(uint64_t flags)
    {
        m_flags1 = flags;
        return *this;
    }
    // Hostile shapes.
    // count NEEDED entries that all name one string of length bytes.
    ElfBuilder& SharedNeeded(size_t count, size_t length)
    {
        m_sharedNeeded = count;
        m_sharedLength = length;
        return *this;
    }
    // count NEEDED entries naming successive tails of one string of count bytes.
    ElfBuilder& TailNeeded(size_t count)
    {
        m_tailNeeded = count;
        return *this;
    }
    // count extra program headers (PT_NOTE, each over the whole file) ahead of the real ones.
    ElfBuilder& ExtraNotes(size_t count)
    {
        m_extraNotes = count;
        return *this;
    }
    // count empty notes in the build ID segment before the build ID.
    ElfBuilder& EmptyNotes(size_t count)
    {
        m_emptyNotes = count;
        return *this;
    }
    // count dynamic entries of an unknown tag before the real ones, and no DT_NULL at the end.
    ElfBuilder& LongDynamic(size_t count)
    {
        m_longDynamic = count;
        return *this;
    }
    // The string table's size as stated; nothing keeps the real one.
    ElfBuilder& StrSize(uint64_t size)
    {
        m_strsz = size;
        return *this;
    }
    // The PT_LOAD maps only the first bytes of the file (so the strings lie in no segment).
    ElfBuilder& ShortLoad(uint64_t filesz)
    {
        m_loadSize = filesz;
        return *this;
    }

    Bytes Build() const;

  private:
    bool m_wide = true;
    bool m_big = false;
    uint16_t m_type = 3;
    uint16_t m_machine = 62;
    std::optional<std::string> m_interp;
    std::vector<std::string> m_needed;
    std::optional<std::string> m_soname, m_rpath, m_runpath;
    Bytes m_buildId;
    uint64_t m_flags1 = 0;
    size_t m_sharedNeeded = 0, m_sharedLength = 0, m_tailNeeded = 0, m_extraNotes = 0, m_emptyNotes = 0,
           m_longDynamic = 0;
    std::optional<uint64_t> m_strsz, m_loadSize;
};

} // namespace elfbuild
