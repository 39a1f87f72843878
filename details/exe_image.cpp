#include "details/exe_image.h"

namespace {

constexpr size_t kDosHeaderSize = 64;
constexpr size_t kLfarlcOffset = 0x18;
constexpr size_t kLfanewOffset = 0x3C;
constexpr size_t kFileHeaderSize = 20; // COFF file header after the 4-byte signature
constexpr size_t kSectionHeaderSize = 40;
constexpr uint16_t kMagicPe32Plus = 0x20B;

} // namespace

int CExeImage::Open(const std::string& path)
{
    Close();
    if (!m_mapped.Open(path))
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
    for (Directory& d : m_directories)
        d = {};
    m_sections.clear();
}

int CExeImage::Fail(int status, Fault fault)
{
    m_status = status;
    m_fault = fault;
    return status;
}

int CExeImage::Classify()
{
    if (m_file.Size() < kDosHeaderSize)
        return Fail(kNotPe, Fault::TooSmall);
    if (!m_file.Matches(0, "MZ"))
        return Fail(kNotPe, Fault::NoMz);
    if (*m_file.U16(kLfarlcOffset) < 0x40) {
        m_kind = Kind::Dos;
        return Fail(kNotPe, Fault::DosProgram);
    }
    const uint32_t lfanew = *m_file.U32(kLfanewOffset);
    if (lfanew > m_file.Size())
        return Fail(kNotPe, Fault::HeaderOutside);
    m_headerOffset = lfanew;
    if (m_file.Matches(lfanew, "LE"))
        m_kind = Kind::LE;
    else if (m_file.Matches(lfanew, "NE"))
        m_kind = Kind::NE;
    if (m_file.Matches(lfanew, std::string_view("PE\0\0", 4)))
        m_kind = Kind::PE;
    if (m_kind != Kind::PE)
        return Fail(kNotPe, Fault::NotPe);
    ReadPeHeaders();
    return Fail(kReady, Fault::None);
}

// Reads what the walk needs from the file header, the optional header and the section table. A
// structure that does not fit in the file is left out, as if the file did not have it.
void CExeImage::ReadPeHeaders()
{
    const ByteReader pe = m_file.Tail(static_cast<size_t>(m_headerOffset));
    m_machine = pe.U16(4).value_or(0);
    const uint16_t sectionCount = pe.U16(6).value_or(0);
    const std::optional<uint16_t> optionalSize = pe.U16(20);
    if (!optionalSize)
        return;

    const size_t optional = 4 + kFileHeaderSize;
    const std::optional<uint16_t> magic = pe.U16(optional);
    m_layout = magic == kMagicPe32Plus ? Layout::Pe32Plus : Layout::Pe32;
    const size_t countOffset = optional + (m_layout == Layout::Pe32Plus ? 108 : 92);
    const size_t firstDirectory = optional + (m_layout == Layout::Pe32Plus ? 112 : 96);
    const uint32_t directoryCount = pe.U32(countOffset).value_or(0);
    for (unsigned i = 0; i < kDirectoryCount && i < directoryCount; ++i) {
        const std::optional<uint32_t> rva = pe.U32(firstDirectory + 8 * i);
        const std::optional<uint32_t> size = pe.U32(firstDirectory + 8 * i + 4);
        if (!rva || !size)
            break;
        m_directories[i] = {*rva, *size, true};
    }

    const size_t table = optional + *optionalSize;
    m_sections.reserve(sectionCount);
    for (size_t i = 0; i < sectionCount; ++i) {
        const std::optional<ByteReader> header = pe.Sub(table + i * kSectionHeaderSize, kSectionHeaderSize);
        if (!header)
            break;
        const uint32_t virtualSize = *header->U32(8);
        const uint32_t rawSize = *header->U32(16);
        m_sections.push_back(
            {*header->U32(12), virtualSize < rawSize ? virtualSize : rawSize, *header->U32(20)});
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

int64_t CExeImage::RvaToFileOffset(uint32_t rva) const
{
    for (const Section& s : m_sections) {
        if (s.virtualAddress <= rva && rva - s.virtualAddress < s.extent)
            return static_cast<int64_t>(s.pointerToRawData) + (rva - s.virtualAddress);
    }
    return -1;
}

ByteReader CExeImage::RvaToPointer(uint32_t rva) const
{
    const int64_t offset = RvaToFileOffset(rva);
    if (offset < 0)
        return {};
    return m_file.Tail(static_cast<size_t>(offset));
}
