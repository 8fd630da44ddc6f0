// A single closed outline: its part list, path, inner rectangle, values, editing and stream; the
// builder registry by kind and the generators the builders share.
#include "shapes/GdiPExtDraw.h"

#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Pen.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Three tables side by side, each indexed by the kind number. They start value-initialised, so a
// kind that nobody registered yields an entry that tests false; the constructor by kind and
// AdjustToValues rely on that test.
struct TBuilderTables
{
    std::array<TOutlineBuilder, esfMaxForm> Outline {};
    std::array<TShapeBuilder, esfMaxForm> Shape {};
    std::array<TAdjustRoutine, esfMaxForm> Adjust {};
};

TBuilderTables &Builders()
{
    // Being local to the function, the tables are built on the first call, so a registration made
    // during static initialisation finds them ready whatever the order of the source files.
    static TBuilderTables tables;
    return tables;
}

[[noreturn]] void RaiseInvalidValue()
{
    throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
}

// Refuses a count of items of at least minBytes bytes each that the stream cannot hold.
void CheckCount(TReader &Reader, int32_t count, qint64 minBytes)
{
    const qint64 left = Reader.BytesLeft();
    // A negative BytesLeft turns the size test off and leaves only the test for a negative count.
    // The product is taken in 64 bits so that a huge count cannot overflow it: with 150 bytes
    // left, 100 items of 2 bytes need 200 and are refused.
    if (count < 0 || (left >= 0 && qint64(count) * minBytes > left))
        RaiseInvalidValue();
}

// An Int takes at least two bytes, a Float eleven, a part without support points 46.
constexpr qint64 IntBytes = 2;
constexpr qint64 PartBytes = IntBytes + 4 * 11;
// Lists grow as their items are read; this much is set aside at once, whatever a count says.
constexpr int32_t ReserveLimit = 4096;

TIntegerDynArray ReadIndexList(TReader &Reader)
{
    const int32_t count = Reader.ReadInteger();
    CheckCount(Reader, count, IntBytes);
    TIntegerDynArray list;
    // CheckCount has already refused negative counts, so the conversion to size_t cannot wrap
    // round.
    list.reserve(size_t(std::min(count, ReserveLimit)));
    for (int32_t i = 0; i < count; ++i)
        list.push_back(Reader.ReadInteger());
    return list;
}

// Writes the layout that ReadIndexList expects: the count first, then the entries in order.
void WriteIndexList(TWriter &Writer, const TIntegerDynArray &List)
{
    Writer.WriteInteger(int32_t(List.size()));
    for (int32_t index : List)
        Writer.WriteInteger(index);
}

// A point of the circle about the centre of the unit square: radius at the angle in degrees,
// computed in double and rounded once to single.
TGPPointF CirclePoint(double radius, double angleDeg)
{
    // Y grows downwards, so rising angles run clockwise on screen. With radius 0.5, angle 0 gives
    // (1, 0.5), 90 gives (0.5, 1) and -90 gives (0.5, 0).
    const double a = angleDeg * M_PI / 180.0;
    return TGPPointF {float(0.5 + radius * std::cos(a)), float(0.5 + radius * std::sin(a))};
}

// Keeps the side lists valid when a part is inserted (delta 1) or removed (delta -1) at index.
void ShiftList(TIntegerDynArray &list, int32_t index, int32_t delta)
{
    TIntegerDynArray shifted;
    shifted.reserve(list.size());
    for (int32_t entry : list) {
        if (delta < 0 && entry == index)
            continue;
        const bool moves = delta > 0 ? entry >= index : entry > index;
        shifted.push_back(moves ? entry + delta : entry);
    }
    list = std::move(shifted);
}

// Whether the closed figure Points fills the area next to its point Index: the point occurs
// once in the figure (repeated only in a row), and its neighbours (the nearest points that differ
// from it) do not both lie in the same direction from it, which would make it the tip of a spike
// without area.
bool FillsNextTo(const std::vector<TGPPointF> &Points, size_t Index)
{
    const size_t n = Points.size();
    const TGPPointF v = Points[Index];
    auto isV = [&](size_t i) {
        return Points[i % n].X == v.X && Points[i % n].Y == v.Y;
    };
    // Adding n before subtracting keeps the unsigned index from wrapping below zero. The two loops
    // together take at most n - 1 steps, because run starts at 1 and both stop once it reaches n.
    size_t before = Index + n - 1, after = Index + 1, run = 1;
    for (; run < n && isV(before); --before)
        ++run;
    for (; run < n && isV(after); ++after)
        ++run;
    size_t occurrences = 0;
    for (size_t i = 0; i < n; ++i)
        occurrences += isV(i) ? 1 : 0;
    // More occurrences than the run holds means the figure comes back to this point elsewhere; a
    // run of n means that all points coincide and there is no neighbour to compare.
    if (occurrences != run || run >= n)
        return false;
    const TGPPointF a = Points[before % n], b = Points[after % n];
    const double ax = double(a.X) - v.X, ay = double(a.Y) - v.Y;
    const double bx = double(b.X) - v.X, by = double(b.Y) - v.Y;
    // A cross product other than zero means a real corner. If it is zero, the sign of the dot
    // product decides: from (0, 0), neighbours (1, 0) and (-1, 0) give -1, a point on a straight
    // edge, while (1, 0) and (2, 0) give 2, a spike.
    return ax * by - ay * bx != 0 || ax * bx + ay * by < 0;
}

// The bounds of the outline that a closed path fills (its flattened figures without their
// overlaps). For one figure with area, each extreme point that occurs once and is no spike's tip
// lies on that outline, so the bounds come straight from the flattened points; working out the
// outline itself costs more than all the rest of making an outline, and is left to the rare
// figure that needs it (one without area, a spike reaching out, several figures).
void FilledOutlineBounds(const TGPGraphicsPath &Path, TGPRectF &Bounds)
{
    // Flattening replaces the curves for good, so it is done on a copy and the caller's path keeps
    // them.
    TGPGraphicsPath flat(&Path);
    flat.Flatten(nullptr, 0.25f);
    const std::vector<TGPPointF> &points = flat.PathPoints();
    const std::vector<uint8_t> &types = flat.PathTypes();
    const size_t n = points.size();
    // The quick way stays open only while simple holds; each step below can clear it. A start
    // marker after the first point means a second figure.
    bool simple = n >= 3;
    for (size_t i = 1; i < n && simple; ++i)
        simple = (types[i] & PathPointTypePathTypeMask) != PathPointTypeStart;
    // The shoelace sum, twice the signed area; only whether it is zero matters. The unit square
    // gives 2. A figure of eight with equal lobes cancels to 0 and so takes the slow way.
    double area = 0;
    for (size_t i = 0; i < n && simple; ++i)
        area += double(points[i].X) * points[(i + 1) % n].Y
            - double(points[(i + 1) % n].X) * points[i].Y;
    simple = simple && area != 0;
    // The extremes: left, top, right, bottom.
    size_t extreme[4] = {0, 0, 0, 0};
    for (size_t i = 1; i < n && simple; ++i) {
        const TGPPointF &p = points[i];
        if (p.X < points[extreme[0]].X)
            extreme[0] = i;
        if (p.Y < points[extreme[1]].Y)
            extreme[1] = i;
        if (p.X > points[extreme[2]].X)
            extreme[2] = i;
        if (p.Y > points[extreme[3]].Y)
            extreme[3] = i;
    }
    for (size_t side = 0; side < 4 && simple; ++side) {
        // Any point at the extreme serves that is no spike's tip.
        const bool horizontal = side % 2 == 0;
        // The exact comparison below is sound because this value is copied from one of the same
        // points. Several points may share an extreme, such as both ends of a vertical side, and
        // one that passes FillsNextTo is enough.
        const float value = horizontal ? points[extreme[side]].X : points[extreme[side]].Y;
        bool found = false;
        for (size_t i = 0; i < n && !found; ++i)
            found = (horizontal ? points[i].X : points[i].Y) == value && FillsNextTo(points, i);
        simple = found;
    }
    if (!simple) {
        // The slow way gets the original path with its curves, not the flattened copy.
        PathOutlineBounds(&Path, Bounds);
        return;
    }
    const float left = points[extreme[0]].X, top = points[extreme[1]].Y;
    Bounds = TGPRectF {left, top, points[extreme[2]].X - left, points[extreme[3]].Y - top};
}

} // namespace

// Tells the kinds whose registered outline builder must not be run on one single outline; the
// constructor by kind gives such an outline the plain rectangle instead.
bool IsMultiOutlineForm(int32_t kind)
{
    switch (kind) {
    case 126:
    case 163:
    case 164:
    case 165:
    case 169:
    case 175:
    case 187:
    case 188:
    case 195:
    case 196:
    case 412:
    case 413:
    case 414:
    case 416:
    case 419:
    case 428:
        return true;
    default:
        return kind >= 338 && kind <= 381;
    }
}

// As in the two functions below, a kind that IsPredefinedShapeForm refuses is ignored without an
// error, since that test is all that guards the array index. Registering a kind again replaces its
// earlier entry.
void RegisterOutlineBuilder(int32_t Kind, TOutlineBuilder Builder)
{
    if (IsPredefinedShapeForm(Kind))
        Builders().Outline[size_t(Kind)] = Builder;
}

void RegisterShapeBuilder(int32_t Kind, TShapeBuilder Builder)
{
    if (IsPredefinedShapeForm(Kind))
        Builders().Shape[size_t(Kind)] = Builder;
}

void RegisterAdjustRoutine(int32_t Kind, TAdjustRoutine Routine)
{
    if (IsPredefinedShapeForm(Kind))
        Builders().Adjust[size_t(Kind)] = Routine;
}

// Returns a reference in every case, to a shared empty builder for a kind outside the tables, so
// callers must test the result before calling it. The two lookups below work the same way.
const TOutlineBuilder &OutlineBuilder(int32_t Kind)
{
    static const TOutlineBuilder none;
    return IsPredefinedShapeForm(Kind) ? Builders().Outline[size_t(Kind)] : none;
}

const TShapeBuilder &ShapeBuilder(int32_t Kind)
{
    static const TShapeBuilder none;
    return IsPredefinedShapeForm(Kind) ? Builders().Shape[size_t(Kind)] : none;
}

const TAdjustRoutine &AdjustRoutine(int32_t Kind)
{
    static const TAdjustRoutine none;
    return IsPredefinedShapeForm(Kind) ? Builders().Adjust[size_t(Kind)] : none;
}

// The four sides of the unit square, clockwise from the top left corner, so parts 0 to 3 are top,
// right, bottom and left, which is how the side lists at the end name them. It is also the
// fallback for kinds without a usable builder. The path is not rebuilt here; the caller has to do
// that.
void BuildRectangle(TGPExtPolygon &Outline)
{
    TGPExtPolygon *self = &Outline;
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 0), GpPt(1, 0), self));
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 0), GpPt(1, 1), self));
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(1, 1), GpPt(0, 1), self));
    Outline.Add(std::make_unique<TGPPolyLinePart>(GpPt(0, 1), GpPt(0, 0), self));
    Outline.SetDeformKind(edkNone);
    Outline.SetTLParts({0});
    Outline.SetRLParts({1});
    Outline.SetBLParts({2});
    Outline.SetLLParts({3});
}

// ---- Construction ----

void TGPExtPolygon::Init(TGPExtPolygons *Parent)
{
    FParent = Parent;
    FPath = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent)
{
    Init(Parent);
}

// Takes the values as they are stored, without the division by 100 that SetValue1 to SetValue4
// apply. The outline has no parts yet, and its path stays empty until they are added and the path
// is rebuilt.
TGPExtPolygon::TGPExtPolygon(
    TGPExtPolygons *Parent, float Value1, float Value2, float Value3, float Value4)
    : FValue1(Value1)
    , FValue2(Value2)
    , FValue3(Value3)
    , FValue4(Value4)
{
    Init(Parent);
}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent, const TGPRectF &RelRect)
{
    Init(Parent);
    const float right = RelRect.X + RelRect.Width;
    const float bottom = RelRect.Y + RelRect.Height;
    const TGPPointF corners[4] = {GpPt(RelRect.X, RelRect.Y), GpPt(right, RelRect.Y),
                                  GpPt(right, bottom), GpPt(RelRect.X, bottom)};
    // The remainder leads the last side back to corner 0, so the outline closes on exactly the
    // point it started from.
    for (int i = 0; i < 4; ++i)
        Add(std::make_unique<TGPPolyLinePart>(corners[i], corners[(i + 1) % 4], this));
    RebuildPath(Scale());
}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent,
                             int32_t ClipForm,
                             float Value1,
                             float Value2,
                             float Value3,
                             float Value4)
    : TGPExtPolygon(Parent, Value1, Value2, Value3, Value4)
{
    // Set before the builder runs, so that a builder which gives no inner rectangle of its own
    // leaves the whole unit square.
    FInnerRect = TGPRectF {0, 0, 1, 1};
    const TOutlineBuilder &builder = OutlineBuilder(ClipForm);
    if (builder && !IsMultiOutlineForm(ClipForm))
        builder(*this);
    else
        BuildRectangle(*this);
    RebuildPath(Scale());
}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent, TReader &Reader)
{
    Init(Parent);
    Read(Reader);
}

TGPExtPolygon::TGPExtPolygon(TGPExtPolygons *Parent, const TGPExtPolygon &Source)
{
    Init(Parent);
    Copy(Source);
}

TGPExtPolygon::~TGPExtPolygon()
{
    ForgetEditorOutline(this);
}

// An outline without a parent works at scale 1. The scale only affects the size and distance of
// the anchors, not the parts.
float TGPExtPolygon::Scale() const
{
    return FParent ? FParent->Scale() : 1.0f;
}

// Raises on a bad index, where the editing methods return quietly. The list keeps ownership, so
// the pointer dies when the part is deleted or replaced, for example by ChangePartTo.
TGPPolyBasisPart *TGPExtPolygon::Part(int32_t Index) const
{
    if (Index < 0 || Index >= PartCount())
        RaiseListIndexError(Index);
    return FParts[size_t(Index)].get();
}

// Takes ownership and returns the index of the new part. Path, bounds and anchors stay as they
// were, so that many parts can be added cheaply; call CloseFigure or RebuildPath after the last
// one.
int32_t TGPExtPolygon::Add(std::unique_ptr<TGPPolyBasisPart> Part)
{
    FParts.push_back(std::move(Part));
    return PartCount() - 1;
}

// Drops only the parts. The side lists, the inner rectangle and the path keep their old contents
// until they are set or rebuilt.
void TGPExtPolygon::ClearParts()
{
    FParts.clear();
}

// Reports a change made by hand to the parent. Turning, mirroring and moving the whole outline do
// not call it.
void TGPExtPolygon::TellEdited()
{
    if (FParent)
        FParent->MakeUserForm();
}

// ---- Path and geometry ----

void TGPExtPolygon::RebuildPath(float Scale)
{
    FPath->Reset();
    for (const auto &part : FParts)
        FPath->AddPath(part->Path(), true);
    FPath->CloseFigure();
    FilledOutlineBounds(*FPath, FBounds);
    PlaceAnchors(Scale);
}

void TGPExtPolygon::PlaceAnchors(float Scale)
{
    // Dividing by Scale keeps the anchors at a constant size on screen. At scale 1 and bounds (0,
    // 0, 100, 50) they are 7 wide, with columns at -10, 46 and 103 and rows at -10, 21 and 53: the
    // outer ones stand 3 clear of the bounds. Scale must not be zero.
    const float s = 7 / Scale;
    const TGPRectF &b = FBounds;
    const float columns[3]
        = {b.X - 10 / Scale, b.X + b.Width / 2 - 4 / Scale, b.X + b.Width + 3 / Scale};
    const float rows[3]
        = {b.Y - 10 / Scale, b.Y + b.Height / 2 - 4 / Scale, b.Y + b.Height + 3 / Scale};
    // (column, row) of anchors 0 .. 8: centre, the top row, the bottom row, left and right.
    static constexpr int place[9][2]
        = {{1, 1}, {0, 0}, {1, 0}, {2, 0}, {0, 2}, {1, 2}, {2, 2}, {0, 1}, {2, 1}};
    for (size_t i = 0; i < 9; ++i)
        FAnchors[i] = TGPRectF {columns[place[i][0]], rows[place[i][1]], s, s};
}

// The closing call after a series of Add, AddLine or AddBeziers: it brings path, bounds and
// anchors up to date with the parts.
void TGPExtPolygon::CloseFigure()
{
    RebuildPath(Scale());
}

// The path comes back in the coordinates of the parts, whatever rectangle is passed. The outline
// still owns it, and the next rebuild changes its contents.
const TGPGraphicsPath *TGPExtPolygon::GetPath(const TGPRectF &)
{
    RebuildPath(Scale());
    return FPath.get();
}

void TGPExtPolygon::AddPath(TGPGraphicsPath *Path, const TGPRectF &OutRect) const
{
    // Without a new figure the first part would be joined to whatever figure the caller's path
    // still has open.
    Path->StartFigure();
    for (const auto &part : FParts)
        part->AddPath(Path, OutRect);
    Path->CloseFigure();
}

// Builds a separate path from the parts for each call and hands it to the caller; FPath is neither
// used nor changed.
std::unique_ptr<TGPGraphicsPath> TGPExtPolygon::GetScaledPath(int32_t Width, int32_t Height) const
{
    auto path = std::make_unique<TGPGraphicsPath>(FillModeAlternate);
    for (const auto &part : FParts)
        part->AddPath(path.get(), Width, Height);
    path->CloseFigure();
    return path;
}

void TGPExtPolygon::DrawToBitmap(TGPGraphicsPath *FillPath,
                                 int32_t OutWidth,
                                 int32_t OutHeight) const
{
    // Passing false keeps this outline a figure of its own instead of joining it to the last one
    // in FillPath.
    FillPath->AddPath(GetScaledPath(OutWidth, OutHeight).get(), false);
}

void TGPExtPolygon::MovePathTo(TGPGraphicsPath *Path, const TGPRectF &TargetRect)
{
    TGPMatrix matrix;
    // GDI+ prepends by default, so the scale, though given last, acts first. For a rectangle with
    // X 10 and Width 200, a path point at 0.5 goes to 0.5 * 200 + 10 = 110.
    matrix.Translate(TargetRect.X, TargetRect.Y);
    matrix.Scale(TargetRect.Width, TargetRect.Height);
    Path->Transform(&matrix);
}

// FInnerRect is held as fractions of the outer rectangle. With X 0.25 and Width 0.5 in an outer
// rectangle at 10 of width 200, the result starts at 60 and is 100 wide.
TGPRectF TGPExtPolygon::GetInnerRect(const TGPRectF &OutRect) const
{
    return TGPRectF {FInnerRect.X * OutRect.Width + OutRect.X,
                     FInnerRect.Y * OutRect.Height + OutRect.Y, FInnerRect.Width * OutRect.Width,
                     FInnerRect.Height * OutRect.Height};
}

// Draws the path as the last rebuild left it, so parts added since then do not show until the path
// is rebuilt.
void TGPExtPolygon::Draw(TGPGraphics *Graphics, const TGPPen *Pen) const
{
    Graphics->DrawPath(Pen, FPath.get());
}

void TGPExtPolygon::SetClip(TGPGraphics *Graphics) const
{
    Graphics->SetClip(FPath.get(), CombineModeReplace);
}

void TGPExtPolygon::GetProgText(QStringList &Text, const QString &Parent) const
{
    for (const auto &part : FParts)
        part->GetProgText(Text, Parent);
}

// ---- Editing ----

void TGPExtPolygon::AddPoint(int32_t PartIdx, const TGPPointF &P, float Scale)
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return;
    TGPPolyBasisPart *part = FParts[size_t(PartIdx)].get();
    // The new line must be made first, because it takes over the old end point that the next
    // statement overwrites.
    auto cut = std::make_unique<TGPPolyLinePart>(P, part->Pe(), this);
    part->MoveEPointTo(P);
    FParts.insert(FParts.begin() + PartIdx + 1, std::move(cut));
    // In an outline of four parts cut at part 1, the old part 2 becomes part 3, and a side list
    // {2} becomes {3}.
    for (TIntegerDynArray *list : {&FTLParts, &FRLParts, &FBLParts, &FLLParts})
        ShiftList(*list, PartIdx + 1, 1);
    TellEdited();
    RebuildPath(Scale);
}

void TGPExtPolygon::AddLine(const TGPPointF &Ps, const TGPPointF &Pe)
{
    Add(std::make_unique<TGPPolyLinePart>(Ps, Pe, this));
}

void TGPExtPolygon::AddLines(const TGPPointF *Points, int32_t PointCount, bool Close)
{
    for (int32_t i = 0; i + 1 < PointCount; ++i)
        AddLine(Points[i], Points[i + 1]);
    // The closing line is added only for three points or more, and only if the last point is not
    // already the first; this avoids a line of zero length.
    if (Close && PointCount > 2) {
        const TGPPointF &first = Points[0];
        const TGPPointF &last = Points[PointCount - 1];
        if (first.X != last.X || first.Y != last.Y)
            AddLine(last, first);
    }
}

void TGPExtPolygon::AddBeziers(const TGPPointF *Points, int32_t PointCount)
{
    // One start point, then three points for each curve, whose last is the start of the next: 7
    // points give two curves. Points left over that do not fill a group of three are ignored.
    for (int32_t i = 1; i + 2 < PointCount; i += 3)
        Add(std::make_unique<TGPPolyBezier4Part>(Points[i - 1], Points[i], Points[i + 1],
                                                 Points[i + 2], this));
}

// The type test comes first because the cast below is only valid for a curve part; other parts are
// left alone.
void TGPExtPolygon::AddCurvePoint(float X, float Y, int32_t PartIdx, int32_t Index)
{
    if (!PartTypeIs(PartIdx, pptCurve) || PartIdx >= PartCount())
        return;
    static_cast<TGPPolyCurvePart *>(FParts[size_t(PartIdx)].get())->AddPoint(X, Y, Index);
    TellEdited();
    RebuildPath(Scale());
}

// Returns false and changes nothing if the part is no curve or if none of its control points is
// hit at this position.
bool TGPExtPolygon::DelCurvePoint(float X, float Y, int32_t PartIdx)
{
    if (!PartTypeIs(PartIdx, pptCurve) || PartIdx >= PartCount())
        return false;
    auto *curve = static_cast<TGPPolyCurvePart *>(FParts[size_t(PartIdx)].get());
    const int32_t index = curve->HitCtrlPtIndex(X, Y);
    if (index < 0)
        return false;
    curve->DelPoint(index);
    RebuildPath(Scale());
    return true;
}

void TGPExtPolygon::ChangePartTo(int32_t PartIdx, TGPPolyPartType NewType, float Scale)
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return;
    // The new part is built from the old one before the assignment destroys it. The index stays
    // the same, so the side lists need no change.
    FParts[size_t(PartIdx)] = ConvertPolyPart(*FParts[size_t(PartIdx)], NewType);
    TellEdited();
    RebuildPath(Scale);
}

void TGPExtPolygon::DeletePart(int32_t PartIdx)
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return;
    // The next part takes over the deleted one's start, unless a break lay between them: then the
    // rebuilt path bridges the gap as it did before.
    if (PartCount() > 1) {
        // The parts form a ring, so part 0 follows the last one.
        const int32_t next = PartIdx == PartCount() - 1 ? 0 : PartIdx + 1;
        // This has to happen before the erase, while the start point of the deleted part can still
        // be read. In a triangle without part 1, part 2 then starts where part 0 ends, and the
        // outline has no gap.
        if (JoinsPrevious(next))
            FParts[size_t(next)]->MoveSPointTo(FParts[size_t(PartIdx)]->Ps());
    }
    FParts.erase(FParts.begin() + PartIdx);
    for (TIntegerDynArray *list : {&FTLParts, &FRLParts, &FBLParts, &FLLParts})
        ShiftList(*list, PartIdx, -1);
    TellEdited();
    RebuildPath(Scale());
}

// Indexes 0 to count - 1 mean the start points of the parts, count to 2 * count - 1 their end
// points, as HitPointIndex returns them. Nothing is removed unless there are more than three
// parts, so at least three remain. The path is rebuilt in any case.
void TGPExtPolygon::DelPoint(int32_t PointIdx, float Scale)
{
    const int32_t count = PartCount();
    if (PointIdx >= 0 && PointIdx < 2 * count && count > 3) {
        int32_t removed = -1;
        if (PointIdx >= count) {
            // The end of a part before a break goes with its part; the path then runs straight
            // from the part before to the next part's start.
            if (!JoinsPrevious((PointIdx - count + 1) % count))
                removed = PointIdx - count;
        } else {
            // Where the point is shared, the part before stretches to the removed part's end; at
            // a break it stays as it is.
            if (JoinsPrevious(PointIdx)) {
                const int32_t previous = PointIdx == 0 ? count - 1 : PointIdx - 1;
                // In a square, removing point 1 makes part 0 run from corner 0 straight to corner
                // 2; part 1 then goes, and three parts are left.
                FParts[size_t(previous)]->MoveEPointTo(FParts[size_t(PointIdx)]->Pe());
            }
            removed = PointIdx;
        }
        if (removed >= 0) {
            FParts.erase(FParts.begin() + removed);
            for (TIntegerDynArray *list : {&FTLParts, &FRLParts, &FBLParts, &FLLParts})
                ShiftList(*list, removed, -1);
            TellEdited();
        }
    }
    RebuildPath(Scale);
}

// A part that is no curve is cut by AddPoint. A curve is divided into two curves at the control
// point that was hit, or at a new one put into the segment that was hit; if neither is hit,
// nothing changes.
void TGPExtPolygon::SplitPart(int32_t PartIdx, float PosX, float PosY)
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return;
    if (!PartTypeIs(PartIdx, pptCurve)) {
        AddPoint(PartIdx, GpPt(PosX, PosY), Scale());
        return;
    }
    auto *curve = static_cast<TGPPolyCurvePart *>(FParts[size_t(PartIdx)].get());
    int32_t split = curve->HitCtrlPtIndex(PosX, PosY);
    if (split < 0) {
        const int32_t segment = curve->HitCurvePartIndex(PosX, PosY);
        if (segment < 0)
            return;
        // The new point goes between the two control points that bound the segment, so it takes
        // the index after the segment's own.
        split = segment + 1;
        curve->AddPoint(PosX, PosY, split);
    }
    const TPointFDynArray &points = curve->CtrlPoints();
    // Both halves get the point at split, so they join there: with five points and split 2, the
    // head holds points 0 to 2 and the tail 2 to 4.
    TPointFDynArray head(points.begin(), points.begin() + split + 1);
    TPointFDynArray tail(points.begin() + split, points.end());
    auto second = std::make_unique<TGPPolyCurvePart>(tail, this);
    // This destroys the old curve and with it the list that points refers to, so head and tail
    // have to be copied out before.
    FParts[size_t(PartIdx)] = std::make_unique<TGPPolyCurvePart>(head, this);
    FParts.insert(FParts.begin() + PartIdx + 1, std::move(second));
    for (TIntegerDynArray *list : {&FTLParts, &FRLParts, &FBLParts, &FLLParts})
        ShiftList(*list, PartIdx + 1, 1);
    TellEdited();
    RebuildPath(Scale());
}

// Uses the same point numbers as DelPoint. Where two parts meet, both ends move together; at a
// break only the addressed one does.
void TGPExtPolygon::MovePointTo(int32_t PointIdx, int32_t X, int32_t Y, float Scale)
{
    const int32_t count = PartCount();
    if (PointIdx < 0 || PointIdx >= 2 * count)
        return;
    // Takes off the distance between mouse and point that HitPointIndex stored when the point was
    // grabbed, so the point does not jump: grabbed at 12 with the point at 10, a move to 20 puts
    // it at 18.
    const TGPPointF target = GpPt(X - FCorrX, Y - FCorrY);
    if (PointIdx >= count) {
        // The end of a part before a break: the next part keeps its own start.
        const int32_t part = PointIdx - count;
        if (JoinsPrevious((part + 1) % count))
            return;
        FParts[size_t(part)]->MoveEPointTo(target);
    } else {
        const int32_t previous = PointIdx == 0 ? count - 1 : PointIdx - 1;
        // Must be asked before the start is moved, since the comparison of the two end points
        // would fail afterwards.
        const bool shared = JoinsPrevious(PointIdx);
        FParts[size_t(PointIdx)]->MoveSPointTo(target);
        if (shared)
            FParts[size_t(previous)]->MoveEPointTo(target);
    }
    TellEdited();
    RebuildPath(Scale);
}

void TGPExtPolygon::MoveCtrlPointTo(
    int32_t PartIdx, int32_t PointIdx, int32_t X, int32_t Y, float Scale)
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return;
    // PointIdx is the index that HitCtrlPtIndex returned; that call also stored the distance taken
    // off here.
    FParts[size_t(PartIdx)]->MoveCtrlPointTo(PointIdx, GpPt(X - FCorrX, Y - FCorrY));
    TellEdited();
    RebuildPath(Scale);
}

// ---- Transformations ----

void TGPExtPolygon::Rotate(float Angle)
{
    Rotate(Angle, FBounds);
}

// Turns about the centre of the given rectangle. A caller can pass common bounds so that several
// outlines turn about the same point.
void TGPExtPolygon::Rotate(float Angle, const TGPRectF &Bounds)
{
    Rotate(Angle, Bounds.X + Bounds.Width / 2, Bounds.Y + Bounds.Height / 2);
}

void TGPExtPolygon::Rotate(float Angle, float Cx, float Cy)
{
    for (const auto &part : FParts)
        part->Rotate(Angle, Cx, Cy);
    RebuildPath(Scale());
}

void TGPExtPolygon::SpiegelnHorz()
{
    SpiegelnHorz(FBounds);
}

void TGPExtPolygon::SpiegelnHorz(const TGPRectF &Bounds)
{
    // The overload without arguments passes FBounds itself, which RebuildPath rewrites. The copy
    // gives all parts one fixed rectangle.
    const TGPRectF bounds = Bounds;
    for (const auto &part : FParts)
        part->SpiegelnHorz(bounds);
    RebuildPath(Scale());
}

void TGPExtPolygon::SpiegelnVert()
{
    SpiegelnVert(FBounds);
}

void TGPExtPolygon::SpiegelnVert(const TGPRectF &Bounds)
{
    const TGPRectF bounds = Bounds;
    for (const auto &part : FParts)
        part->SpiegelnVert(bounds);
    RebuildPath(Scale());
}

// Shifts the parts so that the top left corner of the bounds comes to (X, Y): with bounds at 10
// and X 25 the shift is 15. Both factors are 1, so the size stays.
void TGPExtPolygon::MoveTo(float X, float Y)
{
    const TGPRectF b = FBounds;
    for (const auto &part : FParts)
        part->MoveAndSize(b.X, b.Y, X - b.X, Y - b.Y, 1, 1);
    RebuildPath(Scale());
}

// ---- Queries ----

bool TGPExtPolygon::JoinsPrevious(int32_t Index) const
{
    if (Index < 0 || Index >= PartCount())
        return false;
    const TGPPointF start = FParts[size_t(Index)]->Ps();
    const TGPPointF end = FParts[size_t(Index == 0 ? PartCount() - 1 : Index - 1)]->Pe();
    return start.X == end.X && start.Y == end.Y;
}

// Where parts overlap, the one with the lowest index wins.
int32_t TGPExtPolygon::HitPartIndex(float X, float Y) const
{
    for (size_t i = 0; i < FParts.size(); ++i)
        if (FParts[i]->IsHit(X, Y))
            return int32_t(i);
    return -1;
}

// Start points are tried first, then end points, but only those before a break, since a shared
// point is already known by its start. With four parts, the free end of part 2 returns 6. A hit
// also stores the distance to the mouse for MovePointTo, so call this before dragging; a miss
// leaves the old distance.
int32_t TGPExtPolygon::HitPointIndex(float X, float Y)
{
    for (size_t i = 0; i < FParts.size(); ++i) {
        if (FParts[i]->PsIsHit(X, Y)) {
            FCorrX = X - FParts[i]->Ps().X;
            FCorrY = Y - FParts[i]->Ps().Y;
            return int32_t(i);
        }
    }
    const int32_t count = PartCount();
    for (int32_t i = 0; i < count; ++i) {
        const TGPPolyBasisPart &part = *FParts[size_t(i)];
        if (!JoinsPrevious((i + 1) % count) && part.PeIsHit(X, Y)) {
            FCorrX = X - part.Pe().X;
            FCorrY = Y - part.Pe().Y;
            return count + i;
        }
    }
    return -1;
}

int32_t TGPExtPolygon::HitCtrlPtIndex(float X, float Y, int32_t PartIdx)
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return -1;
    const TGPPolyBasisPart *part = FParts[size_t(PartIdx)].get();
    const int32_t index = part->HitCtrlPtIndex(X, Y);
    if (index < 0)
        return index;
    TGPPointF grabbed;
    switch (part->PartType()) {
    case pptBezier3:
        grabbed = static_cast<const TGPPolyBezier3Part *>(part)->SP();
        break;
    case pptBezier4:
        grabbed = index == 1 ? static_cast<const TGPPolyBezier4Part *>(part)->SP1()
                             : static_cast<const TGPPolyBezier4Part *>(part)->SP2();
        break;
    // Any part type that reports a hit and is not named above is cast to a curve here, so a new
    // type with control points needs a case of its own.
    default:
        grabbed = static_cast<const TGPPolyCurvePart *>(part)->CtrlPoints()[size_t(index)];
        break;
    }
    FCorrX = X - grabbed.X;
    FCorrY = Y - grabbed.Y;
    return index;
}

int32_t TGPExtPolygon::HitCurvePartIndex(float X, float Y, int32_t PartIdx) const
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return -1;
    return FParts[size_t(PartIdx)]->HitCurvePartIndex(X, Y);
}

bool TGPExtPolygon::HitStartOrEnd(float X, float Y, int32_t PartIdx) const
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return false;
    return FParts[size_t(PartIdx)]->PsOrPeIsHit(X, Y);
}

bool TGPExtPolygon::PartTypeIs(int32_t PartIdx, TGPPolyPartType PartType) const
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return false;
    return FParts[size_t(PartIdx)]->PartType() == PartType;
}

bool TGPExtPolygon::PartTypeIs(int32_t PartIdx, TGPPolyPartTypes PartTypes) const
{
    if (PartIdx < 0 || PartIdx >= PartCount())
        return false;
    return PartTypes.Contains(FParts[size_t(PartIdx)]->PartType());
}

bool TGPExtPolygon::HatDellung() const
{
    // An outline without a parent is judged as a user form.
    const int32_t kind = FParent ? FParent->ClipForm() : int32_t(esfUserForm);
    return (kind >= 6 && kind <= 18) || (kind >= 113 && kind <= 125)
        || (kind >= 143 && kind <= 146);
}

// ---- Values ----

void TGPExtPolygon::SetValue1(float Value)
{
    FValue1 = Value / 100;
    AdjustToValues();
}

void TGPExtPolygon::SetValue2(float Value)
{
    FValue2 = Value / 100;
    AdjustToValues();
}

void TGPExtPolygon::SetValue3(float Value)
{
    FValue3 = Value / 100;
    AdjustToValues();
}

void TGPExtPolygon::SetValue4(float Value)
{
    FValue4 = Value / 100;
    AdjustToValues();
}

void TGPExtPolygon::SetAlterValues(float Value)
{
    SetAlterValues(Value, Value, Value, Value);
}

// Stores all four values before the routine runs once, so it does not see a mixture of old and new
// ones.
void TGPExtPolygon::SetAlterValues(float Value1, float Value2, float Value3, float Value4)
{
    FValue1 = Value1 / 100;
    FValue2 = Value2 / 100;
    FValue3 = Value3 / 100;
    FValue4 = Value4 / 100;
    AdjustToValues();
}

// Does nothing without a parent, as there is no kind to look up, or if no routine is registered
// for the kind. The path is not rebuilt here, so that is up to the routine.
void TGPExtPolygon::AdjustToValues()
{
    if (!FParent)
        return;
    if (const TAdjustRoutine &routine = AdjustRoutine(FParent->ClipForm()))
        routine(*this);
}

// ---- Generators ----

void TGPExtPolygon::AddRegularPolygon(int32_t Count, float StartAngle)
{
    if (Count < 3)
        return;
    std::vector<TGPPointF> corners;
    // The 90 degrees put the first corner at the bottom for a start angle of 0: four corners come
    // to (0.5, 1), (0, 0.5), (0.5, 0) and (1, 0.5).
    for (int32_t k = 0; k < Count; ++k)
        corners.push_back(CirclePoint(0.5, double(StartAngle) + 90.0 + k * 360.0 / Count));
    for (int32_t k = 0; k < Count; ++k)
        Add(std::make_unique<TGPPolyBezier3Part>(corners[size_t(k)],
                                                 corners[size_t((k + 1) % Count)], this));
}

void TGPExtPolygon::AddStar(int32_t Count, float StartAngle)
{
    if (Count < 2)
        return;
    // A larger FDellung gives deeper notches: 0.5 gives an inner radius of 0.35 and 0.7 gives
    // 0.25, while at 0.2 it equals the outer radius of 0.5.
    const double inner = (1.0 - double(FDellung) + 0.2) * 0.5;
    const double h = 360.0 / (2.0 * Count);
    const double start = double(StartAngle) - 90.0;
    const TGPPointF first = CirclePoint(0.5, start);
    TGPPointF outer = first;
    for (int32_t k = 0; k < Count; ++k) {
        const double a = start + 2 * h * k;
        const TGPPointF in = CirclePoint(inner, a + h);
        // The last line ends on the stored first point instead of a newly computed one, because
        // rounding after a full turn could leave a gap that JoinsPrevious would take for a break.
        const TGPPointF next = k + 1 == Count ? first : CirclePoint(0.5, a + 2 * h);
        Add(std::make_unique<TGPPolyLinePart>(outer, in, this));
        Add(std::make_unique<TGPPolyLinePart>(in, next, this));
        outer = next;
    }
    // Half the side of the square that fits into the inner circle: a radius of 0.35 gives about
    // 0.247, so the inner rectangle runs from about 0.253 to 0.747.
    const float d = float(inner * (M_SQRT2 / 2));
    SetInnerRect(GpPt(0.5f - d, 0.5f - d), GpPt(0.5f + d, 0.5f + d));
}

// Each tooth takes four lines: its top, the way down, the root and the way up to the next tooth.
// FDellung sets the depth as in AddStar, and fewer than two teeth add nothing.
void TGPExtPolygon::AddToothed(int32_t Count, float StartAngle, bool SawBlade)
{
    if (Count < 2)
        return;
    const double inner = (1.0 - double(FDellung) + 0.2) * 0.5;
    const double p = 360.0 / Count;
    const double w = 0.33 * p;
    const double g0 = double(StartAngle) - 90.0 - w / 2;
    // With 12 teeth the pitch is 30 degrees and each flat is 9.9 wide, the first top running from
    // -4.95 to 4.95 about the start direction. For the gear the root lies midway, from 10.05 to
    // 19.95, which makes equal flanks. For the saw it starts at 25.05, the angle where the next
    // tooth begins, so the way up leans back.
    const double l0 = SawBlade ? g0 + p : double(StartAngle) - 90.0 + p / 2 - w / 2;
    const TGPPointF first = CirclePoint(0.5, g0);
    TGPPointF lead = first;
    for (int32_t k = 0; k < Count; ++k) {
        const double g = g0 + k * p;
        const double l = l0 + k * p;
        const TGPPointF topEnd = CirclePoint(0.5, g + w);
        const TGPPointF rootStart = CirclePoint(inner, l);
        const TGPPointF rootEnd = CirclePoint(inner, l + w);
        const TGPPointF next = k + 1 == Count ? first : CirclePoint(0.5, g + p);
        Add(std::make_unique<TGPPolyLinePart>(lead, topEnd, this));
        Add(std::make_unique<TGPPolyLinePart>(topEnd, rootStart, this));
        Add(std::make_unique<TGPPolyLinePart>(rootStart, rootEnd, this));
        Add(std::make_unique<TGPPolyLinePart>(rootEnd, next, this));
        lead = next;
    }
    const float d = float(inner * (M_SQRT2 / 2));
    SetInnerRect(GpPt(0.5f - d, 0.5f - d), GpPt(0.5f + d, 0.5f + d));
}

void TGPExtPolygon::AddGearWheel(int32_t Count, float StartAngle)
{
    AddToothed(Count, StartAngle, false);
}

void TGPExtPolygon::AddSawBlade(int32_t Count, float StartAngle)
{
    AddToothed(Count, StartAngle, true);
}

void TGPExtPolygon::SetInnerRect(const TGPPointF &TopLeft, const TGPPointF &BottomRight)
{
    FInnerRect
        = TGPRectF {TopLeft.X, TopLeft.Y, BottomRight.X - TopLeft.X, BottomRight.Y - TopLeft.Y};
}

// Index1 gives the top left corner and Index2 the bottom right one, each from the middle of its
// part. An index out of range raises through Part.
void TGPExtPolygon::SetInnerRectByParts(int32_t Index1, int32_t Index2)
{
    SetInnerRect(PartMidPoint(*Part(Index1)), PartMidPoint(*Part(Index2)));
}

// Moves each side of the unit square inwards to the innermost point of the parts in its list: if a
// left part reaches x 0.2, the rectangle starts at 0.2. A side whose list is empty stays at 0 or
// 1.
void TGPExtPolygon::CalcInnerRect()
{
    auto sidePoints = [this](const TIntegerDynArray &list) {
        TGPGraphicsPath path(FillModeAlternate);
        for (int32_t index : list)
            if (index >= 0 && index < PartCount())
                path.AddPath(FParts[size_t(index)]->Path(), true);
        path.Flatten(nullptr, 0.05f);
        return path.PathPoints();
    };
    float left = 0, top = 0, right = 1, bottom = 1;
    for (const TGPPointF &p : sidePoints(FLLParts))
        left = std::max(left, p.X);
    for (const TGPPointF &p : sidePoints(FTLParts))
        top = std::max(top, p.Y);
    for (const TGPPointF &p : sidePoints(FRLParts))
        right = std::min(right, p.X);
    for (const TGPPointF &p : sidePoints(FBLParts))
        bottom = std::min(bottom, p.Y);
    FInnerRect = TGPRectF {left, top, right - left, bottom - top};
}

// ---- Copy and stream ----

void TGPExtPolygon::Copy(const TGPExtPolygon &Source)
{
    // Copying onto itself has to stop here, because clearing FParts would destroy the parts about
    // to be cloned.
    if (&Source == this)
        return;
    FValue1 = Source.FValue1;
    FValue2 = Source.FValue2;
    FValue3 = Source.FValue3;
    FValue4 = Source.FValue4;
    FDellung = Source.FDellung;
    FInnerRect = Source.FInnerRect;
    FDeformKind = Source.FDeformKind;
    FTLParts = Source.FTLParts;
    FRLParts = Source.FRLParts;
    FBLParts = Source.FBLParts;
    FLLParts = Source.FLLParts;
    FParts.clear();
    // The clones are made with this outline as their owner. The parent and the grab distance are
    // not taken from the source.
    for (const auto &part : Source.FParts)
        FParts.push_back(part->Clone(this));
    RebuildPath(Scale());
}

// Reads into locals and changes the members only after all checks have passed, so a raised error
// leaves the outline as it was. The order of the fields must match Write; the four values are not
// in the stream.
void TGPExtPolygon::Read(TReader &Reader)
{
    const float dellung = float(Reader.ReadFloat());
    TGPRectF inner;
    inner.X = float(Reader.ReadFloat());
    inner.Y = float(Reader.ReadFloat());
    inner.Width = float(Reader.ReadFloat());
    inner.Height = float(Reader.ReadFloat());
    const int32_t deformKind = Reader.ReadInteger();
    TIntegerDynArray lists[4];
    for (TIntegerDynArray &list : lists)
        list = ReadIndexList(Reader);
    const int32_t partCount = Reader.ReadInteger();
    CheckCount(Reader, partCount, PartBytes);
    std::vector<std::unique_ptr<TGPPolyBasisPart>> parts;
    parts.reserve(size_t(std::min(partCount, ReserveLimit)));
    for (int32_t i = 0; i < partCount; ++i) {
        // The type is read here and the rest by ReadPolyPart, so each part has to write its type
        // first.
        const int32_t type = Reader.ReadInteger();
        parts.push_back(ReadPolyPart(Reader, type, this));
    }
    // Can only be checked once the number of parts is known, as the lists come before it in the
    // stream. Each entry must name an existing part.
    for (const TIntegerDynArray &list : lists)
        for (int32_t index : list)
            if (index < 0 || index >= partCount)
                RaiseInvalidValue();
    FDellung = dellung;
    FInnerRect = inner;
    FDeformKind = TGPExtDeformKind(deformKind);
    FTLParts = std::move(lists[0]);
    FRLParts = std::move(lists[1]);
    FBLParts = std::move(lists[2]);
    FLLParts = std::move(lists[3]);
    FParts = std::move(parts);
    RebuildPath(Scale());
}

void TGPExtPolygon::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FDellung);
    Writer.WriteFloat(FInnerRect.X);
    Writer.WriteFloat(FInnerRect.Y);
    Writer.WriteFloat(FInnerRect.Width);
    Writer.WriteFloat(FInnerRect.Height);
    Writer.WriteInteger(int32_t(FDeformKind));
    // The order of the four lists is part of the format; Read assigns them by position.
    for (const TIntegerDynArray *list : {&FTLParts, &FRLParts, &FBLParts, &FLLParts})
        WriteIndexList(Writer, *list);
    Writer.WriteInteger(PartCount());
    for (const auto &part : FParts)
        part->Write(Writer);
}

} // namespace opv
