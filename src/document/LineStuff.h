#pragma once
// The outline of areas, shapes and forms: width, dashes, alignment to the area, fills of the line
// and of its gaps, and coloured parallel stripes inside its width; and the hand-drawn line style.
#include "gdiplus/MyGDIPAPI.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff_Pen.h"
#include "shapes/Fuellungen.h"

#include <memory>
#include <vector>

namespace opv {

class TFillLine;
class TGPGraphics;
class TMyGraphics;
class TGPGraphicsPath;
class TReader;
class TWriter;

// One coloured stripe of a line, as shares of the line's width.
class TMultiLineInfo
{
public:
    TMultiLineInfo(ARGB Color, float RelPos, float RelWidth);
    TMultiLineInfo(const TMultiLineInfo &Source);
    // Colours of streams before file version 13 are stored as GDI colours.
    explicit TMultiLineInfo(TReader &Reader);
    ~TMultiLineInfo();
    TMultiLineInfo &operator=(const TMultiLineInfo &) = delete;

    ARGB Color() const { return FColor; }
    float RelPos() const { return FRelPos; }
    float RelWidth() const { return FRelWidth; }
    void SetColor(ARGB Value);
    void SetRelPos(float Value);
    void SetRelWidth(float Value);
    // The stripe's start and end as shares of the pen's width.
    std::pair<float, float> Stripe() const;

    void DrawPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPExtPen &LinePen);
    void Write(TWriter &Writer) const;

private:
    void UpdatePen();

    ARGB FColor;
    float FRelPos;
    float FRelWidth;
    std::unique_ptr<TGPExtPen> FPen;
};

class TMultiLineInfos
{
public:
    // One blue stripe in the middle fifth of the line.
    TMultiLineInfos();
    explicit TMultiLineInfos(TReader &Reader);

    TMultiLineInfo *GetLine(int32_t Index) const;
    void SetLine(int32_t Index, std::unique_ptr<TMultiLineInfo> Line);
    void Add(std::unique_ptr<TMultiLineInfo> Line);
    void Delete(int32_t Index);
    void Exchange(int32_t Index1, int32_t Index2);
    int32_t Count() const { return int32_t(FLines.size()); }
    void Copy(const TMultiLineInfos &Source);
    void DrawPath(TGPGraphics *Graphics, const TGPGraphicsPath *Path, const TGPExtPen &LinePen);
    void Write(TWriter &Writer) const;

private:
    std::vector<std::unique_ptr<TMultiLineInfo>> FLines;
};

class TLineInfo
{
public:
    TLineInfo(TBlendFillType FillType, ARGB Color1, ARGB Color2, float LineWidth);
    ~TLineInfo();
    TLineInfo(const TLineInfo &) = delete;
    TLineInfo &operator=(const TLineInfo &) = delete;

    void Copy(const TLineInfo &Source);
    TGPRectF GetLineRect(const TGPRectF &OuterRect) const;
    TGPRectF GetInnerRect(const TGPRectF &OuterRect) const;
    void UpdateInnerRect(TGPRectF &Rect) const { Rect = GetInnerRect(Rect); }
    TGPRectF GetFillRect(const TGPRectF &OuterRect) const;
    void UpdateFillRect(TGPRectF &Rect) const { Rect = GetFillRect(Rect); }
    void DrawPath(TMyGraphics *Graphics, const TGPGraphicsPath *Path) const;

    void Write(TWriter &Writer) const;
    // Each form replaces the fills and stripes only when it was read whole.
    void Read(TReader &Reader);
    void ReadV2(TReader &Reader);
    void ReadV12(TReader &Reader);

    TFillLine &FillLine() const { return *FFillLine; }
    TFillLine &FillSpaces() const { return *FFillSpaces; }
    TMultiLineInfos &MultiLines() const { return *FMultiLines; }
    void SetMultiLines(const TMultiLineInfos &Value) { FMultiLines->Copy(Value); }

    float FLineWidth;
    TExtDashStyle FDashStyle = edsSolid;
    int32_t FDashCap = 0;
    TLineAlignment FLineAlignment = laCenter;
    bool FDoMultiLines = false;

private:
    std::unique_ptr<TFillLine> FFillLine;
    std::unique_ptr<TFillLine> FFillSpaces;
    std::unique_ptr<TMultiLineInfos> FMultiLines;
};

// Straight lines that look drawn by hand: the number of segments and how far they stray.
class THandLine
{
public:
    THandLine(int32_t Segments, float Delta);
    virtual ~THandLine() = default;

    void Assign(const THandLine &Source);
    int32_t Segments() const { return FSegments; }
    float Delta() const { return FDelta; }
    void SetSegments(int32_t Value);
    void SetDelta(float Value);
    virtual void Changed() { }
    virtual void Read(TReader &Reader);
    virtual void Write(TWriter &Writer) const;

    // A line of LineLength to the right of, or downwards from, Start.
    void DrawHLine(TMyGraphics *Graphics,
                   const TGPPen *Pen,
                   float LineLength,
                   const TGPPointF &Start) const;
    void DrawVLine(TMyGraphics *Graphics,
                   const TGPPen *Pen,
                   float LineLength,
                   const TGPPointF &Start) const;
    // One closed figure whose four edges join head to tail.
    void DrawRectangle(TMyGraphics *Graphics, const TGPPen *Pen, const TGPRectF &Rect) const;
    // The Bezier points of one edge; fewer than one segment gives a straight line.
    std::vector<TGPPointF>
    EdgePoints(const TGPPointF &Start, float LineLength, bool Vertical, bool Reverse) const;

private:
    int32_t FSegments;
    float FDelta;
};

} // namespace opv
