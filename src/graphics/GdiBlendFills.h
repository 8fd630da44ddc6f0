#pragma once
// The older band fills: a blend drawn in bands of solid colour into a device context, clipped
// to a region, with a colour fading into the existing background when the other one is the
// transparent value.
#include "base/Basics.h"
#include "graphics/GPBlendFills.h"

#include <QList>
#include <QPoint>
#include <QRegion>

class QPainter;

namespace opv {

// The device context is a painter whose world transform maps logical to device coordinates;
// regions are in device coordinates. Fading into the background reads the painter's pixels and
// therefore needs a painter on a QImage (elsewhere the real colour is painted solid).
// Steps counts as a byte and is at least 3; a Density below 1 counts as 1.
bool CanBlendFill(TBlendFillType Fill, TColor Color1, TColor Color2);
void BlendFillDCRgn(QPainter *DC,
                    const QRegion &Rgn,
                    const TRect &Rect,
                    TColor Color1,
                    TColor Color2,
                    TBlendFillType Fill,
                    int32_t Steps,
                    int32_t Density);
void BlendFillDCRgnInfo(QPainter *DC,
                        const QRegion &Rgn,
                        const TRect &Rect,
                        const TColorInfo &ColorInfo,
                        int32_t Steps,
                        int32_t Density);
void BlendFillDCRect(QPainter *DC,
                     const TRect &RgnRect,
                     const TRect &Rect,
                     TColor Color1,
                     TColor Color2,
                     TBlendFillType Fill,
                     int32_t Steps,
                     int32_t Density);
void BlendFillDCRectInfo(QPainter *DC,
                         const TRect &RgnRect,
                         const TRect &Rect,
                         const TColorInfo &ColorInfo,
                         int32_t Steps,
                         int32_t Density);
void BlendFillDCPolygon(QPainter *DC,
                        const QList<QPoint> &Points,
                        const TRect &Rect,
                        TColor Color1,
                        TColor Color2,
                        TBlendFillType Fill,
                        int32_t Steps,
                        int32_t Density);
void BlendFillDCPolygonInfo(QPainter *DC,
                            const QList<QPoint> &Points,
                            const TRect &Rect,
                            const TColorInfo &ColorInfo,
                            int32_t Steps,
                            int32_t Density);
// A run of Count cells left to right, each in bands from the colour at ColorIndex to the next
// one of the list (cyclic); ColorIndex stays advanced.
void DrawColorRunGdi(QPainter *DC,
                     const TRect &Rect,
                     const QList<TColor> &Colors,
                     int32_t &ColorIndex,
                     int32_t Count,
                     double CellWidth);

} // namespace opv
