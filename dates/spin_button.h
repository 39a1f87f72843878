#pragma once
// An up-down control attached to the text field before it: a pair of arrow buttons with a range
// and an optional wrap, answering the Up and Down keys in the field, and writing its position as
// a plain decimal number into the field whenever the position is set or stepped.
#include <QBasicTimer>
#include <QWidget>

#include <functional>
#include <optional>

class QLineEdit;

class CSpinButton : public QWidget {
    Q_OBJECT
  public:
    // Reads the field's text as a position, or nothing when it names none; by default a decimal
    // number of digits only.
    using TextToPos = std::function<std::optional<int>(const QString& text)>;

    CSpinButton(QLineEdit* buddy, QWidget* parent);
    ~CSpinButton() override;

    QLineEdit* Buddy() const { return m_buddy; }
    void SetRange(int lower, int upper);
    int Lower() const { return m_lower; }
    int Upper() const { return m_upper; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    bool Wraps() const { return m_wrap; }
    void SetTextToPos(TextToPos parse) { m_parse = std::move(parse); }

    // Sets the position (clamped to the range) and writes it into the field.
    void SetPos(int pos);
    int GetPos() const { return m_pos; }
    // One step up (+1) or down (-1) from the number the field shows, wrapping or stopping at the
    // ends of the range; the field gets the keyboard focus first, as a click on the arrows gives it.
    void Step(int delta);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Arrow { None, Up, Down };
    Arrow ArrowAt(const QPoint& pos) const;
    void WritePos();

    QLineEdit* m_buddy;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
    bool m_wrap = false;
    TextToPos m_parse;
    Arrow m_pressed = Arrow::None;
    QBasicTimer m_repeat;
};
