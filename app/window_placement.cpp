#include "app/window_placement.h"

#include <algorithm>
#include <cstdint>

bool FitNormalPosition(WINDOWPLACEMENT& wp, int screenWidth, int screenHeight)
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
