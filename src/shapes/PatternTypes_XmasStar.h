#pragma once
// The Christmas star pattern: stars of three types repeated on the motif grid or scattered over
// the area, more densely where a distribution map is bright.
#include "shapes/PatternTypes.h"

#include <array>
#include <memory>
#include <vector>

class QImage;

namespace opv {

class TGPExtPen;
class TGPGraphicsPath;
class TLineStyle;
class TPatternFill;

enum TPatternWeihSternTyp { pwtWeihnachts, pwtAbgerundet, pwtKonkav };
using TPatternWeihSternTypen = std::vector<TPatternWeihSternTyp>;

// The settings of one star type: ranges of points, size, angle and sharpness, fill and outline.
class TPatternXmasStarTypeInfo
{
public:
    // A blend from Color1 to Color2 towards the rim, an unused outline of Color1, numbers 0.
    TPatternXmasStarTypeInfo(ARGB Color1, ARGB Color2);
    explicit TPatternXmasStarTypeInfo(TReader &Reader);
    TPatternXmasStarTypeInfo(const TPatternXmasStarTypeInfo &Source);
    ~TPatternXmasStarTypeInfo();
    TPatternXmasStarTypeInfo &operator=(const TPatternXmasStarTypeInfo &) = delete;

    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;
    void CreatePen();
    void FreePen();
    TGPExtPen *LinePen() const { return FLinePen.get(); }

    int32_t FSpitzenMin = 0;
    int32_t FSpitzenMax = 0;
    float FSizeMin = 0;
    float FSizeMax = 0;
    float FAngleMin = 0;
    float FAngleMax = 0;
    float FSharpMin = 0;
    float FSharpMax = 0;
    float FAbrundung = 0;
    std::unique_ptr<TLineStyle> FLine;
    std::unique_ptr<TPatternFill> FFill;
    bool FBlendCenter = false;
    bool FBlendReverse = false;
    bool FSizeRandom = false;

private:
    std::unique_ptr<TGPExtPen> FLinePen;
};

// One scattered star: its type, centre, diameter, points, turn, sharpness and outline.
class TPatternXmasStarInfo
{
public:
    explicit TPatternXmasStarInfo(TPatternWeihSternTyp Typ);
    TPatternXmasStarInfo(const TPatternXmasStarInfo &Source);
    // Type, centre, diameter, points, turn, sharpness and rounding; the outline is built.
    explicit TPatternXmasStarInfo(TReader &Reader);
    ~TPatternXmasStarInfo();
    TPatternXmasStarInfo &operator=(const TPatternXmasStarInfo &) = delete;

    float PosX() const { return FCenter.X; }
    float PosY() const { return FCenter.Y; }
    float Radius() const { return FGroesse / 2; }
    void SetRadius(float Value) { FGroesse = 2 * Value; }
    TGPGraphicsPath *Path() const { return FPath.get(); }

    // Appends the outline of the star's type at Scale times its diameter.
    void GetPath(TGPGraphicsPath *Path, float Scale) const;
    void UpdatePath();
    // Shrinks the star away from each star of ErrorStars in turn; false when one of them does not
    // overlap it or the star would become smaller than MinSize.
    bool ShrinkIsOK(const std::vector<const TPatternXmasStarInfo *> &ErrorStars, float MinSize);

    TPatternWeihSternTyp FSternTyp;
    TGPPointF FCenter {0, 0};
    float FGroesse = 0;
    int32_t FSpitzen = 0;
    float FDrehung = 0;
    float FSchaerfe = 0;
    float FAbrundung = 0;

private:
    std::unique_ptr<TGPGraphicsPath> FPath;
};

// Christmas stars repeated on the motif grid (one type at its largest settings) or scattered at
// random; scattered stars stay until a setting or the area changes.
class TPatternXmasStar : public TPatternRepeat
{
public:
    TPatternXmasStar();
    explicit TPatternXmasStar(TReader &Reader);
    // A copy of the settings and the scattered stars, which the copy scatters anew at its first
    // drawing; the default pattern for a Source of another kind.
    explicit TPatternXmasStar(const TPatternBasic &Source);
    ~TPatternXmasStar() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect, TFillBasic *FillBasic) override;
    void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point) override;
    void GetMotifRect(TGPRectF &Rect) override;
    bool MotifsAlike() const override;
    float MotifOutlineWidth() const override;

    TPatternXmasStarTypeInfo *Weih() const { return FTypes[pwtWeihnachts].get(); }
    TPatternXmasStarTypeInfo *Abgr() const { return FTypes[pwtAbgerundet].get(); }
    TPatternXmasStarTypeInfo *Konk() const { return FTypes[pwtKonkav].get(); }
    TPatternXmasStarTypeInfo *TypeInfo(TPatternWeihSternTyp Typ) const
    {
        return FTypes[size_t(Typ)].get();
    }

    const TPatternWeihSternTypen &SternArten() const { return FSternArten; }
    // The types to scatter in turn, in the order Christmas, rounded, concave.
    void SetSternArten(bool Abgr, bool Konk, bool Weih);
    // Drops the scattered stars, so that the next drawing scatters new ones.
    void Verteilen();
    int32_t RandomStarCount() const { return int32_t(FRandomStars.size()); }
    const TPatternXmasStarInfo &RandomStar(int32_t Index) const
    {
        return *FRandomStars[size_t(Index)];
    }

    // Holds a star whose circle of 1.1 times its radius crosses an edge of Area inside: it
    // shrinks by the crossing when its type has a size range that allows it, else it moves.
    void KeepInside(const TGPRectF &Area,
                    const TPatternXmasStarTypeInfo &Type,
                    TPatternXmasStarInfo &Star) const;

    // The most stars scattered and the most points of a star, as many as the pattern page
    // offers; the distribution map's most pixels (a larger area gets a coarser map).
    static constexpr int32_t MaxStars = 200;
    static constexpr int32_t MaxPoints = 40;
    // The largest star drawn, far beyond the page's most (a stored larger size stays stored).
    static constexpr float MaxStarSize = 100000;
    static constexpr int64_t MaxMapPixels = 16 * 1024 * 1024;

    bool FDoRepeat = true;
    TPatternWeihSternTyp FSternTyp = pwtWeihnachts;
    int32_t FAnzahlSterne = 20;
    TBlendFillType FVerteilMuster = bfColor1;
    bool FVerteilInverse = false;
    bool FVollstaendig = true;

private:
    void SetDefaultTypes();
    // Scatters when nothing was scattered for this area yet; false for an area without extent.
    bool ScatterWhenNeeded(const TGPRectF &OutRect);
    void Scatter(const TGPRectF &Area);
    void PlaceStar(const TGPRectF &Area,
                   TPatternWeihSternTyp Typ,
                   const QImage &Map,
                   double UnitsPerPixelX,
                   double UnitsPerPixelY);

    std::array<std::unique_ptr<TPatternXmasStarTypeInfo>, 3> FTypes;
    TPatternWeihSternTypen FSternArten {pwtWeihnachts, pwtAbgerundet, pwtKonkav};
    float FOuterSize = 0;
    std::vector<std::unique_ptr<TPatternXmasStarInfo>> FRandomStars;
    bool FScattered = false;
    TGPRectF FOldOutRect {0, 0, 0, 0};
};

} // namespace opv
