#pragma once
// The pattern family: motifs drawn over an area's background, either with their own motif fills
// or as a stencil through which the area's pattern fill shows; the grid of the repeating kinds.
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QImage;

namespace opv {

class TFillBasic;
class TGPGraphicsPath;
class TMyGraphics;
class TReader;
class TWriter;

// The ordinal is the type number a pattern is written with.
enum TPatternType : uint8_t {
    ptNone,
    ptFlower,
    ptStar,
    ptCircles,
    ptRays,
    ptStripes,
    ptThreads,
    ptTiles,
    ptVichy,
    ptTartan,
    ptKonfetti,
    ptQuadrate,
    ptShapes,
    ptRauten,
    ptXmasStar,
    ptTexturen
};

inline constexpr int32_t PatternTypeCount = 16;

class TPatternBasic;

// Frees a pattern unless it is the shared NoPattern, which nobody frees.
struct TPatternDeleter
{
    inline void operator()(TPatternBasic *Pattern) const;
};
// A pattern held by its owner; it may be NoPattern, which it then only borrows.
using TPatternPtr = std::unique_ptr<TPatternBasic, TPatternDeleter>;

// The base of every pattern kind; only NoPattern is a bare TPatternBasic.
class TPatternBasic
{
public:
    TPatternBasic(TPatternType PatternType, bool CanFill);
    virtual ~TPatternBasic();
    TPatternBasic(const TPatternBasic &) = delete;
    TPatternBasic &operator=(const TPatternBasic &) = delete;

    // Reads a type number (its low 7 bits) and the pattern it announces. The number 0 gives
    // NoPattern and reads no more; a number of no known kind, or of a kind this program cannot
    // read, raises EReadError and gives no pattern.
    static TPatternPtr Load(TReader &Reader);
    // A copy by the kind's copy maker; NoPattern gives itself.
    TPatternPtr Clone() const;

    TPatternType PatternType() const { return FPatternType; }
    bool CanPatternFill() const { return FCanPatternFill; }

    // The base values from a pattern of the same class.
    virtual void AssignBase(const TPatternBasic &Source);
    virtual void Read(TReader &Reader);
    // With the pattern's own motif fills.
    virtual void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect);
    // As a stencil: the motifs clip FillBasic.
    virtual void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic);
    virtual void Write(TWriter &Writer) const;

protected:
    TPatternType FPatternType;
    bool FCanPatternFill;
};

// The shared pattern of kind ptNone that stands for no pattern everywhere; made on first use and
// never freed, so that no holder can outlive it.
TPatternBasic *MakeNoPattern();
inline TPatternBasic *NoPattern()
{
    static TPatternBasic *const noPattern = MakeNoPattern();
    return noPattern;
}

inline void TPatternDeleter::operator()(TPatternBasic *Pattern) const
{
    if (Pattern != NoPattern())
        delete Pattern;
}

// How the units of the pattern kinds make their patterns: from a stream (after the type number)
// and as a copy of a pattern (the kind's default pattern when Source is of another class).
struct TPatternKindMakers
{
    std::function<TPatternPtr(TReader &Reader)> Read;
    std::function<TPatternPtr(const TPatternBasic &Source)> Copy;
};
// Called by each kind's unit at start-up; empty makers take a kind away again.
void RegisterPatternKind(TPatternType Kind, TPatternKindMakers Makers);

// A pattern that repeats one motif on a grid.
class TPatternRepeat : public TPatternBasic
{
public:
    using TPatternBasic::TPatternBasic;

    void AssignBase(const TPatternBasic &Source) override;
    void Read(TReader &Reader) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void Write(TWriter &Writer) const override;

    virtual void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path);
    virtual void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point);
    virtual void GetMotifRect(TGPRectF &Rect);
    // Whether every motif looks the same wherever it stands (no colour stepped from motif to
    // motif, no fill tied to the sheet), so that copies of one drawing may stand for the others;
    // and how wide the outline drawn around the motif's path is (world units).
    virtual bool MotifsAlike() const { return false; }
    virtual float MotifOutlineWidth() const { return 0; }

    // The motif centres for an area, row by row from the top, left to right. A horizontal or
    // vertical step (motif size plus distance) of zero or less would never reach the end of the
    // area: such a grid has no centres, so nothing is drawn. Rows and columns lying wholly before
    // the area are skipped, so a far negative offset costs nothing; a drawing visits at most
    // MaxMotifsPerDrawing centres, so a tiny step still ends.
    std::vector<TGPPointF> MotifCenters(const TGPRectF &OutRect);
    // The same centres handed one by one, so that a fine grid needs no list.
    void ForEachMotifCenter(const TGPRectF &OutRect,
                            const std::function<void(const TGPPointF &Center)> &Visit);
    // Draws the motif at every point a walk hands out, in that order; copies of one drawing
    // stand for motifs that look alike (see MotifsAlike).
    using TMotifVisit = std::function<void(const TGPPointF &Point)>;
    using TMotifWalk = std::function<void(const TMotifVisit &Visit)>;
    void DrawMotifs(TMyGraphics *Graphics, const TMotifWalk &Walk);

    static constexpr int64_t MaxMotifsPerDrawing = 1000000;

    float FOffsetX = 0;
    float FOffsetY = 0;
    float FDeltaX = 0;
    float FDeltaY = 0;
    bool FStagger = false;
};

// ---------------------------------------------------------------------------------------------
// The motif kinds

class TGPExtPen;
class TMotifOutline;
class TMotifRingCut;
class TPatternFill;
class TLineStyle;

// A flower of petals around a round centre.
class TPatternFlower : public TPatternRepeat
{
public:
    TPatternFlower();
    explicit TPatternFlower(TReader &Reader);
    // A copy of a flower; the default flower for a Source of another kind.
    explicit TPatternFlower(const TPatternBasic &Source);
    ~TPatternFlower() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternRepeat::Draw;
    void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point) override;
    void GetMotifRect(TGPRectF &Rect) override;

    float FRadius = 20;
    float FAbstand = 2;
    float FBlattLaenge = 40;
    float FBlattBreite = 20;
    int32_t FBlaetter = 8;
    float FAngle = 0;
    std::unique_ptr<TPatternFill> FCenterFill;
    std::unique_ptr<TLineStyle> FCenterLine;
    std::unique_ptr<TPatternFill> FPentalFill;
    std::unique_ptr<TLineStyle> FPentalLine;
    bool FDiffColors = false;

private:
    std::unique_ptr<TGPExtPen> FCenterPen;
    std::unique_ptr<TGPExtPen> FPentalPen;
    std::unique_ptr<TMotifRingCut> FRingCut;
};

// A star or polygon with straight, concave or bulging sides.
class TPatternStar : public TPatternRepeat
{
public:
    TPatternStar();
    explicit TPatternStar(TReader &Reader);
    explicit TPatternStar(const TPatternBasic &Source);
    ~TPatternStar() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternRepeat::Draw;
    void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point) override;
    void GetMotifRect(TGPRectF &Rect) override;

    int32_t Corners() const { return FCorners; }
    void SetCorners(int32_t Value);
    float Concav() const { return FConcav; }
    void SetConcav(float Value);
    float Radius() const { return FRadius; }
    void SetRadius(float Value);
    float OuterSize() const { return FOuterSize; }

    float FAngle = 0;
    std::unique_ptr<TPatternFill> FFill;
    std::unique_ptr<TLineStyle> FLine;
    bool FInColors = false;
    bool FBlendCenter = false;
    ARGB FInnerColor = 0xFFFFFFFF;

private:
    void UpdateOuterSize();

    int32_t FCorners = 6;
    float FConcav = 40;
    float FRadius = 100;
    float FOuterSize = 200;
    std::unique_ptr<TGPExtPen> FLinePen;
    std::unique_ptr<TMotifOutline> FOutline;
};

// A circle surrounded by a ring of smaller circles.
class TPatternCircles : public TPatternRepeat
{
public:
    TPatternCircles();
    explicit TPatternCircles(TReader &Reader);
    explicit TPatternCircles(const TPatternBasic &Source);
    ~TPatternCircles() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternRepeat::Draw;
    void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point) override;
    void GetMotifRect(TGPRectF &Rect) override;

    float FInnerRadius = 20;
    std::unique_ptr<TPatternFill> FInnerFill;
    std::unique_ptr<TLineStyle> FInnerLine;
    int32_t FOuterCircles = 6;
    float FOuterDistance = 5;
    float FOuterRadius = 10;
    float FOuterAngle = 0;
    std::unique_ptr<TPatternFill> FOuterFill;
    std::unique_ptr<TLineStyle> FOuterLine;
    bool FDiffColors = false;

private:
    std::unique_ptr<TGPExtPen> FInnerPen;
    std::unique_ptr<TGPExtPen> FOuterPen;
    std::unique_ptr<TMotifRingCut> FRingCut;
};

// A burst of rays around a centre, with an optional round middle, drawn once over the area.
class TPatternRays : public TPatternBasic
{
public:
    TPatternRays();
    explicit TPatternRays(TReader &Reader);
    explicit TPatternRays(const TPatternBasic &Source);
    ~TPatternRays() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;

    // Where the line from the centre at Angle (degrees, clockwise from the right) leaves the
    // area; any angle is brought into 0 to 360 first.
    static TGPPointF BorderPoint(const TGPRectF &Area, const TGPPointF &Center, double Angle);

    float FInnerSize = 0;
    std::unique_ptr<TPatternFill> FInnerFill;
    std::unique_ptr<TLineStyle> FInnerLine;
    float FCenterH = 0.5f;
    float FCenterV = 0.5f;
    int32_t FRays = 20;
    float FRayAbsWidth = 10;
    float FRayRelWidth = 0.75f;
    float FRayStart = 0.1f;
    float FRayEnd = 1.0f;
    bool FRayAutoLen = true;
    bool FRayPeaked = false;
    bool FRayAsLine = false;
    std::unique_ptr<TPatternFill> FRayFill;
    std::unique_ptr<TLineStyle> FRayLine;

    // The most rays drawn, as many as the pattern page offers.
    static constexpr int32_t MaxRays = 200;

private:
    struct TRayFrame;
    TRayFrame Frame(const TGPRectF &OutRect) const;
    double FarCornerDistance(const TRayFrame &Frame) const;
    void AddRayWedge(TGPGraphicsPath *Path,
                     const TRayFrame &Frame,
                     double Rs,
                     double Len,
                     double Peak,
                     double Start,
                     double Sweep) const;
    void AddRayOutline(TGPGraphicsPath *Path,
                       const TRayFrame &Frame,
                       double A,
                       double B,
                       double Peak,
                       double Rs) const;
    void AddRayOutlineArc(
        TGPGraphicsPath *Path, const TRayFrame &Frame, double A, double B, double Rs) const;
    void AddRayBar(TGPGraphicsPath *Path, const TRayFrame &Frame, double Len) const;

    TGPRectF FInnerRect {0, 0, 0, 0};
    TGPRectF FOuterRect {0, 0, 0, 0};
};

// One stripe of a stripes pattern: its fill, width and the space after it.
class TPatternStripe
{
public:
    TPatternStripe();
    TPatternStripe(const TPatternStripe &Source);
    explicit TPatternStripe(TReader &Reader);
    ~TPatternStripe();
    TPatternStripe &operator=(const TPatternStripe &) = delete;

    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void Write(TWriter &Writer) const;

    std::unique_ptr<TPatternFill> FFill;
    float FSize = 10;
    float FGap = 10;
};

// Parallel stripes at an angle, each with its own fill, width and gap, repeating cyclically.
class TPatternStripes : public TPatternBasic
{
public:
    TPatternStripes();
    explicit TPatternStripes(TReader &Reader);
    explicit TPatternStripes(const TPatternBasic &Source);
    ~TPatternStripes() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    // Stripes have no stencil: nothing is drawn.
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;

    int32_t Count() const { return int32_t(FStripes.size()); }
    TPatternStripe *Stripes(int32_t Index) const;
    // Puts Value in at Index and gives back the stripe it replaces, which the caller then owns.
    std::unique_ptr<TPatternStripe> SetStripe(int32_t Index, std::unique_ptr<TPatternStripe> Value);
    void AddStripe(std::unique_ptr<TPatternStripe> Stripe);
    void DeleteStripe(int32_t Index);
    void Exchange(int32_t Index1, int32_t Index2);

    float FAngle = 45;
    bool FSameSizes = false;
    float FStripeSize = 10;
    bool FSameGaps = false;
    float FStripeGap = 10;

    // The most stripes one drawing paints, so that tiny sizes and gaps still end.
    static constexpr int64_t MaxStripesPerDrawing = 200000;

private:
    float SizeOf(const TPatternStripe &Stripe) const;
    float GapOf(const TPatternStripe &Stripe) const;
    void DrawStripes(TMyGraphics *Graphics, const TGPRectF &OutRect);

    std::vector<std::unique_ptr<TPatternStripe>> FStripes;
};

class TGPBitmap;
class TGPTextureBrush;

// Loose coloured threads, straight or curved, drawn once at four times the texture size, reduced
// and kept as a brush that tiles the area.
class TPatternThreads : public TPatternBasic
{
public:
    TPatternThreads();
    explicit TPatternThreads(TReader &Reader);
    explicit TPatternThreads(const TPatternBasic &Source);
    ~TPatternThreads() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternBasic::Draw;

    // New random threads into a new brush; the colour operations and the fields do not redraw.
    void CreateTexture();
    // The threads at four times the texture size, before the reduction, drawn with the random
    // generator; a null picture when there is nothing to draw.
    QImage PaintThreads() const;
    bool HasTexture() const { return FFillBrush != nullptr; }
    int32_t TextureSide() const { return FTextureSide; }

    // Transparent white for an index outside the list.
    ARGB GetFarbe(int32_t Index) const;
    void SetFarbe(int32_t Index, ARGB Value);
    void AddFarbe(ARGB Color);
    void DeleteFarbe(int32_t Index);
    void MoveFarbe(int32_t FromIndex, int32_t ToIndex);
    int32_t FarbenAnzahl() const { return int32_t(FFarben.size()); }

    bool FBezier = false;
    int32_t FPatternSize = 256;
    int32_t FAnzahl = 300;
    int32_t FLaenge = 300;
    double FDrehung = 0;
    int32_t FAbweichung = 0;
    int32_t FRundung = 180;
    int32_t FDicke = 1;
    bool FZufall = false;
    bool FQuer = false;

    // The largest values the threads page offers; larger stored values are drawn with these.
    static constexpr int32_t MaxPatternSize = 1024;
    static constexpr int32_t MaxAnzahl = 10000;
    static constexpr int32_t MaxLaenge = 1000;
    static constexpr int32_t MaxDicke = 10;

private:
    void PaintStraightThreads(QImage &Picture) const;
    void PaintCurvedThreads(QImage &Picture) const;
    ARGB ThreadColour() const;

    std::vector<ARGB> FFarben {0xFF008000};
    std::unique_ptr<TGPTextureBrush> FFillBrush;
    int32_t FTextureSide = 0;
};

// What a woven cloth keeps of one drawn repeat: a brush that tiles it, and the scale back from
// its pixels when a repeat too large to keep at full size was drawn on a coarser map.
struct TClothTexture
{
    TClothTexture();
    ~TClothTexture();
    // Draws a repeat of Width x Height sheet units (whole units) with Paint, which gets the
    // graphics and the repeat's rectangle; a repeat without extent gives no brush.
    void Make(double Width,
              double Height,
              const std::function<void(TMyGraphics *Graphics, const TGPRectF &Repeat)> &Paint);
    // Fills the area with the repeat anchored at its top-left corner, turned by Angle degrees.
    void Fill(TMyGraphics *Graphics, const TGPRectF &OutRect, float Angle);

    std::unique_ptr<TGPTextureBrush> FBrush;
    int32_t FWidth = 0;
    int32_t FHeight = 0;
    int32_t FPixelWidth = 0;
    int32_t FPixelHeight = 0;

    static constexpr int64_t MaxPixels = 16 * 1024 * 1024;
};

enum TPatternVichyMuster {
    pvmHorzStreifen,
    pvmVertStreifen,
    pvmKarosNurHorz,
    pvmKarosNurVert,
    pvmKaros
};

// One stripe of a vichy set: its colour, width and the gap after it.
class TPatternWebStripe
{
public:
    explicit TPatternWebStripe(ARGB Color);
    explicit TPatternWebStripe(TReader &Reader);
    TPatternWebStripe(const TPatternWebStripe &Source) = default;

    void Draw(TGPGraphics *Graphics,
              const TGPRectF &Rect,
              int32_t HatchStyle,
              bool Opaque,
              bool Direction) const;
    void Write(TWriter &Writer) const;

    ARGB FColor = 0;
    float FSize = 50;
    float FGap = 50;
};

// Rows and columns of coloured stripes with gaps: stripes or gingham checks.
class TPatternVichy : public TPatternBasic
{
public:
    TPatternVichy();
    explicit TPatternVichy(TReader &Reader);
    explicit TPatternVichy(const TPatternBasic &Source);
    ~TPatternVichy() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternBasic::Draw;

    void CreateTexture();
    // The cloth over an area, as the repeat is drawn.
    void DrawVichy(TGPGraphics *Graphics, const TGPRectF &Rect) const;
    const TClothTexture &Texture() const { return FTexture; }

    int32_t CountH() const { return int32_t(FStripesH.size()); }
    int32_t CountV() const { return int32_t(FStripesV.size()); }
    TPatternWebStripe *StripesH(int32_t Index) const;
    TPatternWebStripe *StripesV(int32_t Index) const;
    // Puts Value in at Index and gives back the stripe it replaces, which the caller then owns.
    std::unique_ptr<TPatternWebStripe> SetStripeH(int32_t Index,
                                                  std::unique_ptr<TPatternWebStripe> Value);
    std::unique_ptr<TPatternWebStripe> SetStripeV(int32_t Index,
                                                  std::unique_ptr<TPatternWebStripe> Value);
    void AddStripeH(std::unique_ptr<TPatternWebStripe> Stripe);
    void AddStripeV(std::unique_ptr<TPatternWebStripe> Stripe);
    void DeleteStripeH(int32_t Index);
    void DeleteStripeV(int32_t Index);
    void ExchangeH(int32_t Index1, int32_t Index2);
    void ExchangeV(int32_t Index1, int32_t Index2);

    TPatternVichyMuster FVichyMuster = pvmKaros;
    int32_t FHatchStyle = 53;
    float FAngle = 0;
    bool FSameSizesH = false;
    bool FSameSizesV = false;
    float FStripeSizeH = 10;
    float FStripeSizeV = 10;
    bool FSameGapsH = false;
    bool FSameGapsV = false;
    float FStripeGapH = 10;
    float FStripeGapV = 10;
    bool FStartGapH = false;
    bool FStartGapV = false;
    bool FOpaque = false;

    // The most stripes one repeat paints, so that a set of tiny stripes still ends.
    static constexpr int64_t MaxStripesPerRepeat = 200000;

private:
    struct TStripeSet;
    TStripeSet SetH() const;
    TStripeSet SetV() const;
    void DrawRows(TGPGraphics *Graphics, const TStripeSet &Set, const TGPRectF &Box) const;
    void DrawColumns(TGPGraphics *Graphics, const TStripeSet &Set, const TGPRectF &Box) const;

    std::vector<std::unique_ptr<TPatternWebStripe>> FStripesH;
    std::vector<std::unique_ptr<TPatternWebStripe>> FStripesV;
    TClothTexture FTexture;
};

// A thin stripe inside a tartan band, at a position across the band from 0 to 1.
class TPatternTartanStripe
{
public:
    explicit TPatternTartanStripe(ARGB Color);
    explicit TPatternTartanStripe(TReader &Reader);
    TPatternTartanStripe(const TPatternTartanStripe &Source) = default;

    void Draw(TGPGraphics *Graphics,
              const TGPRectF &Rect,
              int32_t HatchStyle,
              bool Opaque,
              bool Direction) const;
    void Write(TWriter &Writer) const;

    ARGB FColor = 0;
    float FSize = 1;
    float FRelPos = 0;
};

// A band of a tartan, partly covered by the next band, carrying thin stripes.
class TPatternTartanBand
{
public:
    explicit TPatternTartanBand(ARGB Color);
    TPatternTartanBand(const TPatternTartanBand &Source);
    TPatternTartanBand(const TPatternTartanBand &Source, ARGB Color);
    explicit TPatternTartanBand(TReader &Reader);
    ~TPatternTartanBand();
    TPatternTartanBand &operator=(const TPatternTartanBand &) = delete;

    int32_t Count() const { return int32_t(FStripes.size()); }
    TPatternTartanStripe *Stripes(int32_t Index) const;
    void AddStripe(std::unique_ptr<TPatternTartanStripe> Stripe);
    void DeleteStripe(int32_t Index);
    void ClearStripes();
    void Exchange(int32_t Index1, int32_t Index2);
    // The advance to the next band.
    double Delta() const { return double(FSize) - double(FSize) * FOverlap; }
    void DrawBand(TGPGraphics *Graphics,
                  const TGPRectF &Rect,
                  int32_t HatchStyle,
                  bool Opaque,
                  bool Direction) const;
    // The stripes of the band at Position (its left edge, or its top for a row band) across
    // Span (top and bottom edge values, or left and right).
    void DrawStripes(TGPGraphics *Graphics,
                     double Position,
                     double SpanStart,
                     double SpanEnd,
                     int32_t HatchStyle,
                     bool Opaque,
                     bool Direction) const;
    void Write(TWriter &Writer) const;

    ARGB FColor = 0;
    float FSize = 100;
    float FOverlap = 0.1f;

private:
    std::vector<std::unique_ptr<TPatternTartanStripe>> FStripes;
};

// Overlapping coloured bands crossing in both directions.
class TPatternTartan : public TPatternBasic
{
public:
    TPatternTartan();
    explicit TPatternTartan(TReader &Reader);
    explicit TPatternTartan(const TPatternBasic &Source);
    ~TPatternTartan() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternBasic::Draw;

    void CreateTexture();
    void DrawTartan(TGPGraphics *Graphics, const TGPRectF &Rect) const;
    const TClothTexture &Texture() const { return FTexture; }

    int32_t Count() const { return int32_t(FBands.size()); }
    TPatternTartanBand *Bands(int32_t Index) const;
    // Puts Value in at Index and gives back the band it replaces, which the caller then owns.
    std::unique_ptr<TPatternTartanBand> SetBand(int32_t Index,
                                                std::unique_ptr<TPatternTartanBand> Value);
    void AddBand(std::unique_ptr<TPatternTartanBand> Band);
    void DeleteBand(int32_t Index);
    void Exchange(int32_t Index1, int32_t Index2);
    TPatternTartanBand *LastBand() const;

    int32_t FHatchStyle = 53;
    float FAngle = 0;
    bool FOpaque = false;

    // The most bands one repeat paints in each direction.
    static constexpr int64_t MaxBandsPerRepeat = 200000;

private:
    // Calls Visit with each band and its position from Start while the position is at most End.
    void ForEachBand(
        double Start,
        double End,
        const std::function<void(const TPatternTartanBand &Band, double Position)> &Visit) const;

    std::vector<std::unique_ptr<TPatternTartanBand>> FBands;
    TClothTexture FTexture;
};

enum TPatternQuadrateFarben { pqfEinfarbig, pqfAuswahl, pqfZufaellig, pqfVerlaufQ, pqfVerlaufF };

// One square of the squares pattern: its colours, blend and angle.
class TPatternQuadratInfo
{
public:
    TPatternQuadratInfo(ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf);
    explicit TPatternQuadratInfo(TReader &Reader);
    TPatternQuadratInfo(const TPatternQuadratInfo &Source) = default;

    void SetEinfarbig(ARGB Farbe);
    void SetVerlauf(ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf);
    // A square of side Size centred on (X, Y).
    void Draw(TGPGraphics *Graphics, float X, float Y, float HalfSize, float Size) const;
    void Write(TWriter &Writer) const;

    ARGB FColor1 = 0;
    ARGB FColor2 = 0;
    TBlendFillType FVerlauf = bfColor1;
    float FDrehung = 0;
};

// One row of squares.
class TPatternQuadrateReihe
{
public:
    TPatternQuadrateReihe(int32_t Spalten, ARGB Farbe1, ARGB Farbe2, TBlendFillType Verlauf);
    TPatternQuadrateReihe(const TPatternQuadrateReihe &Source);
    explicit TPatternQuadrateReihe(TReader &Reader);
    ~TPatternQuadrateReihe();
    TPatternQuadrateReihe &operator=(const TPatternQuadrateReihe &) = delete;

    int32_t Count() const { return int32_t(FQuadrate.size()); }
    TPatternQuadratInfo *Items(int32_t Index) const;
    // Puts Value in at Index and gives back the square it replaces, which the caller then owns.
    std::unique_ptr<TPatternQuadratInfo> SetItem(int32_t Index,
                                                 std::unique_ptr<TPatternQuadratInfo> Value);
    // New squares are white with a black second colour; surplus ones are dropped from the end.
    void ChangeSpalten(int32_t Spalten);
    void Write(TWriter &Writer) const;

private:
    std::vector<std::unique_ptr<TPatternQuadratInfo>> FQuadrate;
};

// One grid of squares placed in the area, each with its own colours and angle, kept in the stream.
class TPatternQuadrate : public TPatternBasic
{
public:
    TPatternQuadrate();
    explicit TPatternQuadrate(TReader &Reader);
    explicit TPatternQuadrate(const TPatternBasic &Source);
    ~TPatternQuadrate() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternBasic::Draw;

    // New colours, and new angles, for every square by the settings.
    void Faerben();
    void Drehen();

    TPatternQuadratInfo *Quadrat(int32_t Col, int32_t Row) const;
    // Puts Value in and gives back the square it replaces, which the caller then owns.
    std::unique_ptr<TPatternQuadratInfo>
    SetQuadrat(int32_t Col, int32_t Row, std::unique_ptr<TPatternQuadratInfo> Value);

    int32_t Reihen() const { return FReihen; }
    void SetReihen(int32_t Value);
    int32_t Spalten() const { return FSpalten; }
    void SetSpalten(int32_t Value);
    float Drehung() const { return FDrehung; }
    void SetDrehung(float Value);
    TBlendFillType DrehVerlauf() const { return FDrehVerlauf; }
    void SetDrehVerlauf(TBlendFillType Value);
    bool DrehInverse() const { return FDrehInverse; }
    void SetDrehInverse(bool Value);
    bool DrehZufall() const { return FDrehZufall; }
    void SetDrehZufall(bool Value);
    TPatternQuadrateFarben Farben() const { return FFarben; }
    void SetFarben(TPatternQuadrateFarben Value);
    TBlendFillType FarbVerlauf() const { return FFarbVerlauf; }
    void SetFarbVerlauf(TBlendFillType Value);
    ARGB Farbe1() const { return FFarbe1; }
    void SetFarbe1(ARGB Value);
    ARGB Farbe2() const { return FFarbe2; }
    void SetFarbe2(ARGB Value);
    TRandomColorRange FarbenZufall() const { return FFarbenZufall; }
    void SetFarbenZufall(TRandomColorRange Value);
    bool FarbenGrau() const { return FFarbenGrau; }
    void SetFarbenGrau(bool Value);

    const std::vector<ARGB> &FarbenListe() const { return FFarbenListe; }
    void FarbeAdd(ARGB Color);
    void FarbeDelete(int32_t Index);
    void FarbeInsert(ARGB Color, int32_t Index);
    void FarbeMove(int32_t FromIndex, int32_t ToIndex);
    int32_t FarbenAnzahl() const { return int32_t(FFarbenListe.size()); }

    float FGroesse = 30;
    float FZwischenraum = 10;
    float FHAbstand = 20;
    float FVAbstand = 20;
    TRectAlign FHAlign = raCenter;
    TRectAlign FVAlign = raCenter;

    // The most rows and columns, as many as the squares page offers; a grid read with more keeps
    // them and draws this many.
    static constexpr int32_t MaxSeite = 500;
    // The most pixels of the maps the colours and angles are sampled from; a larger field is
    // sampled on a coarser map.
    static constexpr int64_t MaxMapPixels = 4 * 1024 * 1024;
    // The largest side drawn, a hundred metres; larger squares are drawn not at all.
    static constexpr float MaxGroesse = 1e6f;

private:
    void Resize();
    double FieldWidth() const;
    double FieldHeight() const;
    ARGB ListColour();

    std::vector<std::unique_ptr<TPatternQuadrateReihe>> FQuadrate;
    int32_t FReihen = 10;
    int32_t FSpalten = 10;
    float FDrehung = 0;
    TBlendFillType FDrehVerlauf = bfColor1;
    bool FDrehInverse = false;
    bool FDrehZufall = false;
    TPatternQuadrateFarben FFarben = pqfEinfarbig;
    TBlendFillType FFarbVerlauf = bfColor1;
    ARGB FFarbe1 = 0xFFBA55D3;
    ARGB FFarbe2 = 0x00FFFFFF;
    std::vector<ARGB> FFarbenListe {0xFFDB7093, 0xFFD2B48C, 0xFFDA70D6, 0xFFBDB76B};
    TRandomColorRange FFarbenZufall = rcrMiddle;
    bool FFarbenGrau = false;
};

class TPatternTileBasic;

// A tiling of one tile kind; drawing and storing go to the tile.
class TPatternTiles : public TPatternBasic
{
public:
    // A rectangle tile.
    TPatternTiles();
    explicit TPatternTiles(TReader &Reader);
    explicit TPatternTiles(const TPatternBasic &Source);
    // Holds a copy of Tile, as the fill dialog hands its edited tile over.
    explicit TPatternTiles(const TPatternTileBasic &Tile);
    ~TPatternTiles() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;

    TPatternTileBasic *Tile() const { return FTile.get(); }

private:
    std::unique_ptr<TPatternTileBasic> FTile;
};

class TGPBitmap;

enum TPatternKonfettiFarben { pkfEinfarbig, pkfAuswahl, pkfZufaellig };

// One leaf of the confetti: its centre as a fraction of the area, its diameter and colour.
class TPatternKonfettiBlatt
{
public:
    TPatternKonfettiBlatt(ARGB Farbe, float Groesse);
    explicit TPatternKonfettiBlatt(TReader &Reader);
    TPatternKonfettiBlatt(const TPatternKonfettiBlatt &Source) = default;

    float Size() const { return FSize; }
    void SetSize(float Value);
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) const;
    void Write(TWriter &Writer) const;

    float FRelPosX = 0;
    float FRelPosY = 0;
    ARGB FColor = 0;

private:
    float FSize = 0;
    float FHalfSize = 0;
};

// Round coloured leaves scattered once over the area, more densely where a distribution map is
// bright; positions, colours and sizes are kept in the stream.
class TPatternKonfetti : public TPatternBasic
{
public:
    // A thousand leaves, scattered.
    TPatternKonfetti();
    explicit TPatternKonfetti(TReader &Reader);
    explicit TPatternKonfetti(const TPatternBasic &Source);
    ~TPatternKonfetti() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    // While printing or exporting the leaves are painted one by one, else through a picture kept
    // for the area's size.
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternBasic::Draw;

    // New positions, colours or sizes for every leaf.
    void Verteilen();
    void Faerben();
    void NeueGroessen();
    void FarbeAdd(ARGB Color);
    void FarbeDelete(int32_t Index);
    void FarbeInsert(ARGB Color, int32_t Index);
    void FarbeMove(int32_t FromIndex, int32_t ToIndex);
    void FarbenAnzahl(int32_t Anzahl);

    int32_t BlaettchenMenge() const { return int32_t(FBlaettchen.size()); }
    void SetBlaettchenMenge(int32_t Value);
    const TPatternKonfettiBlatt &Blatt(int32_t Index) const { return *FBlaettchen[size_t(Index)]; }
    float MinGroesse() const { return FMinGroesse; }
    void SetMinGroesse(float Value);
    float MaxGroesse() const { return FMaxGroesse; }
    void SetMaxGroesse(float Value);
    bool Vollstaendig() const { return FVollstaendig; }
    void SetVollstaendig(bool Value);
    const std::vector<ARGB> &FarbenListe() const { return FFarbenListe; }
    bool HasCachedPicture() const { return FBitmap != nullptr; }

    TBlendFillType FVerteilMuster = bfColor1;
    bool FVerteilInverse = false;
    TPatternKonfettiFarben FFarben = pkfZufaellig;
    ARGB FFarbeFest = 0xFFFFD700;
    TRandomColorRange FFarbenZufall = rcrBright;
    bool FFarbenGrau = false;

    // The most leaves drawn, and the most pixels of the kept picture (a larger area is kept at a
    // coarser resolution).
    static constexpr int32_t MaxLeaves = 1000000;
    static constexpr int64_t MaxPicturePixels = 16 * 1024 * 1024;

private:
    ARGB LeafColour();
    float LeafSize();
    void UpdateSizeRange();
    void PaintLeaves(TMyGraphics *Graphics, const TGPRectF &OutRect) const;

    std::vector<std::unique_ptr<TPatternKonfettiBlatt>> FBlaettchen;
    std::vector<ARGB> FFarbenListe {0xFFFF0000, 0xFF0000FF, 0xFF008000, 0xFFFFFF00};
    float FMinGroesse = 25;
    float FMaxGroesse = 25;
    bool FVollstaendig = true;
    bool FFesteGroesse = true;
    int32_t FDeltaGroesse = 0;
    float FOutWidth = 0;
    float FOutHeight = 0;
    std::unique_ptr<TGPBitmap> FBitmap;
};

// The most parts a ring of a motif is drawn with, as many as the pattern pages offer; a stored
// larger number stays stored.
inline constexpr int32_t MaxRingParts = 40;

// Registers the read and copy makers of every pattern kind this program draws; called once at
// start-up before any layout is read.
void RegisterPatternKinds();
// The part of it that registers the shapes, rhombi, Christmas star and texture kinds.
void RegisterShapeAndPicturePatternKinds();

// Motif routines shared by the star, Christmas star and threads kinds. A point at radius r and
// angle t (degrees) about the centre lies at (x + r cos t, y - r sin t): 90 is straight up.

// A star of Count points whose sides are Bezier curves bent in towards the inner radius.
void AddConcaveStarPath(const TGPPointF &Center,
                        TGPGraphicsPath *Path,
                        int32_t Count,
                        float Size,
                        float Drehung,
                        float Schaerfe);
// A star whose sides leave and reach their points along the circle's tangent.
void AddRoundStarPath(const TGPPointF &Center,
                      TGPGraphicsPath *Path,
                      int32_t Count,
                      float Size,
                      float Drehung,
                      float Schaerfe,
                      float Abrundung);
// A concave star with a smaller one turned half a point further, merged into one contour.
void AddXmasStarPath(const TGPPointF &Center,
                     TGPGraphicsPath *Path,
                     int32_t Count,
                     float Size,
                     float Drehung,
                     float Schaerfe);

// The picture and colour a thread is walked into.
struct TThreadPixelData
{
    QImage *Bitmap = nullptr;
    ARGB Color = 0;
};
// Plots one point of a thread: wrapped once into the picture, with a random alpha of 128 to 254.
void ThreadPixelProc(int32_t X, int32_t Y, TThreadPixelData &Data);
// Visits the points of the line from (X1, Y1) towards (X2, Y2), the end point not included, one
// per step along the longer axis.
void WalkLine(int32_t X1,
              int32_t Y1,
              int32_t X2,
              int32_t Y2,
              const std::function<void(int32_t X, int32_t Y)> &Plot);
// A pixel of the map chosen the more often the brighter its first byte is, plus Offset. A map
// without pixels has no point to give: false, and Point is left alone.
bool RandomBrightPixel(const QImage &Bitmap, const TGPPointF &Offset, TGPPointF &Point);

} // namespace opv
