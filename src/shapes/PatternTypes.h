#pragma once
// The pattern family: motifs drawn over an area's background, either with their own motif fills
// or as a stencil through which the area's pattern fill shows; the grid of the repeating kinds.
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GPBlendFills.h"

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
    void operator()(TPatternBasic *Pattern) const;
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

// The shared pattern of kind ptNone that stands for no pattern everywhere.
TPatternBasic *NoPattern();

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

    // The motif centres for an area, row by row from the top, left to right. A horizontal or
    // vertical step (motif size plus distance) of zero or less would never reach the end of the
    // area: such a grid has no centres, so nothing is drawn. Rows and columns lying wholly before
    // the area are skipped, so a far negative offset costs nothing; a drawing visits at most
    // MaxMotifsPerDrawing centres, so a tiny step still ends.
    std::vector<TGPPointF> MotifCenters(const TGPRectF &OutRect);
    // The same centres handed one by one, so that a fine grid needs no list.
    void ForEachMotifCenter(const TGPRectF &OutRect,
                            const std::function<void(const TGPPointF &Center)> &Visit);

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

    std::vector<std::unique_ptr<TPatternStripe>> FStripes;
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
