// The stored window placement: fitted to the primary screen when restored, ignored unless it is
// exactly 44 bytes with an area, stored when the window closes.
#include "app_fixture.h"

#include "app/main_frame.h"
#include "core/settings.h"
#include "core/window_placement.h"

#include <QGuiApplication>
#include <QScreen>

#include <climits>
#include <span>

namespace {

win::WINDOWPLACEMENT Rect(int32_t l, int32_t t, int32_t r, int32_t b)
{
    win::WINDOWPLACEMENT wp;
    wp.showCmd = win::kShowNormal;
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
        win::WINDOWPLACEMENT in;
        bool usable;
        win::WINDOWPLACEMENT out;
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
        win::WINDOWPLACEMENT wp = c.in;
        EXPECT_EQ(FitNormalPosition(wp, 800, 800), c.usable);
        EXPECT_EQ(wp.rcNormalLeft, c.out.rcNormalLeft);
        EXPECT_EQ(wp.rcNormalTop, c.out.rcNormalTop);
        EXPECT_EQ(wp.rcNormalRight, c.out.rcNormalRight);
        EXPECT_EQ(wp.rcNormalBottom, c.out.rcNormalBottom);
    }
}

// The fit rules first (against the primary screen, as a restore applies them), then the caption
// brought onto a screen's work area.
win::WINDOWPLACEMENT Restored(win::WINDOWPLACEMENT wp, std::span<const ScreenArea> screens)
{
    const ScreenRect& primary = screens.front().bounds;
    EXPECT_TRUE(FitNormalPosition(wp, primary.right - primary.left, primary.bottom - primary.top));
    BringCaptionOnScreen(wp, screens, 24);
    return wp;
}

TEST(WindowPlacementCaption, CaptionComesBackOnAScreen)
{
    // 1280 by 800 with a panel along the bottom; a second screen to its right, taller; a second
    // screen to the right and 300 pixels higher.
    const ScreenArea one[] = {{{0, 0, 1280, 800}, {0, 0, 1280, 770}}};
    const ScreenArea topPanel[] = {{{0, 0, 1280, 800}, {0, 30, 1280, 800}}};
    const ScreenArea two[] = {{{0, 0, 1280, 800}, {0, 0, 1280, 770}},
                              {{1280, 0, 2560, 1024}, {1280, 0, 2560, 1000}}};
    const ScreenArea raised[] = {{{0, 0, 1280, 800}, {0, 0, 1280, 800}},
                                 {{1280, -300, 2560, 724}, {1280, -300, 2560, 724}}};
    struct Case {
        const char* name;
        std::span<const ScreenArea> screens;
        win::WINDOWPLACEMENT in, out;
    };
    const Case cases[] = {
        {"inside stays", one, Rect(100, 100, 900, 600), Rect(100, 100, 900, 600)},
        {"wide, starting left of the screen", one, Rect(-1500, 100, 1000, 700), Rect(0, 100, 1280, 700)},
        {"off to the left", one, Rect(-700, 200, -100, 500), Rect(0, 0, 600, 300)},
        {"caption above the screen", one, Rect(100, -50, 900, 550), Rect(100, 0, 900, 600)},
        {"larger than the screen", one, Rect(-100, -100, 2000, 1500), Rect(0, 0, 1280, 800)},
        {"caption under a top panel", topPanel, Rect(10, 0, 500, 400), Rect(10, 30, 500, 430)},
        {"enough caption on screen to grab", one, Rect(1180, 100, 1680, 500), Rect(1180, 100, 1680, 500)},
        {"too little caption on screen", one, Rect(1200, 100, 1700, 500), Rect(780, 100, 1280, 500)},
        {"two screens' worth is cut to the primary", two, Rect(0, 100, 2560, 700), Rect(0, 100, 1280, 700)},
        {"caption on the second screen stays", raised, Rect(1200, -250, 1700, 200),
         Rect(1200, -250, 1700, 200)},
        {"to the screen it overlaps most", two, Rect(1200, -50, 1800, 500), Rect(1280, 0, 1880, 550)},
        {"caption off both screens", raised, Rect(1000, -200, 1250, 300), Rect(1000, 0, 1250, 500)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const win::WINDOWPLACEMENT wp = Restored(c.in, c.screens);
        EXPECT_EQ(wp.rcNormalLeft, c.out.rcNormalLeft);
        EXPECT_EQ(wp.rcNormalTop, c.out.rcNormalTop);
        EXPECT_EQ(wp.rcNormalRight, c.out.rcNormalRight);
        EXPECT_EQ(wp.rcNormalBottom, c.out.rcNormalBottom);
        EXPECT_TRUE(CaptionOnScreen(wp, c.screens, 24));
    }
    win::WINDOWPLACEMENT lost = Rect(-900, -900, -100, -100);
    EXPECT_FALSE(BringCaptionOnScreen(lost, {}, 24)); // no screen: nothing to move to
    EXPECT_EQ(lost.rcNormalLeft, -900);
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

    // Cut to the screen's width while still starting left of it: brought back whole.
    WriteWindowPlacement(Rect(-1500, 100, 1000, 500));
    CMainFrame wide(nullptr, nullptr, nullptr);
    wide.ShowFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(wide.frameGeometry(), QRect(0, 100, screen.width(), 400));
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
    EXPECT_EQ(stored->showCmd, win::kShowNormal);
    CMainFrame next(nullptr, nullptr, nullptr);
    next.ShowFrame();
    QCoreApplication::processEvents();
    EXPECT_EQ(next.geometry(), QRect(50, 60, 500, 400));
    // The record holds the outer frame, whose margins this platform reports once shown.
    const QRect outer = next.frameGeometry();
    EXPECT_EQ(stored->rcNormalLeft, outer.left());
    EXPECT_EQ(stored->rcNormalTop, outer.top());
    EXPECT_EQ(stored->rcNormalRight, outer.left() + outer.width());
    EXPECT_EQ(stored->rcNormalBottom, outer.top() + outer.height());
}

} // namespace
