#include "details/exe_image.h"
#include "details/icon_extract.h"
#include "details/icon_group.h"
#include "details/icon_image.h"
#include "details/type_icon.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

using namespace pebuild;

namespace {

// A pattern of as many colours as the smallest depth holds: black and white with a hole.
uint32_t TwoColours(int x, int y)
{
    // In a one-bit image this transparent pixel can only come from the mask, since such an image
    // has no alpha.
    if (x == 1 && y == 0)
        return 0;
    return (x + y) % 2 ? 0xFFFFFFFF : 0xFF000000;
}

uint32_t HalfAlpha(int x, int y)
{
    // Half transparent in the four left columns, opaque elsewhere. Green rises with x and blue
    // with y: (1,1) gives 0x80001010 and (5,2) gives 0xFF005020.
    return (x < 4 ? 0x80000000u : 0xFF000000u) | uint32_t(x * 16) << 8 | uint32_t(y * 16);
}

FileIcon Decode(const Bytes& image)
{
    FileIcon icon;
    EXPECT_TRUE(DecodeIconImage(ByteReader(image), icon));
    return icon;
}

} // namespace

TEST(IconImage, DecodesEveryDepthToArgbWithItsMask)
{
    struct Case {
        int bits;
        uint32_t (*pixel)(int, int);
    };
    const Case cases[] = {
        {1, TwoColours}, {4, TestPattern}, {8, TestPattern}, {24, TestPattern}, {32, HalfAlpha}};
    for (const Case& c : cases) {
        for (const int side : {16, 13}) { // 13: rows padded to four bytes
            SCOPED_TRACE(testing::Message() << c.bits << " bits, side " << side);
            const FileIcon icon = Decode(MakeDib(side, side, c.bits, c.pixel));
            ASSERT_EQ(icon.nWidth, side);
            ASSERT_EQ(icon.nHeight, side);
            ASSERT_EQ(icon.argb.size(), size_t(side * side));
            for (int y = 0; y < side; ++y)
                for (int x = 0; x < side; ++x) {
                    // A fully transparent pixel must come out as 0, whatever colour it was drawn
                    // with.
                    const uint32_t want = c.pixel(x, y);
                    ASSERT_EQ(icon.argb[size_t(y * side + x)], (want >> 24) == 0 ? 0u : want)
                        << x << "," << y;
                }
        }
    }
    // 16 bits keep five bits a channel.
    const FileIcon sixteen = Decode(MakeDib(8, 8, 16, [](int, int) { return 0xFFF80800u; }));
    // Index 9 is pixel (1,1). Five bits are stretched over the full range of eight: red 31 becomes
    // 0xFF, not 0xF8, and green 1 becomes 8.
    EXPECT_EQ(sixteen.argb[9], 0xFFFF0800u);
}

TEST(IconImage, ThirtyTwoBitsWithoutAlphaUseTheMask)
{
    Bytes dib = MakeDib(16, 16, 32, [](int x, int y) { return x == 0 && y == 0 ? 0u : 0xFF123456u; });
    // The pixels start after the 40-byte header, four bytes each with alpha as the fourth. With no
    // alpha set at all, visible pixels must still come out opaque.
    for (size_t i = 0; i < 16 * 16; ++i)
        dib[40 + 4 * i + 3] = 0; // alpha zero everywhere; the mask hides one pixel
    const FileIcon icon = Decode(dib);
    EXPECT_EQ(icon.argb[0], 0u);
    EXPECT_EQ(icon.argb[1], 0xFF123456u);
}

TEST(IconImage, RefusesDamagedImagesAndKeepsPngAsBytes)
{
    const Bytes png = MakePng(256, 256);
    const FileIcon kept = Decode(png);
    EXPECT_EQ(kept.nWidth, 256);
    EXPECT_EQ(kept.png, png);
    EXPECT_TRUE(kept.argb.empty());
    // Bytes after the end chunk (a resource size that runs on to the end of the file) are not kept.
    Bytes trailing = png;
    trailing.resize(png.size() + 4096, 0xAB);
    EXPECT_EQ(Decode(trailing).png, png);

    Bytes huge = MakeDib(16, 16, 8, TestPattern);
    // The width is little-endian at offset 4, so 0x10 in its second byte adds 4096 to 16.
    huge[5] = 0x10; // width 4112
    Bytes compressed = MakeDib(16, 16, 8, TestPattern);
    compressed[16] = 1; // BI_RLE8
    const Bytes dib = MakeDib(16, 16, 8, TestPattern);
    // The mask has 16 rows of one bit a pixel, each padded to 4 bytes: 64 bytes. The other 64 are
    // four colour rows of 16 bytes.
    const Bytes cut(dib.begin(), dib.end() - 64 - 16 * 4); // without the mask and part of the colours
    Bytes hugePng = MakePng(4, 4);
    hugePng[16 + 2] = 0x10;                         // width 1,048,580
    const Bytes noEnd(png.begin(), png.end() - 12); // without the IEND chunk
    // A 256-pixel PNG stored without compression is kept (above); a longer one is refused.
    const Bytes longPng = MakePng(300, 300);
    ASSERT_GT(longPng.size(), kMaxPngBytes);
    for (const Bytes& bad :
         {huge, compressed, cut, Bytes(png.begin(), png.begin() + 20), hugePng, noEnd, longPng, Bytes{}}) {
        FileIcon icon;
        EXPECT_FALSE(DecodeIconImage(ByteReader(bad), icon));
    }
    // Without its mask an image still shows.
    FileIcon icon;
    // Only the 64 mask bytes are missing here; all the colours are present, unlike in cut.
    EXPECT_TRUE(DecodeIconImage(ByteReader(std::span(dib).first(dib.size() - 64)), icon));
}

TEST(IconGroup, ChoosesTheNearestSizeThenTheMostColours)
{
    const std::vector<Bytes> images = {
        MakeDib(32, 32, 4, TestPattern), MakeDib(16, 16, 4, TestPattern), MakeDib(32, 32, 32, HalfAlpha),
        MakeDib(16, 16, 8, TestPattern), MakeDib(48, 48, 32, HalfAlpha),  MakePng(256, 256),
    };
    const Bytes exe = PeBuilder().IconGroup(1, images).Build();
    const Bytes ico = BuildIcoFile(images);
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(exe), CExeImage::kReady);
    struct Case {
        int side;
        int width;
        uint32_t pixel11; // tells which image was taken
    };
    // 40 is as far from 32 as from 48, and the larger one wins. 200 is nearer to 256 than to 48;
    // that image is a PNG, so its pixel value is not looked at. At 32, HalfAlpha tells the 32-bit
    // image from the 4-bit one.
    const Case cases[] = {
        {16, 16, TestPattern(1, 1)}, {32, 32, HalfAlpha(1, 1)}, {40, 48, HalfAlpha(1, 1)}, {200, 256, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        FileIcon fromExe, fromIco;
        ASSERT_TRUE(ReadFirstPeIcon(image, c.side, fromExe));
        ASSERT_TRUE(ReadIcoFileIcon(ByteReader(ico), c.side, fromIco));
        for (const FileIcon* icon : {&fromExe, &fromIco}) {
            EXPECT_EQ(icon->nWidth, c.width);
            if (icon->png.empty()) {
                EXPECT_EQ(icon->argb[size_t(icon->nWidth) + 1], c.pixel11);
            }
        }
        EXPECT_EQ(fromExe.argb, fromIco.argb);
    }
}

TEST(IconGroup, TakesTheFirstGroupInDirectoryOrderAndSkipsBrokenEntries)
{
    const Bytes red = MakeDib(16, 16, 24, [](int, int) { return 0xFFFF0000u; });
    const Bytes green = MakeDib(16, 16, 24, [](int, int) { return 0xFF00FF00u; });
    const Bytes blue = MakeDib(32, 32, 24, [](int, int) { return 0xFF0000FFu; });
    Bytes broken = MakeDib(16, 16, 32, TestPattern);
    broken[14] = 7; // an impossible depth: the next best entry is taken
    // String names come before numbers in a resource directory, so MAINICON is the first group
    // although it was added second. Red then shows two things at once: green would mean another
    // group, blue the wrong size.
    const Bytes exe = PeBuilder()
                          .IconGroup(2, {green})
                          .IconGroup("MAINICON", {broken, red, blue})
                          .IconGroup(1, {green})
                          .Build();
    CExeImage image;
    ASSERT_EQ(image.OpenMemory(exe), CExeImage::kReady);
    FileIcon icon;
    ASSERT_TRUE(ReadFirstPeIcon(image, 16, icon));
    EXPECT_EQ(icon.argb[0], 0xFFFF0000u);
    const std::optional<std::vector<IconDirEntry>> entries = ReadFirstIconGroup(image);
    ASSERT_TRUE(entries);
    // The broken image still counts, as its entry in the group is intact.
    ASSERT_EQ(entries->size(), 3u);
    EXPECT_EQ((*entries)[2].bWidth, 32);
    EXPECT_EQ((*entries)[2].wBitCount, 24);
    EXPECT_EQ((*entries)[2].dwBytesInRes, blue.size());
}

TEST(ExtractFirstIcon, ReadsExecutablesAndIconFiles)
{
    testutil::TempDir dir;
    const std::vector<Bytes> images = {MakeDib(16, 16, 8, TestPattern), MakeDib(32, 32, 32, HalfAlpha)};
    const std::string exe = PeBuilder().Pe32Plus().IconGroup(1, images).WriteTo(dir.path(), "app.exe");
    const std::string ico = dir.file("app.ico");
    WriteFile(ico, BuildIcoFile(images));
    const std::string plain = PeBuilder().WriteTo(dir.path(), "plain.exe");
    const std::string text = dir.write("text.ico", "not an icon, only a few words of text in a file");
    for (const std::string& path : {exe, ico}) {
        SCOPED_TRACE(path);
        for (const bool large : {false, true}) {
            FileIcon icon;
            ASSERT_TRUE(ExtractFirstIcon(path, large, icon));
            EXPECT_EQ(icon.nWidth, large ? 32 : 16);
            EXPECT_EQ(icon.nStockId, 0);
        }
    }
    for (const std::string& path : {plain, text, dir.file("missing.exe")}) {
        FileIcon icon;
        // A value set beforehand shows that a failed call clears the icon and does not just leave
        // it alone.
        icon.nStockId = 5;
        EXPECT_FALSE(ExtractFirstIcon(path, false, icon));
        EXPECT_TRUE(icon.IsNull());
    }

    // The file type table shows a program's own icon, else the stock application icon.
    std::string description;
    int type = -1;
    FileIcon icon;
    LookupFileType(exe, description, type, icon, true);
    EXPECT_EQ(type, 1);
    EXPECT_EQ(icon.nWidth, 32);
    // The icon still holds the other program's image here, so the stock id has to be set over an
    // earlier result.
    LookupFileType(plain, description, type, icon, true);
    EXPECT_EQ(icon.nStockId, 701);
}
