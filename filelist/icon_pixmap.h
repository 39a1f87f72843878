#pragma once
// A FileIcon as a pixmap of the given size: stock icons from the artwork, a file's own icon from
// its ARGB pixels or PNG bytes. A null pixmap when the icon holds nothing usable.
#include "core/file_icon.h"

#include <QPixmap>

QPixmap PixmapFromFileIcon(const FileIcon& icon, int size);
