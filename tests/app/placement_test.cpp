// The stored window placement: fitted to the primary screen when restored, ignored unless it is
// exactly 44 bytes with an area, stored when the window closes.
#include "app_fixture.h"

#include "app/main_frame.h"
#include "app/settings.h"
#include "app/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <climits>

namespace {

WINDOWPLACEMENT Rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    WINDOWPLACEMENT wp;
    wp.showCmd = SW_SHOWNORMAL;
    wp.rcNormalLeft = l;
    wp.rcNormalTop = t;
    wp.rcNormalRight = r;
    wp.rcNormalBottom = b;
    return wp;
}

TEST(WindowPlacementFit, FitRules)
{
    struct Case {
        const char* name;
        WINDOWPLACEMENT in;
        bool usable;
        WINDOWPLACEMENT out;
    };
    const Case cases[] = {
        {"inside stays", Rect(10, 20, 410, 320), true, Rect(10, 20, 410, 320)},
        {"off screen moves to the origin", Rect(3000, 3000, 3400, 3300), true, Rect(0, 0, 400, 300)},
        {"left of the screen", Rect(-900, 10, -100, 300), true, Rect(0, 0, 800, 290)},
        {"touching the edge does not meet", Rect(800, 0, 900, 100), true, Rect(0, 0, 100, 100)},
        {"oversize is cut keeping left and top", Rect(10, 20, 2010, 1020), true, Rect(10, 20, 810, 820)},
        {"off screen and oversize", Rect(-5000, -5000, -3000, -3500), true, Rect(0, 0, 800, 800)},
        {"extreme numbers", Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX), true,
         Rect(INT_MIN, INT_MIN, INT_MIN + 800, INT_MIN + 800)},
        {"inverted is not used", Rect(400, 300, 10, 20), false, Rect(400, 300, 10, 20)},
        {"empty is not used", Rect(10, 10, 10, 400), false, Rect(10, 10, 10, 400)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WINDOWPLACEMENT wp = c.in;
        EXPECT_EQ(FitNormalPosition(wp, 800, 800), c.usable);
        EXPECT_EQ(wp.rcNormalLeft, c.out.rcNormalLeft);
        EXPECT_EQ(wp.rcNormalTop, c.out.rcNormalTop);
        EXPECT_EQ(wp.rcNormalRight, c.out.rcNormalRight);
        EXPECT_EQ(wp.rcNormalBottom, c.out.rcNormalBottom);
    }
}

class PlacementTest : public AppTest {};

TEST_F(PlacementTest, FrameRestoresFittedPlacementAndIgnoresOtherSizes)
{
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    {
        CMainFrame first(nullptr, nullptr, nullptr);
        const QRect defaultGeometry = first.geometry();
        for (int size : {40, 48}) {
            QSettings("Orrindale Software", "Tavrel")
                .setValue("Settings/WindowPlacement", QByteArray(size, '\x01'));
            CMainFrame frame(nullptr, nullptr, nullptr);
            EXPECT_FALSE(frame.RestoreWindowPlacement(true)) << size;
            EXPECT_EQ(frame.geometry(), defaultGeometry) << size;
        }
    }
    WriteWindowPlacement(Rect(5000, 5000, 5300, 5200));
    CMainFrame moved(nullptr, nullptr, nullptr);
    EXPECT_EQ(moved.geometry(), QRect(0, 0, 300, 200));

    WriteWindowPlacement(Rect(30, 40, 30 + screen.width() + 500, 40 + 100));
    CMainFrame cut(nullptr, nullptr, nullptr);
    EXPECT_EQ(cut.geometry(), QRect(30, 40, screen.width(), 100));
}

TEST_F(PlacementTest, CloseStoresThePlacementThatTheNextFrameRestores)
{
    {
        CMainFrame frame(nullptr, nullptr, nullptr);
        frame.show();
        frame.setGeometry(QRect(50, 60, 500, 400));
        frame.close();
    }
    const auto stored = ReadWindowPlacement();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->length, 44u);
    EXPECT_EQ(stored->showCmd, SW_SHOWNORMAL);
    CMainFrame next(nullptr, nullptr, nullptr);
    EXPECT_EQ(next.geometry(), QRect(50, 60, 500, 400));
}

} // namespace
