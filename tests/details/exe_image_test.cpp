#include "details/exe_image.h"
#include "details/import_names.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

using namespace pebuild;

namespace {

Bytes Patched(Bytes bytes, size_t at, std::initializer_list<uint8_t> patch)
{
    std::copy(patch.begin(), patch.end(), bytes.begin() + at);
    return bytes;
}

Bytes Put32At(Bytes bytes, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = uint8_t(v >> (8 * i));
    return bytes;
}

} // namespace

TEST(ExeImage, ClassifiesEveryKindOfFile)
{
    const Bytes pe = PeBuilder().Build();
    Bytes tiny(pe.begin(), pe.begin() + 63);
    struct Case {
        const char* what;
        Bytes bytes;
        int status;
        CExeImage::Kind kind;
        CExeImage::Fault fault;
    };
    using K = CExeImage::Kind;
    using F = CExeImage::Fault;
    const Case cases[] = {
        {"empty", {}, CExeImage::kNotPe, K::Unrecognised, F::TooSmall},
        {"under 64 bytes", tiny, CExeImage::kNotPe, K::Unrecognised, F::TooSmall},
        {"no MZ", Patched(pe, 0, {'Z', 'M'}), CExeImage::kNotPe, K::Unrecognised, F::NoMz},
        {"DOS program", Patched(pe, 0x18, {0x3F, 0}), CExeImage::kNotPe, K::Dos, F::DosProgram},
        {"NE", Patched(pe, kPeOffset, {'N', 'E'}), CExeImage::kNotPe, K::NE, F::NotPe},
        {"LE", Patched(pe, kPeOffset, {'L', 'E'}), CExeImage::kNotPe, K::LE, F::NotPe},
        {"PE without its zero bytes", Patched(pe, kPeOffset + 2, {'X'}), CExeImage::kNotPe, K::Unrecognised,
         F::NotPe},
        {"e_lfanew beyond the end", Put32At(pe, 0x3C, uint32_t(pe.size() + 1)), CExeImage::kNotPe,
         K::Unrecognised, F::HeaderOutside},
        {"e_lfanew at the very end", Put32At(pe, 0x3C, uint32_t(pe.size())), CExeImage::kNotPe,
         K::Unrecognised, F::NotPe},
        {"e_lfanew 2 bytes before the end", Put32At(pe, 0x3C, uint32_t(pe.size() - 2)), CExeImage::kNotPe,
         K::Unrecognised, F::NotPe},
        {"PE", pe, CExeImage::kReady, K::PE, F::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CExeImage image;
        EXPECT_EQ(image.OpenMemory(c.bytes), c.status);
        EXPECT_EQ(image.GetKind(), c.kind);
        EXPECT_EQ(image.GetFault(), c.fault);
        EXPECT_EQ(image.PeHeader().Empty(), c.status != CExeImage::kReady);
    }
}

TEST(ExeImage, OpenReportsFilesThatCannotBeOpened)
{
    testutil::TempDir dir;
    CExeImage image;
    EXPECT_EQ(image.Open(dir.file("missing.exe")), CExeImage::kOpenFailed);
    EXPECT_EQ(image.GetFault(), CExeImage::Fault::OpenFailed);
    EXPECT_EQ(image.Open(dir.path()), CExeImage::kOpenFailed); // a folder

    const std::string path = PeBuilder().Import("a.dll").WriteTo(dir.path(), "x.exe");
    ASSERT_EQ(image.Open(path), CExeImage::kReady);
    EXPECT_EQ(ReadImportNames(image), std::vector<std::string>{"a.dll"});
    image.Close();
    EXPECT_EQ(image.Status(), CExeImage::kOpenFailed);
    EXPECT_TRUE(image.File().Empty());
}

// A hand-made image whose sections test the loader's mapping at its edges: SizeOfHeaders 0x200,
// SectionAlignment 0x1000, a file of 0x1000 bytes, and FileAlignment 0x200 or 0x20.
TEST(ExeImage, TranslatesAddressesAsTheLoaderMapsThem)
{
    const uint32_t sections[][4] = {
        // VirtualSize, VirtualAddress, SizeOfRawData, PointerToRawData
        {0x100, 0x1000, 0x200, 0x400},   // the raw data counts beyond VirtualSize, up to the page
        {0x300, 0x2000, 0x80, 0x610},    // raw size rounded up; the offset rounded down to 512
        {0, 0x3000, 0x200, 0x800},       // VirtualSize 0 means SizeOfRawData
        {0x100, 0x1000, 0x100, 0xA00},   // overlaps the first, which wins
        {0x1000, 0x4000, 0x10000, 0xE00} // raw data cut at the end of the file
    };
    struct Case {
        uint32_t fileAlignment;
        std::vector<std::pair<uint32_t, int64_t>> lookups;
    };
    const Case cases[] = {
        {0x200,
         {{0, 0},
          {0x1FF, 0x1FF},
          {0x200, -1},
          {0x0FFF, -1},
          {0x1000, 0x400},
          {0x11FF, 0x5FF},
          {0x1200, -1},
          {0x2000, 0x600},
          {0x21FF, 0x7FF},
          {0x2200, -1},
          {0x3000, 0x800},
          {0x31FF, 0x9FF},
          {0x3200, -1},
          {0x4000, 0xE00},
          {0x41FF, 0xFFF},
          {0x4200, -1},
          {0xFFFFFFFF, -1}}},
        // Below 512 nothing is rounded down, and raw sizes round up to the smaller alignment.
        {0x20, {{0x2000, 0x610}, {0x207F, 0x68F}, {0x2080, -1}, {0x1000, 0x400}, {0x11FF, 0x5FF}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileAlignment);
        Bytes b = PeBuilder().Build();
        b.resize(0x1000);
        const size_t opt = kPeOffset + pe::kOptionalHeader;
        const size_t table = opt + 224;
        b = Put32At(b, opt + pe::kOptFileAlignment, c.fileAlignment);
        b = Put32At(b, opt + pe::kOptSizeOfHeaders, 0x200);
        b[kPeOffset + pe::kFileNumberOfSections] = uint8_t(std::size(sections));
        for (size_t i = 0; i < std::size(sections); ++i) {
            const size_t at = table + pe::kSectionHeaderSize * i;
            b = Put32At(b, at + pe::kSectionVirtualSize, sections[i][0]);
            b = Put32At(b, at + pe::kSectionVirtualAddress, sections[i][1]);
            b = Put32At(b, at + pe::kSectionSizeOfRawData, sections[i][2]);
            b = Put32At(b, at + pe::kSectionPointerToRawData, sections[i][3]);
        }
        CExeImage image;
        ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
        for (const auto& [rva, offset] : c.lookups) {
            SCOPED_TRACE(rva);
            EXPECT_EQ(image.RvaToFileOffset(rva), offset);
            EXPECT_EQ(!image.RvaToPointer(rva).Empty(), offset >= 0);
        }
    }
}

// Sections in any order and overlapping in any way: the index gives what a scan of the table in
// order gives, the first section that covers an address.
TEST(ExeImage, SectionIndexAgreesWithAScanInTableOrder)
{
    Bytes b = PeBuilder().Build();
    constexpr size_t kSections = 200;
    const size_t opt = kPeOffset + pe::kOptionalHeader;
    const size_t table = opt + 224;
    b.resize(table + pe::kSectionHeaderSize * kSections + 0x4000);
    b = Put32At(b, opt + pe::kOptSizeOfHeaders, 0);
    b[kPeOffset + pe::kFileNumberOfSections] = uint8_t(kSections);
    uint32_t seed = 12345;
    auto next = [&](uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % range;
    };
    struct Plain {
        uint32_t va, extent, offset;
    };
    std::vector<Plain> plain;
    for (size_t i = 0; i < kSections; ++i) {
        const uint32_t va = next(64) * 0x200, size = (1 + next(8)) * 0x200, raw = next(16) * 0x200;
        const size_t at = table + pe::kSectionHeaderSize * i;
        b = Put32At(b, at + pe::kSectionVirtualSize, size);
        b = Put32At(b, at + pe::kSectionVirtualAddress, va);
        b = Put32At(b, at + pe::kSectionSizeOfRawData, size);
        b = Put32At(b, at + pe::kSectionPointerToRawData, raw);
        // With SectionAlignment 0x1000 a section maps whole pages, but only its raw data is backed:
        // the rest of its pages read as zeros, which no other section's bytes show through.
        plain.push_back({va, size, raw});
    }
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
    for (uint32_t rva = 0; rva < 64 * 0x200 + 0x2000; rva += 0x80) {
        int64_t expected = -1;
        for (const Plain& p : plain)
            if (p.va <= rva && rva - p.va < ((p.extent + 0xFFF) & ~0xFFFu)) {
                expected = rva - p.va < p.extent ? int64_t(p.offset) + (rva - p.va) : -1;
                break;
            }
        ASSERT_EQ(image.RvaToFileOffset(rva), expected) << rva;
    }
}

// Imports as the loader maps them: a read stops where a section's raw data ends (zeros follow, not
// the next section's bytes), an import table running into a zero-filled tail is read on through
// its zeros, and an image whose SectionAlignment is below the page size is mapped flat.
TEST(ExeImage, ImportsAreReadFromTheMappingTheLoaderMakes)
{
    struct Section {
        uint32_t virtualSize, virtualAddress, rawSize, rawPointer;
    };
    struct Text {
        size_t at;
        std::string bytes; // written without a terminator of its own
    };
    struct Case {
        const char* what;
        size_t fileSize;
        uint32_t sectionAlignment;
        std::vector<Section> sections;
        uint32_t importRva;
        std::vector<std::pair<size_t, uint32_t>> words; // file offset, value
        std::vector<Text> texts;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"a name at a section's raw end stops there",
         0x800,
         0x1000,
         {{0x1000, 0x1000, 0x200, 0x400}, {0x200, 0x2000, 0x200, 0x600}},
         0x1000,
         {{0x400 + pe::kImportName, 0x11F8}},
         {{0x5F8, "abcdefgh"}, {0x600, std::string("XYZ\0", 4)}},
         {"abcdefgh"}},
        {"an import table whose tail lies in the zero-filled part",
         0x600,
         0x1000,
         {{0x1000, 0x1000, 0x200, 0x400}},
         0x11DC,
         {{0x5DC + pe::kImportName, 0x1100}, {0x5F0 + pe::kImportName, 0x1110}},
         {{0x500, std::string("a.dll\0", 6)}, {0x510, std::string("b.dll\0", 6)}},
         {"a.dll", "b.dll"}},
        {"SectionAlignment below the page size maps the file flat",
         0x600,
         0x200,
         {{0x200, 0x400, 0x200, 0x400}},
         0x500,
         {{0x500 + pe::kImportName, 0x580}},
         {{0x580, std::string("flat.dll\0", 9)}},
         {"flat.dll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes b = PeBuilder().Build();
        b.resize(c.fileSize);
        const size_t opt = kPeOffset + pe::kOptionalHeader;
        const size_t table = opt + 224;
        b = Put32At(b, opt + pe::kOptSectionAlignment, c.sectionAlignment);
        b = Put32At(b, opt + pe::kOptFileAlignment, 0x200);
        b = Put32At(b, opt + pe::kOptSizeOfHeaders, 0x200);
        b = Put32At(b, opt + pe::kOpt32DataDirectories + pe::kDataDirectorySize * pe::kImportDirectory,
                    c.importRva);
        b = Put32At(b, opt + pe::kOpt32DataDirectories + pe::kDataDirectorySize * pe::kImportDirectory + 4,
                    40);
        b[kPeOffset + pe::kFileNumberOfSections] = uint8_t(c.sections.size());
        for (size_t i = 0; i < c.sections.size(); ++i) {
            const size_t at = table + pe::kSectionHeaderSize * i;
            b = Put32At(b, at + pe::kSectionVirtualSize, c.sections[i].virtualSize);
            b = Put32At(b, at + pe::kSectionVirtualAddress, c.sections[i].virtualAddress);
            b = Put32At(b, at + pe::kSectionSizeOfRawData, c.sections[i].rawSize);
            b = Put32At(b, at + pe::kSectionPointerToRawData, c.sections[i].rawPointer);
        }
        for (const auto& [at, value] : c.words)
            b = Put32At(b, at, value);
        for (const Text& t : c.texts)
            std::copy(t.bytes.begin(), t.bytes.end(), b.begin() + static_cast<ptrdiff_t>(t.at));
        CExeImage image;
        ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
        EXPECT_EQ(ReadImportNames(image), c.names);
    }
}

TEST(ExeImage, ReadsDataDirectoriesInTheLayoutOfTheMagic)
{
    for (const bool plus : {false, true}) {
        SCOPED_TRACE(plus ? "PE32+" : "PE32");
        const BuiltImage built =
            PeBuilder().Pe32Plus(plus).Import("kernel32.dll").Import("user32.dll").BuildImage();
        CExeImage image;
        ASSERT_EQ(image.OpenMemory(built.bytes), CExeImage::kReady);
        EXPECT_EQ(image.GetLayout(), plus ? CExeImage::Layout::Pe32Plus : CExeImage::Layout::Pe32);
        EXPECT_EQ(image.Machine(), plus ? kMachineAmd64 : kMachineI386);
        EXPECT_EQ(image.GetDirectoryRva(CExeImage::kImportDirectory), built.importRva);
        EXPECT_EQ(image.GetDirectorySize(CExeImage::kImportDirectory), 60);
        EXPECT_EQ(image.GetDirectoryData(CExeImage::kImportDirectory).Data().data(),
                  image.File().Data().data() + built.importOffset);
        EXPECT_EQ(image.GetDirectorySize(16), -1);
        EXPECT_TRUE(image.GetDirectoryData(16).Empty());
        EXPECT_TRUE(image.GetDirectoryData(CExeImage::kResourceDirectory).Empty());
        EXPECT_EQ(ReadImportNames(image), (std::vector<std::string>{"kernel32.dll", "user32.dll"}));
    }
}

TEST(ExeImage, DirectoriesBeyondTheStatedCountAreAbsent)
{
    CExeImage image;
    const Bytes b = PeBuilder().Import("a.dll").DirectoryCount(1).Build();
    ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
    EXPECT_EQ(image.GetDirectorySize(CExeImage::kImportDirectory), 0);
    EXPECT_TRUE(ReadImportNames(image).empty());
}

TEST(ImportNames, EndWhereTheTableOrANameCannotBeRead)
{
    struct Case {
        const char* what;
        PeBuilder builder;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {"no import directory", PeBuilder(), {}},
        {"directory Size 0", PeBuilder().Import("a.dll").ImportDirectorySize(0), {}},
        {"a small Size still reads to the zero entry",
         PeBuilder().Import("a.dll").Import("b.dll").ImportDirectorySize(1),
         {"a.dll", "b.dll"}},
        {"a name in no section",
         PeBuilder().Import("a.dll").RawImport(0x7FFF0000).Import("c.dll"),
         {"a.dll"}},
        // The loader maps the section's last page whole: zeros follow the file's last byte.
        {"a name running to the end of the file ends in the mapping's zeros",
         PeBuilder().Import("a.dll").Import("b.dll").TruncateLastImportName(),
         {"a.dll", "b.dll"}},
        {"an empty name", PeBuilder().Import("").Import("b.dll"), {"", "b.dll"}},
        {"a name longer than any path is skipped",
         PeBuilder().Import("a.dll").Import(std::string(4097, 'x')).Import("c.dll"),
         {"a.dll", "c.dll"}},
        {"the longest name that a path can be",
         PeBuilder().Import(std::string(4096, 'x')).Import("c.dll"),
         {std::string(4096, 'x'), "c.dll"}},
        {"a name in the headers", PeBuilder().Import("a.dll").ImportsInHeaders(), {"a.dll"}},
        {"an import section of VirtualSize 0",
         PeBuilder().Import("a.dll").Import("b.dll").ImportSectionVirtualSize(0),
         {"a.dll", "b.dll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes b = c.builder.Build();
        CExeImage image;
        ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
        EXPECT_EQ(ReadImportNames(image), c.names);
    }
}

// Names may be long, but all of a module's names together are bounded by the file's size: a table
// whose entries all point at one long name would otherwise copy it once per entry. Names that are
// not shared never reach the bound.
TEST(ImportNames, TheNamesOfOneModuleAreBoundedByTheFileSize)
{
    const std::string longest(4096, 'x');
    PeBuilder distinct;
    for (int i = 0; i < 300; ++i)
        distinct.Import(longest);
    CExeImage image;
    const Bytes all = distinct.Build();
    ASSERT_EQ(image.OpenMemory(all), CExeImage::kReady);
    EXPECT_EQ(ReadImportNames(image).size(), 300u);

    const Bytes shared = PeBuilder().Import(longest).SharedImportName(20000).Build();
    ASSERT_EQ(image.OpenMemory(shared), CExeImage::kReady);
    const std::vector<std::string> names = ReadImportNames(image);
    EXPECT_EQ(names.size(), shared.size() / (longest.size() + 1));
    EXPECT_EQ(names.front(), longest);
}

TEST(ImportNames, ATableCutByTheEndOfTheFileEndsThere)
{
    Bytes b = PeBuilder().Import("a.dll").Import("b.dll").Build();
    CExeImage full;
    ASSERT_EQ(full.OpenMemory(b), CExeImage::kReady);
    const size_t table = size_t(full.RvaToFileOffset(full.GetDirectoryRva(CExeImage::kImportDirectory)));
    // Every cut of the file inside the table or the names reads no further than the cut.
    for (size_t cut = table; cut < b.size(); cut += 7) {
        const Bytes shorter(b.begin(), b.begin() + cut);
        CExeImage image;
        ASSERT_EQ(image.OpenMemory(shorter), CExeImage::kReady);
        EXPECT_LE(ReadImportNames(image).size(), 2u);
    }
}
