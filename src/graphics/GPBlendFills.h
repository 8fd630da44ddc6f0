#pragma once
// The program's two-colour fills: the 31 blend kinds, the blend record of the older documents,
// the blend description with its stored forms, and drawing a blend through the GDI+ layer.
#include "base/Basics.h"
#include "gdiplus/GPEnums.h"
#include "gdiplus/MyGDIPAPI.h"

#include <QList>

#include <QString>

#include <array>
#include <cstdint>

namespace opv {

class TReader;
class TWriter;
class TGPGraphics;
class TGPGraphicsPath;
class TGPBitmap;

enum TBlendFillType : int32_t {
    bfColor1,
    bfColor2,
    bfVert,
    bfVertM,
    bfHorz,
    bfHorzM,
    bfSquareM,
    bfSquareTL,
    bfSquareTR,
    bfSquareBL,
    bfSquareBR,
    bfRectM,
    bfRectTL,
    bfRectTR,
    bfRectBL,
    bfRectBR,
    bfCircular,
    bfElliptic,
    bfRounded,
    bfOval,
    bfConic,
    bfDiagTL,
    bfDiagTR,
    bfDiagBL,
    bfDiagBR,
    bfVertR,
    bfHorzR,
    bfToOuter,
    bfToInner,
    bfDiagForew,
    bfDiagBackw
};

inline constexpr int32_t BlendFillTypeCount = 31;

// Display names of the kinds, as pickers and descriptions show them.
extern const std::array<QString, BlendFillTypeCount> BlendFillNames;

// The value of a colour field of the older forms that stands for "transparent".
inline constexpr TColor clBlendTransparent = 0x10FFFFFF;

// The blend record of the older documents and of the GDI band fills.
struct TColorInfo
{
    TColor ciColor1 = 0;
    uint8_t ciAlpha1 = 0;
    TColor ciColor2 = 0;
    uint8_t ciAlpha2 = 0;
    TBlendFillType ciFill = bfColor1;
    bool ciUsed = false;
};
using PColorInfo = TColorInfo *;

// Stored forms of the record, chosen by the owner from the document version. Form 2 knows eight
// kinds only; any other index raises EReadError.
TColorInfo ReadColorInfoV2(TReader &Reader);
TColorInfo ReadColorInfoV3(TReader &Reader);
TColorInfo ReadColorInfoV10(TReader &Reader);

// A blend of two GDI+ colours.
class TBlendInfo
{
public:
    TBlendInfo();
    TBlendInfo(TBlendFillType AFill, ARGB AColor1, ARGB AColor2);
    TBlendInfo(const TBlendInfo &Source) = default;
    TBlendInfo &operator=(const TBlendInfo &Source) = default;

    void Copy(const TBlendInfo &Source);
    void Copy(const TColorInfo &Source);
    bool IsSolidFill() const;

    void Write(TWriter &Writer) const;
    // The current form. A kind outside the 31 is kept as it is (it draws nothing), so a newer
    // document loses nothing when written back.
    void Read(TReader &Reader);
    void ReadV2(TReader &Reader);
    void ReadV3(TReader &Reader);
    void ReadV10(TReader &Reader);

    bool operator==(const TBlendInfo &) const = default;

    ARGB Color1 = 0xFF0000FFu;
    ARGB Color2 = 0xFF00FFFFu;
    TBlendFillType Fill = bfVert;
};

void BlendFillPath(TGPGraphics *Graphics,
                   const TGPGraphicsPath *Path,
                   const TGPRectF &Rect,
                   const TBlendInfo &BlendInfo);
void BlendFillRect(TGPGraphics *Graphics,
                   const TGPRectF &Rect,
                   ARGB Color1,
                   ARGB Color2,
                   TBlendFillType Fill,
                   bool Focus = false,
                   float FocusX = 0,
                   float FocusY = 0);
void BlendFillRectInfo(TGPGraphics *Graphics, const TGPRectF &Rect, const TBlendInfo &BlendInfo);
void BlendFillPathColorInfo(TGPGraphics *Graphics,
                            const TGPGraphicsPath *Path,
                            const TGPRectF &Rect,
                            const TColorInfo &ColorInfo);
void BlendFillRectColorInfo(TGPGraphics *Graphics,
                            const TGPRectF &ClipRect,
                            const TGPRectF &FillRect,
                            const TColorInfo &ColorInfo);

// The hue circle from red over green and blue back to red, left to right.
void FillHueSpectrum(TGPGraphics *Graphics, const TGPRectF &Rect);

// Runs of blended cells on a bitmap: Count cells along Rect, each blending from the colour at
// ColorIndex to the next one of the list (cyclic). ColorIndex stays advanced, so consecutive
// runs continue the sequence.
void DrawColorRunLeftToRight(TGPBitmap *Bitmap,
                             const TRect &Rect,
                             const QList<TColor> &Colors,
                             int32_t &ColorIndex,
                             int32_t Count,
                             int32_t CellSize);
void DrawColorRunRightToLeft(TGPBitmap *Bitmap,
                             const TRect &Rect,
                             const QList<TColor> &Colors,
                             int32_t &ColorIndex,
                             int32_t Count,
                             int32_t CellSize);
void DrawColorRunTopToBottom(TGPBitmap *Bitmap,
                             const TRect &Rect,
                             const QList<TColor> &Colors,
                             int32_t &ColorIndex,
                             int32_t Count,
                             int32_t CellSize);
void DrawColorRunBottomToTop(TGPBitmap *Bitmap,
                             const TRect &Rect,
                             const QList<TColor> &Colors,
                             int32_t &ColorIndex,
                             int32_t Count,
                             int32_t CellSize);

} // namespace opv
