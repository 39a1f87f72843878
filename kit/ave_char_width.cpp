#include "kit/ave_char_width.h"

#include <QFontMetrics>
#include <QGuiApplication>

int MeasureAveCharWidth()
{
    const int width = QFontMetrics(QGuiApplication::font()).averageCharWidth();
    // A font without metrics reports zero; an absurd figure would make columns unusable.
    return (width > 0 && width < 200) ? width : 7;
}
