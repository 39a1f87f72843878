#pragma once
// CListDelegate: paints the list's cells exactly as QStyledItemDelegate does, but keeps the laid-out
// text of the cells it painted. Laying text out (shaping it) is most of what a cell's paint costs,
// and the style does it three times per cell on every paint; a repaint of rows whose texts did not
// change, or whose texts are the same as their neighbours' (the dates after Change Dates), then
// only draws. The kept form repeats what Qt's common style does for a cell; whether a style draws
// cells that way is not known from its name, so the first cell painted under a style is painted
// both ways off screen (plain, selected and cut) and the kept form is used only where all three
// came out the same. Under any other style, and for a cell the kept form does not cover (several
// lines, wrapping, focus, a check box), the style paints the cell as it always does.
#include <QFont>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QStyledItemDelegate>

#include <cstddef>
#include <memory>
#include <unordered_map>

class QTextLayout;

class CListDelegate : public QStyledItemDelegate {
  public:
    explicit CListDelegate(QObject* parent = nullptr);
    ~CListDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;

    // Whether cells painted so far under style were painted in the kept form (false before the
    // first cell under it).
    bool KeepsTextsUnder(const QStyle* style) const { return m_probedStyle == style && m_bStyleMatches; }

  private:
    struct Key {
        QString text;
        int width;
        int alignment;
        int elide;
        int direction;
        bool operator==(const Key& other) const = default;
    };
    struct KeyHash {
        size_t operator()(const Key& key) const noexcept;
    };

    struct Kept {
        std::unique_ptr<QTextLayout> drawn; // the text as drawn, cut where it is too wide; null
                                            // for a text of several lines
        QSizeF bounds;                      // of the whole text laid out: where the style places it
        qreal lineHeight = 0;
    };

    // Paints cell in the kept form; false, with nothing painted, where the form does not cover it.
    bool PaintKept(QPainter* painter, const QStyleOptionViewItem& cell, QStyle* style,
                   const QWidget* widget) const;
    // Whether style paints cells like cell as the kept form does (asked once per style).
    bool StyleDrawsAsKept(QStyle* style, const QStyleOptionViewItem& cell, const QWidget* widget) const;

    // The text laid out in lines of width as the style lays it out to draw it.
    const Kept& LaidOut(const QString& text, const QFont& font, int width, Qt::Alignment alignment,
                        Qt::TextElideMode elide, Qt::LayoutDirection direction) const;

    mutable QPointer<QStyle> m_probedStyle; // the style last probed, and whether it matched
    mutable bool m_bStyleMatches = false;
    mutable QFont m_font; // the font of the kept layouts
    mutable std::unordered_map<Key, Kept, KeyHash> m_laid;
};
