#include "details/file_details_label.h"

#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>

CElidedLabel::CElidedLabel(QWidget* parent) : QLabel(parent)
{
    // Ignored keeps a long text's width out of the layout, so a long path cannot widen the page.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setTextFormat(Qt::PlainText);
}

void CElidedLabel::SetFullText(const QString& text)
{
    setText(text);
    setToolTip(text);
}

QSize CElidedLabel::minimumSizeHint() const
{
    // Any width will do: the text elides. The height stays one line.
    return {fontMetrics().averageCharWidth() * 4, QLabel::minimumSizeHint().height()};
}

void CElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideMiddle, area.width());
    style()->drawItemText(&painter, area, static_cast<int>(alignment()), palette(), isEnabled(), shown,
                          foregroundRole());
    // Reached with Tab, it shows where the focus is as the label's own painting would not.
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = area;
        focus.backgroundColor = palette().color(backgroundRole());
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
