/*
 * Paints small list pictures by code and returns them as images with a transparent background.
 * PaintListBild sizes the image, centres a 16-unit square in it and passes the scaled painter to
 * Paint, whose switch picks the drawing routine for the TListBild value. The routines build on a
 * shared set of colours and shape helpers and work purely in grid units. Helpers leave their pen
 * and brush set on the painter, so a routine chooses its own again before it draws directly.
 * Display names come from a table indexed by the same enum, so enum, switch and table have to
 * change together.
 */
#include "controls/ImageListArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <array>
#include <cmath>

namespace opv {

namespace {
// Own names: the unity build puts other units' helpers beside these.
namespace ListArt {

// Every picture is drawn on a grid of 16 units; lines lie on half units, so that they are sharp
// at 16 pixels.
constexpr double Grid = 16.0;

// Ink is the default outline and Paper the usual fill, so changing either one alters a large part
// of the pictures at once.
const QColor Ink(45, 45, 50);
const QColor Paper(253, 253, 250);
const QColor Red(205, 40, 35);
const QColor Blue(40, 95, 200);
const QColor LightBlue(150, 200, 240);
const QColor Sky(120, 185, 235);
const QColor Green(60, 150, 50);
const QColor Yellow(250, 205, 40);
const QColor Orange(240, 140, 30);
const QColor Grey(150, 150, 150);
const QColor LightGrey(215, 215, 215);
const QColor Brown(150, 95, 45);
// Marks a page area, both in Seite and in PaintBereichTeilung, so that the two kinds of picture
// read alike.
const QColor AreaFill(120, 170, 235);

// Flat caps end a line exactly at its end points, so lines inside a frame do not run over it;
// mitre joins keep the corners of boxes pointed.
QPen Pen(const QColor &Colour, double Width = 1.0)
{
    QPen pen(Colour, Width);
    pen.setJoinStyle(Qt::MiterJoin);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

// Round caps reach half the width beyond the end points: a line of width 2 that starts at 3 covers
// the grid from 2 on. Leave that room at the picture's edge.
QPen RoundPen(const QColor &Colour, double Width)
{
    QPen pen(Colour, Width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// The outline is centred on the edge of R. With W = 1 a box at 1.5 that is 13 wide covers 1 to 15,
// on whole units, and its free inside runs from 2 to 14. That is why bars laid into a box start
// half a unit further in than the box itself.
void Box(QPainter &P, const QRectF &R, const QBrush &Fill, const QColor &Line = Ink, double W = 1)
{
    P.setPen(Pen(Line, W));
    P.setBrush(Fill);
    P.drawRect(R);
}

// Filling a rectangle uses neither the pen nor the brush of the painter, so a bar has no outline
// and can be drawn between other shapes without changing their settings.
void Bar(QPainter &P, const QRectF &R, const QColor &Fill)
{
    P.fillRect(R, Fill);
}

// Letters in a bold sans face, fitted to the given height of grid units.
void Letters(QPainter &P,
             const QRectF &R,
             const QString &Text,
             const QColor &Colour,
             double Height,
             bool Serif = false,
             int Flags = Qt::AlignCenter)
{
    QFont font(Serif ? QStringLiteral("DejaVu Serif") : QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    // Only a working size: the outline is taken at 100 pixels and scaled down afterwards, so the
    // size has no influence on the result's height.
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, Text);
    // Measures the drawn outline, not the font's line height. A small "a" is therefore stretched
    // to the full Height just like a capital "A".
    const QRectF box = path.boundingRect();
    // Text must have a visible outline, because its height is the divisor. An outline 75 high with
    // Height 6 gives the scale 0.08. The width is not limited to R, so a long text runs out at the
    // sides.
    const double scale = Height / box.height();
    double x = R.left() - box.left() * scale;
    // AlignCenter contains AlignHCenter, so the default lands here; with neither flag set the left
    // edge of the outline sits on R.left(). Flags only steer the horizontal place, the vertical
    // one is centred in each case.
    if (Flags & Qt::AlignHCenter)
        x = R.center().x() - (box.center().x()) * scale;
    else if (Flags & Qt::AlignRight)
        x = R.right() - box.right() * scale;
    const double y = R.center().y() - box.center().y() * scale;
    // The step added last acts first on the points: the outline is scaled around the origin, then
    // moved by x and y, which are therefore plain grid units.
    QTransform t;
    t.translate(x, y);
    t.scale(scale, scale);
    P.setPen(Qt::NoPen);
    P.setBrush(Colour);
    P.drawPath(t.map(path));
}

// A leaf of paper with its outline.
void Sheet(QPainter &P, const QRectF &R)
{
    Box(P, R, Paper);
}

// Lines of text in a box, as grey bars of alternating length.
void TextLines(QPainter &P, const QRectF &R, int Count, const QColor &Colour = Grey)
{
    // Count must be at least 1, as it is the divisor.
    const double step = R.height() / Count;
    for (int i = 0; i < Count; ++i) {
        // Every second bar and the last one get 70 percent of the width. With Count 3 that means
        // one full bar and two short ones, with Count 2 a full and a short one.
        const double w = (i % 2 == 1 || i == Count - 1) ? R.width() * 0.7 : R.width();
        // A bar fills half its step but is at least 1 unit high: 5 units for 3 lines give a step
        // of 1.67, whose half, 0.83, is raised to 1.
        Bar(P, QRectF(R.left(), R.top() + i * step, w, std::max(1.0, step * 0.5)), Colour);
    }
}

// A little landscape: sky, sun, hill, in a frame.
void Landscape(QPainter &P, const QRectF &R)
{
    // Saved so that the clip set below ends with this picture and does not cut what the caller
    // draws afterwards.
    P.save();
    QLinearGradient sky(R.topLeft(), R.bottomLeft());
    sky.setColorAt(0, Sky);
    sky.setColorAt(1, QColor(215, 235, 250));
    P.setPen(Qt::NoPen);
    P.setBrush(sky);
    P.drawRect(R);
    P.setClipRect(R);
    P.setBrush(Yellow);
    // Both radii come from the height, which keeps the sun round in a wide frame: 13 by 11 units
    // give a radius of 1.76.
    P.drawEllipse(QPointF(R.right() - R.width() * 0.28, R.top() + R.height() * 0.3),
                  R.height() * 0.16, R.height() * 0.16);
    // Two peaks, at 35 and 75 percent of the width, with coordinates as shares of R, so the hill
    // fits any frame size.
    QPainterPath berg;
    berg.moveTo(R.left(), R.bottom());
    berg.lineTo(R.left() + R.width() * 0.35, R.top() + R.height() * 0.35);
    berg.lineTo(R.left() + R.width() * 0.6, R.top() + R.height() * 0.7);
    berg.lineTo(R.left() + R.width() * 0.75, R.top() + R.height() * 0.55);
    berg.lineTo(R.right(), R.bottom());
    berg.closeSubpath();
    P.setBrush(Green);
    P.drawPath(berg);
    P.restore();
    // The frame comes after restore has dropped the clip. Its line is centred on the edge of R and
    // would otherwise lose its outer half.
    P.setPen(Pen(Ink));
    P.setBrush(Qt::NoBrush);
    P.drawRect(R);
}

// A calendar leaf: rings, a coloured head and a grid of days; the grid's rectangle is returned.
QRectF CalendarLeaf(QPainter &P, const QRectF &R, const QColor &Head = Red)
{
    Sheet(P, R);
    Bar(P, QRectF(R.left() + 0.5, R.top() + 0.5, R.width() - 1, 3), Head);
    P.setPen(RoundPen(Ink, 1.2));
    // The rings begin 1 unit above R and their round caps add 0.6 more, so R needs that much room
    // above it.
    P.drawLine(QPointF(R.left() + 3, R.top() - 1), QPointF(R.left() + 3, R.top() + 1.5));
    P.drawLine(QPointF(R.right() - 3, R.top() - 1), QPointF(R.right() - 3, R.top() + 1.5));
    // The space below the head, with 2 units free at the sides and 1.5 at the bottom. A leaf at
    // (1.5, 2.5) of 13 by 12 returns (3.5, 7.5) with 9 by 5.5.
    return QRectF(R.left() + 2, R.top() + 5, R.width() - 4, R.height() - 6.5);
}

// Cells are counted row by row from 0; the default -1 matches none, so no day is red. Each cell
// gives up 1 unit at its right and bottom as the gap, so a column or row pitch must be greater
// than 1.
void DayGrid(QPainter &P, const QRectF &G, int Cols, int Rows, int RedCell = -1)
{
    const double w = G.width() / Cols;
    const double h = G.height() / Rows;
    for (int r = 0; r < Rows; ++r)
        for (int c = 0; c < Cols; ++c)
            Bar(P, QRectF(G.left() + c * w, G.top() + r * h, w - 1, h - 1),
                r * Cols + c == RedCell ? Red : Grey);
}

void Star(QPainter &P, const QPointF &C, double Outer, const QColor &Fill, double Line = 0.8)
{
    QPolygonF star;
    // Ten corners, 36 degrees apart, lie in turn on the outer radius and on 42 percent of it. The
    // first is at -90 degrees, which is the top because y grows downwards.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 == 0 ? Outer : Outer * 0.42;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(C.x() + r * std::cos(a), C.y() + r * std::sin(a));
    }
    // Zero has to be turned into "no pen", since Qt draws a pen of width 0 as a line one pixel
    // wide.
    P.setPen(Line > 0 ? Pen(Ink, Line) : Qt::NoPen);
    P.setBrush(Fill);
    P.drawPolygon(star);
}

// A double-headed arrow from A to B.
void DoubleArrow(QPainter &P, const QPointF &A, const QPointF &B, const QColor &Colour)
{
    P.setPen(RoundPen(Colour, 1));
    P.drawLine(A, B);
    // d is the direction from A to B with length 1, and n stands at right angles to it. A and B
    // must differ, or the division has no meaning.
    const QPointF d = (B - A) / std::hypot(B.x() - A.x(), B.y() - A.y());
    const QPointF n(-d.y(), d.x());
    P.setPen(Qt::NoPen);
    P.setBrush(Colour);
    // Each head is 2.5 long and 3.6 wide with its tip on the end point. From (1.5, 14) to (10.5,
    // 14) the left head has its base at x = 4 and the right one at 8. Below a distance of 5 the
    // heads would overlap.
    P.drawPolygon(QPolygonF({A, A + d * 2.5 + n * 1.8, A + d * 2.5 - n * 1.8}));
    P.drawPolygon(QPolygonF({B, B - d * 2.5 + n * 1.8, B - d * 2.5 - n * 1.8}));
}

// A block arrow pointing from A towards B, with its tip at B.
void Arrow(QPainter &P, const QPointF &A, const QPointF &B, const QColor &Colour, double W = 1.6)
{
    // As in DoubleArrow, a unit direction and its normal; A and B must be different points.
    const QPointF d = (B - A) / std::hypot(B.x() - A.x(), B.y() - A.y());
    const QPointF n(-d.y(), d.x());
    P.setPen(Pen(Colour, W));
    // The shaft stops 2.5 before the tip while the head begins 3.5 before it. The overlap of 1
    // leaves no gap, and the blunt end of the shaft stays hidden under the wider head.
    P.drawLine(A, B - d * 2.5);
    P.setPen(Qt::NoPen);
    P.setBrush(Colour);
    P.drawPolygon(QPolygonF({B, B - d * 3.5 + n * 2.6, B - d * 3.5 - n * 2.6}));
}

// The round ends reach 1 unit beyond the corners of R, so the rectangle 3 to 13 gives a cross from
// 2 to 14.
void Cross(QPainter &P, const QRectF &R)
{
    P.setPen(RoundPen(Red, 2));
    P.drawLine(R.topLeft(), R.bottomRight());
    P.drawLine(R.topRight(), R.bottomLeft());
}

// The eight handles of a selected field around R.
void Handles(QPainter &P, const QRectF &R)
{
    P.setPen(Qt::NoPen);
    P.setBrush(Ink);
    const double s = 2;
    // Nine places from three columns and three rows, less the middle. Comparing doubles exactly
    // works here because x and y come from the very calls they are compared with. The handles
    // reach 1 unit beyond R.
    for (double x : {R.left(), R.center().x(), R.right()})
        for (double y : {R.top(), R.center().y(), R.bottom()})
            if (x != R.center().x() || y != R.center().y())
                P.drawRect(QRectF(x - s / 2, y - s / 2, s, s));
}

// ---- the field kinds ----

void PaintBild(QPainter &P)
{
    Landscape(P, QRectF(1.5, 2.5, 13, 11));
}

void PaintGefahr(QPainter &P)
{
    QPolygonF raute({{8, 1}, {15, 8}, {8, 15}, {1, 8}});
    P.setPen(Pen(Red, 1.6));
    P.setBrush(Paper);
    P.drawPolygon(raute);
    P.setPen(RoundPen(Ink, 1.8));
    // With its round caps the stroke covers 3.9 to 9.9; the dot begins at 10.2, which leaves a
    // narrow gap. A longer stroke or thicker pen would join the two.
    P.drawLine(QPointF(8, 4.8), QPointF(8, 9));
    P.setPen(Qt::NoPen);
    P.setBrush(Ink);
    P.drawEllipse(QPointF(8, 11.3), 1.1, 1.1);
}

void PaintFlaeche(QPainter &P)
{
    // The gradient runs between the box's own top left and bottom right corners, in the same grid
    // units. If the box moves, these points have to move with it.
    QLinearGradient g(QPointF(1.5, 2.5), QPointF(14.5, 13.5));
    g.setColorAt(0, Yellow);
    g.setColorAt(1, Orange);
    Box(P, QRectF(1.5, 2.5, 13, 11), g, QColor(30, 60, 140));
}

void PaintForm(QPainter &P)
{
    P.setPen(Pen(Ink));
    P.setBrush(LightBlue);
    P.drawEllipse(QRectF(0.5, 1.5, 10, 9));
    P.setBrush(Yellow);
    P.drawRoundedRect(QRectF(5.5, 6.5, 10, 8), 2.5, 2.5);
    TextLines(P, QRectF(7.5, 8.5, 6, 4.5), 2, Ink);
}

void PaintGrafik(QPainter &P)
{
    QPainterPath kurve;
    kurve.moveTo(2.5, 13);
    // The true control points are (3, 2) and (13, 14). The handles drawn below end earlier, at (3,
    // 5) and (13, 11), so they do not follow when the curve is changed.
    kurve.cubicTo(3, 2, 13, 14, 13.5, 3);
    P.setPen(RoundPen(Blue, 1.6));
    P.setBrush(Qt::NoBrush);
    P.drawPath(kurve);
    P.setPen(RoundPen(Grey, 0.8));
    P.drawLine(QPointF(2.5, 13), QPointF(3, 5));
    P.drawLine(QPointF(13.5, 3), QPointF(13, 11));
    // Squares and balls are painted after the lines, so that they cover the line ends.
    P.setPen(Pen(Ink, 0.8));
    P.setBrush(Paper);
    for (const QPointF &pt : {QPointF(2.5, 13), QPointF(13.5, 3)})
        P.drawRect(QRectF(pt.x() - 1.5, pt.y() - 1.5, 3, 3));
    P.setBrush(Red);
    for (const QPointF &pt : {QPointF(3, 5), QPointF(13, 11)})
        P.drawEllipse(pt, 1.1, 1.1);
}

void PaintGrafikText(QPainter &P)
{
    // A letter made of picture tiles: coloured squares in the shape of an "A".
    static const char *const Muster[]
        = {"..##..", ".#..#.", ".#..#.", "######", "#....#", "#....#"};
    static const QColor Farben[] = {Red, Orange, Yellow, Green, Sky, Blue};
    // Tiles of 2.25 units lie edge to edge from 1.25 to 14.75. Row plus column picks the colour,
    // so each colour runs along a diagonal. The pattern must stay 6 by 6, as the loops have fixed
    // limits.
    for (int r = 0; r < 6; ++r)
        for (int c = 0; c < 6; ++c)
            if (Muster[r][c] == '#') {
                P.setPen(Pen(Ink, 0.5));
                P.setBrush(Farben[(r + c) % 6]);
                P.drawRect(QRectF(1.25 + c * 2.25, 1.25 + r * 2.25, 2.25, 2.25));
            }
}

void PaintKalBilder(QPainter &P)
{
    const QRectF g = CalendarLeaf(P, QRectF(1.5, 2.5, 13, 12), Blue);
    // The landscape starts at y = 6, right where the blue head band ends, and is half a unit wider
    // than the grid on both sides.
    Landscape(P, QRectF(g.left() - 0.5, g.top() - 1.5, g.width() + 1, 5));
    DayGrid(P, QRectF(g.left(), g.top() + 4.5, g.width() + 1, 4), 5, 2);
}

void PaintKalender(QPainter &P)
{
    const QRectF g = CalendarLeaf(P, QRectF(1.5, 2.5, 13, 12));
    // Cell 6 in 4 columns is the second row, third column: 1 * 4 + 2.
    DayGrid(P, QRectF(g.left(), g.top(), g.width() + 1, g.height() + 1), 4, 3, 6);
}

void PaintLinie(QPainter &P)
{
    P.setPen(RoundPen(Blue, 1.8));
    P.drawLine(QPointF(2.5, 13.5), QPointF(13.5, 2.5));
    P.setPen(Pen(Ink, 0.8));
    P.setBrush(Paper);
    // The end squares are centred on the end points of the line, (2.5, 13.5) and (13.5, 2.5), and
    // cover its round ends.
    P.drawRect(QRectF(1, 12, 3, 3));
    P.drawRect(QRectF(12, 1, 3, 3));
}

void PaintMengenText(QPainter &P)
{
    // Numbered lines: one text, counted on.
    for (int i = 0; i < 3; ++i) {
        Letters(P, QRectF(0.5, 1 + i * 5, 4, 4), QString::number(i + 1), Blue, 4);
        Bar(P, QRectF(6, 2.5 + i * 5, i == 1 ? 7 : 9, 1.5), Ink);
    }
}

void PaintNotizen(QPainter &P)
{
    QPainterPath blatt;
    blatt.moveTo(2.5, 1.5);
    blatt.lineTo(13.5, 1.5);
    blatt.lineTo(13.5, 10.5);
    blatt.lineTo(9.5, 14.5);
    blatt.lineTo(2.5, 14.5);
    blatt.closeSubpath();
    P.setPen(Pen(Ink));
    P.setBrush(QColor(255, 240, 130));
    P.drawPath(blatt);
    // The turned corner fills the cut that the path leaves between (13.5, 10.5) and (9.5, 14.5).
    // It shares these two points with the path, so both must change together.
    P.setBrush(QColor(230, 200, 80));
    P.drawPolygon(QPolygonF({{13.5, 10.5}, {9.5, 10.5}, {9.5, 14.5}}));
    for (int i = 0; i < 3; ++i)
        Bar(P, QRectF(4, 4 + i * 2.5, i == 2 ? 4.5 : 8, 1), Blue);
}

void PaintObjekt(QPainter &P)
{
    Box(P, QRectF(1.5, 2.5, 13, 11), Paper);
    Bar(P, QRectF(2, 3, 12, 2.5), Blue);
    Bar(P, QRectF(11.5, 3.5, 1.5, 1.5), Paper);
    const QColor saeulen[] = {Green, Red, Orange};
    const double hoehen[] = {4, 6.5, 3};
    // y grows downwards, so each column starts at the baseline 12.5 less its height: 8.5, 6 and
    // 9.5.
    for (int i = 0; i < 3; ++i)
        Bar(P, QRectF(4 + i * 3, 12.5 - hoehen[i], 2, hoehen[i]), saeulen[i]);
}

void PaintRahmen(QPainter &P)
{
    Box(P, QRectF(1.5, 1.5, 13, 13), QColor(205, 160, 60), Brown);
    Box(P, QRectF(4.5, 4.5, 7, 7), Paper, Brown);
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(120, 70, 20));
    // The moulding is 3 units wide, from 1.5 to 4.5 and from 11.5 to 14.5; 3 and 13 are its middle
    // lines.
    for (double x : {3.0, 13.0})
        for (double y : {3.0, 13.0})
            P.drawEllipse(QPointF(x, y), 0.9, 0.9);
    // The list holds a single value, the middle of a side, so this runs once and sets one smaller
    // stud on each of the four sides.
    for (double v : {8.0})
        for (const QPointF &pt : {QPointF(v, 3), QPointF(v, 13), QPointF(3, v), QPointF(13, v)})
            P.drawEllipse(pt, 0.7, 0.7);
}

void PaintSammel(QPainter &P)
{
    QPen gestrichelt = Pen(Ink);
    // Qt counts dash lengths in pen widths. At width 1 this is 2 units of line and 1 of gap; the
    // same pattern with a pen of 0.8 would give 1.6 and 0.8.
    gestrichelt.setDashPattern({2, 1});
    P.setPen(gestrichelt);
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRectF(0.5, 0.5, 15, 15));
    P.setPen(Pen(Ink, 0.8));
    P.setBrush(Red);
    P.drawEllipse(QRectF(2.5, 2.5, 5, 5));
    P.setBrush(Blue);
    P.drawRect(QRectF(8.5, 3.5, 5, 5));
    P.setBrush(Green);
    P.drawPolygon(QPolygonF({{5, 9}, {8, 14}, {2, 14}}));
    P.setBrush(Yellow);
    P.drawRect(QRectF(9.5, 10.5, 4, 3));
}

void PaintShape(QPainter &P)
{
    // The centre lies below the middle because a five-pointed star reaches less far down than up:
    // 7.6 above, but only 0.81 of that, about 6.1, below. It spans roughly 1 to 14.7.
    Star(P, QPointF(8, 8.6), 7.6, Orange);
}

void PaintStrichcode(QPainter &P)
{
    Box(P, QRectF(0.5, 2.5, 15, 11), Paper, Grey);
    static const double breiten[] = {1, 0.5, 1.5, 0.5, 0.5, 1, 1.5, 0.5, 1, 0.5, 1};
    double x = 2;
    // The widths are read in turn as bar and gap, starting with a bar.
    bool strich = true;
    for (double b : breiten) {
        if (strich)
            Bar(P, QRectF(x, 4, b, 8), Qt::black);
        // A gap becomes 1 unit wider than listed: half a unit is added here and the other half
        // when the bar before it ends. The first bar covers 2 to 3, the gap of 0.5 becomes 1.5,
        // and the next bar starts at 4.5.
        x += b + (strich ? 0 : 0.5);
        strich = !strich;
        if (!strich)
            x += 0.5;
    }
}

void PaintCode2D(QPainter &P)
{
    Box(P, QRectF(0.5, 0.5, 15, 15), Paper, Grey);
    // Three nested squares of 5, 3 and 1 units, painted from the outside in, because each covers
    // the middle of the one before.
    auto finder = [&P](double X, double Y) {
        Bar(P, QRectF(X, Y, 5, 5), Qt::black);
        Bar(P, QRectF(X + 1, Y + 1, 3, 3), Paper);
        Bar(P, QRectF(X + 2, Y + 2, 1, 1), Qt::black);
    };
    finder(1.5, 1.5);
    finder(9.5, 1.5);
    finder(1.5, 9.5);
    static const char *const Module[] = {"#.#", "##.", ".##", "#.#"};
    // The limits match the pattern of 4 rows with 3 characters each, which fills the corner left
    // free by the three finder squares.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            if (Module[r][c] == '#')
                Bar(P, QRectF(9.5 + c * 1.7, 8.5 + r * 1.7, 1.7, 1.7), Qt::black);
    Bar(P, QRectF(7.5, 4, 1, 1), Qt::black);
    Bar(P, QRectF(7.5, 11, 1, 1), Qt::black);
}

void PaintTabelle(QPainter &P)
{
    Box(P, QRectF(1.5, 2.5, 13, 11), Paper);
    Bar(P, QRectF(2, 3, 12, 3), LightBlue);
    P.setPen(Pen(Ink));
    // The first line lands at 6.5 and covers 6 to 7, so it closes directly under the head band
    // that ends at 6.
    for (double y : {6.0, 9.5})
        P.drawLine(QPointF(1.5, y + 0.5), QPointF(14.5, y + 0.5));
    for (double x : {5.5, 10.0})
        P.drawLine(QPointF(x, 2.5), QPointF(x, 13.5));
}

void PaintText(QPainter &P)
{
    Letters(P, QRectF(0, 1, 16, 14), QStringLiteral("T"), Ink, 13, true);
}

void PaintTuerchen(QPainter &P)
{
    Box(P, QRectF(2.5, 1.5, 11, 13), QColor(250, 235, 200), Brown);
    // The door stands ajar: its leaf turned towards the viewer.
    P.setPen(Pen(Brown));
    P.setBrush(QColor(200, 60, 50));
    // The left edge is the hinge and has the full height of the frame; the free edge, from 3 to
    // 13, is shorter, which gives the slant.
    P.drawPolygon(QPolygonF({{2.5, 1.5}, {8.5, 3}, {8.5, 13}, {2.5, 14.5}}));
    P.setPen(Qt::NoPen);
    P.setBrush(Yellow);
    P.drawEllipse(QPointF(7.3, 8.3), 0.9, 0.9);
    // The leaf leaves 8.5 to 13.5 open. A star of radius 2.4 around 11 just fits into it.
    Star(P, QPointF(11, 8), 2.4, Yellow, 0.5);
}

void PaintWochenKal(QPainter &P)
{
    Sheet(P, QRectF(0.5, 2.5, 15, 12));
    Bar(P, QRectF(1, 3, 14, 2.5), Blue);
    P.setPen(Pen(LightGrey));
    for (int i = 1; i < 7; ++i) {
        // Seven columns share the 15 units, about 2.14 each, so the first dividing line is at
        // 2.64.
        const double x = 0.5 + i * 15.0 / 7.0;
        P.drawLine(QPointF(x, 5.5), QPointF(x, 14));
    }
    for (double y : {8.0, 10.5, 13.0})
        P.drawLine(QPointF(1, y), QPointF(15, y));
    // The factor 2 is the column counted from 0, here the third. Half a unit is left free on each
    // side: the entry starts near 5.29 and is 1.14 wide. The green one lies in column 5 in the
    // same way.
    Bar(P, QRectF(0.5 + 2 * 15.0 / 7.0 + 0.5, 8.5, 15.0 / 7.0 - 1, 2), Orange);
    Bar(P, QRectF(0.5 + 5 * 15.0 / 7.0 + 0.5, 11, 15.0 / 7.0 - 1, 2), Green);
    P.setPen(Pen(Ink));
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRectF(0.5, 2.5, 15, 12));
}

void PaintGruppe(QPainter &P)
{
    P.setPen(Pen(Ink, 0.8));
    P.setBrush(Red);
    P.drawEllipse(QRectF(2.5, 2.5, 7, 7));
    P.setBrush(Blue);
    P.drawRect(QRectF(6.5, 6.5, 7, 7));
    QPen gestrichelt = Pen(Ink, 0.8);
    gestrichelt.setDashPattern({2, 1.5});
    P.setPen(gestrichelt);
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRectF(1.5, 1.5, 13, 13));
    // Takes the same rectangle as the dashed frame, so that the handles sit on its line; change
    // both together.
    Handles(P, QRectF(1.5, 1.5, 13, 13));
}

void PaintVarText(QPainter &P)
{
    Bar(P, QRectF(1, 3, 14, 1.5), Ink);
    Bar(P, QRectF(1, 7.5, 3, 1.5), Ink);
    // The field stands in the second line like a word, with the text bars ending 1 unit before it
    // and going on 1 unit after it.
    Box(P, QRectF(5, 6, 6.5, 4.5), Yellow, Orange);
    Bar(P, QRectF(12.5, 7.5, 2.5, 1.5), Ink);
    Bar(P, QRectF(1, 12, 10, 1.5), Ink);
}

void PaintAuswahl(QPainter &P)
{
    QPen gestrichelt = Pen(Blue, 0.8);
    gestrichelt.setDashPattern({2, 1.5});
    P.setPen(gestrichelt);
    // An alpha of 110 out of 255 keeps the marked field translucent in the finished image as well,
    // so the list's background shows through.
    P.setBrush(QColor(150, 200, 240, 110));
    P.drawRect(QRectF(1.5, 1.5, 12, 10));
    Handles(P, QRectF(1.5, 1.5, 12, 10));
    // The mouse pointer that chose it.
    QPolygonF pfeil(
        {{8, 6}, {8, 15.5}, {10.2, 13.3}, {11.8, 16}, {13.2, 15.2}, {11.7, 12.6}, {14.6, 12.5}});
    P.setPen(Pen(Ink, 0.8));
    P.setBrush(Paper);
    P.drawPolygon(pfeil);
}

// ---- pages and areas ----

enum TSeitenArt { saKalender, saTitel, saSonder };

// A page whose area 1 or 2 is marked; book calendars split the page into left and right.
void Seite(QPainter &P, TSeitenArt Art, int Bereich, bool Buch)
{
    const QRectF blatt(2.5, 0.5, 11, 15);
    Sheet(P, blatt);
    QRectF b1, b2;
    // Both areas stay half a unit inside the page so that they do not touch its outline, and they
    // meet at 8, either in x or in y.
    if (Buch) {
        b1 = QRectF(3, 1, 5, 14);
        b2 = QRectF(8, 1, 5, 14);
    } else {
        b1 = QRectF(3, 1, 10, 7);
        b2 = QRectF(3, 8, 10, 7);
    }
    // Any number other than 1 marks the second area, while the digit painted later is Bereich
    // itself.
    const QRectF markiert = Bereich == 1 ? b1 : b2;
    const QRectF anderer = Bereich == 1 ? b2 : b1;
    Bar(P, markiert, AreaFill);
    // What the other area holds tells the page's kind.
    const QPointF mitte = anderer.center();
    switch (Art) {
    case saKalender:
        // The day grid swaps its columns and rows with the layout: 2 by 3 in the upright halves of
        // a book page, 3 by 2 in the flat ones.
        DayGrid(P, QRectF(mitte.x() - 3.5, mitte.y() - 2.5, 7, 5), Buch ? 2 : 3, Buch ? 3 : 2);
        break;
    case saTitel:
        Letters(P, QRectF(mitte.x() - 3, mitte.y() - 3, 6, 6), QStringLiteral("T"), Ink, 5.5, true);
        break;
    case saSonder:
        Star(P, mitte, 3, Yellow, 0.6);
        break;
    }
    Letters(P, markiert.adjusted(0.5, 0.5, -0.5, -0.5), QString::number(Bereich),
            QColor(20, 50, 130), 5.5);
    // The outline is drawn a second time because an area's content can lie over it: in a book page
    // with area 2 marked, the day grid starts at 5.5 - 3.5 = 2, right on the left line, which
    // covers 2 to 3.
    P.setPen(Pen(Ink));
    P.setBrush(Qt::NoBrush);
    P.drawRect(blatt);
    QPen trenner = Pen(Blue, 0.8);
    trenner.setDashPattern({1.5, 1});
    P.setPen(trenner);
    // The dashed line follows the border shared by both areas; if b1 or b2 change, it has to move
    // too.
    if (Buch)
        P.drawLine(QPointF(8, 1), QPointF(8, 15));
    else
        P.drawLine(QPointF(3, 8), QPointF(13, 8));
}

// ---- layer switches ----

void Drucker(QPainter &P, bool Aus)
{
    Box(P, QRectF(4.5, 1.5, 7, 5), Paper);
    Box(P, QRectF(1.5, 6.5, 13, 5), QColor(170, 170, 175));
    // Painted after the body, so that the printed sheet lies in front of its lower edge.
    Box(P, QRectF(4.5, 10.5, 7, 4), Paper);
    Bar(P, QRectF(12, 8, 1.5, 1), Green);
    // The same printer serves as the layer switch and as the print command; only the switch's off
    // state asks for the cross.
    if (Aus)
        Cross(P, QRectF(3, 3, 10, 10));
}

void Auge(QPainter &P, bool Aus)
{
    QPainterPath auge;
    auge.moveTo(1, 8);
    // A quadratic curve reaches only half way to its control point: the lid peaks at (8 + 2 * 0.5
    // + 8) / 4 = 4.25 and the lower one at 11.75. The iris, from 5 to 11, thus stays inside the
    // eye.
    auge.quadTo(8, 0.5, 15, 8);
    auge.quadTo(8, 15.5, 1, 8);
    P.setPen(Pen(Ink));
    P.setBrush(Paper);
    P.drawPath(auge);
    P.setBrush(QColor(60, 120, 190));
    P.drawEllipse(QPointF(8, 8), 3, 3);
    P.setPen(Qt::NoPen);
    P.setBrush(Ink);
    P.drawEllipse(QPointF(8, 8), 1.4, 1.4);
    if (Aus) {
        P.setPen(RoundPen(Red, 2));
        P.drawLine(QPointF(2.5, 14), QPointF(13.5, 2));
    }
}

// ---- dialog tabs ----

void PaintSchriftWahl(QPainter &P)
{
    Letters(P, QRectF(0, 0.5, 9, 10), QStringLiteral("A"), Blue, 10, true);
    Box(P, QRectF(8.5, 5.5, 7, 10), Paper, Grey);
    for (int i = 0; i < 3; ++i)
        Bar(P, QRectF(10, 7.5 + i * 2.5, 4, 1), i == 1 ? Blue : Ink);
}

void PaintSchrift(QPainter &P)
{
    // The letters share no baseline; each is centred in its rectangle. The numbers are set so that
    // they end almost level: "A" at 7.5 + 6 = 13.5 and "a" at 10 + 3.75 = 13.75.
    Letters(P, QRectF(0, 1, 10, 13), QStringLiteral("A"), Ink, 12, true, Qt::AlignLeft);
    Letters(P, QRectF(9, 6, 7, 8), QStringLiteral("a"), Blue, 7.5, true, Qt::AlignLeft);
}

void PaintSchriftEffekte(QPainter &P)
{
    // The grey letter is the shadow. It has the same height as the front one, but its centre is
    // (9, 9) instead of (7, 7).
    Letters(P, QRectF(2, 2, 14, 14), QStringLiteral("A"), Grey, 12.5);
    // Repeats the fitting done in Letters, because this letter needs an outline and a gradient,
    // while Letters paints without a pen and in one colour.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(100);
    QPainterPath path;
    path.addText(0, 0, font, QStringLiteral("A"));
    const QRectF box = path.boundingRect();
    const double scale = 12.5 / box.height();
    QTransform t;
    t.translate(7 - box.center().x() * scale, 7 - box.center().y() * scale);
    t.scale(scale, scale);
    // The path is already mapped to grid units when it is painted, so the gradient is given in
    // grid units too: the letter spans 0.75 to 13.25.
    QLinearGradient g(QPointF(0, 1), QPointF(0, 13));
    g.setColorAt(0, Yellow);
    g.setColorAt(1, Red);
    P.setPen(Pen(Ink, 0.8));
    P.setBrush(g);
    P.drawPath(t.map(path));
}

void PaintTextFormat(QPainter &P)
{
    const double breiten[] = {12, 8, 12, 6};
    // Each bar is centred on x = 8, the line drawn below: a width of 8 starts at 4 and ends at 12.
    for (int i = 0; i < 4; ++i)
        Bar(P, QRectF(8 - breiten[i] / 2, 2 + i * 3.5, breiten[i], 1.5), Ink);
    P.setPen(Pen(Blue, 0.8));
    P.drawLine(QPointF(8, 0.5), QPointF(8, 15.5));
}

// DX and DY are directions of 1 or -1. The shadow moves 3.5 units, so it covers 8 to 15 towards
// the right and bottom, and 1 to 8 towards the left and top; both stay within the grid.
void PaintSchatten(QPainter &P, double DX, double DY)
{
    // The sheet stays in the middle; its shadow falls towards the corner.
    const QRectF form(4.5, 4.5, 7, 7);
    Bar(P, form.translated(DX * 3.5, DY * 3.5), QColor(120, 120, 120, 190));
    Box(P, form, QColor(80, 140, 220));
}

void PaintBildAusrichtung(QPainter &P)
{
    QPen gestrichelt = Pen(Grey);
    gestrichelt.setDashPattern({1.5, 1});
    P.setPen(gestrichelt);
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRectF(0.5, 0.5, 15, 15));
    Landscape(P, QRectF(1.5, 1.5, 8, 6));
    Arrow(P, QPointF(14, 14), QPointF(10.5, 10.5), Blue, 1.4);
}

void PaintEinrastpunkt(QPainter &P)
{
    Box(P, QRectF(4.5, 4.5, 10, 10), LightBlue);
    P.setPen(Pen(Red));
    P.setBrush(Qt::NoBrush);
    // Circle and cross hairs are centred on the box's top left corner, the point they mark.
    P.drawEllipse(QPointF(4.5, 4.5), 3, 3);
    P.drawLine(QPointF(4.5, 0), QPointF(4.5, 9));
    P.drawLine(QPointF(0, 4.5), QPointF(9, 4.5));
}

void PaintLageGroesse(QPainter &P)
{
    Box(P, QRectF(1.5, 1.5, 9, 9), LightBlue);
    // The arrows span 1.5 to 10.5, exactly the sides of the box they measure.
    DoubleArrow(P, QPointF(1.5, 14), QPointF(10.5, 14), Red);
    DoubleArrow(P, QPointF(14, 1.5), QPointF(14, 10.5), Red);
}

void PaintRahmenFuellung(QPainter &P)
{
    P.save();
    // The clip ends the slanted lines at the square. It is dropped again before the frame is
    // drawn, since the frame's line of width 2 lies half outside it.
    P.setClipRect(QRectF(2, 2, 12, 12));
    P.fillRect(QRectF(2, 2, 12, 12), QColor(255, 230, 150));
    P.setPen(Pen(Orange, 1));
    // Each line rises 16 units over 16 units of width. Starting at -16 is needed to reach the top
    // left corner, because lines that start at 0 or later fill only the lower right half.
    for (int i = -16; i < 16; i += 3)
        P.drawLine(QPointF(i, 16), QPointF(i + 16, 0));
    P.restore();
    P.setPen(Pen(QColor(30, 60, 150), 2));
    P.setBrush(Qt::NoBrush);
    P.drawRect(QRectF(2, 2, 12, 12));
}

void PaintPlaner(QPainter &P, bool Spalten)
{
    Sheet(P, QRectF(0.5, 0.5, 15, 15));
    if (Spalten) {
        Bar(P, QRectF(1, 1, 14, 3), Blue);
        for (int i = 0; i < 3; ++i) {
            P.setPen(Qt::NoPen);
            P.setBrush(Paper);
            P.drawEllipse(QPointF(3.3 + i * 4.7, 2.5), 1, 1);
            // The entries step down from column to column and grow longer: 5 to 8, 7 to 11 and 9
            // to 14.
            Bar(P, QRectF(1.5 + i * 4.7, 5 + i * 2, 3.7, 3 + i), i == 1 ? Orange : Green);
        }
        P.setPen(Pen(Grey));
        for (double x : {5.5, 10.5})
            P.drawLine(QPointF(x, 1), QPointF(x, 15));
    } else {
        // The same planner turned: the head band stands at the left, and the entries lie in rows.
        Bar(P, QRectF(1, 1, 3.5, 14), Blue);
        P.setPen(Pen(Grey));
        for (double y : {5.5, 10.5})
            P.drawLine(QPointF(1, y), QPointF(15, y));
        Bar(P, QRectF(6, 2, 6, 2.5), Orange);
        Bar(P, QRectF(8, 7, 6, 2.5), Green);
        Bar(P, QRectF(5.5, 12, 5, 2.5), Orange);
    }
}

void PaintTagesfeld(QPainter &P)
{
    Box(P, QRectF(1.5, 1.5, 13, 13), Paper);
    Letters(P, QRectF(2.5, 2.5, 11, 8), QStringLiteral("17"), Red, 7);
    Bar(P, QRectF(3.5, 11, 9, 1.5), Grey);
}

void PaintFerien(QPainter &P)
{
    // A beach umbrella over the sand.
    Bar(P, QRectF(0, 12.5, 16, 3.5), QColor(240, 215, 140));
    QPainterPath schirm;
    schirm.moveTo(1.5, 7.5);
    // The control point lies above the grid, but the curve turns at (7.5 - 4 + 7.5) / 4 = 2.75, so
    // the umbrella stays inside.
    schirm.quadTo(8, -2, 14.5, 7.5);
    schirm.closeSubpath();
    P.setPen(Pen(Ink, 0.8));
    P.setBrush(Red);
    P.drawPath(schirm);
    P.setPen(RoundPen(Brown, 1.2));
    P.drawLine(QPointF(8, 4), QPointF(8, 14));
}

void PaintEinsatztermine(QPainter &P)
{
    P.setPen(Pen(Ink));
    P.setBrush(Paper);
    P.drawEllipse(QPointF(8, 8), 6.8, 6.8);
    P.setPen(RoundPen(Ink, 1.3));
    P.drawLine(QPointF(8, 8), QPointF(8, 3.5));
    P.drawLine(QPointF(8, 8), QPointF(11.5, 9.5));
    // The hub comes last and hides the point where the two hands meet.
    P.setPen(Qt::NoPen);
    P.setBrush(Red);
    P.drawEllipse(QPointF(8, 8), 1, 1);
}

void PaintRessourcen(QPainter &P)
{
    // A key: what is booked.
    P.setPen(Pen(Ink, 0.8));
    P.setBrush(Yellow);
    P.drawEllipse(QPointF(5, 5.5), 3.8, 3.8);
    P.setBrush(Paper);
    P.drawEllipse(QPointF(4.3, 4.8), 1.2, 1.2);
    P.setBrush(Yellow);
    // The first and last corner lie inside the ring, so that the shaft grows out of it without a
    // gap.
    P.drawPolygon(QPolygonF({{7, 7.5},
                             {15, 14.5},
                             {13.5, 15.5},
                             {12, 14},
                             {11, 15},
                             {10, 13.8},
                             {10.8, 12.8},
                             {5.8, 8.5}}));
}

void PaintTagLinien(QPainter &P)
{
    Box(P, QRectF(1.5, 1.5, 13, 13), Paper);
    P.setPen(Pen(Blue));
    P.drawLine(QPointF(1.5, 6.5), QPointF(14.5, 6.5));
    P.drawLine(QPointF(1.5, 10.5), QPointF(14.5, 10.5));
    P.drawLine(QPointF(8.5, 6.5), QPointF(8.5, 14.5));
    Letters(P, QRectF(2.5, 2, 5, 4), QStringLiteral("5"), Red, 3.5);
}

// The text is fitted by height alone, so it has to be short; the callers pass two or three
// characters.
void PaintKurzText(QPainter &P, const QString &Text, const QColor &Farbe, bool Rahmen)
{
    if (Rahmen)
        Box(P, QRectF(0.5, 2.5, 15, 11), Paper, Grey);
    Letters(P, QRectF(1, 4, 14, 8), Text, Farbe, 6.5);
}

void PaintLeereZellen(QPainter &P)
{
    Box(P, QRectF(0.5, 0.5, 15, 15), Paper);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            const QRectF zelle(1.5 + c * 4.5, 1.5 + r * 4.5, 4, 4);
            // Cells are numbered 0 to 8 row by row. The first two are pale, the empty ones before
            // a month begins; number 7 is the red one, in the last row.
            if (r * 3 + c < 2)
                Bar(P, zelle, QColor(200, 200, 210));
            else
                Bar(P, zelle, r * 3 + c == 7 ? Red : Grey);
        }
}

void PaintGitterlinien(QPainter &P)
{
    P.setPen(Pen(Ink));
    P.setBrush(Qt::NoBrush);
    // One value serves both directions: upright lines lie at v, level ones at v - 0.5, that is at
    // 1, 6 and 11.
    for (double v : {1.5, 6.5, 11.5}) {
        P.drawLine(QPointF(v, 1), QPointF(v, 11));
        P.drawLine(QPointF(1, v - 0.5), QPointF(12, v - 0.5));
    }
    // The arrows measure one cell, 5 units from line to line, which is just enough for their two
    // heads to meet.
    DoubleArrow(P, QPointF(1.5, 14), QPointF(6.5, 14), Red);
    DoubleArrow(P, QPointF(14.5, 1), QPointF(14.5, 6), Red);
}

void PaintKoepfe(QPainter &P, bool Zeilen)
{
    Box(P, QRectF(0.5, 0.5, 15, 15), Paper);
    // The head band is 4 units thick and ends at 5, where the grid line at 5.5 begins to cover. It
    // lies at the left for row heads and at the top for column heads.
    if (Zeilen)
        Bar(P, QRectF(1, 1, 4, 14), Orange);
    else
        Bar(P, QRectF(1, 1, 14, 4), Orange);
    P.setPen(Pen(Grey));
    for (double v : {5.5, 10.5}) {
        P.drawLine(QPointF(v, 1), QPointF(v, 15));
        P.drawLine(QPointF(1, v), QPointF(15, v));
    }
}

void PaintFeiertagsBlatt(QPainter &P, int Art)
{
    const QRectF g = CalendarLeaf(P, QRectF(1.5, 2.5, 13, 12));
    // Only kind 0 has a red day, cell 5, the second row's second column; the other kinds mark the
    // leaf with a star or a flag laid over it.
    DayGrid(P, QRectF(g.left(), g.top(), g.width() + 1, g.height() + 1), 4, 3, Art == 0 ? 5 : -1);
    if (Art == 0) {
        P.setPen(Pen(Red, 1));
        P.setBrush(Qt::NoBrush);
        P.drawEllipse(QPointF(g.left() + g.width() / 4 * 1.5 + 0.2, g.top() + 4.6), 2.6, 2.6);
    } else if (Art == 1) {
        Star(P, QPointF(10.5, 10.5), 4.8, Yellow);
    } else {
        P.setPen(RoundPen(Ink, 1));
        P.drawLine(QPointF(8.5, 15.5), QPointF(8.5, 5.5));
        Bar(P, QRectF(9, 5.5, 6, 1.5), Ink);
        Bar(P, QRectF(9, 7, 6, 1.5), Red);
        Bar(P, QRectF(9, 8.5, 6, 1.5), Yellow);
    }
}

// ---- page and area commands ----

void PaintDoppelseite(QPainter &P, bool Heft)
{
    // With Heft, two sheets meet at x = 8; otherwise a single sheet has its middle there. One
    // dashed line at 8 therefore fits both, and it runs the full 16 units so that it shows beyond
    // the paper.
    if (Heft) {
        Sheet(P, QRectF(0.5, 2.5, 7.5, 11));
        Sheet(P, QRectF(8, 2.5, 7.5, 11));
        TextLines(P, QRectF(2, 4.5, 4.5, 7), 3);
        TextLines(P, QRectF(9.5, 4.5, 4.5, 7), 3);
    } else {
        Sheet(P, QRectF(2.5, 0.5, 11, 15));
        P.setPen(Pen(Ink));
        P.setBrush(QColor(220, 220, 225));
        P.drawPolygon(QPolygonF({{13.5, 0.5}, {13.5, 4.5}, {9.5, 0.5}}));
    }
    QPen linie = Pen(Red, 1);
    linie.setDashPattern({1.5, 1});
    P.setPen(linie);
    P.drawLine(QPointF(8, 0), QPointF(8, 16));
}

void PaintBereichsBefehl(QPainter &P, int Bereich, bool Buch, bool Position)
{
    // Builds on the calendar page with the area already marked; what follows is painted on top of
    // it.
    Seite(P, saKalender, Bereich, Buch);
    if (Position) {
        // A field moved into the area.
        const QPointF ziel = Buch ? (Bereich == 1 ? QPointF(5.5, 11) : QPointF(10.5, 11))
                                  : (Bereich == 1 ? QPointF(8, 5) : QPointF(8, 12));
        // The target point is the centre of a field of 5 by 4. In book area 1 the centre 5.5 gives
        // 3 to 8, the full width of that area.
        Box(P, QRectF(ziel.x() - 2.5, ziel.y() - 2, 5, 4), Yellow, Ink, 0.8);
    } else {
        // The area's settings: a brush over it.
        P.setPen(RoundPen(Brown, 1.6));
        P.drawLine(QPointF(15.5, 0.5), QPointF(11.5, 5));
        P.setPen(Qt::NoPen);
        P.setBrush(Red);
        P.drawEllipse(QPointF(11, 5.8), 1.6, 1.6);
    }
}

void PaintBereichTeilung(QPainter &P, bool Breite)
{
    Box(P, QRectF(1.5, 1.5, 13, 13), Paper);
    // Both cases are the same drawing turned by a quarter: the dividing line stands at 7.5 and the
    // arrow crosses it at a right angle, showing the way it can move.
    if (Breite) {
        Bar(P, QRectF(2, 2, 5.5, 12), AreaFill);
        P.setPen(Pen(Ink));
        P.drawLine(QPointF(7.5, 1.5), QPointF(7.5, 14.5));
        DoubleArrow(P, QPointF(3, 8), QPointF(13, 8), Red);
    } else {
        Bar(P, QRectF(2, 2, 12, 5.5), AreaFill);
        P.setPen(Pen(Ink));
        P.drawLine(QPointF(1.5, 7.5), QPointF(14.5, 7.5));
        DoubleArrow(P, QPointF(8, 3), QPointF(8, 13), Red);
    }
}

// ---- commands ----

void PaintNeu(QPainter &P)
{
    QPolygonF blatt({{3.5, 0.5}, {10, 0.5}, {13.5, 4}, {13.5, 15.5}, {3.5, 15.5}});
    P.setPen(Pen(Ink));
    P.setBrush(Paper);
    P.drawPolygon(blatt);
    P.setBrush(LightGrey);
    // Covers the corner cut off by the sheet's slanted edge, with which it shares (10, 0.5) and
    // (13.5, 4).
    P.drawPolygon(QPolygonF({{10, 0.5}, {10, 4}, {13.5, 4}}));
    Star(P, QPointF(4, 4), 3.5, Yellow, 0.6);
}

void PaintOeffnen(QPainter &P)
{
    P.setPen(Pen(Brown));
    P.setBrush(QColor(235, 185, 70));
    P.drawPolygon(
        QPolygonF({{0.5, 3.5}, {5.5, 3.5}, {7, 5}, {13.5, 5}, {13.5, 14.5}, {0.5, 14.5}}));
    P.setBrush(QColor(250, 215, 110));
    // The front flap is painted over the back and shares its bottom edge; its slanted sides make
    // the folder look open.
    P.drawPolygon(QPolygonF({{3, 7.5}, {15.5, 7.5}, {13.5, 14.5}, {0.5, 14.5}}));
}

void PaintSpeichern(QPainter &P)
{
    Box(P, QRectF(1.5, 1.5, 13, 13), QColor(60, 90, 170), QColor(20, 40, 100));
    Bar(P, QRectF(4, 2, 8, 5), Paper);
    // Takes the colour of the case, so it looks like an opening in the light part.
    Bar(P, QRectF(9.5, 2.5, 1.5, 3.5), QColor(60, 90, 170));
    Bar(P, QRectF(4, 9, 8, 5.5), LightGrey);
}

void PaintUndoRedo(QPainter &P, bool Redo)
{
    // Mirrors the undo arrow: x becomes 16 - x, so the tip at 0.5 moves to 15.5. The painter stays
    // mirrored on return, so a caller that wants to draw more has to save and restore it around
    // this call.
    if (Redo) {
        P.translate(16, 0);
        P.scale(-1, 1);
    }
    QPainterPath bogen;
    bogen.moveTo(4, 6.5);
    bogen.cubicTo(10, 2, 16, 7, 12, 13.5);
    P.setPen(RoundPen(Blue, 2));
    P.setBrush(Qt::NoBrush);
    P.drawPath(bogen);
    P.setPen(Qt::NoPen);
    P.setBrush(Blue);
    P.drawPolygon(QPolygonF({{0.5, 7.5}, {6.5, 2.5}, {7, 10}}));
}

void PaintAusschneiden(QPainter &P)
{
    P.setPen(RoundPen(Grey, 1.3));
    // The lower ends lie about 2.24 from the ring centres, just within their radius of 2.4, so
    // that blades and handles join.
    P.drawLine(QPointF(5, 11), QPointF(11, 1));
    P.drawLine(QPointF(11, 11), QPointF(5, 1));
    P.setPen(Pen(Red, 1.4));
    P.setBrush(Qt::NoBrush);
    P.drawEllipse(QPointF(4, 13), 2.4, 2.4);
    P.drawEllipse(QPointF(12, 13), 2.4, 2.4);
}

void PaintKopieren(QPainter &P)
{
    Sheet(P, QRectF(1.5, 1.5, 8, 10));
    TextLines(P, QRectF(3, 3.5, 5, 5), 3);
    // The copy is painted second because it has to cover the lower right part of the original.
    Sheet(P, QRectF(6.5, 4.5, 8, 10));
    TextLines(P, QRectF(8, 6.5, 5, 6), 3, Blue);
}

void PaintEinfuegen(QPainter &P)
{
    Box(P, QRectF(1.5, 2.5, 11, 13), QColor(190, 140, 80), Brown);
    Box(P, QRectF(4.5, 1.5, 5, 2.5), LightGrey);
    Sheet(P, QRectF(6.5, 6.5, 8, 9));
    TextLines(P, QRectF(8, 8.5, 5, 5), 3, Blue);
}

void PaintAuswahlPfeil(QPainter &P)
{
    QPolygonF pfeil({{4, 1}, {4, 13.5}, {7, 10.7}, {9.2, 15}, {11.2, 14}, {9.1, 9.8}, {13, 9.6}});
    P.setPen(Pen(Ink, 1));
    P.setBrush(Paper);
    P.drawPolygon(pfeil);
}

void PaintEigenschaften(QPainter &P)
{
    Sheet(P, QRectF(1.5, 0.5, 13, 15));
    for (int i = 0; i < 4; ++i) {
        Bar(P, QRectF(3, 2.5 + i * 3.2, 3.5, 1.5), Ink);
        Box(P, QRectF(8, 2 + i * 3.2, 5, 2.5), i == 1 ? Yellow : Paper, Grey, 0.8);
    }
}

void PaintGitter(QPainter &P)
{
    P.setPen(Qt::NoPen);
    P.setBrush(Blue);
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            P.drawEllipse(QPointF(2 + c * 4, 2 + r * 4), 0.9, 0.9);
    // An alpha of 200 lets the four grid points under the box show faintly.
    Box(P, QRectF(5.5, 5.5, 5, 5), QColor(250, 205, 40, 200), Ink, 0.8);
}

void PaintFuehrungslinien(QPainter &P)
{
    Sheet(P, QRectF(0.5, 0.5, 15, 15));
    QPen linie = Pen(QColor(0, 160, 220), 1);
    linie.setDashPattern({2, 1});
    P.setPen(linie);
    P.drawLine(QPointF(5.5, 0.5), QPointF(5.5, 15.5));
    P.drawLine(QPointF(0.5, 10.5), QPointF(15.5, 10.5));
    // The box's left edge, 5.5, and bottom edge, 3.5 + 7 = 10.5, lie exactly on the two guides;
    // moving a guide means moving the box.
    Box(P, QRectF(5.5, 3.5, 6, 7), LightBlue, Ink, 0.8);
}

// ---- the small menu list: the buttons of the message without graphic fonts ----

void PaintSchliessen(QPainter &P)
{
    // A window with its title band, closed by a cross.
    Box(P, QRectF(1.5, 2.5, 13, 11), Paper);
    Bar(P, QRectF(2, 3, 12, 2.5), Blue);
    Cross(P, QRectF(5, 7.5, 6, 4.5));
}

void PaintNeueGrafikSchrift(QPainter &P)
{
    // Reuses the whole tile letter, so a change to it shows in both pictures.
    PaintGrafikText(P);
    Star(P, QPointF(12.5, 3.5), 3.3, Yellow, 0.6);
}

// Expects a painter already scaled to the 16-unit grid. The switch has no default, which lets a
// compiler warn when the enum gains a value without a picture; such a value would paint nothing.
void Paint(QPainter &P, TListBild Bild)
{
    using B = TListBild;
    switch (Bild) {
    // No picture and the count of values: both leave the image fully transparent.
    case B::Keins:
    case B::Anzahl:
        break;
    case B::Auswahl:
        PaintAuswahl(P);
        break;
    case B::Bild:
        PaintBild(P);
        break;
    case B::GefahrSymbol:
        PaintGefahr(P);
        break;
    case B::Flaeche:
        PaintFlaeche(P);
        break;
    case B::Form:
        PaintForm(P);
        break;
    case B::Grafik:
        PaintGrafik(P);
        break;
    case B::GrafikText:
        PaintGrafikText(P);
        break;
    case B::KalBilder:
        PaintKalBilder(P);
        break;
    case B::Kalender:
        PaintKalender(P);
        break;
    case B::Linie:
        PaintLinie(P);
        break;
    case B::MengenText:
        PaintMengenText(P);
        break;
    case B::Notizen:
        PaintNotizen(P);
        break;
    case B::Objekt:
        PaintObjekt(P);
        break;
    case B::Rahmen:
        PaintRahmen(P);
        break;
    case B::Sammel:
        PaintSammel(P);
        break;
    case B::Shape:
        PaintShape(P);
        break;
    case B::Strichcode:
        PaintStrichcode(P);
        break;
    case B::Code2D:
        PaintCode2D(P);
        break;
    case B::Tabelle:
        PaintTabelle(P);
        break;
    case B::Text:
        PaintText(P);
        break;
    case B::Tuerchen:
        PaintTuerchen(P);
        break;
    case B::WochenKal:
        PaintWochenKal(P);
        break;
    case B::Gruppe:
        PaintGruppe(P);
        break;
    case B::VarText:
        PaintVarText(P);
        break;
    case B::KalSeite1:
        Seite(P, saKalender, 1, false);
        break;
    case B::KalSeite1Buch:
        Seite(P, saKalender, 1, true);
        break;
    case B::KalSeite2:
        Seite(P, saKalender, 2, false);
        break;
    case B::KalSeite2Buch:
        Seite(P, saKalender, 2, true);
        break;
    case B::TitelSeite1:
        Seite(P, saTitel, 1, false);
        break;
    case B::TitelSeite1Buch:
        Seite(P, saTitel, 1, true);
        break;
    case B::TitelSeite2:
        Seite(P, saTitel, 2, false);
        break;
    case B::TitelSeite2Buch:
        Seite(P, saTitel, 2, true);
        break;
    case B::SonderSeite1:
        Seite(P, saSonder, 1, false);
        break;
    case B::SonderSeite1Buch:
        Seite(P, saSonder, 1, true);
        break;
    case B::SonderSeite2:
        Seite(P, saSonder, 2, false);
        break;
    case B::SonderSeite2Buch:
        Seite(P, saSonder, 2, true);
        break;
    case B::Druckbar:
        Drucker(P, false);
        break;
    case B::NichtDruckbar:
        Drucker(P, true);
        break;
    case B::Sichtbar:
        Auge(P, false);
        break;
    case B::Versteckt:
        Auge(P, true);
        break;
    case B::SchriftWahl:
        PaintSchriftWahl(P);
        break;
    case B::Schrift:
        PaintSchrift(P);
        break;
    case B::SchriftEffekte:
        PaintSchriftEffekte(P);
        break;
    case B::TextFormat:
        PaintTextFormat(P);
        break;
    case B::Schatten:
        PaintSchatten(P, 1, 1);
        break;
    case B::BildAusrichtung:
        PaintBildAusrichtung(P);
        break;
    case B::Einrastpunkt:
        PaintEinrastpunkt(P);
        break;
    case B::LageGroesse:
        PaintLageGroesse(P);
        break;
    case B::RahmenFuellung:
        PaintRahmenFuellung(P);
        break;
    case B::PlanerSpalten:
        PaintPlaner(P, true);
        break;
    case B::PlanerZeilen:
        PaintPlaner(P, false);
        break;
    case B::Tagesfeld:
        PaintTagesfeld(P);
        break;
    case B::Ferien:
        PaintFerien(P);
        break;
    case B::Einsatztermine:
        PaintEinsatztermine(P);
        break;
    case B::Ressourcen:
        PaintRessourcen(P);
        break;
    case B::TagBilder:
        // Shares the picture of the image field; a change to PaintBild alters both entries.
        PaintBild(P);
        break;
    case B::TagLinien:
        PaintTagLinien(P);
        break;
    case B::Monatsnamen:
        PaintKurzText(P, QStringLiteral("Jan"), Blue, true);
        break;
    case B::Kalenderwochen:
        PaintKurzText(P, QStringLiteral("KW"), Ink, true);
        break;
    case B::Wochentage:
        PaintKurzText(P, QStringLiteral("Mo"), Green, true);
        break;
    case B::Tagesdatum:
        PaintKurzText(P, QStringLiteral("31"), Red, true);
        break;
    case B::LeereZellen:
        PaintLeereZellen(P);
        break;
    case B::Gitterlinien:
        PaintGitterlinien(P);
        break;
    case B::Zeilenkoepfe:
        PaintKoepfe(P, true);
        break;
    case B::Spaltenkoepfe:
        PaintKoepfe(P, false);
        break;
    case B::Feiertage:
        PaintFeiertagsBlatt(P, 0);
        break;
    case B::Sondertage:
        PaintFeiertagsBlatt(P, 1);
        break;
    case B::NationaleSondertage:
        PaintFeiertagsBlatt(P, 2);
        break;
    case B::Blattgrenze:
        PaintDoppelseite(P, true);
        break;
    case B::Knicklinie:
        PaintDoppelseite(P, false);
        break;
    case B::LayoutBereich1:
        PaintBereichsBefehl(P, 1, false, false);
        break;
    case B::LayoutBereich2:
        PaintBereichsBefehl(P, 2, false, false);
        break;
    case B::LayoutBereich1Buch:
        PaintBereichsBefehl(P, 1, true, false);
        break;
    case B::LayoutBereich2Buch:
        PaintBereichsBefehl(P, 2, true, false);
        break;
    case B::PosBereich1:
        PaintBereichsBefehl(P, 1, false, true);
        break;
    case B::PosBereich2:
        PaintBereichsBefehl(P, 2, false, true);
        break;
    case B::PosBereich1Buch:
        PaintBereichsBefehl(P, 1, true, true);
        break;
    case B::PosBereich2Buch:
        PaintBereichsBefehl(P, 2, true, true);
        break;
    case B::BereichHoehe:
        PaintBereichTeilung(P, false);
        break;
    case B::BereichBreite:
        PaintBereichTeilung(P, true);
        break;
    case B::SchattenUL:
        PaintSchatten(P, -1, 1);
        break;
    case B::SchattenOR:
        PaintSchatten(P, 1, -1);
        break;
    case B::SchattenOL:
        PaintSchatten(P, -1, -1);
        break;
    case B::SchattenUR:
        PaintSchatten(P, 1, 1);
        break;
    case B::DateiNeu:
        PaintNeu(P);
        break;
    case B::DateiOeffnen:
        PaintOeffnen(P);
        break;
    case B::DateiSpeichern:
        PaintSpeichern(P);
        break;
    case B::DateiDrucken:
        Drucker(P, false);
        break;
    case B::Rueckgaengig:
        PaintUndoRedo(P, false);
        break;
    case B::Wiederherstellen:
        PaintUndoRedo(P, true);
        break;
    case B::Ausschneiden:
        PaintAusschneiden(P);
        break;
    case B::Kopieren:
        PaintKopieren(P);
        break;
    case B::Einfuegen:
        PaintEinfuegen(P);
        break;
    case B::Loeschen:
        // Needs no routine of its own: the red cross that strikes out the printer is the whole
        // picture.
        Cross(P, QRectF(3, 3, 10, 10));
        break;
    case B::AuswahlPfeil:
        PaintAuswahlPfeil(P);
        break;
    case B::Eigenschaften:
        PaintEigenschaften(P);
        break;
    case B::GitterAnzeigen:
        PaintGitter(P);
        break;
    case B::Fuehrungslinien:
        PaintFuehrungslinien(P);
        break;
    case B::Schliessen:
        PaintSchliessen(P);
        break;
    case B::NeueGrafikSchrift:
        PaintNeueGrafikSchrift(P);
        break;
    }
}

// The position is the enum's value, so a new value needs its name at the same place. The array has
// Anzahl entries: too many names do not compile, but too few do and leave null pointers at the
// end.
constexpr std::array<const char *, size_t(TListBild::Anzahl)> Namen {
    "(leer)",
    "ausgewähltes Objekt",
    "Bild",
    "Gefahrensymbol",
    "Fläche",
    "Form",
    "Grafik",
    "Grafiktext",
    "Kalenderbilder",
    "Kalender",
    "Linie",
    "Mengentext",
    "Notizen",
    "Objekt (OLE)",
    "Rahmen",
    "Sammelfeld",
    "Shape",
    "Strichcode",
    "2D-Code",
    "Tabelle",
    "Text",
    "Türchen",
    "Wochenkalender",
    "Gruppe",
    "Variabler Text",
    "Kalenderseite Bereich 1",
    "Kalenderseite Bereich 1 (Buch)",
    "Kalenderseite Bereich 2",
    "Kalenderseite Bereich 2 (Buch)",
    "Titelseite Bereich 1",
    "Titelseite Bereich 1 (Buch)",
    "Titelseite Bereich 2",
    "Titelseite Bereich 2 (Buch)",
    "Sonderseite Bereich 1",
    "Sonderseite Bereich 1 (Buch)",
    "Sonderseite Bereich 2",
    "Sonderseite Bereich 2 (Buch)",
    "druckbar",
    "nicht druckbar",
    "sichtbar",
    "versteckt",
    "Schrift auswählen",
    "Schrift",
    "Schrifteffekte",
    "Textformatierung",
    "Schatten",
    "Bildausrichtung",
    "Einrastpunkt",
    "Lage + Größe",
    "Rahmen + Füllung",
    "Planer: Spalten",
    "Planer: Zeilen",
    "Tagesfeld",
    "Ferien / Urlaube",
    "Einsatztermine",
    "Ressourcen",
    "Bilder",
    "Linien in Tagesfeld",
    "Monatsnamen",
    "Kalenderwochen",
    "Wochentage",
    "Tagesdatum",
    "Leere Zellen",
    "Gitterlinien / Abstände",
    "Zeilenköpfe",
    "Spaltenköpfe",
    "Feiertage",
    "Allgemeine Sondertage",
    "Nationale Sondertage",
    "Blattgrenze",
    "Knicklinie",
    "Layout Bereich 1",
    "Layout Bereich 2",
    "Layout Bereich 1 (Buch)",
    "Layout Bereich 2 (Buch)",
    "in Bereich 1",
    "in Bereich 2",
    "in Bereich 1 (Buch)",
    "in Bereich 2 (Buch)",
    "Höhe der Bereiche",
    "Breite der Bereiche",
    "Schatten unten-links",
    "Schatten oben-rechts",
    "Schatten oben-links",
    "Schatten unten-rechts",
    "Neu",
    "Öffnen",
    "Speichern",
    "Drucken",
    "Rückgängig",
    "Wiederherstellen",
    "Ausschneiden",
    "Kopieren",
    "Einfügen",
    "Löschen",
    "Auswahl",
    "Eigenschaften",
    "Raster",
    "Führungslinien",
    "Schließen",
    "Neue Grafik-Schrift",
};

} // namespace ListArt
} // namespace

QImage PaintListBild(TListBild Bild, int32_t Size, double Scale)
{
    return PaintListBild(Bild, Size, Size, Scale);
}

QImage PaintListBild(TListBild Bild, int32_t Width, int32_t Height, double Scale)
{
    // Scale turns logical units into pixels, rounded to the nearest: 16 at 1.25 gives 20, 17 at
    // 1.5 gives 26. At least 1 pixel is kept, as an image without size could not be painted on.
    const int32_t breite = std::max(1, int32_t(std::lround(Width * Scale)));
    const int32_t hoehe = std::max(1, int32_t(std::lround(Height * Scale)));
    QImage image(breite, hoehe, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it has to be cleared before shapes are blended onto
    // it.
    image.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is changed further and returned.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // The picture stays square in an oblong image and takes the shorter side.
        const int32_t seite = std::min(breite, hoehe);
        // Whole-number division keeps the origin on a full pixel, without which the lines would
        // blur: 24 by 17 gives a side of 17 and an offset of 7 / 2 = 3.
        painter.translate((breite - seite) / 2, (hoehe - seite) / 2);
        // Comes after the shift, so that the offset above counts in pixels. A side of 24 makes one
        // grid unit 1.5 pixels.
        painter.scale(seite / ListArt::Grid, seite / ListArt::Grid);
        ListArt::Paint(painter, Bild);
    }
    // Set only after painting: a painter opened on an image with a pixel ratio would apply that
    // ratio on top of the scaling done here. Afterwards the image counts as Width by Height
    // logical units.
    image.setDevicePixelRatio(Scale);
    return image;
}

const char *ListBildName(TListBild Bild)
{
    const auto i = size_t(Bild);
    // Values at or beyond the table's size give an empty text, and so would a negative one, which
    // turns into a huge index. The texts are literals, so the caller must not free them.
    return i < ListArt::Namen.size() ? ListArt::Namen[i] : "";
}

} // namespace opv
