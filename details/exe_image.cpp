#include "details/exe_image.h"

#include <algorithm>
#include <cstdint>
#include <queue>

namespace {

bool IsPowerOfTwo(uint32_t value)
{
    return value != 0 && (value & (value - 1)) == 0;
}

// Rounds up to a power-of-two alignment; other alignments (which the loader refuses) round nothing.
uint64_t AlignUp(uint64_t value, uint32_t alignment)
{
    if (!IsPowerOfTwo(alignment))
        return value;
    return (value + alignment - 1) & ~uint64_t(alignment - 1);
}

} // namespace

int CExeImage::Open(const std::string& path)
{
    Close();
    if (!m_mapped.Open(path))
        return Fail(kOpenFailed, Fault::OpenFailed);
    m_file = ByteReader(m_mapped.Data());
    return Classify();
}

int CExeImage::OpenListed(const std::string& path, uint64_t device, uint64_t inode)
{
    Close();
    if (!m_mapped.OpenListed(path, device, inode))
        return Fail(kOpenFailed, Fault::OpenFailed);
    m_file = ByteReader(m_mapped.Data());
    return Classify();
}

int CExeImage::OpenMemory(std::span<const uint8_t> data)
{
    Close();
    m_file = ByteReader(data);
    return Classify();
}

void CExeImage::Close()
{
    m_mapped.Close();
    m_file = {};
    m_status = kOpenFailed;
    m_kind = Kind::Unrecognised;
    m_fault = Fault::OpenFailed;
    m_headerOffset = -1;
    m_machine = 0;
    m_layout = Layout::None;
    m_loaderPe = false;
    m_headerExtent = 0;
    for (Directory& d : m_directories)
        d = {};
    m_sectionCount = 0;
    m_index.clear();
}

int CExeImage::Fail(int status, Fault fault)
{
    m_status = status;
    m_fault = fault;
    return status;
}

int CExeImage::Classify()
{
    const std::optional<ByteRecord<pe::kDosHeaderSize>> dos = m_file.Record<pe::kDosHeaderSize>(0);
    if (!dos)
        return Fail(kNotPe, Fault::TooSmall);
    if (!m_file.Matches(pe::kDosMagic, "MZ"))
        return Fail(kNotPe, Fault::NoMz);
    const uint32_t lfanew = dos->U32<pe::kDosLfanew>();
    const bool dosProgram = dos->U16<pe::kDosLfarlc>() < pe::kNewExeLfarlc;
    if (lfanew <= m_file.Size() && m_file.Matches(lfanew, std::string_view("PE\0\0", pe::kSignatureSize))) {
        // The loader's view, which the e_lfarlc rule below does not change.
        m_loaderPe = true;
        m_headerOffset = lfanew;
        ReadPeHeaders();
    }
    if (dosProgram) {
        m_kind = Kind::Dos;
        return Fail(kNotPe, Fault::DosProgram);
    }
    if (lfanew > m_file.Size())
        return Fail(kNotPe, Fault::HeaderOutside);
    m_headerOffset = lfanew;
    if (m_file.Matches(lfanew, "LE"))
        m_kind = Kind::LE;
    else if (m_file.Matches(lfanew, "NE"))
        m_kind = Kind::NE;
    if (m_loaderPe)
        m_kind = Kind::PE;
    if (m_kind != Kind::PE)
        return Fail(kNotPe, Fault::NotPe);
    return Fail(kReady, Fault::None);
}

// Reads what the walk needs from the file header, the optional header and the section table. A
// structure that does not fit in the file is left out, as if the file did not have it.
void CExeImage::ReadPeHeaders()
{
    const ByteReader pe = m_file.Tail(static_cast<size_t>(m_headerOffset));
    const std::optional<ByteRecord<pe::kOptionalHeader>> file = pe.Record<pe::kOptionalHeader>(0);
    if (!file)
        return;
    m_machine = file->U16<pe::kFileMachine>();
    const uint16_t sectionCount = file->U16<pe::kFileNumberOfSections>();
    const uint16_t optionalSize = file->U16<pe::kFileSizeOfOptionalHeader>();

    const ByteReader optional = pe.Tail(pe::kOptionalHeader);
    m_layout = optional.U16(pe::kOptMagic) == pe::kMagicPe32Plus ? Layout::Pe32Plus : Layout::Pe32;
    const bool plus = m_layout == Layout::Pe32Plus;
    const size_t countOffset = plus ? pe::kOpt64NumberOfRvaAndSizes : pe::kOpt32NumberOfRvaAndSizes;
    const size_t firstDirectory = plus ? pe::kOpt64DataDirectories : pe::kOpt32DataDirectories;
    const uint32_t directoryCount = optional.U32(countOffset).value_or(0);
    for (unsigned i = 0; i < kDirectoryCount && i < directoryCount; ++i) {
        const auto entry =
            optional.Record<pe::kDataDirectorySize>(firstDirectory + pe::kDataDirectorySize * i);
        if (!entry)
            break;
        m_directories[i] = {entry->U32<pe::kDataDirectoryRva>(), entry->U32<pe::kDataDirectoryLength>(),
                            true};
    }
    const uint32_t fileAlignment = optional.U32(pe::kOptFileAlignment).value_or(0);
    const uint32_t sectionAlignment = optional.U32(pe::kOptSectionAlignment).value_or(0);
    const uint32_t sizeOfHeaders = optional.U32(pe::kOptSizeOfHeaders).value_or(0);
    m_headerExtent = static_cast<uint32_t>(std::min<uint64_t>(sizeOfHeaders, m_file.Size()));

    // The table holds no more headers than fit in the file, however many the count claims.
    const ByteReader table = pe.Tail(pe::kOptionalHeader + optionalSize);
    const size_t fitting = table.Size() / pe::kSectionHeaderSize;
    BuildSectionIndex(table, std::min<size_t>(sectionCount, fitting), fileAlignment, sectionAlignment);
}

// Sorts the sections by address and splits them into disjoint stretches, each owned by the first
// section in table order that covers it: a sweep over the section starts and ends with a heap of
// the open sections, O(n log n) for n sections and at most 2n stretches.
void CExeImage::BuildSectionIndex(const ByteReader& table, size_t count, uint32_t fileAlignment,
                                  uint32_t sectionAlignment)
{
    m_sectionCount = count;
    const uint64_t fileSize = m_file.Size();
    if (IsPowerOfTwo(sectionAlignment) && sectionAlignment < pe::kPageSize) {
        // The loader maps such an image as the file lies, sections and all.
        if (fileSize != 0)
            m_index.push_back({0, fileSize, fileSize, 0});
        return;
    }
    struct Section {
        uint64_t begin;
        uint64_t backedEnd;
        uint64_t end;
        uint64_t offset;
        size_t order;
    };
    std::vector<Section> sections;
    sections.reserve(count);
    for (size_t i = 0; i < count; ++i) {
        const auto header = table.Record<pe::kSectionHeaderSize>(i * pe::kSectionHeaderSize);
        if (!header)
            break;
        const uint32_t virtualSize = header->U32<pe::kSectionVirtualSize>();
        const uint32_t virtualAddress = header->U32<pe::kSectionVirtualAddress>();
        const uint32_t rawSize = header->U32<pe::kSectionSizeOfRawData>();
        uint64_t pointer = header->U32<pe::kSectionPointerToRawData>();
        if (fileAlignment >= pe::kMinFileAlignment)
            pointer &= ~uint64_t(pe::kMinFileAlignment - 1);
        const uint64_t mapped = AlignUp(virtualSize != 0 ? virtualSize : rawSize, sectionAlignment);
        const uint64_t backed =
            pointer >= fileSize ? 0 : std::min(AlignUp(rawSize, fileAlignment), fileSize - pointer);
        if (mapped == 0)
            continue;
        sections.push_back(
            {virtualAddress, virtualAddress + std::min(mapped, backed), virtualAddress + mapped, pointer, i});
    }

    std::vector<uint64_t> edges;
    edges.reserve(sections.size() * 2);
    for (const Section& s : sections) {
        edges.push_back(s.begin);
        edges.push_back(s.end);
    }
    std::sort(edges.begin(), edges.end());
    edges.erase(std::unique(edges.begin(), edges.end()), edges.end());
    std::sort(sections.begin(), sections.end(),
              [](const Section& a, const Section& b) { return a.begin < b.begin; });

    // The open sections by table order, earliest on top; ended ones leave lazily.
    auto later = [&](size_t a, size_t b) { return sections[a].order > sections[b].order; };
    std::priority_queue<size_t, std::vector<size_t>, decltype(later)> open(later);
    size_t next = 0;
    size_t lastOwner = SIZE_MAX;
    for (size_t e = 0; e + 1 < edges.size(); ++e) {
        const uint64_t begin = edges[e];
        const uint64_t end = edges[e + 1];
        while (next < sections.size() && sections[next].begin <= begin)
            open.push(next++);
        while (!open.empty() && sections[open.top()].end <= begin)
            open.pop();
        if (open.empty()) {
            lastOwner = SIZE_MAX;
            continue;
        }
        const size_t ownerIndex = open.top();
        const Section& owner = sections[ownerIndex];
        const uint64_t rawEnd = std::clamp(owner.backedEnd, begin, end);
        if (!m_index.empty() && lastOwner == ownerIndex && m_index.back().end == begin) {
            m_index.back().end = end; // the same section goes on
            if (m_index.back().rawEnd == begin)
                m_index.back().rawEnd = rawEnd;
        } else {
            m_index.push_back({begin, rawEnd, end, owner.offset + (begin - owner.begin)});
        }
        lastOwner = ownerIndex;
    }
}

int64_t CExeImage::GetDirectorySize(unsigned index) const
{
    if (index >= kDirectoryCount)
        return -1;
    return m_directories[index].size;
}

uint32_t CExeImage::GetDirectoryRva(unsigned index) const
{
    return index < kDirectoryCount ? m_directories[index].rva : 0;
}

ByteReader CExeImage::GetDirectoryData(unsigned index) const
{
    if (index >= kDirectoryCount || m_directories[index].rva == 0)
        return {};
    return RvaToPointer(m_directories[index].rva);
}

const CExeImage::Span* CExeImage::SpanOf(uint32_t rva) const
{
    const auto after = std::upper_bound(m_index.begin(), m_index.end(), rva,
                                        [](uint64_t value, const Span& s) { return value < s.begin; });
    if (after == m_index.begin())
        return nullptr;
    const Span& span = *(after - 1);
    return rva < span.end ? &span : nullptr;
}

int64_t CExeImage::RvaToFileOffset(uint32_t rva) const
{
    if (const Span* span = SpanOf(rva))
        return rva < span->rawEnd ? static_cast<int64_t>(span->offset + (rva - span->begin)) : -1;
    // The headers are mapped at address 0 as they lie in the file.
    if (rva < m_headerExtent)
        return rva;
    return -1;
}

ByteReader CExeImage::RvaToPointer(uint32_t rva) const
{
    if (const Span* span = SpanOf(rva)) {
        if (rva >= span->rawEnd)
            return {};
        return m_file.Clamp(static_cast<size_t>(span->offset + (rva - span->begin)),
                            static_cast<size_t>(span->rawEnd - rva));
    }
    if (rva < m_headerExtent)
        return m_file.Clamp(rva, m_headerExtent - rva);
    return {};
}

uint64_t CExeImage::ZerosAfter(uint32_t rva) const
{
    const Span* span = SpanOf(rva);
    if (!span)
        return 0;
    return span->end - std::max<uint64_t>(rva, span->rawEnd);
}

bool CExeImage::ReadRva(uint32_t rva, std::span<uint8_t> out) const
{
    size_t done = 0;
    while (done < out.size()) {
        const uint64_t at = uint64_t(rva) + done;
        if (at > UINT32_MAX)
            return false;
        const ByteReader bytes = RvaToPointer(static_cast<uint32_t>(at));
        const uint64_t zeros = ZerosAfter(static_cast<uint32_t>(at));
        if (bytes.Empty() && zeros == 0)
            return false;
        const size_t copied = std::min(bytes.Size(), out.size() - done);
        std::copy_n(bytes.Data().begin(), copied, out.begin() + static_cast<ptrdiff_t>(done));
        done += copied;
        const size_t zeroed = static_cast<size_t>(std::min<uint64_t>(zeros, out.size() - done));
        std::fill_n(out.begin() + static_cast<ptrdiff_t>(done), zeroed, uint8_t(0));
        done += zeroed;
    }
    return true;
}

ByteReader::StringEnd CExeImage::RvaCString(uint32_t rva, size_t maxLength, std::string_view& text) const
{
    const ByteReader bytes = RvaToPointer(rva);
    const ByteReader::StringEnd end = bytes.BoundedCString(0, maxLength, text);
    if (end != ByteReader::StringEnd::PastEnd)
        return end;
    if (ZerosAfter(rva) == 0)
        return end;
    // The file bytes end inside the mapping: the zero after them ends the string.
    text = std::string_view(reinterpret_cast<const char*>(bytes.Data().data()), bytes.Size());
    return text.size() <= maxLength ? ByteReader::StringEnd::Terminated : ByteReader::StringEnd::TooLong;
}
