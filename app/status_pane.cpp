#include "app/status_pane.h"

#include <QPainter>
#include <QStyle>

#include <algorithm>

CStatusPane::CStatusPane(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

void CStatusPane::SetFullText(const QString& text)
{
    setText(text);
    UpdateToolTip();
}

QSize CStatusPane::minimumSizeHint() const
{
    QSize size = QLabel::minimumSizeHint();
    size.setWidth(std::min(size.width(), fontMetrics().horizontalAdvance(QStringLiteral("W...W"))));
    return size;
}

QRect CStatusPane::TextArea() const
{
    const int m = margin();
    return contentsRect().adjusted(m, m, -m, -m);
}

QString CStatusPane::ShownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideMiddle, TextArea().width());
}

void CStatusPane::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event);
    QPainter painter(this);
    style()->drawItemText(&painter, TextArea(), QStyle::visualAlignment(layoutDirection(), alignment()),
                          palette(), isEnabled(), ShownText(), foregroundRole());
}

void CStatusPane::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    UpdateToolTip();
}

void CStatusPane::UpdateToolTip()
{
    setToolTip(ShownText() == text() ? QString() : text());
}
