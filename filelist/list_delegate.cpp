#include "filelist/list_delegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHashFunctions>
#include <QImage>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QTextOption>
#include <QWidget>

#include <algorithm>

namespace {

// Past this many kept texts, each with its shaped glyphs, they are all let go: a screenful of
// cells is a few hundred.
constexpr size_t kMaxKept = 1024;

// A cell the kept form covers: one line of text beside an optional icon, without focus frame,
// check box, editing frame or wrapping, and not selected where the style highlights the text
// alone (its highlight then follows the text).
bool PlainCell(const QStyleOptionViewItem& option)
{
    constexpr QStyle::State kOwnFrame = QStyle::State_HasFocus | QStyle::State_Editing;
    constexpr auto kOwnLayout = QStyleOptionViewItem::WrapText | QStyleOptionViewItem::HasCheckIndicator;
    return !option.text.isEmpty() &&
           (option.showDecorationSelected || !(option.state & QStyle::State_Selected)) &&
           !(option.state & kOwnFrame) && !(option.features & kOwnLayout) &&
           option.direction == Qt::LeftToRight &&
           (option.decorationPosition == QStyleOptionViewItem::Left ||
            !(option.features & QStyleOptionViewItem::HasDecoration));
}

// The text option the style draws a cell's text with.
QTextOption CellTextOption(Qt::Alignment alignment, Qt::LayoutDirection direction)
{
    QTextOption textOption;
    textOption.setWrapMode(QTextOption::ManualWrap);
    textOption.setTextDirection(direction);
    textOption.setAlignment(QStyle::visualAlignment(direction, alignment));
    return textOption;
}

} // namespace

CListDelegate::CListDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

CListDelegate::~CListDelegate() = default;

size_t CListDelegate::KeyHash::operator()(const Key& key) const noexcept
{
    return qHashMulti(0, key.text, key.width, key.alignment, key.elide, key.direction);
}

namespace {

std::unique_ptr<QTextLayout> LayOut(const QString& text, const QFont& font, const QTextOption& textOption,
                                    int width)
{
    auto layout = std::make_unique<QTextLayout>(text, font);
    layout->setTextOption(textOption);
    layout->setCacheEnabled(true); // keeps the shaped glyphs for the next paints
    layout->beginLayout();
    qreal height = 0;
    for (QTextLine line = layout->createLine(); line.isValid(); line = layout->createLine()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, height));
        height += line.height();
    }
    layout->endLayout();
    return layout;
}

} // namespace

const CListDelegate::Kept& CListDelegate::LaidOut(const QString& text, const QFont& font, int width,
                                                  Qt::Alignment alignment, Qt::TextElideMode elide,
                                                  Qt::LayoutDirection direction) const
{
    if (!(font == m_font)) {
        m_laid.clear();
        m_font = font;
    }
    Key key{text, width, static_cast<int>(alignment), static_cast<int>(elide), static_cast<int>(direction)};
    if (const auto kept = m_laid.find(key); kept != m_laid.end())
        return kept->second;
    if (m_laid.size() >= kMaxKept)
        m_laid.clear();
    // Laid out and cut as the style does: the whole text in lines of the text area's width, and
    // where its one line is wider, the text cut to fit (in the font's own way) laid out again.
    const QTextOption textOption = CellTextOption(alignment, direction);
    Kept kept;
    kept.drawn = LayOut(text, font, textOption, width);
    kept.bounds = kept.drawn->boundingRect().size();
    const bool oneLine = kept.drawn->lineCount() == 1 && kept.drawn->lineAt(0).textStart() == 0 &&
                         kept.drawn->lineAt(0).textLength() == text.size();
    // A text with U+009C holds variants of itself, which the font's cut handles otherwise.
    if (!oneLine || text.contains(QChar(0x9c))) {
        kept.drawn.reset();
    } else {
        kept.lineHeight = kept.drawn->lineAt(0).height();
        if (kept.drawn->lineAt(0).naturalTextWidth() > width)
            kept.drawn = LayOut(QFontMetrics(font).elidedText(text, elide, width), font, textOption, width);
    }
    return m_laid.emplace(std::move(key), std::move(kept)).first->second;
}

void CListDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QWidget* widget = cell.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    if (!PlainCell(cell) || !StyleDrawsAsKept(style, cell, widget) ||
        !PaintKept(painter, cell, style, widget))
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, widget);
}

bool CListDelegate::StyleDrawsAsKept(QStyle* style, const QStyleOptionViewItem& cell,
                                     const QWidget* widget) const
{
    if (m_probedStyle == style)
        return m_bStyleMatches;
    m_probedStyle = style;
    m_bStyleMatches = true;
    // The cell itself at its own size, selected, and too narrow for its text.
    QStyleOptionViewItem probes[3] = {cell, cell, cell};
    for (QStyleOptionViewItem& probe : probes)
        probe.rect = QRect(QPoint(0, 0), cell.rect.size().expandedTo(QSize(48, 16)));
    probes[1].state |= QStyle::State_Selected;
    probes[2].rect.setWidth(std::max(24, probes[2].rect.width() / 3));
    for (const QStyleOptionViewItem& probe : probes) {
        QImage theirs(probe.rect.size(), QImage::Format_ARGB32_Premultiplied);
        theirs.fill(Qt::transparent);
        QImage ours = theirs;
        {
            QPainter p(&theirs);
            style->drawControl(QStyle::CE_ItemViewItem, &probe, &p, widget);
        }
        bool kept = false;
        if (PlainCell(probe)) {
            QPainter p(&ours);
            kept = PaintKept(&p, probe, style, widget);
        }
        if (kept && ours != theirs) {
            m_bStyleMatches = false;
            break;
        }
    }
    m_laid.clear(); // the probes' cut layouts are no cell's
    return m_bStyleMatches;
}

bool CListDelegate::PaintKept(QPainter* painter, const QStyleOptionViewItem& cell, QStyle* style,
                              const QWidget* widget) const
{
    // Background and icon by the style, with the text left out.
    QStyleOptionViewItem bare = cell;
    bare.text.clear();
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, widget) + 1;
    // Where the style highlights the whole cell, its text area is the cell beside the icon, found
    // without measuring the text; elsewhere the area follows the text, and the style measures it.
    const QStyleOptionViewItem& measured = cell.showDecorationSelected ? bare : cell;
    const QRect textRect =
        style->subElementRect(QStyle::SE_ItemViewItemText, &measured, widget).adjusted(margin, 0, -margin, 0);
    const Kept& kept = LaidOut(cell.text, cell.font, textRect.width(), cell.displayAlignment,
                               cell.textElideMode, cell.direction);
    const QRect layoutRect =
        QStyle::alignedRect(Qt::LayoutDirectionAuto, cell.displayAlignment, kept.bounds.toSize(), textRect);
    if (!kept.drawn || kept.lineHeight + layoutRect.top() <= textRect.top())
        return false;
    style->drawControl(QStyle::CE_ItemViewItem, &bare, painter, widget);

    // The text, drawn where, how and in the colour the style draws it.
    painter->save();
    painter->setClipRegion(painter->hasClipping() ? (painter->clipRegion() & cell.rect) : QRegion(cell.rect));
    QPalette::ColorGroup group = (cell.state & QStyle::State_Enabled) ? QPalette::Normal : QPalette::Disabled;
    if (group == QPalette::Normal && !(cell.state & QStyle::State_Active))
        group = QPalette::Inactive;
    painter->setPen(cell.palette.color(
        group, (cell.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text));
    kept.drawn->draw(painter, QPointF(textRect.x(), layoutRect.top()));
    painter->restore();
    return true;
}
