// PE files that load but are built unlike a linker's output, and files built to cost a reader
// much: every reader gives the loader's answer, and its work stays bounded by the file's size
// (how long it takes is measured in bench/, not here).
#include "details/exe_image.h"
#include "details/icon_extract.h"
#include "details/icon_group.h"
#include "details/icon_image.h"
#include "details/import_names.h"
#include "details/module_list.h"
#include "details/resource_directory.h"
#include "details/user_language.h"
#include "details/version_info.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

using namespace pebuild;

namespace {

constexpr size_t kMostSections = 65535 - 2; // with .rsrc and .idata, the most a header can count

VersionResource Named(std::array<uint16_t, 4> file, const char* product)
{
    VersionResource v = NumericVersion(file);
    v.tables = {{"040904b0", {{"ProductName", product}}}};
    v.translations = {0x04B00409};
    return v;
}

std::string VersionText(const CExeImage& image, std::optional<uint16_t> user = std::nullopt)
{
    const std::optional<CVersionBlock> block = ReadVersionBlock(image, user);
    std::string text;
    if (block)
        GetVersionText(*block, text);
    return text;
}

} // namespace

// The import reader keeps its own DOS rule; the version and icon readers take what the loader
// takes, which never looks at e_lfarlc.
TEST(UnusualFiles, ADosRelocationOffsetOfZeroStillHasAVersionAndAnIcon)
{
    const Bytes b = PeBuilder()
                        .DosLfarlc(0)
                        .Import("kernel32.dll")
                        .Version(NumericVersion({1, 2, 3, 4}))
                        .IconGroup(1, {MakeDib(16, 16, 8, TestPattern)})
                        .Build();
    CExeImage image;
    EXPECT_EQ(image.OpenMemory(b), CExeImage::kNotPe);
    EXPECT_EQ(image.GetFault(), CExeImage::Fault::DosProgram);
    EXPECT_TRUE(image.IsLoaderPe());

    EXPECT_EQ(VersionText(image), "1.2.3.4");
    FileIcon icon;
    EXPECT_TRUE(ReadFileIcon(image, 16, icon));
    EXPECT_EQ(icon.nWidth, 16);

    testutil::TempDir dir;
    const std::string path = dir.file("old.exe");
    WriteFile(path, b);
    std::string text;
    EXPECT_EQ(GetFileVersionText(path, text), win::kOk);
    EXPECT_EQ(text, "1.2.3.4");
    EXPECT_TRUE(ExtractFirstIcon(path, false, icon));
    CModuleList modules;
    EXPECT_EQ(modules.Build(path), CModuleList::kNotPe);

    // Without the PE signature at e_lfanew the loader takes nothing either.
    Bytes noSignature = b;
    noSignature[kPeOffset] = 'X';
    CExeImage plain;
    plain.OpenMemory(noSignature);
    EXPECT_FALSE(plain.IsLoaderPe());
    EXPECT_EQ(VersionText(plain), "");
}

// The loader's language choice for the version resource: neutral, the user's language, its
// primary language with the neutral sub-language, US English, then the first.
TEST(UnusualFiles, TheVersionLanguageIsTheOneTheLoaderTakes)
{
    struct Case {
        const char* what;
        std::vector<uint16_t> languages; // in directory order (ascending, as stored)
        std::optional<uint16_t> user;
        uint16_t chosen;
    };
    const Case cases[] = {
        {"neutral before all", {0x0000, 0x0401, 0x0409}, 0x0407, 0x0000},
        {"the user's language", {0x0401, 0x0407, 0x0409}, 0x0407, 0x0407},
        {"the user's primary language, neutral sub-language", {0x0007, 0x0401, 0x0409}, 0x0807, 0x0007},
        {"another sub-language of the user's is not taken", {0x0401, 0x0409, 0x0807}, 0x0407, 0x0409},
        {"US English without a user language", {0x0401, 0x0409, 0x0411}, std::nullopt, 0x0409},
        {"else the first", {0x0401, 0x0411}, 0x0407, 0x0401},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PeBuilder builder;
        for (const uint16_t language : c.languages) {
            const std::string product = std::to_string(language);
            builder.Resource(16, 1, language, BuildVersionBlock(Named({1, 0, 0, language}, product.c_str())));
        }
        const Bytes b = builder.Build();
        CExeImage image;
        ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
        EXPECT_EQ(VersionText(image, c.user), FormatVersion(0x00010000, c.chosen));
        EXPECT_EQ(c.languages[ChooseResourceLanguage(c.languages, c.user)], c.chosen);
    }
}

TEST(UnusualFiles, LocaleNamesGiveWindowsLanguageIdentifiers)
{
    const std::pair<const char*, std::optional<uint16_t>> cases[] = {
        {"de_DE.UTF-8", 0x0407}, {"de_CH.UTF-8", 0x0807},   {"de", 0x0407},          {"en_US", 0x0409},
        {"en_GB.utf8", 0x0809},  {"pt_BR", 0x0416},         {"ar_EG.UTF-8", 0x0C01}, {"fr_FR@euro", 0x040C},
        {"C", std::nullopt},     {"C.UTF-8", std::nullopt}, {"POSIX", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [locale, id] : cases)
        EXPECT_EQ(LanguageIdOfLocale(locale), id) << locale;
}

// Imports that the loader finds where the section table alone does not say.
TEST(UnusualFiles, ImportsInTheHeadersOrInASectionOfVirtualSizeZeroAreRead)
{
    testutil::TempDir dir;
    PeBuilder().WriteTo(dir.path(), "kernel32.dll");
    const PeBuilder cases[] = {
        PeBuilder().Import("kernel32.dll").ImportsInHeaders(),
        PeBuilder().Import("kernel32.dll").ImportSectionVirtualSize(0),
    };
    for (const PeBuilder& builder : cases) {
        const std::string path = builder.WriteTo(dir.path(), "app.exe");
        CModuleList modules;
        ASSERT_EQ(modules.Build(path), CModuleList::kBuilt);
        EXPECT_EQ(modules.GetCount(), 2u);
        EXPECT_TRUE(modules.FindByName("kernel32.dll"));
    }
}

// The many-sections class: 65,535 section headers ahead of the real data, read by each reader.
TEST(UnusualFiles, EveryReaderReadsAFileOfTheMostSections)
{
    const Bytes b = PeBuilder()
                        .ExtraSections(kMostSections)
                        .Import("kernel32.dll")
                        .Import("user32.dll")
                        .Version(NumericVersion({5, 6, 7, 8}))
                        .IconGroup(1, {MakeDib(16, 16, 4, TestPattern), MakeDib(32, 32, 32, TestPattern)})
                        .Build();
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
    EXPECT_EQ(image.SectionCount(), 65535u);
    EXPECT_EQ(ReadImportNames(image), (std::vector<std::string>{"kernel32.dll", "user32.dll"}));
    EXPECT_EQ(VersionText(image), "5.6.7.8");
    FileIcon icon;
    ASSERT_TRUE(ReadFileIcon(image, 32, icon));
    EXPECT_EQ(icon.nWidth, 32);
}

// Shared resource directories (a DAG, not a loop) whose paths number the cube of their entries:
// a walk reads no more entries than the directory's bytes hold, and still finds what comes first.
TEST(UnusualFiles, SharedResourceDirectoriesCostNoMoreThanTheirBytes)
{
    constexpr size_t kFanout = 4000; // 64,000,000,000 paths in 96 KB
    const Bytes version = BuildVersionBlock(NumericVersion({1, 2, 3, 4}));
    const Bytes b = PeBuilder()
                        .ExtraSections(kMostSections - 1)
                        .RawResourceSection(BuildSharedResourceDag(16, kFanout, version))
                        .Build();
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(b), CExeImage::kReady);
    const CResourceDirectory resources(image);
    size_t leaves = 0;
    resources.ForEach([&](const ResourceItem&) { return ++leaves, true; });
    EXPECT_GT(leaves, 0u);
    EXPECT_LE(leaves, resources.MaxEntries());
    EXPECT_LT(resources.MaxEntries(), 4 * kFanout);
    EXPECT_EQ(VersionText(image), "1.2.3.4");

    const Bytes icons = PeBuilder()
                            .ExtraSections(kMostSections - 1)
                            .RawResourceSection(BuildSharedResourceDag(14, kFanout, Bytes{0, 0, 1, 0, 1, 0}))
                            .Build();
    ASSERT_EQ(image.OpenMemory(icons), CExeImage::kReady);
    FileIcon icon;
    EXPECT_FALSE(ReadFileIcon(image, 16, icon));
}

// A table of many entries that all share one name, in a file of the most sections: the walk
// reads the name a bounded number of times and lists the module once.
TEST(UnusualFiles, ManyImportsOfOneNameAreOneModule)
{
    testutil::TempDir dir;
    PeBuilder().WriteTo(dir.path(), "kernel32.dll");
    const std::string path = PeBuilder()
                                 .ExtraSections(kMostSections - 1)
                                 .Import("kernel32.dll")
                                 .Import("missing.dll")
                                 .SharedImportName(100000)
                                 .WriteTo(dir.path(), "app.exe");
    CModuleList modules;
    ASSERT_EQ(modules.Build(path), CModuleList::kBuilt);
    EXPECT_EQ(modules.GetCount(), 2u);
}

// Icon files too short for their own header, or for their first entry.
TEST(UnusualFiles, IconFilesCutInTheirHeaderHoldNoIcon)
{
    const Bytes one = BuildIcoFile({MakeDib(16, 16, 4, TestPattern)});
    for (const size_t length : {size_t(0), size_t(4), size_t(5), size_t(6), size_t(7), size_t(21)}) {
        SCOPED_TRACE(length);
        const Bytes cut(one.begin(), one.begin() + std::ptrdiff_t(length));
        FileIcon icon;
        EXPECT_FALSE(ReadIcoFileIcon(ByteReader(cut), 16, icon));
        const std::optional<std::vector<IconDirEntry>> entries =
            ReadIconDirectory(ByteReader(cut), IconDirKind::IcoFile);
        EXPECT_TRUE(!entries || entries->empty());
    }
}

// An icon file whose many entries all name one PNG without its end chunk: the attempts to decode
// it look at no more bytes than the file holds, and none succeeds.
TEST(UnusualFiles, ManyEntriesOfOneDamagedPngEndSoon)
{
    Bytes png = MakePng(4, 4);
    png.resize(png.size() - 12); // without IEND
    // Empty chunks up to the cap, so that looking for the end walks about 27,000 of them.
    while (png.size() + 12 < kMaxPngBytes) {
        const uint8_t chunk[12] = {0, 0, 0, 0, 't', 'E', 'X', 't', 0, 0, 0, 0};
        png.insert(png.end(), std::begin(chunk), std::end(chunk));
    }
    constexpr size_t kEntries = 20000;
    Bytes ico(pe::kIconDirHeaderSize + pe::kIcoFileEntrySize * kEntries, 0);
    ico[pe::kIconDirType] = 1;
    ico[pe::kIconDirCount] = uint8_t(kEntries);
    ico[pe::kIconDirCount + 1] = uint8_t(kEntries >> 8);
    const uint32_t offset = uint32_t(ico.size());
    for (size_t i = 0; i < kEntries; ++i) {
        const size_t at = pe::kIconDirHeaderSize + pe::kIcoFileEntrySize * i;
        for (int b = 0; b < 4; ++b) {
            ico[at + pe::kIconEntryBytesInRes + b] = uint8_t(png.size() >> (8 * b));
            ico[at + pe::kIconEntryIdOrOffset + b] = uint8_t(offset >> (8 * b));
        }
    }
    ico.insert(ico.end(), png.begin(), png.end());
    FileIcon icon;
    EXPECT_FALSE(ReadIcoFileIcon(ByteReader(ico), 16, icon));
}
