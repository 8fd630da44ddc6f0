// The confetti pattern: leaves scattered once and kept.
#include "shapes/PatternTypes.h"

#include "base/Clock.h"
#include "base/Exceptions.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiBlendFills.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/OrvPrinters.h"
#include "shapes/PatternTypes_Shared.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace opv {

using namespace pattern_detail;

// ---------------------------------------------------------------------------------------------
// TPatternKonfettiBlatt

TPatternKonfettiBlatt::TPatternKonfettiBlatt(ARGB Farbe, float Groesse)
    : FColor(Farbe)
    , FSize(Groesse)
    , FHalfSize(Groesse / 2)
{
}

// Values come in the order Write puts them out: x, y, size, colour. The half size is not stored,
// so it is worked out again here.
TPatternKonfettiBlatt::TPatternKonfettiBlatt(TReader &Reader)
{
    FRelPosX = float(Reader.ReadFloat());
    FRelPosY = float(Reader.ReadFloat());
    FSize = float(Reader.ReadFloat());
    FHalfSize = FSize / 2;
    FColor = ReadColour(Reader);
}

// Half size and size change together here, so code that sets FSize directly must adjust FHalfSize
// too.
void TPatternKonfettiBlatt::SetSize(float Value)
{
    if (Value == FSize)
        return;
    FSize = Value;
    FHalfSize = Value / 2;
}

// The stored position is the leaf's centre as a fraction of OutRect. With X 10, Width 200,
// FRelPosX 0.25 and size 8 the circle starts at 10 + 50 - 4 = 56.
void TPatternKonfettiBlatt::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) const
{
    // A stored size far beyond the area would only cover it, and circles of astronomical size
    // never finish rasterising: such a leaf is drawn as large as covers the area from anywhere
    // inside it.
    const float covering = 4 * std::max(std::abs(OutRect.Width), std::abs(OutRect.Height));
    // Written as a negated comparison so that a NaN size is turned away along with zero and
    // negative ones. An infinite size passes and is capped below.
    if (!(FSize > 0) || !std::isfinite(FRelPosX) || !std::isfinite(FRelPosY))
        return;
    const float size = std::min(FSize, covering);
    SharedBrush()->SetColor(FColor);
    Graphics->FillEllipse(SharedBrush(), OutRect.X + OutRect.Width * FRelPosX - size / 2,
                          OutRect.Y + OutRect.Height * FRelPosY - size / 2, size, size);
}

void TPatternKonfettiBlatt::Write(TWriter &Writer) const
{
    Writer.WriteFloat(FRelPosX);
    Writer.WriteFloat(FRelPosY);
    Writer.WriteFloat(FSize);
    WriteColour(Writer, FColor);
}

// ---------------------------------------------------------------------------------------------
// TPatternKonfetti

TPatternKonfetti::TPatternKonfetti()
    : TPatternBasic(ptKonfetti, false)
{
    // The order matters: LeafSize needs the derived range before any leaf is made, and Verteilen
    // can only place leaves that already exist.
    UpdateSizeRange();
    SetBlaettchenMenge(1000);
    Verteilen();
}

TPatternKonfetti::TPatternKonfetti(TReader &Reader)
    : TPatternBasic(ptKonfetti, false)
{
    Read(Reader);
}

// A source of another kind gives the same start as the default constructor. A confetti source has
// its leaves cloned with their places, so the copy shows the same scatter; the kept picture is not
// taken over and is built at the first Draw.
TPatternKonfetti::TPatternKonfetti(const TPatternBasic &Source)
    : TPatternBasic(ptKonfetti, false)
{
    const auto *konfetti = dynamic_cast<const TPatternKonfetti *>(&Source);
    if (!konfetti) {
        UpdateSizeRange();
        SetBlaettchenMenge(1000);
        Verteilen();
        return;
    }
    AssignBase(Source);
    for (const std::unique_ptr<TPatternKonfettiBlatt> &leaf : konfetti->FBlaettchen)
        FBlaettchen.push_back(std::make_unique<TPatternKonfettiBlatt>(*leaf));
    FVerteilMuster = konfetti->FVerteilMuster;
    FVerteilInverse = konfetti->FVerteilInverse;
    FFarben = konfetti->FFarben;
    FFarbeFest = konfetti->FFarbeFest;
    FFarbenListe = konfetti->FFarbenListe;
    FFarbenZufall = konfetti->FFarbenZufall;
    FFarbenGrau = konfetti->FFarbenGrau;
    FMinGroesse = konfetti->FMinGroesse;
    FMaxGroesse = konfetti->FMaxGroesse;
    FVollstaendig = konfetti->FVollstaendig;
    // FFesteGroesse and FDeltaGroesse are derived from the two sizes, so they are recomputed
    // rather than copied.
    UpdateSizeRange();
}

TPatternKonfetti::~TPatternKonfetti() = default;

// Everything after the base part is read into locals and moved into the members at the end. If
// reading throws half way, the leaves, colours and sizes held so far stay as they were. The order
// of reads must match Write.
void TPatternKonfetti::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    // Each stored leaf takes four values, each stored colour one.
    const int32_t leafCount = ReadStoredCount(Reader, 4);
    std::vector<std::unique_ptr<TPatternKonfettiBlatt>> leaves;
    leaves.reserve(size_t(leafCount));
    for (int32_t i = 0; i < leafCount; ++i)
        leaves.push_back(std::make_unique<TPatternKonfettiBlatt>(Reader));
    const TBlendFillType verteilMuster = ReadOrdinal(Reader, bfDiagBackw);
    const bool verteilInverse = Reader.ReadBoolean();
    const TPatternKonfettiFarben farben = ReadOrdinal(Reader, pkfZufaellig);
    const ARGB farbeFest = ReadColour(Reader);
    const int32_t colourCount = ReadStoredCount(Reader, 1);
    std::vector<ARGB> colours;
    for (int32_t i = 0; i < colourCount; ++i)
        colours.push_back(ReadColour(Reader));
    const TRandomColorRange farbenZufall = ReadOrdinal(Reader, rcrVeryDark);
    const bool farbenGrau = Reader.ReadBoolean();
    const float minGroesse = float(Reader.ReadFloat());
    const float maxGroesse = float(Reader.ReadFloat());
    const bool vollstaendig = Reader.ReadBoolean();
    FBlaettchen = std::move(leaves);
    FVerteilMuster = verteilMuster;
    FVerteilInverse = verteilInverse;
    FFarben = farben;
    FFarbeFest = farbeFest;
    FFarbenListe = std::move(colours);
    FFarbenZufall = farbenZufall;
    FFarbenGrau = farbenGrau;
    FMinGroesse = minGroesse;
    FMaxGroesse = maxGroesse;
    FVollstaendig = vollstaendig;
    UpdateSizeRange();
    // The kept picture shows the previous leaves, so the next Draw has to build a new one.
    FBitmap.reset();
}

// Each list is preceded by its count, which Read needs before it can loop. Any change of order or
// type here has to be made in Read as well.
void TPatternKonfetti::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteInteger(int32_t(FBlaettchen.size()));
    for (const std::unique_ptr<TPatternKonfettiBlatt> &leaf : FBlaettchen)
        leaf->Write(Writer);
    Writer.WriteInteger(int32_t(FVerteilMuster));
    Writer.WriteBoolean(FVerteilInverse);
    Writer.WriteInteger(int32_t(FFarben));
    WriteColour(Writer, FFarbeFest);
    Writer.WriteInteger(int32_t(FFarbenListe.size()));
    for (ARGB colour : FFarbenListe)
        WriteColour(Writer, colour);
    Writer.WriteInteger(int32_t(FFarbenZufall));
    Writer.WriteBoolean(FFarbenGrau);
    Writer.WriteFloat(FMinGroesse);
    Writer.WriteFloat(FMaxGroesse);
    Writer.WriteBoolean(FVollstaendig);
}

ARGB TPatternKonfetti::LeafColour()
{
    switch (FFarben) {
    case pkfAuswahl:
        // An empty list has nothing to choose from: the fixed colour stands in, no draw taken.
        if (FFarbenListe.empty())
            return FFarbeFest;
        return FFarbenListe[size_t(TRandom::Next(int32_t(FFarbenListe.size())))];
    case pkfZufaellig:
        return ColorToGPColor(RandomColorInRange(FFarbenZufall, FFarbenGrau));
    case pkfEinfarbig:
        break;
    }
    return FFarbeFest;
}

// Sizes are drawn in tenths of a unit: with a minimum of 2 and a maximum of 5, FDeltaGroesse is
// 30, and a draw of 17 gives 2 + 1.7 = 3.7.
float TPatternKonfetti::LeafSize()
{
    if (FFesteGroesse)
        return FMinGroesse;
    return FMinGroesse + float(TRandom::Next(FDeltaGroesse)) / 10;
}

// Must run after every change of either size, since LeafSize trusts both derived fields. With
// equal sizes FDeltaGroesse keeps its old value, which LeafSize then does not read.
void TPatternKonfetti::UpdateSizeRange()
{
    FFesteGroesse = FMinGroesse == FMaxGroesse;
    if (!FFesteGroesse) {
        const double span
            = std::nearbyint(double(FMaxGroesse) * 10) - std::nearbyint(double(FMinGroesse) * 10);
        // Converting a double outside the int32_t range is undefined, hence the clamp; an infinite
        // or NaN span becomes 0.
        FDeltaGroesse = std::isfinite(span) ? int32_t(std::clamp(span, -1e9, 1e9)) : 0;
    }
}

// Existing leaves keep their sizes; the new limit takes effect for leaves added later or when
// NeueGroessen runs.
void TPatternKonfetti::SetMinGroesse(float Value)
{
    if (Value == FMinGroesse)
        return;
    FMinGroesse = Value;
    UpdateSizeRange();
}

void TPatternKonfetti::SetMaxGroesse(float Value)
{
    if (Value == FMaxGroesse)
        return;
    FMaxGroesse = Value;
    UpdateSizeRange();
}

void TPatternKonfetti::SetVollstaendig(bool Value)
{
    if (Value == FVollstaendig)
        return;
    FVollstaendig = Value;
    // The margin around the leaves is baked into the picture, so the flag shows only after a
    // rebuild. The leaves themselves need no change, as their places are relative.
    FBitmap.reset();
}

// Shrinking drops leaves from the end, so going from 1000 to 400 keeps the first 400 unchanged.
// Growing gives new leaves a size and a colour but no place; that is the task of Verteilen.
// Negative counts are taken as 0.
void TPatternKonfetti::SetBlaettchenMenge(int32_t Value)
{
    Value = std::max(Value, 0);
    if (Value == BlaettchenMenge())
        return;
    if (Value < BlaettchenMenge()) {
        FBlaettchen.resize(size_t(Value));
    } else {
        while (BlaettchenMenge() < Value) {
            // Two statements fix the order of the random draws, size before colour; as calls
            // within one argument list their order would be left to the compiler.
            const float size = LeafSize();
            const ARGB colour = LeafColour();
            FBlaettchen.push_back(std::make_unique<TPatternKonfettiBlatt>(colour, size));
        }
    }
    FBitmap.reset();
}

// Paints the chosen blend in black and white on a map and takes each leaf's place from a random
// bright pixel, so the blend steers where leaves gather. Sizes and colours stay.
void TPatternKonfetti::Verteilen()
{
    FBitmap.reset();
    QImage map(1000, 1000, QImage::Format_RGB888);
    map.fill(Qt::white);
    {
        // The enclosing block ends the painter before the map's pixels are read below.
        QPainter painter(&map);
        const bool whiteFirst = FVerteilMuster == bfColor1 || FVerteilInverse;
        const TColor white = 0x00FFFFFF;
        const TColor black = 0x00000000;
        BlendFillDCRect(&painter, TRect {0, 0, 999, 999}, TRect {0, 0, 999, 999},
                        whiteFirst ? white : black, whiteFirst ? black : white, FVerteilMuster, 2,
                        250);
    }
    for (std::unique_ptr<TPatternKonfettiBlatt> &leaf : FBlaettchen) {
        TGPPointF point {0, 0};
        RandomBrightPixel(map, TGPPointF {0, 0}, point);
        // The random hundredths place the leaf within its pixel, so places do not fall on a grid
        // of 1000 steps. Pixel 437 with a draw of 25 gives 437.25 / 1000 = 0.43725.
        leaf->FRelPosX = float((TRandom::Next(100) / 100.0 + point.X) / 1000.0);
        leaf->FRelPosY = float((TRandom::Next(100) / 100.0 + point.Y) / 1000.0);
    }
}

// Changing the colour settings leaves existing leaves alone; this call gives each one a new colour
// by the current settings, keeping place and size.
void TPatternKonfetti::Faerben()
{
    FBitmap.reset();
    for (std::unique_ptr<TPatternKonfettiBlatt> &leaf : FBlaettchen)
        leaf->FColor = LeafColour();
}

void TPatternKonfetti::NeueGroessen()
{
    FBitmap.reset();
    for (std::unique_ptr<TPatternKonfettiBlatt> &leaf : FBlaettchen)
        leaf->SetSize(LeafSize());
}

// A colour may be entered more than once, and each entry can be picked by LeafColour, so repeats
// give it more weight.
void TPatternKonfetti::FarbeAdd(ARGB Color)
{
    FFarbenListe.push_back(Color);
}

void TPatternKonfetti::FarbeDelete(int32_t Index)
{
    if (Index >= 0 && Index < int32_t(FFarbenListe.size()))
        FFarbenListe.erase(FFarbenListe.begin() + Index);
}

void TPatternKonfetti::FarbeInsert(ARGB Color, int32_t Index)
{
    // Unlike in FarbeDelete, an index equal to the size is valid here and appends.
    if (Index >= 0 && Index <= int32_t(FFarbenListe.size()))
        FFarbenListe.insert(FFarbenListe.begin() + Index, Color);
}

void TPatternKonfetti::FarbeMove(int32_t FromIndex, int32_t ToIndex)
{
    const int32_t count = int32_t(FFarbenListe.size());
    if (FromIndex < 0 || FromIndex >= count || ToIndex < 0 || ToIndex >= count)
        return;
    const ARGB colour = FFarbenListe[size_t(FromIndex)];
    FFarbenListe.erase(FFarbenListe.begin() + FromIndex);
    // ToIndex counts in the list after the removal: moving 0 to 2 in A B C D gives B C A D. The
    // highest ToIndex, count - 1, is then the end of the shortened list and still valid.
    FFarbenListe.insert(FFarbenListe.begin() + ToIndex, colour);
}

// Extra entries are opaque black; a smaller number cuts the list from its end, and a negative one
// empties it.
void TPatternKonfetti::FarbenAnzahl(int32_t Anzahl)
{
    FFarbenListe.resize(size_t(std::max(Anzahl, 0)), 0xFF000000);
}

// Leaves beyond MaxLeaves stay in the list and are still written, but are not painted. Later
// leaves lie over earlier ones.
void TPatternKonfetti::PaintLeaves(TMyGraphics *Graphics, const TGPRectF &OutRect) const
{
    const size_t count = std::min(FBlaettchen.size(), size_t(MaxLeaves));
    for (size_t i = 0; i < count; ++i)
        FBlaettchen[i]->Draw(Graphics, OutRect);
}

void TPatternKonfetti::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    // An area without extent has no place for a leaf.
    if (!(OutRect.Width > 0) || !(OutRect.Height > 0) || !std::isfinite(OutRect.Width)
        || !std::isfinite(OutRect.Height))
        return;
    // When printing, the leaves go straight to the target as shapes instead of through a picture
    // of fixed resolution.
    if (PrintingActive()) {
        PaintLeaves(Graphics, OutRect);
        return;
    }
    // Only the extent is compared, because the leaves are painted relative to the area's corner: a
    // moved area of the same size reuses the picture.
    if (!FBitmap || OutRect.Width != FOutWidth || OutRect.Height != FOutHeight) {
        FBitmap.reset();
        // 0.003937 inches per tenth of a millimetre.
        double pixelsX = std::nearbyint(Graphics->GetDpiX() * OutRect.Width * 0.003937);
        double pixelsY = std::nearbyint(Graphics->GetDpiY() * OutRect.Height * 0.003937);
        // At 96 dpi an extent of 1000 gives 377.95, rounded to 378 pixels; an extent of 1 gives
        // 0.38, rounded to 0, and nothing is drawn.
        if (!(pixelsX >= 1) || !(pixelsY >= 1))
            return;
        // A picture too large to keep is kept at a coarser resolution, never left unmade.
        const double pixels = pixelsX * pixelsY;
        if (pixels > double(MaxPicturePixels)) {
            // The root spreads the reduction over both sides: four times too many pixels gives a
            // factor of 0.5 for each. The lower bound of 1 keeps a thin side from vanishing.
            const double shrink = std::sqrt(double(MaxPicturePixels) / pixels);
            pixelsX = std::max(1.0, std::floor(pixelsX * shrink));
            pixelsY = std::max(1.0, std::floor(pixelsY * shrink));
        }
        auto bitmap
            = std::make_unique<TGPBitmap>(int32_t(pixelsX), int32_t(pixelsY), PixelFormat32bppARGB);
        // FBitmap is still empty at this point, so the next Draw tries again.
        if (bitmap->GetLastStatus() != Ok)
            return;
        {
            TMyGraphics graphics(bitmap.get());
            // Alpha 0 leaves the gaps between leaves transparent, so whatever lies beneath the
            // pattern shows through.
            graphics.Clear(0x00FFFFFF);
            graphics.SetSmoothingMode(SmoothingModeAntiAlias);
            graphics.ScaleTransform(float(pixelsX / OutRect.Width),
                                    float(pixelsY / OutRect.Height));
            // Whole leaves stay inside by a margin of the largest size; a stored size that is
            // negative or larger than the area leaves no sensible margin and is bounded.
            const float margin = FVollstaendig && std::isfinite(FMaxGroesse)
                ? std::clamp(FMaxGroesse, 0.0f, std::min(OutRect.Width, OutRect.Height))
                : 0.0f;
            // With a width of 1000 and a margin of 20, centres run from 10 to 990, so a leaf of
            // size 20 at either end just touches the edge.
            const TGPRectF inside {margin / 2, margin / 2, OutRect.Width - margin,
                                   OutRect.Height - margin};
            PaintLeaves(&graphics, inside);
        }
        // Picture and extent are stored together once painting is done, as the test above relies
        // on them matching.
        FBitmap = std::move(bitmap);
        FOutWidth = OutRect.Width;
        FOutHeight = OutRect.Height;
    }
    Graphics->DrawImage(FBitmap.get(), OutRect);
}

} // namespace opv
