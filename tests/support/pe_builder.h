#pragma once
// Small PE images built byte by byte for tests and fuzz seeds: PE32 or PE32+, with an import
// directory, a version resource, icon groups and any other resource. Also version blocks, icon
// images (DIB and PNG) and .ico files on their own. Everything is laid out as a linker would
// (headers, then .rsrc, then .idata as the last section), with knobs for the faults that readers
// must survive.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pebuild {

using Bytes = std::vector<uint8_t>;

inline constexpr uint16_t kMachineI386 = 0x014C;
inline constexpr uint16_t kMachineAmd64 = 0x8664;
inline constexpr uint32_t kPeOffset = 0x80; // e_lfanew of every built image
inline constexpr uint16_t kLangEnglishUs = 0x0409;
inline constexpr uint16_t kCodePageUnicode = 0x04B0;

// ---- version resources ----
struct VersionString {
    std::string key;
    std::string value; // UTF-8, written as UTF-16
};
struct VersionTable {
    std::string key = "040904b0";
    std::vector<VersionString> strings;
};
struct VersionResource {
    // dwFileVersionMS, dwFileVersionLS, dwProductVersionMS, dwProductVersionLS
    std::array<uint32_t, 4> versions{};
    bool hasFixed = true;
    uint16_t fixedLength = 52; // the stated value length; fewer bytes are written when smaller
    uint32_t signature = 0xFEEF04BD;
    std::vector<VersionTable> tables;   // under StringFileInfo
    std::vector<uint32_t> translations; // language | code page << 16, under VarFileInfo
    bool stringLengthsInBytes = false;  // as some compilers write them
};
Bytes BuildVersionBlock(const VersionResource& version);
// A version with only numbers: file version a.b.c.d and product version e.f.g.h.
VersionResource NumericVersion(std::array<uint16_t, 4> file, std::array<uint16_t, 4> product = {});

// ---- icons ----
// A DIB icon image (header, palette, colour bits, AND mask) of 1, 4, 8, 16, 24 or 32 bits. pixel
// gives ARGB per pixel, top row first; alpha 0 sets the mask bit. Paletted depths take the
// colours in order of first use.
Bytes MakeDib(int width, int height, int bitCount, const std::function<uint32_t(int x, int y)>& pixel);
// A checkerboard-like pattern with a transparent top-left pixel; the default pixel function.
uint32_t TestPattern(int x, int y);
// A real PNG (8-bit RGBA, stored deflate) of the pattern.
Bytes MakePng(int width, int height, const std::function<uint32_t(int x, int y)>& pixel = TestPattern);
// An .ico file holding the images in order (each a DIB or a PNG from above).
Bytes BuildIcoFile(const std::vector<Bytes>& images);

// ---- images ----
// A resource type or name: a number or a string.
struct ResourceKey {
    ResourceKey(uint16_t id) : nId(id) {} // NOLINT: a number reads as the key
    ResourceKey(const char* name) : strName(name) {}
    ResourceKey(std::string name) : strName(std::move(name)) {}
    uint16_t nId = 0;
    std::string strName; // non-empty for a string key
};

struct BuiltImage {
    Bytes bytes;
    uint32_t importRva = 0;   // of the import directory, 0 without imports
    uint32_t resourceRva = 0; // of the resource directory, 0 without resources
    size_t importOffset = 0;  // file offsets of the same
    size_t resourceOffset = 0;
};

class PeBuilder {
  public:
    PeBuilder& Pe32Plus(bool on = true);
    PeBuilder& Machine(uint16_t machine);
    PeBuilder& Dll(bool on = true);

    PeBuilder& Import(std::string name);
    // An import entry whose Name is the given address, wherever that points.
    PeBuilder& RawImport(uint32_t nameRva);
    // The import directory's stated Size (by default that of the table).
    PeBuilder& ImportDirectorySize(uint32_t size);
    // The file ends right after the last import name's last character, without its terminator.
    PeBuilder& TruncateLastImportName(bool on = true);
    PeBuilder& DirectoryCount(uint32_t count);
    // The DOS header's e_lfarlc (0x40 by default; below it the import reader sees a DOS program).
    PeBuilder& DosLfarlc(uint16_t value);
    // As many extra section headers ahead of the real ones, each mapping a page of its own far
    // above them: the many-sections class (up to 65,535 headers in all).
    PeBuilder& ExtraSections(size_t count);
    // The import directory and its names lie in the headers, after the section table, at RVAs
    // below SizeOfHeaders, with no .idata section.
    PeBuilder& ImportsInHeaders(bool on = true);
    // The stated VirtualSize of the .idata section (0 means: take SizeOfRawData).
    PeBuilder& ImportSectionVirtualSize(uint32_t size);
    // As many more import entries after the others, all naming the last import's name.
    PeBuilder& SharedImportName(size_t copies);

    PeBuilder& Version(const VersionResource& version);
    PeBuilder& VersionBlock(Bytes block); // raw bytes as the RT_VERSION resource, id 1
    // An RT_GROUP_ICON resource and one RT_ICON per image (ids from 1 on, across groups).
    PeBuilder& IconGroup(ResourceKey name, const std::vector<Bytes>& images);
    PeBuilder& Resource(ResourceKey type, ResourceKey name, uint16_t language, Bytes data);
    // The resource section's bytes as given (a hand-made directory); rva is where it is loaded.
    PeBuilder& RawResourceSection(Bytes section, uint32_t rva = 0x1000);

    BuiltImage BuildImage() const;
    Bytes Build() const { return BuildImage().bytes; }
    // Writes the image to folder/name and returns that path.
    std::string WriteTo(const std::string& folder, const std::string& name) const;

    // The RVA of the resource section when it is not raw; the resource data lives there.
    static constexpr uint32_t kResourceRva = 0x1000;

  private:
    struct Res {
        ResourceKey type;
        ResourceKey name;
        uint16_t language;
        Bytes data;
    };
    struct ImportEntry {
        std::string name;
        std::optional<uint32_t> rawRva;
    };
    Bytes BuildResourceSection(uint32_t rva) const;

    bool m_pe32Plus = false;
    std::optional<uint16_t> m_machine;
    bool m_dll = false;
    std::vector<ImportEntry> m_imports;
    std::optional<uint32_t> m_importSize;
    bool m_truncateLastName = false;
    uint32_t m_directoryCount = 16;
    uint16_t m_lfarlc = 0x40;
    size_t m_extraSections = 0;
    bool m_importsInHeaders = false;
    std::optional<uint32_t> m_importVirtualSize;
    size_t m_sharedNameCopies = 0;
    std::vector<Res> m_resources;
    uint16_t m_nextIconId = 1;
    std::optional<Bytes> m_rawResources;
    uint32_t m_rawResourceRva = 0;
};

// A resource section (for RawResourceSection at rva) that shares its directories: a root of
// fanout entries of one type that all lead to one name directory of fanout entries (id 1), which
// all lead to one language directory of fanout entries, all naming one data entry of data. A walk
// that follows every path reads fanout^3 leaves from a section of about 24 * fanout bytes.
Bytes BuildSharedResourceDag(uint16_t type, size_t fanout, const Bytes& data, uint32_t rva = 0x1000);

// A resource section (for RawResourceSection at rva) of one resource of the type with no number:
// one string name of nameUnits units, with languages languages (1, 2, ...) all naming one data
// entry of data.
Bytes BuildLongNameLanguages(uint16_t type, size_t languages, size_t nameUnits, const Bytes& data,
                             uint32_t rva = 0x1000);

// Writes bytes to a file, replacing it.
void WriteFile(const std::string& path, const Bytes& bytes);
// Makes the file length bytes long without writing them (a hole the file system does not store);
// with section named, that section's raw data and VirtualSize are stretched to the new end first,
// so the padding lies inside it.
void ExtendSparse(const std::string& path, size_t length, const char* section = nullptr);

} // namespace pebuild
