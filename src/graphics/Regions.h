#pragma once
// A region in pixels of the page view, for hit tests of turned fields and of guide-line handles.
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QRect>
#include <QRegion>

#include <span>

namespace opv {

class TRegion
{
public:
    // All points; rotated fields use winding fill.
    static TRegion CreatePolygon(std::span<const TGPPoint> Points, FillMode Mode);
    // The ellipse inscribed in the rectangle.
    static TRegion CreateElliptic(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom);

    bool PointIsInside(const TGPPoint &Point) const { return PointIsInside(Point.X, Point.Y); }
    bool PointIsInside(int32_t X, int32_t Y) const;
    // Any part of the rectangle in the region.
    bool RectIsInside(const QRect &Rect) const;
    QRect Bounds() const { return FRegion.boundingRect(); }

private:
    explicit TRegion(QRegion Region)
        : FRegion(std::move(Region))
    {
    }

    QRegion FRegion;
};

} // namespace opv
