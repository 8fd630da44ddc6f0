/*
 * Draws one small picture per design class of a font family and hands it out on demand. A class
 * number is first mapped to a valid slot; the picture for that slot is drawn at the first request
 * and kept in a shared store. A flag gates this path: before LoadFontFamilyPictures and after
 * FreeFontFamilyPictures, callers get a null image. Store and flag are unsynchronised statics, so
 * these functions belong on one thread.
 */
#include "controls/FontFamilyPictures.h"

#include "graphics/FontStuff.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include <array>
#include <cmath>
#include <initializer_list>

namespace opv {

namespace {

// ffSymbol is the highest class, 6 by the header, which gives 7 slots with class 0; the picture
// store and the name table both take their size from here.
constexpr int ClassCount = ffSymbol + 1;

// The array is built at the first call instead of during static initialisation. Callers get a
// reference, so what they assign stays in the store.
std::array<QImage, ClassCount> &PictureStore()
{
    static std::array<QImage, ClassCount> store;
    return store;
}

// Loading only opens the store: each picture is drawn when a list first shows it, so that the
// program's start does not wait for the fonts the pictures are drawn with.
bool PicturesLoaded = false;

// Values outside ffRoman to ffSymbol, negative ones included, become ffDontCare, so the result can
// index the store and the name table without a further check.
int ClassIndex(int32_t familyClass)
{
    return familyClass >= ffRoman && familyClass <= ffSymbol ? familyClass : ffDontCare;
}

const QColor Ink(32, 48, 112);

// The capital T that the two text classes share; only the serifs tell them apart.
void DrawT(QPainter &painter, bool withSerifs)
{
    // The bar covers columns 2 to 13 and the stem columns 7 and 8, which centres the letter in 16
    // pixels. Whole-pixel rectangles stay sharp although antialiasing is on.
    painter.fillRect(QRect(2, 2, 12, 2), Ink);
    painter.fillRect(QRect(7, 4, 2, 10), Ink);
    if (withSerifs) {
        // Two drops hang from the ends of the bar; the foot covers columns 5 to 10 and shares row
        // 13 with the end of the stem.
        painter.fillRect(QRect(2, 4, 1, 2), Ink);
        painter.fillRect(QRect(13, 4, 1, 2), Ink);
        painter.fillRect(QRect(5, 13, 6, 1), Ink);
    }
}

// Builds the outline at the origin, then moves it so that the centre of its bounding rectangle
// falls on the centre of the box. The box only places the glyph: it neither scales nor clips it,
// so pixelSize has to suit it.
QPainterPath
TextPath(const QString &text, const QString &family, int pixelSize, bool bold, const QRectF &box)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Whole pixels keep the glyph's stems as sharp as the font's hinting left them.
    const QPointF shift = box.center() - path.boundingRect().center();
    // A shift of 3.4 by -2.6 becomes 3 by -3, so the glyph can sit up to half a pixel off centre
    // in each direction.
    path.translate(std::nearbyint(shift.x()), std::nearbyint(shift.y()));
    return path;
}

// A narrow and a wide letter on cells of equal width: every character takes the same advance.
void DrawModern(QPainter &painter)
{
    const QString mono = QStringLiteral("Liberation Mono");
    painter.fillPath(TextPath(QStringLiteral("i"), mono, 12, true, QRectF(1, 1, 7, 11)), Ink);
    painter.fillPath(TextPath(QStringLiteral("m"), mono, 12, true, QRectF(8, 1, 7, 11)), Ink);
    const QColor ruler(200, 40, 40);
    painter.fillRect(QRect(1, 14, 14, 1), ruler);
    // The ticks mark the cell borders at 1 and 8; the last stands at 14, not 15, because the
    // ruler's last column is 14.
    for (const int x : {1, 8, 14})
        painter.fillRect(QRect(x, 12, 1, 2), ruler);
}

// One cubic Bézier piece: two control points and the end point.
struct TCurve
{
    QPointF Control1, Control2, End;
};

// Each piece starts where the one before ended. The path is not closed here, so a caller that
// fills it should end at the start point, as the heart does.
QPainterPath CurvePath(QPointF start, std::initializer_list<TCurve> curves)
{
    QPainterPath path(start);
    for (const TCurve &curve : curves)
        path.cubicTo(curve.Control1, curve.Control2, curve.End);
    return path;
}

// A joined, slanted pen stroke as handwriting leaves it.
void DrawScript(QPainter &painter)
{
    const QPainterPath stroke = CurvePath({1.5, 12.5},
                                          {{{4.5, 11.5}, {8.5, 6.0}, {8.5, 3.0}},
                                           {{8.5, 1.0}, {6.0, 1.5}, {5.5, 4.5}},
                                           {{5.0, 8.0}, {4.5, 11.0}, {5.5, 13.0}},
                                           {{6.5, 14.5}, {9.0, 12.5}, {10.0, 10.5}},
                                           {{11.5, 8.0}, {14.5, 8.5}, {13.0, 10.0}},
                                           {{12.0, 11.0}, {10.5, 11.0}, {10.5, 12.0}},
                                           {{10.5, 14.0}, {13.5, 13.5}, {15.0, 12.0}}});
    // The path is open and must be stroked: a fill would join its last point to its first and turn
    // the line into a blot.
    painter.strokePath(stroke,
                       QPen(QColor(120, 30, 110), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

// A display capital: gold shading, dark outline and an ornament.
void DrawDecorative(QPainter &painter)
{
    const QPainterPath letter = TextPath(QStringLiteral("A"), QStringLiteral("DejaVu Serif"), 15,
                                         true, QRectF(0, 1, 13, 15));
    // Both x values are 0, so the colour changes only from top to bottom, between rows 2 and 15 of
    // the picture.
    QLinearGradient shade(0, 2, 0, 15);
    shade.setColorAt(0, QColor(255, 220, 60));
    shade.setColorAt(1, QColor(220, 90, 10));
    painter.fillPath(letter, shade);
    // The outline comes after the fill because the pen is centred on the edge and half its width
    // lies over the gold.
    painter.strokePath(letter, QPen(QColor(110, 20, 10), 1.0));
    QPainterPath dot;
    dot.addEllipse(QPointF(13.5, 2.5), 1.8, 1.8);
    painter.fillPath(dot, QColor(200, 40, 30));
}

QPainterPath StarPath(QPointF centre, double outer, double inner)
{
    QPainterPath star;
    for (int point = 0; point < 10; ++point) {
        const double radius = point % 2 ? inner : outer;
        // Ten corners lie 36 degrees apart, starting straight up because y grows downwards. Around
        // (11, 5.5) with radii 5 and 2, corner 0 is (11, 0.5) and corner 1 lies on the inner
        // radius.
        const double angle = -M_PI / 2 + point * M_PI / 5;
        const QPointF corner = centre + QPointF(std::cos(angle), std::sin(angle)) * radius;
        if (point == 0)
            star.moveTo(corner);
        else
            star.lineTo(corner);
    }
    star.closeSubpath();
    return star;
}

// Signs instead of letters: a heart and a star.
void DrawSymbol(QPainter &painter)
{
    // The curve runs from the bottom tip up the left side to the notch at (5, 9), then down the
    // right side, mirrored about x = 5. A change to one half needs the same change in the other.
    const QPainterPath heart = CurvePath({5.0, 15.0},
                                         {{{0.0, 11.0}, {0.0, 7.5}, {2.5, 7.0}},
                                          {{4.0, 6.8}, {5.0, 8.0}, {5.0, 9.0}},
                                          {{5.0, 8.0}, {6.0, 6.8}, {7.5, 7.0}},
                                          {{10.0, 7.5}, {10.0, 11.0}, {5.0, 15.0}}});
    painter.fillPath(heart, QColor(210, 30, 40));
    const QPainterPath star = StarPath(QPointF(11.0, 5.5), 5.0, 2.0);
    painter.fillPath(star, QColor(250, 200, 0));
    painter.strokePath(star, QPen(Ink, 0.8));
}

// A family of no known class: a letter with a question mark.
void DrawDontCare(QPainter &painter)
{
    const QColor grey(110, 110, 110);
    painter.fillPath(TextPath(QStringLiteral("A"), QStringLiteral("DejaVu Sans"), 13, true,
                              QRectF(0, 3, 10, 12)),
                     grey);
    painter.fillPath(
        TextPath(QStringLiteral("?"), QStringLiteral("DejaVu Sans"), 10, true, QRectF(9, 0, 7, 10)),
        Ink);
}

QImage DrawPicture(int familyClass)
{
    QImage picture(FontFamilyPictureSize, FontFamilyPictureSize,
                   QImage::Format_ARGB32_Premultiplied);
    // A new QImage has undefined pixels, so it must be cleared before anything is drawn.
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (familyClass) {
    case ffRoman:
        DrawT(painter, true);
        break;
    case ffSwiss:
        DrawT(painter, false);
        break;
    case ffModern:
        DrawModern(painter);
        break;
    case ffScript:
        DrawScript(painter);
        break;
    case ffDecorative:
        DrawDecorative(painter);
        break;
    case ffSymbol:
        DrawSymbol(painter);
        break;
    default:
        DrawDontCare(painter);
        break;
    }
    return picture;
}

} // namespace

QString FontFamilyPictureName(int32_t familyClass)
{
    // The order must follow the class numbers, since the mapped class is used directly as the
    // index.
    static const char *const names[ClassCount]
        = {"BM_FONT_DONTCARE", "BM_FONT_ROMAN",      "BM_FONT_SWISS", "BM_FONT_MODERN",
           "BM_FONT_SCRIPT",   "BM_FONT_DECORATIVE", "BM_FONT_SYMBOL"};
    return QString::fromLatin1(names[ClassIndex(familyClass)]);
}

void LoadFontFamilyPictures()
{
    PicturesLoaded = true;
}

void FreeFontFamilyPictures()
{
    PicturesLoaded = false;
    // Dropping the images makes the next request after a new load draw them again. Copies already
    // handed out stay valid, because QImage shares its data by reference count.
    PictureStore().fill(QImage());
}

QImage FontFamilyPicture(int32_t familyClass)
{
    if (!PicturesLoaded)
        return QImage();
    const int index = ClassIndex(familyClass);
    // This must be a reference: the assignment below fills the store itself. Unknown classes all
    // share the ffDontCare slot.
    QImage &picture = PictureStore()[index];
    if (picture.isNull())
        picture = DrawPicture(index);
    return picture;
}

void DrawFontFamilyPicture(QPainter &painter, const QRect &itemRect, int32_t familyClass)
{
    // In a row 20 pixels high starting at 100, the picture starts at 102. Before loading, the
    // image is null and nothing is drawn.
    const int top = itemRect.top() + (itemRect.height() - FontFamilyPictureSize) / 2;
    painter.drawImage(itemRect.left() + 2, top, FontFamilyPicture(familyClass));
}

} // namespace opv
