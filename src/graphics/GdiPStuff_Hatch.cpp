/*
 * Paints rectangles and paths with a two-colour pattern and moves the settings for it to and from
 * a stream. The path and rectangle fills both get their brush from HatchFillBrush, which turns a
 * style number into a solid, hatch or texture brush, or into none; the HatchInfo variants only
 * unpack a TGPHatchInfo into the same arguments. The readers take values strictly in stream order,
 * so each must match the layout its data was written in: Write pairs with ReadV13.
 */
#include "graphics/GdiPStuff_Hatch.h"

#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <memory>

namespace opv {

TGPHatchInfo::TGPHatchInfo(int32_t Style, ARGB ForeColor_, ARGB BackColor_)
    : HatchStyle(Style)
    , ForeColor(ForeColor_)
    , BackColor(BackColor_)
{
}

bool TGPHatchInfo::IsSolidFill() const
{
    // Alpha is the top byte: 0xFFBFBF00 >> 24 gives 0xFF and passes, 0x80BFBF00 gives 0x80 and
    // fails. The hatch style plays no part.
    return (ForeColor >> 24) == 0xFF && (BackColor >> 24) == 0xFF;
}

void TGPHatchInfo::Write(TWriter &Writer) const
{
    Writer.WriteInteger(HatchStyle);
    // Widened because an opaque colour exceeds the int32_t range: 0xFFBFBF00 is 4290756352.
    // ReadV13 takes 64-bit values back and keeps their low 32 bits.
    Writer.WriteInteger(static_cast<int64_t>(ForeColor));
    Writer.WriteInteger(static_cast<int64_t>(BackColor));
}

void TGPHatchInfo::ReadV13(TReader &Reader)
{
    HatchStyle = Reader.ReadInteger();
    ForeColor = static_cast<ARGB>(Reader.ReadInt64() & 0xFFFFFFFF);
    BackColor = static_cast<ARGB>(Reader.ReadInt64() & 0xFFFFFFFF);
}

void TGPHatchInfo::ReadV10(TReader &Reader)
{
    HatchStyle = Reader.ReadInteger();
    // Each value goes into a local first: C++ leaves the evaluation order of function arguments
    // open, and these reads must follow the stream, colour before alpha.
    const TColor fore = Reader.ReadInteger();
    const auto foreAlpha = static_cast<uint8_t>(Reader.ReadInteger() & 0xFF);
    const TColor back = Reader.ReadInteger();
    const auto backAlpha = static_cast<uint8_t>(Reader.ReadInteger() & 0xFF);
    ForeColor = AlphaColorToGPColor(foreAlpha, fore);
    BackColor = AlphaColorToGPColor(backAlpha, back);
}

void ReadHatchInfo(TReader &Reader, THatchInfo &HatchInfo)
{
    // The sequence is that of ReadV10, but colour and alpha stay separate here.
    HatchInfo.hiHatchStyle = Reader.ReadInteger();
    HatchInfo.hiForeColor = Reader.ReadInteger();
    HatchInfo.hiForeAlpha = static_cast<uint8_t>(Reader.ReadInteger() & 0xFF);
    HatchInfo.hiBackColor = Reader.ReadInteger();
    HatchInfo.hiBackAlpha = static_cast<uint8_t>(Reader.ReadInteger() & 0xFF);
}

namespace {

std::unique_ptr<TGPBrush>
HatchFillBrush(int32_t Style, ARGB ForeColor, ARGB BackColor, bool Texture, bool Turn)
{
    // Tested ahead of the range check, because 53 lies just above HatchStyleMax and would
    // otherwise yield no brush.
    if (Style == HatchStyleSolidFill)
        return std::make_unique<TGPSolidBrush>(ForeColor);
    // A style from a damaged file that is no hatch style fills nothing.
    if (Style < HatchStyleMin || Style > HatchStyleMax)
        return nullptr;
    const auto style = static_cast<opv::HatchStyle>(Style);
    if (!Texture)
        return std::make_unique<TGPHatchBrush>(style, ForeColor, BackColor);
    TGPBitmap tile(8, 8, PixelFormat32bppARGB);
    {
        // The inner scope ends the drawing on the tile before the texture brush is made from it.
        TGPGraphics tileGraphics(&tile);
        TGPHatchBrush hatch(style, ForeColor, BackColor);
        tileGraphics.FillRectangle(&hatch, 0, 0, 8, 8);
    }
    auto texture = std::make_unique<TGPTextureBrush>(&tile, WrapModeTile);
    // Reached only with Texture set, so Turn has no effect on a plain hatch brush.
    if (Turn)
        texture->RotateTransform(90, MatrixOrderPrepend);
    return texture;
}

} // namespace

void FillPathHatch(TGPGraphics *Graphics,
                   const TGPGraphicsPath *Path,
                   int32_t Style,
                   ARGB ForeColor,
                   ARGB BackColor,
                   bool Texture,
                   bool Turn)
{
    if (!Graphics || !Path)
        return;
    const auto brush = HatchFillBrush(Style, ForeColor, BackColor, Texture, Turn);
    Graphics->FillPath(brush.get(), Path);
}

void FillPathHatchInfo(TGPGraphics *Graphics,
                       const TGPGraphicsPath *Path,
                       const TGPHatchInfo &HatchInfo,
                       bool Texture,
                       bool Turn)
{
    FillPathHatch(Graphics, Path, HatchInfo.HatchStyle, HatchInfo.ForeColor, HatchInfo.BackColor,
                  Texture, Turn);
}

void FillRectHatch(TGPGraphics *Graphics,
                   const TGPRectF &Rect,
                   int32_t Style,
                   ARGB ForeColor,
                   ARGB BackColor,
                   bool Texture,
                   bool Turn)
{
    if (!Graphics)
        return;
    // Only the exact value 0x00FFFFFF is swapped; transparent black stays as it is. FillPathHatch
    // has no such step.
    if (Style == HatchStyleSolidFill && ForeColor == 0x00FFFFFFu)
        ForeColor = BackColor;
    const auto brush = HatchFillBrush(Style, ForeColor, BackColor, Texture, Turn);
    Graphics->FillRectangle(brush.get(), Rect);
}

void FillRectHatchInfo(TGPGraphics *Graphics,
                       const TGPRectF &Rect,
                       const TGPHatchInfo &HatchInfo,
                       bool Texture,
                       bool Turn)
{
    FillRectHatch(Graphics, Rect, HatchInfo.HatchStyle, HatchInfo.ForeColor, HatchInfo.BackColor,
                  Texture, Turn);
}

void CanvasFillRectHatch(
    QPainter *Canvas, const TRect &Rect, int32_t Style, ARGB ForeColor, ARGB BackColor)
{
    TGPGraphics graphics(Canvas);
    if (!graphics.HasNativeGraphics())
        return;
    graphics.SetPageUnit(UnitPixel);
    FillRectHatch(&graphics, RectToGPRectF(Rect), Style, ForeColor, BackColor, false, false);
}

} // namespace opv
