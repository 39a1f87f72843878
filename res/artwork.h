#pragma once
// The program's pictures, drawn with QPainter when first asked for (QtGui only, no files to
// ship): the application icon, the stock file-type icons 700-719, the list's image strip 131,
// the toolbar buttons and the About box's animation frames 600-619. Needs a QGuiApplication.
#include <QIcon>
#include <QImage>
#include <QPixmap>

// The application icon (128), at 16 to 256 pixels.
QIcon AppIcon();

// Stock file-type icon 700 + type index (32x32, also 16x16); a null icon for other numbers.
QIcon StockIcon(int id);
QPixmap StockIconPixmap(int id, int size = 32);

// Bitmap 131: twenty 16x16 images side by side on magenta (0xFF00FF), image i for type index i.
QImage ImageStrip();
// One image of the strip with the magenta made transparent; null outside 0 to 19.
QPixmap ImageStripImage(int index);

// Toolbar buttons: Open Files (57601), Open Folder (5000), Print (57607), Change Dates (5007).
// A null icon for other commands.
QIcon ToolbarIcon(int commandId);

// Animation frame i (0 to 19, icon 600 + i), 32x32 and fully opaque, since each frame is drawn
// over the last without erasing. Null outside 0 to 19.
QPixmap AnimationFrame(int i);
