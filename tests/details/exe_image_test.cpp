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

// A hand-made image with sections whose extents test the translation's edges.
TEST(ExeImage, TranslatesAddressesThroughTheSectionTable)
{
    Bytes b = PeBuilder().Build();
    b.resize(0x640); // the second section's raw data runs past the end of the file
    const size_t table = kPeOffset + 24 + 224;
    b[kPeOffset + 6] = 4; // NumberOfSections
    const uint32_t sections[][4] = {
        // VirtualSize, VirtualAddress, SizeOfRawData, PointerToRawData
        {0x100, 0x1000, 0x200, 0x400}, // extent 0x100: the smaller of the two
        {0x300, 0x2000, 0x80, 0x600},  // extent 0x80
        {0, 0x3000, 0x200, 0x800},     // VirtualSize 0 matches nothing
        {0x100, 0x1000, 0x100, 0xA00}, // overlaps the first, which wins
    };
    for (size_t i = 0; i < 4; ++i)
        for (size_t f = 0; f < 4; ++f)
            b = Put32At(b, table + 40 * i + 8 + 4 * f, sections[i][f]);
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
    const std::pair<uint32_t, int64_t> cases[] = {
        {0x0FFF, -1},    {0x1000, 0x400}, {0x10FF, 0x4FF}, {0x1100, -1},     {0x2000, 0x600},
        {0x207F, 0x67F}, {0x2080, -1},    {0x3000, -1},    {0xFFFFFFFF, -1}, {0, -1},
    };
    for (const auto& [rva, offset] : cases) {
        SCOPED_TRACE(rva);
        EXPECT_EQ(image.RvaToFileOffset(rva), offset);
        // Offsets beyond the file give no pointer.
        const bool inFile = offset >= 0 && size_t(offset) < b.size();
        EXPECT_EQ(!image.RvaToPointer(rva).Empty(), inFile);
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
        {"a name running to the end of the file",
         PeBuilder().Import("a.dll").Import("b.dll").TruncateLastImportName(),
         {"a.dll"}},
        {"an empty name", PeBuilder().Import("").Import("b.dll"), {"", "b.dll"}},
        {"a name longer than any path",
         PeBuilder().Import("a.dll").Import(std::string(4097, 'x')).Import("c.dll"),
         {"a.dll"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Bytes b = c.builder.Build();
        CExeImage image;
        ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
        EXPECT_EQ(ReadImportNames(image), c.names);
    }
}

// Names may be long, but all of a module's names together are bounded: a table whose entries all
// point into one long name would otherwise copy it once per entry.
TEST(ImportNames, TheNamesOfOneModuleAreBoundedInAll)
{
    const std::string longest(4096, 'x');
    PeBuilder builder;
    for (int i = 0; i < 300; ++i)
        builder.Import(longest);
    const Bytes b = builder.Build();
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
    const std::vector<std::string> names = ReadImportNames(image);
    EXPECT_EQ(names.size(), (1u << 20) / (longest.size() + 1));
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
