#include "gdiplus/MyGDIPAPI.h"

#include <QGuiApplication>
#include <QPalette>

namespace opv {

namespace {

// Where a system colour comes from in the application palette.
struct TSystemColorSource
{
    QPalette::ColorGroup Group;
    QPalette::ColorRole Role;
    bool Defined;
};

constexpr TSystemColorSource Source(QPalette::ColorRole role,
                                    QPalette::ColorGroup group = QPalette::Active)
{
    return TSystemColorSource {group, role, true};
}

// Indexed by the system colour number. Desktops here know no captions, window borders or
// desktop background, so those take the palette role nearest in look and use.
constexpr TSystemColorSource SystemColorSources[] = {
    Source(QPalette::Midlight), // 0 scroll bar track: a light grey between face and shadow
    Source(QPalette::Dark), // 1 desktop background: none in the palette
    Source(QPalette::Highlight), // 2 active caption
    Source(QPalette::Mid), // 3 inactive caption: a muted grey
    Source(QPalette::Window), // 4 menu background: menus draw on the window colour
    Source(QPalette::Base), // 5 background of text and list areas
    Source(QPalette::Shadow), // 6 thin window frame
    Source(QPalette::WindowText), // 7 menu text
    Source(QPalette::Text), // 8 text in text and list areas
    Source(QPalette::HighlightedText), // 9 caption text, drawn on the highlight
    Source(QPalette::Mid), // 10 active border: none in the palette
    Source(QPalette::Midlight), // 11 inactive border: none in the palette
    Source(QPalette::Dark), // 12 background of multi-document areas
    Source(QPalette::Highlight), // 13 selection
    Source(QPalette::HighlightedText), // 14 selected text
    Source(QPalette::Button), // 15 button face
    Source(QPalette::Dark), // 16 button shadow
    Source(QPalette::Text, QPalette::Disabled), // 17 grey (disabled) text
    Source(QPalette::ButtonText), // 18 button text
    Source(QPalette::WindowText, QPalette::Inactive), // 19 inactive caption text
    Source(QPalette::Light), // 20 button highlight
    Source(QPalette::Shadow), // 21 dark 3D shadow
    Source(QPalette::Midlight), // 22 light 3D edge
    Source(QPalette::ToolTipText), // 23 tooltip text
    Source(QPalette::ToolTipBase), // 24 tooltip background
    TSystemColorSource {QPalette::Active, QPalette::NoRole, false}, // 25: not in use
    Source(QPalette::Link), // 26 hot-tracked item
    Source(QPalette::Highlight), // 27 gradient end of the active caption
    Source(QPalette::Mid), // 28 gradient end of the inactive caption
    Source(QPalette::Highlight), // 29 highlighted menu item
    Source(QPalette::Window), // 30 menu bar
};

constexpr int SystemColorCount = int(sizeof(SystemColorSources) / sizeof(SystemColorSources[0]));
static_assert(SystemColorCount == 31);

} // namespace

double UnitToDevicePixels(Unit_ unit, double dpi, bool printer)
{
    switch (unit) {
    case UnitDisplay:
        return printer ? dpi / 100.0 : 1.0;
    case UnitPixel:
        return 1.0;
    case UnitPoint:
        return dpi / 72.0;
    case UnitInch:
        return dpi;
    case UnitDocument:
        return dpi / 300.0;
    case UnitMillimeter:
        return dpi / 25.4;
    default:
        return 0.0;
    }
}

TColor ColorToRGB(TColor color)
{
    if (color >= 0)
        return color;
    const int index = color & 0xFF;
    // An unknown index has no colour: black, as the platform answers.
    if (index >= SystemColorCount || !SystemColorSources[index].Defined)
        return 0;
    const TSystemColorSource &source = SystemColorSources[index];
    const QPalette palette = QGuiApplication::instance() ? QGuiApplication::palette() : QPalette();
    const QColor rgb = palette.color(source.Group, source.Role);
    return TColor(rgb.red()) | (TColor(rgb.green()) << 8) | (TColor(rgb.blue()) << 16);
}

// TRectF

TRectF::TRectF(const TGPPointF &location, const TGPSizeF &size)
    : TRectF(location.X, location.Y, size.Width, size.Height)
{
}

TRectF::TRectF(float x, float y, float width, float height)
    : FX(x)
    , FY(y)
{
    SetWidth(width);
    SetHeight(height);
}

TRectF::TRectF(const IRectF &rect)
{
    if (rect)
        rect->CopyTo(*this);
}

TRectF::TRectF(const TGPRect &rect)
    : TRectF(float(rect.X), float(rect.Y), float(rect.Width), float(rect.Height))
{
}

TRectF::TRectF(const TGPRectF &rect)
    : TRectF(rect.X, rect.Y, rect.Width, rect.Height)
{
}

TRectF::TRectF(const TRect &rect)
{
    AssignRect(rect);
}

IRectF TRectF::Rect(float left, float top, float right, float bottom)
{
    return Create(left, top, right - left, bottom - top);
}

TRect TRectF::GetRect() const
{
    return TRect {RoundInt(FX), RoundInt(FY), RoundInt(FRight), RoundInt(FBottom)};
}

void TRectF::SetX(float value)
{
    FX = value;
    FRight = value + FWidth;
}

void TRectF::SetY(float value)
{
    FY = value;
    FBottom = value + FHeight;
}

void TRectF::SetWidth(float value)
{
    FWidth = value;
    FRight = FX + value;
}

void TRectF::SetHeight(float value)
{
    FHeight = value;
    FBottom = FY + value;
}

void TRectF::SetLeft(float value)
{
    FX = value;
    FWidth = FRight - value;
}

void TRectF::SetTop(float value)
{
    FY = value;
    FHeight = FBottom - value;
}

void TRectF::SetRight(float value)
{
    if (value >= FX) {
        FRight = value;
        FWidth = value - FX;
    } else {
        FX = value;
        FWidth = FRight - value;
    }
}

void TRectF::SetBottom(float value)
{
    if (value >= FY) {
        FBottom = value;
        FHeight = value - FY;
    } else {
        FY = value;
        FHeight = FBottom - value;
    }
}

void TRectF::SetTopLeft(const TGPPointF &point)
{
    SetX(point.X);
    SetY(point.Y);
}

void TRectF::SetBottomRight(const TGPPointF &point)
{
    SetRight(point.X);
    SetBottom(point.Y);
}

void TRectF::CollapseAt(float left, float top)
{
    // Without this the edge setters would measure from the previous right and bottom edges, and
    // an edge given before its opposite would span to wherever the rectangle used to end.
    FX = left;
    FY = top;
    FWidth = 0;
    FHeight = 0;
    FRight = left;
    FBottom = top;
}

void TRectF::AssignRect(const TRect &rect)
{
    CollapseAt(float(rect.Left), float(rect.Top));
    SetRight(float(rect.Right));
    SetBottom(float(rect.Bottom));
}

void TRectF::AssignGPRectF(const TGPRectF &rect)
{
    FX = rect.X;
    FY = rect.Y;
    SetWidth(rect.Width);
    SetHeight(rect.Height);
}

void TRectF::CopyTo(TRectF &target) const
{
    target.FX = FX;
    target.FY = FY;
    target.SetWidth(FWidth);
    target.SetHeight(FHeight);
}

void TRectF::Assign(const IRectF &source)
{
    if (source)
        source->CopyTo(*this);
}

IRectF TRectF::Clone() const
{
    return std::make_shared<TRectF>(*this);
}

bool TRectF::Contains(const TGPPointF &point) const
{
    return Contains(point.X, point.Y);
}

bool TRectF::Contains(const IRectF &rect) const
{
    return rect && Contains(rect->GetTopLeft()) && Contains(rect->GetBottomRight());
}

bool TRectF::Contains(float x, float y) const
{
    return FX <= x && x <= FRight && FY <= y && y <= FBottom;
}

void TRectF::DecX(float dx)
{
    SetX(FX - dx);
}

void TRectF::DecY(float dy)
{
    SetY(FY - dy);
}

bool TRectF::Equals(const IRectF &rect) const
{
    return rect && FX == rect->FX && FY == rect->FY && FWidth == rect->FWidth
        && FHeight == rect->FHeight;
}

void TRectF::GetBounds(const IRectF &rect) const
{
    if (rect)
        CopyTo(*rect);
}

void TRectF::IncX(float dx)
{
    SetX(FX + dx);
}

void TRectF::IncY(float dy)
{
    SetY(FY + dy);
}

void TRectF::Inflate(float dx, float dy)
{
    // Each setter sees the edges moved before it; a shrink past the opposite edge is folded over
    // by SetRight and SetBottom.
    SetLeft(FX - dx);
    SetTop(FY - dy);
    SetRight(FRight + dx);
    SetBottom(FBottom + dy);
}

void TRectF::Inflate(const TGPPointF &point)
{
    Inflate(point.X, point.Y);
}

bool TRectF::IntersectInto(TRectF &target, const TRectF &a, const TRectF &b)
{
    // Copies, so that the target may be one of the sources.
    const TRectF rectA = a;
    const TRectF rectB = b;
    rectA.CopyTo(target);
    if (rectA.FX < rectB.FX)
        target.SetLeft(rectB.FX);
    if (rectA.FY < rectB.FY)
        target.SetTop(rectB.FY);
    if (rectA.FRight > rectB.FRight)
        target.SetRight(rectB.FRight);
    if (rectA.FBottom > rectB.FBottom)
        target.SetBottom(rectB.FBottom);
    if (target.IsEmptyArea()) {
        target.SetRect(0, 0, 0, 0);
        return false;
    }
    return true;
}

bool TRectF::Intersect(const IRectF &rectC, const IRectF &rectA, const IRectF &rectB)
{
    if (!rectC || !rectA || !rectB)
        return false;
    return IntersectInto(*rectC, *rectA, *rectB);
}

bool TRectF::Intersect(const IRectF &rect)
{
    if (!rect)
        return false;
    return IntersectInto(*this, *this, *rect);
}

bool TRectF::IntersectWidth(const IRectF &rect) const
{
    if (!rect)
        return false;
    TRectF scratch;
    return IntersectInto(scratch, *this, *rect);
}

void TRectF::Offset(float dx, float dy)
{
    SetX(FX + dx);
    SetY(FY + dy);
}

void TRectF::Offset(const TGPPointF &point)
{
    Offset(point.X, point.Y);
}

void TRectF::SetBounds(float x, float y, float width, float height)
{
    FX = x;
    FY = y;
    SetWidth(width);
    SetHeight(height);
}

void TRectF::SetRect(float left, float top, float right, float bottom)
{
    CollapseAt(left, top);
    SetRight(right);
    SetBottom(bottom);
}

bool TRectF::UnionInto(TRectF &target, const TRectF &a, const TRectF &b)
{
    const TRectF rectA = a;
    const TRectF rectB = b;
    rectA.CopyTo(target);
    if (!rectB.IsEmptyArea()) {
        if (rectA.FX > rectB.FX)
            target.SetLeft(rectB.FX);
        if (rectA.FY > rectB.FY)
            target.SetTop(rectB.FY);
        if (rectA.FRight < rectB.FRight)
            target.SetRight(rectB.FRight);
        if (rectA.FBottom < rectB.FBottom)
            target.SetBottom(rectB.FBottom);
    }
    if (target.IsEmptyArea()) {
        target.SetRect(0, 0, 0, 0);
        return false;
    }
    return true;
}

bool TRectF::Union(const IRectF &rectC, const IRectF &rectA, const IRectF &rectB)
{
    if (!rectC || !rectA || !rectB)
        return false;
    return UnionInto(*rectC, *rectA, *rectB);
}

// TPathData

void TPathData::Allocate(int32_t count)
{
    Clear();
    if (count <= 0)
        return;
    Points = std::make_unique<TGPPointF[]>(size_t(count));
    Types = std::make_unique<uint8_t[]>(size_t(count));
    Count = count;
}

void TPathData::Clear()
{
    Points.reset();
    Types.reset();
    Count = 0;
}

} // namespace opv
