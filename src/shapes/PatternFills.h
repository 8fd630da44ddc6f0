#pragma once
// The fill of a pattern's motifs: a blend, a texture, a hatch, a list of colours stepped motif by
// motif or line by line, or random colours of a brightness class.
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/NamedColors.h"
#include "graphics/GPBlendFills.h"
#include "graphics/GdiPStuff_Hatch.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QRect;

namespace opv {

class TGPBrush;
class TGPGraphicsPath;
class TGPSolidBrush;
class TGPTexture;
class TMyGraphics;
class TReader;
class TWriter;

enum TPatternFillType {
    pftNone,
    pftBlending,
    pftTexture,
    pftHatched,
    pftMultiColor,
    pftRandomColors
};

// The names of the brightness classes, as the fill dialog shows them.
QString RandomColorRangeName(TRandomColorRange Range);

class TPatternFill
{
public:
    // A blend, with the two colours orchid and light rose in the list.
    TPatternFill();
    // A list of the one colour.
    explicit TPatternFill(ARGB Color);
    TPatternFill(TBlendFillType Fill, ARGB Color1, ARGB Color2);
    // A copy with its cursors at 0.
    TPatternFill(const TPatternFill &Source);
    explicit TPatternFill(TReader &Reader);
    ~TPatternFill();
    TPatternFill &operator=(const TPatternFill &) = delete;

    // Every value is read before any is taken over; older files (version 28 and below) hold no
    // colour class.
    void Read(TReader &Reader);
    void Write(TWriter &Writer) const;

    void Fill(TMyGraphics *Graphics, const TGPRectF &OutRect, bool CanRotate, TGPBrush *FillBrush);
    void Fill(TMyGraphics *Graphics,
              const TGPRectF &OutRect,
              const TGPGraphicsPath *Path,
              bool CanRotate,
              TGPBrush *FillBrush);
    // The gradient laid over the bounds of the path's outline.
    void
    Fill(TMyGraphics *Graphics, const TGPGraphicsPath *Path, bool CanRotate, TGPBrush *FillBrush);
    // The path moved by Pos.
    void Fill(TMyGraphics *Graphics,
              const TGPGraphicsPath *Path,
              const TGPPointF &Pos,
              bool CanRotate,
              TGPBrush *FillBrush);

    // The brush of the colour at the cursor (a random one with RandomColors); the cursor moves on
    // unless the pattern steps it line by line. An empty list gives no brush.
    TGPBrush *CurrentBrush();
    // The same over the colours; an empty list gives transparent white.
    ARGB CurrentColor();
    void ResetColorIdx(int32_t StartIdx);
    void ResetLineIdx();
    void NextLineIdx(int32_t Delta);
    void SameLineIdx();
    // After how many motifs the colours repeat.
    int32_t Repeats() const;

    // Transparent white outside the list.
    ARGB GetFillColors(int32_t Index) const;
    void SetFillColors(int32_t Index, ARGB Value);
    void AddColor(ARGB Color);
    void InsertColor(int32_t Index, ARGB Color);
    void DeleteColor(int32_t Index);
    void MoveColor(int32_t FromIndex, int32_t ToIndex);
    int32_t ColorCount() const { return int32_t(FFillColors.size()); }
    int32_t FillColorsCount() const { return ColorCount(); }
    int32_t ColorIdx() const { return FColorIdx; }

    bool IsSolidFill() const;
    bool CanTilt() const;
    bool HasRandom() const;
    // Whether it fills every motif alike wherever the motif stands: a blend laid over the motif,
    // or nothing; not colours stepped from motif to motif, nor textures and hatches tied to the
    // sheet.
    bool SameForEveryMotif() const { return FFillType == pftNone || FFillType == pftBlending; }

    // The preview of the fill dialog.
    void DrawInfoBox(QPainter *Canvas, const QRect &OutRect);

    TPatternFillType FFillType = pftBlending;
    TBlendInfo FBlendInfo;
    TGPTexture *FTexture = nullptr;
    TGPHatchInfo FHatchInfo;
    bool FRandomColors = false;
    bool FLineByLine = false;
    bool FTilt = false;
    TRandomColorRange FColorRange = rcrAll;
    bool FGrayAllowed = false;

private:
    void CreateBrushes();
    int32_t RandomIndex() const;
    // The index of the colour at the cursor (a random one with RandomColors), the cursor moved on
    // unless the pattern steps it line by line; -1 for an empty list. The brushes stand in the
    // order of the colours, so the index serves both.
    int32_t TakeColorIdx();

    std::vector<ARGB> FFillColors;
    std::vector<std::unique_ptr<TGPSolidBrush>> FFillBrushes;
    int32_t FColorIdx = 0;
    int32_t FLineIdx = 0;
};

} // namespace opv
