#include "dates/spin_button.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

namespace {
// Milliseconds: a held arrow waits 400 before its second step, then steps every 60, so a short
// click gives one step.
constexpr int kFirstRepeatMs = 400;
constexpr int kRepeatMs = 60;

std::optional<int> DecimalPos(const QString& text)
{
    // Nine digits at most reach 999999999, which fits an int; ten could overflow it. Signs and
    // spaces are refused, while leading zeros pass: 007 gives 7.
    if (text.isEmpty() || text.size() > 9)
        return std::nullopt;
    for (const QChar c : text) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
    }
    return text.toInt();
}
// Read by assistive technology as what it is, an up-down control with a position in a range,
// rather than as an unnamed filler.
class CAccessibleSpinButton : public QAccessibleWidget, public QAccessibleValueInterface {
  public:
    explicit CAccessibleSpinButton(CSpinButton* spin) : QAccessibleWidget(spin, QAccessible::SpinBox) {}
    // Callers ask for the value interface through this cast; without the override they would find
    // only a plain widget.
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }
    QVariant currentValue() const override { return Spin()->GetPos(); }
    void setCurrentValue(const QVariant& value) override { Spin()->SetPos(value.toInt()); }
    QVariant maximumValue() const override { return Spin()->Upper(); }
    QVariant minimumValue() const override { return Spin()->Lower(); }
    QVariant minimumStepSize() const override { return 1; }

  private:
    CSpinButton* Spin() const { return static_cast<CSpinButton*>(widget()); }
};

// Returning null for other classes leaves them to Qt's remaining factories. The class name check
// is what makes the casts to CSpinButton valid.
QAccessibleInterface* SpinButtonAccessible(const QString& className, QObject* object)
{
    if (className == QLatin1String("CSpinButton") && object && object->isWidgetType())
        return new CAccessibleSpinButton(static_cast<CSpinButton*>(object));
    return nullptr;
}

} // namespace

CSpinButton::CSpinButton(QLineEdit* buddy, QWidget* parent)
    : QWidget(parent), m_buddy(buddy), m_parse(DecimalPos)
{
    // A static local runs its initialiser once, so further buttons do not install the factory
    // again.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(SpinButtonAccessible);
        return true;
    }();
    (void)factoryInstalled;
    setFocusPolicy(Qt::NoFocus);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // buddy must not be null. The filter lets the button see the field's key presses before the
    // field does.
    m_buddy->installEventFilter(this);
}

CSpinButton::~CSpinButton() = default;

void CSpinButton::SetRange(int lower, int upper)
{
    m_lower = std::min(lower, upper);
    m_upper = std::max(lower, upper);
    // Only the stored position is moved into the new range; the field's text is not rewritten.
    m_pos = std::clamp(m_pos, m_lower, m_upper);
}

void CSpinButton::SetPos(int pos)
{
    m_pos = std::clamp(pos, m_lower, m_upper);
    WritePos();
}

void CSpinButton::Step(int delta)
{
    // The focus must move before the text changes, since a listener on the field may act only
    // while it has the focus.
    if (!m_buddy->hasFocus())
        m_buddy->setFocus(Qt::OtherFocusReason);
    // Start from what the field shows, so a typed value is stepped from, not the last position.
    if (const auto shown = m_parse(m_buddy->text()))
        m_pos = std::clamp(*shown, m_lower, m_upper);
    // With a range of 0 to 59, a step up from 59 gives 60, which wraps to 0 or, without wrap,
    // stays at 59. A typed 75 is first clamped to 59.
    long next = static_cast<long>(m_pos) + delta;
    if (next > m_upper)
        next = m_wrap ? m_lower : m_upper;
    else if (next < m_lower)
        next = m_wrap ? m_upper : m_lower;
    m_pos = static_cast<int>(next);
    WritePos();
}

void CSpinButton::WritePos()
{
    m_buddy->setText(QString::number(m_pos)); // the field tells its new text itself
#if QT_CONFIG(accessibility)
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(this, m_pos);
        QAccessible::updateAccessibility(&event);
    }
#endif
}

QSize CSpinButton::sizeHint() const
{
    const int h = m_buddy->sizeHint().height();
    // Three fifths of the field's height, but at least 12 pixels: a height of 25 gives 15, and 18
    // gives 12 instead of 10.
    return {std::max(12, h * 3 / 5), h};
}

QSize CSpinButton::minimumSizeHint() const
{
    return sizeHint();
}

CSpinButton::Arrow CSpinButton::ArrowAt(const QPoint& pos) const
{
    if (!rect().contains(pos))
        return Arrow::None;
    // Splits at the same row as paintEvent: at height 25, rows 0 to 11 are Up and 12 to 24 are
    // Down.
    return pos.y() < height() / 2 ? Arrow::Up : Arrow::Down;
}

void CSpinButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int half = height() / 2;
    const QRect halves[2] = {QRect(0, 0, width(), half), QRect(0, half, width(), height() - half)};
    for (int i = 0; i < 2; ++i) {
        const Arrow arrow = i == 0 ? Arrow::Up : Arrow::Down;
        QStyleOptionButton panel;
        panel.initFrom(this);
        panel.rect = halves[i];
        panel.state |= m_pressed == arrow ? QStyle::State_Sunken : QStyle::State_Raised;
        style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &panel, &painter, this);
        QStyleOption indicator;
        indicator.initFrom(this);
        indicator.rect = halves[i].adjusted(2, 1, -2, -1);
        style()->drawPrimitive(i == 0 ? QStyle::PE_IndicatorArrowUp : QStyle::PE_IndicatorArrowDown,
                               &indicator, &painter, this);
    }
}

void CSpinButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !isEnabled()) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_pressed = ArrowAt(event->position().toPoint());
    if (m_pressed == Arrow::None)
        return;
    Step(m_pressed == Arrow::Up ? 1 : -1);
    m_repeat.start(kFirstRepeatMs, this);
    update();
}

void CSpinButton::mouseReleaseEvent(QMouseEvent* event)
{
    Q_UNUSED(event);
    m_repeat.stop();
    m_pressed = Arrow::None;
    update();
}

void CSpinButton::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_repeat.timerId()) {
        QWidget::timerEvent(event);
        return;
    }
    if (m_pressed == Arrow::None) {
        m_repeat.stop();
        return;
    }
    // Restarting replaces the longer first delay with the short interval.
    m_repeat.start(kRepeatMs, this);
    Step(m_pressed == Arrow::Up ? 1 : -1);
}

bool CSpinButton::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buddy && event->type() == QEvent::KeyPress && isEnabled()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Arrow keys on the keypad carry KeypadModifier, so it is let through. With Shift, Ctrl or
        // Alt the key goes on to the field.
        if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier) {
            if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
                Step(key->key() == Qt::Key_Up ? 1 : -1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
