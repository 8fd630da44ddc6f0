/*
 * Covers an area with one of six tile lattices, each motif surrounded by its joint. A drawing goes
 * from Draw to RunTileFrame, which prepares turn, bounds, joint brush and colour rows, and then to
 * the LayTiles of the kind, which walks the lattice and hands each shape to a TTileSink. The sink
 * either paints or collects the shapes as a clip for another fill. The rhombus kind first tries a
 * prepared texture and a kept device picture. In the stream the kind comes first; Load takes it
 * off and the constructor it picks reads the rest, so Read and Write must keep the same field
 * order.
 */
#include "shapes/PatternTiles.h"

#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "shapes/FillTypes.h"
#include "shapes/PatternFills.h"
#include "shapes/PatternTypes_Shared.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

namespace opv {

using namespace pattern_detail;

// Where the lattice of a tile kind goes: painted with joints and motif fills, or collected into
// one path for the pattern-fill variant, where joints are painted and colour rows play no part.
class TTileSink
{
public:
    // All three pointers are borrowed and must outlive the sink. A null JointBrush means that no
    // joints are painted; a null Collect means that the tiles are painted rather than collected.
    TTileSink(TMyGraphics *Graphics, TGPBrush *JointBrush, TGPGraphicsPath *Collect)
        : FGraphics(Graphics)
        , FJointBrush(JointBrush)
        , FCollect(Collect)
    {
    }

    // Counts a cell; false once the drawing has laid as many as it may.
    bool Cell() { return ++FCells <= TPatternTileBasic::MaxCellsPerDrawing; }

    // Ring is built once in cell coordinates and moved to the cell by X and Y. FCollect is not
    // asked here, so joints are painted in the collecting mode too.
    void Joint(const TGPGraphicsPath &Ring, double X, double Y)
    {
        if (FJointBrush)
            FGraphics->FillPath(FJointBrush, &Ring, TGPPointF {float(X), float(Y)});
    }

    void Tile(const TGPGraphicsPath &Shape, double X, double Y, TPatternFill &Fill)
    {
        const TGPPointF position {float(X), float(Y)};
        // A collected shape leaves its fill untouched, so no colour is taken from the list; that
        // is why the line methods below do nothing in this mode either.
        if (FCollect)
            FCollect->AddPath(&Shape, position, false);
        else
            Fill.Fill(FGraphics, &Shape, position, true, nullptr);
    }

    // Delta is how far the first colour of the next row moves along the list, negative for
    // backwards. The lattices call this after a finished row, before the next one begins.
    void NextLine(TPatternFill &Fill, int32_t Delta)
    {
        if (!FCollect)
            Fill.NextLineIdx(Delta);
    }
    void SameLine(TPatternFill &Fill)
    {
        if (!FCollect)
            Fill.SameLineIdx();
    }
    void ResetLine(TPatternFill &Fill)
    {
        if (!FCollect)
            Fill.ResetLineIdx();
    }

private:
    TMyGraphics *FGraphics;
    TGPBrush *FJointBrush;
    TGPGraphicsPath *FCollect;
    // Each drawing makes its own sink, so the count starts at 0 and the limit holds per drawing.
    // It ends lattices whose steps are valid but tiny against the area.
    int64_t FCells = 0;
};

namespace {

// A lattice step must move on, and every length it is laid with must be a number.
bool TileStepsUsable(std::initializer_list<double> Steps, std::initializer_list<double> Lengths)
{
    // The negated comparison also catches NaN. A step of 0, such as a size of 10 with a joint of
    // -10, would keep a lattice loop at the same place.
    for (double step : Steps)
        if (!(step > 0) || !std::isfinite(step))
            return false;
    // Only NaN and infinity are refused here; a length of 0, such as a joint of no width, passes.
    for (double length : Lengths)
        if (!std::isfinite(length))
            return false;
    return true;
}

// The lattices calculate in double and narrow to float only here, when the shape enters the path.
void AddTileRect(TGPGraphicsPath &Path, double X, double Y, double Width, double Height)
{
    Path.AddRectangle(TGPRectF {float(X), float(Y), float(Width), float(Height)});
}

// A ring of an outer and an inner shape, drawn in the alternate mode, so that only the band
// between them is painted.
void AddTilePolygon(TGPGraphicsPath &Path, const std::vector<TGPPointF> &Points)
{
    Path.AddPolygon(Points.data(), int32_t(Points.size()));
}

// Corners stand on a circle around the origin, corner k at FirstDeg + k * StepDeg. With 6 corners,
// radius 10, first 0 and step 60, corner 1 is at (5, 8.66). As y grows downwards, the corners run
// clockwise on the sheet, and the lattices pick them by index on that basis.
std::vector<TGPPointF> TileCorners(int32_t Count, double Radius, double FirstDeg, double StepDeg)
{
    std::vector<TGPPointF> corners;
    for (int32_t k = 0; k < Count; ++k) {
        const double angle = (FirstDeg + StepDeg * k) * DegToRad;
        corners.push_back(
            TGPPointF {float(Radius * std::cos(angle)), float(Radius * std::sin(angle))});
    }
    return corners;
}

// The points are taken by value, so the caller's list stays as it was.
std::vector<TGPPointF> TileMoved(std::vector<TGPPointF> Points, double Dx, double Dy)
{
    for (TGPPointF &point : Points) {
        point.X += float(Dx);
        point.Y += float(Dy);
    }
    return Points;
}

// A new fill already holds two colours of its own. They are removed first, so that the list is
// exactly the given one.
std::unique_ptr<TPatternFill> TileColourFill(std::initializer_list<ARGB> Colours, bool LineByLine)
{
    auto fill = std::make_unique<TPatternFill>();
    fill->FFillType = pftMultiColor;
    while (fill->ColorCount() > 0)
        fill->DeleteColor(0);
    for (ARGB colour : Colours)
        fill->AddColor(colour);
    fill->FLineByLine = LineByLine;
    return fill;
}

// Every tile owns its fills. A copy brings its own cursors, so drawing one tile does not move the
// colours of another.
std::unique_ptr<TPatternFill> TileFillCopy(const std::unique_ptr<TPatternFill> &Source)
{
    return std::make_unique<TPatternFill>(*Source);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TPatternTileBasic

TPatternTileBasic::TPatternTileBasic(TPatternTileType TileType)
    : FTileType(TileType)
{
}

TPatternTileBasic::~TPatternTileBasic() = default;

// The rectangle is made after the switch, so that a value outside the enumeration also gives a
// tile and the result is never null.
std::unique_ptr<TPatternTileBasic> TPatternTileBasic::Create(TPatternTileType TileType)
{
    switch (TileType) {
    case pttRaute:
        return std::make_unique<TPatternTileRaute>();
    case pttSechseck:
        return std::make_unique<TPatternTileSechseck>();
    case pttAchteck:
        return std::make_unique<TPatternTileAchteck>();
    case pttEllenbogen:
        return std::make_unique<TPatternTileEllenbogen>();
    case pttParkett:
        return std::make_unique<TPatternTileParkett>();
    case pttRechteck:
        break;
    }
    return std::make_unique<TPatternTileRechteck>();
}

std::unique_ptr<TPatternTileBasic> TPatternTileBasic::Load(TReader &Reader)
{
    // Only the low seven bits choose the kind, so 130 counts as 2. A kind not listed is read with
    // the fields of the rectangle.
    switch (Reader.ReadInteger() & 0x7F) {
    case pttRaute:
        return std::make_unique<TPatternTileRaute>(Reader);
    case pttSechseck:
        return std::make_unique<TPatternTileSechseck>(Reader);
    case pttAchteck:
        return std::make_unique<TPatternTileAchteck>(Reader);
    case pttEllenbogen:
        return std::make_unique<TPatternTileEllenbogen>(Reader);
    case pttParkett:
        return std::make_unique<TPatternTileParkett>(Reader);
    default:
        break;
    }
    return std::make_unique<TPatternTileRechteck>(Reader);
}

// The constructors take the base class and cast it back to their own kind, so FTileType has to
// agree with the real class; otherwise the clone would hold that kind's defaults.
std::unique_ptr<TPatternTileBasic> TPatternTileBasic::Clone() const
{
    switch (FTileType) {
    case pttRaute:
        return std::make_unique<TPatternTileRaute>(*this);
    case pttSechseck:
        return std::make_unique<TPatternTileSechseck>(*this);
    case pttAchteck:
        return std::make_unique<TPatternTileAchteck>(*this);
    case pttEllenbogen:
        return std::make_unique<TPatternTileEllenbogen>(*this);
    case pttParkett:
        return std::make_unique<TPatternTileParkett>(*this);
    case pttRechteck:
        break;
    }
    return std::make_unique<TPatternTileRechteck>(*this);
}

// Derived classes call this before writing their own fields, since Load needs the kind before it
// can choose a constructor.
void TPatternTileBasic::Write(TWriter &Writer) const
{
    Writer.WriteInteger(int32_t(FTileType));
}

void TPatternTileBasic::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    DrawTiles(Graphics, OutRect);
}

namespace {

// Lays a tile's lattice in the common frame: turned about the area's centre over the turned
// bounds, joints only where they show, colour rows from their start. With FillBasic the shapes
// are collected and clip that fill instead.
void RunTileFrame(TMyGraphics *Graphics,
                  const TGPRectF &OutRect,
                  TFillBasic *FillBasic,
                  float JointWidth,
                  ARGB JointColour,
                  float Angle,
                  const std::vector<TPatternFill *> &Fills,
                  const std::function<void(TTileSink &, const TGPRectF &)> &Lay)
{
    // Written as negations, so that a NaN width or height leaves here as well.
    if (!(OutRect.Width > 0) || !(OutRect.Height > 0) || !std::isfinite(Angle))
        return;
    const TGPPointF centre {OutRect.X + OutRect.Width / 2, OutRect.Y + OutRect.Height / 2};
    TGPRectF bounds = OutRect;
    TGPGraphicsPath collected(FillModeAlternate);
    {
        // The inner block ends this keeper before the clip is set further down. The collected path
        // is therefore turned by itself there.
        TGPGraphicsStateKeeper keeper(*Graphics);
        if (Angle != 0) {
            // The lattice is laid in a turned frame, so the area's corners are turned the opposite
            // way to the graphics and their bounding box is covered. An area of 100 by 100 at 45
            // degrees gives bounds of about 141.4 by 141.4 around the same centre, enough to leave
            // no corner bare.
            const TGPPointF corners[4] = {{OutRect.X, OutRect.Y},
                                          {OutRect.X + OutRect.Width, OutRect.Y},
                                          {OutRect.X + OutRect.Width, OutRect.Y + OutRect.Height},
                                          {OutRect.X, OutRect.Y + OutRect.Height}};
            float left = 0, top = 0, right = 0, bottom = 0;
            for (int i = 0; i < 4; ++i) {
                TGPPointF turned;
                RotatePointAround(centre, corners[i], turned, Angle * DegToRad);
                // The first corner sets all four limits; starting from 0 would draw the origin
                // into the bounds of an area that lies far from it.
                left = i == 0 ? turned.X : std::min(left, turned.X);
                top = i == 0 ? turned.Y : std::min(top, turned.Y);
                right = i == 0 ? turned.X : std::max(right, turned.X);
                bottom = i == 0 ? turned.Y : std::max(bottom, turned.Y);
            }
            bounds = TGPRectF {left, top, right - left, bottom - top};
            Graphics->RotateDeg(centre, -Angle);
        }
        std::unique_ptr<TGPSolidBrush> jointBrush;
        // The top byte of the colour is its alpha. With no width or a fully transparent colour the
        // brush stays null and the sink skips the joints.
        if (JointWidth > 0 && (JointColour >> 24) != 0)
            jointBrush = std::make_unique<TGPSolidBrush>(JointColour);
        TTileSink sink(Graphics, jointBrush.get(), FillBasic ? &collected : nullptr);
        // A fill keeps its cursors between drawings. Without this, a second drawing would go on
        // with the colours where the last one ended.
        for (TPatternFill *fill : Fills)
            sink.ResetLine(*fill);
        // A lattice stopped by the cell limit or by unusable sizes simply returns; whatever was
        // laid until then stays painted or collected.
        Lay(sink, bounds);
    }
    if (!FillBasic)
        return;
    // The shapes were collected in the coordinates of the turned frame, so they get the same turn
    // as the graphics had. Otherwise they would not meet the joints already painted.
    if (Angle != 0)
        collected.RotateAt(-Angle, centre);
    TGPGraphicsStateKeeper keeper(*Graphics);
    // Intersecting keeps the clip that the caller has set; replacing it would let the fill run
    // outside.
    Graphics->SetClip(&collected, CombineModeIntersect);
    // The fill spans the whole area once and shows through the shapes, so a blend runs across all
    // the tiles instead of starting anew in each.
    FillBasic->Fill(Graphics, OutRect, false);
}

} // namespace

// Lays the lattice itself, whatever a kind's Draw does. The rhombus tile needs that, as it paints
// its texture through here while its Draw looks for that texture.
void TPatternTileBasic::DrawTiles(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    RunTileFrame(Graphics, OutRect, nullptr, JointWidth(), JointColour(), TurnAngle(), Fills(),
                 [this](TTileSink &sink, const TGPRectF &bounds) { LayTiles(sink, bounds); });
}

// The variant with a foreign fill: the tile's own fills lend nothing but their shapes. It goes to
// the lattice directly and does not use the rhombus texture.
void TPatternTileBasic::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic)
{
    if (!FillBasic)
        return;
    RunTileFrame(Graphics, OutRect, FillBasic, JointWidth(), JointColour(), TurnAngle(), Fills(),
                 [this](TTileSink &sink, const TGPRectF &bounds) { LayTiles(sink, bounds); });
}

// ---------------------------------------------------------------------------------------------
// TPatternTileRechteck

TPatternTileRechteck::TPatternTileRechteck()
    : TPatternTileBasic(pttRechteck)
    , FKachelFuellung(TileColourFill({0xFFB22222, 0xFFCD853F}, false))
{
}

TPatternTileRechteck::TPatternTileRechteck(TReader &Reader)
    : TPatternTileRechteck()
{
    // The delegated constructor has already made the fill, which Read needs because it reads into
    // the existing object.
    Read(Reader);
}

TPatternTileRechteck::TPatternTileRechteck(const TPatternTileBasic &Source)
    : TPatternTileRechteck()
{
    // A source of another kind fails the cast, and the tile keeps its defaults.
    const auto *tile = dynamic_cast<const TPatternTileRechteck *>(&Source);
    if (!tile)
        return;
    FSizeX = tile->FSizeX;
    FSizeY = tile->FSizeY;
    FSizeF = tile->FSizeF;
    FVersatz = tile->FVersatz;
    FFortlaufend = tile->FFortlaufend;
    FKachelFuellung = TileFillCopy(tile->FKachelFuellung);
    FFugenFarbe = tile->FFugenFarbe;
    FDrehung = tile->FDrehung;
}

TPatternTileRechteck::~TPatternTileRechteck() = default;

// The kind is already taken from the stream when this runs. The fill comes last, after all the
// plain values, as Write puts it.
void TPatternTileRechteck::Read(TReader &Reader)
{
    FSizeX = float(Reader.ReadFloat());
    FSizeY = float(Reader.ReadFloat());
    FSizeF = float(Reader.ReadFloat());
    FVersatz = ReadOrdinal(Reader, ptrvDreiViertel);
    FFortlaufend = Reader.ReadBoolean();
    FFugenFarbe = ReadColour(Reader);
    FDrehung = float(Reader.ReadFloat());
    FKachelFuellung->Read(Reader);
}

void TPatternTileRechteck::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FSizeX);
    Writer.WriteFloat(FSizeY);
    Writer.WriteFloat(FSizeF);
    Writer.WriteInteger(int32_t(FVersatz));
    Writer.WriteBoolean(FFortlaufend);
    WriteColour(Writer, FFugenFarbe);
    Writer.WriteFloat(FDrehung);
    FKachelFuellung->Write(Writer);
}

// Lays rows of bricks, each row starting at or to the left of the area's edge. Two things are
// carried from row to row: e, the shift of the row, and n, its place in the colour cycle.
void TPatternTileRechteck::LayTiles(TTileSink &Sink, const TGPRectF &R)
{
    const double sizeX = FSizeX, sizeY = FSizeY, joint = FSizeF;
    const double stepX = sizeX + joint;
    const double stepY = sizeY + joint;
    if (!TileStepsUsable({stepX, stepY}, {sizeX, sizeY, joint}))
        return;
    const double d = FVersatz == ptrvViertel ? 0.25
        : FVersatz == ptrvHalbe              ? 0.5
        : FVersatz == ptrvDreiViertel        ? 0.75
                                             : 0.0;
    // Half a joint lies on each side of the brick within its cell, so two neighbours make up one
    // full joint.
    const double h = joint / 2;
    TGPGraphicsPath ring(FillModeAlternate);
    // The outer rectangle is 1 larger than the cell, so neighbouring joints overlap rather than
    // leave a seam. The excess reaches right and down, into cells that are laid later and paint
    // over it.
    AddTileRect(ring, 0, 0, sizeX + joint + 1, sizeY + joint + 1);
    AddTileRect(ring, h, h, sizeX, sizeY);
    TGPGraphicsPath tile(FillModeAlternate);
    AddTileRect(tile, h, h, sizeX, sizeY);
    TPatternFill &fill = *FKachelFuellung;
    const double right = double(R.X) + R.Width;
    const double bottom = double(R.Y) + R.Height;
    // After this many rows the colour steps repeat: 1 without a shift, 2 for halves, 4 for
    // quarters. Quarter shifts keep the 4 even when the rows only alternate.
    const int32_t wrap = FVersatz == ptrvKein ? 1 : FVersatz == ptrvHalbe ? 2 : 4;
    double x = R.X;
    double e = 0;
    int32_t n = 0;
    for (double y = R.Y; y <= bottom; y += stepY) {
        // The start is set at the end of the row before, so the loop has none of its own.
        for (; x <= right; x += stepX) {
            if (!Sink.Cell())
                return;
            Sink.Joint(ring, x, y);
            Sink.Tile(tile, x, y, fill);
        }
        // The colour step keeps the colours of bricks that sit over each other apart.
        if (fill.FLineByLine)
            Sink.NextLine(fill, 1);
        else if (FFortlaufend) {
            // n is still the row just laid. With sizeX 40 and a quarter, rows start at 0, -30, -20
            // and -10: the jump to the left comes after row 0, so the colours go back by one. With
            // three quarters they start at 0, -10, -20 and -30, and the jump to the right comes
            // after row 3, so the colours go on by one.
            if (n == 0 && FVersatz != ptrvDreiViertel)
                Sink.NextLine(fill, -1);
            else if (n == 3 && FVersatz == ptrvDreiViertel)
                Sink.NextLine(fill, 1);
            else
                Sink.SameLine(fill);
        } else if (FVersatz == ptrvDreiViertel) {
            // The rows alternate between 0 and -10 for a sizeX of 40. The small move left keeps
            // the colour, and each return to the edge moves it on by one.
            if (n == 0 || n == 2)
                Sink.SameLine(fill);
            else
                Sink.NextLine(fill, 1);
        } else if (n == 0 || (n == 2 && FVersatz == ptrvViertel))
            Sink.NextLine(fill, -1);
        else
            Sink.SameLine(fill);
        // With a wrap of 1, n stays 0. Rows without a shift therefore step back one colour after
        // each row, unless the fill goes line by line.
        n = (n + 1) % wrap;
        if (FVersatz == ptrvKein) {
            x = R.X;
            continue;
        }
        // The shift adds up and wraps below sizeX. Three quarters of 40 give 30, 20, 10 and 0.
        if (FFortlaufend) {
            e += d * sizeX;
            if (e >= sizeX)
                e -= sizeX;
        } else {
            // Here the rows only alternate between shifted and not shifted.
            e = e <= 0 ? d * sizeX : 0;
        }
        // A shifted row starts one brick further left, so that the cut brick covers the edge: with
        // sizeX 40 and e 30 it starts at R.X - 10.
        x = e <= 0 ? double(R.X) : R.X - (sizeX - e);
    }
}

// ---------------------------------------------------------------------------------------------
// TPatternTileRaute

TPatternTileRaute::TPatternTileRaute()
    : TPatternTileBasic(pttRaute)
    , FRautenFuellung(TileColourFill({0xFF008000, 0xFFFFA500}, true))
{
    // Comes last in each constructor, since the texture is painted from the sizes, colours and
    // fill set before it.
    CreateTexture();
}

// Does not delegate to the default constructor, which would paint a texture from the defaults only
// to drop it after reading.
TPatternTileRaute::TPatternTileRaute(TReader &Reader)
    : TPatternTileBasic(pttRaute)
    , FRautenFuellung(TileColourFill({0xFF008000, 0xFFFFA500}, true))
{
    Read(Reader);
    CreateTexture();
}

TPatternTileRaute::TPatternTileRaute(const TPatternTileBasic &Source)
    : TPatternTileBasic(pttRaute)
    , FRautenFuellung(TileColourFill({0xFF008000, 0xFFFFA500}, true))
{
    if (const auto *tile = dynamic_cast<const TPatternTileRaute *>(&Source)) {
        FRautenBreite = tile->FRautenBreite;
        FRautenHoehe = tile->FRautenHoehe;
        FRautenFuellung = TileFillCopy(tile->FRautenFuellung);
        FFugenBreite = tile->FFugenBreite;
        FFugenFarbe = tile->FFugenFarbe;
        FDrehung = tile->FDrehung;
    }
    // Runs for a source of another kind too, so the defaults get their texture. A copy paints its
    // own and shares none with the source.
    CreateTexture();
}

TPatternTileRaute::~TPatternTileRaute() = default;

// Changes the values only. The texture still shows the old ones until CreateTexture runs, as the
// reading constructor does right after.
void TPatternTileRaute::Read(TReader &Reader)
{
    FRautenBreite = float(Reader.ReadFloat());
    FRautenHoehe = float(Reader.ReadFloat());
    FFugenBreite = float(Reader.ReadFloat());
    FFugenFarbe = ReadColour(Reader);
    FDrehung = float(Reader.ReadFloat());
    FRautenFuellung->Read(Reader);
}

void TPatternTileRaute::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FRautenBreite);
    Writer.WriteFloat(FRautenHoehe);
    Writer.WriteFloat(FFugenBreite);
    WriteColour(Writer, FFugenFarbe);
    Writer.WriteFloat(FDrehung);
    FRautenFuellung->Write(Writer);
}

void TPatternTileRaute::LayTiles(TTileSink &Sink, const TGPRectF &R)
{
    const double w = FRautenBreite, h = FRautenHoehe, f = FFugenBreite;
    const double alpha = std::atan2(h, w);
    // s and t are the margins that the joint adds beside and above the rhombus. With w 30, h 40
    // and f 5 the cosine is 0.6 and the sine 0.8, so s is 3 and t is 4. The outer rhombus is then
    // 36 by 48, and the rows are 24 apart.
    const double s = std::cos(alpha) * f;
    const double t = std::sin(alpha) * f;
    const double stepX = w + 2 * s;
    const double stepY = h / 2 + t;
    if (!TileStepsUsable({stepX, stepY}, {w, h, f}))
        return;
    const double cx = w / 2 + s;
    const double cy = h / 2 + t;
    TGPGraphicsPath rhombus(FillModeAlternate);
    // Top, right, bottom and left corner within the cell; for the sizes above (18, 4), (33, 24),
    // (18, 44) and (3, 24).
    const std::vector<TGPPointF> inner {
        TGPPointF {float(cx), float(t)}, TGPPointF {float(s + w), float(cy)},
        TGPPointF {float(cx), float(t + h)}, TGPPointF {float(s), float(cy)}};
    AddTilePolygon(rhombus, inner);
    TGPGraphicsPath ring(FillModeAlternate);
    AddTilePolygon(ring,
                   {TGPPointF {float(cx), 0}, TGPPointF {float(2 * s + w), float(cy)},
                    TGPPointF {float(cx), float(2 * t + h)}, TGPPointF {0, float(cy)}});
    AddTilePolygon(ring, inner);
    TPatternFill &fill = *FRautenFuellung;
    const double right = double(R.X) + R.Width;
    const double bottom = double(R.Y) + R.Height;
    // The first row is a shifted one and begins half an outer rhombus above and left of the area,
    // so that the gaps between the tips along the top and left edges are filled.
    bool shifted = true;
    for (double y = R.Y - h / 2 - t; y <= bottom; y += stepY) {
        for (double x = shifted ? R.X - w / 2 - s : double(R.X); x <= right; x += stepX) {
            if (!Sink.Cell())
                return;
            Sink.Joint(ring, x, y);
            Sink.Tile(rhombus, x, y, fill);
        }
        // From here on the flag speaks of the row to come. A shifted row starts half a step
        // further left, so its colours go back by one; line by line they do so after every row.
        shifted = !shifted;
        if (fill.FLineByLine || shifted)
            Sink.NextLine(fill, -1);
        else
            Sink.SameLine(fill);
    }
}

// The last device picture together with everything it was painted for. DrawDevicePicture fills the
// members by position, so their order matters there.
struct TPatternTileRaute::TDevicePicture
{
    QTransform WorldToDevice;
    TGPRectF Area;
    QRect Pixels;
    int32_t Smoothing = 0;
    int32_t Interpolation = 0;
    int32_t PixelOffset = 0;
    QImage Picture;

    // Compares exactly: the slightest change of transform, area or drawing mode asks for a new
    // picture. The texture is not compared, because CreateTexture drops the picture whenever it
    // makes a new one.
    bool Fits(const QTransform &worldToDevice,
              const TGPRectF &area,
              const QRect &pixels,
              int32_t smoothing,
              int32_t interpolation,
              int32_t pixelOffset) const
    {
        return WorldToDevice == worldToDevice && Area.X == area.X && Area.Y == area.Y
            && Area.Width == area.Width && Area.Height == area.Height && Pixels == pixels
            && Smoothing == smoothing && Interpolation == interpolation
            && PixelOffset == pixelOffset;
    }
};

void TPatternTileRaute::CreateTexture()
{
    // What depends on the texture goes before the texture. After any early return below all three
    // are empty, and Draw lays the tiles one by one.
    FDevicePicture.reset();
    FBrush.reset();
    FTexture.reset();
    // Random colours have no repeat that a picture could hold, and a turned lattice does not
    // repeat along the edges of an upright bitmap.
    if (FRautenFuellung->HasRandom() || FDrehung != 0)
        return;
    const double w = FRautenBreite, h = FRautenHoehe, f = FFugenBreite;
    const double alpha = std::atan2(h, w);
    const double s = std::cos(alpha) * f;
    const double t = std::sin(alpha) * f;
    // The picture must hold as many motifs each way as the colours need to repeat, and at least
    // one.
    const int32_t repeats = std::max(FRautenFuellung->Repeats(), 1);
    // With w 30, h 40, f 5 and a repeat of 2 the picture is 72 by 96 pixels. The size stays in
    // double until it has been tested, so a huge or NaN value never reaches the cast to int32_t.
    const double width = std::nearbyint((w + 2 * s) * repeats);
    const double height = std::nearbyint((h + 2 * t) * repeats);
    // A repeat without pixels, or too large to keep, is drawn tile by tile.
    if (!(width >= 1) || !(height >= 1) || width * height > double(MaxTexturePixels))
        return;
    auto texture
        = std::make_unique<TGPBitmap>(int32_t(width), int32_t(height), PixelFormat32bppARGB);
    // Without a usable bitmap no brush is made, which is enough to send Draw to the tiles.
    if (texture->GetLastStatus() != Ok)
        return;
    {
        // The block ends the graphics before the brush is made from the bitmap.
        TMyGraphics graphics(texture.get());
        DrawTiles(&graphics, TGPRectF {0, 0, float(width), float(height)});
    }
    FBrush = std::make_unique<TGPTextureBrush>(texture.get(), WrapModeTile);
    // The bitmap is kept for as long as the brush made from it.
    FTexture = std::move(texture);
}

// Three ways, the later ones as fallbacks: tiles one by one if there is no texture, otherwise the
// kept device picture, otherwise the texture brush straight on the surface.
void TPatternTileRaute::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    if (!FBrush)
        DrawTiles(Graphics, OutRect);
    else if (!DrawDevicePicture(Graphics, OutRect))
        Graphics->FillRectangle(FBrush.get(), OutRect);
}

// Paints the textured area from a picture kept in device pixels, so that a repaint with unchanged
// settings only copies it. False means that nothing has been painted yet, and the caller must then
// fill the area itself.
bool TPatternTileRaute::DrawDevicePicture(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // Printing draws every band at a place of its own: a kept picture would only be filled anew.
    const QPaintDevice *device = Graphics->NativeDevice();
    // Only image surfaces are served. The picture has transparent parts, which leave the surface
    // alone only when it is blended over it.
    if (PrintingActive() || !device || device->devType() != QInternal::Image
        || Graphics->GetCompositingMode() != CompositingModeSourceOver)
        return false;
    const QTransform worldToDevice = Graphics->WorldToDeviceTransform();
    // A margin for the anti-aliased edge, which the surface's pixel offset may move by half a
    // pixel; where the fill does not reach, the picture stays transparent.
    const QRect pixels
        = worldToDevice.mapRect(QRectF(OutRect.X, OutRect.Y, OutRect.Width, OutRect.Height))
              .toAlignedRect()
              .adjusted(-2, -2, 2, 2)
              .intersected(QRect(0, 0, device->width(), device->height()));
    // The pixels are already cut to the surface, so an area wholly outside ends here. The product
    // is taken in 64 bits, as 50000 by 50000 would overflow 32.
    if (pixels.isEmpty() || int64_t(pixels.width()) * pixels.height() > MaxDevicePicturePixels)
        return false;
    // These modes change the painted pixels, so they are part of what the kept picture is compared
    // by and are set on its own graphics too.
    const int32_t smoothing = Graphics->GetSmoothingMode();
    const int32_t interpolation = Graphics->GetInterpolationMode();
    const int32_t pixelOffset = Graphics->GetPixelOffsetMode();
    if (!FDevicePicture
        || !FDevicePicture->Fits(worldToDevice, OutRect, pixels, smoothing, interpolation,
                                 pixelOffset)) {
        // Frees the old picture before the new one is allocated, so that two large ones never
        // stand in memory together.
        FDevicePicture.reset();
        auto fresh = std::make_unique<TDevicePicture>(
            TDevicePicture {worldToDevice, OutRect, pixels, smoothing, interpolation, pixelOffset,
                            QImage(pixels.size(), QImage::Format_ARGB32_Premultiplied)});
        // A QImage is null when its memory could not be had; the caller then fills directly.
        if (fresh->Picture.isNull())
            return false;
        // A new QImage holds undefined pixels. The fill does not reach the margin, so that has to
        // be made transparent first.
        fresh->Picture.fill(0);
        {
            // The same fill moved by whole pixels: the texture is sampled at the same places.
            TGPGraphics graphics(&fresh->Picture);
            graphics.SetSmoothingMode(smoothing);
            graphics.SetInterpolationMode(interpolation);
            graphics.SetPixelOffsetMode(pixelOffset);
            // Qt applies the left factor first: world to device, then back by the corner of the
            // pixels. If they begin at (100, 50), that device point falls on (0, 0) of the
            // picture.
            const QTransform shifted
                = worldToDevice * QTransform::fromTranslate(-pixels.x(), -pixels.y());
            const TGPMatrix matrix(shifted);
            graphics.SetTransform(&matrix);
            // If the transform does not come back exactly, the texture would be sampled at other
            // places than on the surface. No picture is kept then.
            if (graphics.WorldToDeviceTransform() != shifted)
                return false;
            graphics.FillRectangle(FBrush.get(), OutRect);
            // The painting must be complete before the picture is copied; the block also ends the
            // graphics that works on it.
            graphics.Flush();
        }
        // Taken over only once it is finished, so a failure on the way leaves no half-painted
        // picture behind.
        FDevicePicture = std::move(fresh);
    }
    QPainter *painter = Graphics->GetHDC();
    if (!painter)
        return false;
    // The corner is in device pixels, the same ones the picture was painted for.
    painter->drawImage(pixels.topLeft(), FDevicePicture->Picture);
    // Every painter obtained from GetHDC has to be given back, so no return may come between the
    // two calls.
    Graphics->ReleaseHDC(painter);
    return true;
}

// ---------------------------------------------------------------------------------------------
// TPatternTileSechseck

TPatternTileSechseck::TPatternTileSechseck()
    : TPatternTileBasic(pttSechseck)
    , FFuellung(std::make_unique<TPatternFill>())
{
}

TPatternTileSechseck::TPatternTileSechseck(TReader &Reader)
    : TPatternTileSechseck()
{
    Read(Reader);
}

TPatternTileSechseck::TPatternTileSechseck(const TPatternTileBasic &Source)
    : TPatternTileSechseck()
{
    // A tile of another kind leaves the defaults in place.
    const auto *tile = dynamic_cast<const TPatternTileSechseck *>(&Source);
    if (!tile)
        return;
    FGroesse = tile->FGroesse;
    FFuellung = TileFillCopy(tile->FFuellung);
    FAufSpitze = tile->FAufSpitze;
    FFugenBreite = tile->FFugenBreite;
    FFugenFarbe = tile->FFugenFarbe;
    FDrehung = tile->FDrehung;
}

TPatternTileSechseck::~TPatternTileSechseck() = default;

void TPatternTileSechseck::Read(TReader &Reader)
{
    FGroesse = float(Reader.ReadFloat());
    FAufSpitze = Reader.ReadBoolean();
    FFugenBreite = float(Reader.ReadFloat());
    FFugenFarbe = ReadColour(Reader);
    FDrehung = float(Reader.ReadFloat());
    FFuellung->Read(Reader);
}

void TPatternTileSechseck::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FGroesse);
    Writer.WriteBoolean(FAufSpitze);
    Writer.WriteFloat(FFugenBreite);
    WriteColour(Writer, FFugenFarbe);
    Writer.WriteFloat(FDrehung);
    FFuellung->Write(Writer);
}

// Takes the steps from the corners of the outer hexagon, joint included. With size 18 and joint 2,
// ro is 10. Standing on a tip the steps are 17.32 across and 15 down; lying flat they are 30 and
// 8.66. Both assume that every second row is moved by half of Dx, as LayTiles does.
void TPatternTileSechseck::Steps(double &Dx, double &Dy) const
{
    const double ro = (double(FGroesse) + FFugenBreite) / 2;
    const std::vector<TGPPointF> po = TileCorners(6, ro, FAufSpitze ? 90 : 0, 60);
    if (FAufSpitze) {
        Dx = double(po[5].X) - po[1].X;
        Dy = std::abs(double(po[3].Y) - po[1].Y);
    } else {
        Dx = (double(po[1].X) - po[2].X) + 2 * ro;
        Dy = double(po[1].Y) - po[0].Y;
    }
}

// The lattice points are the centres of the hexagons, so the first one is centred on the area's
// corner and three quarters of it lie outside.
void TPatternTileSechseck::LayTiles(TTileSink &Sink, const TGPRectF &R)
{
    const double ri = FGroesse / 2.0;
    const double ro = (double(FGroesse) + FFugenBreite) / 2;
    double dx = 0, dy = 0;
    Steps(dx, dy);
    if (!TileStepsUsable({dx, dy}, {ri, ro}))
        return;
    // The first corner at 90 degrees puts a tip on the vertical axis. Steps uses the same angle,
    // and the two must agree for the hexagons to meet.
    const double first = FAufSpitze ? 90 : 0;
    TGPGraphicsPath hexagon(FillModeAlternate);
    AddTilePolygon(hexagon, TileCorners(6, ri, first, 60));
    TGPGraphicsPath ring(FillModeAlternate);
    AddTilePolygon(ring, TileCorners(6, ro, first, 60));
    AddTilePolygon(ring, TileCorners(6, ri, first, 60));
    TPatternFill &fill = *FFuellung;
    // One step more to the right and down, because a hexagon centred beyond the edge still reaches
    // back into the area.
    const double right = double(R.X) + R.Width + dx;
    const double bottom = double(R.Y) + R.Height + dy;
    bool shifted = false;
    double x = R.X;
    for (double y = R.Y; y <= bottom; y += dy) {
        for (; x <= right; x += dx) {
            if (!Sink.Cell())
                return;
            Sink.Joint(ring, x, y);
            Sink.Tile(hexagon, x, y, fill);
        }
        // Now stands for the next row, which starts half a step to the right or back at the edge.
        // Going right keeps the first colour; coming back moves it one back.
        shifted = !shifted;
        x = shifted ? R.X + dx / 2 : double(R.X);
        if (fill.FLineByLine)
            Sink.NextLine(fill, 1);
        else if (shifted)
            Sink.SameLine(fill);
        else
            Sink.NextLine(fill, -1);
    }
}

// ---------------------------------------------------------------------------------------------
// TPatternTileAchteck

TPatternTileAchteck::TPatternTileAchteck()
    : TPatternTileBasic(pttAchteck)
    , FFuellungA(std::make_unique<TPatternFill>())
    , FFuellungQ(std::make_unique<TPatternFill>())
{
}

TPatternTileAchteck::TPatternTileAchteck(TReader &Reader)
    : TPatternTileAchteck()
{
    Read(Reader);
}

TPatternTileAchteck::TPatternTileAchteck(const TPatternTileBasic &Source)
    : TPatternTileAchteck()
{
    const auto *tile = dynamic_cast<const TPatternTileAchteck *>(&Source);
    if (!tile)
        return;
    FGroesse = tile->FGroesse;
    FFuellungA = TileFillCopy(tile->FFuellungA);
    FFuellungQ = TileFillCopy(tile->FFuellungQ);
    FGedreht = tile->FGedreht;
    FFugenBreite = tile->FFugenBreite;
    FFugenFarbe = tile->FFugenFarbe;
    FDrehung = tile->FDrehung;
}

TPatternTileAchteck::~TPatternTileAchteck() = default;

void TPatternTileAchteck::Read(TReader &Reader)
{
    FGroesse = float(Reader.ReadFloat());
    FGedreht = Reader.ReadBoolean();
    FFugenBreite = float(Reader.ReadFloat());
    FFugenFarbe = ReadColour(Reader);
    FDrehung = float(Reader.ReadFloat());
    FFuellungA->Read(Reader);
    FFuellungQ->Read(Reader);
}

void TPatternTileAchteck::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FGroesse);
    Writer.WriteBoolean(FGedreht);
    Writer.WriteFloat(FFugenBreite);
    WriteColour(Writer, FFugenFarbe);
    Writer.WriteFloat(FDrehung);
    FFuellungA->Write(Writer);
    FFuellungQ->Write(Writer);
}

// Each cell holds an octagon centred on the lattice point and the small square that fills the gap
// between octagons. Two fills are in play, one for each shape.
void TPatternTileAchteck::LayTiles(TTileSink &Sink, const TGPRectF &R)
{
    const double joint = FFugenBreite;
    // Both radii grow by the same 0.1, so the joint between them stays half of FFugenBreite.
    const double ri = FGroesse / 2.0 + 0.1;
    const double ro = (double(FGroesse) + joint) / 2 + 0.1;
    const std::vector<TGPPointF> in = TileCorners(8, ri, 22.5, 45);
    const std::vector<TGPPointF> out = TileCorners(8, ro, 22.5, 45);
    // The side of the square: the side of the inner octagon, less a sixth of the joint.
    const double a = (double(in[1].X) - in[2].X) - joint / 6;
    // The centre of the square. Upright, it is the lower right corner of the box around the
    // octagon, where four cells meet. Turned, it lies on the centre line to the left of the
    // octagon.
    const TGPPointF p = FGedreht ? TGPPointF {float(out[3].X - (joint / 2 + a) / 2), 0}
                                 : TGPPointF {out[0].X, out[1].Y};
    // Half the diagonal of a square with side a, which is the corner radius TileCorners asks for:
    // a side of 10 gives 7.07.
    const double hi = a / std::sqrt(2.0);
    const double ho = hi + joint / 2;
    // At 0 degrees the square stands on its tip, at 45 its sides are parallel to the axes.
    const double phi = FGedreht ? 45 : 0;
    // Upright, the step is the octagon's full width both ways; for ro 10 that is 18.48.
    double dx = double(out[0].X) - out[3].X;
    double dy = std::abs(double(out[1].Y) - out[6].Y);
    if (FGedreht) {
        // Turned, a side is added across to make room for the square, and the rows close up
        // because they are shifted by half a step. For ro 10 the steps become 26.13 and 13.07.
        dx += double(out[1].X) - out[2].X;
        dy -= double(out[7].Y) - out[6].Y;
    }
    if (!TileStepsUsable({dx, dy}, {ri, ro, a}))
        return;
    TGPGraphicsPath octagon(FillModeAlternate);
    AddTilePolygon(octagon, in);
    TGPGraphicsPath octagonRing(FillModeAlternate);
    AddTilePolygon(octagonRing, out);
    AddTilePolygon(octagonRing, in);
    const std::vector<TGPPointF> squareIn = TileMoved(TileCorners(4, hi, phi, 90), p.X, p.Y);
    TGPGraphicsPath square(FillModeAlternate);
    AddTilePolygon(square, squareIn);
    TGPGraphicsPath squareRing(FillModeAlternate);
    AddTilePolygon(squareRing, TileMoved(TileCorners(4, ho, phi, 90), p.X, p.Y));
    AddTilePolygon(squareRing, squareIn);
    const double right = double(R.X) + R.Width + dx;
    const double bottom = double(R.Y) + R.Height + dy;
    bool shifted = false;
    double x = R.X;
    for (double y = R.Y; y <= bottom; y += dy) {
        for (; x <= right; x += dx) {
            if (!Sink.Cell())
                return;
            // Both joints are painted before both shapes, so that neither ring covers a shape of
            // its own cell.
            Sink.Joint(octagonRing, x, y);
            Sink.Joint(squareRing, x, y);
            Sink.Tile(octagon, x, y, *FFuellungA);
            Sink.Tile(square, x, y, *FFuellungQ);
        }
        shifted = !shifted;
        // Only the turned lattice shifts every second row; upright, the octagons stand in straight
        // columns.
        x = FGedreht && shifted ? R.X + dx / 2 : double(R.X);
        // The two fills step independently, as one may go line by line and the other not. A fill
        // that does not starts each row with the same colour again.
        for (TPatternFill *fill : {FFuellungA.get(), FFuellungQ.get()}) {
            if (fill->FLineByLine)
                Sink.NextLine(*fill, 1);
            else
                Sink.ResetLine(*fill);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TPatternTileEllenbogen

TPatternTileEllenbogen::TPatternTileEllenbogen()
    : TPatternTileBasic(pttEllenbogen)
    , FFuellungH(std::make_unique<TPatternFill>(ARGB(0xFF808000)))
    , FFuellungV(std::make_unique<TPatternFill>(ARGB(0xFFCD853F)))
{
}

TPatternTileEllenbogen::TPatternTileEllenbogen(TReader &Reader)
    : TPatternTileEllenbogen()
{
    Read(Reader);
}

TPatternTileEllenbogen::TPatternTileEllenbogen(const TPatternTileBasic &Source)
    : TPatternTileEllenbogen()
{
    const auto *tile = dynamic_cast<const TPatternTileEllenbogen *>(&Source);
    if (!tile)
        return;
    FLaenge = tile->FLaenge;
    FGespiegelt = tile->FGespiegelt;
    FFuellungH = TileFillCopy(tile->FFuellungH);
    FFuellungV = TileFillCopy(tile->FFuellungV);
    FFugenBreite = tile->FFugenBreite;
    FFugenFarbe = tile->FFugenFarbe;
    FDrehung = tile->FDrehung;
}

TPatternTileEllenbogen::~TPatternTileEllenbogen() = default;

void TPatternTileEllenbogen::Read(TReader &Reader)
{
    FLaenge = float(Reader.ReadFloat());
    FGespiegelt = Reader.ReadBoolean();
    FFugenBreite = float(Reader.ReadFloat());
    FFugenFarbe = ReadColour(Reader);
    FDrehung = float(Reader.ReadFloat());
    FFuellungH->Read(Reader);
    FFuellungV->Read(Reader);
}

void TPatternTileEllenbogen::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FLaenge);
    Writer.WriteBoolean(FGespiegelt);
    Writer.WriteFloat(FFugenBreite);
    WriteColour(Writer, FFugenFarbe);
    Writer.WriteFloat(FDrehung);
    FFuellungH->Write(Writer);
    FFuellungV->Write(Writer);
}

// Lays pairs of a lying and a standing board, each pair forming an elbow, in a pattern that
// repeats after four rows.
void TPatternTileEllenbogen::LayTiles(TTileSink &Sink, const TGPRectF &R)
{
    const double l = FLaenge, f = FFugenBreite;
    // Two board widths and a joint make one length, so the boards interlock. With l 20 and f 2 the
    // width is 9, the step across 44 and the step down 11.
    const double b = (l - f) / 2;
    const double h = f / 2;
    const double dx = l + 2 * b + 3 * f;
    const double dy = b + f;
    if (!TileStepsUsable({dx, dy}, {l, f}))
        return;
    TGPGraphicsPath legH(FillModeAlternate), legV(FillModeAlternate);
    TGPGraphicsPath jointH(FillModeAlternate), jointV(FillModeAlternate);
    // The mirrored elbow has its standing board on the left, the other on the right. Either way
    // that board is centred on the top line of the cell, so it rises half its length above it.
    if (FGespiegelt) {
        AddTileRect(legH, b + 3 * h, h, l, b);
        AddTileRect(legV, h, -l / 2, b, l);
        AddTileRect(jointH, b + f, 0, l + f + 1, b + f);
        AddTileRect(jointV, 0, -h - l / 2, b + f, l + f);
    } else {
        AddTileRect(legH, h, h, l, b);
        AddTileRect(legV, l + 3 * h, -l / 2, b, l);
        AddTileRect(jointH, 0, 0, l + f, b + f);
        AddTileRect(jointV, l + f, -h - l / 2, b + f, l + f);
    }
    // Adding the board to the joint's rectangle cuts it out in the alternate mode, which leaves
    // just the band around it.
    jointH.AddPath(&legH, false);
    jointV.AddPath(&legV, false);
    const double right = double(R.X) + R.Width;
    // One row more than the area needs, because the standing boards of that row reach up into it.
    const double bottom = double(R.Y) + R.Height + dy;
    int32_t i = 0;
    double x = R.X;
    for (double y = R.Y; y <= bottom; y += dy) {
        for (; x <= right; x += dx) {
            if (!Sink.Cell())
                return;
            Sink.Joint(jointH, x, y);
            Sink.Joint(jointV, x, y);
            Sink.Tile(legH, x, y, *FFuellungH);
            Sink.Tile(legV, x, y, *FFuellungV);
        }
        // Already the row to come; both the start and the colour steps below are chosen by it.
        i = (i + 1) % 4;
        // Each row moves one board width and joint sideways, brought back by a whole step where
        // needed. For l 20 and f 2 the starts are 0, 11, -22 and -11, and mirrored 0, -11, -22 and
        // -33. The strip left free by the start at 11 is covered by the standing board of the next
        // row.
        const double starts[2][4]
            = {{0, b + f, -l - f, -l / 2 - h}, {0, -b - f, -b - l / 2 - f - h, -b - l - 2 * f}};
        x = R.X + starts[FGespiegelt ? 1 : 0][i];
        for (TPatternFill *fill : {FFuellungH.get(), FFuellungV.get()}) {
            if (FGespiegelt) {
                // The colours follow the one large jump in the starts. Mirrored, it goes right
                // from the last row to the first, so they move on by one; otherwise it goes left
                // to row 2, so they go back by one.
                if (fill->FLineByLine || i == 0)
                    Sink.NextLine(*fill, 1);
                else
                    Sink.SameLine(*fill);
            } else if (fill->FLineByLine)
                Sink.NextLine(*fill, 1);
            else if (i == 2)
                Sink.NextLine(*fill, -1);
            else
                Sink.SameLine(*fill);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TPatternTileParkett

TPatternTileParkett::TPatternTileParkett()
    : TPatternTileBasic(pttParkett)
    , FFuellungH1(std::make_unique<TPatternFill>(ARGB(0xFF808000)))
    , FFuellungH2(std::make_unique<TPatternFill>(ARGB(0xFF808000)))
    , FFuellungV1(std::make_unique<TPatternFill>(ARGB(0xFFCD853F)))
    , FFuellungV2(std::make_unique<TPatternFill>(ARGB(0xFFCD853F)))
{
}

TPatternTileParkett::TPatternTileParkett(TReader &Reader)
    : TPatternTileParkett()
{
    Read(Reader);
}

TPatternTileParkett::TPatternTileParkett(const TPatternTileBasic &Source)
    : TPatternTileParkett()
{
    const auto *tile = dynamic_cast<const TPatternTileParkett *>(&Source);
    if (!tile)
        return;
    FLaenge = tile->FLaenge;
    FFuellungH1 = TileFillCopy(tile->FFuellungH1);
    FFuellungH2 = TileFillCopy(tile->FFuellungH2);
    FFuellungV1 = TileFillCopy(tile->FFuellungV1);
    FFuellungV2 = TileFillCopy(tile->FFuellungV2);
    FFugenBreite = tile->FFugenBreite;
    FFugenFarbe = tile->FFugenFarbe;
    FAnordnung = tile->FAnordnung;
    // Goes through SetVersatz, so that FHorizontal is set along with the shift.
    SetVersatz(tile->FVersatz);
    FDrehung = tile->FDrehung;
}

TPatternTileParkett::~TPatternTileParkett() = default;

// The direction follows from the order of the enumeration: values before tpvUnten shift rows
// sideways, the rest shift columns up or down. A new value has to be put on the proper side.
void TPatternTileParkett::SetVersatz(TTileParkettVersatz Value)
{
    FVersatz = Value;
    FHorizontal = Value < tpvUnten;
}

void TPatternTileParkett::Read(TReader &Reader)
{
    FLaenge = float(Reader.ReadFloat());
    FFugenBreite = float(Reader.ReadFloat());
    FFugenFarbe = ReadColour(Reader);
    FAnordnung = ReadOrdinal(Reader, tpaVVHH);
    // FHorizontal is not in the stream; it is derived again here.
    SetVersatz(ReadOrdinal(Reader, tpvOben));
    FDrehung = float(Reader.ReadFloat());
    FFuellungH1->Read(Reader);
    FFuellungH2->Read(Reader);
    FFuellungV1->Read(Reader);
    FFuellungV2->Read(Reader);
}

void TPatternTileParkett::Write(TWriter &Writer) const
{
    TPatternTileBasic::Write(Writer);
    Writer.WriteFloat(FLaenge);
    Writer.WriteFloat(FFugenBreite);
    WriteColour(Writer, FFugenFarbe);
    Writer.WriteInteger(int32_t(FAnordnung));
    Writer.WriteInteger(int32_t(FVersatz));
    Writer.WriteFloat(FDrehung);
    FFuellungH1->Write(Writer);
    FFuellungH2->Write(Writer);
    FFuellungV1->Write(Writer);
    FFuellungV2->Write(Writer);
}

// Lays cells of two lying and two standing boards, row by row when FHorizontal is set and
// otherwise column by column.
void TPatternTileParkett::LayTiles(TTileSink &Sink, const TGPRectF &R)
{
    const double l = FLaenge, f = FFugenBreite;
    const double b = (l - f) / 2;
    const double h = f / 2;
    // The pairs stand side by side in a horizontal cell and above each other in a vertical one.
    // With l 20 and f 2 the board width is 9, and the cell is 44 by 22 or 22 by 44.
    const double cw = FHorizontal ? l + 2 * b + 3 * f : l + f;
    const double ch = FHorizontal ? l + f : l + 2 * b + 3 * f;
    if (!TileStepsUsable({cw, ch}, {l, f}))
        return;
    // The boards H1, H2, V1, V2 as (x, y, width, height) in the cell.
    double boards[4][4];
    const bool hhvv = FAnordnung == tpaHHVV;
    if (hhvv && FHorizontal) {
        // For those sizes: H1 at (1, 1) and H2 at (1, 12), each 20 by 9; V1 at (23, 1) and V2 at
        // (34, 1), each 9 by 20. Half a joint is left at every edge of the cell.
        const double table[4][4]
            = {{h, h, l, b}, {h, b + 3 * h, l, b}, {l + 3 * h, h, b, l}, {l + b + 5 * h, h, b, l}};
        std::copy(&table[0][0], &table[0][0] + 16, &boards[0][0]);
    } else if (hhvv) {
        const double table[4][4] = {
            {h, h, l, b}, {h, b + 3 * h, l, b}, {h, l + 3 * h, b, l}, {b + 3 * h, l + 3 * h, b, l}};
        std::copy(&table[0][0], &table[0][0] + 16, &boards[0][0]);
    } else if (FHorizontal) {
        // The standing pair comes first in the cell here, but the table keeps the order H1, H2,
        // V1, V2, since the fills are matched by index.
        const double table[4][4] = {
            {l + 3 * h, h, l, b}, {l + 3 * h, b + 3 * h, l, b}, {h, h, b, l}, {b + 3 * h, h, b, l}};
        std::copy(&table[0][0], &table[0][0] + 16, &boards[0][0]);
    } else {
        const double table[4][4]
            = {{h, l + 3 * h, l, b}, {h, l + b + 5 * h, l, b}, {h, h, b, l}, {b + 3 * h, h, b, l}};
        std::copy(&table[0][0], &table[0][0] + 16, &boards[0][0]);
    }
    TGPGraphicsPath board[4]
        = {TGPGraphicsPath(FillModeAlternate), TGPGraphicsPath(FillModeAlternate),
           TGPGraphicsPath(FillModeAlternate), TGPGraphicsPath(FillModeAlternate)};
    TGPGraphicsPath joint(FillModeAlternate);
    AddTileRect(joint, 0, 0, cw, ch);
    for (int k = 0; k < 4; ++k) {
        AddTileRect(board[k], boards[k][0], boards[k][1], boards[k][2], boards[k][3]);
        // Each board is cut out of the cell's rectangle, so one path paints all the joints of a
        // cell. The boards also stay separate paths, as each has its own fill.
        joint.AddPath(&board[k], false);
    }
    // In the order of the rows in boards.
    TPatternFill *fills[4]
        = {FFuellungH1.get(), FFuellungH2.get(), FFuellungV1.get(), FFuellungV2.get()};
    // i is the row or column about to be laid. The colours move where its start makes the large
    // jump: back by one at i 1 for tpvRechts and tpvUnten, on by one at i 0 for the other shifts.
    // Without a shift they move on each time.
    const auto stepFills = [&](int32_t i) {
        for (TPatternFill *fill : fills) {
            if (fill->FLineByLine)
                Sink.NextLine(*fill, 1);
            else if (FVersatz == tpvRechts || FVersatz == tpvUnten) {
                if (i == 1)
                    Sink.NextLine(*fill, -1);
                else
                    Sink.SameLine(*fill);
            } else if (i != 0 && FVersatz != tpvOhne)
                Sink.SameLine(*fill);
            else
                Sink.NextLine(*fill, 1);
        }
    };
    // False tells the loops below that the cell limit is reached; a return in here would leave
    // only the lambda.
    const auto cell = [&](double x, double y) {
        if (!Sink.Cell())
            return false;
        Sink.Joint(joint, x, y);
        for (int k = 0; k < 4; ++k)
            Sink.Tile(board[k], x, y, *fills[k]);
        return true;
    };
    // The offset of a row (or column) i, a quarter of the cell per row.
    const auto start = [&](double origin, double size, int32_t i) {
        if (i == 0 || FVersatz == tpvOhne)
            return origin;
        if (FVersatz == tpvRechts || FVersatz == tpvUnten)
            return origin - size / 4 * (4 - i);
        return origin - size / 4 * i;
    };
    const double right = double(R.X) + R.Width;
    const double bottom = double(R.Y) + R.Height;
    int32_t i = 0;
    if (FHorizontal) {
        for (double y = R.Y; y <= bottom + ch; y += ch) {
            for (double x = start(R.X, cw, i); x <= right; x += cw)
                if (!cell(x, y))
                    return;
            // Advanced before the fills step, because both stepFills and the next start go by the
            // new index.
            i = (i + 1) % 4;
            stepFills(i);
        }
    } else {
        for (double x = R.X; x <= right; x += cw) {
            // The shift now runs along y, so it is the height of the cell that is divided into
            // quarters.
            for (double y = start(R.Y, ch, i); y <= bottom + ch; y += ch)
                if (!cell(x, y))
                    return;
            i = (i + 1) % 4;
            stepFills(i);
        }
    }
}

} // namespace opv
