#pragma once
// The pattern family: motifs drawn over an area's background, either with their own motif fills
// or as a stencil through which the area's pattern fill shows; the grid of the repeating kinds.
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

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
    // area: such a grid has no centres, so nothing is drawn.
    std::vector<TGPPointF> MotifCenters(const TGPRectF &OutRect);
    // The same centres handed one by one, so that a fine grid needs no list.
    void ForEachMotifCenter(const TGPRectF &OutRect,
                            const std::function<void(const TGPPointF &Center)> &Visit);

    float FOffsetX = 0;
    float FOffsetY = 0;
    float FDeltaX = 0;
    float FDeltaY = 0;
    bool FStagger = false;
};

} // namespace opv
