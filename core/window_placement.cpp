#include "core/window_placement.h"

#include <algorithm>
#include <cstdint>

bool FitNormalPosition(win::WINDOWPLACEMENT& wp, int screenWidth, int screenHeight)
{
    // 64-bit throughout: stored numbers can be anything, and right - left must not overflow.
    int64_t left = wp.rcNormalLeft, top = wp.rcNormalTop;
    int64_t right = wp.rcNormalRight, bottom = wp.rcNormalBottom;
    if (right <= left || bottom <= top)
        return false;

    const bool meets = std::max<int64_t>(left, 0) < std::min<int64_t>(right, screenWidth) &&
                       std::max<int64_t>(top, 0) < std::min<int64_t>(bottom, screenHeight);
    if (!meets) {
        right -= left;
        left = 0;
        bottom -= top;
        top = 0;
    }
    if (right - left > screenWidth)
        right = left + screenWidth;
    if (bottom - top > screenHeight)
        bottom = top + screenHeight;

    wp.rcNormalLeft = static_cast<int32_t>(left);
    wp.rcNormalTop = static_cast<int32_t>(top);
    wp.rcNormalRight = static_cast<int32_t>(right);
    wp.rcNormalBottom = static_cast<int32_t>(bottom);
    return true;
}

namespace {
int64_t Overlap(int64_t a0, int64_t a1, int64_t b0, int64_t b1)
{
    return std::max<int64_t>(0, std::min(a1, b1) - std::max(a0, b0));
}

int32_t Saturate(int64_t v)
{
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Keeps a span of the given length inside [lo, hi) when it fits, else starts it at lo.
int64_t Clamp(int64_t start, int64_t length, int64_t lo, int64_t hi)
{
    if (length >= hi - lo)
        return lo;
    return std::clamp(start, lo, hi - length);
}
} // namespace

bool CaptionOnScreen(const win::WINDOWPLACEMENT& wp, std::span<const ScreenArea> screens, int captionHeight)
{
    const int64_t left = wp.rcNormalLeft, top = wp.rcNormalTop, right = wp.rcNormalRight;
    const int64_t caption = std::max(captionHeight, 1);
    const int64_t grip = std::min<int64_t>(kCaptionGrip, std::max<int64_t>(right - left, 1));
    for (const ScreenArea& screen : screens) {
        const ScreenRect& w = screen.work;
        if (top < w.top || top + caption > w.bottom)
            continue;
        if (Overlap(left, right, w.left, w.right) >= grip)
            return true;
    }
    return false;
}

bool BringCaptionOnScreen(win::WINDOWPLACEMENT& wp, std::span<const ScreenArea> screens, int captionHeight)
{
    if (screens.empty() || CaptionOnScreen(wp, screens, captionHeight))
        return false;
    const int64_t left = wp.rcNormalLeft, top = wp.rcNormalTop;
    const int64_t width = int64_t{wp.rcNormalRight} - left, height = int64_t{wp.rcNormalBottom} - top;

    const ScreenArea* target = &screens.front();
    int64_t best = 0;
    for (const ScreenArea& screen : screens) {
        const ScreenRect& b = screen.bounds;
        const int64_t area =
            Overlap(left, left + width, b.left, b.right) * Overlap(top, top + height, b.top, b.bottom);
        if (area > best) {
            best = area;
            target = &screen;
        }
    }
    const ScreenRect& w = target->work;
    const int64_t newLeft = Clamp(left, width, w.left, w.right);
    const int64_t newTop = Clamp(top, height, w.top, w.bottom);
    wp.rcNormalLeft = Saturate(newLeft);
    wp.rcNormalTop = Saturate(newTop);
    wp.rcNormalRight = Saturate(newLeft + width);
    wp.rcNormalBottom = Saturate(newTop + height);
    return true;
}
