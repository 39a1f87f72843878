/*
 * Checks the drawn pictures by their pixels: that each has its size, shows something, differs from
 * the others in its set and, where it matters, is opaque or has a background that can be masked
 * out. Bytes turns a picture into a key for a set, so a repeat shows as a failed insert. Numbers
 * outside a set must give a null picture. The last test only draws the pictures onto a sheet for a
 * person to look at.
 */
#include "res/artwork.h"
#include "res/resource_ids.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

namespace {

QByteArray Bytes(const QImage& image)
{
    // One common format, so that equal pictures give equal bytes. At 4 bytes a pixel the rows have
    // no padding: a 32 by 32 picture gives 4096 bytes, copied before the converted image goes.
    const QImage i = image.convertToFormat(QImage::Format_ARGB32);
    return QByteArray(reinterpret_cast<const char*>(i.constBits()), i.sizeInBytes());
}

// True once a pixel is neither fully transparent nor opaque magenta, the background of the image
// strip.
bool HasInk(const QImage& image)
{
    const QImage i = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < i.height(); ++y)
        for (int x = 0; x < i.width(); ++x)
            if (qAlpha(i.pixel(x, y)) > 0 && i.pixel(x, y) != 0xFFFF00FFu)
                return true;
    return false;
}

TEST(Artwork, StockIconsAreTwentyDistinctPictures)
{
    std::set<QByteArray> seen;
    for (int id = IDI_TYPE_FIRST; id <= static_cast<int>(IDI_TYPE_LAST); ++id) {
        const QPixmap pm = StockIconPixmap(id);
        ASSERT_EQ(pm.size(), QSize(32, 32)) << id;
        EXPECT_TRUE(HasInk(pm.toImage())) << id;
        EXPECT_TRUE(seen.insert(Bytes(pm.toImage())).second) << "icon " << id << " repeats another";
        EXPECT_FALSE(StockIcon(id).pixmap(16, 16).isNull()) << id;
    }
    EXPECT_TRUE(StockIcon(699).isNull());
    EXPECT_TRUE(StockIcon(720).isNull());
    EXPECT_TRUE(StockIconPixmap(720).isNull());
}

TEST(Artwork, ImageStripIsMagentaBackedAndMatchesTheTypes)
{
    const QImage strip = ImageStrip();
    ASSERT_EQ(strip.size(), QSize(TYPE_IMAGE_COUNT * TYPE_IMAGE_SIZE, TYPE_IMAGE_SIZE));
    std::set<QByteArray> seen;
    for (int i = 0; i < TYPE_IMAGE_COUNT; ++i) {
        // The corner is background; the middle is picture.
        EXPECT_EQ(strip.pixel(i * 16, 15) & 0xFFFFFF, TYPE_IMAGE_MASK_COLOR) << i;
        // Taken out of the strip, the picture has its magenta made transparent. That is all or
        // nothing, so each alpha below is 0 or 255; a half-transparent edge would mean the
        // background had been blended in.
        const QImage one = ImageStripImage(i).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(one.size(), QSize(16, 16));
        EXPECT_EQ(qAlpha(one.pixel(0, 15)), 0) << i;
        EXPECT_TRUE(HasInk(one)) << i;
        EXPECT_TRUE(seen.insert(Bytes(one)).second) << "image " << i << " repeats another";
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                EXPECT_TRUE(qAlpha(one.pixel(x, y)) == 0 || qAlpha(one.pixel(x, y)) == 255);
    }
    EXPECT_TRUE(ImageStripImage(-1).isNull());
    EXPECT_TRUE(ImageStripImage(20).isNull());
}

// Each frame is drawn over the previous one without erasing: frames must cover their square.
TEST(Artwork, AnimationFramesAreOpaqueAndMove)
{
    std::set<QByteArray> seen;
    for (int i = 0; i < ANIMATION_FRAME_COUNT; ++i) {
        const QImage f = AnimationFrame(i).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(f.size(), QSize(32, 32)) << i;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                ASSERT_EQ(qAlpha(f.pixel(x, y)), 255) << "frame " << i << " at " << x << "," << y;
        EXPECT_TRUE(seen.insert(Bytes(f)).second) << "frame " << i << " repeats another";
    }
    EXPECT_TRUE(AnimationFrame(-1).isNull());
    EXPECT_TRUE(AnimationFrame(20).isNull());
}

TEST(Artwork, ToolbarAndApplicationIcons)
{
    for (int id : {ID_FILE_OPEN, ID_OPEN_FOLDER, ID_FILE_PRINT, ID_CHANGE_DATES}) {
        const QIcon icon = ToolbarIcon(id);
        ASSERT_FALSE(icon.isNull()) << id;
        EXPECT_TRUE(HasInk(icon.pixmap(16, 16).toImage())) << id;
    }
    // A command without a picture gives a null icon.
    EXPECT_TRUE(ToolbarIcon(ID_APP_EXIT).isNull());
    const QIcon app = AppIcon();
    EXPECT_TRUE(app.availableSizes().contains(QSize(16, 16)));
    EXPECT_TRUE(app.availableSizes().contains(QSize(256, 256)));
}

// TAVREL_CONTACT_SHEET=out.png writes every picture on one sheet, to look at them as a user would.
TEST(Artwork, ContactSheet)
{
    const char* out = std::getenv("TAVREL_CONTACT_SHEET");
    if (!out)
        GTEST_SKIP() << "set TAVREL_CONTACT_SHEET to a .png path to write the sheet";
    // Twenty columns of 40 pixels and a margin of 10 on either side make 820.
    QImage sheet(20 * 40 + 20, 330, QImage::Format_ARGB32);
    sheet.fill(QColor(0xf0, 0xf0, 0xf0));
    QPainter p(&sheet);
    for (int i = 0; i < 20; ++i) {
        p.drawPixmap(10 + 40 * i, 10, StockIconPixmap(IDI_TYPE_FIRST + i));
        // Starts 8 pixels further in, which centres 16 pixels under the 32 above.
        p.drawPixmap(18 + 40 * i, 50, ImageStripImage(i));
        p.drawPixmap(10 + 40 * i, 80, AnimationFrame(i));
    }
    p.drawImage(10, 120, ImageStrip());
    int x = 10;
    for (int id : {ID_FILE_OPEN, ID_OPEN_FOLDER, ID_FILE_PRINT, ID_CHANGE_DATES}) {
        // The small and the large form side by side: 16 pixels, a gap of 8, then 32.
        p.drawPixmap(x, 150, ToolbarIcon(id).pixmap(16, 16));
        p.drawPixmap(x + 24, 150, ToolbarIcon(id).pixmap(32, 32));
        x += 70;
    }
    x = 10;
    for (int size : {16, 32, 48, 64, 128}) {
        p.drawPixmap(x, 190, AppIcon().pixmap(size, size));
        // The starts are 10, 36, 78, 136 and 210, so the sizes never overlap, and the largest ends
        // at 318 of the 330 rows.
        x += size + 10;
    }
    // The painter has to let go of the image before it is saved.
    p.end();
    ASSERT_TRUE(sheet.save(QString::fromLocal8Bit(out)));
}

} // namespace
