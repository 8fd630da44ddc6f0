#pragma once
#include "base/Basics.h"
#include "gdiplus/MyGDIPAPI.h"

#include <cstdint>

class QPainter;

namespace opv {

class TGPGraphics;
class TGPGraphicsPath;
class TReader;
class TWriter;

// The hatch style the program uses for a plain fill in the foreground colour.
inline constexpr int32_t HatchStyleSolidFill = 53;

// A hatch fill: one of the hatch patterns in a foreground colour over a background colour.
class TGPHatchInfo
{
public:
    TGPHatchInfo() = default;
    TGPHatchInfo(int32_t Style, ARGB ForeColor_, ARGB BackColor_);

    void Copy(const TGPHatchInfo &Source) { *this = Source; }
    // Both colours fully opaque.
    bool IsSolidFill() const;

    // The stored forms: Write and ReadV13 for current documents, ReadV10 for older ones.
    void Write(TWriter &Writer) const;
    void ReadV13(TReader &Reader);
    void ReadV10(TReader &Reader);

    int32_t HatchStyle = 3; // backward diagonal
    ARGB ForeColor = 0xFFBFBF00u;
    ARGB BackColor = 0xFFF0E68Cu;

    friend bool operator==(const TGPHatchInfo &, const TGPHatchInfo &) = default;
};

// The hatch record of older documents.
struct THatchInfo
{
    int32_t hiHatchStyle = 0;
    TColor hiForeColor = 0;
    uint8_t hiForeAlpha = 0;
    TColor hiBackColor = 0;
    uint8_t hiBackAlpha = 0;
};
using PHatchInfo = THatchInfo *;

void ReadHatchInfo(TReader &Reader, THatchInfo &HatchInfo);

// Fills with the hatch; Texture tiles an 8 x 8 picture of the pattern instead, which Turn turns
// by a quarter.
void FillPathHatch(TGPGraphics *Graphics,
                   const TGPGraphicsPath *Path,
                   int32_t Style,
                   ARGB ForeColor,
                   ARGB BackColor,
                   bool Texture,
                   bool Turn);
void FillPathHatchInfo(TGPGraphics *Graphics,
                       const TGPGraphicsPath *Path,
                       const TGPHatchInfo &HatchInfo,
                       bool Texture,
                       bool Turn);
// As FillPathHatch; a solid fill whose foreground is transparent white takes the background.
void FillRectHatch(TGPGraphics *Graphics,
                   const TGPRectF &Rect,
                   int32_t Style,
                   ARGB ForeColor,
                   ARGB BackColor,
                   bool Texture,
                   bool Turn);
void FillRectHatchInfo(TGPGraphics *Graphics,
                       const TGPRectF &Rect,
                       const TGPHatchInfo &HatchInfo,
                       bool Texture,
                       bool Turn);
// For owner-drawn picker entries: in pixels on the canvas.
void CanvasFillRectHatch(
    QPainter *Canvas, const TRect &Rect, int32_t Style, ARGB ForeColor, ARGB BackColor);

} // namespace opv
