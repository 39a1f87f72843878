#include "details/elf_file.h"

#include "details/elf_layout.h"

#include <algorithm>
#include <unordered_set>

namespace {

constexpr char kHex[] = "0123456789abcdef";

// Typed reads in the file's byte order and words of its class, each checked against the end.
class ElfReader {
  public:
    ElfReader(const ByteReader& file, bool big, bool wide) : m_file(file), m_big(big), m_wide(wide) {}

    std::optional<uint64_t> Read(size_t offset, size_t size) const
    {
        const std::optional<std::span<const uint8_t>> bytes = m_file.Bytes(offset, size);
        if (!bytes)
            return std::nullopt;
        uint64_t value = 0;
        for (size_t i = 0; i < size; ++i)
            value = (value << 8) | (*bytes)[m_big ? i : size - 1 - i];
        return value;
    }
    std::optional<uint64_t> Word(size_t offset) const { return Read(offset, m_wide ? 8 : 4); }
    std::optional<uint64_t> Half(size_t offset) const { return Read(offset, 2); }
    std::optional<uint64_t> U32(size_t offset) const { return Read(offset, 4); }
    // A field that is a word in 64-bit files and 32 bits in 32-bit files alike.
    std::optional<uint64_t> Addr(size_t offset) const { return Word(offset); }

    const ByteReader& File() const { return m_file; }
    bool Wide() const { return m_wide; }
    // The same byte order and class over other bytes.
    ElfReader Over(const ByteReader& bytes) const { return ElfReader(bytes, m_big, m_wide); }

  private:
    ByteReader m_file;
    bool m_big;
    bool m_wide;
};

struct Segment {
    uint32_t type;
    uint64_t offset, vaddr, filesz, memsz, align;
};

// The loader's view of addresses: each PT_LOAD maps filesz file bytes from offset at vaddr and
// zeros after them up to memsz. Sorted by address; where segments overlap the first in table
// order is kept, as it is mapped first.
class AddressMap {
  public:
    struct Range {
        size_t offset; // the file offset of the address
        size_t bytes;  // file bytes from there to the end of the segment's file part
        bool zeroTail; // the segment goes on in zeros
    };

    void Add(const Segment& s, size_t fileSize)
    {
        if (s.memsz == 0 || s.vaddr > UINT64_MAX - s.memsz || s.offset > fileSize)
            return;
        const uint64_t filesz = std::min<uint64_t>({s.filesz, s.memsz, fileSize - s.offset});
        m_spans.push_back({s.vaddr, s.vaddr + s.memsz, s.offset, filesz});
    }
    void Seal()
    {
        std::stable_sort(m_spans.begin(), m_spans.end(),
                         [](const Span& a, const Span& b) { return a.begin < b.begin; });
    }
    std::optional<Range> Find(uint64_t address) const
    {
        // The last span starting at or before the address; overlaps are rare, so the spans before
        // it that also cover the address are looked at in a short scan back.
        auto it = std::upper_bound(m_spans.begin(), m_spans.end(), address,
                                   [](uint64_t a, const Span& s) { return a < s.begin; });
        size_t budget = 8;
        while (it != m_spans.begin() && budget-- > 0) {
            --it;
            if (address < it->end) {
                const uint64_t into = address - it->begin;
                if (into >= it->filesz)
                    return Range{0, 0, true};
                return Range{static_cast<size_t>(it->offset + into), static_cast<size_t>(it->filesz - into),
                             it->end - it->begin > it->filesz};
            }
        }
        return std::nullopt;
    }

  private:
    struct Span {
        uint64_t begin, end, offset, filesz;
    };
    std::vector<Span> m_spans;
};

// The zero-terminated string at offset within extent bytes. The bytes are read in growing steps,
// so a short string costs about its own length however far the extent reaches; chunk holds the
// last bytes read (all of the extent when there is no terminator).
bool CStringIn(ElfSource& file, size_t offset, size_t extent, ElfChunk& chunk, std::string_view& text)
{
    size_t want = std::min<size_t>(extent, 256);
    for (;;) {
        chunk = file.Load(offset, want);
        const ByteReader& bytes = chunk.Reader();
        if (bytes.BoundedCString(0, bytes.Size(), text) == ByteReader::StringEnd::Terminated)
            return true;
        if (want == extent || bytes.Size() < want)
            return false;
        want = want > extent / 2 ? extent : want * 2;
    }
}

// The string at an address of the string table, at most limit bytes long, as the loader reads it.
std::optional<std::string> StringAt(ElfSource& file, const AddressMap& map, uint64_t address, size_t limit)
{
    const std::optional<AddressMap::Range> range = map.Find(address);
    if (!range)
        return std::nullopt;
    if (range->bytes == 0)
        return range->zeroTail ? std::optional<std::string>(std::string()) : std::nullopt;
    ElfChunk chunk;
    std::string_view text;
    if (CStringIn(file, range->offset, std::min(range->bytes, limit), chunk, text))
        return std::string(text);
    // No terminator in the file part: the zero-filled tail ends the string, when there is one
    // and the string was not cut by the limit.
    const ByteReader& bytes = chunk.Reader();
    if (range->zeroTail && bytes.Size() == range->bytes)
        return std::string(reinterpret_cast<const char*>(bytes.Data().data()), bytes.Size());
    return std::nullopt;
}

std::string Hex(std::span<const uint8_t> bytes)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const uint8_t b : bytes) {
        text.push_back(kHex[b >> 4]);
        text.push_back(kHex[b & 15]);
    }
    return text;
}

size_t AlignUp(size_t value, size_t align)
{
    const size_t rest = value % align;
    return rest == 0 ? value : (value > SIZE_MAX - (align - rest) ? SIZE_MAX : value + (align - rest));
}

// The GNU build ID among the notes of one PT_NOTE segment; each note is looked at once, and only
// its header and, for the build ID, its name and description are read.
std::optional<std::string> BuildIdIn(ElfSource& file, const ElfReader& r, const Segment& s)
{
    if (s.offset >= file.Size())
        return std::nullopt;
    const size_t base = static_cast<size_t>(s.offset);
    const size_t end = static_cast<size_t>(std::min<uint64_t>(s.filesz, file.Size() - base));
    const size_t align = s.align == 8 ? 8 : 4;
    size_t at = 0;
    while (at <= end && end - at >= elf::kNoteHeaderSize) {
        const ElfChunk header = file.Load(base + at, elf::kNoteHeaderSize);
        const ElfReader hr = r.Over(header.Reader());
        if (!header.Reader().Has(0, elf::kNoteHeaderSize))
            return std::nullopt;
        const uint64_t namesz = *hr.U32(0);
        const uint64_t descsz = *hr.U32(4);
        const uint64_t type = *hr.U32(8);
        const size_t name = at + elf::kNoteHeaderSize;
        const size_t desc = AlignUp(name + static_cast<size_t>(namesz), align);
        if (desc == SIZE_MAX || desc > end || descsz > end - desc)
            return std::nullopt;
        if (type == elf::kNtGnuBuildId && namesz == 4) {
            const ElfChunk tag = file.Load(base + name, 4);
            if (tag.Reader().Matches(0, std::string_view("GNU\0", 4))) {
                const ElfChunk id = file.Load(base + desc, static_cast<size_t>(descsz));
                if (!id.Reader().Has(0, static_cast<size_t>(descsz)))
                    return std::nullopt;
                return Hex(id.Reader().Data());
            }
        }
        const size_t next = AlignUp(desc + static_cast<size_t>(descsz), align);
        if (next <= at || next == SIZE_MAX)
            return std::nullopt;
        at = next;
    }
    return std::nullopt;
}

} // namespace

bool ElfFacts::NoDefaultLib() const
{
    return (flags1 & elf::kDf1NoDefLib) != 0;
}

bool LooksLikeElf(const ByteReader& file)
{
    return file.Matches(0, "\x7f"
                           "ELF");
}

ElfFacts ReadElfFacts(const ByteReader& file)
{
    CElfMemorySource source(file);
    return ReadElfFacts(source);
}

ElfFacts ReadElfFacts(ElfSource& source)
{
    ElfFacts facts;
    const size_t fileSize = source.Size();
    const ElfChunk headChunk = source.Load(0, elf::kHeader64.size);
    const ByteReader& file = headChunk.Reader();
    if (!LooksLikeElf(file) || !file.Has(0, elf::kIdentSize))
        return facts;
    facts.elfClass = *file.U8(elf::kIdentClass);
    facts.data = *file.U8(elf::kIdentData);
    facts.identVersion = *file.U8(elf::kIdentVersion);
    facts.osAbi = *file.U8(elf::kIdentOsAbi);
    facts.abiVersion = *file.U8(elf::kIdentAbiVersion);
    for (size_t i = elf::kIdentPad; i < elf::kIdentSize; ++i)
        facts.identPadZero = facts.identPadZero && *file.U8(i) == 0;
    if ((facts.elfClass != elf::kClass32 && facts.elfClass != elf::kClass64) ||
        (facts.data != elf::kDataLittle && facts.data != elf::kDataBig)) {
        facts.fault = ElfFault::BadIdent;
        return facts;
    }
    const bool wide = facts.elfClass == elf::kClass64;
    const ElfReader r(file, facts.data == elf::kDataBig, wide);
    const elf::HeaderLayout& h = wide ? elf::kHeader64 : elf::kHeader32;
    if (!file.Has(0, h.size)) {
        facts.fault = ElfFault::BadHeader;
        return facts;
    }
    facts.type = static_cast<uint16_t>(*r.Half(h.type));
    facts.machine = static_cast<uint16_t>(*r.Half(h.machine));
    facts.version = static_cast<uint32_t>(*r.U32(h.version));
    facts.programHeaderSize = static_cast<uint16_t>(*r.Half(h.phentsize));
    const uint64_t phoff = *r.Addr(h.phoff);
    uint64_t phnum = *r.Half(h.phnum);
    const elf::ProgramLayout& p = wide ? elf::kProgram64 : elf::kProgram32;
    if (phnum == elf::kPhnumEscape) {
        // The count is in section header 0, when the file has one.
        const uint64_t shoff = *r.Addr(h.shoff);
        std::optional<uint64_t> info;
        const size_t field = wide ? elf::kSection64Info : elf::kSection32Info;
        if (shoff < fileSize && shoff + field >= shoff) {
            const ElfChunk bytes = source.Load(static_cast<size_t>(shoff + field), 4);
            info = r.Over(bytes.Reader()).U32(0);
        }
        phnum = info ? *info : 0;
    }
    facts.fault = ElfFault::None;
    if (phnum == 0)
        return facts;
    if (facts.programHeaderSize != p.size || phoff > fileSize || phnum > (fileSize - phoff) / p.size) {
        facts.fault = ElfFault::BadProgramHeaders;
        return facts;
    }
    const ElfChunk tableChunk = source.Load(static_cast<size_t>(phoff), static_cast<size_t>(phnum) * p.size);
    const ElfReader tr = r.Over(tableChunk.Reader());
    if (!tableChunk.Reader().Has(0, static_cast<size_t>(phnum) * p.size)) {
        // The file was cut short while read.
        facts.fault = ElfFault::BadProgramHeaders;
        return facts;
    }

    std::vector<Segment> segments;
    segments.reserve(static_cast<size_t>(phnum));
    AddressMap map;
    for (uint64_t i = 0; i < phnum; ++i) {
        const size_t at = static_cast<size_t>(i * p.size);
        Segment s{static_cast<uint32_t>(*tr.U32(at + p.type)),
                  *tr.Word(at + p.offset),
                  *tr.Word(at + p.vaddr),
                  *tr.Word(at + p.filesz),
                  *tr.Word(at + p.memsz),
                  *tr.Word(at + p.align)};
        if (s.type == elf::kPtLoad)
            map.Add(s, fileSize);
        segments.push_back(s);
    }
    map.Seal();

    const Segment* dynamic = nullptr;
    for (const Segment& s : segments) {
        if (s.type == elf::kPtInterp && !facts.interpreter && s.offset < fileSize) {
            // The loader takes the segment's bytes up to the first zero.
            ElfChunk chunk;
            std::string_view text;
            if (CStringIn(source, static_cast<size_t>(s.offset),
                          static_cast<size_t>(std::min<uint64_t>(s.filesz, fileSize - s.offset)), chunk,
                          text))
                facts.interpreter = std::string(text);
        } else if (s.type == elf::kPtNote && facts.buildId.empty()) {
            if (std::optional<std::string> id = BuildIdIn(source, r, s))
                facts.buildId = std::move(*id);
        } else if (s.type == elf::kPtDynamic && !dynamic) {
            dynamic = &s;
        }
    }
    if (!dynamic)
        return facts;

    // The dynamic array where the loader finds it, at its address; files without a segment that
    // maps it are read at its file offset, as the tools that list them do.
    ElfChunk arrayChunk;
    if (const std::optional<AddressMap::Range> at = map.Find(dynamic->vaddr); at && at->bytes > 0)
        arrayChunk = source.Load(
            at->offset,
            std::min<size_t>(at->bytes, static_cast<size_t>(std::min<uint64_t>(dynamic->filesz, SIZE_MAX))));
    else if (dynamic->offset < fileSize)
        arrayChunk = source.Load(static_cast<size_t>(dynamic->offset),
                                 static_cast<size_t>(std::min<uint64_t>(dynamic->filesz, SIZE_MAX)));
    const ByteReader& array = arrayChunk.Reader();
    const ElfReader dr = r.Over(array);
    const size_t entry = wide ? elf::kDynamic64Size : elf::kDynamic32Size;
    const size_t word = wide ? 8 : 4;
    std::optional<uint64_t> strtab, strsz, soname, rpath, runpath;
    std::vector<uint64_t> needed;
    for (size_t at = 0; array.Has(at, entry); at += entry) {
        const uint64_t tag = *dr.Word(at);
        const uint64_t value = *dr.Word(at + word);
        if (tag == elf::kDtNull)
            break;
        facts.hasDynamic = true;
        // As the loader keeps them: the last entry of a tag counts, NEEDED in order.
        switch (tag) {
        case elf::kDtNeeded:
            needed.push_back(value);
            break;
        case elf::kDtStrtab:
            strtab = value;
            break;
        case elf::kDtStrsz:
            strsz = value;
            break;
        case elf::kDtSoname:
            soname = value;
            break;
        case elf::kDtRpath:
            rpath = value;
            break;
        case elf::kDtRunpath:
            runpath = value;
            break;
        case elf::kDtFlags1:
            facts.flags1 = value;
            break;
        default:
            break;
        }
    }
    if (!strtab)
        return facts;
    const uint64_t tableSize = strsz ? *strsz : UINT64_MAX;
    // The table's bytes are read once, where they lie in the file, for all its strings.
    std::optional<AddressMap::Range> table = map.Find(*strtab);
    if (table && table->bytes > 0)
        source.Keep(table->offset, static_cast<size_t>(std::min<uint64_t>(table->bytes, tableSize)));
    auto string = [&](uint64_t offset, size_t limit) -> std::optional<std::string> {
        if (offset >= tableSize || *strtab > UINT64_MAX - offset)
            return std::nullopt;
        return StringAt(source, map, *strtab + offset,
                        static_cast<size_t>(std::min<uint64_t>({tableSize - offset, limit, SIZE_MAX})));
    };
    // One path list or name can be no longer than the file itself.
    const size_t limit = fileSize;
    if (soname)
        facts.soname = string(*soname, limit);
    // A RUNPATH makes the loader drop the RPATH: both are kept here, and the search applies the rule.
    if (rpath)
        facts.rpath = string(*rpath, limit);
    if (runpath)
        facts.runpath = string(*runpath, limit);
    // The names together can be no longer than the table holds: names that share bytes (one
    // string's tails) are cut there rather than read over and over.
    size_t budget = static_cast<size_t>(std::min<uint64_t>(tableSize, fileSize));
    std::unordered_set<uint64_t> seen;
    for (const uint64_t offset : needed) {
        if (!seen.insert(offset).second)
            continue;
        if (offset >= tableSize)
            continue;
        std::optional<std::string> name = string(offset, budget);
        if (!name) {
            // An unterminated name cost the bytes looked at.
            const uint64_t looked = std::min<uint64_t>(budget, tableSize - offset);
            if (looked >= budget) {
                facts.neededCut = true;
                break;
            }
            budget -= static_cast<size_t>(looked);
            continue;
        }
        if (name->size() + 1 > budget) {
            facts.neededCut = true;
            break;
        }
        budget -= name->size() + 1;
        facts.needed.push_back(std::move(*name));
    }
    return facts;
}
