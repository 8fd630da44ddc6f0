/*
 * Builds pixel regions from polygons and ellipses and answers hit tests against them, all on a
 * QRegion set at creation.
 */
#include "graphics/Regions.h"

#include <QPainterPath>
#include <QPolygon>

namespace opv {

TRegion TRegion::CreatePolygon(std::span<const TGPPoint> Points, FillMode Mode)
{
    QPolygon polygon;
    polygon.reserve(qsizetype(Points.size()));
    for (const TGPPoint &p : Points)
        polygon << QPoint(p.X, p.Y);
    return TRegion(QRegion(polygon, Mode == FillModeWinding ? Qt::WindingFill : Qt::OddEvenFill));
}

TRegion TRegion::CreateElliptic(int32_t Left, int32_t Top, int32_t Right, int32_t Bottom)
{
    // QRect counts its second corner as inside, so Right and Bottom are exclusive: 10 to 20 covers
    // pixels 10 to 19.
    return TRegion(
        QRegion(QRect(QPoint(Left, Top), QPoint(Right - 1, Bottom - 1)), QRegion::Ellipse));
}

bool TRegion::PointIsInside(int32_t X, int32_t Y) const
{
    return FRegion.contains(QPoint(X, Y));
}

bool TRegion::RectIsInside(const QRect &Rect) const
{
    return FRegion.intersects(Rect);
}

} // namespace opv
