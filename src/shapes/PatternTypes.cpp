/*
 * Keeps the table of pattern kinds, reads, copies and writes patterns through it, and holds the
 * grid walk and path routines that the motif kinds draw with. RegisterPatternKinds has to fill the
 * table first, because loading and cloning look up a kind's makers there by its type number. A
 * repeating pattern draws in one of two ways, both fed by the same walk over motif centres: either
 * each motif is painted with its own fills, or the motifs are gathered into one path that clips a
 * given fill. The star and thread helpers at the end depend only on their arguments and, for
 * threads, on the shared random generator.
 */
#include "shapes/PatternTypes.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/TypedStream.h"
#include "gdiplus/GPOneThreadPaint.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/FillTypes.h"
#include "shapes/MotifStamps.h"

#include <QImage>

#include <algorithm>
#include <array>
#include <cmath>

namespace opv {

namespace {

// The table is a local static, so it is constructed on the first call and a registration made
// during start-up cannot reach it too early.
std::array<TPatternKindMakers, PatternTypeCount> &PatternKindMakers()
{
    static std::array<TPatternKindMakers, PatternTypeCount> makers;
    return makers;
}

// A step count as a whole number that cannot overflow; the motif bound ends the walk long before.
int64_t GridStepCount(double Steps)
{
    constexpr double limit = 9.0e15;
    // The negated test also sends NaN to 0. The clamp below it matters because converting a double
    // beyond the int64_t range is undefined.
    if (!(Steps > 0))
        return 0;
    return int64_t(std::min(Steps, limit));
}

} // namespace

// A second registration replaces the first. Slot 0 can never be filled; Load and Clone answer
// ptNone before they look at the table.
void RegisterPatternKind(TPatternType Kind, TPatternKindMakers Makers)
{
    if (Kind != ptNone && Kind < PatternTypeCount)
        PatternKindMakers()[Kind] = std::move(Makers);
}

TPatternBasic *MakeNoPattern()
{
    return new TPatternBasic(ptNone, false);
}

// ---------------------------------------------------------------------------------------------
// TPatternBasic

TPatternBasic::TPatternBasic(TPatternType PatternType, bool CanFill)
    : FPatternType(PatternType)
    , FCanPatternFill(CanFill)
{
}

TPatternBasic::~TPatternBasic() = default;

// The type number is consumed here, so a kind's reader starts at the fill flag that follows it.
// Only the low 7 bits count: a stored 129 is taken as 1, ptFlower.
TPatternPtr TPatternBasic::Load(TReader &Reader)
{
    const int32_t type = Reader.ReadInteger() & 0x7F;
    if (type == ptNone)
        return TPatternPtr(NoPattern());
    // What follows a number of no known kind has no known length: reading on would take its
    // values for the ones after it, so the read stops here.
    if (type >= PatternTypeCount)
        throw EReadError(QStringLiteral("Unbekannte Musterart %1 in der Datei.").arg(type));
    const TPatternKindMakers &makers = PatternKindMakers()[type];
    if (!makers.Read)
        throw EReadError(
            QStringLiteral("Die Musterart %1 kann von diesem Programm nicht gelesen werden.")
                .arg(type));
    return makers.Read(Reader);
}

// A kind without a copy maker yields NoPattern, so the result is never null on that path. The
// lookup uses FPatternType, which therefore has to match the real class of the object.
TPatternPtr TPatternBasic::Clone() const
{
    if (FPatternType == ptNone || FPatternType >= PatternTypeCount)
        return TPatternPtr(NoPattern());
    const TPatternKindMakers &makers = PatternKindMakers()[FPatternType];
    return makers.Copy ? makers.Copy(*this) : TPatternPtr(NoPattern());
}

// FPatternType is deliberately not taken over: it was set by the constructor and has to keep
// describing this object's own class.
void TPatternBasic::AssignBase(const TPatternBasic &Source)
{
    FCanPatternFill = Source.FCanPatternFill;
}

void TPatternBasic::Read(TReader &Reader)
{
    FCanPatternFill = Reader.ReadBoolean();
}

void TPatternBasic::Draw(TMyGraphics *, const TGPRectF &) { }

void TPatternBasic::Draw(TMyGraphics *, const TGPRectF &, TFillBasic *) { }

// The order mirrors Load followed by Read. For ptNone the number stands alone, since Load reads
// nothing after a 0; a flag written there would be taken for the next value in the stream.
void TPatternBasic::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FPatternType));
    if (FPatternType != ptNone)
        Writer.WriteBoolean(FCanPatternFill);
}

// ---------------------------------------------------------------------------------------------
// TPatternRepeat

void TPatternRepeat::AssignBase(const TPatternBasic &Source)
{
    TPatternBasic::AssignBase(Source);
    // A source that is not a repeating pattern has no grid, so the current grid values stay as
    // they are.
    if (const auto *repeat = dynamic_cast<const TPatternRepeat *>(&Source)) {
        FOffsetX = repeat->FOffsetX;
        FOffsetY = repeat->FOffsetY;
        FDeltaX = repeat->FDeltaX;
        FDeltaY = repeat->FDeltaY;
        FStagger = repeat->FStagger;
    }
}

// The five grid values follow the base flag in exactly the order Write stores them. Changing one
// side alone shifts every later value in the stream.
void TPatternRepeat::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    FOffsetX = float(Reader.ReadFloat());
    FOffsetY = float(Reader.ReadFloat());
    FDeltaX = float(Reader.ReadFloat());
    FDeltaY = float(Reader.ReadFloat());
    FStagger = Reader.ReadBoolean();
}

void TPatternRepeat::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteFloat(FOffsetX);
    Writer.WriteFloat(FOffsetY);
    Writer.WriteFloat(FDeltaX);
    Writer.WriteFloat(FDeltaY);
    Writer.WriteBoolean(FStagger);
}

void TPatternRepeat::AddMotifPath(const TGPPointF &, TGPGraphicsPath *) { }

void TPatternRepeat::DrawMotif(TMyGraphics *, TGPGraphicsPath *, const TGPPointF &) { }

// With this empty motif the step is the distance alone, so a grid with distances of 0 visits
// nothing.
void TPatternRepeat::GetMotifRect(TGPRectF &Rect)
{
    Rect = TGPRectF {0, 0, 0, 0};
}

std::vector<TGPPointF> TPatternRepeat::MotifCenters(const TGPRectF &OutRect)
{
    std::vector<TGPPointF> centers;
    ForEachMotifCenter(OutRect, [&centers](const TGPPointF &center) { centers.push_back(center); });
    return centers;
}

// Centres start half a motif inside the area, plus the offset, and advance by motif size plus
// distance. For a 100 wide area at 0, a 20 wide motif, distance 5 and no offset, the step is 25,
// x0 is 10 and xEnd is 125; ceil(115 / 25) gives 5 columns at 10, 35, 60, 85 and 110. Indices
// never go below 0, so a positive offset leaves the space before it empty.
void TPatternRepeat::ForEachMotifCenter(const TGPRectF &OutRect,
                                        const std::function<void(const TGPPointF &Center)> &Visit)
{
    TGPRectF motif {0, 0, 0, 0};
    GetMotifRect(motif);
    const double stepX = double(motif.Width) + FDeltaX;
    const double stepY = double(motif.Height) + FDeltaY;
    // Written so that a NaN step is refused as well.
    if (!(stepX > 0) || !(stepY > 0))
        return;
    const double x0 = OutRect.X + motif.Width / 2.0 + FOffsetX;
    const double y0 = OutRect.Y + motif.Height / 2.0 + FOffsetY;
    const double xEnd = double(OutRect.X) + OutRect.Width + stepX;
    const double yEnd = double(OutRect.Y) + OutRect.Height + stepY;
    // An infinite or NaN offset, area or size would make the index arithmetic below meaningless,
    // so such a grid has no centres.
    if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(xEnd) || !std::isfinite(yEnd))
        return;
    // A staggered row uses every second place, and odd rows begin one step to the left. With step
    // 25 and x0 10, even rows stand at 10, 60, 110 and odd rows at -15, 35, 85.
    const double rowStep = FStagger ? 2 * stepX : stepX;
    // A motif reaches at most its own size from its centre; one step more keeps a safe margin.
    const double firstVisibleY = double(OutRect.Y) - motif.Height - stepY;
    const double firstVisibleX = double(OutRect.X) - motif.Width - rowStep;
    const int64_t rowCount = GridStepCount(std::ceil((yEnd - y0) / stepY));
    // The walk jumps to the first useful row but keeps the row's true index, because its parity
    // decides the stagger below; counting from 0 again could shift the pattern sideways as the
    // offset changes. Columns skip likewise: with step 25, motif 20 and offset -1000, x0 is -990
    // and floor(945 / 25) starts at column 37, x = -65.
    int64_t row = GridStepCount(std::floor((firstVisibleY - y0) / stepY));
    int64_t visited = 0;
    for (; row < rowCount; ++row) {
        const double y = y0 + double(row) * stepY;
        // The count comes from a rounded division, so the position itself is checked once more.
        if (!(y < yEnd))
            break;
        const double start = (FStagger && row % 2 != 0) ? x0 - stepX : x0;
        const int64_t columnCount = GridStepCount(std::ceil((xEnd - start) / rowStep));
        int64_t column = GridStepCount(std::floor((firstVisibleX - start) / rowStep));
        for (; column < columnCount; ++column) {
            const double x = start + double(column) * rowStep;
            if (!(x < xEnd))
                break;
            // The count runs across all rows, and reaching the limit ends the whole walk, not just
            // the current row.
            if (++visited > MaxMotifsPerDrawing)
                return;
            Visit(TGPPointF {float(x), float(y)});
        }
    }
}

// The walk comes in as a function, so a kind may place its motifs by something other than the
// grid. One scratch path is lent to every DrawMotif call and is not emptied here between them.
void TPatternRepeat::DrawMotifs(TMyGraphics *Graphics, const TMotifWalk &Walk)
{
    TGPGraphicsPath scratch(FillModeAlternate);
    if (!MotifsAlike()) {
        Walk([&](const TGPPointF &Point) { DrawMotif(Graphics, &scratch, Point); });
        return;
    }
    // The stamps hold callbacks that refer to scratch, so scratch is declared first and destroyed
    // last.
    TMotifStamps stamps(
        *Graphics, MotifOutlineWidth(),
        [this, &scratch](TMyGraphics *On, const TGPPointF &Point) {
            DrawMotif(On, &scratch, Point);
        },
        [this](const TGPPointF &Point, TGPGraphicsPath *Path) { AddMotifPath(Point, Path); });
    Walk([&stamps](const TGPPointF &Point) { stamps.Draw(Point); });
    stamps.Finish();
}

void TPatternRepeat::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // Hundreds of motifs of a few mid-sized fills each: none is worth handing its parts to other
    // threads.
    PaintInOneThread(*Graphics, [this, Graphics, &OutRect] {
        DrawMotifs(Graphics, [this, &OutRect](const TMotifVisit &Visit) {
            ForEachMotifCenter(OutRect, Visit);
        });
    });
}

// All motifs go into one path and the fill is painted once over the whole area, so it runs on
// across the motifs instead of starting anew in each. In alternate mode a spot covered by two
// motifs counts as outside.
void TPatternRepeat::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (!FillBasic)
        return;
    TGPGraphicsPath motifs(FillModeAlternate);
    ForEachMotifCenter(OutRect, [&](const TGPPointF &center) { AddMotifPath(center, &motifs); });
    // Created before the clip is set, so that the state it keeps is the one without the motifs.
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(&motifs, CombineModeIntersect);
    FillBasic->Fill(Graphics, OutRect, false);
}

} // namespace opv

namespace opv {

namespace {

// Y is subtracted because it grows downwards on the drawing: centre (100, 100), radius 50 and 90
// degrees give (100, 50).
TGPPointF StarPoint(const TGPPointF &Center, double Radius, double AngleDeg)
{
    const double radians = AngleDeg * M_PI / 180.0;
    return TGPPointF {float(Center.X + Radius * std::cos(radians)),
                      float(Center.Y - Radius * std::sin(radians))};
}

} // namespace

// Schaerfe is a percentage: 0 puts the inner radius on the outer one, 100 at the centre. Each side
// is one curve from tip to tip whose two control points coincide, so it bends towards the inner
// radius without reaching it. Count 5, Size 100 and Schaerfe 40 give radii 50 and 30 and a step of
// 72 degrees; the middle of a side lies about 32.6 from the centre.
void AddConcaveStarPath(const TGPPointF &Center,
                        TGPGraphicsPath *Path,
                        int32_t Count,
                        float Size,
                        float Drehung,
                        float Schaerfe)
{
    // Besides the null path this keeps the division by Count below from meeting 0.
    if (Count < 1 || !Path)
        return;
    const double outer = Size / 2.0;
    const double inner = outer * (100.0 - Schaerfe) / 100.0;
    const double step = 360.0 / Count;
    const double first = 90.0 + Drehung;
    Path->StartFigure();
    for (int32_t k = 0; k < Count; ++k) {
        const double angle = first + k * step;
        const TGPPointF control = StarPoint(Center, inner, angle + step / 2);
        Path->AddBezier(StarPoint(Center, outer, angle), control, control,
                        StarPoint(Center, outer, angle + step));
    }
    Path->CloseFigure();
}

// Each point takes two curves, tip to dent and dent to next tip. Abrundung is a plain factor of
// the outer radius, not a percentage like Schaerfe: Size 100 and 0.2 give handles 10 long, and 0
// gives straight sides.
void AddRoundStarPath(const TGPPointF &Center,
                      TGPGraphicsPath *Path,
                      int32_t Count,
                      float Size,
                      float Drehung,
                      float Schaerfe,
                      float Abrundung)
{
    if (Count < 1 || !Path)
        return;
    const double outer = Size / 2.0;
    const double inner = outer * (100.0 - Schaerfe) / 100.0;
    const double handle = outer * Abrundung;
    const double step = 360.0 / Count;
    // Directions here run clockwise, as Y is added, unlike the angles of StarPoint.
    const auto handlePoint = [&](const TGPPointF &from, double directionDeg) {
        const double radians = directionDeg * M_PI / 180.0;
        return TGPPointF {float(from.X + handle * std::cos(radians)),
                          float(from.Y + handle * std::sin(radians))};
    };
    // The start handle points forward along the tangent and the end handle backward. At the top,
    // angle 90, they point to 180 (left) and 0 (right), so neighbouring curves meet in one line
    // and the tips come out round.
    const auto addSegment
        = [&](double startAngle, double startRadius, double endAngle, double endRadius) {
              const TGPPointF start = StarPoint(Center, startRadius, startAngle);
              const TGPPointF end = StarPoint(Center, endRadius, endAngle);
              Path->AddBezier(start, handlePoint(start, 270.0 - startAngle),
                              handlePoint(end, 90.0 - endAngle), end);
          };
    Path->StartFigure();
    for (int32_t k = 0; k < Count; ++k) {
        const double angle = 90.0 + Drehung + k * step;
        addSegment(angle, outer, angle + step / 2, inner);
        addSegment(angle + step / 2, inner, angle + step, outer);
    }
    Path->CloseFigure();
}

// The smaller star's tips reach halfway between the two radii and are turned into the dents of the
// big one. Size 100 and Schaerfe 40 give radii 50 and 30, so the small star gets radius 40, that
// is Size 80; with Count 5 it is turned by 36 degrees.
void AddXmasStarPath(const TGPPointF &Center,
                     TGPGraphicsPath *Path,
                     int32_t Count,
                     float Size,
                     float Drehung,
                     float Schaerfe)
{
    if (Count < 1 || !Path)
        return;
    const double outer = Size / 2.0;
    const double inner = outer * (100.0 - Schaerfe) / 100.0;
    const double smallOuter = inner + (outer - inner) * 0.5;
    TGPGraphicsPath big(FillModeWinding);
    AddConcaveStarPath(Center, &big, Count, Size, Drehung, Schaerfe);
    TGPGraphicsPath merged(FillModeWinding);
    AddConcaveStarPath(Center, &merged, Count, float(2 * smallOuter),
                       float(Drehung + 180.0 / Count), Schaerfe);
    merged.AddPath(&big, false);
    // The union is formed in a local path, so figures the caller already has in Path are not
    // merged with the star.
    merged.Outline(nullptr, 0.25f);
    Path->AddPath(&merged, false);
}

// Wrapping carries a thread that leaves one edge in again at the opposite one, so the picture
// tiles without a cut. At width 256, X = -3 becomes 253 and 260 becomes 4.
void ThreadPixelProc(int32_t X, int32_t Y, TThreadPixelData &Data)
{
    QImage *bitmap = Data.Bitmap;
    if (!bitmap || bitmap->isNull())
        return;
    const int32_t width = bitmap->width();
    const int32_t height = bitmap->height();
    if (X < 0)
        X += width;
    else if (X >= width)
        X -= width;
    if (Y < 0)
        Y += height;
    else if (Y >= height)
        Y -= height;
    // The wrap is done once, as the walk never leaves the picture by more than its size; a point
    // still outside is dropped rather than written past the picture.
    if (X < 0 || X >= width || Y < 0 || Y >= height)
        return;
    // The random alpha replaces the one in Data.Color, and setPixel overwrites what was there, so
    // crossing threads do not blend.
    const uint32_t alpha = 128u + uint32_t(TRandom::Next(127));
    bitmap->setPixel(X, Y, (Data.Color & 0x00FFFFFFu) | (alpha << 24));
}

// From (0, 0) to (4, 2) there are 4 steps: (0, 0), (1, 0), (2, 1), (3, 2), with 0.5 rounded to 0
// and 1.5 to 2. Equal end points give no steps, hence no division by 0 and no plot.
void WalkLine(int32_t X1,
              int32_t Y1,
              int32_t X2,
              int32_t Y2,
              const std::function<void(int32_t X, int32_t Y)> &Plot)
{
    // Widened before subtracting, since the difference of two int32_t values may not fit in one.
    const int64_t dx = int64_t(X2) - X1;
    const int64_t dy = int64_t(Y2) - Y1;
    const int64_t steps = std::max(std::abs(dx), std::abs(dy));
    for (int64_t i = 0; i < steps; ++i) {
        // Each point is the nearest pixel of the exact line, halves to even.
        const double t = double(i) / double(steps);
        Plot(int32_t(std::nearbyint(X1 + t * double(dx))),
             int32_t(std::nearbyint(Y1 + t * double(dy))));
    }
}

// Rejection sampling: a random pixel is kept with a chance of (byte + 1) / 256, so 255 is always
// taken, 127 half the time and 0 still once in 256.
bool RandomBrightPixel(const QImage &Bitmap, const TGPPointF &Offset, TGPPointF &Point)
{
    if (Bitmap.isNull() || Bitmap.width() < 1 || Bitmap.height() < 1)
        return false;
    int32_t column = 0;
    int32_t row = 0;
    for (int32_t attempt = 1; attempt <= 6; ++attempt) {
        column = TRandom::Next(Bitmap.width());
        row = TRandom::Next(Bitmap.height());
        // The sixth pixel is taken untested, so even a black map gives a point after a bounded
        // number of tries.
        if (attempt == 6)
            break;
        // The first byte of a pixel of a 24-bit scan line is its blue.
        const int32_t firstByte = qBlue(Bitmap.pixel(column, row));
        if (TRandom::Next(256) <= firstByte)
            break;
    }
    Point = TGPPointF {float(column) + Offset.X, float(row) + Offset.Y};
    return true;
}

} // namespace opv

namespace opv {

namespace {

// TKind needs a constructor from a reader and one from a TPatternBasic. Source keeps its base type
// here so that the latter is chosen; the copy constructor is deleted in the base.
template<class TKind> TPatternKindMakers PatternMakersOf()
{
    return {[](TReader &Reader) { return TPatternPtr(new TKind(Reader)); },
            [](const TPatternBasic &Source) {
                return TPatternPtr(new TKind(Source));
            }};
}

} // namespace

// Each call fills its own slot, so the order is free. Until this has run, Load throws for every
// kind but ptNone and Clone gives NoPattern, unless a kind was registered separately.
void RegisterPatternKinds()
{
    RegisterShapeAndPicturePatternKinds();
    RegisterPatternKind(ptFlower, PatternMakersOf<TPatternFlower>());
    RegisterPatternKind(ptStar, PatternMakersOf<TPatternStar>());
    RegisterPatternKind(ptCircles, PatternMakersOf<TPatternCircles>());
    RegisterPatternKind(ptRays, PatternMakersOf<TPatternRays>());
    RegisterPatternKind(ptStripes, PatternMakersOf<TPatternStripes>());
    RegisterPatternKind(ptThreads, PatternMakersOf<TPatternThreads>());
    RegisterPatternKind(ptTiles, PatternMakersOf<TPatternTiles>());
    RegisterPatternKind(ptVichy, PatternMakersOf<TPatternVichy>());
    RegisterPatternKind(ptTartan, PatternMakersOf<TPatternTartan>());
    RegisterPatternKind(ptQuadrate, PatternMakersOf<TPatternQuadrate>());
    RegisterPatternKind(ptKonfetti, PatternMakersOf<TPatternKonfetti>());
}

} // namespace opv
