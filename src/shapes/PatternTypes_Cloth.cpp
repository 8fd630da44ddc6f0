// The woven cloth patterns: vichy and tartan, each drawn as one repeat and tiled.
#include "shapes/PatternTypes.h"

#include "base/Exceptions.h"
#include "base/StreamOrdinal.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Hatch.h"
#include "shapes/PatternTypes_Shared.h"

#include <algorithm>
#include <cmath>

namespace opv {

using namespace pattern_detail;

namespace {

// Hatch styles 0 to 52, and 53 for a solid fill.
constexpr int32_t ClothSolidHatch = 53;

// Both Read methods call this before they assign any of their own fields, so a style outside 0 to
// 53 ends the load with EReadError while the cloth settings still hold their earlier values.
int32_t ReadClothHatchStyle(TReader &Reader)
{
    const int32_t style = Reader.ReadInteger();
    if (style < 0 || style > ClothSolidHatch)
        throw EReadError(QString::fromUtf8(ErrorTexts::InvalidPropertyValue));
    return style;
}

// A colour and two extended floats: at least 2 + 11 + 11 bytes.
constexpr qint64 ClothStripeBytes = 24;
// A band adds its stripe count.
constexpr qint64 ClothBandBytes = 26;

// One stripe or band rectangle: the direction decides whether the colour takes the hatch's fore
// or back pixels, so that crossing directions interleave.
void PaintClothRect(TGPGraphics *Graphics,
                    const TGPRectF &Rect,
                    ARGB Color,
                    int32_t HatchStyle,
                    bool Opaque,
                    bool Direction)
{
    // Opaque overrides only the alpha byte and keeps the colour: 0x80008000 becomes 0xFF008000.
    const ARGB colour = Opaque ? (Color | 0xFF000000u) : Color;
    constexpr ARGB transparentWhite = 0x00FFFFFF;
    // The pixels the colour does not take are filled with alpha 0, so whatever was painted there
    // before stays visible. Rows and columns pass opposite Direction values, and that is what lets
    // both show where they cross.
    FillRectHatch(Graphics, Rect, HatchStyle, Direction ? colour : transparentWhite,
                  Direction ? transparentWhite : colour, true, false);
}

// The list keeps ownership. The pointer is good only while the item stays in the list, and an
// index outside the list gives null instead of an error.
template<class T> T *ClothItem(const std::vector<std::unique_ptr<T>> &List, int32_t Index)
{
    return Index >= 0 && Index < int32_t(List.size()) ? List[size_t(Index)].get() : nullptr;
}

// Ownership moves both ways: after the swap Value holds the displaced item, which goes back to the
// caller to keep or drop. With an index outside the list nothing is stored and the caller gets its
// own item back, so the result alone does not tell whether the exchange took place.
template<class T>
std::unique_ptr<T>
ClothSetItem(std::vector<std::unique_ptr<T>> &List, int32_t Index, std::unique_ptr<T> Value)
{
    if (Index < 0 || Index >= int32_t(List.size()))
        return Value;
    std::swap(List[size_t(Index)], Value);
    return Value;
}

// Erasing destroys the item and moves the later ones down by one, so indices above Index, and
// pointers to the deleted item, must not be used afterwards. An index outside the list changes
// nothing.
template<class T> void ClothDelete(std::vector<std::unique_ptr<T>> &List, int32_t Index)
{
    if (Index >= 0 && Index < int32_t(List.size()))
        List.erase(List.begin() + Index);
}

// Only the owning pointers change places, so pointers to the items themselves stay valid. Both
// indices must lie in the list, otherwise neither item moves.
template<class T>
void ClothExchange(std::vector<std::unique_ptr<T>> &List, int32_t Index1, int32_t Index2)
{
    const int32_t count = int32_t(List.size());
    if (Index1 >= 0 && Index1 < count && Index2 >= 0 && Index2 < count)
        std::swap(List[size_t(Index1)], List[size_t(Index2)]);
}

// Each item is made anew through its copy constructor, so the two lists share no objects and can
// be edited apart. For tartan bands that constructor calls this function again for the stripes
// inside.
template<class T>
std::vector<std::unique_ptr<T>> ClothDeepCopy(const std::vector<std::unique_ptr<T>> &List)
{
    std::vector<std::unique_ptr<T>> copy;
    copy.reserve(List.size());
    for (const std::unique_ptr<T> &item : List)
        copy.push_back(std::make_unique<T>(*item));
    return copy;
}

// Each item reads its own fields in its constructor, so items come off the stream in list order.
// The list is built locally: when an item throws, the ones already read are freed and the caller's
// existing list is untouched.
template<class T>
std::vector<std::unique_ptr<T>> ReadClothList(TReader &Reader, qint64 MinBytesEach)
{
    const int32_t count = ReadStoredCount(Reader, MinBytesEach);
    std::vector<std::unique_ptr<T>> list;
    list.reserve(size_t(count));
    for (int32_t i = 0; i < count; ++i)
        list.push_back(std::make_unique<T>(Reader));
    return list;
}

// The count goes first because ReadClothList needs it before it can construct items.
template<class T> void WriteClothList(TWriter &Writer, const std::vector<std::unique_ptr<T>> &List)
{
    Writer.WriteInteger(int32_t(List.size()));
    for (const std::unique_ptr<T> &item : List)
        item->Write(Writer);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TClothTexture

TClothTexture::TClothTexture() = default;

TClothTexture::~TClothTexture() = default;

// Renders one repeat into a bitmap and keeps it as a tiling brush. Paint is called at most once,
// before Make returns, and is not kept. It draws in repeat units whatever the bitmap's real size,
// and gets the rounded-up extent: a repeat of 20.3 is painted as a box of 21.
void TClothTexture::Make(
    double Width,
    double Height,
    const std::function<void(TMyGraphics *Graphics, const TGPRectF &Repeat)> &Paint)
{
    // The old brush goes first, so each early return below leaves an empty texture, which Fill
    // skips, and not the picture of earlier settings.
    FBrush.reset();
    FWidth = FHeight = FPixelWidth = FPixelHeight = 0;
    const double width = std::ceil(Width);
    const double height = std::ceil(Height);
    // A repeat that is no number, has no extent or is longer than a kilometre tiles nothing.
    constexpr double largest = 1e7;
    // The tests are written as !(x >= 1) because each comparison with NaN is false, so NaN is
    // turned away here along with zero and negative extents. A small positive extent such as 0.2
    // has already been rounded up to 1 and passes.
    if (!(width >= 1) || !(height >= 1) || width > largest || height > largest)
        return;
    double pixelsX = width;
    double pixelsY = height;
    // A repeat too large to keep at full size is kept on a coarser map, never left unmade.
    if (pixelsX * pixelsY > double(MaxPixels)) {
        // The square root spreads the reduction over both sides: a repeat with four times
        // MaxPixels gives 0.5, so width and height are each halved. The lower bound of 1 keeps a
        // long, thin repeat from losing its short side to floor.
        const double shrink = std::sqrt(double(MaxPixels) / (pixelsX * pixelsY));
        pixelsX = std::max(1.0, std::floor(pixelsX * shrink));
        pixelsY = std::max(1.0, std::floor(pixelsY * shrink));
    }
    TGPBitmap bitmap(int32_t(pixelsX), int32_t(pixelsY), PixelFormat32bppARGB);
    if (bitmap.GetLastStatus() != Ok)
        return;
    {
        // The inner block ends the life of the graphics object before the bitmap is handed to the
        // brush, so drawing is finished by then.
        TMyGraphics graphics(&bitmap);
        graphics.Clear(0x00FFFFFF);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        // Rounding down can give the two axes slightly different factors, so each has its own. At
        // full size both are 1.
        graphics.ScaleTransform(float(pixelsX / width), float(pixelsY / height));
        Paint(&graphics, TGPRectF {0, 0, float(width), float(height)});
    }
    auto brush = std::make_unique<TGPTextureBrush>(&bitmap, WrapModeTile);
    if (brush->GetLastStatus() != Ok)
        return;
    // The brush and the four sizes are set together and only after success. A brush therefore
    // always comes with pixel sizes of at least 1, which Fill relies on when it divides by them.
    FBrush = std::move(brush);
    FWidth = int32_t(width);
    FHeight = int32_t(height);
    FPixelWidth = int32_t(pixelsX);
    FPixelHeight = int32_t(pixelsY);
}

// Tiles OutRect with the repeat, its corner starting at the top left of OutRect. The angle is in
// degrees and is applied here and not in the bitmap, so a new angle needs no new texture. Without
// a brush, or with an angle that is not finite, nothing is drawn.
void TClothTexture::Fill(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle)
{
    if (!FBrush || !std::isfinite(Angle))
        return;
    // The keeper must exist before the rotation below, as it is there to hold the graphics state
    // from before the turn.
    TGPGraphicsStateKeeper keeper(*Graphics);
    TGPRectF area = OutRect;
    if (Angle != 0) {
        const TGPPointF centre {OutRect.X + OutRect.Width / 2, OutRect.Y + OutRect.Height / 2};
        // Turning the graphics would leave the corners of OutRect uncovered if only OutRect were
        // filled, so the fill uses bounds worked out for the turned rectangle. No clip is set
        // here. This helper takes radians, RotateDeg degrees.
        RotatedBoundsAt(centre, OutRect, area, Angle * DegToRad);
        Graphics->RotateDeg(centre, -Angle);
    }
    // The same brush serves every call, so without the reset the offsets and scales of successive
    // fills would add up.
    FBrush->ResetTransform();
    // GDI+ prepends a brush transform by default, so the scale below acts on the bitmap first and
    // the offset stays in drawing units. A repeat of 1000 kept on 500 pixels is scaled by 2 and
    // still starts at OutRect.X.
    FBrush->TranslateTransform(OutRect.X, OutRect.Y);
    if (FPixelWidth != FWidth || FPixelHeight != FHeight)
        FBrush->ScaleTransform(float(double(FWidth) / FPixelWidth),
                               float(double(FHeight) / FPixelHeight));
    Graphics->FillRectangle(FBrush.get(), area);
}

// ---------------------------------------------------------------------------------------------
// TPatternWebStripe

TPatternWebStripe::TPatternWebStripe(ARGB Color)
    : FColor(Color)
{
}

// The order of colour, size and gap must match Write. The values are stored as extended floats and
// narrowed to float on reading.
TPatternWebStripe::TPatternWebStripe(TReader &Reader)
{
    FColor = ReadColour(Reader);
    FSize = float(Reader.ReadFloat());
    FGap = float(Reader.ReadFloat());
}

// The stripe's own size and gap are not consulted here; the walk in DrawRows or DrawColumns has
// already turned them into Rect.
void TPatternWebStripe::Draw(TGPGraphics *Graphics,
                             const TGPRectF &Rect,
                             int32_t HatchStyle,
                             bool Opaque,
                             bool Direction) const
{
    PaintClothRect(Graphics, Rect, FColor, HatchStyle, Opaque, Direction);
}

void TPatternWebStripe::Write(TWriter &Writer) const
{
    WriteColour(Writer, FColor);
    Writer.WriteFloat(FSize);
    Writer.WriteFloat(FGap);
}

// ---------------------------------------------------------------------------------------------
// TPatternVichy

// The settings a set of stripes is walked with; the layouts of checks walk one set both ways.
struct TPatternVichy::TStripeSet
{
    // Borrowed from the pattern, not owned: a set must not outlive the pattern it was taken from.
    const std::vector<std::unique_ptr<TPatternWebStripe>> *Stripes;
    // When set, StripeSize stands in for the size of every stripe, and the stripes' own sizes stay
    // stored but unused. SameGaps does the same for the gaps.
    bool SameSizes;
    float StripeSize;
    bool SameGaps;
    float StripeGap;
    // Moves the first stripe in by one gap. It shifts the walk only and does not count in Repeat.
    bool StartGap;

    double SizeOf(const TPatternWebStripe &Stripe) const
    {
        return SameSizes ? StripeSize : Stripe.FSize;
    }
    double GapOf(const TPatternWebStripe &Stripe) const
    {
        return SameGaps ? StripeGap : Stripe.FGap;
    }
    // The length after which the set repeats.
    double Repeat() const
    {
        // Two stripes of 10 and 20, each with a gap of 5, give 15 + 25 = 40. An empty list gives
        // 0, for which no texture is made.
        double length = 0;
        for (const std::unique_ptr<TPatternWebStripe> &stripe : *Stripes)
            length += SizeOf(*stripe) + GapOf(*stripe);
        return length;
    }
};

namespace {

// The alpha of 0x80 is about half, so crossing stripes mix with what lies below unless the pattern
// is opaque.
constexpr ARGB VichyDefaultColour = 0x80008000;

} // namespace

// CreateTexture has to come last in each constructor, because it paints from the lists and
// settings as they stand at that moment.
TPatternVichy::TPatternVichy()
    : TPatternBasic(ptVichy, false)
{
    FStripesH.push_back(std::make_unique<TPatternWebStripe>(VichyDefaultColour));
    FStripesV.push_back(std::make_unique<TPatternWebStripe>(VichyDefaultColour));
    CreateTexture();
}

// Read ends by building the texture, so nothing more is needed here.
TPatternVichy::TPatternVichy(TReader &Reader)
    : TPatternBasic(ptVichy, false)
{
    Read(Reader);
}

// Copies another vichy, or starts a default one when the source is some other kind of pattern. In
// that second case not even the base settings are taken over.
TPatternVichy::TPatternVichy(const TPatternBasic &Source)
    : TPatternBasic(ptVichy, false)
{
    const auto *vichy = dynamic_cast<const TPatternVichy *>(&Source);
    if (!vichy) {
        FStripesH.push_back(std::make_unique<TPatternWebStripe>(VichyDefaultColour));
        FStripesV.push_back(std::make_unique<TPatternWebStripe>(VichyDefaultColour));
        CreateTexture();
        return;
    }
    AssignBase(Source);
    FVichyMuster = vichy->FVichyMuster;
    FHatchStyle = vichy->FHatchStyle;
    // Deep copies keep later edits to one pattern's stripes from reaching the other.
    FStripesH = ClothDeepCopy(vichy->FStripesH);
    FStripesV = ClothDeepCopy(vichy->FStripesV);
    FAngle = vichy->FAngle;
    FSameSizesH = vichy->FSameSizesH;
    FSameSizesV = vichy->FSameSizesV;
    FStripeSizeH = vichy->FStripeSizeH;
    FStripeSizeV = vichy->FStripeSizeV;
    FSameGapsH = vichy->FSameGapsH;
    FSameGapsV = vichy->FSameGapsV;
    FStripeGapH = vichy->FStripeGapH;
    FStripeGapV = vichy->FStripeGapV;
    FStartGapH = vichy->FStartGapH;
    FStartGapV = vichy->FStartGapV;
    FOpaque = vichy->FOpaque;
    // The texture is painted afresh from the copied settings; the source's brush is not shared.
    CreateTexture();
}

TPatternVichy::~TPatternVichy() = default;

// The cloth fields are first read into locals and assigned only once the last one has been read,
// so a stream that fails midway leaves the earlier stripes and settings in place. The base part is
// read before that and lies outside this arrangement. The order of the reads is the stored format
// and must match Write.
void TPatternVichy::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    const TPatternVichyMuster muster = ReadOrdinal(Reader, pvmKaros);
    const int32_t hatchStyle = ReadClothHatchStyle(Reader);
    auto stripesH = ReadClothList<TPatternWebStripe>(Reader, ClothStripeBytes);
    auto stripesV = ReadClothList<TPatternWebStripe>(Reader, ClothStripeBytes);
    const float angle = float(Reader.ReadFloat());
    const bool sameSizesH = Reader.ReadBoolean();
    const bool sameSizesV = Reader.ReadBoolean();
    const float stripeSizeH = float(Reader.ReadFloat());
    const float stripeSizeV = float(Reader.ReadFloat());
    const bool sameGapsH = Reader.ReadBoolean();
    const bool sameGapsV = Reader.ReadBoolean();
    const float stripeGapH = float(Reader.ReadFloat());
    const float stripeGapV = float(Reader.ReadFloat());
    const bool startGapH = Reader.ReadBoolean();
    const bool startGapV = Reader.ReadBoolean();
    const bool opaque = Reader.ReadBoolean();
    // Nothing is read from the stream from here on.
    FVichyMuster = muster;
    FHatchStyle = hatchStyle;
    FStripesH = std::move(stripesH);
    FStripesV = std::move(stripesV);
    FAngle = angle;
    FSameSizesH = sameSizesH;
    FSameSizesV = sameSizesV;
    FStripeSizeH = stripeSizeH;
    FStripeSizeV = stripeSizeV;
    FSameGapsH = sameGapsH;
    FSameGapsV = sameGapsV;
    FStripeGapH = stripeGapH;
    FStripeGapV = stripeGapV;
    FStartGapH = startGapH;
    FStartGapV = startGapV;
    FOpaque = opaque;
    CreateTexture();
}

// The sequence has no field names, so a field added, dropped or moved here needs the same change
// in Read.
void TPatternVichy::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteInteger(int32_t(FVichyMuster));
    Writer.WriteInteger(FHatchStyle);
    WriteClothList(Writer, FStripesH);
    WriteClothList(Writer, FStripesV);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FSameSizesH);
    Writer.WriteBoolean(FSameSizesV);
    Writer.WriteFloat(FStripeSizeH);
    Writer.WriteFloat(FStripeSizeV);
    Writer.WriteBoolean(FSameGapsH);
    Writer.WriteBoolean(FSameGapsV);
    Writer.WriteFloat(FStripeGapH);
    Writer.WriteFloat(FStripeGapV);
    Writer.WriteBoolean(FStartGapH);
    Writer.WriteBoolean(FStartGapV);
    Writer.WriteBoolean(FOpaque);
}

// Bundles the row settings so that DrawRows and DrawColumns can both walk them. The set points at
// FStripesH, so it sees the list as it is when walked.
TPatternVichy::TStripeSet TPatternVichy::SetH() const
{
    return {&FStripesH, FSameSizesH, FStripeSizeH, FSameGapsH, FStripeGapH, FStartGapH};
}

TPatternVichy::TStripeSet TPatternVichy::SetV() const
{
    return {&FStripesV, FSameSizesV, FStripeSizeV, FSameGapsV, FStripeGapV, FStartGapV};
}

// The pattern stays the owner, and an index outside the list gives null. Changes made through the
// pointer reach the picture only after CreateTexture has run again, and the same holds for the
// replace, add, delete and exchange methods below.
TPatternWebStripe *TPatternVichy::StripesH(int32_t Index) const
{
    return ClothItem(FStripesH, Index);
}

TPatternWebStripe *TPatternVichy::StripesV(int32_t Index) const
{
    return ClothItem(FStripesV, Index);
}

// Returns the stripe that was replaced, or Value itself when Index is outside the list.
std::unique_ptr<TPatternWebStripe>
TPatternVichy::SetStripeH(int32_t Index, std::unique_ptr<TPatternWebStripe> Value)
{
    return ClothSetItem(FStripesH, Index, std::move(Value));
}

std::unique_ptr<TPatternWebStripe>
TPatternVichy::SetStripeV(int32_t Index, std::unique_ptr<TPatternWebStripe> Value)
{
    return ClothSetItem(FStripesV, Index, std::move(Value));
}

// Takes ownership and appends. A null stripe is dropped, as the walks dereference each entry.
void TPatternVichy::AddStripeH(std::unique_ptr<TPatternWebStripe> Stripe)
{
    if (Stripe)
        FStripesH.push_back(std::move(Stripe));
}

void TPatternVichy::AddStripeV(std::unique_ptr<TPatternWebStripe> Stripe)
{
    if (Stripe)
        FStripesV.push_back(std::move(Stripe));
}

void TPatternVichy::DeleteStripeH(int32_t Index)
{
    ClothDelete(FStripesH, Index);
}

void TPatternVichy::DeleteStripeV(int32_t Index)
{
    ClothDelete(FStripesV, Index);
}

// Order matters to the picture, since the stripes are laid down in list order.
void TPatternVichy::ExchangeH(int32_t Index1, int32_t Index2)
{
    ClothExchange(FStripesH, Index1, Index2);
}

void TPatternVichy::ExchangeV(int32_t Index1, int32_t Index2)
{
    ClothExchange(FStripesV, Index1, Index2);
}

// Lays stripes from one unit before the box to one unit past it, starting the list over as needed.
// With one stripe of 10, a gap of 5 and a box height of 15, y takes -1 and 14, and 29 is past the
// limit of 16. The tile then shows 0 to 9 and 14 to 15, which join across the seam to a full 10.
void TPatternVichy::DrawRows(TGPGraphics *Graphics,
                             const TStripeSet &Set,
                             const TGPRectF &Box) const
{
    const std::vector<std::unique_ptr<TPatternWebStripe>> &stripes = *Set.Stripes;
    // An empty set, or one that does not move on in a round, paints nothing.
    if (stripes.empty() || !(Set.Repeat() > 0))
        return;
    const double left = Box.X - 1.0;
    const double right = double(Box.X) + Box.Width + 1;
    const double bottom = double(Box.Y) + Box.Height + 1;
    // The opening gap is the shared one, or else that of the first stripe. It is used only when
    // StartGap is set and is overwritten in the loop.
    double gap = Set.SameGaps ? Set.StripeGap : stripes.front()->FGap;
    double y = Box.Y - 1.0 + (Set.StartGap ? gap : 0);
    size_t index = 0;
    // Only the sum of a round is known to be positive, and it may be tiny, so the count limit ends
    // a walk that would otherwise need a huge number of steps to reach the bottom.
    for (int64_t painted = 0; y <= bottom && painted < MaxStripesPerRepeat; ++painted) {
        const TPatternWebStripe &stripe = *stripes[index];
        const double size = Set.SizeOf(stripe);
        // The width is the right edge value, as the repeat is always drawn from the origin.
        stripe.Draw(Graphics, TGPRectF {float(left), float(y), float(right), float(size)},
                    FHatchStyle, FOpaque, false);
        gap = Set.GapOf(stripe);
        index = (index + 1) % stripes.size();
        y += size + gap;
    }
}

// The same walk as DrawRows turned by a quarter: x advances, and the height passed is the bottom
// edge value. Direction is true here and false there, so columns and rows take opposite pixels of
// the hatch.
void TPatternVichy::DrawColumns(TGPGraphics *Graphics,
                                const TStripeSet &Set,
                                const TGPRectF &Box) const
{
    const std::vector<std::unique_ptr<TPatternWebStripe>> &stripes = *Set.Stripes;
    if (stripes.empty() || !(Set.Repeat() > 0))
        return;
    const double top = Box.Y - 1.0;
    const double right = double(Box.X) + Box.Width + 1;
    const double bottom = double(Box.Y) + Box.Height + 1;
    double gap = Set.SameGaps ? Set.StripeGap : stripes.front()->FGap;
    double x = Box.X - 1.0 + (Set.StartGap ? gap : 0);
    size_t index = 0;
    for (int64_t painted = 0; x <= right && painted < MaxStripesPerRepeat; ++painted) {
        const TPatternWebStripe &stripe = *stripes[index];
        const double size = Set.SizeOf(stripe);
        stripe.Draw(Graphics, TGPRectF {float(x), float(top), float(size), float(bottom)},
                    FHatchStyle, FOpaque, true);
        gap = Set.GapOf(stripe);
        index = (index + 1) % stripes.size();
        x += size + gap;
    }
}

// Where both directions are drawn, rows come first and columns go over them. CreateTexture picks
// its extents by the same cases, so a new layout has to be added to both switches.
void TPatternVichy::DrawVichy(TGPGraphics *Graphics, const TGPRectF &Rect) const
{
    switch (FVichyMuster) {
    case pvmHorzStreifen:
        DrawRows(Graphics, SetH(), Rect);
        break;
    case pvmVertStreifen:
        DrawColumns(Graphics, SetV(), Rect);
        break;
    // One set serves both directions here, so the checks come out equal both ways and the other
    // list is ignored. The next case does the same with the vertical set.
    case pvmKarosNurHorz:
        DrawRows(Graphics, SetH(), Rect);
        DrawColumns(Graphics, SetH(), Rect);
        break;
    case pvmKarosNurVert:
        DrawRows(Graphics, SetV(), Rect);
        DrawColumns(Graphics, SetV(), Rect);
        break;
    case pvmKaros:
        DrawRows(Graphics, SetH(), Rect);
        DrawColumns(Graphics, SetV(), Rect);
        break;
    }
}

// Must run after a change to the stripes, sizes, gaps, layout, hatch or opacity, since Draw only
// tiles the finished bitmap. FAngle is left out because it is applied while filling.
void TPatternVichy::CreateTexture()
{
    double width = 0;
    double height = 0;
    switch (FVichyMuster) {
    // Plain rows look the same at any width, so a square will do for them; checks from a single
    // set do repeat by the same length both ways.
    case pvmHorzStreifen:
    case pvmKarosNurHorz:
        width = height = SetH().Repeat();
        break;
    case pvmVertStreifen:
    case pvmKarosNurVert:
        width = height = SetV().Repeat();
        break;
    // Rows follow each other downwards, so their repeat gives the height and that of the columns
    // the width: 20 for the rows and 30 for the columns make a tile 30 wide and 20 high.
    case pvmKaros:
        height = SetH().Repeat();
        width = SetV().Repeat();
        break;
    }
    FTexture.Make(width, height, [this](TMyGraphics *Graphics, const TGPRectF &Repeat) {
        DrawVichy(Graphics, Repeat);
    });
}

void TPatternVichy::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    FTexture.Fill(Graphics, OutRect, FAngle);
}

// ---------------------------------------------------------------------------------------------
// TPatternTartanStripe and TPatternTartanBand

TPatternTartanStripe::TPatternTartanStripe(ARGB Color)
    : FColor(Color)
{
}

// Same layout as a vichy stripe, except that the last value is the relative position in the band,
// not a gap.
TPatternTartanStripe::TPatternTartanStripe(TReader &Reader)
{
    FColor = ReadColour(Reader);
    FSize = float(Reader.ReadFloat());
    FRelPos = float(Reader.ReadFloat());
}

void TPatternTartanStripe::Draw(TGPGraphics *Graphics,
                                const TGPRectF &Rect,
                                int32_t HatchStyle,
                                bool Opaque,
                                bool Direction) const
{
    PaintClothRect(Graphics, Rect, FColor, HatchStyle, Opaque, Direction);
}

void TPatternTartanStripe::Write(TWriter &Writer) const
{
    WriteColour(Writer, FColor);
    Writer.WriteFloat(FSize);
    Writer.WriteFloat(FRelPos);
}

// A new band gets two translucent white stripes, placed evenly about its middle at 0.4 and 0.6.
TPatternTartanBand::TPatternTartanBand(ARGB Color)
    : FColor(Color)
{
    for (float position : {0.4f, 0.6f}) {
        auto stripe = std::make_unique<TPatternTartanStripe>(0x90FFFFFF);
        stripe->FRelPos = position;
        FStripes.push_back(std::move(stripe));
    }
}

// Written out because the list of owning pointers cannot be copied by default; the stripes are
// cloned so that each band owns its own.
TPatternTartanBand::TPatternTartanBand(const TPatternTartanBand &Source)
    : FColor(Source.FColor)
    , FSize(Source.FSize)
    , FOverlap(Source.FOverlap)
    , FStripes(ClothDeepCopy(Source.FStripes))
{
}

// Changes only the band's colour; the cloned stripes keep theirs.
TPatternTartanBand::TPatternTartanBand(const TPatternTartanBand &Source, ARGB Color)
    : TPatternTartanBand(Source)
{
    FColor = Color;
}

// The stripe list comes last, after the three fixed values, as in Write.
TPatternTartanBand::TPatternTartanBand(TReader &Reader)
{
    FColor = ReadColour(Reader);
    FSize = float(Reader.ReadFloat());
    FOverlap = float(Reader.ReadFloat());
    FStripes = ReadClothList<TPatternTartanStripe>(Reader, ClothStripeBytes);
}

TPatternTartanBand::~TPatternTartanBand() = default;

// Null for an index outside the list; the band remains the owner.
TPatternTartanStripe *TPatternTartanBand::Stripes(int32_t Index) const
{
    return ClothItem(FStripes, Index);
}

void TPatternTartanBand::AddStripe(std::unique_ptr<TPatternTartanStripe> Stripe)
{
    if (Stripe)
        FStripes.push_back(std::move(Stripe));
}

void TPatternTartanBand::DeleteStripe(int32_t Index)
{
    ClothDelete(FStripes, Index);
}

// The band itself is still painted afterwards, as DrawBand does not look at the stripes.
void TPatternTartanBand::ClearStripes()
{
    FStripes.clear();
}

void TPatternTartanBand::Exchange(int32_t Index1, int32_t Index2)
{
    ClothExchange(FStripes, Index1, Index2);
}

// Paints the ground of the band only. Stripes have a separate call so that the tartan can finish
// all the bands before any stripe goes on.
void TPatternTartanBand::DrawBand(TGPGraphics *Graphics,
                                  const TGPRectF &Rect,
                                  int32_t HatchStyle,
                                  bool Opaque,
                                  bool Direction) const
{
    PaintClothRect(Graphics, Rect, FColor, HatchStyle, Opaque, Direction);
}

// Position is the band's near edge on the axis the bands advance along; the span runs along the
// stripe. Direction true means a row, false a column.
void TPatternTartanBand::DrawStripes(TGPGraphics *Graphics,
                                     double Position,
                                     double SpanStart,
                                     double SpanEnd,
                                     int32_t HatchStyle,
                                     bool Opaque,
                                     bool Direction) const
{
    for (const std::unique_ptr<TPatternTartanStripe> &stripe : FStripes) {
        // The relative position places the stripe so that 0 puts it flush with the near edge, 0.5
        // in the middle and 1 flush with the far edge. In a band of 100, a stripe of 10 at 0.4
        // starts at 40 - 4 = 36.
        const double at
            = Position + double(FSize) * stripe->FRelPos - double(stripe->FRelPos) * stripe->FSize;
        // The length argument is the far edge value, as for the bands.
        const TGPRectF rect = Direction
            ? TGPRectF {float(SpanStart), float(at), float(SpanEnd), stripe->FSize}
            : TGPRectF {float(at), float(SpanStart), stripe->FSize, float(SpanEnd)};
        stripe->Draw(Graphics, rect, HatchStyle, Opaque, Direction);
    }
}

void TPatternTartanBand::Write(TWriter &Writer) const
{
    WriteColour(Writer, FColor);
    Writer.WriteFloat(FSize);
    Writer.WriteFloat(FOverlap);
    WriteClothList(Writer, FStripes);
}

// ---------------------------------------------------------------------------------------------
// TPatternTartan

namespace {

// Each of these bands already brings the two stripes its constructor adds.
void AddDefaultTartanBands(std::vector<std::unique_ptr<TPatternTartanBand>> &Bands)
{
    Bands.push_back(std::make_unique<TPatternTartanBand>(0x90008000));
    Bands.push_back(std::make_unique<TPatternTartanBand>(0x900000FF));
}

} // namespace

TPatternTartan::TPatternTartan()
    : TPatternBasic(ptTartan, false)
{
    AddDefaultTartanBands(FBands);
    CreateTexture();
}

TPatternTartan::TPatternTartan(TReader &Reader)
    : TPatternBasic(ptTartan, false)
{
    Read(Reader);
}

// Any other kind of pattern gives the default bands, with no base settings carried over.
TPatternTartan::TPatternTartan(const TPatternBasic &Source)
    : TPatternBasic(ptTartan, false)
{
    if (const auto *tartan = dynamic_cast<const TPatternTartan *>(&Source)) {
        AssignBase(Source);
        FBands = ClothDeepCopy(tartan->FBands);
        FHatchStyle = tartan->FHatchStyle;
        FAngle = tartan->FAngle;
        FOpaque = tartan->FOpaque;
    } else {
        AddDefaultTartanBands(FBands);
    }
    CreateTexture();
}

TPatternTartan::~TPatternTartan() = default;

// As with the vichy, the cloth fields are replaced only after the whole list of bands has been
// read. Here the bands come after hatch, angle and opacity, and Write keeps to the same order.
void TPatternTartan::Read(TReader &Reader)
{
    TPatternBasic::Read(Reader);
    const int32_t hatchStyle = ReadClothHatchStyle(Reader);
    const float angle = float(Reader.ReadFloat());
    const bool opaque = Reader.ReadBoolean();
    auto bands = ReadClothList<TPatternTartanBand>(Reader, ClothBandBytes);
    FHatchStyle = hatchStyle;
    FAngle = angle;
    FOpaque = opaque;
    FBands = std::move(bands);
    CreateTexture();
}

void TPatternTartan::Write(TWriter &Writer) const
{
    TPatternBasic::Write(Writer);
    Writer.WriteInteger(FHatchStyle);
    Writer.WriteFloat(FAngle);
    Writer.WriteBoolean(FOpaque);
    WriteClothList(Writer, FBands);
}

// Null for an index outside the list. As with the vichy, edits to bands or their stripes show only
// after CreateTexture has run again.
TPatternTartanBand *TPatternTartan::Bands(int32_t Index) const
{
    return ClothItem(FBands, Index);
}

// Gives back the displaced band, or Value itself when Index is outside the list.
std::unique_ptr<TPatternTartanBand>
TPatternTartan::SetBand(int32_t Index, std::unique_ptr<TPatternTartanBand> Value)
{
    return ClothSetItem(FBands, Index, std::move(Value));
}

void TPatternTartan::AddBand(std::unique_ptr<TPatternTartanBand> Band)
{
    if (Band)
        FBands.push_back(std::move(Band));
}

void TPatternTartan::DeleteBand(int32_t Index)
{
    ClothDelete(FBands, Index);
}

void TPatternTartan::Exchange(int32_t Index1, int32_t Index2)
{
    ClothExchange(FBands, Index1, Index2);
}

// Null when there are no bands; otherwise the pattern keeps ownership of what is returned.
TPatternTartanBand *TPatternTartan::LastBand() const
{
    return FBands.empty() ? nullptr : FBands.back().get();
}

// Calls Visit with each band and its near edge, going round the list until the position passes
// End. With steps of 30 and 20, a Start of -21 and an End of 51, the positions are -21, 9 and 29;
// the next would be 59.
void TPatternTartan::ForEachBand(
    double Start,
    double End,
    const std::function<void(const TPatternTartanBand &Band, double Position)> &Visit) const
{
    double round = 0;
    for (const std::unique_ptr<TPatternTartanBand> &band : FBands)
        round += band->Delta();
    // No bands, or bands that do not move on in a round, give no cloth.
    if (FBands.empty() || !(round > 0) || !std::isfinite(round))
        return;
    size_t index = 0;
    double position = Start;
    // The limit bounds the walk when a round advances very little compared with the distance to
    // End.
    for (int64_t visited = 0; position <= End && visited < MaxBandsPerRepeat; ++visited) {
        const TPatternTartanBand &band = *FBands[index];
        Visit(band, position);
        index = (index + 1) % FBands.size();
        position += band.Delta();
    }
}

// Uses one list of bands for both directions. Rows are drawn with Direction true and columns with
// false, and DrawStripes needs the same flag as its band, as it also picks the axis from it.
void TPatternTartan::DrawTartan(TGPGraphics *Graphics, const TGPRectF &Rect) const
{
    if (FBands.empty())
        return;
    const double left = Rect.X - 1.0;
    const double top = Rect.Y - 1.0;
    const double right = double(Rect.X) + Rect.Width + 1;
    const double bottom = double(Rect.Y) + Rect.Height + 1;
    // Starting half a band early centres the first band on the edge. With a first band of 40,
    // steps of 30 and 20 and a tile of 50, it covers -21 to 19 and comes again at 29 to 69,
    // centred on -1 and 49, exactly one tile apart.
    const double firstHalf = FBands.front()->FSize / 2.0;
    // Column bands, then row bands over them, then the stripes of each in the same order; the
    // far edge values stand as the lengths.
    ForEachBand(left - firstHalf, right, [&](const TPatternTartanBand &band, double x) {
        band.DrawBand(Graphics, TGPRectF {float(x), float(top), band.FSize, float(bottom)},
                      FHatchStyle, FOpaque, false);
    });
    ForEachBand(top - firstHalf, bottom, [&](const TPatternTartanBand &band, double y) {
        band.DrawBand(Graphics, TGPRectF {float(left), float(y), float(right), band.FSize},
                      FHatchStyle, FOpaque, true);
    });
    // The start and end repeat those of the column bands above, so each stripe falls on its own
    // band. Drawing the stripes after both sets of bands keeps the row bands from covering the
    // column stripes.
    ForEachBand(left - firstHalf, right, [&](const TPatternTartanBand &band, double x) {
        band.DrawStripes(Graphics, x, top, bottom, FHatchStyle, FOpaque, false);
    });
    ForEachBand(top - firstHalf, bottom, [&](const TPatternTartanBand &band, double y) {
        band.DrawStripes(Graphics, y, left, right, FHatchStyle, FOpaque, true);
    });
}

// The same bands run both ways, so the tile is a square with the sum of their steps as its side.
// Without bands the side is 0 and Make leaves the texture empty. Call this after changing bands,
// hatch or opacity.
void TPatternTartan::CreateTexture()
{
    double side = 0;
    for (const std::unique_ptr<TPatternTartanBand> &band : FBands)
        side += band->Delta();
    FTexture.Make(side, side, [this](TMyGraphics *Graphics, const TGPRectF &Repeat) {
        DrawTartan(Graphics, Repeat);
    });
}

// Only the angle is read at drawing time; everything else is already in the texture.
void TPatternTartan::Draw(TMyGraphics *Graphics, const TGPRectF &OutRect)
{
    FTexture.Fill(Graphics, OutRect, FAngle);
}

} // namespace opv
