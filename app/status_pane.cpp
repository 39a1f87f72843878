#include "app/status_pane.h"

#include <QAccessibleWidget>
#include <QPainter>
#include <QStyle>

#include <algorithm>

namespace {

// A notification inside a status bar is what screen readers read out when it shows, without
// naming its role. (The bridge of Qt 6.4 forwards no alert or announcement.)
class CAccessibleStatusPane : public QAccessibleWidget {
  public:
    explicit CAccessibleStatusPane(QWidget* pane) : QAccessibleWidget(pane, QAccessible::Notification) {}
    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const QLabel*>(widget())->text();
        return QAccessibleWidget::text(t);
    }
};

QAccessibleInterface* StatusPaneAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("CStatusPane") && object && object->isWidgetType())
        return new CAccessibleStatusPane(static_cast<QWidget*>(object));
    return nullptr;
}

} // namespace

CStatusPane::CStatusPane(QWidget* parent) : QLabel(parent)
{
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(StatusPaneAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setTextFormat(Qt::PlainText);
}

void CStatusPane::Announce()
{
    if (!isVisible())
        return;
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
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
