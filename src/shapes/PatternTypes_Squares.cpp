// The squares pattern: one grid of squares whose colours and angles are kept in the stream.
#include "shapes/PatternTypes.h"

#include "base/Clock.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "shapes/PatternTypes_Shared.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace opv {

using namespace pattern_detail;

namespace {

// Two colours, a blend and an angle: at least 2 + 2 + 2 + 11 bytes.
constexpr qint64 SquareBytes = 17;
// White and black have two uses: new squares from ChangeSpalten carry them, and Drehen blends
// between them to get a map of angles.
constexpr ARGB SquaresWhite = 0xFFFFFFFF;
constexpr ARGB SquaresBlack = 0xFF000000;

// A blend of two colours over a map of Width x Height units, with the factor from units to its
// pixels: 1 unless the map would be too large and is made coarser. Sizes below one pixel give a
// map of one pixel.
QImage SquaresBlendMap(
    double Width, double Height, ARGB Color1, ARGB Color2, TBlendFillType Kind, double &Scale)
{
    double pixelsX = std::max(1.0, std::nearbyint(Width));
    double pixelsY = std::max(1.0, std::nearbyint(Height));
    Scale = 1;
    const double pixels = pixelsX * pixelsY;
    // Both sides shrink by the same factor, the square root of allowed over wanted pixels. Four
    // times too many pixels give a Scale of 0.5 and halve each side. Rounding down keeps the
    // product within the limit, except where a very thin map has a side raised to one pixel.
    if (pixels > double(TPatternQuadrate::MaxMapPixels)) {
        Scale = std::sqrt(double(TPatternQuadrate::MaxMapPixels) / pixels);
        pixelsX = std::max(1.0, std::floor(pixelsX * Scale));
        pixelsY = std::max(1.0, std::floor(pixelsY * Scale));
    }
    TGPBitmap bitmap(int32_t(pixelsX), int32_t(pixelsY), PixelFormat32bppARGB);
    // A bitmap that cannot be made gives a null image; Faerben and Drehen test for it and leave
    // the squares as they are.
    if (bitmap.GetLastStatus() != Ok)
        return QImage();
    {
        // The block ends the graphics before the bitmap is read, so that the drawing on it is
        // complete.
        TMyGraphics graphics(&bitmap);
        BlendFillRect(&graphics, TGPRectF {0, 0, float(pixelsX), float(pixelsY)}, Color1, Color2,
                      Kind, false, 0.75f, 0.75f);
    }
    return bitmap.ToQImage().convertToFormat(QImage::Format_ARGB32);
}

// The map's pixel nearest to a place in units, kept inside the map.
QRgb SquaresMapPixel(const QImage &Map, double Scale, double X, double Y)
{
    // Scale must be the factor that came with this map. With a Scale of 0.5 the place 36 falls on
    // column 18.
    const double column = std::nearbyint(X * Scale);
    const double row = std::nearbyint(Y * Scale);
    // The clamp is done on doubles, before the cast, so that a place far outside is never
    // converted to an integer that cannot hold it. In a map 100 wide, place 100 takes column 99.
    return Map.pixel(int32_t(std::clamp(column, 0.0, double(Map.width() - 1))),
                     int32_t(std::clamp(row, 0.0, double(Map.height() - 1))));
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TPatternQuadratInfo

TPatternQuadratInfo::TPatternQuadratInfo(ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf)
    : FColor1(Farbe1)
    , FColor2(Farbe2)
    , FVerlauf(Verlauf)
{
}

// Takes the four values in the order in which Write stores them; changing one side alone would
// shift whatever follows in the stream.
TPatternQuadratInfo::TPatternQuadratInfo(TReader &Reader)
{
    FColor1 = ReadColour(Reader);
    FColor2 = ReadColour(Reader);
    FVerlauf = ReadOrdinal(Reader, bfDiagBackw);
    FDrehung = float(Reader.ReadFloat());
}

// FColor2 and the angle keep their values, so a plain colour can be set without disturbing the
// turn.
void TPatternQuadratInfo::SetEinfarbig(ARGB Farbe)
{
    FColor1 = Farbe;
    FVerlauf = bfColor1;
}

void TPatternQuadratInfo::SetVerlauf(ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf)
{
    FColor1 = Farbe1;
    FColor2 = Farbe2;
    FVerlauf = Verlauf;
}

// X and Y are the centre of the square, and HalfSize has to be half of Size for it to sit there.
void TPatternQuadratInfo::Draw(
    TGPGraphics *Graphics, float X, float Y, float HalfSize, float Size) const
{
    // An angle that is not a finite number is treated like none, and the square is drawn upright.
    if (FDrehung == 0 || !std::isfinite(FDrehung)) {
        BlendFillRect(Graphics, TGPRectF {X - HalfSize, Y - HalfSize, Size, Size}, FColor1, FColor2,
                      FVerlauf, false, 0.75f, 0.75f);
        return;
    }
    // The origin is moved to the centre and then turned, so the rectangle below runs from
    // -HalfSize and the blend turns with the square. The keeper holds the change to this one
    // square.
    TGPGraphicsStateKeeper keeper(*Graphics);
    Graphics->TranslateTransform(X, Y);
    Graphics->RotateTransform(FDrehung);
    BlendFillRect(Graphics, TGPRectF {-HalfSize, -HalfSize, Size, Size}, FColor1, FColor2, FVerlauf,
                  false, 0.75f, 0.75f);
}

void TPatternQuadratInfo::Write(TWriter &Writer) const
{
    WriteColour(Writer, FColor1);
    WriteColour(Writer, FColor2);
    Writer.WriteInteger(int32_t(FVerlauf));
    Writer.WriteFloat(FDrehung);
}

// ---------------------------------------------------------------------------------------------
// TPatternQuadrateReihe

TPatternQuadrateReihe::TPatternQuadrateReihe(int32_t Spalten,
                                             ARGB Farbe1,
                                             ARGB Farbe2,
                                             TBlendFillType Verlauf)
{
    // Zero or fewer columns simply give an empty row.
    for (int32_t i = 0; i < Spalten; ++i)
        FQuadrate.push_back(std::make_unique<TPatternQuadratInfo>(Farbe1, Farbe2, Verlauf));
}

// Copies the squares themselves, not the pointers, so each row owns its own set.
TPatternQuadrateReihe::TPatternQuadrateReihe(const TPatternQuadrateReihe &Source)
{
    FQuadrate.reserve(Source.FQuadrate.size());
    for (const std::unique_ptr<TPatternQuadratInfo> &square : Source.FQuadrate)
        FQuadrate.push_back(std::make_unique<TPatternQuadratInfo>(*square));
}

TPatternQuadrateReihe::TPatternQuadrateReihe(TReader &Reader)
{
    // The count is checked against the bytes left before memory is reserved: 1000 squares need at
    // least 17000 more bytes.
    const int32_t count = ReadStoredCount(Reader, SquareBytes);
    FQuadrate.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        FQuadrate.push_back(std::make_unique<TPatternQuadratInfo>(Reader));
}

TPatternQuadrateReihe::~TPatternQuadrateReihe() = default;

// Answers null for an index outside the row, which Quadrat passes on to its callers. The row keeps
// ownership of the square.
TPatternQuadratInfo *TPatternQuadrateReihe::Items(int32_t Index) const
{
    return Index >= 0 && Index < Count() ? FQuadrate[size_t(Index)].get() : nullptr;
}

// Returns whatever is not in the row afterwards: the square that was replaced or, for a bad index,
// the given Value. A null Value is turned down, because copying, writing and turning use each
// stored square without testing it.
std::unique_ptr<TPatternQuadratInfo>
TPatternQuadrateReihe::SetItem(int32_t Index, std::unique_ptr<TPatternQuadratInfo> Value)
{
    if (Index < 0 || Index >= Count() || !Value)
        return Value;
    std::swap(FQuadrate[size_t(Index)], Value);
    return Value;
}

// Cuts squares from the end or adds plain white ones there; the remaining squares keep their
// colours and angles. A negative number counts as 0.
void TPatternQuadrateReihe::ChangeSpalten(int32_t Spalten)
{
    Spalten = std::max(Spalten, 0);
    if (Spalten < Count())
        FQuadrate.resize(size_t(Spalten));
    while (Count() < Spalten)
        FQuadrate.push_back(
            std::make_unique<TPatternQuadratInfo>(SquaresWhite, SquaresBlack, bfColor1));
}

void TPatternQuadrateReihe::Write(TWriter &Writer) const
{
    // The count goes first because the reading constructor needs it to know how many squares
    // follow.
    Writer.WriteInteger(Count());
    for (const std::unique_ptr<TPatternQuadratInfo> &square : FQuadrate)
        square->Write(Writer);
}

// ---------------------------------------------------------------------------------------------
// TPatternQuadrate

TPatternQuadrate::TPatternQuadrate()
    : TPatternBasic(ptQuadrate, false)
{
    // Builds the grid from the default row and column numbers, so the pattern has squares before a
    // setter is called.
    Resize();
}

TPatternQuadrate::TPatternQuadrate(TReader &Reader)
    : TPatternBasic(ptQuadrate, false)
{
    // No Resize here: Read brings its own rows and sets the counts to match.
    Read(Reader);
}

// A Source of another kind leaves a default grid. Otherwise the squares are copied as they stand
// and not coloured again, since Faerben and Drehen may draw new random values and the copy would
// then look different.
TPatternQuadrate::TPatternQuadrate(const TPatternBasic &Source)
    : TPatternBasic(ptQuadrate, false)
{
    const auto *squares = dynamic_cast<const TPatternQuadrate *>(&Source);
    if (!squares) {
        Resize();
        return;
    }
    AssignBase(Source);
    for (const std::unique_ptr<TPatternQuadrateReihe> &row : squares->FQuadrate)
        FQuadrate.push_back(std::make_unique<TPatternQuadrateReihe>(*row));
    FReihen = squares->FReihen;
    FSpalten = squares->FSpalten;
    FGroesse = squares->FGroesse;
    FZwischenraum = squares->FZwischenraum;
    FDrehung = squares->FDrehung;
    FDrehVerlauf = squares->FDrehVerlauf;
    FDrehInverse = squares->FDrehInverse;
    FDrehZufall = squares->FDrehZufall;
    FFarben = squares->FFarben;
    FFarbVerlauf = squares->FFarbVerlauf;
    FFarbe1 = squares->FFarbe1;
    FFarbe2 = squares->FFarbe2;
    FFarbenListe = squares->FFarbenListe;
    FFarbenZufall = squares->FFarbenZufall;
    FFarbenGrau = squares->FFarbenGrau;
    FHAbstand = squares->FHAbstand;
    FVAbstand = squares->FVAbstand;
    FHAlign = squares->FHAlign;
    FVAlign = squares->FVAlign;
}

TPatternQuadrate::~TPatternQuadrate() = default;

// Everything after the base part is read into locals first and stored only at the end. If the
// stream fails midway, the exception leaves the old squares with the counts that belong to them.
void TPatternQuadrate::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    // A row takes at least its count.
    const int32_t rowCount = ReadStoredCount(Reader, 2);
    std::vector<std::unique_ptr<TPatternQuadrateReihe>> rows;
    rows.reserve(size_t(rowCount));
    for (int32_t i = 0; i < rowCount; ++i)
        rows.push_back(std::make_unique<TPatternQuadrateReihe>(Reader));
    // Rows and columns are not const because the check further down may correct them.
    int32_t reihen = Reader.ReadInteger();
    int32_t spalten = Reader.ReadInteger();
    const float groesse = float(Reader.ReadFloat());
    const float zwischenraum = float(Reader.ReadFloat());
    const float drehung = float(Reader.ReadFloat());
    const TBlendFillType drehVerlauf = ReadOrdinal(Reader, bfDiagBackw);
    const bool drehInverse = Reader.ReadBoolean();
    const bool drehZufall = Reader.ReadBoolean();
    const TPatternQuadrateFarben farben = ReadOrdinal(Reader, pqfVerlaufF);
    const TBlendFillType farbVerlauf = ReadOrdinal(Reader, bfDiagBackw);
    const ARGB farbe1 = ReadColour(Reader);
    const ARGB farbe2 = ReadColour(Reader);
    TGPColors farbenListe;
    ReadGPColors(Reader, farbenListe);
    const TRandomColorRange farbenZufall = ReadOrdinal(Reader, rcrVeryDark);
    const bool farbenGrau = Reader.ReadBoolean();
    const float hAbstand = float(Reader.ReadFloat());
    const float vAbstand = float(Reader.ReadFloat());
    const TRectAlign hAlign = ReadOrdinal(Reader, raFar);
    const TRectAlign vAlign = ReadOrdinal(Reader, raFar);
    // Rows and columns that disagree with the stored squares would send the drawing past them:
    // the squares are what is kept, so the grid takes their rows and the shortest row's columns.
    bool consistent = rowCount == reihen;
    for (const std::unique_ptr<TPatternQuadrateReihe> &row : rows)
        consistent = consistent && row->Count() == spalten;
    // Three stored rows of 5, 4 and 5 squares with a column count of 5 end up as three rows of 4.
    // ChangeSpalten can only shorten here, so no made-up squares are added.
    if (!consistent) {
        reihen = rowCount;
        spalten = 0;
        // The first row supplies the starting value; taking the minimum with the initial 0 would
        // always give 0.
        for (size_t i = 0; i < rows.size(); ++i)
            spalten = i == 0 ? rows[i]->Count() : std::min(spalten, rows[i]->Count());
        for (std::unique_ptr<TPatternQuadrateReihe> &row : rows)
            row->ChangeSpalten(spalten);
    }
    // The fields are set directly and not through the setters, which would colour and turn the
    // squares anew and lose what was stored for each one.
    FQuadrate = std::move(rows);
    FReihen = reihen;
    FSpalten = spalten;
    FGroesse = groesse;
    FZwischenraum = zwischenraum;
    FDrehung = drehung;
    FDrehVerlauf = drehVerlauf;
    FDrehInverse = drehInverse;
    FDrehZufall = drehZufall;
    FFarben = farben;
    FFarbVerlauf = farbVerlauf;
    FFarbe1 = farbe1;
    FFarbe2 = farbe2;
    FFarbenListe = std::move(farbenListe);
    FFarbenZufall = farbenZufall;
    FFarbenGrau = farbenGrau;
    FHAbstand = hAbstand;
    FVAbstand = vAbstand;
    FHAlign = hAlign;
    FVAlign = vAlign;
}

void TPatternQuadrate::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    // The number of rows actually held is written here, and FReihen separately below; Read
    // compares the two to find a grid that does not agree with itself.
    Writer.WriteInteger(int32_t(FQuadrate.size()));
    for (const std::unique_ptr<TPatternQuadrateReihe> &row : FQuadrate)
        row->Write(Writer);
    Writer.WriteInteger(FReihen);
    Writer.WriteInteger(FSpalten);
    Writer.WriteFloat(FGroesse);
    Writer.WriteFloat(FZwischenraum);
    Writer.WriteFloat(FDrehung);
    Writer.WriteInteger(int32_t(FDrehVerlauf));
    Writer.WriteBoolean(FDrehInverse);
    Writer.WriteBoolean(FDrehZufall);
    Writer.WriteInteger(int32_t(FFarben));
    Writer.WriteInteger(int32_t(FFarbVerlauf));
    WriteColour(Writer, FFarbe1);
    WriteColour(Writer, FFarbe2);
    WriteGPColors(Writer, FFarbenListe);
    Writer.WriteInteger(int32_t(FFarbenZufall));
    Writer.WriteBoolean(FFarbenGrau);
    Writer.WriteFloat(FHAbstand);
    Writer.WriteFloat(FVAbstand);
    Writer.WriteInteger(int32_t(FHAlign));
    Writer.WriteInteger(int32_t(FVAlign));
}

// The column comes first in the arguments although the grid is stored by rows. A place outside
// gives null, and Faerben, Drehen and Draw rely on that.
TPatternQuadratInfo *TPatternQuadrate::Quadrat(int32_t Col, int32_t Row) const
{
    if (Row < 0 || Row >= int32_t(FQuadrate.size()))
        return nullptr;
    return FQuadrate[size_t(Row)]->Items(Col);
}

// Ownership works as in SetItem: the caller gets back the replaced square, or its own Value when
// the place does not exist.
std::unique_ptr<TPatternQuadratInfo>
TPatternQuadrate::SetQuadrat(int32_t Col, int32_t Row, std::unique_ptr<TPatternQuadratInfo> Value)
{
    if (Row < 0 || Row >= int32_t(FQuadrate.size()))
        return Value;
    return FQuadrate[size_t(Row)]->SetItem(Col, std::move(Value));
}

// Fits the grid to FReihen and FSpalten and keeps the squares that still have a place. Surplus
// rows go first, then the remaining ones get their new length, and rows added last already have
// the right one. New squares are only provisional in colour and angle, so the setters for rows and
// columns run Faerben and Drehen afterwards.
void TPatternQuadrate::Resize()
{
    if (int32_t(FQuadrate.size()) > FReihen)
        FQuadrate.resize(size_t(FReihen));
    for (std::unique_ptr<TPatternQuadrateReihe> &row : FQuadrate)
        row->ChangeSpalten(FSpalten);
    while (int32_t(FQuadrate.size()) < FReihen)
        FQuadrate.push_back(
            std::make_unique<TPatternQuadrateReihe>(FSpalten, FFarbe1, FFarbe2, bfColor1));
}

// There is one gap fewer than there are squares: four squares of 10 with gaps of 2 measure 40 + 6
// = 46. Without columns the result is minus one gap, which Faerben and Drehen rule out by testing
// FSpalten.
double TPatternQuadrate::FieldWidth() const
{
    return FSpalten * double(FGroesse) + (FSpalten - 1) * double(FZwischenraum);
}

// Counts like FieldWidth, with rows in place of columns.
double TPatternQuadrate::FieldHeight() const
{
    return FReihen * double(FGroesse) + (FReihen - 1) * double(FZwischenraum);
}

ARGB TPatternQuadrate::ListColour()
{
    // An empty list has nothing to choose from: the first colour stands in, no draw taken.
    if (FFarbenListe.empty())
        return FFarbe1;
    // Each call draws anew, so colouring again gives a different arrangement. A colour that is in
    // the list twice is twice as likely to be hit.
    return FFarbenListe[size_t(TRandom::Next(FarbenAnzahl()))];
}

// Gives every square its colours according to FFarben and leaves the angles alone. It replaces
// colours set on single squares, and the random modes draw new ones on each call.
void TPatternQuadrate::Faerben()
{
    // This mode lays one blend over the whole field, so it needs a map and the position of each
    // square, while the other modes treat each square by itself.
    if (FFarben == pqfVerlaufF) {
        if (FQuadrate.empty() || FSpalten < 1 || !std::isfinite(FieldWidth())
            || !std::isfinite(FieldHeight()))
            return;
        double scale = 1;
        const QImage map
            = SquaresBlendMap(FieldWidth(), FieldHeight(), FFarbe1, FFarbe2, FFarbVerlauf, scale);
        if (map.isNull())
            return;
        // The distance from one centre to the next. With squares of 10 and gaps of 2, column 3
        // reads the map at 5 + 3 * 12 = 41, in a field 46 wide with four columns.
        const double step = double(FGroesse) + FZwischenraum;
        for (int32_t r = 0; r < FReihen; ++r)
            for (int32_t c = 0; c < FSpalten; ++c)
                if (TPatternQuadratInfo *square = Quadrat(c, r))
                    square->SetEinfarbig(SquaresMapPixel(map, scale, FGroesse / 2.0 + c * step,
                                                         FGroesse / 2.0 + r * step));
        return;
    }
    for (const std::unique_ptr<TPatternQuadrateReihe> &row : FQuadrate) {
        for (int32_t c = 0; c < row->Count(); ++c) {
            TPatternQuadratInfo &square = *row->Items(c);
            switch (FFarben) {
            case pqfEinfarbig:
                square.SetEinfarbig(FFarbe1);
                break;
            case pqfAuswahl:
                square.SetEinfarbig(ListColour());
                break;
            case pqfZufaellig:
                square.SetEinfarbig(ColorToGPColor(RandomColorInRange(FFarbenZufall, FFarbenGrau)));
                break;
            case pqfVerlaufQ:
                // Here each square carries the full blend from the first to the second colour,
                // unlike the field blend above, where a square gets one plain colour.
                square.SetVerlauf(FFarbe1, FFarbe2, FFarbVerlauf);
                break;
            // Dealt with before the loop; the case is listed so that the switch names this value
            // too.
            case pqfVerlaufF:
                break;
            }
        }
    }
}

// Sets the angle of every square as a share of FDrehung, read from a grey map over the grid: black
// means no turn, white the full angle. Colours are not touched, but angles set on single squares
// are replaced.
void TPatternQuadrate::Drehen()
{
    // With no angle to share out, the squares are set upright without building a map or drawing
    // random numbers.
    if (FDrehung == 0) {
        for (const std::unique_ptr<TPatternQuadrateReihe> &row : FQuadrate)
            for (int32_t c = 0; c < row->Count(); ++c)
                row->Items(c)->FDrehung = 0;
        return;
    }
    // The map runs from the first centre to the last, plus one pixel for the last itself. Four
    // squares of 10 with gaps of 2 give 46 - 10 + 1 = 37, and the last centre at 36 falls on the
    // final pixel.
    const double width = FieldWidth() - FGroesse + 1;
    const double height = FieldHeight() - FGroesse + 1;
    if (FQuadrate.empty() || FSpalten < 1 || !std::isfinite(width) || !std::isfinite(height))
        return;
    // A plain bfColor1 map must be white, or no square would turn; FDrehInverse therefore makes no
    // difference for it. For a real blend it swaps the ends, so that the full angle comes first.
    const bool whiteFirst = FDrehVerlauf == bfColor1 || FDrehInverse;
    double scale = 1;
    const QImage map
        = SquaresBlendMap(width, height, whiteFirst ? SquaresWhite : SquaresBlack,
                          whiteFirst ? SquaresBlack : SquaresWhite, FDrehVerlauf, scale);
    if (map.isNull())
        return;
    const double step = double(FGroesse) + FZwischenraum;
    for (int32_t r = 0; r < FReihen; ++r) {
        for (int32_t c = 0; c < FSpalten; ++c) {
            // The map is grey, so the red channel stands for all three.
            int32_t v = qRed(SquaresMapPixel(map, scale, c * step, r * step));
            // Blended ends may miss pure black or white by a little. Values below 5 or above 250
            // are moved to the ends, so that a 3 gives no turn at all and a 252 the full angle.
            if (v < 5)
                v = 0;
            else if (v > 250)
                v = 255;
            // The map value serves as the bound of the random number, so the blend still decides
            // how far a square may turn.
            if (FDrehZufall)
                v = TRandom::Next(v);
            // With FDrehung 90, a grey of 128 gives 128 / 255 * 90, about 45.2 degrees.
            if (TPatternQuadratInfo *square = Quadrat(c, r))
                square->FDrehung = float(v / 255.0 * FDrehung);
        }
    }
}

// Limited before the comparison, so asking for more than MaxSeite when the grid is already that
// large changes nothing. Resize has to come before Faerben and Drehen, which walk the grid by the
// new counts.
void TPatternQuadrate::SetReihen(int32_t Value)
{
    Value = std::clamp(Value, 0, MaxSeite);
    if (Value == FReihen)
        return;
    FReihen = Value;
    Resize();
    Faerben();
    Drehen();
}

// Follows the same order as SetReihen. The blends span the whole field, so a new column changes
// the colours and angles of the old squares as well.
void TPatternQuadrate::SetSpalten(int32_t Value)
{
    Value = std::clamp(Value, 0, MaxSeite);
    if (Value == FSpalten)
        return;
    FSpalten = Value;
    Resize();
    Faerben();
    Drehen();
}

// Only the angles are worked out again; random colours stay as they were drawn.
void TPatternQuadrate::SetDrehung(float Value)
{
    if (Value == FDrehung)
        return;
    FDrehung = Value;
    Drehen();
}

void TPatternQuadrate::SetDrehVerlauf(TBlendFillType Value)
{
    if (Value == FDrehVerlauf)
        return;
    FDrehVerlauf = Value;
    Drehen();
}

void TPatternQuadrate::SetDrehInverse(bool Value)
{
    if (Value == FDrehInverse)
        return;
    FDrehInverse = Value;
    Drehen();
}

// Switching this on draws a new angle for each square; switching it off returns to the angles of
// the map.
void TPatternQuadrate::SetDrehZufall(bool Value)
{
    if (Value == FDrehZufall)
        return;
    FDrehZufall = Value;
    Drehen();
}

// Recolours at once, while the angles stay. The list and the other colour settings are kept, so
// going back to an earlier mode finds them unchanged.
void TPatternQuadrate::SetFarben(TPatternQuadrateFarben Value)
{
    if (Value == FFarben)
        return;
    FFarben = Value;
    Faerben();
}

void TPatternQuadrate::SetFarbVerlauf(TBlendFillType Value)
{
    if (Value == FFarbVerlauf)
        return;
    FFarbVerlauf = Value;
    Faerben();
}

// Faerben runs whatever the mode, so in the random modes a new first colour also brings a new
// draw.
void TPatternQuadrate::SetFarbe1(ARGB Value)
{
    if (Value == FFarbe1)
        return;
    FFarbe1 = Value;
    Faerben();
}

void TPatternQuadrate::SetFarbe2(ARGB Value)
{
    if (Value == FFarbe2)
        return;
    FFarbe2 = Value;
    Faerben();
}

void TPatternQuadrate::SetFarbenZufall(TRandomColorRange Value)
{
    if (Value == FFarbenZufall)
        return;
    FFarbenZufall = Value;
    Faerben();
}

void TPatternQuadrate::SetFarbenGrau(bool Value)
{
    if (Value == FFarbenGrau)
        return;
    FFarbenGrau = Value;
    Faerben();
}

// Duplicates are accepted and make that colour come up more often in the pqfAuswahl mode.
void TPatternQuadrate::FarbeAdd(ARGB Color)
{
    FFarbenListe.push_back(Color);
    Faerben();
}

// An index outside the list removes nothing, but the squares are still coloured again.
void TPatternQuadrate::FarbeDelete(int32_t Index)
{
    if (Index >= 0 && Index < FarbenAnzahl())
        FFarbenListe.erase(FFarbenListe.begin() + Index);
    Faerben();
}

// An index equal to the number of colours is allowed and appends at the end.
void TPatternQuadrate::FarbeInsert(ARGB Color, int32_t Index)
{
    if (Index >= 0 && Index <= FarbenAnzahl())
        FFarbenListe.insert(FFarbenListe.begin() + Index, Color);
    Faerben();
}

void TPatternQuadrate::FarbeMove(int32_t FromIndex, int32_t ToIndex)
{
    const int32_t count = FarbenAnzahl();
    if (FromIndex >= 0 && FromIndex < count && ToIndex >= 0 && ToIndex < count) {
        // The colour is saved before it is erased. ToIndex is its place in the finished list:
        // moving 0 to 2 in A, B, C, D leaves B, C, D and then gives B, C, A, D.
        const ARGB colour = FFarbenListe[size_t(FromIndex)];
        FFarbenListe.erase(FFarbenListe.begin() + FromIndex);
        FFarbenListe.insert(FFarbenListe.begin() + ToIndex, colour);
    }
    Faerben();
}

void TPatternQuadrate::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // Squares without a side, larger than any sheet, or at places that are no numbers draw
    // nothing.
    if (!(FGroesse > 0) || !(FGroesse <= MaxGroesse) || !std::isfinite(FZwischenraum))
        return;
    const double fieldWidth = FieldWidth();
    const double fieldHeight = FieldHeight();
    // Finds where the field starts along one axis, and serves both. For an area from 0 to 100, a
    // field of 46 and a distance of 10, near gives 10 and far 100 - 10 - 46 = 44. Centred gives 50
    // - 23 = 27 and ignores the distance.
    const auto origin
        = [](TRectAlign align, double start, double extent, double distance, double field) {
              switch (align) {
              case raNear:
                  return start + distance;
              case raFar:
                  return start + extent - distance - field;
              case raCenter:
                  break;
              }
              return start + extent / 2 - field / 2;
          };
    const double x0 = origin(FHAlign, OutRect.X, OutRect.Width, FHAbstand, fieldWidth);
    const double y0 = origin(FVAlign, OutRect.Y, OutRect.Height, FVAbstand, fieldHeight);
    if (!std::isfinite(x0) || !std::isfinite(y0))
        return;
    const double step = double(FGroesse) + FZwischenraum;
    const double half = FGroesse / 2.0;
    // Read takes the counts from the stream without limiting them, so the limit of the setters is
    // applied here once more.
    const int32_t rows = std::min(FReihen, MaxSeite);
    const int32_t columns = std::min(FSpalten, MaxSeite);
    // A square turned any way stays within its half diagonal of its centre; squares wholly
    // outside the area are passed over.
    const double reach = half * M_SQRT2;
    // The smaller and larger edge are picked explicitly, so an area with negative width or height
    // gives usable limits too.
    const double left = std::min(OutRect.X, OutRect.X + OutRect.Width) - reach;
    const double right = std::max(OutRect.X, OutRect.X + OutRect.Width) + reach;
    const double top = std::min(OutRect.Y, OutRect.Y + OutRect.Height) - reach;
    const double bottom = std::max(OutRect.Y, OutRect.Y + OutRect.Height) + reach;
    for (int32_t r = 0; r < rows; ++r) {
        const double y = y0 + half + r * step;
        // The whole row shares this height, so one test passes over all of its squares.
        if (y < top || y > bottom)
            continue;
        for (int32_t c = 0; c < columns; ++c) {
            const double x = x0 + half + c * step;
            const TPatternQuadratInfo *square = Quadrat(c, r);
            if (!square || x < left || x > right)
                continue;
            // Places are kept as doubles up to this call, so rounding does not build up along a
            // long row.
            square->Draw(Graphics, float(x), float(y), float(half), FGroesse);
        }
    }
}

} // namespace opv
