#include "details/exe_image.h"
#include "details/version_info.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

using namespace pebuild;

namespace {

VersionTable EnglishStrings(std::vector<VersionString> strings)
{
    return VersionTable{"040904b0", std::move(strings)};
}

constexpr uint32_t kEnglishUnicode = 0x04B00409;

} // namespace

TEST(GetFileVersionText, FollowsFileThenProductVersionThenTheFileVersionString)
{
    VersionResource fileAndProduct = NumericVersion({4, 0, 0, 1380}, {9, 9, 9, 9});
    VersionResource productOnly = NumericVersion({0, 0, 0, 0}, {1, 0, 0, 2});
    VersionResource stringOnly;
    stringOnly.tables = {EnglishStrings({{"FileVersion", "1, 0, 0, 1"}})};
    stringOnly.translations = {kEnglishUnicode};
    VersionResource stringWithoutTranslation = stringOnly;
    stringWithoutTranslation.translations.clear();
    VersionResource translationWithoutString = stringOnly;
    translationWithoutString.tables = {EnglishStrings({{"ProductVersion", "1.0"}})};
    VersionResource stringOfAnotherTranslation = stringOnly;
    stringOfAnotherTranslation.translations = {0x04E40409, kEnglishUnicode}; // only the first counts
    VersionResource all65535 = NumericVersion({65535, 65535, 65535, 65535});
    VersionResource shortFixed = NumericVersion({1, 2, 3, 4});
    shortFixed.fixedLength = 28; // real files carry such blocks: read as far as they go
    VersionResource tinyFixed = shortFixed;
    tinyFixed.fixedLength = 4;
    VersionResource tinyFixedWithString = stringOnly;
    tinyFixedWithString.fixedLength = 4;
    VersionResource unsigned_ = NumericVersion({1, 2, 3, 4});
    unsigned_.signature = 0xFEEF04BC;
    VersionResource noFixed = stringOnly;
    noFixed.hasFixed = false;

    struct Case {
        const char* what;
        VersionResource version;
        win::HRESULT status;
        const char* text;
    };
    const Case cases[] = {
        {"file version", fileAndProduct, win::kOk, "4.0.0.1380"},
        {"product version only", productOnly, win::kOk, "1.0.0.2"},
        {"FileVersion string only", stringOnly, win::kOk, "1, 0, 0, 1"},
        {"string without a translation", stringWithoutTranslation, win::kFail, ""},
        {"translation without the string", translationWithoutString, win::kFail, ""},
        {"the string of another translation", stringOfAnotherTranslation, win::kFail, ""},
        {"all 65535", all65535, win::kOk, "65535.65535.65535.65535"},
        {"a 28-byte fixed block", shortFixed, win::kOk, "1.2.3.4"},
        {"a 4-byte fixed block: no versions, and no string", tinyFixed, win::kFail, ""},
        {"a 4-byte fixed block and the FileVersion string", tinyFixedWithString, win::kOk, "1, 0, 0, 1"},
        {"a fixed block without its signature", unsigned_, win::kOk, "1.2.3.4"},
        {"no fixed block", noFixed, win::kFail, ""},
    };
    testutil::TempDir dir;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = PeBuilder().Version(c.version).WriteTo(dir.path(), "app.exe");
        std::string text = "stale";
        EXPECT_EQ(GetFileVersionText(path, text), c.status);
        EXPECT_EQ(text, c.text);
    }
}

TEST(GetFileVersionText, FailsForFilesWithoutAVersionResource)
{
    testutil::TempDir dir;
    const std::string paths[] = {
        dir.write("readme.txt", "A text file has no version resource at all, whatever its length may be."),
        PeBuilder().Import("kernel32.dll").WriteTo(dir.path(), "plain.exe"),
        PeBuilder().Resource(6, 1, 0x409, {1, 2, 3, 4}).WriteTo(dir.path(), "strings.exe"),
        PeBuilder().VersionBlock({}).WriteTo(dir.path(), "empty.exe"),
        dir.file("missing.exe"),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        std::string text = "stale";
        EXPECT_EQ(GetFileVersionText(path, text), win::kFail);
        EXPECT_TRUE(Failed(GetFileVersionText(path, text)));
        EXPECT_EQ(text, "");
    }
}

TEST(VersionBlock, QueriesBySubBlockPath)
{
    VersionResource v = NumericVersion({1, 2, 3, 4}, {5, 6, 7, 8});
    v.tables = {
        EnglishStrings({{"CompanyName", "Orrindale"},
                        {"FileDescription", "Caf\xC3\xA9 \xF0\x9F\x98\x80 tool"}, // é and an emoji
                        {"Comments", ""},
                        {"CompanyName", "second of two"},
                        {"", "empty key"}}),
        {"040704b0", {{"CompanyName", "Deutsch"}}},
    };
    v.translations = {kEnglishUnicode, 0x04B00407};
    const CVersionBlock block(BuildVersionBlock(v));

    const std::optional<win::VS_FIXEDFILEINFO> fixed = block.QueryFixedFileInfo();
    ASSERT_TRUE(fixed);
    EXPECT_EQ(FormatVersion(fixed->dwFileVersionMS, fixed->dwFileVersionLS), "1.2.3.4");
    EXPECT_EQ(FormatVersion(fixed->dwProductVersionMS, fixed->dwProductVersionLS), "5.6.7.8");
    const std::vector<VersionTranslation> translations = block.QueryTranslations();
    ASSERT_EQ(translations.size(), 2u);
    EXPECT_EQ(translations[0].nLanguage, 0x0409);
    EXPECT_EQ(translations[0].nCodePage, 0x04B0);
    EXPECT_EQ(StringFileInfoPath(translations[0], "CompanyName"), "\\StringFileInfo\\040904b0\\CompanyName");

    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"\\StringFileInfo\\040904b0\\CompanyName", "Orrindale"}, // the first of duplicate keys
        {"\\stringfileinfo\\040904B0\\COMPANYNAME", "Orrindale"}, // keys match in any case
        {"\\StringFileInfo\\040904b0\\FileDescription", "Caf\xC3\xA9 \xF0\x9F\x98\x80 tool"},
        {"\\StringFileInfo\\040904b0\\Comments", ""}, // a stored terminator is a non-zero length
        {"\\StringFileInfo\\040704b0\\CompanyName", "Deutsch"},
        {"\\StringFileInfo\\040904b0\\ProductName", std::nullopt},
        {"\\StringFileInfo\\040904e4\\CompanyName", std::nullopt},
        {"\\StringFileInfo\\040904b0", std::nullopt}, // a table has no value of its own
        {"\\StringFileInfo\\040904b0\\CompanyName\\More", std::nullopt},
    };
    for (const auto& [path, value] : cases) {
        SCOPED_TRACE(path);
        EXPECT_EQ(block.QueryString(path), value);
    }
    EXPECT_FALSE(block.QueryValue("\\StringFileInfo"));
    EXPECT_TRUE(block.QueryValue("\\VarFileInfo\\Translation"));
}

TEST(VersionBlock, StringLengthsGivenInBytesReadTheSame)
{
    VersionResource v;
    v.tables = {EnglishStrings({{"FileVersion", "2.5"}, {"ProductName", "Tavrel"}})};
    v.translations = {kEnglishUnicode};
    v.stringLengthsInBytes = true;
    const CVersionBlock block(BuildVersionBlock(v));
    EXPECT_EQ(block.QueryString("\\StringFileInfo\\040904b0\\FileVersion"), "2.5");
    EXPECT_EQ(block.QueryString("\\StringFileInfo\\040904b0\\ProductName"), "Tavrel");
}

TEST(VersionBlock, AZeroValueLengthFailsTheQuery)
{
    VersionResource v;
    v.tables = {EnglishStrings({{"FileVersion", "1.0"}})};
    v.translations = {kEnglishUnicode};
    Bytes bytes = BuildVersionBlock(v);
    // Find the FileVersion node by its key and clear its wValueLength.
    const std::u16string key = u"FileVersion";
    const Bytes keyBytes = [&] {
        Bytes k;
        for (char16_t c : key)
            k.insert(k.end(), {uint8_t(c), uint8_t(c >> 8)});
        return k;
    }();
    const auto at = std::search(bytes.begin(), bytes.end(), keyBytes.begin(), keyBytes.end());
    ASSERT_NE(at, bytes.end());
    const size_t node = size_t(at - bytes.begin()) - 6;
    bytes[node + 2] = bytes[node + 3] = 0;
    const CVersionBlock block(bytes);
    EXPECT_FALSE(block.QueryString("\\StringFileInfo\\040904b0\\FileVersion"));
    std::string text;
    EXPECT_EQ(GetVersionText(block, text), win::kFail);
}

// Lengths that overrun their parent are cut to it, and a zero length ends the walk: no cut or
// damage of a real block reads past its end (the sanitizer build checks) or loops.
TEST(VersionBlock, DamagedBlocksNeverReadPastTheirEnd)
{
    VersionResource v = NumericVersion({1, 2, 3, 4});
    v.tables = {EnglishStrings({{"CompanyName", "Orrindale"}, {"FileVersion", "1.2.3.4"}})};
    v.translations = {kEnglishUnicode};
    const Bytes full = BuildVersionBlock(v);
    for (size_t cut = 0; cut <= full.size(); ++cut) {
        const CVersionBlock block(std::span<const uint8_t>(full).first(cut));
        std::string text;
        if (GetVersionText(block, text) == win::kOk) {
            EXPECT_EQ(text, "1.2.3.4");
        }
        block.QueryString("\\StringFileInfo\\040904b0\\FileVersion");
    }
    for (size_t at = 0; at + 1 < full.size(); at += 2) {
        for (const uint16_t value : {uint16_t(0), uint16_t(1), uint16_t(0xFFFF)}) {
            Bytes damaged = full;
            damaged[at] = uint8_t(value);
            damaged[at + 1] = uint8_t(value >> 8);
            const CVersionBlock block(damaged);
            std::string text;
            GetVersionText(block, text);
            block.QueryTranslations();
            block.QueryString("\\StringFileInfo\\040904b0\\CompanyName");
        }
    }
    // The root's own length cut to zero ends everything.
    Bytes zero = full;
    zero[0] = zero[1] = 0;
    EXPECT_FALSE(CVersionBlock(zero).QueryFixedFileInfo());
}

TEST(VersionBlock, PrefersVersionResourceOneAndReadsItFromAnImage)
{
    const Bytes other = BuildVersionBlock(NumericVersion({9, 9, 9, 9}));
    const Bytes one = BuildVersionBlock(NumericVersion({1, 0, 0, 0}));
    const Bytes image = PeBuilder().Resource(16, "NAMED", 0x409, other).Resource(16, 1, 0x409, one).Build();
    CExeImage exe;
    ASSERT_EQ(exe.OpenMemory(image), CExeImage::kReady);
    const std::optional<CVersionBlock> block = ReadVersionBlock(exe);
    ASSERT_TRUE(block);
    std::string text;
    EXPECT_EQ(GetVersionText(*block, text), win::kOk);
    EXPECT_EQ(text, "1.0.0.0");

    // A resource that states more than the block's own length holds the block alone: a size that
    // runs to the end of a large file copies no more than 64 KiB.
    Bytes padded = one;
    padded.resize(one.size() + 100000, 0xAB);
    const Bytes paddedImage = PeBuilder().Resource(16, 1, 0x409, padded).Build();
    ASSERT_EQ(exe.OpenMemory(paddedImage), CExeImage::kReady);
    EXPECT_EQ(ReadVersionBlock(exe)->Bytes().size(), one.size());
}
