#pragma once
// The artwork: the resource engineer's drawings when they are present, plain stand-ins until then.
#if __has_include("res/artwork.h")
#include "res/artwork.h"
#else
#include <QApplication>
#include <QColor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QStyle>

inline QPixmap ArtworkStandIn(int seed, int size)
{
    QPixmap pm(size, size);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(QColor::fromHsv((seed * 37) % 360, 140, 220));
    p.setPen(QColor(60, 60, 60));
    p.drawRoundedRect(QRectF(1.5, 1.5, size - 3, size - 3), 2, 2);
    return pm;
}
inline QIcon StockIcon(int id) { return QIcon(ArtworkStandIn(id, 16)); }
inline QPixmap ImageStripImage(int index) { return ArtworkStandIn(index, 16); }
inline QIcon ToolbarIcon(int commandId) { return QIcon(ArtworkStandIn(commandId, 16)); }
inline QPixmap AnimationFrame(int i) { return ArtworkStandIn(i * 18, 32); }
inline QIcon AppIcon() { return QIcon(ArtworkStandIn(7, 32)); }
#endif
