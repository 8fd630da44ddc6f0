/*
 * Divides a cell into equal units, keeps a styled line for each boundary between them, and draws,
 * picks and streams those lines. A layout pass stores the cell, the line counts and the positions
 * in the set; painting from the set, handles and hit testing then work from that state, so
 * CalcLinePos comes first. The handle rectangles follow from the layout and are refreshed whenever
 * handles are painted, and FindLine searches those stored rectangles. TTagGitterLinien can instead
 * compute positions into a separate struct and paint from that, leaving its own layout alone.
 * Copying and streaming cover the styles, the start and end boundaries and the Anzeigen flag, not
 * the layout.
 */
#include "calendar/TagRaster.h"

#include "base/ArrayOf.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"

#include <algorithm>

namespace opv {

namespace {

// The depth of a handle outwards from the cell edge, and the upper limit of its extent along that
// edge.
constexpr int TagRasterHandleSize = 10;

// Units beyond 35 would lay out more lines than a set holds; none at all divide by nothing.
int tagRasterInnerLines(int Cells)
{
    // N units have N - 1 boundaries between them: 35 units give 34 lines, 1 unit gives none, and 0
    // units are raised from -1 to 0 so that the loops over the lines do not run.
    return std::clamp(Cells - 1, 0, TagGitterMaxLinien);
}

QRect tagRasterRound(float X, float Y, float W, float H)
{
    return QRect(int(std::nearbyint(X)), int(std::nearbyint(Y)), int(std::nearbyint(W)),
                 int(std::nearbyint(H)));
}

// The side the tip points to; the handles use it to point at the cell, so the one above the cell
// takes trsUnten.
enum TTagRasterSpitze { trsUnten, trsOben, trsRechts, trsLinks };

// One handle: a triangle in R pointing as given, filled for the active line, else outlined.
void tagRasterDreieck(
    TGPGraphics &Graphics, const QRect &R, TTagRasterSpitze Spitze, bool Aktiv, bool Enabled)
{
    const float l = float(R.x());
    const float t = float(R.y());
    // Built from x plus width because QRect::right() is one less than that.
    const float r = float(R.x() + R.width());
    const float b = float(R.y() + R.height());
    TGPPointF p[3];
    switch (Spitze) {
    case trsUnten:
        p[0] = {l, t}, p[1] = {r, t}, p[2] = {(l + r) / 2, b};
        break;
    case trsOben:
        p[0] = {l, b}, p[1] = {r, b}, p[2] = {(l + r) / 2, t};
        break;
    case trsRechts:
        p[0] = {l, t}, p[1] = {l, b}, p[2] = {r, (t + b) / 2};
        break;
    case trsLinks:
        p[0] = {r, t}, p[1] = {r, b}, p[2] = {l, (t + b) / 2};
        break;
    }
    if (Aktiv) {
        TGPSolidBrush brush(Enabled ? ARGB(0xFFFF0000) : ARGB(0xFFFFA07A));
        Graphics.FillPolygon(&brush, p, 3);
    } else {
        TGPPen pen(Enabled ? ARGB(0xFF808080) : ARGB(0xFFC0C0C0), 1.0f);
        Graphics.DrawPolygon(&pen, p, 3);
    }
}

// The handles of the laid-out lines of one set; with 20 lines or more only every second one
// carries its number.
void tagRasterHandles(TGPGraphics &Graphics,
                      const TTagGitterArray &Linien,
                      int Count,
                      const TTagGitterLinie *AktLinie,
                      bool Enabled,
                      bool Vertikal,
                      const TGPRectF &Cell)
{
    TGPFont font(QStringLiteral("Arial"), 8.0f, FontStyleRegular, UnitPixel);
    TGPSolidBrush schwarz(ARGB(0xFF000000));
    TGPStringFormat format;
    format.SetAlignment(StringAlignmentCenter);
    format.SetLineAlignment(StringAlignmentCenter);
    for (int i = 0; i < Count; ++i) {
        const TTagGitterLinie &l = Linien[size_t(i)];
        // Compared by address, so AktLinie has to point into this very set; a copy with equal
        // values does not match, and null leaves all handles outlined.
        const bool aktiv = &l == AktLinie;
        tagRasterDreieck(Graphics, l.Dreieck1, Vertikal ? trsUnten : trsRechts, aktiv, Enabled);
        tagRasterDreieck(Graphics, l.Dreieck2, Vertikal ? trsOben : trsLinks, aktiv, Enabled);
        // Skips the number only, after both triangles are drawn: with 20 lines the numbers 1, 3, 5
        // up to 19 appear.
        if (Count >= 20 && i % 2 != 0)
            continue;
        // The number is centred on a point 15 outside the cell, beyond the handle, which reaches
        // out by 10.
        const TGPPointF mitte
            = Vertikal ? TGPPointF {l.AbsPos, Cell.Y - 15} : TGPPointF {Cell.X - 15, l.AbsPos};
        Graphics.DrawString(QString::number(l.LineIdx() + 1), -1, &font, mitte, &format, &schwarz);
    }
}

// The upper and lower handles of the laid-out vertical lines of a cell.
void tagRasterVertDreiecke(TTagGitterArray &Linien, int Count, float DeltaX, const TGPRectF &Cell)
{
    // A handle is never wider than one unit, so that neighbours do not cover each other beyond a
    // rounding step: a unit of 6 gives width 6, a unit of 25 gives 10.
    const float w = std::min(DeltaX, float(TagRasterHandleSize));
    for (int i = 0; i < Count; ++i) {
        TTagGitterLinie &l = Linien[size_t(i)];
        // Centred on the line and wholly outside the cell: a line at 100 with width 10 gets a
        // handle from 95 to 105. FindLine depends on Dreieck1 lying above and Dreieck2 below.
        l.Dreieck1 = tagRasterRound(l.AbsPos - w / 2, Cell.Y - TagRasterHandleSize, w,
                                    TagRasterHandleSize);
        l.Dreieck2 = tagRasterRound(l.AbsPos - w / 2, Cell.Y + Cell.Height, w, TagRasterHandleSize);
    }
}

// Reads the two arrays interleaved, A[0], B[0], A[1], B[1] and so on, which has to match the order
// in Write. All 34 entries are read however many are laid out; B is null for a set with one array.
void tagRasterReadArray(TReader &Reader, TTagGitterArray *A, TTagGitterArray *B)
{
    for (int i = 0; i < TagGitterMaxLinien; ++i) {
        (*A)[size_t(i)].Read(Reader);
        if (B)
            (*B)[size_t(i)].Read(Reader);
    }
}

} // namespace

// TTagGitterLinie

TTagGitterLinie::TTagGitterLinie(int Idx, bool Vertical)
    : FVertical(Vertical)
    , FLineIdx(Idx)
{
}

// A column line uses the two boundaries as flags, where anything but 0 means on, so EndeIdx must
// not keep its default of 35 here.
TTagGitterLinie::TTagGitterLinie(int Idx)
    : EndeIdx(0)
    , FVertical(true)
    , FLineIdx(Idx)
{
}

// Index and direction belong to the line's slot in its array and stay, as do the computed position
// and handles.
void TTagGitterLinie::Assign(const TTagGitterLinie &Source)
{
    LineStyle = Source.LineStyle;
    StartIdx = Source.StartIdx;
    EndeIdx = Source.EndeIdx;
}

QString TTagGitterLinie::GetName() const
{
    return QStringLiteral("%1 Linie %2:")
        .arg(FVertical ? QStringLiteral("Vertikale") : QStringLiteral("Horizontale"))
        .arg(FLineIdx + 1);
}

// The end boundary 35 lies past the highest possible inner line, 34, so a grid line reaches the
// far edge whatever the unit count is.
void TTagGitterLinie::Reset()
{
    LineStyle = TLineStyle(0xFF808080, 1.0f, edsSolid, false);
    StartIdx = 0;
    EndeIdx = 35;
}

void TTagGitterLinie::Read(TReader &Reader)
{
    TLineStyle style(Reader);
    const int32_t start = Reader.ReadInteger();
    const int32_t ende = Reader.ReadInteger();
    LineStyle = style;
    StartIdx = start;
    EndeIdx = ende;
}

void TTagGitterLinie::Write(TWriter &Writer) const
{
    // The same order as in Read: style, start, end.
    LineStyle.Write(Writer);
    Writer.WriteInteger(StartIdx);
    Writer.WriteInteger(EndeIdx);
}

// TTagGitterLinien

TTagGitterLinien::TTagGitterLinien()
    : FHLinie(ArrayOf<TagGitterMaxLinien>([](size_t i) { return TTagGitterLinie(int(i), false); }))
    , FVLinie(ArrayOf<TagGitterMaxLinien>([](size_t i) { return TTagGitterLinie(int(i), true); }))
{
}

// The layout of the target stays as it was, so copying styles into a set already laid out does not
// move its lines.
void TTagGitterLinien::Assign(const TTagGitterLinien &Source)
{
    Anzeigen = Source.Anzeigen;
    for (size_t i = 0; i < FHLinie.size(); ++i) {
        FHLinie[i].Assign(Source.FHLinie[i]);
        FVLinie[i].Assign(Source.FVLinie[i]);
    }
}

TTagGitterPositionen TTagGitterLinien::Positionen(
    const TGPRectF &CellRect, int HCells, float NormHeight, float NormWidth, int VCells)
{
    TTagGitterPositionen pos;
    pos.CellRect = CellRect;
    pos.HLinien = tagRasterInnerLines(VCells);
    pos.VLinien = tagRasterInnerLines(HCells);
    // A normal size replaces the cell's own size as the length to be divided, so a cell cut short
    // keeps the unit size of a full one. Without units the size stays 0 instead of dividing by 0.
    pos.DeltaX = HCells > 0 ? (NormWidth != 0 ? NormWidth : CellRect.Width) / float(HCells) : 0.0f;
    pos.DeltaY
        = VCells > 0 ? (NormHeight != 0 ? NormHeight : CellRect.Height) / float(VCells) : 0.0f;
    for (size_t i = 0; i < size_t(pos.VLinien); ++i) {
        pos.VPos[i] = CellRect.X + float(i + 1) * pos.DeltaX;
        // Lines on or past the far edge are hidden. With a cell 80 wide, a normal width of 100 and
        // 10 units, the unit is 10; the lines at 10 to 70 show, those at 80 and 90 do not.
        pos.VZeige[i] = pos.VPos[i] < CellRect.X + CellRect.Width;
    }
    for (size_t i = 0; i < size_t(pos.HLinien); ++i) {
        pos.HPos[i] = CellRect.Y + float(i + 1) * pos.DeltaY;
        pos.HZeige[i] = pos.HPos[i] < CellRect.Y + CellRect.Height;
    }
    return pos;
}

void TTagGitterLinien::CalcLinePos(
    const TGPRectF &CellRect, int HCells, float NormHeight, float NormWidth, int VCells)
{
    const TTagGitterPositionen pos = Positionen(CellRect, HCells, NormHeight, NormWidth, VCells);
    FCellRect = pos.CellRect;
    FHLinien = pos.HLinien;
    FVLinien = pos.VLinien;
    FDeltaX = pos.DeltaX;
    FDeltaY = pos.DeltaY;
    // Entries past the new count keep their old positions; the loops over the lines stop at the
    // counts and do not reach them.
    for (size_t i = 0; i < size_t(FVLinien); ++i) {
        FVLinie[i].AbsPos = pos.VPos[i];
        FVLinie[i].Zeige = pos.VZeige[i];
    }
    for (size_t i = 0; i < size_t(FHLinien); ++i) {
        FHLinie[i].AbsPos = pos.HPos[i];
        FHLinie[i].Zeige = pos.HZeige[i];
    }
}

// Puts the stored layout back into a positions struct so that both ways of painting share one
// routine. Before the first CalcLinePos the counts are 0 and nothing is drawn.
void TTagGitterLinien::PaintLines(TGPGraphics &Graphics) const
{
    TTagGitterPositionen pos;
    pos.CellRect = FCellRect;
    pos.HLinien = FHLinien;
    pos.VLinien = FVLinien;
    pos.DeltaX = FDeltaX;
    pos.DeltaY = FDeltaY;
    for (size_t i = 0; i < size_t(FVLinien); ++i) {
        pos.VPos[i] = FVLinie[i].AbsPos;
        pos.VZeige[i] = FVLinie[i].Zeige;
    }
    for (size_t i = 0; i < size_t(FHLinien); ++i) {
        pos.HPos[i] = FHLinie[i].AbsPos;
        pos.HZeige[i] = FHLinie[i].Zeige;
    }
    PaintLines(Graphics, pos);
}

// Takes styles and boundaries from the set but cell and positions from Pos alone; line i of the
// set belongs to position i.
void TTagGitterLinien::PaintLines(TGPGraphics &Graphics, const TTagGitterPositionen &Pos) const
{
    const TGPRectF &cell = Pos.CellRect;
    const float right = cell.X + cell.Width;
    const float bottom = cell.Y + cell.Height;
    // Boundary k of the other direction: 0 the near edge, past the last inner one the far edge.
    const auto boundary = [](const std::array<float, TagGitterMaxLinien> &Quer, int Count,
                             int32_t K, float Near, float Far) {
        // With 4 inner lines, K 0 gives the near edge, K 2 gives Quer[1], and K 5 or 35 the far
        // edge. The minimum cuts off boundaries that a larger normal size has put outside the
        // cell.
        if (K <= 0)
            return Near;
        if (K > Count)
            return Far;
        return std::min(Quer[size_t(K - 1)], Far);
    };
    for (size_t i = 0; i < size_t(Pos.VLinien); ++i) {
        const TTagGitterLinie &l = FVLinie[i];
        // A start past the last inner line would be the far edge itself, leaving no length to
        // draw: with 4 inner rows, a start of 5 is skipped.
        if (!l.LineStyle.Used || !Pos.VZeige[i] || l.StartIdx > Pos.HLinien)
            continue;
        const float y1 = boundary(Pos.HPos, Pos.HLinien, l.StartIdx, cell.Y, bottom);
        const float y2 = boundary(Pos.HPos, Pos.HLinien, l.EndeIdx, cell.Y, bottom);
        Graphics.DrawLine(l.LineStyle.CreatePen().get(), Pos.VPos[i], y1, Pos.VPos[i], y2);
    }
    for (size_t i = 0; i < size_t(Pos.HLinien); ++i) {
        const TTagGitterLinie &l = FHLinie[i];
        if (!l.LineStyle.Used || !Pos.HZeige[i] || l.StartIdx > Pos.VLinien)
            continue;
        const float x1 = boundary(Pos.VPos, Pos.VLinien, l.StartIdx, cell.X, right);
        const float x2 = boundary(Pos.VPos, Pos.VLinien, l.EndeIdx, cell.X, right);
        Graphics.DrawLine(l.LineStyle.CreatePen().get(), x1, Pos.HPos[i], x2, Pos.HPos[i]);
    }
}

// Needs the positions of a previous CalcLinePos; the handles do not follow a new layout until this
// runs again.
void TTagGitterLinien::CalcDreiecke()
{
    tagRasterVertDreiecke(FVLinie, FVLinien, FDeltaX, FCellRect);
    // The same limit as for the vertical lines, here on the height, since these handles are
    // stacked along the left and right edges.
    const float h = std::min(FDeltaY, float(TagRasterHandleSize));
    for (int i = 0; i < FHLinien; ++i) {
        TTagGitterLinie &l = FHLinie[size_t(i)];
        l.Dreieck1 = tagRasterRound(FCellRect.X - TagRasterHandleSize, l.AbsPos - h / 2,
                                    TagRasterHandleSize, h);
        l.Dreieck2 = tagRasterRound(FCellRect.X + FCellRect.Width, l.AbsPos - h / 2,
                                    TagRasterHandleSize, h);
    }
}

void TTagGitterLinien::PaintHDreiecke(TGPGraphics &Graphics,
                                      const TTagGitterLinie *AktLinie,
                                      bool Enabled)
{
    // Refreshes the handles of both directions, so FindLine can use either set afterwards even if
    // only one was painted.
    CalcDreiecke();
    tagRasterHandles(Graphics, FVLinie, FVLinien, AktLinie, Enabled, true, FCellRect);
}

void TTagGitterLinien::PaintVDreiecke(TGPGraphics &Graphics,
                                      const TTagGitterLinie *AktLinie,
                                      bool Enabled)
{
    CalcDreiecke();
    tagRasterHandles(Graphics, FHLinie, FHLinien, AktLinie, Enabled, false, FCellRect);
}

// The line returned can be changed although the method is const, because the arrays are mutable.
// The pointer leads into this set and is what the handle painting expects as AktLinie.
TTagGitterLinie *TTagGitterLinien::FindLine(QPoint P) const
{
    const float x = float(P.x());
    const float y = float(P.y());
    const bool inX = x >= FCellRect.X && x <= FCellRect.X + FCellRect.Width;
    const bool inY = y >= FCellRect.Y && y <= FCellRect.Y + FCellRect.Height;
    // The handles lie outside the cell, so a point within it finds nothing, nor does one
    // diagonally off a corner. The side the point is on selects which of the two handles is
    // tested; where handles overlap, the lower index wins.
    if (inX && (y < FCellRect.Y || y > FCellRect.Y + FCellRect.Height)) {
        const bool oben = y < FCellRect.Y;
        for (int i = 0; i < FVLinien; ++i)
            if ((oben ? FVLinie[size_t(i)].Dreieck1 : FVLinie[size_t(i)].Dreieck2).contains(P))
                return &FVLinie[size_t(i)];
    }
    if (inY && (x < FCellRect.X || x > FCellRect.X + FCellRect.Width)) {
        const bool links = x < FCellRect.X;
        for (int i = 0; i < FHLinien; ++i)
            if ((links ? FHLinie[size_t(i)].Dreieck1 : FHLinie[size_t(i)].Dreieck2).contains(P))
                return &FHLinie[size_t(i)];
    }
    return nullptr;
}

void TTagGitterLinien::Read(TReader &Reader)
{
    // Reads into a separate set and copies at the end, so an exception halfway through leaves this
    // set unchanged.
    TTagGitterLinien read;
    read.Anzeigen = Reader.ReadBoolean();
    tagRasterReadArray(Reader, &read.FHLinie, &read.FVLinie);
    Assign(read);
}

void TTagGitterLinien::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(Anzeigen);
    // Writes all 34 pairs, laid out or not, horizontal before vertical at each index, as
    // tagRasterReadArray takes them.
    for (size_t i = 0; i < FHLinie.size(); ++i) {
        FHLinie[i].Write(Writer);
        FVLinie[i].Write(Writer);
    }
}

// TWKVertLinien

TWKVertLinien::TWKVertLinien()
    : FVLinie(ArrayOf<TagGitterMaxLinien>([](size_t i) { return TTagGitterLinie(int(i)); }))
{
}

void TWKVertLinien::Assign(const TWKVertLinien &Source)
{
    Anzeigen = Source.Anzeigen;
    for (size_t i = 0; i < FVLinie.size(); ++i)
        FVLinie[i].Assign(Source.FVLinie[i]);
}

void TWKVertLinien::CalcLinePos(const TGPRectF &CellRect, int Spalten)
{
    FCellRect = CellRect;
    FVLinien = tagRasterInnerLines(Spalten);
    FDeltaX = Spalten > 0 ? CellRect.Width / float(Spalten) : 0.0f;
    for (int i = 0; i < FVLinien; ++i) {
        TTagGitterLinie &l = FVLinie[size_t(i)];
        l.AbsPos = CellRect.X + float(i + 1) * FDeltaX;
        // The columns divide the cell's own width, so no inner line falls outside: 7 columns over
        // 700 give lines at 100 to 600.
        l.Zeige = true;
    }
}

// Uses the top and bottom of the laid-out cell as the outer ends Yo and Yu.
void TWKVertLinien::PaintLines(TGPGraphics &Graphics, float Y2, float Y1) const
{
    PaintLines(Graphics, FCellRect.Y + FCellRect.Height, FCellRect.Y, Y2, Y1);
}

// Yo and Yu are the outer ends, Y1 and Y2 the inner ones, and each flag extends its own end. With
// Yo 0, Y1 40, Y2 180 and Yu 200, a line with both flags off runs from 40 to 180, and with only
// the upper one on from 0 to 180.
void TWKVertLinien::PaintLines(TGPGraphics &Graphics, float Yu, float Yo, float Y2, float Y1) const
{
    for (int i = 0; i < FVLinien; ++i) {
        const TTagGitterLinie &l = FVLinie[size_t(i)];
        if (!l.LineStyle.Used)
            continue;
        Graphics.DrawLine(l.LineStyle.CreatePen().get(), l.AbsPos, l.InDatZeileOben() ? Yo : Y1,
                          l.AbsPos, l.InDatZeileUnten() ? Yu : Y2);
    }
}

void TWKVertLinien::CalcDreiecke()
{
    tagRasterVertDreiecke(FVLinie, FVLinien, FDeltaX, FCellRect);
}

void TWKVertLinien::PaintHDreiecke(TGPGraphics &Graphics,
                                   const TTagGitterLinie *AktLinie,
                                   bool Enabled)
{
    CalcDreiecke();
    tagRasterHandles(Graphics, FVLinie, FVLinien, AktLinie, Enabled, true, FCellRect);
}

// Searches the handles stored by the last CalcDreiecke; there are none beside the cell here, so a
// point left or right of it is ruled out at once.
TTagGitterLinie *TWKVertLinien::FindLine(QPoint P) const
{
    const float x = float(P.x());
    const float y = float(P.y());
    if (x < FCellRect.X || x > FCellRect.X + FCellRect.Width)
        return nullptr;
    const bool oben = y < FCellRect.Y;
    if (!oben && y <= FCellRect.Y + FCellRect.Height)
        return nullptr;
    for (int i = 0; i < FVLinien; ++i)
        if ((oben ? FVLinie[size_t(i)].Dreieck1 : FVLinie[size_t(i)].Dreieck2).contains(P))
            return &FVLinie[size_t(i)];
    return nullptr;
}

void TWKVertLinien::Read(TReader &Reader)
{
    // As with the grid set, this set changes only once everything has been read.
    TWKVertLinien read;
    read.Anzeigen = Reader.ReadBoolean();
    tagRasterReadArray(Reader, &read.FVLinie, nullptr);
    Assign(read);
}

void TWKVertLinien::Write(TWriter &Writer) const
{
    Writer.WriteBoolean(Anzeigen);
    // The lines follow one another without a second array between them, matching the null passed
    // in Read.
    for (const auto &l : FVLinie)
        l.Write(Writer);
}

} // namespace opv
