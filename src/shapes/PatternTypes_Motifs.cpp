// The repeating motif kinds: flower, star and circles.
#include "shapes/PatternTypes.h"

#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPEffects.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/LineStyle.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes_Shared.h"

#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <vector>

namespace opv {

using namespace pattern_detail;

namespace {

// The angle of part Index of a ring of Count parts: the first straight up for a turn of 0, the
// others following anticlockwise.
float MotifRingAngle(float Turn, int32_t Index, int32_t Count)
{
    return float(-double(Turn) - 90.0 - double(Index) * 360.0 / Count);
}

// The number of ring parts drawn: none for a count below 1, at most as many as the pages offer.
int32_t MotifRingParts(int32_t Count)
{
    return std::clamp(Count, 0, MaxRingParts);
}

TGPRectF MotifGrown(const TGPRectF &Rect, float Dx, float Dy)
{
    return TGPRectF {Rect.X - Dx, Rect.Y - Dy, Rect.Width + 2 * Dx, Rect.Height + 2 * Dy};
}

// The kinds of blend whose shape follows the outline they fill; the others lay their colours over
// the rectangle alone and only clip to the outline.
bool MotifBlendFollowsOutline(const TPatternFill &Fill)
{
    const TBlendFillType kind = Fill.FBlendInfo.Fill;
    return kind == bfToOuter || kind == bfToInner || kind == bfConic;
}

} // namespace

// A motif part's outline relative to its centre, to tell whether a later motif has the same part:
// built at another centre, each point may round differently by a thousandth of a unit.
class TMotifPartKey
{
public:
    bool Matches(const TGPGraphicsPath &Part, const TGPPointF &Center) const
    {
        const std::vector<TGPPointF> &points = Part.PathPoints();
        if (points.empty() || points.size() != FPoints.size() || FTypes != Part.PathTypes())
            return false;
        constexpr float tolerance = 1e-3f;
        for (size_t i = 0; i < points.size(); ++i)
            if (!(std::abs(points[i].X - Center.X - FPoints[i].X) <= tolerance)
                || !(std::abs(points[i].Y - Center.Y - FPoints[i].Y) <= tolerance))
                return false;
        return true;
    }

    void Keep(const TGPGraphicsPath &Part, const TGPPointF &Center)
    {
        FPoints.clear();
        for (const TGPPointF &point : Part.PathPoints())
            FPoints.push_back(TGPPointF {point.X - Center.X, point.Y - Center.Y});
        FTypes = Part.PathTypes();
    }

private:
    std::vector<TGPPointF> FPoints;
    std::vector<uint8_t> FTypes;
};

namespace {

// Qt's path, kept relative to a motif's centre, as a path at Center.
void MotifPathMoved(const QPainterPath &Relative, const TGPPointF &Center, TGPGraphicsPath &Moved)
{
    Moved.Reset();
    Moved.SetFillMode(Relative.fillRule() == Qt::WindingFill ? FillModeWinding : FillModeAlternate);
    Moved.AppendPainterPath(Relative.translated(Center.X, Center.Y));
}

} // namespace

// The last part of a ring with the first part cut away, kept relative to the ring's centre. The
// parts of every motif of a drawing have the same shape, and cutting one outline by another is
// by far the dearest step of a motif, so the cut is made once and moved to each centre.
class TMotifRingCut
{
public:
    // The last part (Part, about Center) without the first, which lies FirstTurn degrees on.
    const TGPGraphicsPath &
    For(const TGPGraphicsPath &Part, const TGPPointF &Center, float FirstTurn)
    {
        if (FTurn != FirstTurn || !FKey.Matches(Part, Center)) {
            TGPGraphicsPath first(Part.PathFillMode());
            first.AddPath(&Part, false);
            first.RotateAt(FirstTurn, Center);
            FCut = Part.ToPainterPath().subtracted(first.ToPainterPath());
            FCut.translate(-Center.X, -Center.Y);
            FTurn = FirstTurn;
            FKey.Keep(Part, Center);
        }
        MotifPathMoved(FCut, Center, FMoved);
        return FMoved;
    }

private:
    TMotifPartKey FKey;
    float FTurn = 0;
    QPainterPath FCut;
    TGPGraphicsPath FMoved;
};

// A motif's outline as the pen draws it, kept relative to the motif's centre: stroking a curved
// outline is the dearest step of a motif with a line, and the same for every motif of a drawing.
// Kept for one drawing, with the pen of that drawing.
class TMotifOutline
{
public:
    // The area the pen paints along Part (about Center), filled with the winding rule.
    const TGPGraphicsPath &
    For(const TGPPen &Pen, const TGPGraphicsPath &Part, const TGPPointF &Center)
    {
        if (!FKey.Matches(Part, Center)) {
            FOutline = Pen.StrokeOutline(Part.PathPoints(), Part.PathTypes());
            FOutline.setFillRule(Qt::WindingFill);
            // The stroker lays a piece per segment and join, overlapping; merged once, the outline
            // has a fraction of the edges to rasterise at every motif.
            FOutline = FOutline.simplified();
            FOutline.translate(-Center.X, -Center.Y);
            FKey.Keep(Part, Center);
        }
        MotifPathMoved(FOutline, Center, FMoved);
        return FMoved;
    }

private:
    TMotifPartKey FKey;
    QPainterPath FOutline;
    TGPGraphicsPath FMoved;
};

namespace {

// The pen's line along Path; through the kept outline where there is one and the pen is wider than
// a hairline (a hairline is drawn by Qt's stroker along the path itself).
void DrawMotifLine(TMyGraphics *Graphics,
                   TGPExtPen &Pen,
                   TGPGraphicsPath &Path,
                   const TGPPointF &Center,
                   TMotifOutline *Outline)
{
    const TGPBrush *brush = Pen.PenBrush();
    if (!Outline || !brush || Path.PathPoints().empty()
        || Pen.IsHairline(Graphics->WorldToDeviceTransform())) {
        Graphics->DrawPath(&Pen, &Path);
        return;
    }
    Graphics->FillPath(brush, &Outline->For(Pen, Path, Center));
}

// Draws a ring of Count copies of the part in Path, turned about Center; the last one lies under
// the first when the fill covers fully, as it is drawn over the first's place otherwise.
void DrawMotifRing(TMyGraphics *Graphics,
                   TGPGraphicsPath *Path,
                   const TGPPointF &Center,
                   const TGPRectF &FillRect,
                   int32_t Count,
                   float Turn,
                   TPatternFill &Fill,
                   bool DiffColors,
                   TGPExtPen *Pen,
                   std::unique_ptr<TMotifRingCut> &RingCut)
{
    TGPBrush *brush = DiffColors ? nullptr : Fill.CurrentBrush();
    const bool underFirst = Count > 1 && Fill.IsSolidFill();
    for (int32_t i = 0; i < Count; ++i) {
        TGPGraphicsStateKeeper keeper(*Graphics);
        Graphics->RotateDeg(Center, MotifRingAngle(Turn, i, Count));
        if (i < Count - 1 || !underFirst) {
            Fill.Fill(Graphics, FillRect, Path, true, brush);
            if (Pen)
                Graphics->DrawPath(Pen, Path);
            continue;
        }
        // The first part seen from the last one's turn.
        const float firstTurn = MotifRingAngle(Turn, 0, Count) - MotifRingAngle(Turn, i, Count);
        if (!RingCut)
            RingCut = std::make_unique<TMotifRingCut>();
        const TGPGraphicsPath &cut = RingCut->For(*Path, Center, firstTurn);
        if (Fill.FFillType == pftBlending && !MotifBlendFollowsOutline(Fill)) {
            // The blend clips itself to the outline it is given.
            Fill.Fill(Graphics, FillRect, &cut, true, brush);
        } else {
            TGPGraphicsStateKeeper cutKeeper(*Graphics);
            Graphics->SetClip(&cut, CombineModeIntersect);
            Fill.Fill(Graphics, FillRect, Path, true, brush);
        }
        if (Pen) {
            // The outline keeps its full width outside the part, so it is cut by the first part
            // only.
            TGPGraphicsPath first(Path->PathFillMode());
            first.AddPath(Path, false);
            first.RotateAt(firstTurn, Center);
            Graphics->SetClip(&first, CombineModeExclude);
            Graphics->DrawPath(Pen, Path);
        }
    }
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TPatternFlower

TPatternFlower::TPatternFlower()
    : TPatternRepeat(ptFlower, true)
    , FCenterFill(std::make_unique<TPatternFill>())
    , FCenterLine(std::make_unique<TLineStyle>(0xFF008000, 1, edsSolid, false))
    , FPentalFill(std::make_unique<TPatternFill>())
    , FPentalLine(std::make_unique<TLineStyle>(0xFF008000, 1, edsSolid, false))
{
}

TPatternFlower::TPatternFlower(TReader &Reader)
    : TPatternFlower()
{
    Read(Reader);
}

TPatternFlower::TPatternFlower(const TPatternBasic &Source)
    : TPatternFlower()
{
    const auto *flower = dynamic_cast<const TPatternFlower *>(&Source);
    if (!flower)
        return;
    AssignBase(Source);
    FRadius = flower->FRadius;
    FAbstand = flower->FAbstand;
    FBlattLaenge = flower->FBlattLaenge;
    FBlattBreite = flower->FBlattBreite;
    FBlaetter = flower->FBlaetter;
    FAngle = flower->FAngle;
    FCenterFill = std::make_unique<TPatternFill>(*flower->FCenterFill);
    FCenterLine = std::make_unique<TLineStyle>(*flower->FCenterLine);
    FPentalFill = std::make_unique<TPatternFill>(*flower->FPentalFill);
    FPentalLine = std::make_unique<TLineStyle>(*flower->FPentalLine);
    FDiffColors = flower->FDiffColors;
}

TPatternFlower::~TPatternFlower() = default;

void TPatternFlower::Read(TReader &Reader)
{
    TPatternRepeat::Read(Reader);
    FRadius = float(Reader.ReadFloat());
    FAbstand = float(Reader.ReadFloat());
    FBlattLaenge = float(Reader.ReadFloat());
    FBlattBreite = float(Reader.ReadFloat());
    FBlaetter = Reader.ReadInteger();
    FAngle = float(Reader.ReadFloat());
    FDiffColors = Reader.ReadBoolean();
    FCenterFill->Read(Reader);
    FPentalFill->Read(Reader);
    FCenterLine->Read(Reader);
    FPentalLine->Read(Reader);
}

void TPatternFlower::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteFloat(FRadius);
    Writer.WriteFloat(FAbstand);
    Writer.WriteFloat(FBlattLaenge);
    Writer.WriteFloat(FBlattBreite);
    Writer.WriteInteger(FBlaetter);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FDiffColors);
    FCenterFill->Write(Writer);
    FPentalFill->Write(Writer);
    FCenterLine->Write(Writer);
    FPentalLine->Write(Writer);
}

void TPatternFlower::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TPensRelease release {&FCenterPen, &FPentalPen};
    FCenterPen = PenOf(*FCenterLine);
    FPentalPen = PenOf(*FPentalLine);
    TPatternRepeat::Draw(Graphics, OutRect);
}

void TPatternFlower::GetMotifRect(TGPRectF &Rect)
{
    const float side = 2 * (FRadius + FAbstand + FBlattLaenge);
    Rect = TGPRectF {0, 0, side, side};
}

void TPatternFlower::AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path)
{
    Path->AddEllipse(CircleSquare(Point, FRadius));
    const TGPRectF petal {Point.X + FRadius + FAbstand, Point.Y - FBlattBreite / 2, FBlattLaenge,
                          FBlattBreite};
    const int32_t count = MotifRingParts(FBlaetter);
    for (int32_t i = 0; i < count; ++i)
        AddFlowerPetal(petal, Point, *Path, float(MotifRingAngle(FAngle, i, count) * DegToRad));
}

void TPatternFlower::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point)
{
    const TGPRectF petal {Point.X + FRadius + FAbstand, Point.Y - FBlattBreite / 2, FBlattLaenge,
                          FBlattBreite};
    Path->Reset();
    AddFlowerPetal(petal, Point, *Path, 0);
    DrawMotifRing(Graphics, Path, Point, MotifGrown(petal, FBlattLaenge / 10, FBlattBreite / 10),
                  MotifRingParts(FBlaetter), FAngle, *FPentalFill, FDiffColors, FPentalPen.get(),
                  FRingCut);
    Path->Reset();
    const TGPRectF centre = CircleSquare(Point, FRadius);
    Path->AddEllipse(centre);
    FCenterFill->Fill(Graphics, centre, Path, false, nullptr);
    if (FCenterPen)
        Graphics->DrawPath(FCenterPen.get(), Path);
}

// ---------------------------------------------------------------------------------------------
// TPatternStar

TPatternStar::TPatternStar()
    : TPatternRepeat(ptStar, true)
    , FFill(std::make_unique<TPatternFill>())
    , FLine(std::make_unique<TLineStyle>(0xFF0000FF, 2, edsSolid, true))
{
}

TPatternStar::TPatternStar(TReader &Reader)
    : TPatternStar()
{
    Read(Reader);
}

TPatternStar::TPatternStar(const TPatternBasic &Source)
    : TPatternStar()
{
    const auto *star = dynamic_cast<const TPatternStar *>(&Source);
    if (!star)
        return;
    AssignBase(Source);
    FCorners = star->FCorners;
    FConcav = star->FConcav;
    FRadius = star->FRadius;
    FAngle = star->FAngle;
    FFill = std::make_unique<TPatternFill>(*star->FFill);
    FLine = std::make_unique<TLineStyle>(*star->FLine);
    FInColors = star->FInColors;
    FBlendCenter = star->FBlendCenter;
    FInnerColor = star->FInnerColor;
    UpdateOuterSize();
}

TPatternStar::~TPatternStar() = default;

void TPatternStar::Read(TReader &Reader)
{
    TPatternRepeat::Read(Reader);
    FCorners = Reader.ReadInteger();
    FConcav = float(Reader.ReadFloat());
    FRadius = float(Reader.ReadFloat());
    FAngle = float(Reader.ReadFloat());
    FInColors = Reader.ReadBoolean();
    FBlendCenter = Reader.ReadBoolean();
    FInnerColor = ReadColour(Reader);
    FFill->Read(Reader);
    FLine->Read(Reader);
    UpdateOuterSize();
}

void TPatternStar::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteInteger(FCorners);
    Writer.WriteFloat(FConcav);
    Writer.WriteFloat(FRadius);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FInColors);
    Writer.WriteBoolean(FBlendCenter);
    WriteColour(Writer, FInnerColor);
    FFill->Write(Writer);
    FLine->Write(Writer);
}

void TPatternStar::SetCorners(int32_t Value)
{
    if (Value == FCorners)
        return;
    FCorners = Value;
    UpdateOuterSize();
}

void TPatternStar::SetConcav(float Value)
{
    if (Value == FConcav)
        return;
    FConcav = Value;
    UpdateOuterSize();
}

void TPatternStar::SetRadius(float Value)
{
    if (Value == FRadius)
        return;
    FRadius = Value;
    UpdateOuterSize();
}

void TPatternStar::UpdateOuterSize()
{
    FOuterSize = 2 * FRadius;
    if (!(FConcav < 0))
        return;
    TGPGraphicsPath path(FillModeAlternate);
    AddMotifPath(TGPPointF {0, 0}, &path);
    TGPRectF bounds {0, 0, 0, 0};
    PathOutlineBounds(&path, bounds);
    FOuterSize = std::max({FOuterSize, bounds.Width, bounds.Height});
}

void TPatternStar::GetMotifRect(TGPRectF &Rect)
{
    Rect = TGPRectF {0, 0, FOuterSize, FOuterSize};
}

void TPatternStar::AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path)
{
    const int32_t count = MotifRingParts(FCorners);
    if (count < 1)
        return;
    const double step = 360.0 / count;
    const double first = -double(FAngle) - 90.0;
    // The side's middle lies cos(step / 2) of the radius from the centre.
    const double bend = FRadius * std::cos(step / 2 * DegToRad) * (1.0 - FConcav / 100.0);
    const TGPPointF right {Point.X + FRadius, Point.Y};
    const TGPPointF bendRight {float(Point.X + bend), Point.Y};
    std::vector<TGPPointF> corners(size_t(count) + 1);
    for (int32_t k = 0; k <= count; ++k)
        RotatePointAround(Point, right, corners[size_t(k)], (first - k * step) * DegToRad);
    Path->StartFigure();
    for (int32_t k = 0; k < count; ++k) {
        TGPPointF control;
        RotatePointAround(Point, bendRight, control, (first - k * step - step / 2) * DegToRad);
        Path->AddBezier(corners[size_t(k)], control, control, corners[size_t(k) + 1]);
    }
    Path->CloseFigure();
}

void TPatternStar::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TPensRelease release {&FLinePen};
    FLinePen = PenOf(*FLine);
    FOutline = std::make_unique<TMotifOutline>();
    FFill->ResetColorIdx(0);
    TPatternRepeat::Draw(Graphics, OutRect);
    FOutline.reset();
}

void TPatternStar::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point)
{
    Path->Reset();
    AddMotifPath(Point, Path);
    const int32_t count = MotifRingParts(FCorners);
    const int32_t colours = FFill->ColorCount();
    bool painted = false;
    if (FFill->FFillType == pftMultiColor && FInColors) {
        // A gradient needs two positions (centre and rim) or three corners; with fewer the star
        // takes its plain fill.
        if (FBlendCenter && colours >= 2) {
            std::vector<ARGB> preset(size_t(colours), 0);
            std::vector<float> positions(size_t(colours), 0);
            for (int32_t i = 0; i < colours; ++i)
                positions[size_t(i)] = float(i) / float(colours - 1);
            for (int32_t i = colours - 1; i >= 0; --i)
                preset[size_t(i)] = FFill->CurrentColor();
            TGPPathGradientBrush brush(Path);
            brush.SetInterpolationColors(preset.data(), positions.data(), colours);
            Graphics->FillPath(&brush, Path);
            painted = true;
        } else if (!FBlendCenter && count >= 3) {
            std::vector<TGPPointF> points(static_cast<size_t>(count));
            std::vector<ARGB> surround(static_cast<size_t>(count));
            const TGPPointF right {Point.X + FOuterSize / 2, Point.Y};
            for (int32_t k = 0; k < count; ++k) {
                RotatePointAround(Point, right, points[size_t(k)],
                                  (-double(FAngle) - 90.0 - k * 360.0 / count) * DegToRad);
                surround[size_t(k)] = FFill->CurrentColor();
            }
            TGPPathGradientBrush brush(points.data(), count, WrapModeClamp);
            brush.SetCenterColor(FInnerColor);
            int32_t surroundCount = count;
            brush.SetSurroundColors(surround.data(), surroundCount);
            Graphics->FillPath(&brush, Path);
            painted = true;
        }
    }
    if (!painted)
        FFill->Fill(
            Graphics,
            TGPRectF {Point.X - FOuterSize / 2, Point.Y - FOuterSize / 2, FOuterSize, FOuterSize},
            Path, false, nullptr);
    if (FLinePen)
        DrawMotifLine(Graphics, *FLinePen, *Path, Point, FOutline.get());
}

// ---------------------------------------------------------------------------------------------
// TPatternCircles

TPatternCircles::TPatternCircles()
    : TPatternRepeat(ptCircles, true)
    , FInnerFill(std::make_unique<TPatternFill>())
    , FInnerLine(std::make_unique<TLineStyle>(0xFFFF00FF, 1, edsSolid, false))
    , FOuterFill(std::make_unique<TPatternFill>())
    , FOuterLine(std::make_unique<TLineStyle>(0xFFFF00FF, 1, edsSolid, false))
{
}

TPatternCircles::TPatternCircles(TReader &Reader)
    : TPatternCircles()
{
    Read(Reader);
}

TPatternCircles::TPatternCircles(const TPatternBasic &Source)
    : TPatternCircles()
{
    const auto *circles = dynamic_cast<const TPatternCircles *>(&Source);
    if (!circles)
        return;
    AssignBase(Source);
    FInnerRadius = circles->FInnerRadius;
    FInnerFill = std::make_unique<TPatternFill>(*circles->FInnerFill);
    FInnerLine = std::make_unique<TLineStyle>(*circles->FInnerLine);
    FOuterCircles = circles->FOuterCircles;
    FOuterDistance = circles->FOuterDistance;
    FOuterRadius = circles->FOuterRadius;
    FOuterAngle = circles->FOuterAngle;
    FOuterFill = std::make_unique<TPatternFill>(*circles->FOuterFill);
    FOuterLine = std::make_unique<TLineStyle>(*circles->FOuterLine);
    FDiffColors = circles->FDiffColors;
}

TPatternCircles::~TPatternCircles() = default;

void TPatternCircles::Read(TReader &Reader)
{
    TPatternRepeat::Read(Reader);
    FInnerRadius = float(Reader.ReadFloat());
    FOuterCircles = Reader.ReadInteger();
    FOuterDistance = float(Reader.ReadFloat());
    FOuterRadius = float(Reader.ReadFloat());
    FOuterAngle = float(Reader.ReadFloat());
    FDiffColors = Reader.ReadBoolean();
    FInnerFill->Read(Reader);
    FOuterFill->Read(Reader);
    FInnerLine->Read(Reader);
    FOuterLine->Read(Reader);
}

void TPatternCircles::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteFloat(FInnerRadius);
    Writer.WriteInteger(FOuterCircles);
    Writer.WriteFloat(FOuterDistance);
    Writer.WriteFloat(FOuterRadius);
    Writer.WriteFloat(FOuterAngle);
    Writer.WriteBoolean(FDiffColors);
    FInnerFill->Write(Writer);
    FOuterFill->Write(Writer);
    FInnerLine->Write(Writer);
    FOuterLine->Write(Writer);
}

void TPatternCircles::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TPensRelease release {&FInnerPen, &FOuterPen};
    FInnerPen = PenOf(*FInnerLine);
    FOuterPen = PenOf(*FOuterLine);
    TPatternRepeat::Draw(Graphics, OutRect);
}

void TPatternCircles::GetMotifRect(TGPRectF &Rect)
{
    const float side = 2 * (FInnerRadius + FOuterDistance + 2 * FOuterRadius);
    Rect = TGPRectF {0, 0, side, side};
}

void TPatternCircles::AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path)
{
    Path->AddEllipse(CircleSquare(Point, FInnerRadius));
    const TGPPointF right {Point.X + FInnerRadius + FOuterDistance + FOuterRadius, Point.Y};
    const int32_t count = MotifRingParts(FOuterCircles);
    for (int32_t i = 0; i < count; ++i) {
        TGPPointF centre;
        RotatePointAround(Point, right, centre, MotifRingAngle(FOuterAngle, i, count) * DegToRad);
        Path->AddEllipse(CircleSquare(centre, FOuterRadius));
    }
}

void TPatternCircles::DrawMotif(TMyGraphics *Graphics,
                                TGPGraphicsPath *Path,
                                const TGPPointF &Point)
{
    const TGPRectF ring {Point.X + FInnerRadius + FOuterDistance, Point.Y - FOuterRadius,
                         2 * FOuterRadius, 2 * FOuterRadius};
    Path->Reset();
    Path->AddEllipse(ring);
    DrawMotifRing(Graphics, Path, Point, MotifGrown(ring, FOuterRadius / 10, FOuterRadius / 10),
                  MotifRingParts(FOuterCircles), FOuterAngle, *FOuterFill, FDiffColors,
                  FOuterPen.get(), FRingCut);
    Path->Reset();
    const TGPRectF middle = CircleSquare(Point, FInnerRadius);
    Path->AddEllipse(middle);
    FInnerFill->Fill(Graphics, MotifGrown(middle, FInnerRadius / 10, FInnerRadius / 10), Path,
                     false, nullptr);
    if (FInnerPen)
        Graphics->DrawPath(FInnerPen.get(), Path);
}

} // namespace opv
