// Outline parts: lines, Beziers with one or two support points and cardinal curves.
#include "shapes/GdiPExtDraw.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Centre of the unit square. The routines that use it expect outlines in relative coordinates from
// 0 to 1, as MakeRelative produces them.
constexpr float CenterX = 0.5f;
constexpr float CenterY = 0.5f;
// Tolerances of the point editor in work units.
constexpr float PointTolerance = 3.0f;
// One unit more than for the end points, so a support point is a little easier to catch.
constexpr float CtrlPointTolerance = 4.0f;

// Compares exactly and without tolerance. It only saves the setters from rebuilding a path for an
// unchanged value.
bool SamePoint(const TGPPointF &a, const TGPPointF &b)
{
    return a.X == b.X && a.Y == b.Y;
}

// Tests a square around p, not a circle, and includes its border: with a tolerance of 3, a mouse 3
// off in both directions still hits.
bool Near(const TGPPointF &p, float X, float Y, float tolerance)
{
    return std::fabs(p.X - X) <= tolerance && std::fabs(p.Y - Y) <= tolerance;
}

// The point moved along the ray from the centre through it to the distance RelFromCenter x 0.5.
// A point on the centre has no ray and stays where it is.
TGPPointF AlongRay(const TGPPointF &p, float RelFromCenter)
{
    const double dx = double(p.X) - CenterX;
    const double dy = double(p.Y) - CenterY;
    const double length = std::hypot(dx, dy);
    // Written as a negated comparison so that a NaN length is caught as well as zero. An infinite
    // one would turn the division below into NaN.
    if (!(length > 0) || !std::isfinite(length))
        return p;
    // A RelFromCenter of 1 gives the distance 0.5, the circle inscribed in the unit square. The
    // point (1, 0.5) with 0.5 goes to the distance 0.25 and so to (0.75, 0.5).
    const double distance = double(RelFromCenter) * 0.5;
    return TGPPointF {float(CenterX + dx / length * distance),
                      float(CenterY + dy / length * distance)};
}

// Mirrors one coordinate about the centre line of the range [origin, origin + extent]; a range
// without extent mirrors about its single line.
float MirrorCoord(float value, float origin, float extent)
{
    if (extent == 0)
        return 2 * origin - value;
    // With origin 10 and extent 10, the value 12 lies at 0.2 of the range and lands at 0.8, which
    // is 18.
    return origin + extent * (1 - (value - origin) / extent);
}

float RelativeCoord(float value, float origin, float extent)
{
    // With origin 10 and extent 20, the value 15 becomes 0.25. A range without extent cannot be
    // divided by, so only the origin is taken off and points on it become 0.
    return extent == 0 ? value - origin : (value - origin) / extent;
}

// The map for a part's own path, which is built from the points as they are.
TGPPointF Identity(const TGPPointF &p)
{
    return p;
}

QString Num(float value)
{
    // Generator text is program source: always a point as decimal separator.
    return QString::number(double(value), 'f', 3);
}

QString PointText(const TGPPointF &p)
{
    return QStringLiteral("GpPt(%1,%2)").arg(Num(p.X), Num(p.Y));
}

// X before Y, matching WritePoint; the two have to change together.
void ReadPoint(TReader &Reader, TGPPointF &p)
{
    p.X = float(Reader.ReadFloat());
    p.Y = float(Reader.ReadFloat());
}

void WritePoint(TWriter &Writer, const TGPPointF &p)
{
    Writer.WriteFloat(p.X);
    Writer.WriteFloat(p.Y);
}

TGPRectF SquareAt(const TGPPointF &p, float side)
{
    return TGPRectF {p.X - side / 2, p.Y - side / 2, side, side};
}

// A circle of the point editor: diameter 7 / Scale, filled white, outlined with Pen.
void DrawCircle(TGPGraphics *Graphics, const TGPPointF &p, float Scale, const TGPPen *Pen)
{
    const TGPRectF r = SquareAt(p, 7 / Scale);
    Graphics->FillEllipse(SharedWhiteBrush(), r);
    Graphics->DrawEllipse(Pen, r);
}

// This and DashedPen set up the one shared pen. A pointer from an earlier call takes on the new
// colour and style too, so drawing with one setting must be finished before the other is asked
// for.
TGPPen *WhiteSharedPen(float Scale)
{
    SetSharedPen(0xFFFFFFFF, DashStyleSolid, 1 / Scale);
    return SharedPen();
}

TGPPen *DashedPen(ARGB color, float Scale)
{
    SetSharedPen(color, DashStyleDash, 1 / Scale);
    return SharedPen();
}

constexpr ARGB GreyColor = 0xFF808080;
constexpr ARGB BlueColor = 0xFF0000FF;

// The slots own the pens. Being a static inside a function, the array is set up on first use and
// does not depend on the order in which other globals are initialised.
std::unique_ptr<TGPPen> &PenSlot(int index)
{
    static std::unique_ptr<TGPPen> pens[4];
    return pens[index];
}

// Creates the pen on first demand and then hands out the same object each time. Width changes made
// by a caller therefore last until the next SetWidth.
TGPPen *EditorPen(int index)
{
    std::unique_ptr<TGPPen> &slot = PenSlot(index);
    if (!slot) {
        switch (index) {
        case 0:
            // Not used for drawing but as the width of hit tests: 5 units mean that a mouse up to
            // 2.5 units beside the line still hits it.
            slot = std::make_unique<TGPPen>(0xFF000000, 5.0f);
            break;
        case 1:
            slot = std::make_unique<TGPPen>(0xFFFFFFFF, 1.0f);
            break;
        case 2:
            slot = std::make_unique<TGPPen>(0xFFFF0000, 1.0f);
            break;
        default:
            slot = std::make_unique<TGPPen>(0xFFFFFFFF, 1.0f);
            slot->SetDashStyle(DashStyleDash);
            break;
        }
    }
    return slot.get();
}

} // namespace

TGPPen *EditHitPen()
{
    return EditorPen(0);
}

TGPPen *EditWhitePen()
{
    return EditorPen(1);
}

TGPPen *EditRedPen()
{
    return EditorPen(2);
}

TGPPen *EditDashPen()
{
    return EditorPen(3);
}

// Destroys the pens, so pointers handed out before must no longer be used. A later request creates
// the pen anew with its initial width.
void FreeEditorPens()
{
    for (int index = 0; index < 4; ++index)
        PenSlot(index).reset();
}

// ---- Point routines ----

TGPPointF GpPt(double X, double Y)
{
    return TGPPointF {float(X), float(Y)};
}

TGPPointF MidPoint(const TGPPointF &P1, const TGPPointF &P2)
{
    return TGPPointF {(P1.X + P2.X) / 2, (P1.Y + P2.Y) / 2};
}

TGPPointF PartMidPoint(const TGPPolyBasisPart &Part)
{
    return MidPoint(Part.Ps(), Part.Pe());
}

// Rel 0 gives the first point and 1 the second: from X 10 to 20 with 0.25 it is 12.5. Values
// outside 0 to 1 are not clamped and lie beyond the ends on the same line.
TGPPointF InterpolatePoint(float X1, float Y1, float X2, float Y2, float Rel)
{
    return TGPPointF {X1 + (X2 - X1) * Rel, Y1 + (Y2 - Y1) * Rel};
}

TGPPointF ArcPoint(float X, float Y, float RX, float RY, float Angle)
{
    const double a = double(Angle) * M_PI / 180.0;
    // Summed in double and rounded once, so a corner at 1 loses nothing to a single-precision
    // difference first.
    return TGPPointF {float(double(X) + RX + RY * std::sin(a)),
                      float(double(Y) + RY - RY * std::cos(a))};
}

// ---- TGPPolyBasisPart ----

TGPPolyBasisPart::TGPPolyBasisPart(TGPPolyPartType PartType, TGPExtPolygon *Parent)
    : FType(PartType)
    , FParent(Parent)
    , FPath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
}

TGPPolyBasisPart::~TGPPolyBasisPart() = default;

// Goes through MoveSPointTo instead of setting FPs, because a curve also has to change the first
// entry of its point list.
void TGPPolyBasisPart::SetPs(const TGPPointF &value)
{
    if (!SamePoint(value, FPs))
        MoveSPointTo(value);
}

void TGPPolyBasisPart::SetPe(const TGPPointF &value)
{
    if (!SamePoint(value, FPe))
        MoveEPointTo(value);
}

// The one place through which scaling, turning, mirroring and MakeRelative reach the points. Parts
// with more than two points extend it. It does not rebuild the path, so the caller has to run
// UpdatePath afterwards.
void TGPPolyBasisPart::MapPoints(const std::function<TGPPointF(const TGPPointF &)> &Map)
{
    FPs = Map(FPs);
    FPe = Map(FPe);
}

std::vector<TGPPointF> TGPPolyBasisPart::AllPoints() const
{
    return {FPs, FPe};
}

// Turns work coordinates into fractions of the given box, the counterpart of AddPath with an
// output rectangle. X 60 in a box from 10 with width 100 becomes 0.5.
void TGPPolyBasisPart::MakeRelative(float X, float Y, float Width, float Height)
{
    MapPoints([&](const TGPPointF &p) {
        return TGPPointF {RelativeCoord(p.X, X, Width), RelativeCoord(p.Y, Y, Height)};
    });
    UpdatePath();
}

// Takes sine and cosine ready made and leaves FPath as it was; Rotate supplies both and updates
// the path.
void TGPPolyBasisPart::RotateBy(float Cx, float Cy, double Sin, double Cos)
{
    MapPoints([&](const TGPPointF &p) {
        const double dx = double(p.X) - Cx;
        const double dy = double(p.Y) - Cy;
        // Both coordinates are computed from the old dx and dy. A quarter turn with Sin 1 and Cos
        // 0 takes (Cx + 1, Cy) to (Cx, Cy + 1).
        return TGPPointF {float(Cx + Cos * dx - Sin * dy), float(Cy + Sin * dx + Cos * dy)};
    });
}

// Reads the points as fractions of the output size and maps them on the way into Path, so the part
// itself keeps its values: (0.25, 0.5) at 200 by 100 becomes (50, 50).
void TGPPolyBasisPart::AddPath(TGPGraphicsPath *Path, int32_t Width, int32_t Height) const
{
    AddMapped(Path, [&](const TGPPointF &p) {
        return TGPPointF {p.X * float(Width), p.Y * float(Height)};
    });
}

void TGPPolyBasisPart::AddPath(TGPGraphicsPath *Path, const TGPRectF &OutRect) const
{
    AddMapped(Path, [&](const TGPPointF &p) {
        return TGPPointF {p.X * OutRect.Width + OutRect.X, p.Y * OutRect.Height + OutRect.Y};
    });
}

// A part without support points has nothing to show here; the Bezier and curve parts replace this.
void TGPPolyBasisPart::DrawMoveCtrlPoint(TGPGraphics *, int32_t, const TGPPointF &, float) { }

void TGPPolyBasisPart::DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected)
{
    if (Selected) {
        // On the selected part the start square is larger than the end square, which shows the
        // direction of the part. An unselected part shows its start alone.
        Graphics->FillRectangle(SharedWhiteBrush(), SquareAt(FPs, 5 / Scale));
        Graphics->FillRectangle(SharedWhiteBrush(), SquareAt(FPe, 3 / Scale));
    } else {
        Graphics->DrawRectangle(WhiteSharedPen(Scale), SquareAt(FPs, 5 / Scale));
    }
}

// Minus one means no hit. Zero is a valid index, the support point of TGPPolyBezier3Part, so
// callers have to test for negative values.
int32_t TGPPolyBasisPart::HitCtrlPtIndex(float, float) const
{
    return -1;
}

int32_t TGPPolyBasisPart::HitCurvePartIndex(float, float) const
{
    return -1;
}

// Must stay the same formula as MappedPath in the handles code, or the outline would jump away
// from its preview when the mouse is released.
void TGPPolyBasisPart::MoveAndSize(
    float OffsetX, float OffsetY, float MoveX, float MoveY, float ScaleX, float ScaleY)
{
    MapPoints([&](const TGPPointF &p) {
        return TGPPointF {OffsetX + (p.X - OffsetX) * ScaleX + MoveX,
                          OffsetY + (p.Y - OffsetY) * ScaleY + MoveY};
    });
    UpdatePath();
}

void TGPPolyBasisPart::MoveCtrlPointTo(int32_t, const TGPPointF &)
{
    UpdatePath();
}

void TGPPolyBasisPart::MoveSPointTo(const TGPPointF &NewPos)
{
    FPs = NewPos;
    UpdatePath();
}

void TGPPolyBasisPart::MoveEPointTo(const TGPPointF &NewPos)
{
    FPe = NewPos;
    UpdatePath();
}

void TGPPolyBasisPart::Rotate(float Angle, float Cx, float Cy)
{
    const double a = double(Angle) * M_PI / 180.0;
    RotateBy(Cx, Cy, std::sin(a), std::cos(a));
    UpdatePath();
}

// Bounds is meant to be the box of the whole figure, not of this part: only when all parts use the
// same centre line do their ends still meet after the mirroring.
void TGPPolyBasisPart::SpiegelnHorz(const TGPRectF &Bounds)
{
    MapPoints([&](const TGPPointF &p) {
        return TGPPointF {MirrorCoord(p.X, Bounds.X, Bounds.Width), p.Y};
    });
    UpdatePath();
}

void TGPPolyBasisPart::SpiegelnVert(const TGPRectF &Bounds)
{
    MapPoints([&](const TGPPointF &p) {
        return TGPPointF {p.X, MirrorCoord(p.Y, Bounds.Y, Bounds.Height)};
    });
    UpdatePath();
}

// Does not read the part type, although Write puts it first: ReadPolyPart needs it beforehand to
// choose the class. The path is not rebuilt here; the reading constructors do that once all values
// are in.
void TGPPolyBasisPart::Read(TReader &Reader)
{
    ReadPoint(Reader, FPs);
    ReadPoint(Reader, FPe);
}

void TGPPolyBasisPart::Write(TWriter &Writer) const
{
    // The number of the enum value goes into the stream, so the existing values must not be
    // renumbered.
    Writer.WriteInteger(int32_t(FType));
    WritePoint(Writer, FPs);
    WritePoint(Writer, FPe);
}

void TGPPolyBasisPart::ChangePE(float RelFromCenter)
{
    MoveEPointTo(AlongRay(FPe, RelFromCenter));
}

void TGPPolyBasisPart::ChangePS(float RelFromCenter)
{
    MoveSPointTo(AlongRay(FPs, RelFromCenter));
}

void TGPPolyBasisPart::ChangePsAndPe(const TGPPointF &NewPs, const TGPPointF &NewPe)
{
    MoveSPointTo(NewPs);
    MoveEPointTo(NewPe);
}

bool TGPPolyBasisPart::IsHit(float X, float Y) const
{
    // Tests against FPath and not the points, so it is only right if UpdatePath has run after the
    // last change.
    return FPath->IsOutlineVisible(X, Y, EditHitPen());
}

bool TGPPolyBasisPart::PsIsHit(float X, float Y) const
{
    return Near(FPs, X, Y, PointTolerance);
}

bool TGPPolyBasisPart::PeIsHit(float X, float Y) const
{
    return Near(FPe, X, Y, PointTolerance);
}

bool TGPPolyBasisPart::PsOrPeIsHit(float X, float Y) const
{
    return PsIsHit(X, Y) || PeIsHit(X, Y);
}

void TGPPolyBasisPart::Copy(const TGPPolyBasisPart &Source)
{
    FType = Source.FType;
    FPs = Source.FPs;
    FPe = Source.FPe;
}

// ---- TGPPolyLinePart ----

TGPPolyLinePart::TGPPolyLinePart(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptLine, Parent)
{
    FPs = P1;
    FPe = P2;
    // Each class does this in its own constructor. While the base constructor runs, the derived
    // part does not exist yet and its way of building the path could not be called.
    UpdatePath();
}

TGPPolyLinePart::TGPPolyLinePart(const TGPPolyBasisPart &From)
    : TGPPolyLinePart(From.Ps(), From.Pe(), From.Parent())
{
}

TGPPolyLinePart::TGPPolyLinePart(TReader &Reader, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptLine, Parent)
{
    Read(Reader);
    UpdatePath();
}

// A null Parent keeps the parent of the source; this holds for the copies of the other part types
// too.
TGPPolyLinePart::TGPPolyLinePart(const TGPPolyLinePart &Source, TGPExtPolygon *Parent)
    : TGPPolyLinePart(Source.Ps(), Source.Pe(), Parent ? Parent : Source.Parent())
{
}

void TGPPolyLinePart::UpdatePath()
{
    // The path has to be emptied first, since AddMapped appends to whatever is there.
    FPath->Reset();
    AddMapped(FPath.get(), Identity);
}

// Adds the part's figure with each point passed through Map. UpdatePath uses it with Identity and
// AddPath with a scaling, so the shape of a part is described just once.
void TGPPolyLinePart::AddMapped(TGPGraphicsPath *Path,
                                const std::function<TGPPointF(const TGPPointF &)> &Map) const
{
    Path->AddLine(Map(FPs), Map(FPe));
}

void TGPPolyLinePart::DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos)
{
    Graphics->DrawLine(EditRedPen(), NewPos, FPe);
}

void TGPPolyLinePart::DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos)
{
    Graphics->DrawLine(EditRedPen(), FPs, NewPos);
}

void TGPPolyLinePart::DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected)
{
    TGPPolyBasisPart::DrawPoints(Graphics, Scale, Selected);
    if (!Selected)
        return;
    TGPPen *pen = EditDashPen();
    // Painting of a moved point sets the same pen to another width, so the width is set anew each
    // time.
    pen->SetWidth(1 / Scale);
    Graphics->DrawLine(pen, FPs, FPe);
}

void TGPPolyLinePart::GetProgText(QStringList &Text, const QString &Parent) const
{
    // Writes a line of Pascal source that would create this part again, with the parent's name as
    // the last argument.
    Text.append(QStringLiteral("    Add(TGPPolyLinePart.Create(%1,%2,%3));")
                    .arg(PointText(FPs), PointText(FPe), Parent));
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyLinePart::Clone(TGPExtPolygon *Parent) const
{
    return std::make_unique<TGPPolyLinePart>(*this, Parent);
}

// ---- TGPPolyBezier3Part ----

TGPPolyBezier3Part::TGPPolyBezier3Part(const TGPPointF &P1,
                                       const TGPPointF &P2,
                                       TGPExtPolygon *Parent)
    : TGPPolyBezier3Part(P1, MidPoint(P1, P2), P2, Parent)
{
}

TGPPolyBezier3Part::TGPPolyBezier3Part(const TGPPointF &P1,
                                       const TGPPointF &SP,
                                       const TGPPointF &P2,
                                       TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier3, Parent)
    , FSP(SP)
{
    FPs = P1;
    FPe = P2;
    UpdatePath();
}

// From two support points the first is kept and the second is dropped. Other parts get the middle
// between their ends, which makes the result a straight line at first. The cast relies on PartType
// naming the real class of From.
TGPPolyBezier3Part::TGPPolyBezier3Part(const TGPPolyBasisPart &From)
    : TGPPolyBezier3Part(From.Ps(),
                         From.PartType() == pptBezier4
                             ? static_cast<const TGPPolyBezier4Part &>(From).SP1()
                             : MidPoint(From.Ps(), From.Pe()),
                         From.Pe(),
                         From.Parent())
{
}

TGPPolyBezier3Part::TGPPolyBezier3Part(TReader &Reader, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier3, Parent)
{
    Read(Reader);
    UpdatePath();
}

TGPPolyBezier3Part::TGPPolyBezier3Part(const TGPPolyBezier3Part &Source, TGPExtPolygon *Parent)
    : TGPPolyBezier3Part(Source.Ps(), Source.SP(), Source.Pe(), Parent ? Parent : Source.Parent())
{
}

void TGPPolyBezier3Part::SetSP(const TGPPointF &value)
{
    if (SamePoint(value, FSP))
        return;
    FSP = value;
    UpdatePath();
}

// Places the support point on the ray from the centre through the middle of the two ends, at
// RelFromCenter times the distance of that middle. With the middle at (0.75, 0.5), a factor of 2
// gives (1, 0.5), while 1 gives a straight line.
void TGPPolyBezier3Part::ChangeSP(float RelFromCenter)
{
    const TGPPointF m = MidPoint(FPs, FPe);
    FSP = TGPPointF {CenterX + RelFromCenter * (m.X - CenterX),
                     CenterY + RelFromCenter * (m.Y - CenterY)};
    UpdatePath();
}

void TGPPolyBezier3Part::UpdatePath()
{
    FPath->Reset();
    AddMapped(FPath.get(), Identity);
}

void TGPPolyBezier3Part::MapPoints(const std::function<TGPPointF(const TGPPointF &)> &Map)
{
    // The base maps the two ends; the support point has to follow or the shape would be distorted.
    TGPPolyBasisPart::MapPoints(Map);
    FSP = Map(FSP);
}

void TGPPolyBezier3Part::AddMapped(TGPGraphicsPath *Path,
                                   const std::function<TGPPointF(const TGPPointF &)> &Map) const
{
    const TGPPointF sp = Map(FSP);
    // One support point serves as both control points of the cubic curve. For ends (0, 0) and (8,
    // 0) and support (4, 8), the curve passes through (4, 6) halfway, as the support weighs six
    // eighths there.
    Path->AddBezier(Map(FPs), sp, sp, Map(FPe));
}

std::vector<TGPPointF> TGPPolyBezier3Part::AllPoints() const
{
    return {FPs, FPe, FSP};
}

void TGPPolyBezier3Part::DrawMoveCtrlPoint(TGPGraphics *Graphics,
                                           int32_t,
                                           const TGPPointF &NewPos,
                                           float Scale)
{
    // The index is ignored, as there is just one support point. The dashed lines tie it to both
    // ends while the curve is redrawn with the new position.
    TGPPen *blue = DashedPen(BlueColor, Scale);
    Graphics->DrawLine(blue, FPs, NewPos);
    Graphics->DrawLine(blue, FPe, NewPos);
    DrawCircle(Graphics, NewPos, Scale, EditRedPen());
    Graphics->DrawBezier(EditRedPen(), FPs, NewPos, NewPos, FPe);
}

void TGPPolyBezier3Part::DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos)
{
    Graphics->DrawBezier(EditRedPen(), NewPos, FSP, FSP, FPe);
}

void TGPPolyBezier3Part::DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos)
{
    Graphics->DrawBezier(EditRedPen(), FPs, FSP, FSP, NewPos);
}

void TGPPolyBezier3Part::DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected)
{
    TGPPolyBasisPart::DrawPoints(Graphics, Scale, Selected);
    if (!Selected)
        return;
    TGPPen *grey = DashedPen(GreyColor, Scale);
    Graphics->DrawLine(grey, FPs, FSP);
    Graphics->DrawLine(grey, FPe, FSP);
    // The white pen is requested only now: it is the same shared pen as the grey one, whose lines
    // must be drawn by then.
    DrawCircle(Graphics, FSP, Scale, WhiteSharedPen(Scale));
}

void TGPPolyBezier3Part::GetProgText(QStringList &Text, const QString &Parent) const
{
    Text.append(QStringLiteral("    Add(TGPPolyBezier3Part.Create(%1,%2,%3,%4));")
                    .arg(PointText(FPs), PointText(FSP), PointText(FPe), Parent));
}

int32_t TGPPolyBezier3Part::HitCtrlPtIndex(float X, float Y) const
{
    return Near(FSP, X, Y, CtrlPointTolerance) ? 0 : -1;
}

void TGPPolyBezier3Part::MoveCtrlPointTo(int32_t, const TGPPointF &NewPos)
{
    FSP = NewPos;
    UpdatePath();
}

void TGPPolyBezier3Part::Read(TReader &Reader)
{
    // The ends come first and the support point after them, in the order of Write.
    TGPPolyBasisPart::Read(Reader);
    ReadPoint(Reader, FSP);
}

void TGPPolyBezier3Part::Write(TWriter &Writer) const
{
    TGPPolyBasisPart::Write(Writer);
    WritePoint(Writer, FSP);
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyBezier3Part::Clone(TGPExtPolygon *Parent) const
{
    return std::make_unique<TGPPolyBezier3Part>(*this, Parent);
}

// ---- TGPPolyBezier4Part ----

TGPPolyBezier4Part::TGPPolyBezier4Part(const TGPPointF &P1,
                                       const TGPPointF &S1,
                                       const TGPPointF &S2,
                                       const TGPPointF &P2,
                                       TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier4, Parent)
    , FSP1(S1)
    , FSP2(S2)
{
    FPs = P1;
    FPe = P2;
    UpdatePath();
}

namespace {

// The support points a part converted to two support points starts with.
std::pair<TGPPointF, TGPPointF> ConvertedSupports(const TGPPolyBasisPart &From)
{
    if (From.PartType() == pptBezier3) {
        // The same support point twice is exactly what the one-point part draws, so the conversion
        // does not change the shape.
        const TGPPointF sp = static_cast<const TGPPolyBezier3Part &>(From).SP();
        return {sp, sp};
    }
    const TGPPointF ps = From.Ps();
    const TGPPointF pe = From.Pe();
    // Supports at one and two thirds give a straight line: for ends (0, 0) and (9, 3) they are (3,
    // 1) and (6, 2). They lie apart from each other and from the ends, so each can be grabbed.
    // Inner points of a curve are lost here.
    const TGPPointF third {(pe.X - ps.X) / 3, (pe.Y - ps.Y) / 3};
    return {TGPPointF {ps.X + third.X, ps.Y + third.Y}, TGPPointF {pe.X - third.X, pe.Y - third.Y}};
}

} // namespace

TGPPolyBezier4Part::TGPPolyBezier4Part(const TGPPolyBasisPart &From)
    : TGPPolyBasisPart(pptBezier4, From.Parent())
{
    FPs = From.Ps();
    FPe = From.Pe();
    std::tie(FSP1, FSP2) = ConvertedSupports(From);
    UpdatePath();
}

TGPPolyBezier4Part::TGPPolyBezier4Part(TReader &Reader, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptBezier4, Parent)
{
    Read(Reader);
    UpdatePath();
}

TGPPolyBezier4Part::TGPPolyBezier4Part(const TGPPolyBezier4Part &Source, TGPExtPolygon *Parent)
    : TGPPolyBezier4Part(
        Source.Ps(), Source.SP1(), Source.SP2(), Source.Pe(), Parent ? Parent : Source.Parent())
{
}

void TGPPolyBezier4Part::SetSP1(const TGPPointF &value)
{
    if (SamePoint(value, FSP1))
        return;
    FSP1 = value;
    UpdatePath();
}

void TGPPolyBezier4Part::SetSP2(const TGPPointF &value)
{
    if (SamePoint(value, FSP2))
        return;
    FSP2 = value;
    UpdatePath();
}

void TGPPolyBezier4Part::UpdatePath()
{
    FPath->Reset();
    AddMapped(FPath.get(), Identity);
}

void TGPPolyBezier4Part::MapPoints(const std::function<TGPPointF(const TGPPointF &)> &Map)
{
    TGPPolyBasisPart::MapPoints(Map);
    // Both support points go through the same map as the ends, which keeps the curve's form under
    // scaling, turning and mirroring.
    FSP1 = Map(FSP1);
    FSP2 = Map(FSP2);
}

void TGPPolyBezier4Part::AddMapped(TGPGraphicsPath *Path,
                                   const std::function<TGPPointF(const TGPPointF &)> &Map) const
{
    Path->AddBezier(Map(FPs), Map(FSP1), Map(FSP2), Map(FPe));
}

std::vector<TGPPointF> TGPPolyBezier4Part::AllPoints() const
{
    return {FPs, FPe, FSP1, FSP2};
}

void TGPPolyBezier4Part::DrawMoveCtrlPoint(TGPGraphics *Graphics,
                                           int32_t CtrlPtIdx,
                                           const TGPPointF &NewPos,
                                           float Scale)
{
    // Support 1 belongs to the start and support 2 to the end, so the dashed line goes to that end
    // only. With another index just the circle is drawn.
    if (CtrlPtIdx == 1 || CtrlPtIdx == 2)
        Graphics->DrawLine(DashedPen(BlueColor, Scale), CtrlPtIdx == 1 ? FPs : FPe, NewPos);
    DrawCircle(Graphics, NewPos, Scale, EditRedPen());
    if (CtrlPtIdx == 1)
        Graphics->DrawBezier(EditRedPen(), FPs, NewPos, FSP2, FPe);
    else if (CtrlPtIdx == 2)
        Graphics->DrawBezier(EditRedPen(), FPs, FSP1, NewPos, FPe);
}

void TGPPolyBezier4Part::DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos)
{
    Graphics->DrawBezier(EditRedPen(), NewPos, FSP1, FSP2, FPe);
}

void TGPPolyBezier4Part::DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos)
{
    Graphics->DrawBezier(EditRedPen(), FPs, FSP1, FSP2, NewPos);
}

void TGPPolyBezier4Part::DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected)
{
    TGPPolyBasisPart::DrawPoints(Graphics, Scale, Selected);
    if (!Selected)
        return;
    TGPPen *grey = DashedPen(GreyColor, Scale);
    Graphics->DrawLine(grey, FPs, FSP1);
    Graphics->DrawLine(grey, FPe, FSP2);
    TGPPen *white = WhiteSharedPen(Scale);
    DrawCircle(Graphics, FSP1, Scale, white);
    DrawCircle(Graphics, FSP2, Scale, white);
}

void TGPPolyBezier4Part::GetProgText(QStringList &Text, const QString &Parent) const
{
    Text.append(QStringLiteral("    Add(TGPPolyBezier4Part.Create(%1,%2,%3,%4,%5));")
                    .arg(PointText(FPs), PointText(FSP1), PointText(FSP2), PointText(FPe), Parent));
}

int32_t TGPPolyBezier4Part::HitCtrlPtIndex(float X, float Y) const
{
    // The first support wins if both are in reach. Right after a conversion from one support point
    // they coincide, and the first is then the one that is pulled away.
    if (Near(FSP1, X, Y, CtrlPointTolerance))
        return 1;
    if (Near(FSP2, X, Y, CtrlPointTolerance))
        return 2;
    return -1;
}

void TGPPolyBezier4Part::MoveCtrlPointTo(int32_t CtrlPtIdx, const TGPPointF &NewPos)
{
    // Counts from 1, matching HitCtrlPtIndex. Other indices leave both points as they are.
    if (CtrlPtIdx == 1)
        FSP1 = NewPos;
    else if (CtrlPtIdx == 2)
        FSP2 = NewPos;
    UpdatePath();
}

void TGPPolyBezier4Part::Read(TReader &Reader)
{
    TGPPolyBasisPart::Read(Reader);
    ReadPoint(Reader, FSP1);
    ReadPoint(Reader, FSP2);
}

void TGPPolyBezier4Part::Write(TWriter &Writer) const
{
    TGPPolyBasisPart::Write(Writer);
    WritePoint(Writer, FSP1);
    WritePoint(Writer, FSP2);
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyBezier4Part::Clone(TGPExtPolygon *Parent) const
{
    return std::make_unique<TGPPolyBezier4Part>(*this, Parent);
}

// ---- TGPPolyCurvePart ----

TGPPolyCurvePart::TGPPolyCurvePart(const TGPPointF &P1, const TGPPointF &P2, TGPExtPolygon *Parent)
    : TGPPolyCurvePart(TPointFDynArray {P1, P2}, Parent)
{
}

TGPPolyCurvePart::TGPPolyCurvePart(const TPointFDynArray &Points, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptCurve, Parent)
    , FPoints(Points)
{
    // A curve keeps at least two points, and other methods call front and back without a test. A
    // single point is doubled, and an empty list becomes two points at the origin.
    if (FPoints.size() < 2)
        FPoints.resize(2, FPoints.empty() ? TGPPointF {} : FPoints.front());
    // FPs and FPe repeat the first and last entry of FPoints. Each method that changes the list's
    // ends has to keep both in step.
    FPs = FPoints.front();
    FPe = FPoints.back();
    UpdatePath();
}

namespace {

TPointFDynArray FlattenedPoints(const TGPGraphicsPath &FromPath)
{
    // Flattening changes a path in place, so it is done on a copy. The corners of the resulting
    // line chain become the points of the curve, with 2 units as the allowed deviation.
    TGPGraphicsPath copy(&FromPath);
    copy.Flatten(nullptr, 2.0f);
    return copy.PathPoints();
}

} // namespace

TGPPolyCurvePart::TGPPolyCurvePart(const TGPGraphicsPath &FromPath, TGPExtPolygon *Parent)
    : TGPPolyCurvePart(FlattenedPoints(FromPath), Parent)
{
}

namespace {

TPointFDynArray ConvertedCurvePoints(const TGPPolyBasisPart &From)
{
    // A line has just its ends. The other types are flattened from their own path, which therefore
    // has to be up to date.
    if (From.PartType() == pptLine)
        return {From.Ps(), From.Pe()};
    return FlattenedPoints(*From.Path());
}

} // namespace

TGPPolyCurvePart::TGPPolyCurvePart(const TGPPolyBasisPart &From)
    : TGPPolyCurvePart(ConvertedCurvePoints(From), From.Parent())
{
}

TGPPolyCurvePart::TGPPolyCurvePart(TReader &Reader, TGPExtPolygon *Parent)
    : TGPPolyBasisPart(pptCurve, Parent)
{
    Read(Reader);
    UpdatePath();
}

TGPPolyCurvePart::TGPPolyCurvePart(const TGPPolyCurvePart &Source, TGPExtPolygon *Parent)
    : TGPPolyCurvePart(Source.CtrlPoints(), Parent ? Parent : Source.Parent())
{
}

void TGPPolyCurvePart::AddPoint(float X, float Y, int32_t Index)
{
    // Only inner points are added; the ends stay the part's start and end.
    const int32_t at = std::clamp<int32_t>(Index, 1, int32_t(FPoints.size()) - 1);
    // With 3 points, index 0 is raised to 1 and index 9 lowered to 2, just before the end. To put
    // a point into the segment s found by HitCurvePartIndex, the index is s + 1.
    FPoints.insert(FPoints.begin() + at, TGPPointF {X, Y});
    UpdatePath();
}

void TGPPolyCurvePart::DelPoint(int32_t Index)
{
    // The two ends cannot be deleted, so at least two points remain and FPs and FPe need no
    // update.
    if (Index < 1 || Index >= int32_t(FPoints.size()) - 1)
        return;
    FPoints.erase(FPoints.begin() + Index);
    UpdatePath();
}

void TGPPolyCurvePart::UpdatePath()
{
    FPath->Reset();
    AddMapped(FPath.get(), Identity);
}

void TGPPolyCurvePart::MapPoints(const std::function<TGPPointF(const TGPPointF &)> &Map)
{
    // The list is the source and the ends are copied from it afterwards. The map therefore runs
    // just once per point, and FPs and FPe match the list exactly.
    for (TGPPointF &p : FPoints)
        p = Map(p);
    FPs = FPoints.front();
    FPe = FPoints.back();
}

void TGPPolyCurvePart::AddMapped(TGPGraphicsPath *Path,
                                 const std::function<TGPPointF(const TGPPointF &)> &Map) const
{
    TPointFDynArray mapped;
    mapped.reserve(FPoints.size());
    for (const TGPPointF &p : FPoints)
        mapped.push_back(Map(p));
    // Yields three path points per segment plus the start, so 4 curve points give 10.
    // HitCurvePartIndex relies on this layout.
    Path->AddCurve(mapped.data(), int32_t(mapped.size()), 0.5f);
}

std::vector<TGPPointF> TGPPolyCurvePart::AllPoints() const
{
    return FPoints;
}

void TGPPolyCurvePart::DrawCurveWith(TGPGraphics *Graphics, const TPointFDynArray &Points) const
{
    // No tension is given, and the usual one for DrawCurve is 0.5, the value used in AddMapped;
    // the preview then matches the final curve.
    Graphics->DrawCurve(EditRedPen(), Points.data(), int32_t(Points.size()));
}

void TGPPolyCurvePart::DrawMoveCtrlPoint(TGPGraphics *Graphics,
                                         int32_t CtrlPtIdx,
                                         const TGPPointF &NewPos,
                                         float Scale)
{
    DrawCircle(Graphics, NewPos, Scale, EditRedPen());
    // Works on a copy, so the part stays unchanged until MoveCtrlPointTo. A wrong index shows the
    // curve as it is.
    TPointFDynArray points = FPoints;
    if (CtrlPtIdx >= 0 && CtrlPtIdx < int32_t(points.size()))
        points[size_t(CtrlPtIdx)] = NewPos;
    DrawCurveWith(Graphics, points);
}

void TGPPolyCurvePart::DrawMoveSPoint(TGPGraphics *Graphics, const TGPPointF &NewPos)
{
    TPointFDynArray points = FPoints;
    points.front() = NewPos;
    DrawCurveWith(Graphics, points);
}

void TGPPolyCurvePart::DrawMoveEPoint(TGPGraphics *Graphics, const TGPPointF &NewPos)
{
    TPointFDynArray points = FPoints;
    points.back() = NewPos;
    DrawCurveWith(Graphics, points);
}

void TGPPolyCurvePart::DrawPoints(TGPGraphics *Graphics, float Scale, bool Selected)
{
    TGPPolyBasisPart::DrawPoints(Graphics, Scale, Selected);
    if (!Selected)
        return;
    TGPPen *white = WhiteSharedPen(Scale);
    // Only the inner points get circles, since the ends are marked by the base. Written as i + 1 <
    // size, the test cannot wrap around as an unsigned size minus one could.
    for (size_t i = 1; i + 1 < FPoints.size(); ++i)
        DrawCircle(Graphics, FPoints[i], Scale, white);
}

void TGPPolyCurvePart::GetProgText(QStringList &, const QString &) const { }

int32_t TGPPolyCurvePart::HitCtrlPtIndex(float X, float Y) const
{
    // Returns the position in FPoints, which DrawMoveCtrlPoint, MoveCtrlPointTo and DelPoint take
    // in the same sense. The ends are left out and are found through PsIsHit and PeIsHit.
    for (size_t i = 1; i + 1 < FPoints.size(); ++i)
        if (Near(FPoints[i], X, Y, CtrlPointTolerance))
            return int32_t(i);
    return -1;
}

// Finds the segment between two neighbouring points that lies under the mouse by testing each as a
// Bezier curve of its own. IsHit could only tell that the curve was hit somewhere.
int32_t TGPPolyCurvePart::HitCurvePartIndex(float X, float Y) const
{
    const std::vector<TGPPointF> &points = FPath->PathPoints();
    for (size_t s = 0; s + 1 < FPoints.size(); ++s) {
        // Ends the search when the path holds fewer points than the list calls for.
        if (3 * s + 3 >= points.size())
            break;
        TGPGraphicsPath segment(FillModeAlternate);
        // Neighbouring segments share a point: segment 0 uses path points 0 to 3 and segment 1
        // uses 3 to 6.
        segment.AddBezier(points[3 * s], points[3 * s + 1], points[3 * s + 2], points[3 * s + 3]);
        if (segment.IsOutlineVisible(X, Y, EditHitPen()))
            return int32_t(s);
    }
    return -1;
}

void TGPPolyCurvePart::MoveCtrlPointTo(int32_t CtrlPtIdx, const TGPPointF &NewPos)
{
    if (CtrlPtIdx >= 0 && CtrlPtIdx < int32_t(FPoints.size())) {
        FPoints[size_t(CtrlPtIdx)] = NewPos;
        // The index may also name an end, so both copies are refreshed.
        FPs = FPoints.front();
        FPe = FPoints.back();
    }
    UpdatePath();
}

void TGPPolyCurvePart::MoveSPointTo(const TGPPointF &NewPos)
{
    FPs = NewPos;
    // FPs alone would not be enough: the path is built from the list, and the curve would still
    // start at the old place.
    FPoints.front() = NewPos;
    UpdatePath();
}

void TGPPolyCurvePart::MoveEPointTo(const TGPPointF &NewPos)
{
    FPe = NewPos;
    FPoints.back() = NewPos;
    UpdatePath();
}

void TGPPolyCurvePart::Read(TReader &Reader)
{
    TGPPolyBasisPart::Read(Reader);
    const int32_t count = Reader.ReadInteger();
    // A curve runs through at least its two ends; each point takes two floats of 11 bytes.
    const qint64 left = Reader.BytesLeft();
    // The count comes from the stream and is checked before anything is read: 3 points need at
    // least 66 bytes. A negative BytesLeft skips the size test, and the lower limit of two still
    // holds.
    if (count < 2 || (left >= 0 && qint64(count) * 22 > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    TPointFDynArray points;
    // The reservation is capped, so a huge count does not claim memory in advance. Longer lists
    // simply grow while reading.
    points.reserve(size_t(std::min(count, 4096)));
    for (int32_t i = 0; i < count; ++i) {
        TGPPointF p;
        ReadPoint(Reader, p);
        points.push_back(p);
    }
    // Taken over only after the last point has been read; if reading fails earlier, the old list
    // stays.
    FPoints = std::move(points);
}

void TGPPolyCurvePart::Write(TWriter &Writer) const
{
    // The ends appear twice in the stream, once from the base and once in the list, and Read
    // expects both.
    TGPPolyBasisPart::Write(Writer);
    Writer.WriteInteger(int32_t(FPoints.size()));
    for (const TGPPointF &p : FPoints)
        WritePoint(Writer, p);
}

std::unique_ptr<TGPPolyBasisPart> TGPPolyCurvePart::Clone(TGPExtPolygon *Parent) const
{
    return std::make_unique<TGPPolyCurvePart>(*this, Parent);
}

// ---- Reading and converting ----

std::unique_ptr<TGPPolyBasisPart>
ReadPolyPart(TReader &Reader, int32_t PartType, TGPExtPolygon *Parent)
{
    // PartType has already been taken from the stream, so the constructors go on with the first
    // point.
    switch (PartType) {
    case pptLine:
        return std::make_unique<TGPPolyLinePart>(Reader, Parent);
    case pptBezier3:
        return std::make_unique<TGPPolyBezier3Part>(Reader, Parent);
    case pptBezier4:
        return std::make_unique<TGPPolyBezier4Part>(Reader, Parent);
    case pptCurve:
        return std::make_unique<TGPPolyCurvePart>(Reader, Parent);
    default:
        // The values of an unknown part cannot be stepped over: the rest would be read out of
        // step, so the stream is refused.
        throw EReadError(
            QStringLiteral("Unbekannte Art %1 eines Umrissteils in der Datei.").arg(PartType));
    }
}

// Returns a new part with the same ends and the same parent; From is not changed, and the caller
// has to put the result in its place. Converting a part to its own type is not a copy: two support
// points, for example, are reset to the thirds of the line. Clone is there for copies.
std::unique_ptr<TGPPolyBasisPart> ConvertPolyPart(const TGPPolyBasisPart &From,
                                                  TGPPolyPartType NewType)
{
    switch (NewType) {
    case pptLine:
        return std::make_unique<TGPPolyLinePart>(From);
    case pptBezier3:
        return std::make_unique<TGPPolyBezier3Part>(From);
    case pptBezier4:
        return std::make_unique<TGPPolyBezier4Part>(From);
    case pptCurve:
        return std::make_unique<TGPPolyCurvePart>(From);
    }
    // Reached only with a value outside the enumeration, so a caller passing a number from
    // elsewhere has to expect null.
    return nullptr;
}

} // namespace opv
