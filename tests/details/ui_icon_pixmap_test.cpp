/*
 * Checks that an icon extracted from a program keeps its colours and straight alpha when it
 * becomes a pixmap, by comparing pixels with the decoded ones.
 */
#include "details/icon_extract.h"
#include "filelist/icon_pixmap.h"
#include "support/pe_builder.h"
#include "support/test_util.h"

#include <gtest/gtest.h>

#include <QImage>

using namespace pebuild;

namespace {

// Columns 0 to 3 are half transparent and the rest opaque: (1, 2) gives 0x80001020 and (6, 3)
// gives 0xFF006030, the two points compared below.
uint32_t HalfAlpha(int x, int y)
{
    return (x < 4 ? 0x80000000u : 0xFF000000u) | uint32_t(x * 16) << 8 | uint32_t(y * 16);
}

} // namespace

// The picture shows the decoded colours as they are, also where the icon is half transparent.
TEST(IconPixmap, ShowsAProgramsOwnIconWithStraightAlpha)
{
    testutil::TempDir dir;
    const std::vector<Bytes> images = {MakeDib(16, 16, 8, TestPattern), MakeDib(32, 32, 32, HalfAlpha)};
    const std::string exe = PeBuilder().Pe32Plus().IconGroup(1, images).WriteTo(dir.path(), "app.exe");
    FileIcon own;
    ASSERT_TRUE(ExtractFirstIcon(exe, true, own));
    const QImage shown = PixmapFromFileIcon(own, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    for (const auto& [x, y] : {std::pair{1, 2}, std::pair{6, 3}})
        EXPECT_EQ(shown.pixel(x, y), own.argb[size_t(y) * 32 + x]) << x << "," << y;
}
