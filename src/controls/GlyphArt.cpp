/*
 * Draws button glyphs and message symbols as vector figures into transparent square images of any
 * size asked for. The public functions at the end go through PaintOnGrid, which scales a painter
 * to a grid of 32 units and hands it to PaintKind, PaintSymbol or a single figure. The figures are
 * small helpers that draw in grid units and are combined by painting one over the other, so the
 * order of calls decides what stays visible. Helpers set the pen and brush they need and leave
 * them changed; those that move, turn or mirror the painter for their own drawing wrap that in
 * save and restore. TurnTo is the exception and relies on its caller for this.
 */
#include "controls/GlyphArt.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>

#include <cmath>

namespace opv {

namespace {

// Every picture is drawn on a grid of 32 units and scaled to the size asked for.
constexpr double Grid = 32.0;

// The colours shared by the figures. Darker and lighter shades for outlines and gradients are
// derived from them at the point of use.
const QColor Outline(40, 40, 40);
const QColor Green(40, 160, 40);
const QColor Red(210, 40, 30);
const QColor Blue(40, 90, 200);
const QColor LightBlue(70, 170, 230);
const QColor Yellow(245, 200, 30);
const QColor Paper(252, 252, 248);
const QColor FolderYellow(240, 190, 70);
const QColor Grey(120, 120, 120);

// The order is that of the angle table in TurnTo, which is indexed by these values.
enum TDirection { dirUp, dirDown, dirLeft, dirRight };

// Round joins and caps keep thick strokes such as the check mark free of sharp corners. The width
// is in grid units and scales with the picture: 1.2 becomes 0.6 pixels at size 16.
QPen OutlinePen(double width = 1.2, const QColor &colour = Outline)
{
    QPen pen(colour, width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

// Turns the painter so that a figure drawn pointing right points in the given direction.
void TurnTo(QPainter &p, TDirection direction, const QPointF &centre)
{
    // Degrees by TDirection. The y axis points down, so positive angles turn clockwise: with 90
    // the tip at (28, 16) goes to (16, 28), the bottom.
    static const double angles[] = {-90, 90, 180, 0};
    // Moving the centre to the origin and back again makes the rotation turn about that centre.
    // The change stays on the painter, so callers save before and restore after.
    p.translate(centre);
    p.rotate(angles[direction]);
    p.translate(-centre);
}

void CheckMark(QPainter &p, const QColor &colour, double width = 5)
{
    // No brush is needed, because an open polyline is never filled.
    p.setPen(OutlinePen(width, colour));
    p.drawPolyline(QPolygonF({{6, 17}, {13, 24}, {26, 8}}));
}

void Cross(QPainter &p, const QColor &colour, const QRectF &area = QRectF(8, 8, 16, 16))
{
    // The area bounds the ends of the strokes, not the ink: the pen of 4.5 reaches a good 2 units
    // beyond it.
    p.setPen(OutlinePen(4.5, colour));
    p.drawLine(area.topLeft(), area.bottomRight());
    p.drawLine(area.topRight(), area.bottomLeft());
}

// A block arrow pointing right, its tip at x = 28.
void ArrowRight(QPainter &p, const QColor &colour, double left = 4, double tip = 28)
{
    // The head is 11 long whatever the tip, so left must stay below tip - 11. With the defaults
    // the shaft runs from 4 to 17 and the head from 17 to 28. The axis lies at y = 16, the grid's
    // middle, so TurnTo can turn the arrow about (16, 16).
    const double neck = tip - 11;
    QPolygonF arrow(
        {{left, 12}, {neck, 12}, {neck, 5}, {tip, 16}, {neck, 27}, {neck, 20}, {left, 20}});
    p.setPen(OutlinePen(1.2, colour.darker(160)));
    p.setBrush(colour);
    p.drawPolygon(arrow);
}

void Arrow(QPainter &p, TDirection direction, const QColor &colour)
{
    // Save and restore keep the turn inside this call, so the arrow can be used under a caller's
    // own shift and scale, as Badge does for bgLoad.
    p.save();
    TurnTo(p, direction, QPointF(16, 16));
    ArrowRight(p, colour);
    p.restore();
}

// Two chevrons one after the other.
void DoubleArrow(QPainter &p, TDirection direction, const QColor &colour)
{
    p.save();
    TurnTo(p, direction, QPointF(16, 16));
    p.setPen(OutlinePen(1.2, colour.darker(160)));
    p.setBrush(colour);
    // The chevrons span 4 to 17 and 15 to 28. The first one's tip at 17 sits in the notch of the
    // second, which reaches in to 21, so they nest without covering each other.
    for (double x : {4.0, 15.0})
        p.drawPolygon(
            QPolygonF({{x, 5}, {x + 13, 16}, {x, 27}, {x + 0, 21}, {x + 6, 16}, {x, 11}}));
    p.restore();
}

// An arrow running into a bar: to the start, the end, the top or the bottom.
void ArrowToBar(QPainter &p, TDirection direction, const QColor &colour)
{
    p.save();
    TurnTo(p, direction, QPointF(16, 16));
    // The tip stops at 24 to leave one unit before the bar at 25. The bar is drawn under the same
    // turn, so for dirUp it lies at the top, from y = 3 to 7.
    ArrowRight(p, colour, 3, 24);
    p.setPen(Qt::NoPen);
    p.setBrush(colour.darker(140));
    p.drawRect(QRectF(25, 4, 4, 24));
    p.restore();
}

void Sheet(QPainter &p, const QRectF &r = QRectF(7, 3, 18, 25))
{
    // The folded corner takes a third of the width. The default sheet of 18 has a fold of 6, so
    // the top edge ends at x = 19 and the right edge begins at y = 9.
    const double fold = r.width() / 3;
    QPolygonF page({r.topLeft(),
                    {r.right() - fold, r.top()},
                    {r.right(), r.top() + fold},
                    r.bottomRight(),
                    r.bottomLeft()});
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawPolygon(page);
    p.drawPolyline(QPolygonF({{r.right() - fold, r.top()},
                              {r.right() - fold, r.top() + fold},
                              {r.right(), r.top() + fold}}));
    p.setPen(OutlinePen(1, QColor(150, 150, 170)));
    // Text lines start 3 below the fold and stop 3 above the bottom edge, so their number follows
    // the height: the default sheet gets lines at 12, 16, 20 and 24.
    for (double y = r.top() + fold + 3; y < r.bottom() - 3; y += 4)
        p.drawLine(QPointF(r.left() + 3, y), QPointF(r.right() - 4, y));
}

void Folder(QPainter &p, bool open)
{
    p.setPen(OutlinePen());
    // The darker back is drawn first and the front panel covers its lower part.
    p.setBrush(FolderYellow.darker(115));
    p.drawPolygon(QPolygonF({{3, 8}, {11, 8}, {13, 10}, {27, 10}, {27, 26}, {3, 26}}));
    p.setBrush(FolderYellow);
    // The open front leans out to x = 31, past the back's edge at 27. The closed one ends at 27
    // and leaves more room for a badge.
    if (open)
        p.drawPolygon(QPolygonF({{3, 26}, {8, 14}, {31, 14}, {27, 26}}));
    else
        p.drawRect(QRectF(3, 13, 24, 13));
}

void Disk(QPainter &p, const QColor &colour = Blue)
{
    p.setPen(OutlinePen());
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({{4, 4}, {25, 4}, {28, 7}, {28, 28}, {4, 28}}));
    p.setBrush(Paper);
    p.drawRect(QRectF(8, 4, 15, 9));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(9, 18, 14, 10));
    // Last, because this dark slot lies inside the white field drawn before it.
    p.setBrush(Outline);
    p.drawRect(QRectF(18, 6, 3, 5));
}

void Printer(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawRect(QRectF(9, 3, 14, 10));
    p.setBrush(QColor(190, 190, 200));
    // The body overlaps the lower edge of the paper behind it, and the sheet drawn next overlaps
    // the body, so one seems to go in and the other to come out.
    p.drawRoundedRect(QRectF(3, 12, 26, 11), 2, 2);
    p.setBrush(Paper);
    p.drawRect(QRectF(8, 20, 16, 9));
    p.setBrush(Green);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(25, 16), 1.6, 1.6);
}

void Magnifier(QPainter &p, const QPointF &centre = QPointF(13, 13), double radius = 8)
{
    p.setPen(OutlinePen(4, QColor(90, 60, 30)));
    // The handle starts 0.75 of the radius out on both axes, about 1.06 radii from the centre and
    // so just at the rim. It is drawn before the glass, which covers the round cap of the stroke.
    const QPointF handle = centre + QPointF(radius * 0.75, radius * 0.75);
    p.drawLine(handle, handle + QPointF(radius * 0.8, radius * 0.8));
    QRadialGradient glass(centre, radius);
    glass.setColorAt(0, QColor(235, 245, 255));
    glass.setColorAt(1, QColor(160, 200, 240));
    p.setPen(OutlinePen(2));
    p.setBrush(glass);
    p.drawEllipse(centre, radius, radius);
}

void Disc(QPainter &p,
          const QColor &colour,
          const QPointF &centre = QPointF(16, 16),
          double radius = 13)
{
    // The light spot sits a third of the radius up and to the left of the middle, which makes the
    // disc look round. For the default disc it lies near (11.7, 11.7).
    QRadialGradient shade(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shade.setColorAt(0, colour.lighter(150));
    shade.setColorAt(1, colour.darker(120));
    p.setPen(OutlinePen(1.2, colour.darker(170)));
    p.setBrush(shade);
    p.drawEllipse(centre, radius, radius);
}

void Letter(QPainter &p,
            const QString &text,
            const QRectF &r,
            const QColor &colour,
            double pixelSize,
            bool bold = true)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    // The size is in grid units, because the painter is already scaled: 20 gives letters of 10
    // pixels in a picture of 16. A point size would also depend on the resolution of the device.
    // Fractions are cut off.
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    p.setFont(font);
    p.setPen(colour);
    p.drawText(r, Qt::AlignCenter, text);
}

// A small sign in the lower right corner: plus, minus, pencil, star or arrow.
enum TBadge { bgPlus, bgMinus, bgPencil, bgStar, bgLoad, bgFind, bgCross };

void Star(QPainter &p, const QPointF &centre, double radius, const QColor &colour)
{
    QPolygonF star;
    for (int i = 0; i < 10; ++i) {
        // Ten corners, 36 degrees apart, take turns between the outer radius and 0.45 of it. The
        // first points straight up; the sine is negated because y grows downwards.
        const double angle = M_PI / 2 + i * M_PI / 5;
        const double r = i % 2 == 0 ? radius : radius * 0.45;
        star << centre + QPointF(std::cos(angle) * r, -std::sin(angle) * r);
    }
    p.setPen(OutlinePen(1, colour.darker(150)));
    p.setBrush(colour);
    p.drawPolygon(star);
}

void Pencil(QPainter &p, const QPointF &tip, double length)
{
    p.save();
    p.translate(tip);
    // The pencil is built along the x axis with its point at the origin, then turned so that it
    // rises to the right from the tip.
    p.rotate(-45);
    p.setPen(OutlinePen(1));
    p.setBrush(QColor(250, 210, 150));
    p.drawPolygon(QPolygonF({{0, 0}, {5, -2.5}, {5, 2.5}}));
    p.setBrush(Yellow);
    // Of the length, 5 go to the point and 3 to the rubber, so it must be more than 8. A length of
    // 20 gives a shaft from 5 to 17 and a rubber from 17 to 20.
    p.drawRect(QRectF(5, -2.5, length - 8, 5));
    p.setBrush(QColor(230, 120, 140));
    p.drawRect(QRectF(length - 3, -2.5, 3, 5));
    p.restore();
}

// Goes on top of a finished figure, so it must be called last. The disc badges fill 17 to 31 on
// both axes; the star sits in the upper right corner instead, and the pencil runs from (15, 30) up
// to the right.
void Badge(QPainter &p, TBadge badge)
{
    switch (badge) {
    case bgPlus:
    case bgMinus:
        Disc(p, badge == bgPlus ? Green : Red, QPointF(24, 24), 7);
        p.setPen(OutlinePen(2.6, Qt::white));
        p.drawLine(QPointF(20, 24), QPointF(28, 24));
        // Plus is the minus with a second stroke, so both share the case and differ otherwise only
        // in the disc's colour.
        if (badge == bgPlus)
            p.drawLine(QPointF(24, 20), QPointF(24, 28));
        break;
    case bgCross:
        Disc(p, Red, QPointF(24, 24), 7);
        p.setPen(OutlinePen(2.6, Qt::white));
        p.drawLine(QPointF(21, 21), QPointF(27, 27));
        p.drawLine(QPointF(27, 21), QPointF(21, 27));
        break;
    case bgPencil:
        Pencil(p, QPointF(15, 30), 20);
        break;
    case bgStar:
        Star(p, QPointF(24, 8), 7, Yellow);
        break;
    case bgLoad:
        // Shift and scale put the downward arrow's tip at 10 + 16 * 0.65 = 20.4 and 12 + 28 * 0.65
        // = 30.2, near the lower edge.
        p.save();
        p.translate(10, 12);
        p.scale(0.65, 0.65);
        Arrow(p, dirDown, Green);
        p.restore();
        break;
    case bgFind:
        Magnifier(p, QPointF(21, 19), 6);
        break;
    }
}

// A landscape picture in a frame.
void Picture(QPainter &p, const QRectF &r = QRectF(3, 5, 24, 20))
{
    p.setPen(OutlinePen());
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(120, 180, 240));
    sky.setColorAt(1, QColor(220, 240, 255));
    p.setBrush(sky);
    p.drawRect(r);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 150, 60));
    // Hills and sun are placed by fractions of the frame, so the scene follows any rectangle.
    p.drawPolygon(QPolygonF({r.bottomLeft(),
                             {r.left() + r.width() * 0.4, r.top() + r.height() * 0.45},
                             {r.left() + r.width() * 0.7, r.top() + r.height() * 0.75},
                             {r.right() - r.width() * 0.15, r.top() + r.height() * 0.55},
                             r.bottomRight()}));
    p.setBrush(Yellow);
    // Both radii come from the width, so the sun stays round in a frame that is not square. In the
    // default frame it has a radius of 2.16 at (21.72, 10).
    p.drawEllipse(QPointF(r.right() - r.width() * 0.22, r.top() + r.height() * 0.25),
                  r.width() * 0.09, r.width() * 0.09);
}

// A pictogram: a small figure on a rounded tile.
void Pictogram(QPainter &p)
{
    p.setPen(OutlinePen(1.2, Blue.darker(150)));
    p.setBrush(Blue);
    // The tile ends at x = 26 and y = 25 and leaves a margin at the lower right, where most badges
    // reach past it.
    p.drawRoundedRect(QRectF(4, 3, 22, 22), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(15, 8.5), 2.6, 2.6);
    p.setPen(OutlinePen(2.6, Qt::white));
    p.drawLine(QPointF(15, 12), QPointF(15, 18));
    p.drawLine(QPointF(10, 14), QPointF(20, 14));
    p.drawLine(QPointF(15, 18), QPointF(11, 23));
    p.drawLine(QPointF(15, 18), QPointF(19, 23));
}

// A curved arrow: anticlockwise ends at the left (undo), clockwise at the right (redo).
void CurvedArrow(QPainter &p, bool toLeft, const QColor &colour)
{
    p.save();
    if (!toLeft) {
        // Mirrors the figure: x becomes 32 - x, so the arrow's tip goes from (3, 14) to (29, 14).
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    QPainterPath arc;
    arc.moveTo(26, 26);
    arc.cubicTo(30, 12, 18, 6, 10, 12);
    p.setPen(OutlinePen(4.5, colour));
    // Without this the path would be filled with whatever brush is still set, since drawPath
    // closes open curves for filling.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arc);
    p.setPen(OutlinePen(1, colour.darker(150)));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({{3, 14}, {13, 5}, {14, 19}}));
    p.restore();
}

// Two arrows chasing each other round a circle.
void Refresh(QPainter &p, const QColor &colour)
{
    p.setPen(OutlinePen(4, colour));
    p.setBrush(Qt::NoBrush);
    const QRectF ring(6, 6, 20, 20);
    // Angles are in sixteenths of a degree, anticlockwise from three o'clock. The arcs cover 30 to
    // 160 and 210 to 340 degrees and leave two gaps of 50 for the arrowheads.
    p.drawArc(ring, 30 * 16, 130 * 16);
    p.drawArc(ring, 210 * 16, 130 * 16);
    p.setPen(OutlinePen(1, colour.darker(150)));
    p.setBrush(colour);
    p.drawPolygon(QPolygonF({{22, 2}, {30, 12}, {19, 13}}));
    // The first arrowhead turned by half a circle about (16, 16): each point (x, y) becomes (32 -
    // x, 32 - y). Change both together.
    p.drawPolygon(QPolygonF({{10, 30}, {2, 20}, {13, 19}}));
}

void Gear(QPainter &p, const QPointF &centre, double radius, const QColor &colour)
{
    QPainterPath gear;
    for (int i = 0; i < 8; ++i) {
        const double a = i * M_PI / 4;
        QPainterPath tooth;
        tooth.addRect(-radius * 0.22, -radius, radius * 0.44, radius * 0.5);
        // The tooth is built upright at the origin. The rotation acts on it first and the shift to
        // the centre second, although they are written the other way round.
        gear.addPath(QTransform().translate(centre.x(), centre.y()).rotateRadians(a).map(tooth));
    }
    gear.addEllipse(centre, radius * 0.78, radius * 0.78);
    gear = gear.simplified();
    QPainterPath hole;
    hole.addEllipse(centre, radius * 0.3, radius * 0.3);
    p.setPen(OutlinePen(1, colour.darker(170)));
    p.setBrush(colour);
    // The hole is cut out of the path, not painted over, so whatever was drawn before shows
    // through it.
    p.drawPath(gear.subtracted(hole));
}

void Wrench(QPainter &p, const QColor &colour)
{
    p.save();
    p.translate(16, 16);
    // The tool is built upright about the grid's middle; the turn brings the head to the upper
    // right and the handle's end to the lower left.
    p.rotate(45);
    p.setPen(OutlinePen(1, colour.darker(170)));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(-2.5, -4, 5, 17), 2, 2);
    QPainterPath head;
    head.addEllipse(QPointF(0, -8), 6, 6);
    QPainterPath mouth;
    // The cut starts at -15, above the head's top at -14, so the jaw is open at the end and no
    // thin edge remains.
    mouth.addRect(-2.3, -15, 4.6, 7);
    p.drawPath(head.subtracted(mouth));
    p.restore();
}

void Thumb(QPainter &p, bool up)
{
    p.save();
    if (!up) {
        // Thumb down is a mirror image, y becoming 32 - y, and not a turn, so the cuff stays on
        // the left side.
        p.translate(0, 32);
        p.scale(1, -1);
    }
    p.setPen(OutlinePen());
    p.setBrush(up ? QColor(120, 190, 90) : QColor(220, 110, 90));
    p.drawRect(QRectF(4, 14, 6, 14));
    p.setBrush(QColor(250, 215, 170));
    QPainterPath hand;
    hand.moveTo(11, 14);
    hand.lineTo(16, 4);
    hand.cubicTo(20, 3, 20, 8, 19, 12);
    hand.lineTo(27, 12);
    hand.cubicTo(29, 12, 29, 16, 27, 16);
    hand.cubicTo(29, 17, 29, 20, 26.5, 20);
    hand.cubicTo(28.5, 21, 28, 24, 25.5, 24);
    hand.cubicTo(27, 25, 26, 28, 24, 28);
    hand.lineTo(11, 28);
    hand.closeSubpath();
    p.drawPath(hand);
    p.restore();
}

void Scissors(QPainter &p)
{
    p.setPen(OutlinePen(2, Grey.darker(130)));
    p.drawLine(QPointF(10, 4), QPointF(20, 20));
    p.drawLine(QPointF(22, 4), QPointF(12, 20));
    p.setPen(OutlinePen(2.2, Red));
    // The finger rings are outlines only and let the background through.
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(9, 24), 4.5, 4.5);
    p.drawEllipse(QPointF(23, 24), 4.5, 4.5);
}

void Clipboard(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(190, 140, 80));
    p.drawRoundedRect(QRectF(4, 5, 18, 24), 2, 2);
    p.setBrush(Grey);
    p.drawRect(QRectF(9, 3, 8, 5));
    // Drawn last, so the sheet lies over the lower right part of the board.
    Sheet(p, QRectF(13, 11, 15, 19));
}

void Tray(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(180, 180, 190));
    // The recess between x = 8 and 24 has its floor at y = 24; Download lets its arrow end inside
    // it.
    p.drawPolygon(
        QPolygonF({{3, 20}, {8, 20}, {10, 24}, {22, 24}, {24, 20}, {29, 20}, {29, 29}, {3, 29}}));
}

void Scanner(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(200, 200, 210));
    p.drawRoundedRect(QRectF(2, 14, 28, 12), 2, 2);
    p.setBrush(QColor(120, 180, 230));
    p.drawRect(QRectF(5, 16, 22, 4));
    p.setBrush(QColor(160, 160, 170));
    p.drawPolygon(QPolygonF({{3, 13}, {27, 5}, {29, 8}, {8, 14}}));
    p.setPen(OutlinePen(1.5, Green));
    p.drawLine(QPointF(6, 23), QPointF(26, 23));
}

void Lightning(QPainter &p)
{
    p.setPen(OutlinePen(1, QColor(200, 120, 0)));
    p.setBrush(Yellow);
    p.drawPolygon(QPolygonF({{18, 2}, {6, 18}, {14, 18}, {11, 30}, {26, 12}, {17, 12}, {22, 2}}));
}

void Palette(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(240, 220, 180));
    QPainterPath board;
    board.addEllipse(QRectF(2, 5, 28, 22));
    QPainterPath thumb;
    thumb.addEllipse(QPointF(10, 21), 3, 3);
    // The thumb hole is subtracted from the board and therefore stays transparent.
    p.drawPath(board.subtracted(thumb));
    const std::pair<QPointF, QColor> blobs[]
        = {{{10, 11}, Red}, {{17, 9}, Yellow}, {{24, 13}, Blue}, {{22, 21}, Green}};
    // From here on the blobs are drawn without an outline; each only changes the brush.
    p.setPen(Qt::NoPen);
    for (const auto &[centre, colour] : blobs) {
        p.setBrush(colour);
        p.drawEllipse(centre, 3, 3);
    }
}

// A tick list: option lines with boxes.
void Checklist(QPainter &p)
{
    Sheet(p, QRectF(5, 3, 22, 26));
    for (int i = 0; i < 3; ++i) {
        // Rows at 10, 16 and 22. The middle one stays without a tick, so the picture shows both
        // states of a box.
        const double y = 10 + i * 6;
        p.setPen(OutlinePen(1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, y, 4, 4));
        if (i != 1) {
            p.setPen(OutlinePen(1.4, Green));
            p.drawPolyline(QPolygonF({{8.5, y + 2}, {10, y + 3.5}, {13, y - 1}}));
        }
    }
}

void Sliders(QPainter &p)
{
    for (int i = 0; i < 3; ++i) {
        const double y = 7 + i * 9;
        p.setPen(OutlinePen(2, Grey));
        p.drawLine(QPointF(4, y), QPointF(28, y));
        // The remainder spreads the knobs without a table: the rows get 8, 8 + 9 = 17 and 8 + 18 %
        // 17 = 9. Lying below 17, it keeps every knob on its line.
        const double knob = 8 + ((i * 9) % 17);
        p.setPen(OutlinePen(1));
        p.setBrush(i == 1 ? Red : Blue);
        p.drawRect(QRectF(knob, y - 3.5, 5, 7));
    }
}

void Book(QPainter &p, const QColor &colour)
{
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    // The pages come first, and the cover, shifted up and to the left, leaves them visible as a
    // strip at the right and at the bottom.
    p.drawRect(QRectF(7, 4, 21, 25));
    p.setBrush(colour);
    p.drawRect(QRectF(4, 3, 20, 25));
}

void Door(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(150, 100, 60));
    p.drawRect(QRectF(4, 3, 14, 26));
    p.setBrush(QColor(200, 150, 90));
    p.drawPolygon(QPolygonF({{4, 3}, {12, 6}, {12, 31}, {4, 29}}));
    p.save();
    // At 0.6 of its size the arrow runs from x = 14.4 to 28.8, out of the opening to the right.
    p.translate(12, 4);
    p.scale(0.6, 0.6);
    ArrowRight(p, Green);
    p.restore();
}

void Window(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(Paper);
    p.drawRect(QRectF(3, 5, 26, 22));
    p.setBrush(Blue);
    p.drawRect(QRectF(3, 5, 26, 6));
    // The shared cross in a smaller area; its pen keeps the width of 4.5 and looks heavier here.
    Cross(p, Red, QRectF(11, 14, 10, 10));
}

void TrashCan(QPainter &p)
{
    p.setPen(OutlinePen());
    p.setBrush(QColor(170, 180, 190));
    p.drawPolygon(QPolygonF({{8, 9}, {24, 9}, {22, 29}, {10, 29}}));
    p.drawRect(QRectF(6, 6, 20, 3));
    p.drawRect(QRectF(13, 3, 6, 3));
    p.setPen(OutlinePen(1.2, Grey.darker(130)));
    for (double x : {12.5, 16.0, 19.5})
        p.drawLine(QPointF(x, 12), QPointF(x, 26));
}

void AlphaSort(QPainter &p)
{
    Letter(p, QStringLiteral("A"), QRectF(1, 0, 16, 16), Blue, 13);
    Letter(p, QStringLiteral("Z"), QRectF(1, 16, 16, 16), Red, 13);
    p.save();
    p.translate(10, 0);
    // Only the width shrinks, so the arrow keeps its full height beside both letters and spans
    // about x = 13.5 to 28.9.
    p.scale(0.7, 1);
    Arrow(p, dirDown, Green);
    p.restore();
}

void Download(QPainter &p, const QColor &colour)
{
    Tray(p);
    p.save();
    p.translate(3, -2);
    // The tip lands at y = 28 * 0.8 - 2 = 20.4, just below the tray's rim at 20 and above the
    // floor of its recess.
    p.scale(0.8, 0.8);
    Arrow(p, dirDown, colour);
    p.restore();
}

void SelectAll(QPainter &p)
{
    p.setPen(OutlinePen(1.2, Blue));
    p.setBrush(QColor(180, 210, 250));
    QPen dashed = OutlinePen(1.4, Blue);
    // Dash lengths count in pen widths, so 2 with a pen of 1.4 means dashes and gaps of 2.8 units.
    dashed.setDashPattern({2, 2});
    p.setPen(dashed);
    p.drawRect(QRectF(3, 3, 26, 26));
    p.setPen(Qt::NoPen);
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawRect(QRectF(7 + column * 7, 7 + row * 7, 5, 5));
}

// Chooses the picture for a button kind by its ordinal. The painter must already be scaled to the
// grid. Several kinds share one picture on purpose of the mapping alone: 1, 4 and 21 give the same
// green check mark, 11 and 39 the same curved arrow, 8 and 68 the same green circle of arrows.
void PaintKind(QPainter &p, int32_t kind)
{
    switch (kind) {
    case 1:
        CheckMark(p, Green);
        break; // bkOK
    case 2:
        Cross(p, Red);
        break; // bkCancel
    case 3: // bkHelp
        Disc(p, Blue);
        Letter(p, QStringLiteral("?"), QRectF(0, 0, 32, 32), Qt::white, 20);
        break;
    case 4:
        CheckMark(p, Green);
        break; // bkYes
    case 5: // bkNo
        p.setPen(OutlinePen(3, Red));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(16, 16), 11, 11);
        // The slash ends 7.5 from the middle on each axis, about 10.6 away, and so meets the ring
        // of radius 11.
        p.drawLine(QPointF(8.5, 23.5), QPointF(23.5, 8.5));
        break;
    case 6:
        Window(p);
        break; // bkClose
    case 7: // bkAbort
        Disc(p, Red);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(8, 14, 16, 4));
        break;
    case 8:
        Refresh(p, Green);
        break; // bkRetry
    case 9: // bkIgnore
        Disc(p, QColor(240, 160, 30));
        Letter(p, QStringLiteral("!"), QRectF(0, 0, 32, 32), Qt::white, 20);
        break;
    case 10:
        CheckMark(p, Green, 3.5); // bkAll
        // The second mark is moved by (6, 4) and darker, and both use a thinner stroke, so that
        // they can be told apart.
        p.save();
        p.translate(6, 4);
        CheckMark(p, Green.darker(130), 3.5);
        p.restore();
        break;
    case 11:
        CurvedArrow(p, true, Blue);
        break; // bkBack
    case 12:
        Door(p);
        break; // bkExit
    case 13:
        Sheet(p);
        Badge(p, bgMinus);
        break; // bkDelete
    case 14:
        TrashCan(p);
        break; // bkErase
    case 15:
        Sheet(p);
        Badge(p, bgStar);
        break; // bkNew
    case 16:
        Sheet(p);
        Badge(p, bgPencil);
        break; // bkEdit
    case 17: // bkInfo
        Disc(p, Blue);
        Letter(p, QStringLiteral("i"), QRectF(0, 0, 32, 32), Qt::white, 20);
        break;
    case 18: // bkHelpNew
        Disc(p, Green);
        Letter(p, QStringLiteral("?"), QRectF(0, 0, 32, 32), Qt::white, 20);
        break;
    case 19:
        Palette(p);
        break; // bkColor
    case 20: // bkQuestion
        Letter(p, QStringLiteral("?"), QRectF(0, 0, 32, 32), Blue, 28);
        break;
    case 21:
        CheckMark(p, Green);
        break; // bkChkMarkGreen
    case 22:
        CheckMark(p, Yellow.darker(110));
        break; // bkChkMarkYellow
    case 23:
        Arrow(p, dirUp, Blue);
        break; // bkArrowUp
    case 24:
        Arrow(p, dirDown, Blue);
        break; // bkArrowDown
    case 25:
        Arrow(p, dirLeft, Blue);
        break; // bkArrowLeft
    case 26:
        Arrow(p, dirRight, Blue);
        break; // bkArrowRight
    case 27:
        Printer(p);
        break; // bkPrinter
    case 28:
        Printer(p);
        Badge(p, bgFind);
        break; // bkPrntChoise
    case 29: // bkPrntProp
        Printer(p);
        // The gear takes the place and size of a disc badge, centred at (24, 24) with radius 7.
        Gear(p, QPointF(24, 24), 7, Grey);
        break;
    case 30: // bkStartPrint
        Printer(p);
        p.save();
        // Puts the tip at 14 + 28 * 0.55 = 29.4 and the axis at 12 + 16 * 0.55 = 20.8, across the
        // sheet coming out.
        p.translate(14, 12);
        p.scale(0.55, 0.55);
        ArrowRight(p, Green);
        p.restore();
        break;
    case 31:
        Checklist(p);
        break; // bkOptions
    case 32: // bkFont
        Letter(p, QStringLiteral("A"), QRectF(0, 0, 22, 32), Blue, 26);
        Letter(p, QStringLiteral("a"), QRectF(16, 8, 16, 24), Red, 16, false);
        break;
    case 33:
        ArrowToBar(p, dirUp, Blue);
        break; // bkArrowTop
    case 34:
        ArrowToBar(p, dirDown, Blue);
        break; // bkArrowBottom
    case 35:
        Sheet(p);
        break; // bkFileNew
    case 36:
        Folder(p, true);
        break; // bkFileOpen
    case 37:
        Disk(p);
        break; // bkFileSave
    case 38:
        Disk(p);
        Badge(p, bgPencil);
        break; // bkFileAs
    case 39:
        CurvedArrow(p, true, Blue);
        break; // bkUndo
    case 40:
        Scissors(p);
        break; // bkCut
    case 41: // bkCopy
        Sheet(p, QRectF(3, 2, 16, 21));
        // The second sheet covers a corner of the first, which makes it the front one.
        Sheet(p, QRectF(13, 9, 16, 21));
        break;
    case 42:
        Clipboard(p);
        break; // bkPaste
    case 43:
        ArrowToBar(p, dirLeft, Blue);
        break; // bkArrowStart
    case 44:
        ArrowToBar(p, dirRight, Blue);
        break; // bkArrowEnd
    case 45:
        Sheet(p);
        Badge(p, bgCross);
        break; // bkEditDelete
    case 46:
        CurvedArrow(p, false, Blue);
        break; // bkRedo
    case 47:
        Refresh(p, Blue);
        break; // bkRefresh
    case 48:
        AlphaSort(p);
        break; // bkAlphaSort
    case 49:
        Folder(p, false);
        Badge(p, bgStar);
        break; // bkFolderNew
    case 50:
        Folder(p, false);
        Badge(p, bgFind);
        break; // bkFolderFind
    case 51: // bkHelpContext
        Book(p, Blue);
        // The letter uses the rectangle of the book's cover, so the two have to be changed
        // together.
        Letter(p, QStringLiteral("?"), QRectF(4, 3, 20, 25), Qt::white, 18);
        break;
    case 52:
        Sliders(p);
        break; // bkOptions2
    case 53:
        Gear(p, QPointF(16, 16), 13, Grey);
        break; // bkOptions3
    case 54: // bkGoBack
        Disc(p, Blue);
        p.save();
        // Scales about the grid's middle: move to the origin, shrink, move back. The arrow then
        // spans 8.8 to 23.2 and stays inside the disc, which reaches from 3 to 29.
        p.translate(16, 16);
        p.scale(0.6, 0.6);
        p.translate(-16, -16);
        Arrow(p, dirLeft, Qt::white);
        p.restore();
        break;
    case 55:
        Picture(p);
        break; // bkImage
    case 56:
        Picture(p);
        Badge(p, bgPlus);
        break; // bkImageAdd
    case 57:
        Picture(p);
        Badge(p, bgMinus);
        break; // bkImageDel
    case 58:
        Picture(p);
        Badge(p, bgPencil);
        break; // bkImageEdit
    case 59:
        Scanner(p);
        break; // bkScanner
    case 60:
        DoubleArrow(p, dirLeft, Blue);
        break; // bkDblArrowLeft
    case 61:
        DoubleArrow(p, dirRight, Blue);
        break; // bkDblArrowRight
    case 62:
        DoubleArrow(p, dirUp, Blue);
        break; // bkDblArrowUp
    case 63:
        DoubleArrow(p, dirDown, Blue);
        break; // bkDblArrowDown
    case 64: // bkZoomIn
    case 65: // bkZoomOut
        Magnifier(p);
        p.setPen(OutlinePen(2.5, Blue.darker(130)));
        p.drawLine(QPointF(9, 13), QPointF(17, 13));
        // Both kinds get the horizontal bar; only zooming in adds the upright one that makes it a
        // plus.
        if (kind == 64)
            p.drawLine(QPointF(13, 9), QPointF(13, 17));
        break;
    case 66:
        Star(p, QPointF(16, 17), 14, Yellow);
        break; // bkYellowStar
    case 67:
        CheckMark(p, Blue);
        break; // bkBlueChkMark
    case 68:
        Refresh(p, Green);
        break; // bkRefresh2
    case 69:
        Refresh(p, QColor(160, 80, 200));
        break; // bkRefresh3
    case 70: // bkReplace
        Letter(p, QStringLiteral("a"), QRectF(0, 0, 14, 16), Red, 13);
        Letter(p, QStringLiteral("b"), QRectF(18, 16, 14, 16), Green, 13);
        // The shrunken arrow lies between the two letters, with its tip at about (23.4, 14.4)
        // above the second one.
        p.save();
        p.translate(6, 6);
        p.scale(0.6, 0.6);
        CurvedArrow(p, false, Blue);
        p.restore();
        break;
    case 71:
        Refresh(p, Yellow.darker(110));
        break; // bkYellowRefresh
    case 72:
        Download(p, Green);
        break; // bkDownload1
    case 73:
        Download(p, Blue);
        break; // bkDownload2
    case 74:
        Thumb(p, true);
        break; // bkThumbUp
    case 75:
        Thumb(p, false);
        break; // bkThumbDown
    case 76: // bkTools
        Wrench(p, Grey);
        break;
    case 77:
        Lightning(p);
        break; // bkAction
    case 78: // bkContinueGreen
    case 79: // bkContinueBlue
    // The braces are required: without them the labels further down would jump past the
    // initialisation of colour, which does not compile.
    case 80: { // bkContinueLightBlue
        const QColor colour = kind == 78 ? Green : kind == 79 ? Blue : LightBlue;
        Disc(p, colour);
        p.save();
        p.translate(16, 16);
        p.scale(0.6, 0.6);
        p.translate(-16, -16);
        Arrow(p, dirRight, Qt::white);
        p.restore();
        break;
    }
    case 81: // bkTools2
        Gear(p, QPointF(12, 12), 9, Grey);
        // The second gear is drawn over the first where their teeth meet.
        Gear(p, QPointF(23, 23), 7, QColor(90, 130, 180));
        break;
    case 82:
        Pictogram(p);
        break; // bkPicture
    case 83:
        Pictogram(p);
        Badge(p, bgPlus);
        break; // bkPictureAdd
    case 84:
        Pictogram(p);
        Badge(p, bgMinus);
        break; // bkPictureDel
    case 85:
        Pictogram(p);
        Badge(p, bgPencil);
        break; // bkPictureEdit
    case 86:
        Pictogram(p);
        Badge(p, bgLoad);
        break; // bkPictureLoad
    case 87:
        SelectAll(p);
        break; // bkSelectAll
    // An ordinal without a picture draws nothing, so the caller gets a fully transparent image.
    default:
        break;
    }
}

QImage EmptyImage(int32_t size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined contents, so it must be cleared before anything is drawn with
    // transparency.
    image.fill(Qt::transparent);
    return image;
}

template<typename Paint> QImage PaintOnGrid(int32_t size, Paint paint)
{
    QImage image = EmptyImage(size);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // From here on one unit is size / 32 pixels: 0.5 at size 16, 2 at size 64. Line widths and
    // font sizes scale along.
    p.scale(size / Grid, size / Grid);
    paint(p);
    return image;
}

// --- message symbols ---

enum TSymbolShape { shDisc, shTriangle, shOctagon, shSquare, shShield, shBubble };

// One row of the symbol table. A row's position is the index callers use, so inserting or moving
// rows gives existing indices another symbol.
struct TSymbolInfo
{
    const char *Name;
    TSymbolShape Shape;
    // Written as 0xAARRGGBB. PaintSymbol keeps the alpha, so a row needs FF in front to be opaque,
    // and it compares the value itself to choose the sign's colour.
    QRgb Colour;
    // Read as UTF-8 and drawn as text, so the sign depends on a font that has the character.
    const char *Sign;
};

// The symbols by index; the dialog's four types use error 8, information 19, warning 25 and
// question 45.
const TSymbolInfo Symbols[MessageSymbolCount] = {
    {"Hinweis grün", shDisc, 0xFF28A028, "i"},
    {"Hinweis türkis", shDisc, 0xFF20A0A0, "i"},
    {"Häkchen", shDisc, 0xFF28A028, "\u2714"},
    {"Kreuz", shDisc, 0xFFD22820, "\u2716"},
    {"Stopp", shOctagon, 0xFFD22820, "!"},
    {"Verboten", shDisc, 0xFFD22820, "\u2212"},
    {"Fehler Quadrat", shSquare, 0xFFD22820, "!"},
    {"Fehler Schild", shShield, 0xFFD22820, "!"},
    {"Fehler", shDisc, 0xFFD22820, "\u2716"},
    {"Fehler dunkel", shDisc, 0xFF901818, "\u2716"},
    {"Sperre", shSquare, 0xFF707070, "\u2716"},
    {"Schild grün", shShield, 0xFF28A028, "\u2714"},
    {"Schild blau", shShield, 0xFF2858C8, "i"},
    {"Schild gelb", shShield, 0xFFF5C81E, "!"},
    {"Sprechblase", shBubble, 0xFF2858C8, "\u2026"},
    {"Sprechblase ?", shBubble, 0xFF2858C8, "?"},
    {"Sprechblase !", shBubble, 0xFFF0A020, "!"},
    {"Hinweis Quadrat", shSquare, 0xFF2858C8, "i"},
    {"Hinweis hell", shDisc, 0xFF46AAE6, "i"},
    {"Information", shDisc, 0xFF2858C8, "i"},
    {"Information dunkel", shDisc, 0xFF183880, "i"},
    {"Stern", shDisc, 0xFFF5C81E, "\u2605"},
    {"Glühbirne", shDisc, 0xFFF5C81E, "\u2600"},
    {"Warnung rot", shTriangle, 0xFFD22820, "!"},
    {"Warnung orange", shTriangle, 0xFFF08020, "!"},
    {"Warnung", shTriangle, 0xFFF5C81E, "!"},
    {"Warnung Schild", shShield, 0xFFF08020, "!"},
    {"Achtung Kreis", shDisc, 0xFFF08020, "!"},
    {"Achtung Quadrat", shSquare, 0xFFF5C81E, "!"},
    {"Uhr", shDisc, 0xFF707070, "\u25D4"},
    {"Drucker", shSquare, 0xFF707070, "P"},
    {"Diskette", shSquare, 0xFF2858C8, "\u25A3"},
    {"Ordner", shSquare, 0xFFF0BE46, "\u25AD"},
    {"Brief", shSquare, 0xFF2858C8, "\u2709"},
    {"Herz", shDisc, 0xFFD22820, "\u2665"},
    {"Pfeil rechts", shDisc, 0xFF28A028, "\u25B6"},
    {"Pfeil links", shDisc, 0xFF28A028, "\u25C0"},
    {"Pfeil hoch", shDisc, 0xFF2858C8, "\u25B2"},
    {"Pfeil runter", shDisc, 0xFF2858C8, "\u25BC"},
    {"Plus", shDisc, 0xFF28A028, "+"},
    {"Minus", shDisc, 0xFFD22820, "\u2212"},
    {"Fragezeichen grün", shDisc, 0xFF28A028, "?"},
    {"Fragezeichen Quadrat", shSquare, 0xFF2858C8, "?"},
    {"Fragezeichen Schild", shShield, 0xFF2858C8, "?"},
    {"Fragezeichen hell", shDisc, 0xFF46AAE6, "?"},
    {"Frage", shDisc, 0xFF2858C8, "?"},
    {"Fragezeichen dunkel", shDisc, 0xFF183880, "?"},
    {"Fragezeichen Blase", shBubble, 0xFF28A028, "?"},
    {"Punkt", shSquare, 0xFFF5C81E, "\u25CF"},
    {"Zahnrad", shDisc, 0xFF707070, "\u2699"},
};

void PaintSymbol(QPainter &p, const TSymbolInfo &info)
{
    const QColor colour = QColor::fromRgba(info.Colour);
    // The light spot is fixed at the upper left of the grid and not tied to the shape, so all
    // symbols are lit from the same side.
    QRadialGradient shade(QPointF(11, 10), 26);
    shade.setColorAt(0, colour.lighter(145));
    shade.setColorAt(1, colour.darker(115));
    p.setPen(OutlinePen(1.2, colour.darker(170)));
    p.setBrush(shade);
    // The sign is centred in this area. Shapes whose visual middle is not the grid's middle
    // replace it below.
    QRectF signArea(1, 1, 30, 30);
    switch (info.Shape) {
    case shDisc:
        p.drawEllipse(QPointF(16, 16), 14.5, 14.5);
        break;
    case shTriangle:
        p.drawPolygon(QPolygonF({{16, 1.5}, {30.5, 29}, {1.5, 29}}));
        // The triangle is widest at the bottom, so the sign's middle moves down from 16 to 19; the
        // smaller size of 16 keeps it within the slanting sides.
        signArea = QRectF(1, 8, 30, 22);
        break;
    case shOctagon: {
        QPolygonF octagon;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees puts flat edges at the top, bottom and sides. They lie 14.8
            // * cos(22.5) = 13.7 from the middle.
            const double a = M_PI / 8 + i * M_PI / 4;
            octagon << QPointF(16 + 14.8 * std::cos(a), 16 + 14.8 * std::sin(a));
        }
        p.drawPolygon(octagon);
        break;
    }
    case shSquare:
        p.drawRoundedRect(QRectF(2, 2, 28, 28), 5, 5);
        break;
    case shShield: {
        QPainterPath shield;
        shield.moveTo(16, 1.5);
        shield.lineTo(29, 6);
        shield.cubicTo(29, 20, 22, 27, 16, 30.5);
        shield.cubicTo(10, 27, 3, 20, 3, 6);
        shield.closeSubpath();
        p.drawPath(shield);
        // The shield narrows towards its point, so the sign's middle moves up from 16 to 14.
        signArea = QRectF(1, 0, 30, 28);
        break;
    }
    case shBubble: {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(1.5, 2, 29, 21), 7, 7);
        QPainterPath stem;
        stem.addPolygon(QPolygonF({{8, 20}, {8, 30}, {17, 21}}));
        // The stem begins inside the bubble; uniting both gives one outline with no line across
        // the joint.
        p.drawPath(bubble.united(stem));
        signArea = QRectF(1, 1, 30, 22);
        break;
    }
    }
    // White would be hard to read on these two yellow tones. The test is for the exact values, so
    // another light colour in the table must be added here to get a dark sign.
    const bool dark = info.Colour == 0xFFF5C81E || info.Colour == 0xFFF0BE46;
    Letter(p, QString::fromUtf8(info.Sign), signArea, dark ? QColor(30, 30, 30) : Qt::white,
           info.Shape == shTriangle ? 16 : 19);
}

} // namespace

QImage PaintButtonGlyph(int32_t kindOrdinal, int32_t size)
{
    return PaintOnGrid(size, [kindOrdinal](QPainter &p) { PaintKind(p, kindOrdinal); });
}

QImage PaintDisabledButtonGlyph(int32_t kindOrdinal, int32_t size)
{
    const QImage glyph = PaintButtonGlyph(kindOrdinal, size);
    QImage result = EmptyImage(size);
    // The shape alone, once light and once grey, as classic buttons show disabled glyphs.
    auto tinted = [&glyph](const QColor &colour) {
        // The copy shares its pixels with glyph only until the painter opens it, so glyph stays
        // unchanged for the second tint.
        QImage tint = glyph;
        QPainter p(&tint);
        // SourceIn takes the new colour but keeps the alpha already there, so smooth edges survive
        // while all colours inside the glyph are replaced by one.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(tint.rect(), colour);
        return tint;
    };
    QPainter p(&result);
    // The offset is one real pixel, whatever the size, since this painter is not scaled. The grey
    // copy goes on top and leaves only a light rim at the lower right; the white copy's last row
    // and column fall outside the image.
    p.drawImage(1, 1, tinted(Qt::white));
    p.drawImage(0, 0, tinted(QColor(128, 128, 128)));
    return result;
}

// Index 0 gives the check mark and any other value the cross, negative ones included.
QImage PaintSmallGlyph(int32_t index, int32_t size)
{
    return PaintOnGrid(size, [index](QPainter &p) {
        if (index == 0)
            CheckMark(p, Green, 6);
        else
            Cross(p, Red, QRectF(7, 7, 18, 18));
    });
}

QImage PaintMessageSymbol(int32_t index, int32_t size)
{
    // An index outside the table gives a transparent image of the requested size, so callers need
    // no check of their own before drawing it.
    if (index < 0 || index >= MessageSymbolCount)
        return EmptyImage(size);
    return PaintOnGrid(size, [index](QPainter &p) { PaintSymbol(p, Symbols[index]); });
}

const char *MessageSymbolName(int32_t index)
{
    // Outside the table the result is an empty string, not a null pointer. The text is a literal
    // that the caller must not free, and umlauts make it necessary to read it as UTF-8.
    return index >= 0 && index < MessageSymbolCount ? Symbols[index].Name : "";
}

} // namespace opv
