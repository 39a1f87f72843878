#include "filelist/icon_pixmap.h"

#include "res/artwork.h"

#include <QIcon>
#include <QImage>

QPixmap PixmapFromFileIcon(const FileIcon& icon, int size)
{
    QImage image;
    if (!icon.argb.empty() && icon.nWidth > 0 && icon.nHeight > 0 &&
        icon.argb.size() == static_cast<size_t>(icon.nWidth) * static_cast<size_t>(icon.nHeight)) {
        image = QImage(reinterpret_cast<const uchar*>(icon.argb.data()), icon.nWidth, icon.nHeight,
                       icon.nWidth * 4, QImage::Format_ARGB32)
                    .copy(); // detach from the icon's buffer
    } else if (!icon.png.empty()) {
        image.loadFromData(icon.png.data(), static_cast<int>(icon.png.size()), "PNG");
    } else if (icon.nStockId != 0) {
        return StockIcon(icon.nStockId).pixmap(size, size);
    }
    if (image.isNull())
        return {};
    if (image.width() != size || image.height() != size)
        image = image.scaled(size, size, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return QPixmap::fromImage(image);
}
