#pragma once
// The fit-to-screen rules for a stored window placement. Toolkit-free.
#include "app/settings.h"

// Fits the restored rectangle of wp to a screen at the origin with the given size: a rectangle
// that does not meet the screen moves to the origin keeping its size; one wider or taller than
// the screen is cut to the screen's width or height, keeping its left and top. Returns false,
// leaving wp as it was, for a rectangle without area (empty or inverted): such a record is not
// applied.
bool FitNormalPosition(WINDOWPLACEMENT& wp, int screenWidth, int screenHeight);
