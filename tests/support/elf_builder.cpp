#include "support/elf_builder.h"

#include "details/elf_layout.h"

namespace elfbuild {

namespace {

class Writer {
  public:
    Writer(bool big, bool wide) : m_big(big), m_wide(wide) {}
    void Put(Bytes& out, size_t at, uint64_t value, size_t size) const
    {
        if (out.size() < at + size)
            out.resize(at + size);
        for (size_t i = 0; i < size; ++i)
            out[at + (m_big ? size - 1 - i : i)] = static_cast<uint8_t>(value >> (8 * i));
    }
    void Word(Bytes& out, size_t at, uint64_t value) const { Put(out, at, value, m_wide ? 8 : 4); }
    void Append(Bytes& out, uint64_t value, size_t size) const { Put(out, out.size(), value, size); }
    void AppendWord(Bytes& out, uint64_t value) const { Append(out, value, m_wide ? 8 : 4); }

  private:
    bool m_big;
    bool m_wide;
};

void Align(Bytes& out, size_t align)
{
    while (out.size() % align)
        out.push_back(0);
}

} // namespace

Bytes ElfBuilder::Build() const
{
    const Writer w(m_big, m_wide);
    const elf::HeaderLayout& h = m_wide ? elf::kHeader64 : elf::kHeader32;
    const elf::ProgramLayout& p = m_wide ? elf::kProgram64 : elf::kProgram32;
    struct Program {
        uint32_t type;
        uint64_t offset, filesz, align;
    };

    // The parts after the headers, laid out first so that the headers can point at them.
    Bytes interp;
    if (m_interp) {
        interp.assign(m_interp->begin(), m_interp->end());
        interp.push_back(0);
    }
    Bytes notes;
    for (size_t i = 0; i < m_emptyNotes; ++i) {
        w.Append(notes, 0, 4);
        w.Append(notes, 0, 4);
        w.Append(notes, 1, 4);
    }
    if (!m_buildId.empty()) {
        w.Append(notes, 4, 4);
        w.Append(notes, m_buildId.size(), 4);
        w.Append(notes, elf::kNtGnuBuildId, 4);
        for (const char c : std::string("GNU", 4))
            notes.push_back(static_cast<uint8_t>(c));
        notes.insert(notes.end(), m_buildId.begin(), m_buildId.end());
        Align(notes, 4);
    }
    Bytes strings{0};
    auto add = [&](const std::string& text) {
        const uint64_t at = strings.size();
        strings.insert(strings.end(), text.begin(), text.end());
        strings.push_back(0);
        return at;
    };
    struct Entry {
        uint64_t tag, value;
    };
    std::vector<Entry> dynamic;
    for (size_t i = 0; i < m_longDynamic; ++i)
        dynamic.push_back({0x60000000 + 7, i});
    for (const std::string& name : m_needed)
        dynamic.push_back({elf::kDtNeeded, add(name)});
    if (m_sharedNeeded) {
        const uint64_t at = add(std::string(m_sharedLength, 'a'));
        for (size_t i = 0; i < m_sharedNeeded; ++i)
            dynamic.push_back({elf::kDtNeeded, at});
    }
    if (m_tailNeeded) {
        const uint64_t at = add(std::string(m_tailNeeded, 'b'));
        for (size_t i = 0; i < m_tailNeeded; ++i)
            dynamic.push_back({elf::kDtNeeded, at + i});
    }
    if (m_soname)
        dynamic.push_back({elf::kDtSoname, add(*m_soname)});
    if (m_rpath)
        dynamic.push_back({elf::kDtRpath, add(*m_rpath)});
    if (m_runpath)
        dynamic.push_back({elf::kDtRunpath, add(*m_runpath)});
    if (m_flags1)
        dynamic.push_back({elf::kDtFlags1, m_flags1});

    const size_t programs = 1 + (m_interp ? 1 : 0) + 1 + (notes.empty() ? 0 : 1) + m_extraNotes;
    const size_t headers = h.size + programs * p.size;
    const size_t interpAt = headers;
    const size_t notesAt = (interpAt + interp.size() + 7) / 8 * 8;
    const size_t stringsAt = notesAt + notes.size();
    const size_t dynamicAt = (stringsAt + strings.size() + 7) / 8 * 8;
    dynamic.push_back({elf::kDtStrtab, stringsAt});
    dynamic.push_back({elf::kDtStrsz, m_strsz ? *m_strsz : strings.size()});
    if (!m_longDynamic)
        dynamic.push_back({elf::kDtNull, 0});
    const size_t entry = m_wide ? elf::kDynamic64Size : elf::kDynamic32Size;
    const size_t total = dynamicAt + dynamic.size() * entry;

    std::vector<Program> table;
    for (size_t i = 0; i < m_extraNotes; ++i)
        table.push_back({elf::kPtNote, 0, total, 4});
    table.push_back({elf::kPtLoad, 0, m_loadSize ? *m_loadSize : total, 0x1000});
    if (m_interp)
        table.push_back({elf::kPtInterp, interpAt, interp.size(), 1});
    table.push_back({elf::kPtDynamic, dynamicAt, dynamic.size() * entry, 8});
    if (!notes.empty())
        table.push_back({elf::kPtNote, notesAt, notes.size(), 4});

    Bytes out(total, 0);
    const uint8_t ident[] = {0x7f,
                             'E',
                             'L',
                             'F',
                             uint8_t(m_wide ? elf::kClass64 : elf::kClass32),
                             uint8_t(m_big ? elf::kDataBig : elf::kDataLittle),
                             elf::kVersionCurrent};
    std::copy(std::begin(ident), std::end(ident), out.begin());
    w.Put(out, h.type, m_type, 2);
    w.Put(out, h.machine, m_machine, 2);
    w.Put(out, h.version, 1, 4);
    w.Word(out, h.phoff, h.size);
    w.Put(out, h.ehsize, h.size, 2);
    w.Put(out, h.phentsize, p.size, 2);
    w.Put(out, h.phnum, table.size(), 2);
    for (size_t i = 0; i < table.size(); ++i) {
        const size_t at = h.size + i * p.size;
        const Program& prog = table[i];
        w.Put(out, at + p.type, prog.type, 4);
        w.Word(out, at + p.offset, prog.offset);
        w.Word(out, at + p.vaddr, prog.offset);
        w.Word(out, at + p.filesz, prog.filesz);
        w.Word(out, at + p.memsz, prog.filesz);
        w.Word(out, at + p.align, prog.align);
    }
    std::copy(interp.begin(), interp.end(), out.begin() + static_cast<long>(interpAt));
    std::copy(notes.begin(), notes.end(), out.begin() + static_cast<long>(notesAt));
    std::copy(strings.begin(), strings.end(), out.begin() + static_cast<long>(stringsAt));
    for (size_t i = 0; i < dynamic.size(); ++i) {
        w.Word(out, dynamicAt + i * entry, dynamic[i].tag);
        w.Word(out, dynamicAt + i * entry + entry / 2, dynamic[i].value);
    }
    return out;
}

} // namespace elfbuild
