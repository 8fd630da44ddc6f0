#include "graphics/GdiPEffects.h"

#include "base/Clock.h"
#include "base/Rounding.h"
#include "graphics/GPBmpStuff.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pen.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "gdiplus/MyGDIPOBJ_Region.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

namespace opv {

namespace {

// The caller's graphics state comes back on every way out; effects draw anti-aliased.
class TEffectStateKeeper : public TGPGraphicsStateKeeper
{
public:
    explicit TEffectStateKeeper(TMyGraphics &Graphics)
        : TGPGraphicsStateKeeper(Graphics)
    {
        Graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    }
};

float RandomUpTo(float Range)
{
    return float(TRandom::NextFloat() * Range);
}

// A random amount up to Range, negative in about a quarter of the cases.
float SignedJitter(float Range)
{
    float j = RandomUpTo(Range);
    if (TRandom::NextFloat() < 0.25)
        j = -j;
    return j;
}

// The sideways wobble of hand-drawn lines: alternates its side, starting on a random one.
class TWobble
{
public:
    explicit TWobble(float Amplitude)
        : FAmplitude(Amplitude)
        , FNegative(TRandom::NextFloat() < 0.5)
    {
    }
    float Next()
    {
        float o = RandomUpTo(FAmplitude);
        if (FNegative)
            o = -o;
        FNegative = !FNegative;
        return o;
    }

private:
    float FAmplitude;
    bool FNegative;
};

template<typename SegmentFn>
void HandLinePoints(const TGPPointF &Start,
                    int32_t Count,
                    std::vector<TGPPointF> &Points,
                    float Length,
                    float Amplitude,
                    bool Reverse,
                    SegmentFn Segment)
{
    TWobble wobble(Amplitude);
    std::vector<float> lengths;
    JitterSegmentLengths(Count, lengths, Length);
    Points.clear();
    Points.reserve(1 + 3 * lengths.size());
    Points.push_back(Start);
    TGPPointF cur = Start;
    for (float len : lengths)
        cur = Segment(cur, len, wobble, Points);
    if (Reverse)
        std::reverse(Points.begin(), Points.end());
}

std::unique_ptr<TGPPen> MakePen(ARGB Color, float Width, LineJoin Join)
{
    auto pen = std::make_unique<TGPPen>(Color, Width);
    pen->SetLineJoin(Join);
    return pen;
}

void FillWith(TMyGraphics &Graphics, const TGPGraphicsPath &Path, ARGB Color)
{
    TGPSolidBrush *brush = SharedBrush();
    brush->SetColor(Color);
    Graphics.FillPath(brush, &Path);
}

} // namespace

TGPPointF ShadowOffset(TGPShadowDirection Direction, float Distance)
{
    switch (Direction) {
    case sdBottomRight:
        return {Distance, Distance};
    case sdBottomLeft:
        return {-Distance, Distance};
    case sdTopLeft:
        return {-Distance, -Distance};
    case sdTopRight:
        return {Distance, -Distance};
    }
    return {Distance, Distance};
}

void JitterSegmentLengths(int32_t Count, std::vector<float> &Lengths, float Total)
{
    Lengths.clear();
    if (Count < 1)
        return;
    const float piece = Total / float(Count);
    Lengths.assign(size_t(Count), piece);
    const float q = piece * 0.25f;
    if (Count == 2) {
        const float j = SignedJitter(q);
        Lengths[0] += j;
        Lengths[1] -= j;
    } else if (Count >= 3) {
        // With an odd count the middle piece meets itself and keeps its length.
        for (int32_t k = 0; k <= Count / 2; ++k) {
            const float j = SignedJitter(q);
            Lengths[size_t(k)] += j;
            Lengths[size_t(Count - 1 - k)] -= j;
        }
        for (int32_t i = 0; i <= Count; ++i) {
            const int32_t a = TRandom::Next(Count);
            const int32_t b = TRandom::Next(Count);
            if (a != b)
                std::swap(Lengths[size_t(a)], Lengths[size_t(b)]);
        }
    }
}

void HandLinePointsH(const TGPPointF &Start,
                     int32_t Count,
                     std::vector<TGPPointF> &Points,
                     float Length,
                     float Amplitude,
                     bool Reverse)
{
    HandLinePoints(Start, Count, Points, Length, Amplitude, Reverse,
                   [](TGPPointF cur, float len, TWobble &wobble, std::vector<TGPPointF> &out) {
                       const TGPPointF end {cur.X + len, cur.Y};
                       TGPPointF c1;
                       c1.X = cur.X + len / 4 + RandomUpTo(len / 4);
                       c1.Y = cur.Y + wobble.Next();
                       TGPPointF c2;
                       c2.X = c1.X + (end.X - c1.X) * 0.5f;
                       c2.Y = cur.Y + wobble.Next();
                       out.push_back(c1);
                       out.push_back(c2);
                       out.push_back(end);
                       return end;
                   });
}

void HandLinePointsV(const TGPPointF &Start,
                     int32_t Count,
                     std::vector<TGPPointF> &Points,
                     float Length,
                     float Amplitude,
                     bool Reverse)
{
    HandLinePoints(Start, Count, Points, Length, Amplitude, Reverse,
                   [](TGPPointF cur, float len, TWobble &wobble, std::vector<TGPPointF> &out) {
                       const TGPPointF end {cur.X, cur.Y + len};
                       TGPPointF c1;
                       c1.X = cur.X + wobble.Next();
                       c1.Y = cur.Y + len / 4 + RandomUpTo(len / 4);
                       TGPPointF c2;
                       c2.X = c1.X + wobble.Next();
                       c2.Y = cur.Y + (end.Y - c1.Y) * 0.5f;
                       out.push_back(c1);
                       out.push_back(c2);
                       out.push_back(end);
                       return end;
                   });
}

void AddFlowerPetal(const TGPRectF &Rect,
                    const TGPPointF &Center,
                    TGPGraphicsPath &Path,
                    float Angle)
{
    const float x = Rect.X, y = Rect.Y, w = Rect.Width, h = Rect.Height;
    TGPPointF pts[7] = {
        {x + w / 2, y},     {x - w / 6, y + h / 2},         {x - w / 6, y + h / 2},
        {x + w / 2, y + h}, {x + w + w / 6, y + h + h / 4}, {x + w + w / 6, y - h / 4},
        {x + w / 2, y},
    };
    if (Angle != 0) {
        for (TGPPointF &p : pts) {
            TGPPointF r;
            RotatePointAround(Center, p, r, Angle);
            p = r;
        }
    }
    Path.StartFigure();
    Path.AddBezier(pts[0], pts[1], pts[2], pts[3]);
    Path.AddBezier(pts[3], pts[4], pts[5], pts[6]);
    Path.CloseFigure();
}

uint8_t GlowStrokeAlpha(int32_t Count)
{
    if (Count < 1)
        return 0;
    return uint8_t(std::min(597 / Count, 255));
}

void DrawDoubleOutline(TMyGraphics &Graphics,
                       const TGPGraphicsPath &Path,
                       ARGB InnerColor,
                       ARGB OuterColor,
                       float InnerHalf,
                       float OuterExtra,
                       bool Round)
{
    TEffectStateKeeper keeper(Graphics);
    const LineJoin join = Round ? LineJoinRound : LineJoinMiterClipped;
    auto outer = MakePen(OuterColor, 2 * (InnerHalf + OuterExtra), join);
    outer->SetMiterLimit(2);
    Graphics.DrawPath(outer.get(), &Path);
    auto inner = MakePen(InnerColor, 2 * InnerHalf, join);
    inner->SetMiterLimit(2);
    Graphics.DrawPath(inner.get(), &Path);
}

void FillExtruded(TMyGraphics &Graphics,
                  const TGPGraphicsPath &Path,
                  ARGB Color,
                  float Depth,
                  bool Fade,
                  TGPShadowDirection Direction)
{
    if (!(Depth > 0))
        return;
    TEffectStateKeeper keeper(Graphics);
    const TGPPointF offset = ShadowOffset(Direction, Depth);
    const TGPPointF back = ShadowOffset(Direction, -1);
    Graphics.TranslateTransform(offset.X, offset.Y);
    const int32_t step = int32_t(std::min<int64_t>(opv::Round(255.0 / Depth), 255));
    int32_t alpha = step;
    for (float d = Depth; d > 0; d -= 1) {
        FillWith(Graphics, Path, Fade ? GPColorSetAlpha(uint8_t(alpha), Color) : Color);
        Graphics.TranslateTransform(back.X, back.Y);
        alpha = std::min(alpha + step, 255);
    }
}

void DrawGlowPath(TMyGraphics &Graphics, const TGPGraphicsPath &Path, ARGB Color, float Size)
{
    if (!(Size > 0))
        return;
    const double count = std::ceil(double(Size));
    if (count < 1 || count > 10000)
        return;
    const int32_t n = int32_t(count);
    TEffectStateKeeper keeper(Graphics);
    auto pen = MakePen(GPColorSetAlpha(GlowStrokeAlpha(n), Color), 1, LineJoinRound);
    for (int32_t w = 1; w <= n; ++w) {
        pen->SetWidth(float(w));
        Graphics.DrawPath(pen.get(), &Path);
    }
}

void DrawGlowString(TMyGraphics &Graphics,
                    const QString &Text,
                    const TGPFontFamily *Family,
                    int32_t Style,
                    float EmSize,
                    const TGPRectF &Rect,
                    const TGPStringFormat *Format,
                    ARGB Color,
                    ARGB GlowColor,
                    float GlowSize)
{
    TGPGraphicsPath path(FillModeAlternate);
    path.AddString(Text, int32_t(Text.size()), Family, Style, EmSize, Rect, Format);
    DrawGlowPath(Graphics, path, GlowColor, GlowSize);
    TEffectStateKeeper keeper(Graphics);
    FillWith(Graphics, path, Color);
}

void DrawSoftOutline(TMyGraphics &Graphics,
                     const TGPGraphicsPath &Path,
                     ARGB Color,
                     float Size,
                     float Core,
                     bool Round)
{
    const float c = Size * Core;
    const int64_t rings = opv::Round(double(Size) - double(c));
    TEffectStateKeeper keeper(Graphics);
    if (rings > 0 && rings <= 10000) {
        auto ring = MakePen(GPColorSetAlpha(uint8_t(GPColorAlpha(Color) / rings), Color), 1,
                            LineJoinRound);
        for (int64_t i = 0; i < rings; ++i) {
            ring->SetWidth(2 * c + 2 * float(i));
            Graphics.DrawPath(ring.get(), &Path);
        }
    }
    if (c > 0) {
        auto core = MakePen(Color, 2 * c, Round ? LineJoinRound : LineJoinBevel);
        Graphics.DrawPath(core.get(), &Path);
    }
}

void DrawSoftOutlineSteps(TMyGraphics &Graphics,
                          const TGPGraphicsPath &Path,
                          ARGB Color,
                          ARGB RingColor,
                          float Width,
                          float Steps,
                          bool Round)
{
    const int64_t rings = opv::Round(Steps);
    TEffectStateKeeper keeper(Graphics);
    if (rings > 0 && rings <= 10000) {
        auto ring = MakePen(GPColorSetAlpha(uint8_t(GPColorAlpha(RingColor) / rings), RingColor), 1,
                            LineJoinRound);
        for (int64_t i = 0; i < rings; ++i) {
            ring->SetWidth(Width + 2 * float(i));
            Graphics.DrawPath(ring.get(), &Path);
        }
    }
    if (Width > 0) {
        auto core = MakePen(Color, Width, Round ? LineJoinRound : LineJoinBevel);
        Graphics.DrawPath(core.get(), &Path);
    }
}

void DropInnerSubpaths(TMyGraphics &Graphics, const TGPGraphicsPath &Path, TGPGraphicsPath &Result)
{
    Result.Reset();
    TGPGraphicsPathIterator markers(&Path);
    TGPGraphicsPath group;
    while (markers.NextMarker(&group) > 0) {
        TGPGraphicsPathIterator figures(&group);
        TGPGraphicsPath figure;
        bool closed = false;
        std::unique_ptr<TGPRegion> previous;
        while (figures.NextSubpath(&figure, closed) > 0) {
            auto region = std::make_unique<TGPRegion>(&figure);
            bool take = !previous;
            if (!take) {
                TGPRegion joined(&figure);
                joined.Union(previous.get());
                take = !joined.Equals(previous.get(), &Graphics);
            }
            if (take)
                Result.AddPath(&figure, false);
            previous = std::move(region);
        }
    }
}

void DrawFilledOutline(TMyGraphics &Graphics,
                       const TGPGraphicsPath &Path,
                       ARGB Color,
                       float Width,
                       bool Round,
                       bool SolidShapes)
{
    TGPGraphicsPath reduced;
    if (SolidShapes)
        DropInnerSubpaths(Graphics, Path, reduced);
    const TGPGraphicsPath &shape = SolidShapes ? reduced : Path;
    TEffectStateKeeper keeper(Graphics);
    auto pen = MakePen(Color, Width, Round ? LineJoinRound : LineJoinMiterClipped);
    pen->SetMiterLimit(2);
    Graphics.DrawPath(pen.get(), &shape);
    FillWith(Graphics, shape, Color);
}

void FillOffsetShadow(
    TMyGraphics &Graphics, const TGPGraphicsPath &Path, bool Soft, float DX, float DY, ARGB Color)
{
    if (!Soft) {
        TEffectStateKeeper keeper(Graphics);
        Graphics.TranslateTransform(DX, DY);
        FillWith(Graphics, Path, GPColorSetAlpha(96, Color));
        return;
    }
    const int64_t steps = opv::Round(std::min(std::fabs(double(DX)), std::fabs(double(DY))));
    if (steps <= 0 || steps > 10000)
        return;
    const int32_t alphaStep = int32_t(96 / steps);
    TEffectStateKeeper keeper(Graphics);
    for (int64_t i = 0; i < steps; ++i) {
        Graphics.TranslateTransform(DX, DY);
        FillWith(Graphics, Path, GPColorSetAlpha(uint8_t(alphaStep * (i + 1)), Color));
        Graphics.TranslateTransform(-DX, -DY);
        DX += DX > 0 ? -1.f : (DX < 0 ? 1.f : 0.f);
        DY += DY > 0 ? -1.f : (DY < 0 ? 1.f : 0.f);
    }
}

namespace {

// Pictures beyond this many pixels are not made for a soft shadow or a text background; such
// sizes only come from absurd geometry.
constexpr double MaxEffectPixels = 64.0 * 1024 * 1024;

bool FitsEffectBitmap(double width, double height)
{
    return width >= 1 && height >= 1 && width * height <= MaxEffectPixels;
}

void TurnPath(TGPGraphicsPath &Path, float Angle)
{
    if (Angle == 0)
        return;
    TGPMatrix turn;
    turn.Rotate(-Angle);
    Path.Transform(&turn);
}

} // namespace

void PaintPathShadow(TMyGraphics &Graphics,
                     const TGPGraphicsPath &Path,
                     ARGB Color,
                     float Angle,
                     float Distance,
                     TGPShadowDirection Direction,
                     bool Soft)
{
    TEffectStateKeeper keeper(Graphics);
    const TGPPointF offset = ShadowOffset(Direction, Distance);
    {
        TGPGraphicsPath inner(&Path);
        GrowPathBy(&inner, -1);
        TurnPath(inner, Angle);
        TGPRegion shape(&inner);
        Graphics.ExcludeClip(&shape);
    }
    TGPGraphicsPath shadow(&Path);
    TurnPath(shadow, Angle);
    shadow.Translate(offset.X, offset.Y);
    if (!Soft) {
        FillWith(Graphics, shadow, Color);
        return;
    }
    TGPRectF bounds {};
    shadow.GetBounds(bounds);
    InflateGPRectF(bounds, Distance, Distance);
    const double width = std::ceil(double(bounds.Width));
    const double height = std::ceil(double(bounds.Height));
    if (!FitsEffectBitmap(width, height))
        return;
    TGPBitmap bitmap(int32_t(width), int32_t(height), PixelFormat32bppARGB);
    if (bitmap.GetLastStatus() != Ok)
        return;
    // The blur averages the channels as they are, so the transparent pixels carry the shadow's
    // colour: the soft edge then fades in alpha only, not towards black.
    ClearBitmapToColor(&bitmap, Color);
    {
        // One page unit per pixel: the picture at the resolution the surface's factor stands for.
        const float ppi = ScreenPixelsPerInch();
        bitmap.SetResolution(ppi, ppi);
        TMyGraphics surface(&bitmap);
        surface.SetPageUnit(UnitMillimeter);
        surface.SetPageScale(surface.Faktor());
        surface.SetSmoothingMode(SmoothingModeAntiAlias);
        surface.TranslateTransform(-bounds.X, -bounds.Y);
        FillWith(surface, shadow, Color);
    }
    BlurBitmapTimes(&bitmap, 3);
    Graphics.DrawImage(&bitmap, bounds);
}

void FillSoftPath(TMyGraphics &Graphics, const TGPGraphicsPath &Path, float Softness, ARGB Color)
{
    TGPRectF bounds {};
    TGPGraphicsPath(&Path).GetBounds(bounds);
    if (!(bounds.Width > 0) || !(bounds.Height > 0))
        return;
    TGPPathGradientBrush brush(&Path);
    const uint8_t alpha
        = uint8_t(std::clamp<int64_t>(opv::Round(GPColorAlpha(Color) * 0.9), 0, 255));
    const ARGB colours[2] = {0x00FFFFFFu, GPColorSetAlpha(alpha, Color)};
    const float positions[2] = {0, 1};
    brush.SetInterpolationColors(colours, positions, 2);
    // A softness beyond half the shape fades it from its centre on; the focus cannot shrink
    // below a point.
    brush.SetFocusScales(std::clamp(1 - Softness / bounds.Width, 0.f, 1.f),
                         std::clamp(1 - Softness / bounds.Height, 0.f, 1.f));
    TEffectStateKeeper keeper(Graphics);
    Graphics.FillPath(&brush, &Path);
}

std::unique_ptr<TGPBitmap> TextBackgroundBitmap(const TGPRectF &DestRect,
                                                const TGPRectF &TextRect,
                                                ARGB Color,
                                                float MarginX,
                                                float MarginY,
                                                float Softness,
                                                TGPBkgrShapeForm Form,
                                                float Rounding,
                                                TGPRectF &Dest)
{
    TGPRectF r = TextRect;
    Dest = DestRect;
    InflateGPRectF(r, MarginX, MarginY);
    InflateGPRectF(Dest, MarginX, MarginY);
    const float m = std::min(r.Width, r.Height);
    const float a = Rounding;
    // How far the shape reaches beyond the text rectangle at the left and the right.
    const auto widen = [&](float textSide, float destSide) {
        InflateGPRectF(r, textSide, 0);
        InflateGPRectF(Dest, destSide, 0);
    };
    TGPGraphicsPath2 path(FillModeAlternate);
    switch (Form) {
    case sfRectangle:
        path.AddRectangle(r);
        break;
    case sfRoundRect: {
        const float radius = a * m / 2;
        // The landing rectangle grows with the shape, so that its round ends are not cut off.
        widen(radius / 4, radius / 4);
        path.AddRoundRect(r, radius, radius);
        break;
    }
    case sfLeveled: {
        const float k = a * m / 2;
        widen(k / 4, k / 4);
        const float right = r.X + r.Width, bottom = r.Y + r.Height;
        const TGPPointF pts[8]
            = {{r.X, r.Y + k},      {r.X + k, r.Y},      {right - k, r.Y},  {right, r.Y + k},
               {right, bottom - k}, {right - k, bottom}, {r.X + k, bottom}, {r.X, bottom - k}};
        path.AddPolygon(pts, 8);
        break;
    }
    case sfHexagon: {
        const float l = a * r.Height / 2;
        widen(l, l);
        const float right = r.X + r.Width, bottom = r.Y + r.Height;
        const float mid = r.Y + r.Height / 2;
        const TGPPointF pts[6] = {{r.X, mid},   {r.X + l, r.Y},      {right - l, r.Y},
                                  {right, mid}, {right - l, bottom}, {r.X + l, bottom}};
        path.AddPolygon(pts, 6);
        break;
    }
    case sfRoundLabel: {
        const float h = r.Height;
        const float l = h / 2;
        widen(h / 4, l);
        const float right = r.X + r.Width, bottom = r.Y + r.Height;
        path.StartFigure();
        path.AddLine(r.X + l, r.Y, right - l, r.Y);
        path.AddArc(right - h, r.Y, h, h, 270, 180);
        path.AddLine(right - l, bottom, r.X + l, bottom);
        path.AddArc(r.X, r.Y, h, h, 90, 180);
        path.CloseFigure();
        break;
    }
    case sfRoundedSides: {
        const float h = r.Height;
        widen(0, a * h);
        const float right = r.X + r.Width, bottom = r.Y + r.Height;
        const TGPPointF rightSide[3]
            = {{right, r.Y}, {right + a * h, r.Y + h / 2}, {right, bottom}};
        const TGPPointF leftSide[3] = {{r.X, bottom}, {r.X - a * h, r.Y + h / 2}, {r.X, r.Y}};
        path.StartFigure();
        path.AddLine(r.X, r.Y, right, r.Y);
        path.AddCurve(rightSide, 3);
        path.AddLine(right, bottom, r.X, bottom);
        path.AddCurve(leftSide, 3);
        path.CloseFigure();
        break;
    }
    }
    constexpr double dotsPerInch = 300;
    const double width = std::ceil(double(Dest.Width) / 254 * dotsPerInch);
    const double height = std::ceil(double(Dest.Height) / 254 * dotsPerInch);
    if (!FitsEffectBitmap(width, height))
        return nullptr;
    auto bitmap
        = std::make_unique<TGPBitmap>(int32_t(width), int32_t(height), PixelFormat32bppARGB);
    if (bitmap->GetLastStatus() != Ok)
        return nullptr;
    bitmap->SetResolution(float(dotsPerInch), float(dotsPerInch));
    TMyGraphics surface(bitmap.get());
    surface.SetFaktor(0.1f);
    surface.SetPageUnit(UnitMillimeter);
    surface.SetPageScale(0.1f);
    surface.SetTextRenderingHint(TextRenderingHintAntiAlias);
    surface.SetSmoothingMode(SmoothingModeAntiAlias);
    // The middle of the picture in tenths of a millimetre.
    surface.TranslateTransform(float(width * 254 / dotsPerInch / 2),
                               float(height * 254 / dotsPerInch / 2));
    surface.Clear(0x00FFFFFFu);
    if (Softness <= 0)
        FillWith(surface, path, Color);
    else
        FillSoftPath(surface, path, Softness, Color);
    return bitmap;
}

void DrawTextBackgroundShape(TMyGraphics &Graphics,
                             const TGPRectF &DestRect,
                             const TGPRectF &TextRect,
                             ARGB Color,
                             float MarginX,
                             float MarginY,
                             float Softness,
                             TGPBkgrShapeForm Form,
                             float Rounding)
{
    TGPRectF dest {};
    const auto bitmap = TextBackgroundBitmap(DestRect, TextRect, Color, MarginX, MarginY, Softness,
                                             Form, Rounding, dest);
    if (bitmap)
        Graphics.DrawImage(bitmap.get(), dest);
}

} // namespace opv
