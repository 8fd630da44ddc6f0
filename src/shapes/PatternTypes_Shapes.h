#pragma once
// The repeated shapes of the shape catalogue and the rhombi (stars of rhombi or cube figures).
#include "shapes/PatternTypes.h"

#include <functional>
#include <memory>
#include <vector>

namespace opv {

class TGPExtPen;
class TGPExtPolygons;
class TGPGraphicsPath;
class TLineStyle;
class TPatternFill;

// Fills Path with a gradient from its centre through all colours of a multi-colour Fill, the
// first colour handed out at the centre (at the rim with BlendReverse). A gradient needs two
// colours: with fewer nothing is painted and the answer is false, so that the caller takes the
// plain motif fill.
bool FillCenterGradient(TMyGraphics *Graphics,
                        const TGPGraphicsPath *Path,
                        TPatternFill &Fill,
                        bool BlendReverse);
// A motif's path filled with the centre gradient when the fill is multi-colour and BlendCenter is
// set, else with the fill over Bounds clipped to the path (not turned); then outlined with Pen
// when there is one.
void FillPatternMotif(TMyGraphics *Graphics,
                      const TGPGraphicsPath *Path,
                      const TGPRectF &Bounds,
                      TPatternFill &Fill,
                      bool BlendCenter,
                      bool BlendReverse,
                      TGPExtPen *Pen);

// One shape of the shape catalogue repeated at a size and angle.
class TPatternShapes : public TPatternRepeat
{
public:
    TPatternShapes();
    explicit TPatternShapes(TReader &Reader);
    // A copy of a shapes pattern; the default one for a Source of another kind.
    explicit TPatternShapes(const TPatternBasic &Source);
    ~TPatternShapes() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternRepeat::Draw;
    void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point) override;
    void GetMotifRect(TGPRectF &Rect) override;
    bool MotifsAlike() const override;
    float MotifOutlineWidth() const override;

    int32_t ShapeForm() const;
    void SetShapeForm(int32_t Value);
    TGPExtPolygons *Shape() const { return FShape.get(); }

    float FWidth = 70;
    float FHeight = 70;
    float FAngle = 0;
    bool FSquare = true;
    std::unique_ptr<TPatternFill> FFill;
    std::unique_ptr<TLineStyle> FLine;
    bool FBlendCenter = false;
    bool FBlendReverse = false;

private:
    std::unique_ptr<TGPExtPolygons> FShape;
    std::unique_ptr<TGPExtPen> FLinePen;
};

// Rhombi joined into stars around a centre on the motif grid, or the three-rhombus cube figure
// on a lattice of its own.
class TPatternRauten : public TPatternRepeat
{
public:
    TPatternRauten();
    explicit TPatternRauten(TReader &Reader);
    explicit TPatternRauten(const TPatternBasic &Source);
    ~TPatternRauten() override;

    void Read(TReader &Reader) override;
    void Write(TWriter &Writer) const override;
    void Draw(TMyGraphics *Graphics, const TGPRectF &OutRect) override;
    using TPatternRepeat::Draw;
    void AddMotifPath(const TGPPointF &Point, TGPGraphicsPath *Path) override;
    void DrawMotif(TMyGraphics *Graphics, TGPGraphicsPath *Path, const TGPPointF &Point) override;
    void GetMotifRect(TGPRectF &Rect) override;
    bool MotifsAlike() const override;
    float MotifOutlineWidth() const override;

    int32_t Anzahl() const { return FAnzahl; }
    void SetAnzahl(int32_t Value);
    float Groesse() const { return FGroesse; }
    void SetGroesse(float Value);
    float OuterSize() const { return FOuterSize; }

    // Appends the rhombus with one corner at P, its long diagonal of length Groesse pointing at
    // Direction (degrees, clockwise on the sheet) and the angle 2 HalfAngle at P.
    void
    AddRhombus(const TGPPointF &P, TGPGraphicsPath *Path, double HalfAngle, double Direction) const;

    // The most rhombi a star is drawn with, as many as the pattern page offers.
    static constexpr int32_t MaxRhombiPerStar = 15;

    bool FStars = false;
    float FAngle = 0;
    std::unique_ptr<TPatternFill> FFill;
    std::unique_ptr<TLineStyle> FLine;
    bool FBlendCenter = false;
    bool FBlendReverse = false;

private:
    struct TRhombusPlace
    {
        TGPPointF Corner;
        double HalfAngle;
        double Direction;
    };
    std::vector<TRhombusPlace> MotifRhombi(const TGPPointF &Point) const;
    // The points of the cube figures for an area, row by row from the top.
    void ForEachLatticePoint(const TGPRectF &OutRect,
                             const std::function<void(const TGPPointF &Point)> &Visit) const;
    void DrawCubeLattice(TMyGraphics *Graphics, const TGPRectF &OutRect);
    void UpdateOuterSize();

    int32_t FAnzahl = 6;
    float FGroesse = 100;
    float FOuterSize = 200;
    std::unique_ptr<TGPExtPen> FLinePen;
};

} // namespace opv
