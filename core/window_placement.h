#pragma once
// The fit-to-screen rules for a stored window placement. Toolkit-free.
#include "core/settings.h"

#include <span>

// Fits the restored rectangle of wp to a screen at the origin with the given size: a rectangle
// that does not meet the screen moves to the origin keeping its size; one wider or taller than
// the screen is cut to the screen's width or height, keeping its left and top. Returns false,
// leaving wp as it was, for a rectangle without area (empty or inverted): such a record is not
// applied.
bool FitNormalPosition(win::WINDOWPLACEMENT& wp, int screenWidth, int screenHeight);

// A rectangle in virtual-desktop pixels, right and bottom exclusive.
struct ScreenRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
// One screen: its whole rectangle and the part that panels and docks leave to windows.
struct ScreenArea {
    ScreenRect bounds;
    ScreenRect work;
};

// How much of a caption must lie on a screen's work area for the user to grab it.
inline constexpr int kCaptionGrip = 100;

// True when the caption of the outer frame in wp's restored rectangle (its top captionHeight
// pixels) lies on a screen's work area: wholly within it from top to bottom, and at least
// kCaptionGrip pixels of it (or the whole width, for a narrower window) across.
bool CaptionOnScreen(const win::WINDOWPLACEMENT& wp, std::span<const ScreenArea> screens, int captionHeight);

// Moves wp's restored rectangle, keeping its size, so that its caption is on a screen: into the
// work area of the screen that the rectangle overlaps most, else of the first (primary) screen;
// a rectangle larger than that work area goes to its left or top edge. A caption already on a
// screen, or an empty screen list, leaves wp as it was. Returns whether it moved.
bool BringCaptionOnScreen(win::WINDOWPLACEMENT& wp, std::span<const ScreenArea> screens, int captionHeight);
