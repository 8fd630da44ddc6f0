/*
 * Keeps one colour in three forms at once and lets the mouse change it, on a hue ring with a
 * triangle inside or on a bar for one component. FromHSV, FromRGB and SetGPColor bring the other
 * forms into step and call the virtual ColorUpdated, which drops the cached picture and asks for a
 * repaint. The inner paint box sends its paint event to PaintBoxPaint, where the derived control's
 * RenderBuffer fills the picture again only if it is missing or has the wrong size. Mouse events
 * take the same way, and the pick methods turn a point into components and report through
 * OnColorChanged. The setters don't report, so an owner can push a colour in without hearing its
 * own change.
 */
#include "controls/ColorCtrls.h"

#include "base/ProgIdentity.h"
#include "base/Rounding.h"
#include "controls/OrvCursors.h"
#include "controls/VisualStyles.h"
#include "gdiplus/GPColorHSV.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GPBlendFills.h"

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>

#include <cmath>
#include <numbers>

namespace opv {

// The paint box of the colour controls: it hands its paint and mouse events to the control.
class TColorPaintBox : public QWidget
{
public:
    // The owner is also the Qt parent, so the box is deleted with it and FOwner stays valid as
    // long as the box lives.
    explicit TColorPaintBox(TColorControl *owner)
        : QWidget(owner)
        , FOwner(owner)
    {
        setObjectName(QStringLiteral("FPaintBox"));
        // Qt skips clearing the background, which avoids flicker; in return PaintBoxPaint has to
        // cover the whole box, as it does with a picture of the same size.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        FOwner->PaintBoxPaint(painter);
    }
    void mousePressEvent(QMouseEvent *event) override { FOwner->PaintBoxMouseDown(event); }
    void mouseMoveEvent(QMouseEvent *event) override { FOwner->PaintBoxMouseMove(event); }
    void mouseReleaseEvent(QMouseEvent *event) override { FOwner->PaintBoxMouseUp(event); }

private:
    TColorControl *FOwner;
};

namespace {

constexpr double ColorCtrlsDegree = std::numbers::pi / 180.0;

// The point turned about the centre by degrees, in screen coordinates (y downward).
QPointF ColorCtrlsRotate(const QPointF &point, const QPointF &center, double degrees)
{
    // With y pointing down a positive angle turns clockwise on the screen: (1, 0) about the origin
    // by 90 gives (0, 1), which lies below. Hues run the other way round, so callers pass the hue
    // negated.
    const double c = std::cos(degrees * ColorCtrlsDegree);
    const double s = std::sin(degrees * ColorCtrlsDegree);
    const QPointF d = point - center;
    return center + QPointF(d.x() * c - d.y() * s, d.x() * s + d.y() * c);
}

TGPPointF ColorCtrlsGP(const QPointF &point)
{
    return TGPPointF {static_cast<float>(point.x()), static_cast<float>(point.y())};
}

// (77 R + 151 G + 28 B) / 256 of an ARGB colour.
int32_t ColorCtrlsBrightness(ARGB color)
{
    // The weights add up to 256, so white gives 255 and black 0. Pure red gives 77 * 255 / 256 =
    // 76 and gets light marks, yellow gives 227 and gets dark ones.
    return (77 * GPColorRed(color) + 151 * GPColorGreen(color) + 28 * GPColorBlue(color)) / 256;
}

uint8_t ColorCtrlsPercent(double value)
{
    // The clamp comes before the narrowing, so a point slightly outside the triangle gives 0 or
    // 100 and not a wrapped byte.
    return static_cast<uint8_t>(std::clamp<int64_t>(Round(value), 0, 100));
}

} // namespace

// --- TColorControl --------------------------------------------------------------------------

TColorControl::TColorControl(QWidget *parent)
    : TOrvPanel(parent)
    , FPaintBox(new TColorPaintBox(this))
{
    resize(200, 200);
}

// The paint box must have its new geometry before SizeChanged runs, because the overrides measure
// the box and not the control.
void TColorControl::resizeEvent(QResizeEvent *event)
{
    TOrvPanel::resizeEvent(event);
    const int32_t indent = ClientIndent();
    FPaintBox->setGeometry(rect().adjusted(indent, indent, -indent, -indent));
    SizeChanged();
}

void TColorControl::SizeChanged()
{
    // A null picture is the sign for PaintBoxPaint to render again. As update() only queues a
    // paint, several changes in a row cost one rendering.
    FBmpBuffer = QImage();
    FPaintBox->update();
}

void TColorControl::ColorUpdated()
{
    FBmpBuffer = QImage();
    FPaintBox->update();
}

void TColorControl::PaintBoxPaint(QPainter &painter)
{
    if (FBmpBuffer.isNull() || FBmpBuffer.size() != FPaintBox->size()) {
        FBmpBuffer = QImage(FPaintBox->size(), QImage::Format_ARGB32_Premultiplied);
        // A paint box without area gives a null image, on which nothing can be painted.
        if (FBmpBuffer.isNull())
            return;
        // The background goes in first, since RenderBuffer may return without drawing when the
        // control is too small.
        FBmpBuffer.fill(SysColor(Color));
        RenderBuffer(FBmpBuffer);
    }
    painter.drawImage(0, 0, FBmpBuffer);
}

// Takes hue, saturation and value as given and derives the rest. They are not read back from the
// result: a grey or black has no hue of its own, and reading it back would lose the one the user
// had set. A value above 100, possible on a brightness slider, counts as 100 for the colour while
// FValue keeps it.
void TColorControl::FromHSV()
{
    const ARGB color = HSVToGPColor(FHue, FSaturation, std::min<uint8_t>(FValue, 100));
    FGPColor = color;
    GPColorToRGB(color, FRed, FGreen, FBlue);
    ColorUpdated();
}

// The opposite direction: red, green and blue are the given part, and hue, saturation and value
// are overwritten.
void TColorControl::FromRGB()
{
    FGPColor = MakeGPColor(FRed, FGreen, FBlue);
    GPColorToHSV(FGPColor, FHue, FSaturation, FValue);
    ColorUpdated();
}

void TColorControl::SetGPColor(ARGB value)
{
    // An equal colour returns before the conversion, so the hue kept for a grey survives being set
    // to the same grey again.
    if (value == FGPColor)
        return;
    FGPColor = value;
    GPColorToHSV(value, FHue, FSaturation, FValue);
    GPColorToRGB(value, FRed, FGreen, FBlue);
    ColorUpdated();
}

void TColorControl::SetHue(int32_t value)
{
    // Folds the hue into 0 to 359: 360 becomes 0 and -30 becomes 330. Only one turn is added to a
    // negative value, so callers must not go below -360.
    value = value < 0 ? value + 360 : value % 360;
    if (value == FHue)
        return;
    FHue = value;
    FromHSV();
}

void TColorControl::SetSaturation(int32_t value)
{
    // Clamped while still 32 bits wide; narrowed first, 300 would turn into 44.
    value = std::clamp(value, 0, 100);
    if (value == FSaturation)
        return;
    FSaturation = static_cast<uint8_t>(value);
    FromHSV();
}

void TColorControl::SetValue(int32_t value)
{
    // The upper limit is virtual: 100 normally, 200 for a brightness slider, which still fits the
    // byte.
    value = std::clamp(value, 0, MaxValue());
    if (value == FValue)
        return;
    FValue = static_cast<uint8_t>(value);
    FromHSV();
}

// The reference must be one of the control's own FRed, FGreen or FBlue, because FromRGB then
// rebuilds the colour from these three.
void TColorControl::SetComponent(uint8_t &field, uint8_t value)
{
    if (value == field)
        return;
    field = value;
    FromRGB();
}

void TColorControl::SetRed(uint8_t value)
{
    SetComponent(FRed, value);
}

void TColorControl::SetGreen(uint8_t value)
{
    SetComponent(FGreen, value);
}

void TColorControl::SetBlue(uint8_t value)
{
    SetComponent(FBlue, value);
}

// Called from the pick methods only, after the new colour is complete, so the handler can read
// every component.
void TColorControl::ColorChangedByUser()
{
    if (OnColorChanged)
        OnColorChanged(this);
}

// --- TColorCircle ---------------------------------------------------------------------------

TColorCircle::TColorCircle(QWidget *parent)
    : TColorControl(parent)
{
    setObjectName(QStringLiteral("ColorCircle"));
    SetClientIndent(4);
    const int32_t indent = ClientIndent();
    // Qt holds back the resize event of a widget that isn't shown yet, so the box is laid out by
    // hand here to let Measure work with the current size.
    FPaintBox->setGeometry(rect().adjusted(indent, indent, -indent, -indent));
    Measure();
}

void TColorCircle::SizeChanged()
{
    // The ring picture depends on the size alone; a colour change leaves it in place and only the
    // triangle, line and mark are drawn again.
    FBmpCircle = QImage();
    Measure();
    TColorControl::SizeChanged();
}

// Derives the geometry from the paint box: 10 pixels of margin, then a ring 15 thick. A box 192
// wide has an inner width of 142 and a radius of 71; at 50 or less the radius is not positive and
// both hit paths stay empty. The radius comes from the width, so the box should be square.
void TColorCircle::Measure()
{
    const QRectF outer = QRectF(FPaintBox->rect()).adjusted(10, 10, -10, -10);
    const QRectF inner = outer.adjusted(15, 15, -15, -15);
    FInnenRadius = static_cast<float>(inner.width() / 2);
    FCenter = inner.center();
    FCirclePath = QPainterPath();
    // With the odd-even rule the inner ellipse is a hole, so a point inside the ring misses this
    // path and can be tested against the triangle.
    FCirclePath.setFillRule(Qt::OddEvenFill);
    if (FInnenRadius > 0) {
        FCirclePath.addEllipse(outer);
        FCirclePath.addEllipse(inner);
    }
    CalcTrianglePos();
}

QPointF TColorCircle::Turned(const QPointF &point, double degrees) const
{
    return ColorCtrlsRotate(point, FCenter, degrees);
}

void TColorCircle::ColorUpdated()
{
    CalcTrianglePos();
    TColorControl::ColorUpdated();
}

// Finds the mark for hue 0, where the pure colour H lies to the right, black B at the upper left
// and white W at the lower left; MarkPoint turns it afterwards. Value is the way from B along the
// edge to W, saturation the angle at B from that edge towards H.
void TColorCircle::CalcTrianglePos()
{
    // The triangle for hit tests follows the hue at once, before the next paint.
    FTrianglePath = QPainterPath();
    if (FInnenRadius > 0) {
        const QPointF corner = FCenter + QPointF(FInnenRadius, 0);
        FTrianglePath.addPolygon(QPolygonF(
            {Turned(corner, -FHue), Turned(corner, 120 - FHue), Turned(corner, -FHue - 120)}));
        FTrianglePath.closeSubpath();
    }
    const double r = FInnenRadius;
    const QPointF h = FCenter + QPointF(r, 0);
    const QPointF b = Turned(h, -120);
    const QPointF w = Turned(h, 120);
    if (FSaturation >= 100 && FValue >= 100) {
        FTrianglePos = h;
        return;
    }
    // At value 0 the points c, d and B coincide and no line is left to intersect, so this case has
    // to leave early.
    if (FValue == 0) {
        FTrianglePos = b;
        return;
    }
    const double v = std::min<int32_t>(FValue, 100) / 100.0;
    const QPointF c = b + (w - b) * v;
    // Turning c by -60 degrees about B puts d on the edge from B to H at the same distance, so c
    // to d runs parallel to the edge from W to H and joins all points of equal value.
    const QPointF d = ColorCtrlsRotate(c, b, -60);
    if (FSaturation >= 100) {
        FTrianglePos = d;
        return;
    }
    const QPointF wTurned = ColorCtrlsRotate(w, b, -FSaturation / 100.0 * 60);
    // Where c-d crosses the ray from B through W'.
    const QPointF e = d - c;
    // With radius 100, centre (0, 0) and both components at 50, c is (-50, 0), d is (25, -43.3)
    // and the ray leaves B at 60 degrees. They cross at t = 0.5, which gives (-12.5, -21.65).
    const QPointF f = wTurned - b;
    const double denominator = e.x() * f.y() - e.y() * f.x();
    // A cross product near zero means parallel lines; the division below would then blow up.
    if (std::abs(denominator) < 1e-12) {
        FTrianglePos = c;
        return;
    }
    const QPointF g = b - c;
    const double t = (g.x() * f.y() - g.y() * f.x()) / denominator;
    FTrianglePos = c + e * t;
}

QPointF TColorCircle::MarkPoint() const
{
    return Turned(FTrianglePos, -FHue);
}

void TColorCircle::BuildCircle()
{
    FBmpCircle = QImage(FPaintBox->size(), QImage::Format_ARGB32_Premultiplied);
    if (FBmpCircle.isNull())
        return;
    FBmpCircle.fill(Qt::white);
    QPainter painter(&FBmpCircle);
    TGPGraphics graphics(&painter);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    // The 12 colour points stand 5 percent outside the ring because the straight edges between
    // them cut inwards: the middle of an edge is at cos 15 degrees, 0.966 of the reach, and 1.05 *
    // 0.966 = 1.014 still covers the outer rim.
    const double reach = 1.05 * (FInnenRadius + 15);
    std::array<TGPPointF, 12> points;
    std::array<ARGB, 12> colors;
    for (int32_t i = 0; i < 12; ++i) {
        // The negative angle lays the hues out counterclockwise, the same way the triangle, the
        // mark and PickHue count them.
        points[i] = ColorCtrlsGP(Turned(FCenter + QPointF(reach, 0), -30.0 * i));
        colors[i] = HSVToGPColor(30 * i, 100, 100);
    }
    TGPPathGradientBrush brush(points.data(), 12, WrapModeClamp);
    brush.SetCenterColor(ARGB(0xFFFFFFFFu));
    int32_t count = 12;
    brush.SetSurroundColors(colors.data(), count);
    const QRectF outer = QRectF(FPaintBox->rect()).adjusted(10, 10, -10, -10);
    TGPGraphicsPath ring(FillModeAlternate);
    ring.AddEllipse(MakeGPRectF(outer.x(), outer.y(), outer.width(), outer.height()));
    const QRectF inner = outer.adjusted(15, 15, -15, -15);
    ring.AddEllipse(MakeGPRectF(inner.x(), inner.y(), inner.width(), inner.height()));
    graphics.FillPath(&brush, &ring);
}

void TColorCircle::RenderBuffer(QImage &buffer)
{
    // A wheel too small for its ring has no inner part to draw or pick in.
    if (FInnenRadius <= 0)
        return;
    if (FBmpCircle.isNull() || FBmpCircle.size() != buffer.size())
        BuildCircle();
    QPainter painter(&buffer);
    painter.drawImage(0, 0, FBmpCircle);
    TGPGraphics graphics(&painter);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);

    const QPointF hc = Turned(FCenter + QPointF(FInnenRadius, 0), -FHue);
    const QPointF w = Turned(FCenter + QPointF(FInnenRadius, 0), 120 - FHue);
    const QPointF b = Turned(FCenter + QPointF(FInnenRadius, 0), -FHue - 120);
    const std::array<TGPPointF, 3> corners {ColorCtrlsGP(hc), ColorCtrlsGP(w), ColorCtrlsGP(b)};
    const ARGB pure = HSVToGPColor(FHue, 100, 100);
    std::array<ARGB, 3> colors {pure, 0xFFFFFFFFu, 0xFF000000u};
    TGPPathGradientBrush brush(corners.data(), 3, WrapModeClamp);
    int32_t count = 3;
    brush.SetSurroundColors(colors.data(), count);
    // The gradient's centre is moved from the middle to the black corner, so the colour runs from
    // black there to the opposite edge, which itself goes from the pure hue to white. This is the
    // same layout that CalcTrianglePos computes with.
    brush.SetCenterPoint(corners[2]);
    brush.SetCenterColor(ARGB(0xFF000000u));
    graphics.FillPolygon(&brush, corners.data(), 3);

    const ARGB lineColor = ColorCtrlsBrightness(pure) <= 128 ? 0xFFFFFFFFu : 0xFF000000u;
    TGPPen linePen(lineColor, 3);
    const QPointF outerEnd = Turned(FCenter + QPointF(FInnenRadius + 15, 0), -FHue);
    graphics.DrawLine(&linePen, ColorCtrlsGP(hc), ColorCtrlsGP(outerEnd));

    const ARGB markColor = ColorCtrlsBrightness(FGPColor) <= 128 ? 0xFFFFFFFFu : 0xFF000000u;
    TGPPen markPen(markColor, 1);
    const QPointF mark = MarkPoint();
    // Two rings of radius 6 and 3 leave the chosen spot itself visible.
    graphics.DrawEllipse(&markPen, static_cast<float>(mark.x() - 6),
                         static_cast<float>(mark.y() - 6), 12.0f, 12.0f);
    graphics.DrawEllipse(&markPen, static_cast<float>(mark.x() - 3),
                         static_cast<float>(mark.y() - 3), 6.0f, 6.0f);
}

void TColorCircle::PaintBoxMouseDown(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || FInnenRadius <= 0)
        return;
    const QPointF point = event->position();
    // Where the press lands decides for the whole drag whether hue or triangle is changed. One of
    // the two flags also stands for the mouse grab, which the release gives back.
    FMouseInCircle = FCirclePath.contains(point);
    FMouseInTriangle = !FMouseInCircle && FTrianglePath.contains(point);
    if (!FMouseInCircle && !FMouseInTriangle)
        return;
    FPaintBox->grabMouse(ScreenCursor(crEditCross));
    if (FMouseInCircle)
        PickHue(point);
    else
        PickTriangle(point);
}

void TColorCircle::PaintBoxMouseMove(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton))
        return;
    const QPointF point = event->position();
    // A hue drag needs only the angle and goes on anywhere on the screen; a triangle drag pauses
    // while the pointer is outside and keeps the last colour.
    if (FMouseInCircle)
        PickHue(point);
    else if (FMouseInTriangle && FTrianglePath.contains(point))
        PickTriangle(point);
}

void TColorCircle::PaintBoxMouseUp(QMouseEvent *)
{
    if (FMouseInCircle || FMouseInTriangle)
        FPaintBox->releaseMouse();
    FMouseInCircle = false;
    FMouseInTriangle = false;
}

void TColorCircle::PickHue(const QPointF &point)
{
    const QPointF d = point - FCenter;
    // The angle grows clockwise on the screen, so it is negated. Straight up is -90 and gives hue
    // 90, straight down is 90 and gives 270; adding 360 before the second remainder removes the
    // negative sign.
    const int64_t degrees = Round(std::atan2(d.y(), d.x()) / ColorCtrlsDegree);
    SetHue(static_cast<int32_t>(((-degrees) % 360 + 360) % 360));
    ColorChangedByUser();
}

// Reverses CalcTrianglePos. The point is first turned back by the hue, so the corners can be taken
// at their places for hue 0.
void TColorCircle::PickTriangle(const QPointF &point)
{
    const double r = FInnenRadius;
    if (r <= 0)
        return;
    const QPointF p = Turned(point, FHue);
    const QPointF h = FCenter + QPointF(r, 0);
    const QPointF b = Turned(h, -120);
    const QPointF w = Turned(h, 120);
    // These starting values hold when the point is exactly on B: black, where the saturation makes
    // no difference to the colour.
    uint8_t saturation = 100;
    uint8_t value = 0;
    if (std::abs(p.x() - b.x()) > 1e-9) {
        // Along the edge from H to W back to the edge from B to W.
        const QPointF along = w - h;
        // Slides the point parallel to the edge from H to W until it meets the edge from B to W;
        // the height there is the value. For (-12.5, -21.65) at radius 100, t is 0.25 and iy is 0,
        // which gives 50.
        const double t = (b.x() - p.x()) / along.x();
        const double iy = p.y() + t * along.y();
        value = ColorCtrlsPercent((iy - b.y()) / (w.y() - b.y()) * 100);
        const double angle = std::atan2(p.y() - b.y(), p.x() - b.x()) / ColorCtrlsDegree;
        // Seen from B, W lies at 90 degrees and H at 30, so 60 degrees stand for the full
        // saturation: an angle of 60 gives 50.
        saturation = ColorCtrlsPercent((90 - angle) / 60 * 100);
    } else if (std::abs(p.y() - b.y()) > 1e-9) {
        saturation = 0;
        value = ColorCtrlsPercent((p.y() - b.y()) / (w.y() - b.y()) * 100);
    }
    // Both fields are written before the one FromHSV, so no mixture of old and new components is
    // ever converted or shown.
    FSaturation = saturation;
    FValue = value;
    FromHSV();
    ColorChangedByUser();
}

// --- TColorSlider ---------------------------------------------------------------------------

TColorSlider::TColorSlider(QWidget *parent)
    : TColorControl(parent)
{
    setObjectName(QStringLiteral("ColorSlider"));
    BevelOuter = bvNone;
    SetClientIndent(2);
    resize(200, 24);
    FColorsRect = FPaintBox->rect();
}

void TColorSlider::SetSliderType(TColorSliderType value)
{
    if (value == FSliderType)
        return;
    FSliderType = value;
    ColorUpdated();
}

void TColorSlider::SizeChanged()
{
    // Has to be taken over before anything paints, since the bar, the mark and the picks all work
    // from this rectangle.
    FColorsRect = FPaintBox->rect();
    TColorControl::SizeChanged();
}

void TColorSlider::ColorUpdated()
{
    FBmpColors = QImage();
    TColorControl::ColorUpdated();
}

double TColorSlider::Fraction() const
{
    switch (FSliderType) {
    case cstHue:
        return FHue / 360.0;
    case cstSaturation:
        return FSaturation / 100.0;
    case cstValue:
        return FValue / 100.0;
    case cstRed:
        return FRed / 255.0;
    case cstGreen:
        return FGreen / 255.0;
    case cstBlue:
        return FBlue / 255.0;
    case cstBrightness:
        return FValue / 200.0;
    }
    return 0;
}

int32_t TColorSlider::MarkX() const
{
    // The bar keeps 4 pixels free at both ends for half the mark's width. With a width of 200 and
    // hue 90 the mark is at 4 + 192 * 0.25 = 52, and Pick turns 52 back into 90.
    return static_cast<int32_t>(FColorsRect.left() + 4 + (FColorsRect.width() - 8) * Fraction());
}

void TColorSlider::RenderBuffer(QImage &buffer)
{
    // A bar without width has nothing to show.
    if (FColorsRect.width() <= 8 || FColorsRect.height() <= 8)
        return;
    QPainter painter(&buffer);
    TGPGraphics graphics(&painter);
    const QRect bar = FColorsRect.adjusted(4, 4, -4, -4);
    const TGPRectF area = MakeGPRectF(bar.x(), bar.y(), bar.width(), bar.height());
    const auto blend = [&](ARGB from, ARGB to) {
        BlendFillRect(&graphics, area, from, to, bfHorz, true, 0.75f, 0.75f);
    };
    // The bar can't convert a value above 100, which the brightness kind may hold.
    const uint8_t value = std::min<uint8_t>(FValue, 100);
    switch (FSliderType) {
    case cstHue:
        FillHueSpectrum(&graphics, area);
        break;
    case cstSaturation:
        blend(HSVToGPColor(FHue, 0, value), HSVToGPColor(FHue, 100, value));
        break;
    case cstValue:
        blend(HSVToGPColor(FHue, FSaturation, 0), HSVToGPColor(FHue, FSaturation, 100));
        break;
    case cstRed:
        blend(MakeGPColor(0, FGreen, FBlue), MakeGPColor(255, FGreen, FBlue));
        break;
    case cstGreen:
        blend(MakeGPColor(FRed, 0, FBlue), MakeGPColor(FRed, 255, FBlue));
        break;
    case cstBlue:
        blend(MakeGPColor(FRed, FGreen, 0), MakeGPColor(FRed, FGreen, 255));
        break;
    case cstBrightness: {
        // QRect::right() is the last pixel inside, so one is added to end the gradient at the true
        // edge. The full colour sits in the middle, matching value 100 of 200.
        QLinearGradient gradient(bar.left(), 0, bar.right() + 1, 0);
        const ARGB full = HSVToGPColor(FHue, FSaturation, 100);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(0.5, QColor::fromRgba(full));
        gradient.setColorAt(1, Qt::white);
        painter.fillRect(bar, gradient);
        break;
    }
    }
    const int32_t x = MarkX();
    const int32_t top = FColorsRect.top();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawPolygon(QPolygonF({QPointF(x - 4, top), QPointF(x + 4, top), QPointF(x, top + 6)}));
}

void TColorSlider::PaintBoxMouseDown(QMouseEvent *event)
{
    // A press in the margins also starts a drag, but Pick changes nothing until the pointer
    // reaches the bar.
    if (event->button() != Qt::LeftButton || !FColorsRect.contains(event->position().toPoint()))
        return;
    FMouseInRect = true;
    FPaintBox->grabMouse();
    Pick(event->position().toPoint().x());
}

void TColorSlider::PaintBoxMouseMove(QMouseEvent *event)
{
    if (FMouseInRect)
        Pick(event->position().toPoint().x());
}

void TColorSlider::PaintBoxMouseUp(QMouseEvent *)
{
    if (FMouseInRect)
        FPaintBox->releaseMouse();
    FMouseInRect = false;
}

void TColorSlider::Pick(int32_t x)
{
    const int32_t w = FColorsRect.width() - 8;
    const int32_t a = x - FColorsRect.left() - 4;
    // Positions beyond the ends are ignored and not clamped, and a bar without width never gets to
    // the division.
    if (w <= 0 || a < 0 || a > w)
        return;
    const double f = static_cast<double>(a) / w;
    // The component of the kind: its reach on the bar, how to read it and how to set it.
    struct Component
    {
        double reach;
        int32_t (*get)(const TColorControl &);
        void (*set)(TColorControl &, int32_t);
    };
    // Indexed by the slider kind, so the entries must stay in the order of TColorSliderType. The
    // lambdas capture nothing, which lets all sliders share one table.
    static const std::array<Component, 7> components {{
        {360, [](const TColorControl &c) { return c.Hue(); },
         [](TColorControl &c, int32_t v) {
             c.SetHue(v);
         }},
        {100, [](const TColorControl &c) { return int32_t(c.Saturation()); },
         [](TColorControl &c, int32_t v) {
             c.SetSaturation(v);
         }},
        {100, [](const TColorControl &c) { return int32_t(c.Value()); },
         [](TColorControl &c, int32_t v) {
             c.SetValue(v);
         }},
        {255, [](const TColorControl &c) { return int32_t(c.Red()); },
         [](TColorControl &c, int32_t v) {
             c.SetRed(static_cast<uint8_t>(v));
         }},
        {255, [](const TColorControl &c) { return int32_t(c.Green()); },
         [](TColorControl &c, int32_t v) {
             c.SetGreen(static_cast<uint8_t>(v));
         }},
        {255, [](const TColorControl &c) { return int32_t(c.Blue()); },
         [](TColorControl &c, int32_t v) {
             c.SetBlue(static_cast<uint8_t>(v));
         }},
        {200, [](const TColorControl &c) { return int32_t(c.Value()); },
         [](TColorControl &c, int32_t v) {
             c.SetValue(v);
         }},
    }};
    const Component &component = components[FSliderType];
    const int32_t before = component.get(*this);
    component.set(*this, static_cast<int32_t>(Round(f * component.reach)));
    // Compares what the getter returns after clamping and folding, so a drag within the same step
    // doesn't call the handler. At the far right of a hue bar 360 is set and read back as 0.
    if (component.get(*this) != before)
        ColorChangedByUser();
}

} // namespace opv
