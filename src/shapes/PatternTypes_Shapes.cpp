/*
 * Draws two kinds of repeated pattern, one catalogue shape per motif or groups of rhombi, and
 * registers the makers for them and for two kinds from other headers. In both, Draw restarts the
 * fill's colour sequence, makes the line pen in FLinePen and hands the area over; the motifs then
 * come back through DrawMotif, which builds a path and passes it to FillPatternMotif. FLinePen
 * exists only while Draw runs, so DrawMotif depends on being reached through it to get an outline.
 * Read and Write must keep the same field order, since the stream holds bare values.
 */
#include "shapes/PatternTypes_Shapes.h"

#include "base/LeseVersion.h"
#include "base/TypedStream.h"
#include "gdiplus/GPOneThreadPaint.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/LineStyle.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes_Shared.h"
#include "shapes/PatternTypes_Texture.h"
#include "shapes/PatternTypes_XmasStar.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace opv {

using namespace pattern_detail;

bool FillCenterGradient(TMyGraphics *Graphics,
                        const TGPGraphicsPath *Path,
                        TPatternFill &Fill,
                        bool BlendReverse)
{
    const int32_t count = Fill.ColorCount();
    if (count < 2)
        return false;
    std::vector<ARGB> preset(size_t(count), 0);
    std::vector<float> positions(size_t(count), 0);
    // Spreads the positions evenly from 0 to 1; three colours give 0, 0.5 and 1. The test for two
    // colours above keeps the divisor from being zero.
    for (int32_t i = 0; i < count; ++i)
        positions[size_t(i)] = float(i) / float(count - 1);
    // Position 0 is the rim and 1 the centre, so the colours handed out first go to the centre
    // unless the order is reversed.
    for (int32_t i = 0; i < count; ++i)
        preset[size_t(BlendReverse ? i : count - 1 - i)] = Fill.CurrentColor();
    TGPPathGradientBrush brush(Path);
    brush.SetInterpolationColors(preset.data(), positions.data(), count);
    Graphics->FillPath(&brush, Path);
    return true;
}

void FillPatternMotif(TMyGraphics *Graphics,
                      const TGPGraphicsPath *Path,
                      const TGPRectF &Bounds,
                      TPatternFill &Fill,
                      bool BlendCenter,
                      bool BlendReverse,
                      TGPExtPen *Pen)
{
    // The conditions run left to right, so the gradient is tried only for a multi-colour fill with
    // BlendCenter set. If it reports false it has taken no colour from Fill, and the plain fill
    // below starts at an unchanged place in the sequence.
    const bool gradient = Fill.FFillType == pftMultiColor && BlendCenter
        && FillCenterGradient(Graphics, Path, Fill, BlendReverse);
    if (!gradient)
        Fill.Fill(Graphics, Bounds, Path, false, nullptr);
    // The outline comes last so that the fill does not cover the inner half of the line.
    if (Pen)
        Graphics->DrawPath(Pen, Path);
}

// ---------------------------------------------------------------------------------------------
// TPatternShapes

TPatternShapes::TPatternShapes()
    : TPatternRepeat(ptShapes, true)
    , FFill(std::make_unique<TPatternFill>(bfToOuter, 0xFFFFA07A, 0xFFFF6347))
    , FLine(std::make_unique<TLineStyle>(0xFFB22222, 2, edsSolid, true))
    , FShape(std::make_unique<TGPExtPolygons>(esfHerz01))
{
    // These members are inherited, so they can only be set in the body, after the base constructor
    // has run.
    FOffsetX = 10;
    FOffsetY = 10;
    FDeltaX = 5;
    FDeltaY = 5;
    FStagger = true;
}

// Delegating to the default constructor first creates FShape, FFill and FLine, which Read fills in
// place through their pointers.
TPatternShapes::TPatternShapes(TReader &Reader)
    : TPatternShapes()
{
    Read(Reader);
}

TPatternShapes::TPatternShapes(const TPatternBasic &Source)
    : TPatternShapes()
{
    const auto *shapes = dynamic_cast<const TPatternShapes *>(&Source);
    if (!shapes)
        return;
    // Base values first, then the plain fields, then new objects for shape, fill and line, so that
    // neither pattern changes when the other is edited. FLinePen stays empty because it belongs to
    // a running drawing.
    AssignBase(Source);
    FWidth = shapes->FWidth;
    FHeight = shapes->FHeight;
    FAngle = shapes->FAngle;
    FSquare = shapes->FSquare;
    FBlendCenter = shapes->FBlendCenter;
    FBlendReverse = shapes->FBlendReverse;
    FShape = std::make_unique<TGPExtPolygons>(*shapes->FShape);
    FFill = std::make_unique<TPatternFill>(*shapes->FFill);
    FLine = std::make_unique<TLineStyle>(*shapes->FLine);
}

TPatternShapes::~TPatternShapes() = default;

void TPatternShapes::Read(TReader &Reader)
{
    TPatternRepeat::Read(Reader);
    FWidth = float(Reader.ReadFloat());
    FHeight = float(Reader.ReadFloat());
    FAngle = float(Reader.ReadFloat());
    FSquare = Reader.ReadBoolean();
    FBlendCenter = Reader.ReadBoolean();
    FBlendReverse = Reader.ReadBoolean();
    // The shape is the one part here that is also given the version of the file being read.
    FShape->Read(Reader, LeseDateiVersion());
    FFill->Read(Reader);
    FLine->Read(Reader);
}

void TPatternShapes::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteFloat(FWidth);
    Writer.WriteFloat(FHeight);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FSquare);
    Writer.WriteBoolean(FBlendCenter);
    Writer.WriteBoolean(FBlendReverse);
    FShape->Write(Writer);
    FFill->Write(Writer);
    FLine->Write(Writer);
}

int32_t TPatternShapes::ShapeForm() const
{
    return FShape->ClipForm();
}

void TPatternShapes::SetShapeForm(int32_t Value)
{
    FShape->SetClipForm(Value);
}

// The rectangle is that of the unturned shape: FAngle does not enlarge it.
void TPatternShapes::GetMotifRect(TGPRectF &Rect)
{
    Rect = TGPRectF {0, 0, FWidth, FHeight};
}

// Shape, size and angle are the same for each motif, so the fill alone decides whether two motifs
// can differ.
bool TPatternShapes::MotifsAlike() const
{
    return FFill->SameForEveryMotif();
}

float TPatternShapes::MotifOutlineWidth() const
{
    return FLine->Used ? FLine->Width : 0.0f;
}

void TPatternShapes::AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path)
{
    // The shape gets a path of its own because Path may already hold other motifs, and the turn
    // below must not move those.
    TGPGraphicsPath shape(FillModeAlternate);
    FShape->GetPath(&shape,
                    TGPRectF {Point.X - FWidth / 2, Point.Y - FHeight / 2, FWidth, FHeight});
    // Point is the middle of the rectangle, so the shape turns in place.
    if (FAngle != 0)
        shape.RotateAt(FAngle, Point);
    Path->AddPath(&shape, false);
}

void TPatternShapes::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point)
{
    // The caller's path is reused from motif to motif; without the reset each motif would be
    // painted together with the ones before it.
    Path->Reset();
    AddMotifPath(Point, Path);
    FillPatternMotif(Graphics, Path,
                     TGPRectF {Point.X - FWidth / 2, Point.Y - FHeight / 2, FWidth, FHeight},
                     *FFill, FBlendCenter, FBlendReverse, FLinePen.get());
}

void TPatternShapes::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // Declared before the pen is made, so that the pen is freed on every way out, an exception
    // included.
    TPensRelease release {&FLinePen};
    // Each drawing starts again at the first colour, so repainting gives the motifs the same
    // sequence.
    FFill->ResetColorIdx(0);
    FLinePen = PenOf(*FLine);
    TPatternRepeat::Draw(Graphics, OutRect);
}

// ---------------------------------------------------------------------------------------------
// TPatternRauten

TPatternRauten::TPatternRauten()
    : TPatternRepeat(ptRauten, true)
    , FFill(std::make_unique<TPatternFill>())
    , FLine(std::make_unique<TLineStyle>(0xFF0000FF, 2, edsSolid, true))
{
}

TPatternRauten::TPatternRauten(TReader &Reader)
    : TPatternRauten()
{
    Read(Reader);
}

TPatternRauten::TPatternRauten(const TPatternBasic &Source)
    : TPatternRauten()
{
    const auto *rauten = dynamic_cast<const TPatternRauten *>(&Source);
    if (!rauten)
        return;
    AssignBase(Source);
    FStars = rauten->FStars;
    FAnzahl = rauten->FAnzahl;
    FGroesse = rauten->FGroesse;
    FAngle = rauten->FAngle;
    FBlendCenter = rauten->FBlendCenter;
    FBlendReverse = rauten->FBlendReverse;
    FFill = std::make_unique<TPatternFill>(*rauten->FFill);
    FLine = std::make_unique<TLineStyle>(*rauten->FLine);
    // FOuterSize is derived from FGroesse and is worked out again here instead of being copied.
    UpdateOuterSize();
}

TPatternRauten::~TPatternRauten() = default;

void TPatternRauten::Read(TReader &Reader)
{
    TPatternRepeat::Read(Reader);
    FStars = Reader.ReadBoolean();
    FAnzahl = Reader.ReadInteger();
    FGroesse = float(Reader.ReadFloat());
    FAngle = float(Reader.ReadFloat());
    FBlendCenter = Reader.ReadBoolean();
    FBlendReverse = Reader.ReadBoolean();
    FFill->Read(Reader);
    FLine->Read(Reader);
    // The outer size is not in the stream; it has to follow from the FGroesse just read.
    UpdateOuterSize();
}

void TPatternRauten::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    Writer.WriteBoolean(FStars);
    Writer.WriteInteger(FAnzahl);
    Writer.WriteFloat(FGroesse);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FBlendCenter);
    Writer.WriteBoolean(FBlendReverse);
    FFill->Write(Writer);
    FLine->Write(Writer);
}

// Changes the number of rhombi in a star. MotifRhombi limits the value when drawing, so the stored
// one may be larger than MaxRhombiPerStar.
void TPatternRauten::SetAnzahl(int32_t Value)
{
    if (Value == FAnzahl)
        return;
    FAnzahl = Value;
    UpdateOuterSize();
}

void TPatternRauten::SetGroesse(float Value)
{
    if (Value == FGroesse)
        return;
    FGroesse = Value;
    UpdateOuterSize();
}

// The rhombi of a star reach FGroesse from its centre to each side, so the motif is twice that
// across: 100 gives 200. Whatever changes FGroesse must call this, as GetMotifRect reports the
// stored result.
void TPatternRauten::UpdateOuterSize()
{
    FOuterSize = 2 * FGroesse;
}

void TPatternRauten::GetMotifRect(TGPRectF &Rect)
{
    Rect = TGPRectF {0, 0, FOuterSize, FOuterSize};
}

bool TPatternRauten::MotifsAlike() const
{
    return FFill->SameForEveryMotif();
}

float TPatternRauten::MotifOutlineWidth() const
{
    return FLine->Used ? FLine->Width : 0.0f;
}

void TPatternRauten::AddRhombus(const TGPPointF &P,
                                TGPGraphicsPath *Path,
                                double HalfAngle,
                                double Direction) const
{
    // An angle of 180 degrees or more at P has no rhombus: its sides would never meet.
    const double sideCos = std::cos(HalfAngle * DegToRad);
    // Written as a negated comparison so that a cosine that is not a number is turned away too. A
    // star of two has a half angle of 90 degrees and ends here without a rhombus.
    if (!(sideCos > 1e-6))
        return;
    // The side projected on the long diagonal covers half of it. For size 100 and a half angle of
    // 30 degrees the side is 50 / 0.866 = 57.7.
    const double side = (FGroesse / 2.0) / sideCos;
    const auto at = [&](double length, double angleDeg) {
        return TGPPointF {float(P.X + length * std::cos(angleDeg * DegToRad)),
                          float(P.Y + length * std::sin(angleDeg * DegToRad))};
    };
    const std::array<TGPPointF, 4> corners {P, at(side, Direction - HalfAngle),
                                            at(FGroesse, Direction),
                                            at(side, Direction + HalfAngle)};
    Path->AddPolygon(corners.data(), int32_t(corners.size()));
}

// Gives the corner, half angle and direction of each rhombus in a motif. AddMotifPath and
// DrawMotif both work from this list, which keeps the collected path and the painted motif in the
// same place.
std::vector<TPatternRauten::TRhombusPlace> TPatternRauten::MotifRhombi(const TGPPointF &Point) const
{
    std::vector<TRhombusPlace> places;
    if (FStars) {
        const int32_t count = std::min(FAnzahl, MaxRhombiPerStar);
        if (count < 1)
            return places;
        // Half a step as half angle makes neighbouring rhombi share a side. Six rhombi give a step
        // of 60 and a half angle of 30, with directions -90, -30, 30 and so on; the first points
        // straight up when FAngle is 0, and a positive FAngle turns the star anticlockwise.
        const double step = 360.0 / count;
        for (int32_t i = 0; i < count; ++i)
            places.push_back({Point, step / 2, -double(FAngle) - 90.0 + i * step});
    } else {
        // The three long diagonals form an equilateral triangle. With size 100 and Point at (0, 0)
        // they join (-50, 0), (50, 0) and (0, -86.6), and the rhombi meet at (0, -28.9).
        const float half = FGroesse / 2;
        places.push_back({TGPPointF {Point.X - half, Point.Y}, 30, 300});
        places.push_back({TGPPointF {Point.X + half, Point.Y}, 30, 180});
        places.push_back({TGPPointF {Point.X + half, Point.Y}, 30, 240});
    }
    return places;
}

void TPatternRauten::AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path)
{
    for (const TRhombusPlace &place : MotifRhombi(Point))
        AddRhombus(place.Corner, Path, place.HalfAngle, place.Direction);
}

void TPatternRauten::DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point)
{
    for (const TRhombusPlace &place : MotifRhombi(Point)) {
        // Each rhombus is made lying along the x axis and turned into place with the graphics,
        // so that its fill turns with it.
        Path->Reset();
        AddRhombus(TGPPointF {0, 0}, Path, place.HalfAngle, 0);
        // Half the short diagonal: for size 100 and 30 degrees it is 50 * 0.577 = 28.9, so the
        // bounds are 100 by 57.7. The absolute values keep width and height from being negative.
        const double spread = FGroesse / 2.0 * std::tan(place.HalfAngle * DegToRad);
        const TGPRectF bounds {std::min(0.0f, FGroesse), float(-std::abs(spread)),
                               std::abs(FGroesse), float(2 * std::abs(spread))};
        // Kept for one pass of the loop, so that the move and turn of one rhombus do not add to
        // those of the next.
        TGPGraphicsStateKeeper keeper(*Graphics);
        // Moving comes before turning, so the rhombus turns about its own corner; the other order
        // would swing that corner around the old origin.
        Graphics->TranslateTransform(place.Corner.X, place.Corner.Y);
        Graphics->RotateTransform(float(place.Direction));
        FillPatternMotif(Graphics, Path, bounds, *FFill, FBlendCenter, FBlendReverse,
                         FLinePen.get());
    }
}

void TPatternRauten::ForEachLatticePoint(
    const TGPRectF &OutRect, const std::function<void(const TGPPointF &Point)> &Visit) const
{
    const double size = FGroesse;
    // The height of an equilateral triangle with side FGroesse, 86.6 for 100. The upper tip of a
    // figure therefore lies on the row above, where the half-step shift puts a corner of the
    // figures there.
    const double rowStep = size * std::sin(120.0 * DegToRad);
    // A size of zero or less would never reach the end of the area.
    if (!(rowStep > 0) || !std::isfinite(rowStep))
        return;
    const double y0 = OutRect.Y + size / 2 + FOffsetY;
    const double yEnd = double(OutRect.Y) + OutRect.Height + rowStep;
    const double xEnd = double(OutRect.X) + OutRect.Width + size;
    // Limits that are not finite would leave the loops without a usable end. FOffsetX is tested by
    // itself because it enters only at the start of each row.
    if (!std::isfinite(y0) || !std::isfinite(yEnd) || !std::isfinite(xEnd)
        || !std::isfinite(FOffsetX))
        return;
    // A figure reaches less than one size from its point: rows and columns further before the
    // area are skipped, keeping the alternation of the rows.
    const auto firstStep = [](double from, double start, double step) {
        // With size 100, an area at 0 and a start of -1000, this is floor((-200 + 1000) / 100) =
        // 8, and column 8 lies at -200. A start further on gives 0, so nothing is placed before
        // the first point. The cap keeps the value within int64_t and exact as a double.
        const double steps = std::floor((from - start) / step);
        return steps > 0 ? int64_t(std::min(steps, 9.0e15)) : int64_t(0);
    };
    int64_t visited = 0;
    for (int64_t row = firstStep(OutRect.Y - 2 * size, y0, rowStep);; ++row) {
        const double y = y0 + double(row) * rowStep;
        if (!(y < yEnd))
            break;
        // Odd rows begin half a size further left, 50 for size 100, which fits the cubes into each
        // other.
        const double start = OutRect.X + FOffsetX - (row % 2 != 0 ? size / 2 : 0.0);
        for (int64_t column = firstStep(OutRect.X - 2 * size, start, size);; ++column) {
            const double x = start + double(column) * size;
            if (!(x < xEnd))
                break;
            // The count runs over all rows together and ends the whole walk, not just the current
            // row.
            if (++visited > MaxMotifsPerDrawing)
                return;
            Visit(TGPPointF {float(x), float(y)});
        }
    }
}

void TPatternRauten::DrawCubeLattice(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    DrawMotifs(Graphics,
               [this, &OutRect](const TMotifVisit &Visit) { ForEachLatticePoint(OutRect, Visit); });
}

void TPatternRauten::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    TPensRelease release {&FLinePen};
    FFill->ResetColorIdx(0);
    FLinePen = PenOf(*FLine);
    // Stars use the motif grid of the base class, cubes their own lattice. The lambda refers to
    // OutRect and the motifs use FLinePen, so the painting has to be finished before Draw returns
    // and the pen is released.
    if (FStars)
        TPatternRepeat::Draw(Graphics, OutRect);
    else
        // Hundreds of small fills, as on the motif grid.
        PaintInOneThread(*Graphics,
                         [this, Graphics, &OutRect] { DrawCubeLattice(Graphics, OutRect); });
}

} // namespace opv

namespace opv {

namespace {

// Pairs the two ways of making a pattern: from a stream and from another pattern. TKind needs a
// constructor for each, and the one taking a pattern must accept a Source of another kind.
template<class TKind> TPatternKindMakers ShapePatternMakersOf()
{
    return {[](TReader &Reader) { return TPatternPtr(new TKind(Reader)); },
            [](const TPatternBasic &Source) {
                return TPatternPtr(new TKind(Source));
            }};
}

} // namespace

// Each kind must be registered with the class that belongs to it: the shapes and rhombi
// constructors pass the same kind to their base that is used as the key here.
void RegisterShapeAndPicturePatternKinds()
{
    RegisterPatternKind(ptShapes, ShapePatternMakersOf<TPatternShapes>());
    RegisterPatternKind(ptRauten, ShapePatternMakersOf<TPatternRauten>());
    RegisterPatternKind(ptXmasStar, ShapePatternMakersOf<TPatternXmasStar>());
    RegisterPatternKind(ptTexturen, ShapePatternMakersOf<TPatternTexture>());
}

} // namespace opv
