#pragma once
#include "gdiplus/MyGDIPAPI.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace opv {

class TMyGraphics;
class TGPBitmap;
class TGPFontFamily;
class TGPGraphicsPath;
class TGPStringFormat;

enum TGPShadowDirection { sdBottomRight, sdBottomLeft, sdTopLeft, sdTopRight };

// The shapes behind a text.
enum TGPBkgrShapeForm {
    sfRectangle,
    sfRoundRect,
    sfLeveled,
    sfHexagon,
    sfRoundLabel,
    sfRoundedSides
};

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

// The shadow of a shape that the surface shows turned by Angle (degrees), Distance away in
// Direction; the shape itself (all but a rim of one unit) stays free of it. A soft shadow is
// blurred in a bitmap of one pixel per unit.
void PaintPathShadow(TMyGraphics &Graphics,
                     const TGPGraphicsPath &Path,
                     ARGB Color,
                     float Angle,
                     float Distance,
                     TGPShadowDirection Direction,
                     bool Soft);

// Fills Path so that it fades out to transparent over Softness units at its edge.
void FillSoftPath(TMyGraphics &Graphics, const TGPGraphicsPath &Path, float Softness, ARGB Color);

// The picture of a text background: TextRect (centred on 0, tenths of a millimetre) grown by
// the margins and shaped by Form, painted at 300 dots per inch. Dest receives where the picture
// lands: DestRect grown by the margins and by what the shape reaches beyond the text.
std::unique_ptr<TGPBitmap> TextBackgroundBitmap(const TGPRectF &DestRect,
                                                const TGPRectF &TextRect,
                                                ARGB Color,
                                                float MarginX,
                                                float MarginY,
                                                float Softness,
                                                TGPBkgrShapeForm Form,
                                                float Rounding,
                                                TGPRectF &Dest);
void DrawTextBackgroundShape(TMyGraphics &Graphics,
                             const TGPRectF &DestRect,
                             const TGPRectF &TextRect,
                             ARGB Color,
                             float MarginX,
                             float MarginY,
                             float Softness,
                             TGPBkgrShapeForm Form,
                             float Rounding);

} // namespace opv
