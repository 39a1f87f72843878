#pragma once
// The average character width in pixels of the application's default font, measured once at
// start-up (7 when it cannot be measured). The list view's column widths are multiples of it.

// The width measured from the application font, or 7 when the font gives no usable figure.
int MeasureAveCharWidth();
