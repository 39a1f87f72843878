#pragma once
// An executable image read through a bounds-checked view: classifies a file as DOS, NE, LE or PE
// and, for PE images, translates relative virtual addresses as the loader maps them and reads the
// data directories in the layout that the optional header's magic names (PE32 or PE32+).
//
// Two classifications are kept: the import reader's own (a DOS header whose e_lfarlc is below
// 0x40 is a plain DOS program), and the loader's, which asks only for "MZ" and a PE signature at
// e_lfanew. The icon and version readers take what the loader takes.
#include "details/byte_reader.h"
#include "details/pe_layout.h"
#include "platform/mapped_file.h"
#include "platform/non_copyable.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CExeImage : private CNonCopyable {
  public:
    // Format status.
    enum Status : int {
        kReady = 0,      // a PE image is open
        kOpenFailed = 1, // opening or mapping the file failed
        kNotPe = 2,      // the file is not a PE image
    };
    enum class Kind { Unrecognised, Dos, NE, LE, PE };
    // Why an image is not ready; kinds alone cannot tell a short file from one without "MZ".
    enum class Fault {
        None,
        OpenFailed,
        TooSmall,      // under 64 bytes
        NoMz,          // no "MZ" signature
        DosProgram,    // e_lfarlc below 0x40
        HeaderOutside, // e_lfanew beyond the end of the file
        NotPe,         // NE, LE or an unknown signature at e_lfanew
    };
    enum class Layout { None, Pe32, Pe32Plus };

    static constexpr unsigned kDirectoryCount = pe::kDataDirectoryCount;
    static constexpr unsigned kImportDirectory = pe::kImportDirectory;
    static constexpr unsigned kResourceDirectory = pe::kResourceDirectory;

    CExeImage() = default;

    // Maps the file read-only and classifies it; returns the format status.
    int Open(const std::string& path);
    // The same for a file seen before as (device, inode): a final link is not followed, and a
    // file that is not that one fails to open.
    int OpenListed(const std::string& path, uint64_t device, uint64_t inode);
    // Classifies bytes held by the caller, who keeps them alive while the image is open.
    int OpenMemory(std::span<const uint8_t> data);
    void Close();

    int Status() const { return m_status; }
    Kind GetKind() const { return m_kind; }
    Fault GetFault() const { return m_fault; }
    bool IsPe() const { return m_status == kReady; }
    // True when the platform's loader would take the file as a PE image: "MZ", and the PE
    // signature at e_lfanew inside the file, whatever e_lfarlc holds. The headers are read then.
    bool IsLoaderPe() const { return m_loaderPe; }
    // File offset of the new header (e_lfanew), or -1 until it is known.
    // The bytes from the PE signature to the end of the file; empty unless the image is PE.
    ByteReader PeHeader() const
    {
        return IsPe() ? m_file.Tail(static_cast<size_t>(m_headerOffset)) : ByteReader();
    }
    // The whole file, also when it is not a PE image (the icon reader reads .ico files so).
    const ByteReader& File() const { return m_file; }

    uint16_t Machine() const { return m_machine; }
    Layout GetLayout() const { return m_layout; }

    // The data directory's Size: -1 for an index of 16 or more, 0 for a directory that the
    // optional header does not hold.
    int64_t GetDirectorySize(unsigned index) const;
    uint32_t GetDirectoryRva(unsigned index) const;
    // The bytes from the directory's address to the end of the file; empty when the index is out
    // of range, the address is 0 or it lies in no section.
    ByteReader GetDirectoryData(unsigned index) const;
    // The file offset of a relative virtual address as the loader maps it, or -1 when no file byte
    // backs it: an address below SizeOfHeaders is its own offset; a section covers VirtualSize
    // bytes (SizeOfRawData when that is 0) rounded up to SectionAlignment, and is backed by
    // SizeOfRawData rounded up to FileAlignment, cut at the end of the file and at what it covers,
    // from PointerToRawData (rounded down to 512 when FileAlignment is at least 512); the rest of
    // what it covers reads as zeros. Where sections overlap, the first in table order counts. An
    // image whose SectionAlignment is below the page size is mapped flat, as the loader does:
    // every address is its own file offset. A binary search over an index built once per image:
    // the cost does not grow with the number of lookups times the number of sections.
    int64_t RvaToFileOffset(uint32_t rva) const;
    size_t SectionCount() const { return m_sectionCount; }
    // The file bytes from the address to the end of what backs its stretch of the mapping (a read
    // never runs into the next section's bytes); empty when no file byte backs it.
    ByteReader RvaToPointer(uint32_t rva) const;
    // How many zero bytes the mapping holds from the address on, after the file bytes that
    // RvaToPointer gives (a section whose VirtualSize exceeds its raw data).
    uint64_t ZerosAfter(uint32_t rva) const;
    // Copies out.size() bytes from the address as the loader sees them, zeros where the mapping
    // is zero-filled; false when any of them is not mapped.
    bool ReadRva(uint32_t rva, std::span<uint8_t> out) const;
    // The 8-bit string at the address up to its terminator or maxLength bytes, as
    // ByteReader::BoundedCString; a string that runs to the end of the file bytes into a
    // zero-filled tail ends there.
    ByteReader::StringEnd RvaCString(uint32_t rva, size_t maxLength, std::string_view& text) const;

  private:
    // A stretch of addresses [begin, end) backed by file bytes from offset on up to rawEnd, by
    // zeros after it; the index holds them sorted and disjoint.
    struct Span {
        uint64_t begin;
        uint64_t rawEnd;
        uint64_t end;
        uint64_t offset;
    };
    const Span* SpanOf(uint32_t rva) const;
    struct Directory {
        uint32_t rva = 0;
        uint32_t size = 0;
        bool present = false;
    };

    int Classify();
    void ReadPeHeaders();
    void BuildSectionIndex(const ByteReader& table, size_t count, uint32_t fileAlignment,
                           uint32_t sectionAlignment);
    int Fail(int status, Fault fault);

    CMappedFile m_mapped;
    ByteReader m_file;
    int m_status = kOpenFailed;
    Kind m_kind = Kind::Unrecognised;
    Fault m_fault = Fault::OpenFailed;
    int64_t m_headerOffset = -1;
    uint16_t m_machine = 0;
    Layout m_layout = Layout::None;
    bool m_loaderPe = false;
    uint32_t m_headerExtent = 0; // SizeOfHeaders, cut at the end of the file
    Directory m_directories[kDirectoryCount];
    size_t m_sectionCount = 0;
    std::vector<Span> m_index;
};
