/*
 * Draws stars of several types, either as one motif repeated by the base class or scattered at
 * random over an area. In repeat mode the base class is given the motif's size and path from the
 * largest settings of the chosen type. In scatter mode Draw first has the stars placed for its
 * rectangle: each takes random values between the bounds of its type and looks for a free spot,
 * guided by a map of light and dark. The stars are kept and drawn again until the rectangle
 * changes or Verteilen drops them. The outline pens exist just for the length of a drawing, so
 * they must be made before a motif is filled.
 */
#include "shapes/PatternTypes_XmasStar.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiBlendFills.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/LineStyle.h"
#include "shapes/FillTypes.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes_Shapes.h"
#include "shapes/PatternTypes_Shared.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace opv {

using namespace pattern_detail;

namespace {

// A whole number between two bounds, both included.
int32_t XmasRandomInteger(int32_t A, int32_t B)
{
    // Equal bounds take no draw from the generator.
    if (A == B)
        return A;
    // The bounds may come in either order: 7 and 4 give a span of 4 and results from 4 to 7. The
    // sum is done in 64 bits because the distance between two 32-bit numbers can exceed 32 bits;
    // such a span is cut to the largest range the generator's argument can hold.
    const int64_t span = std::abs(int64_t(B) - int64_t(A)) + 1;
    const int32_t range = int32_t(std::min<int64_t>(span, std::numeric_limits<int32_t>::max()));
    return int32_t(std::min(A, B) + int64_t(TRandom::Next(range)));
}

// A value from the lower bound in whole steps across the distance taken to the nearest whole
// number, so that it may pass the upper bound by up to half a step.
float XmasRandomSingle(float A, float B)
{
    if (A == B)
        return A;
    // Bounds of 75 and 120 give 75, 76 and so on up to 120. Bounds of 0 and 1.5 have a span
    // rounded to 2 and give 0, 1 or 2. A distance that rounds to 0 yields the lower bound.
    const double span = std::nearbyint(std::abs(double(B) - double(A)));
    if (!std::isfinite(span))
        return A;
    const double range = std::min(span + 1, double(std::numeric_limits<int32_t>::max()));
    return float(std::min(A, B) + TRandom::Next(int32_t(range)));
}

// The outline of a star of the given type; none for a size or a number that cannot be drawn.
void AddXmasStarTypePath(TGPGraphicsPath *Path,
                         TPatternWeihSternTyp Typ,
                         const TGPPointF &Center,
                         int32_t Spitzen,
                         float Groesse,
                         float Drehung,
                         float Schaerfe,
                         float Abrundung)
{
    const int32_t points = std::min(Spitzen, TPatternXmasStar::MaxPoints);
    // Far beyond any sheet a star only costs: its curves would be cut into ever more pieces.
    Groesse = std::min(Groesse, TPatternXmasStar::MaxStarSize);
    // Written as a negated comparison so that a size that is not a number is refused along with
    // zero and negative ones. The path is then left as it was; otherwise the outline is added to
    // what it already holds.
    if (points < 1 || !(Groesse > 0) || !std::isfinite(Drehung) || !std::isfinite(Schaerfe)
        || !std::isfinite(Abrundung) || !std::isfinite(Center.X) || !std::isfinite(Center.Y))
        return;
    switch (Typ) {
    case pwtWeihnachts:
        AddXmasStarPath(Center, Path, points, Groesse, Drehung, Schaerfe);
        break;
    case pwtAbgerundet:
        AddRoundStarPath(Center, Path, points, Groesse, Drehung, Schaerfe, Abrundung);
        break;
    case pwtKonkav:
        AddConcaveStarPath(Center, Path, points, Groesse, Drehung, Schaerfe);
        break;
    }
}

double XmasCenterDistance(const TPatternXmasStarInfo &A, const TPatternXmasStarInfo &B)
{
    return std::hypot(double(A.FCenter.X) - B.FCenter.X, double(A.FCenter.Y) - B.FCenter.Y);
}

// The square a star's fill is laid over, no larger than the largest star drawn.
TGPRectF XmasStarSquare(const TGPPointF &Center, float Size)
{
    // A star of size 100 at (200, 200) gets the square from (150, 150) to (250, 250), if the limit
    // allows that size.
    Size = std::min(Size, TPatternXmasStar::MaxStarSize);
    return TGPRectF {Center.X - Size / 2, Center.Y - Size / 2, Size, Size};
}

// The pens of the star types for one drawing, freed however the drawing ends.
class TXmasPensRelease
{
public:
    // The types are borrowed, not owned, and must outlive this object.
    explicit TXmasPensRelease(std::initializer_list<TPatternXmasStarTypeInfo *> Types)
        : FTypes(Types)
    {
        for (TPatternXmasStarTypeInfo *type : FTypes)
            type->CreatePen();
    }
    ~TXmasPensRelease()
    {
        for (TPatternXmasStarTypeInfo *type : FTypes)
            type->FreePen();
    }
    // A copy would free the pens at its own end, while the first holder's drawing might still need
    // them.
    TXmasPensRelease(const TXmasPensRelease &) = delete;
    TXmasPensRelease &operator=(const TXmasPensRelease &) = delete;

private:
    std::vector<TPatternXmasStarTypeInfo *> FTypes;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// TPatternXmasStarTypeInfo

TPatternXmasStarTypeInfo::TPatternXmasStarTypeInfo(ARGB Color1, ARGB Color2)
    : FLine(std::make_unique<TLineStyle>(Color1, 2, edsSolid, false))
    , FFill(std::make_unique<TPatternFill>(bfToOuter, Color1, Color2))
{
}

// The delegation creates the line and the fill first, since Read works through their pointers.
TPatternXmasStarTypeInfo::TPatternXmasStarTypeInfo(TReader &Reader)
    : TPatternXmasStarTypeInfo(0xFF000000, 0xFFFFFFFF)
{
    Read(Reader);
}

// Line and fill are duplicated, so changes to one type do not reach its copy. The pen is left out,
// as CreatePen makes one for each drawing.
TPatternXmasStarTypeInfo::TPatternXmasStarTypeInfo(const TPatternXmasStarTypeInfo &Source)
    : FSpitzenMin(Source.FSpitzenMin)
    , FSpitzenMax(Source.FSpitzenMax)
    , FSizeMin(Source.FSizeMin)
    , FSizeMax(Source.FSizeMax)
    , FAngleMin(Source.FAngleMin)
    , FAngleMax(Source.FAngleMax)
    , FSharpMin(Source.FSharpMin)
    , FSharpMax(Source.FSharpMax)
    , FAbrundung(Source.FAbrundung)
    , FLine(std::make_unique<TLineStyle>(*Source.FLine))
    , FFill(std::make_unique<TPatternFill>(*Source.FFill))
    , FBlendCenter(Source.FBlendCenter)
    , FBlendReverse(Source.FBlendReverse)
{
}

TPatternXmasStarTypeInfo::~TPatternXmasStarTypeInfo() = default;

// Fill, line and numbers must come in the order in which Write puts them; a value added to one
// method has to be added to the other at the same place.
void TPatternXmasStarTypeInfo::Read(TReader &Reader)
{
    FFill->Read(Reader);
    FLine->Read(Reader);
    FSpitzenMin = Reader.ReadInteger();
    FSpitzenMax = Reader.ReadInteger();
    FSizeMin = float(Reader.ReadFloat());
    FSizeMax = float(Reader.ReadFloat());
    FAngleMin = float(Reader.ReadFloat());
    FAngleMax = float(Reader.ReadFloat());
    FSharpMin = float(Reader.ReadFloat());
    FSharpMax = float(Reader.ReadFloat());
    FAbrundung = float(Reader.ReadFloat());
    FBlendCenter = Reader.ReadBoolean();
    FBlendReverse = Reader.ReadBoolean();
}

void TPatternXmasStarTypeInfo::Write(TWriter &Writer) const
{
    FFill->Write(Writer);
    FLine->Write(Writer);
    Writer.WriteInteger(FSpitzenMin);
    Writer.WriteInteger(FSpitzenMax);
    Writer.WriteFloat(FSizeMin);
    Writer.WriteFloat(FSizeMax);
    Writer.WriteFloat(FAngleMin);
    Writer.WriteFloat(FAngleMax);
    Writer.WriteFloat(FSharpMin);
    Writer.WriteFloat(FSharpMax);
    Writer.WriteFloat(FAbrundung);
    Writer.WriteBoolean(FBlendCenter);
    Writer.WriteBoolean(FBlendReverse);
}

// The pen is made from the line style as it is now, so a change to the style during a drawing does
// not show before the next CreatePen.
void TPatternXmasStarTypeInfo::CreatePen()
{
    FLinePen = PenOf(*FLine);
}

void TPatternXmasStarTypeInfo::FreePen()
{
    FLinePen.reset();
}

// ---------------------------------------------------------------------------------------------
// TPatternXmasStarInfo

TPatternXmasStarInfo::TPatternXmasStarInfo(TPatternWeihSternTyp Typ)
    : FSternTyp(Typ)
    , FPath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
}

TPatternXmasStarInfo::TPatternXmasStarInfo(const TPatternXmasStarInfo &Source)
    : FSternTyp(Source.FSternTyp)
    , FCenter(Source.FCenter)
    , FGroesse(Source.FGroesse)
    , FSpitzen(Source.FSpitzen)
    , FDrehung(Source.FDrehung)
    , FSchaerfe(Source.FSchaerfe)
    , FAbrundung(Source.FAbrundung)
    , FPath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
    // The outline is appended to the new, empty path, so each star owns its path and can reset it
    // without touching the source.
    FPath->AddPath(Source.FPath.get(), false);
}

// The type comes first in the stream and is read in the initialiser list, before the values in the
// body. The outline is not stored but rebuilt from these values at the end.
TPatternXmasStarInfo::TPatternXmasStarInfo(TReader &Reader)
    : FSternTyp(ReadOrdinal(Reader, pwtKonkav))
    , FPath(std::make_unique<TGPGraphicsPath>(FillModeAlternate))
{
    FCenter.X = float(Reader.ReadFloat());
    FCenter.Y = float(Reader.ReadFloat());
    FGroesse = float(Reader.ReadFloat());
    FSpitzen = Reader.ReadInteger();
    FDrehung = float(Reader.ReadFloat());
    FSchaerfe = float(Reader.ReadFloat());
    FAbrundung = float(Reader.ReadFloat());
    UpdatePath();
}

TPatternXmasStarInfo::~TPatternXmasStarInfo() = default;

// Scale changes the size alone; the centre stays where it is.
void TPatternXmasStarInfo::GetPath(TGPGraphicsPath *Path, float Scale) const
{
    AddXmasStarTypePath(Path, FSternTyp, FCenter, FSpitzen, Scale * FGroesse, FDrehung, FSchaerfe,
                        FAbrundung);
}

void TPatternXmasStarInfo::UpdatePath()
{
    // GetPath adds to a path, so without the reset the old outline would remain beside the new
    // one.
    FPath->Reset();
    GetPath(FPath.get(), 1);
}

// Shrinks this star to clear the given ones, keeping 1.2 times the sum of the radii between
// centres. With radii 50 and 40 and a distance of 100 the excess is 108 - 100 = 8: the size falls
// from 100 to 84 and the radius to 42, and 82 * 1.2 = 98.4 now fits. A refusal may come after an
// earlier star has already reduced the radius, so the caller must choose a new size before trying
// again.
bool TPatternXmasStarInfo::ShrinkIsOK(const std::vector<const TPatternXmasStarInfo *> &ErrorStars,
                                      float MinSize)
{
    for (const TPatternXmasStarInfo *other : ErrorStars) {
        const double excess
            = (double(other->Radius()) + Radius()) * 1.2 - XmasCenterDistance(*this, *other);
        if (!(excess > 0) || double(FGroesse) - 2 * excess < MinSize)
            return false;
        SetRadius(float(Radius() - excess));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// TPatternXmasStar

TPatternXmasStar::TPatternXmasStar()
    : TPatternRepeat(ptXmasStar, true)
{
    FStagger = true;
    SetDefaultTypes();
}

// The default constructor fills FTypes first, because Read calls into each entry.
TPatternXmasStar::TPatternXmasStar(TReader &Reader)
    : TPatternXmasStar()
{
    Read(Reader);
}

// A source of another kind leaves the defaults in place. The types and stars of a star pattern are
// duplicated one by one, so neither pattern shares them with the other.
TPatternXmasStar::TPatternXmasStar(const TPatternBasic &Source)
    : TPatternXmasStar()
{
    const auto *stars = dynamic_cast<const TPatternXmasStar *>(&Source);
    if (!stars)
        return;
    AssignBase(Source);
    for (size_t i = 0; i < FTypes.size(); ++i)
        FTypes[i] = std::make_unique<TPatternXmasStarTypeInfo>(*stars->FTypes[i]);
    FDoRepeat = stars->FDoRepeat;
    FSternTyp = stars->FSternTyp;
    FAnzahlSterne = stars->FAnzahlSterne;
    FSternArten = stars->FSternArten;
    FVerteilMuster = stars->FVerteilMuster;
    FVerteilInverse = stars->FVerteilInverse;
    FVollstaendig = stars->FVollstaendig;
    for (const std::unique_ptr<TPatternXmasStarInfo> &star : stars->FRandomStars)
        FRandomStars.push_back(std::make_unique<TPatternXmasStarInfo>(*star));
}

TPatternXmasStar::~TPatternXmasStar() = default;

void TPatternXmasStar::SetDefaultTypes()
{
    struct TTypeDefaults
    {
        ARGB From, To;
        int32_t Spitzen;
        float SizeMin, SizeMax, Angle, Sharp, Abrundung;
    };
    static constexpr TTypeDefaults defaults[] = {
        {0xFFC0C0C0, 0xFFF5F5F5, 4, 100, 150, 0, 90, 0},
        {0xFFFFD700, 0xFFFFFF00, 5, 75, 120, 15, 30, 0.2f},
        {0xFF1E90FF, 0xFFB0E0E6, 4, 75, 120, 0, 70, 0},
    };
    // The table is indexed by the slot in FTypes without a check, so a further slot needs a
    // further row. Points, angle and sharpness get equal bounds and are thus fixed; the size is
    // left to vary.
    for (size_t i = 0; i < FTypes.size(); ++i) {
        const TTypeDefaults &d = defaults[i];
        auto type = std::make_unique<TPatternXmasStarTypeInfo>(d.From, d.To);
        type->FSpitzenMin = type->FSpitzenMax = d.Spitzen;
        type->FSizeMin = d.SizeMin;
        type->FSizeMax = d.SizeMax;
        type->FAngleMin = type->FAngleMax = d.Angle;
        type->FSharpMin = type->FSharpMax = d.Sharp;
        type->FAbrundung = d.Abrundung;
        FTypes[i] = std::move(type);
    }
}

void TPatternXmasStar::Read(TReader &Reader)
{
    TPatternRepeat::Read(Reader);
    for (std::unique_ptr<TPatternXmasStarTypeInfo> &type : FTypes)
        type->Read(Reader);
    FDoRepeat = Reader.ReadBoolean();
    FSternTyp = ReadOrdinal(Reader, pwtKonkav);
    FAnzahlSterne = Reader.ReadInteger();
    // Each stored type takes at least two bytes; a count the rest of the stream cannot hold comes
    // from damage and is refused before anything is allocated.
    const int32_t count = Reader.ReadInteger();
    // A negative number of bytes left skips the test against the stream's length. A count of 5000
    // with 6000 bytes left would need 10000 and is refused.
    const qint64 left = Reader.BytesLeft();
    if (count < 0 || (left >= 0 && qint64(count) * 2 > left))
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    // Collected apart and moved in when complete, so an invalid type in the middle does not leave
    // half a list behind.
    TPatternWeihSternTypen arten;
    arten.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        arten.push_back(ReadOrdinal(Reader, pwtKonkav));
    FSternArten = std::move(arten);
    FVerteilMuster = ReadOrdinal(Reader, bfDiagBackw);
    FVerteilInverse = Reader.ReadBoolean();
    FVollstaendig = Reader.ReadBoolean();
    // The scattered stars are not in the stream; those placed under the old settings are dropped
    // and the next drawing places new ones.
    Verteilen();
}

void TPatternXmasStar::Write(TWriter &Writer) const
{
    TPatternRepeat::Write(Writer);
    for (const std::unique_ptr<TPatternXmasStarTypeInfo> &type : FTypes)
        type->Write(Writer);
    Writer.WriteBoolean(FDoRepeat);
    Writer.WriteInteger(int32_t(FSternTyp));
    Writer.WriteInteger(FAnzahlSterne);
    Writer.WriteInteger(int32_t(FSternArten.size()));
    for (TPatternWeihSternTyp typ : FSternArten)
        Writer.WriteInteger(int32_t(typ));
    Writer.WriteInteger(int32_t(FVerteilMuster));
    Writer.WriteBoolean(FVerteilInverse);
    Writer.WriteBoolean(FVollstaendig);
}

// The list order is fixed here, whatever the order of the arguments, and Scatter takes the types
// in that order. With no type chosen the list is empty and nothing is scattered. Stars already
// placed stay until Verteilen is called or the area changes.
void TPatternXmasStar::SetSternArten(bool Abgr, bool Konk, bool Weih)
{
    FSternArten.clear();
    if (Weih)
        FSternArten.push_back(pwtWeihnachts);
    if (Abgr)
        FSternArten.push_back(pwtAbgerundet);
    if (Konk)
        FSternArten.push_back(pwtKonkav);
}

// Nothing is placed here, as the area is not known yet; the cleared flag makes ScatterWhenNeeded
// do it at the next drawing.
void TPatternXmasStar::Verteilen()
{
    FRandomStars.clear();
    FScattered = false;
}

// FOuterSize is set along with the rectangle, so both follow the largest size of the chosen type.
void TPatternXmasStar::GetMotifRect(TGPRectF &Rect)
{
    FOuterSize = TypeInfo(FSternTyp)->FSizeMax;
    Rect = TGPRectF {0, 0, FOuterSize, FOuterSize};
}

bool TPatternXmasStar::MotifsAlike() const
{
    return TypeInfo(FSternTyp)->FFill->SameForEveryMotif();
}

float TPatternXmasStar::MotifOutlineWidth() const
{
    const TLineStyle &line = *TypeInfo(FSternTyp)->FLine;
    return line.Used ? line.Width : 0.0f;
}

// The upper bounds are used and no random number is drawn, so every motif of the repeat has the
// same outline.
void TPatternXmasStar::AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path)
{
    const TPatternXmasStarTypeInfo &type = *TypeInfo(FSternTyp);
    AddXmasStarTypePath(Path, FSternTyp, Point, type.FSpitzenMax, type.FSizeMax, type.FAngleMax,
                        type.FSharpMax, type.FAbrundung);
}

void TPatternXmasStar::DrawMotif(TMyGraphics *Graphics,
                                 TGPGraphicsPath *Path,
                                 const TGPPointF &Point)
{
    TPatternXmasStarTypeInfo &type = *TypeInfo(FSternTyp);
    // The path is handed in and may still hold the previous motif. The pen comes from the holder
    // set up in Draw, so this must run within that drawing.
    Path->Reset();
    AddMotifPath(Point, Path);
    FillPatternMotif(Graphics, Path, XmasStarSquare(Point, type.FSizeMax), *type.FFill,
                     type.FBlendCenter, type.FBlendReverse, type.LinePen());
}

bool TPatternXmasStar::ScatterWhenNeeded(const TGPRectF &OutRect)
{
    // An area without extent has no place for a star (and its map no pixel to choose).
    if (!(OutRect.Width > 0) || !(OutRect.Height > 0) || !std::isfinite(OutRect.Width)
        || !std::isfinite(OutRect.Height) || !std::isfinite(OutRect.X) || !std::isfinite(OutRect.Y))
        return false;
    // The comparison is exact: the same rectangle shows the same stars again, while moving or
    // resizing it by the smallest amount scatters anew.
    if (!FScattered || OutRect.X != FOldOutRect.X || OutRect.Y != FOldOutRect.Y
        || OutRect.Width != FOldOutRect.Width || OutRect.Height != FOldOutRect.Height)
        Scatter(OutRect);
    return true;
}

void TPatternXmasStar::Scatter(const TGPRectF &Area)
{
    FRandomStars.clear();
    // PlaceStar and KeepInside read this flag to decide whether a star may shrink, so it must be
    // set before the first star is placed.
    for (std::unique_ptr<TPatternXmasStarTypeInfo> &type : FTypes)
        type->FSizeRandom = type->FSizeMin != type->FSizeMax;
    // Recorded before the early returns, so that an area that ends up without stars is not tried
    // again at each drawing.
    FOldOutRect = Area;
    FScattered = true;
    const int32_t count = std::min(FAnzahlSterne, MaxStars);
    // Without a type to take in turn there is nothing to scatter.
    if (count < 1 || FSternArten.empty())
        return;
    // One pixel per sheet unit; a larger area gets a coarser map, never a failed allocation.
    double width = std::ceil(double(Area.Width));
    double height = std::ceil(double(Area.Height));
    if (width * height > double(MaxMapPixels)) {
        // The root spreads the reduction over both sides and keeps their ratio: were the limit a
        // million pixels, 4000 by 1000 would shrink by 0.5 to 2000 by 500. The lower bound of 1
        // keeps a very narrow area from losing a side.
        const double shrink = std::sqrt(double(MaxMapPixels) / (width * height));
        width = std::max(1.0, std::floor(width * shrink));
        height = std::max(1.0, std::floor(height * shrink));
    }
    const bool capped
        = width != std::ceil(double(Area.Width)) || height != std::ceil(double(Area.Height));
    QImage map(int(width), int(height), QImage::Format_RGB888);
    if (map.isNull())
        return;
    map.fill(Qt::white);
    {
        // The painter lives in its own block because it has to finish before the map's pixels are
        // read.
        QPainter painter(&map);
        // Stars are placed by bright pixels, so the order of the two colours decides where they
        // gather. With bfColor1 white comes first whatever FVerteilInverse says.
        const bool whiteFirst = FVerteilMuster == bfColor1 || FVerteilInverse;
        const TColor white = 0x00FFFFFF;
        const TColor black = 0x00000000;
        const TRect whole {0, 0, int32_t(width), int32_t(height)};
        BlendFillDCRect(&painter, whole, whole, whiteFirst ? white : black,
                        whiteFirst ? black : white, FVerteilMuster, 2, 250);
    }
    // A map that was not reduced keeps one unit per pixel even where its side was rounded up; in
    // the reduced example above each pixel stands for 2 units.
    const double unitsX = capped ? Area.Width / width : 1.0;
    const double unitsY = capped ? Area.Height / height : 1.0;
    // The types take turns: seven stars of three types go 0, 1, 2, 0, 1, 2, 0. A star that finds
    // no place is not made up for, so fewer than the wanted number may appear.
    for (int32_t i = 0; i < count; ++i)
        PlaceStar(Area, FSternArten[size_t(i) % FSternArten.size()], map, unitsX, unitsY);
}

// Deals with each axis in turn and prefers shrinking to moving. With the area starting at 0, a
// star of size 100 centred at 40 reaches 55 and passes the edge by 15. If a size of 70 is allowed,
// its radius becomes 35; otherwise its centre moves to 55.
void TPatternXmasStar::KeepInside(const TGPRectF &Area,
                                  const TPatternXmasStarTypeInfo &Type,
                                  TPatternXmasStarInfo &Star) const
{
    // A tenth more than the radius leaves a small gap to the edge.
    const double reach = double(Star.Radius()) * 1.1;
    const auto hold = [&](float &centre, double start, double length) {
        double excess = 0;
        double into = 0;
        if (centre - reach < start) {
            excess = start - (centre - reach);
            into = excess;
        } else if (centre + reach > start + length) {
            excess = centre + reach - (start + length);
            into = -excess;
        } else {
            return;
        }
        if (Type.FSizeRandom && double(Star.FGroesse) - 2 * excess >= Type.FSizeMin)
            Star.SetRadius(float(Star.Radius() - excess));
        else
            centre = float(centre + into);
    };
    hold(Star.FCenter.X, Area.X, Area.Width);
    hold(Star.FCenter.Y, Area.Y, Area.Height);
}

// Points, turn and sharpness are drawn once, size and place anew for up to ten attempts. A star
// still in conflict after that is dropped, so a crowded area ends the search instead of looping
// on.
void TPatternXmasStar::PlaceStar(const TGPRectF &Area,
                                 TPatternWeihSternTyp Typ,
                                 const QImage &Map,
                                 double UnitsPerPixelX,
                                 double UnitsPerPixelY)
{
    const TPatternXmasStarTypeInfo &type = *TypeInfo(Typ);
    auto star = std::make_unique<TPatternXmasStarInfo>(Typ);
    star->FAbrundung = type.FAbrundung;
    star->FSpitzen = XmasRandomInteger(type.FSpitzenMin, type.FSpitzenMax);
    star->FDrehung = XmasRandomSingle(type.FAngleMin, type.FAngleMax);
    star->FSchaerfe = XmasRandomSingle(type.FSharpMin, type.FSharpMax);
    std::vector<const TPatternXmasStarInfo *> conflicts;
    bool accepted = false;
    for (int32_t attempt = 0; attempt < 10 && !accepted; ++attempt) {
        star->FGroesse = XmasRandomSingle(type.FSizeMin, type.FSizeMax);
        TGPPointF pixel {0, 0};
        RandomBrightPixel(Map, TGPPointF {0, 0}, pixel);
        // Turns map pixels into units of the area: pixel 300 at 2 units each, in an area starting
        // at 10, gives 610.
        star->FCenter = TGPPointF {float(Area.X + pixel.X * UnitsPerPixelX),
                                   float(Area.Y + pixel.Y * UnitsPerPixelY)};
        // Comes before the search for conflicts because it can change both centre and radius.
        if (FVollstaendig)
            KeepInside(Area, type, *star);
        // The pointers refer to stars owned by FRandomStars, which does not change while they are
        // in use. Radii of 50 and 30 conflict when the centres are less than 96 apart.
        conflicts.clear();
        for (const std::unique_ptr<TPatternXmasStarInfo> &other : FRandomStars)
            if ((double(other->Radius()) + star->Radius()) * 1.2
                > XmasCenterDistance(*other, *star))
                conflicts.push_back(other.get());
        accepted = conflicts.empty();
        // With a fixed size there is nothing to shrink, so the next attempt has to find another
        // place.
        if (!accepted && type.FSizeRandom)
            accepted = star->ShrinkIsOK(conflicts, type.FSizeMin);
    }
    if (!accepted)
        return;
    // The outline is built once the size and centre are final; the rejected attempts need none.
    star->UpdatePath();
    FRandomStars.push_back(std::move(star));
}

void TPatternXmasStar::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (FDoRepeat) {
        TPatternXmasStarTypeInfo *type = TypeInfo(FSternTyp);
        // Starting again from index 0 keeps a repeated drawing from going on where the last one
        // stopped.
        type->FFill->ResetColorIdx(0);
        // Must stay alive across the base class's drawing, as DrawMotif takes its pen from the
        // type.
        TXmasPensRelease release {type};
        TPatternRepeat::Draw(Graphics, OutRect);
        return;
    }
    if (!ScatterWhenNeeded(OutRect))
        return;
    // Stars of different types are mixed in the list, so all pens are made ahead of the loop and
    // not once per star.
    TXmasPensRelease release {Weih(), Abgr(), Konk()};
    for (const std::unique_ptr<TPatternXmasStarInfo> &star : FRandomStars) {
        TPatternXmasStarTypeInfo &type = *TypeInfo(star->FSternTyp);
        FillPatternMotif(Graphics, star->Path(), XmasStarSquare(star->FCenter, star->FGroesse),
                         *type.FFill, type.FBlendCenter, type.FBlendReverse, type.LinePen());
    }
}

// Here the given fill shows through the stars in place of their own fills and outlines, so no pens
// are made. The scattered stars are the same ones the other Draw shows for this rectangle.
void TPatternXmasStar::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (FDoRepeat) {
        TPatternRepeat::Draw(Graphics, OutRect, FillBasic);
        return;
    }
    if (!FillBasic || !ScatterWhenNeeded(OutRect))
        return;
    // The outlines are joined into one path so that the fill runs across all stars as a single
    // surface instead of starting anew in each.
    TGPGraphicsPath outlines(FillModeAlternate);
    for (const std::unique_ptr<TPatternXmasStarInfo> &star : FRandomStars)
        outlines.AddPath(star->Path(), false);
    // Has to come before SetClip, so that the caller's clip is restored at the end. Intersecting
    // keeps the drawing within whatever clip the caller had set.
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->SetClip(&outlines, CombineModeIntersect);
    FillBasic->Fill(Graphics, OutRect, false);
}

} // namespace opv
