#pragma once
#include "graphics/MyGDIPAPI.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace opv {

class TMyGraphics;
class TGPFontFamily;
class TGPGraphicsPath;
class TGPStringFormat;

enum TGPShadowDirection { sdBottomRight, sdBottomLeft, sdTopLeft, sdTopRight };

// The offset of a shadow or extrusion of distance Distance in the given direction.
TGPPointF ShadowOffset(TGPShadowDirection Direction, float Distance);

// Splits Total into Count pieces of roughly equal size that still add up to Total, so that
// hand-drawn lines do not show a regular rhythm.
void JitterSegmentLengths(int32_t Count, std::vector<float> &Lengths, float Total);

// The 1 + 3 * Count points of a poly-Bezier that looks like a line drawn by hand, from Start
// over Length along the axis, wobbling up to Amplitude sideways.
void HandLinePointsH(const TGPPointF &Start,
                     int32_t Count,
                     std::vector<TGPPointF> &Points,
                     float Length,
                     float Amplitude,
                     bool Reverse);
void HandLinePointsV(const TGPPointF &Start,
                     int32_t Count,
                     std::vector<TGPPointF> &Points,
                     float Length,
                     float Amplitude,
                     bool Reverse);

// Adds one closed petal inside Rect to Path, turned by Angle (radians) about Center.
void AddFlowerPetal(const TGPRectF &Rect,
                    const TGPPointF &Center,
                    TGPGraphicsPath &Path,
                    float Angle);

// The alpha of each of the Count overlapping strokes of a glow. Thin glows (one or two strokes)
// take full opacity, since 597 / Count does not fit a byte there.
uint8_t GlowStrokeAlpha(int32_t Count);

void DrawDoubleOutline(TMyGraphics &Graphics,
                       const TGPGraphicsPath &Path,
                       ARGB InnerColor,
                       ARGB OuterColor,
                       float InnerHalf,
                       float OuterExtra,
                       bool Round);
void FillExtruded(TMyGraphics &Graphics,
                  const TGPGraphicsPath &Path,
                  ARGB Color,
                  float Depth,
                  bool Fade,
                  TGPShadowDirection Direction);
void DrawGlowPath(TMyGraphics &Graphics, const TGPGraphicsPath &Path, ARGB Color, float Size);
// Text with Color on a glow of GlowColor around its letters.
void DrawGlowString(TMyGraphics &Graphics,
                    const QString &Text,
                    const TGPFontFamily *Family,
                    int32_t Style,
                    float EmSize,
                    const TGPRectF &Rect,
                    const TGPStringFormat *Format,
                    ARGB Color,
                    ARGB GlowColor,
                    float GlowSize);
void DrawSoftOutline(TMyGraphics &Graphics,
                     const TGPGraphicsPath &Path,
                     ARGB Color,
                     float Size,
                     float Core,
                     bool Round);
void DrawSoftOutlineSteps(TMyGraphics &Graphics,
                          const TGPGraphicsPath &Path,
                          ARGB Color,
                          ARGB RingColor,
                          float Width,
                          float Steps,
                          bool Round);
// Copies Path into Result without the sub-paths that lie inside the one before them (the
// counters of letters), so that filling Result paints the letters solid.
void DropInnerSubpaths(TMyGraphics &Graphics, const TGPGraphicsPath &Path, TGPGraphicsPath &Result);
void DrawFilledOutline(TMyGraphics &Graphics,
                       const TGPGraphicsPath &Path,
                       ARGB Color,
                       float Width,
                       bool Round,
                       bool SolidShapes);
void FillOffsetShadow(
    TMyGraphics &Graphics, const TGPGraphicsPath &Path, bool Soft, float DX, float DY, ARGB Color);

} // namespace opv
