/*
 * Draws the program's icons, the list's image strip and the animation frames as vector shapes, and
 * keeps the results. The public functions check the number they are given and get their pictures
 * through Cached, under a key and a size. On a miss, Render sets up a scaled painter and runs a
 * Draw function, which builds the picture from shared shapes such as Page, Calendar and Clock.
 * Stock icons and the strip share TypeImage's cache; ImageStripImage cuts single pictures back out
 * of the finished strip.
 */
#include "res/artwork.h"

#include "res/resource_ids.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <map>
#include <utility>

// Every picture is drawn in a 32 by 32 unit square and scaled to the size asked for, so that the
// icons of one kind share their outlines, colours and weights at every size.
namespace {

const QColor kInk(0x33, 0x3a, 0x44); // outlines
const QColor kPaper(0xfd, 0xfd, 0xfb);
const QColor kFold(0xd9, 0xdd, 0xe3);
const QColor kLine(0x9a, 0xa3, 0xad); // text lines on a page
const QColor kBlue(0x2f, 0x6d, 0xb5);
const QColor kRed(0xc6, 0x3d, 0x2f);
const QColor kGreen(0x3c, 0x9a, 0x4c);
const QColor kYellow(0xf2, 0xc1, 0x3b);
const QColor kOrange(0xe0, 0x7b, 0x26);
const QColor kPurple(0x7d, 0x4f, 0xa8);
const QColor kTeal(0x1f, 0x7f, 0x86);
const QColor kGrey(0x8c, 0x94, 0x9e);
const QColor kDark(0x26, 0x2b, 0x31);
// Mask colour of the strip, equal to TYPE_IMAGE_MASK_COLOR. ImageStripImage clears exactly this
// colour, so no picture in the strip may use it.
const QColor kMagenta(0xff, 0x00, 0xff);

// A painter scaled to the 32-unit square, with outline widths that stay at least one pixel.
struct Canvas {
    // Borrowed from Render, which owns it; valid only while the draw function runs.
    QPainter& p;
    double line; // outline width in units

    QPen Pen(const QColor& c, double factor = 1.0) const
    {
        QPen pen(c, line * factor);
        pen.setJoinStyle(Qt::RoundJoin);
        pen.setCapStyle(Qt::RoundCap);
        return pen;
    }
    void Fill(const QPainterPath& path, const QColor& fill, const QColor& outline) const
    {
        p.setPen(Pen(outline));
        p.setBrush(fill);
        p.drawPath(path);
    }
    void Rect(const QRectF& r, const QColor& fill, const QColor& outline) const
    {
        p.setPen(Pen(outline));
        p.setBrush(fill);
        p.drawRect(r);
    }
    void Bar(const QRectF& r, const QColor& fill) const
    {
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRect(r);
    }
    void Line(QPointF a, QPointF b, const QColor& c, double factor = 1.0) const
    {
        p.setPen(Pen(c, factor));
        p.drawLine(a, b);
    }
};

// size must be above zero, since the line width is divided by it. The canvas refers to a local
// painter, so draw must not keep it.
template <typename Draw> QImage Render(int size, Draw draw, const QColor& background = Qt::transparent)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(background);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 32.0, size / 32.0);
    // One pixel is 32 / size units, so at 16 pixels the line is 2 units wide to cover one pixel.
    // From 32 pixels up it stays 1 unit and grows with the picture, to 2 pixels at size 64.
    Canvas c{p, std::max(1.0, 32.0 / size)};
    draw(c);
    return image;
}

// ---- Shared shapes --------------------------------------------------------------------------

// A sheet of paper with a folded top-right corner: the base of most file types.
void Page(const Canvas& c)
{
    // The coordinates end in .5 so that a 1-unit outline, centred on them, covers whole pixels at
    // size 32: the left edge at 5.5 fills 5 to 6.
    QPainterPath sheet;
    sheet.moveTo(5.5, 2.5);
    sheet.lineTo(20.5, 2.5);
    sheet.lineTo(26.5, 8.5);
    sheet.lineTo(26.5, 29.5);
    sheet.lineTo(5.5, 29.5);
    sheet.closeSubpath();
    c.Fill(sheet, kPaper, kInk);
    QPainterPath fold;
    fold.moveTo(20.5, 2.5);
    fold.lineTo(20.5, 8.5);
    fold.lineTo(26.5, 8.5);
    fold.closeSubpath();
    c.Fill(fold, kFold, kInk);
}

void TextLines(const Canvas& c, double top, int count, const QColor& color, double left = 9.5,
               double right = 22.5)
{
    for (int i = 0; i < count; ++i) {
        const double y = top + 3.0 * i;
        const double r = i == count - 1 ? left + (right - left) * 0.6 : right;
        c.Line({left, y}, {r, y}, color, 1.2);
    }
}

// Walks round the wheel in 16 steps of 22.5 degrees, even ones at full radius for the teeth, odd
// ones at 72 percent for the gaps. A step begins at the angle where the last one ended, so the
// tooth flanks are radial.
void Gear(const Canvas& c, QPointF centre, double radius, const QColor& color)
{
    QPainterPath gear;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        const double a0 = (i - 0.5) * M_PI / teeth, a1 = (i + 0.5) * M_PI / teeth;
        const double r = i % 2 == 0 ? radius : radius * 0.72;
        const QPointF p0 = centre + QPointF(r * qCos(a0), r * qSin(a0));
        const QPointF p1 = centre + QPointF(r * qCos(a1), r * qSin(a1));
        if (i == 0)
            gear.moveTo(p0);
        else
            gear.lineTo(p0);
        gear.lineTo(p1);
    }
    gear.closeSubpath();
    // The hub circle lies inside the outline; under the odd-even rule that makes it a hole through
    // which the page shows.
    gear.addEllipse(centre, radius * 0.3, radius * 0.3);
    gear.setFillRule(Qt::OddEvenFill);
    c.Fill(gear, color, color.darker(150));
}

// A window with a title bar, for programs and consoles.
void Window(const Canvas& c, const QColor& title, const QColor& body)
{
    c.Rect(QRectF(3.5, 5.5, 25, 21), body, kInk);
    c.Bar(QRectF(4, 6, 24, 4.5), title);
    c.Line({3.5, 10.5}, {28.5, 10.5}, kInk);
}

// marked counts filled cells from the top left, row by row: 6 fills the first row and two of the
// second, and 12 or more fill all.
void Calendar(const Canvas& c, const QRectF& r, int marked)
{
    c.Rect(r, kPaper, kInk);
    const double header = r.height() * 0.28;
    c.Bar(QRectF(r.left() + 0.5, r.top() + 0.5, r.width() - 1, header), kRed);
    // Rings over the header.
    for (double x : {r.left() + r.width() * 0.28, r.left() + r.width() * 0.72})
        c.Line({x, r.top() - 1.5}, {x, r.top() + 2}, kInk, 1.5);
    // Day grid: 4 columns, 3 rows; the marked days are filled.
    const double gx = r.left() + r.width() * 0.14, gy = r.top() + header + r.height() * 0.1;
    // For the 22 by 22 calendars drawn here both come to 3.96 units (22 * 0.72 / 4 and 11.88 / 3),
    // so the cells are square.
    const double cw = r.width() * 0.72 / 4, ch = (r.bottom() - gy - r.height() * 0.08) / 3;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            const int n = row * 4 + col;
            const QRectF cell(gx + col * cw + cw * 0.15, gy + row * ch + ch * 0.15, cw * 0.7, ch * 0.7);
            c.Bar(cell, n < marked ? kBlue : kFold);
        }
}

// minuteTurns is the minute hand's position in turns from 12 o'clock. The hour hand follows from
// it, so 0 shows ten o'clock and 0.5 half past ten.
void Clock(const Canvas& c, QPointF centre, double radius, double minuteTurns)
{
    c.p.setPen(c.Pen(kInk));
    c.p.setBrush(kPaper);
    c.p.drawEllipse(centre, radius, radius);
    for (int i = 0; i < 12; i += 3) {
        const double a = i * M_PI / 6;
        // Angles run clockwise from the top; y grows downwards, hence the minus on the cosine.
        const QPointF dir(qSin(a), -qCos(a));
        c.Line(centre + dir * radius * 0.78, centre + dir * radius * 0.92, kInk);
    }
    const double m = minuteTurns * 2 * M_PI;
    // The hour hand starts at 10/12 of a turn and moves a twelfth as fast: for 0.5 it stands at
    // 0.875 turns, or 315 degrees.
    const double h = (minuteTurns / 12.0 + 10.0 / 12.0) * 2 * M_PI;
    c.Line(centre, centre + QPointF(qSin(h), -qCos(h)) * radius * 0.5, kInk, 1.6);
    c.Line(centre, centre + QPointF(qSin(m), -qCos(m)) * radius * 0.78, kBlue, 1.3);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(kInk);
    c.p.drawEllipse(centre, radius * 0.1, radius * 0.1);
}

// ---- File types, in type-index order --------------------------------------------------------

void DrawType(const Canvas& c, int type)
{
    QPainter& p = c.p;
    // These types have a picture of their own and return before the page is drawn; the rest go on
    // to Page and the second switch.
    switch (type) {
    case 1: // application
        Window(c, kBlue, kPaper);
        c.Rect(QRectF(8.5, 14.5, 7, 8), QColor(0xcf, 0xe0, 0xf4), kBlue);
        TextLines(c, 15.5, 3, kLine, 18.5, 24.5);
        return;
    case 9: // batch file: a console
        Window(c, kGrey, kDark);
        c.Line({7.5, 14.5}, {11, 17.5}, QColor(0x7d, 0xe0, 0x8a), 1.5);
        c.Line({11, 17.5}, {7.5, 20.5}, QColor(0x7d, 0xe0, 0x8a), 1.5);
        c.Line({13, 21}, {19, 21}, QColor(0x7d, 0xe0, 0x8a), 1.5);
        return;
    case 14: { // message: an envelope
        c.Rect(QRectF(3.5, 8.5, 25, 16), QColor(0xfb, 0xf3, 0xd5), kInk);
        QPainterPath flap;
        flap.moveTo(3.5, 8.5);
        flap.lineTo(16, 18);
        flap.lineTo(28.5, 8.5);
        p.setPen(c.Pen(kInk));
        // The flap is an open path; with a brush set it would be filled as if closed.
        p.setBrush(Qt::NoBrush);
        p.drawPath(flap);
        c.Line({3.5, 24.5}, {12.5, 16}, kInk);
        c.Line({28.5, 24.5}, {19.5, 16}, kInk);
        return;
    }
    case 15: { // movie: a strip of film
        c.Rect(QRectF(5.5, 3.5, 21, 25), kDark, kInk);
        for (int i = 0; i < 6; ++i) {
            c.Bar(QRectF(7, 5 + 4 * i, 2, 2), kPaper);
            c.Bar(QRectF(23, 5 + 4 * i, 2, 2), kPaper);
        }
        c.Bar(QRectF(11, 6, 10, 8.5), QColor(0x7f, 0xb6, 0xe8));
        c.Bar(QRectF(11, 17.5, 10, 8.5), QColor(0xf0, 0xb2, 0x5c));
        return;
    }
    default:
        break;
    }

    // Must come before the second switch, whose pictures are painted on top of the sheet. A type
    // without a case there keeps a blank page.
    Page(c);
    switch (type) {
    case 0: // any other file
        TextLines(c, 13.5, 4, kLine);
        break;
    case 2: // application extension
        Gear(c, {13.5, 15.5}, 5.5, kGrey);
        Gear(c, {19.5, 22.5}, 4.5, kBlue);
        break;
    case 3:   // help
    case 4: { // help contents
        if (type == 4)
            TextLines(c, 11.5, 2, kLine);
        // Type 4 has text lines at 11.5 and 14.5, so its disc sits 3 units lower, with its top at
        // 15.
        const QPointF centre(16, type == 4 ? 21 : 18);
        p.setPen(c.Pen(kBlue.darker(130)));
        p.setBrush(kBlue);
        p.drawEllipse(centre, 6, 6);
        QPainterPath q;
        q.moveTo(centre + QPointF(-2.2, -1.6));
        q.cubicTo(centre + QPointF(-2.2, -4.6), centre + QPointF(2.8, -4.6), centre + QPointF(2.6, -1.4));
        q.cubicTo(centre + QPointF(2.4, 0.4), centre + QPointF(0, 0.2), centre + QPointF(0, 2));
        p.setPen(c.Pen(kPaper, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(q);
        p.setPen(Qt::NoPen);
        p.setBrush(kPaper);
        p.drawEllipse(centre + QPointF(0, 4), 0.9, 0.9);
        break;
    }
    case 5: { // font: a serif A
        QPainterPath a;
        a.moveTo(9.5, 26);
        a.lineTo(16, 10);
        a.lineTo(22.5, 26);
        p.setPen(c.Pen(kRed, 2.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(a);
        c.Line({12.2, 20.5}, {19.8, 20.5}, kRed, 1.6);
        c.Line({8, 26}, {11.5, 26}, kRed, 1.4);
        c.Line({20.5, 26}, {24, 26}, kRed, 1.4);
        break;
    }
    case 6: // form: labelled boxes
        for (int i = 0; i < 3; ++i) {
            const double y = 11.5 + 5.5 * i;
            c.Line({9.5, y + 1.5}, {12.5, y + 1.5}, kLine, 1.2);
            c.Rect(QRectF(14.5, y, 8, 3), kPaper, kBlue);
        }
        break;
    case 7: // registration: coloured blocks
        c.Rect(QRectF(10.5, 18.5, 5, 5), kRed, kInk);
        c.Rect(QRectF(16.5, 18.5, 5, 5), kGreen, kInk);
        c.Rect(QRectF(13.5, 12.5, 5, 5), kBlue, kInk);
        break;
    case 8: // configuration: sliders
        for (int i = 0; i < 3; ++i) {
            const double y = 13 + 5 * i;
            c.Line({9.5, y}, {22.5, y}, kLine, 1.2);
            // (i * 2) % 3 gives 0, 2, 1, so the knobs stand at 12, 21 and 16.5 instead of in a
            // slanting row.
            const double x = 12 + 4.5 * ((i * 2) % 3);
            c.Rect(QRectF(x - 1.5, y - 2, 3, 4), kOrange, kInk);
        }
        break;
    case 10: { // bitmap: a small landscape
        c.Rect(QRectF(8.5, 11.5, 15, 14), QColor(0x9c, 0xcf, 0xf2), kInk);
        p.setPen(Qt::NoPen);
        p.setBrush(kYellow);
        p.drawEllipse(QPointF(19.5, 15), 2, 2);
        QPainterPath hill;
        hill.moveTo(9, 25);
        hill.lineTo(13.5, 18);
        hill.lineTo(17, 22);
        hill.lineTo(19.5, 20);
        hill.lineTo(23, 25);
        hill.closeSubpath();
        p.setBrush(kGreen);
        p.drawPath(hill);
        break;
    }
    case 11: // document: heading and text
        c.Bar(QRectF(9.5, 10.5, 10, 2.5), kBlue);
        TextLines(c, 16.5, 4, kLine);
        break;
    case 12: // group: a grid of programs
        for (int i = 0; i < 4; ++i) {
            const QColor colors[] = {kBlue, kGreen, kOrange, kPurple};
            c.Rect(QRectF(10.5 + 6 * (i % 2), 12.5 + 6 * (i / 2), 4.5, 4.5), colors[i], kInk);
        }
        break;
    case 13: // log: stamped lines
        for (int i = 0; i < 5; ++i) {
            const double y = 11.5 + 3.5 * i;
            c.Line({9.5, y}, {11, y}, kRed, 1.4);
            c.Line({13, y}, {i % 2 ? 19.5 : 22.5, y}, kLine, 1.2);
        }
        break;
    case 16: // text
        TextLines(c, 11.5, 6, kInk.lighter(160));
        break;
    case 17: { // sound: a note
        c.Line({19, 11}, {19, 22}, kPurple, 1.6);
        QPainterPath flag;
        flag.moveTo(19, 11);
        flag.cubicTo(21, 12, 23, 13, 22.5, 16.5);
        p.setPen(c.Pen(kPurple, 1.6));
        p.setBrush(Qt::NoBrush);
        p.drawPath(flag);
        p.setPen(Qt::NoPen);
        p.setBrush(kPurple);
        p.drawEllipse(QPointF(16.3, 22.5), 3, 2.3);
        break;
    }
    case 18: { // write document: lines and a pen
        TextLines(c, 11.5, 4, kLine);
        QPainterPath pen;
        pen.moveTo(12, 27);
        pen.lineTo(13, 23);
        pen.lineTo(22, 14);
        pen.lineTo(25, 17);
        pen.lineTo(16, 26);
        pen.closeSubpath();
        c.Fill(pen, kTeal, kInk);
        break;
    }
    case 19: { // zip: a zipper down the page
        for (int i = 0; i < 7; ++i) {
            const double y = 4 + 3 * i;
            // The teeth alternate about the middle line: 13.5 to 16, then 16 to 18.5.
            c.Bar(QRectF(i % 2 ? 16 : 13.5, y, 2.5, 1.6), kGrey.darker(120));
        }
        c.Rect(QRectF(12.5, 24.5, 7, 4), kYellow, kInk);
        break;
    }
    default:
        break;
    }
}

// The clock comes second, to lie over the calendar's lower right corner.
void DrawAppIcon(const Canvas& c, double minuteTurns)
{
    Calendar(c, QRectF(2.5, 5.5, 22, 22), 6);
    Clock(c, {22.5, 22.5}, 7.5, minuteTurns);
}

// ---- Toolbar ------------------------------------------------------------------------------

void DrawFolder(const Canvas& c, bool open)
{
    // The back with its tab is darker and drawn first; the front then covers its lower part and
    // leaves a strip in view.
    QPainterPath back;
    back.moveTo(3.5, 8.5);
    back.lineTo(11.5, 8.5);
    back.lineTo(14, 11);
    back.lineTo(27.5, 11);
    back.lineTo(27.5, 25.5);
    back.lineTo(3.5, 25.5);
    back.closeSubpath();
    c.Fill(back, kYellow.darker(115), kInk);
    QPainterPath front;
    if (open) {
        // The top edge is shifted 3 to 4 units right of the bottom edge, so that the open front
        // leans out.
        front.moveTo(3.5, 25.5);
        front.lineTo(7.5, 15.5);
        front.lineTo(30.5, 15.5);
        front.lineTo(27.5, 25.5);
    } else {
        front.moveTo(3.5, 14.5);
        front.lineTo(27.5, 14.5);
        front.lineTo(27.5, 25.5);
        front.lineTo(3.5, 25.5);
    }
    front.closeSubpath();
    c.Fill(front, kYellow, kInk);
}

void DrawOpenFiles(const Canvas& c)
{
    // save and restore keep the two shifts apart; without them the second would add to the first
    // and the arrow would move too.
    c.p.save();
    c.p.translate(-3, 1);
    Page(c);
    c.p.restore();
    c.p.save();
    c.p.translate(3, -1);
    Page(c);
    TextLines(c, 13.5, 4, kLine);
    c.p.restore();
    // An arrow pointing into the list.
    QPainterPath arrow;
    arrow.moveTo(2.5, 19);
    arrow.lineTo(9, 19);
    arrow.lineTo(9, 15.5);
    arrow.lineTo(14.5, 21.5);
    arrow.lineTo(9, 27.5);
    arrow.lineTo(9, 24);
    arrow.lineTo(2.5, 24);
    arrow.closeSubpath();
    c.Fill(arrow, kGreen, kGreen.darker(150));
}

void DrawPrinter(const Canvas& c)
{
    // The order matters: the body covers the foot of this sheet, and the printed sheet covers the
    // body's lower edge.
    c.Rect(QRectF(8.5, 3.5, 15, 9), kPaper, kInk);               // paper going in
    c.Rect(QRectF(3.5, 11.5, 25, 11), kGrey.lighter(130), kInk); // body
    c.Rect(QRectF(7.5, 19.5, 17, 9), kPaper, kInk);              // printed sheet
    TextLines(c, 22.5, 2, kLine, 10, 22);
    c.p.setPen(Qt::NoPen);
    c.p.setBrush(kGreen);
    c.p.drawEllipse(QPointF(24.5, 15), 1.3, 1.3);
}

void DrawChangeDates(const Canvas& c)
{
    Calendar(c, QRectF(2.5, 5.5, 22, 22), 3);
    // A pen writing the new date.
    QPainterPath pen;
    pen.moveTo(16, 28.5);
    pen.lineTo(17, 24);
    pen.lineTo(27, 14);
    pen.lineTo(30.5, 17.5);
    pen.lineTo(20.5, 27.5);
    pen.closeSubpath();
    c.Fill(pen, kOrange, kInk);
}

// ---- Animation ------------------------------------------------------------------------------

// Frames 0-3 fill in the calendar one step at a time; frames 4-19 turn the clock's minute hand
// once round, a sixteenth per frame.
void DrawFrame(const Canvas& c, int frame)
{
    // The gradient covers the whole square, so a frame has no transparent pixels.
    QLinearGradient sky(0, 0, 0, 32);
    sky.setColorAt(0, QColor(0xe8, 0xf1, 0xfb));
    sky.setColorAt(1, QColor(0xc9, 0xdc, 0xf2));
    c.p.fillRect(QRectF(0, 0, 32, 32), sky);
    // Frames 0 to 3 mark 3, 6, 9 and 12 days; after that the calendar stays full.
    Calendar(c, QRectF(2.5, 5.5, 22, 22), frame < 4 ? 3 * (frame + 1) : 12);
    if (frame < 4)
        return;
    // Dividing by 16.0 keeps the fraction: frame 12 gives 0.5. Frame 19 gives 15/16, one step
    // short of a full turn.
    Clock(c, {22.5, 22.5}, 7.5, (frame - 4) / 16.0);
}

// ---- Caches ------------------------------------------------------------------------------------

// Images, not pixmaps, are cached: they may outlive the application object.
template <typename Make>
const QImage& Cached(std::map<std::pair<int, int>, QImage>& cache, int key, int size, Make make)
{
    // make runs only on a miss. Adding to a std::map moves no existing entries and none are
    // removed here, so the returned reference stays valid. The map has no lock, so calls must not
    // overlap.
    auto it = cache.find({key, size});
    if (it == cache.end())
        it = cache.emplace(std::make_pair(key, size), make()).first;
    return it->second;
}

// Serves both StockIconPixmap and ImageStrip, so a 16-pixel picture is drawn once for the two. The
// type is not checked here: an unknown one would give, and store, a blank page.
const QImage& TypeImage(int type, int size)
{
    static std::map<std::pair<int, int>, QImage> cache;
    return Cached(cache, type, size,
                  [&] { return Render(size, [&](const Canvas& c) { DrawType(c, type); }); });
}

// The casts keep the comparison signed, so a negative id fails the first test.
bool IsStock(int id)
{
    return id >= static_cast<int>(IDI_TYPE_FIRST) && id <= static_cast<int>(IDI_TYPE_LAST);
}

} // namespace

// One picture at seven sizes, so the key is always 0. The cache is this function's own, so that
// key cannot clash with type 0 in TypeImage.
QIcon AppIcon()
{
    static std::map<std::pair<int, int>, QImage> cache;
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(QPixmap::fromImage(Cached(
            cache, 0, size, [&] { return Render(size, [](const Canvas& c) { DrawAppIcon(c, 0.0); }); })));
    return icon;
}

QIcon StockIcon(int id)
{
    if (!IsStock(id))
        return {};
    QIcon icon;
    for (int size : {16, 32, 48})
        icon.addPixmap(StockIconPixmap(id, size));
    return icon;
}

// Turns the id into a type index, 705 into 5 for example. A size of zero or less gives a null
// pixmap and never reaches Render.
QPixmap StockIconPixmap(int id, int size)
{
    if (!IsStock(id) || size <= 0)
        return {};
    return QPixmap::fromImage(TypeImage(id - static_cast<int>(IDI_TYPE_FIRST), size));
}

// Built on the first call, 320 by 16 pixels, and kept. The returned QImage shares those pixels
// until one side changes them.
QImage ImageStrip()
{
    static const QImage strip = [] {
        const int n = TYPE_IMAGE_COUNT, s = TYPE_IMAGE_SIZE;
        QImage image(n * s, s, QImage::Format_RGB32);
        image.fill(kMagenta);
        // Hard edges: a pixel is either the picture's or magenta, so the mask colour leaves no
        // pink fringe.
        for (int i = 0; i < n; ++i) {
            const QImage& small = TypeImage(i, s);
            for (int y = 0; y < s; ++y)
                for (int x = 0; x < s; ++x) {
                    // pixelColor undoes the premultiplication, so the blend multiplies by alpha
                    // again: a red of 0.2 at alpha 0.6 becomes 0.12 + 0.4 = 0.52.
                    const QColor px = small.pixelColor(x, y);
                    if (px.alpha() >= 128) {
                        const double a = px.alphaF();
                        // Blend the edge pixels over white: they sit on the list's background.
                        image.setPixelColor(i * s + x, y,
                                            QColor::fromRgbF(px.redF() * a + (1 - a),
                                                             px.greenF() * a + (1 - a),
                                                             px.blueF() * a + (1 - a)));
                    }
                }
        }
        return image;
    }();
    return strip;
}

QPixmap ImageStripImage(int index)
{
    if (index < 0 || index >= TYPE_IMAGE_COUNT)
        return {};
    const int s = TYPE_IMAGE_SIZE;
    // The strip's RGB32 format has no alpha channel; without this conversion the magenta pixels
    // could not be made transparent.
    QImage image = ImageStrip().copy(index * s, 0, s, s).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < s; ++y)
        for (int x = 0; x < s; ++x)
            if (image.pixelColor(x, y) == kMagenta)
                image.setPixelColor(x, y, Qt::transparent);
    return QPixmap::fromImage(image);
}

// Chooses the draw function first and leaves with a null icon for other commands, so draw is set
// whenever the loop runs.
QIcon ToolbarIcon(int commandId)
{
    void (*draw)(const Canvas&) = nullptr;
    switch (commandId) {
    case static_cast<int>(ID_FILE_OPEN):
        draw = DrawOpenFiles;
        break;
    case static_cast<int>(ID_OPEN_FOLDER):
        draw = [](const Canvas& c) { DrawFolder(c, true); };
        break;
    case static_cast<int>(ID_FILE_PRINT):
        draw = DrawPrinter;
        break;
    case static_cast<int>(ID_CHANGE_DATES):
        draw = DrawChangeDates;
        break;
    default:
        return {};
    }
    static std::map<std::pair<int, int>, QImage> cache;
    QIcon icon;
    for (int size : {16, 24, 32, 48})
        icon.addPixmap(QPixmap::fromImage(
            Cached(cache, commandId, size, [&] { return Render(size, [&](const Canvas& c) { draw(c); }); })));
    return icon;
}

// Frames are kept at 32 pixels only, under their own number; a new pixmap is made from the stored
// image on each call.
QPixmap AnimationFrame(int i)
{
    if (i < 0 || i >= ANIMATION_FRAME_COUNT)
        return {};
    static std::map<std::pair<int, int>, QImage> cache;
    return QPixmap::fromImage(
        Cached(cache, i, 32, [&] { return Render(32, [&](const Canvas& c) { DrawFrame(c, i); }); }));
}
