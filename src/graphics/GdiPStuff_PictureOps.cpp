// Pictures on the drawing surface and the pixel operations on 32-bit bitmaps.
#include "graphics/GdiPStuff.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "graphics/GdiPStuff_Pictures.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <algorithm>
#include <cmath>

namespace opv {

namespace {

// Rows of a locked area; with a negative stride the rows are counted from the bottom.
uint8_t *RowOf(const BitmapData &data, int32_t row)
{
    // Scan0 is taken as the lowest address of the locked area, whatever the sign of the stride.
    auto *scan0 = static_cast<uint8_t *>(data.Scan0);
    if (data.Stride >= 0)
        return scan0 + qptrdiff(row) * data.Stride;
    // With Height 3 and Stride -16, row 0 lies at offset 32 and row 2 at offset 0. The negation is
    // done on the widened value, so the product is worked out in pointer width.
    return scan0 + qptrdiff(int32_t(data.Height) - 1 - row) * -qptrdiff(data.Stride);
}

// In memory a 32-bit pixel is blue, green, red, alpha.
constexpr int Blue = 0;
constexpr int Green = 1;
constexpr int Red = 2;
constexpr int Alpha = 3;

// The channel numbers serve as byte offsets in memory and as shift counts here: Red is 2, so
// 0xFF102030 is shifted by 16 bits and gives 0x10.
uint8_t ChannelOf(ARGB color, int channel)
{
    return uint8_t(color >> (8 * channel));
}

// hundredths / 100 rounded to the nearest integer, halves to even.
int32_t HundredthsRounded(int32_t hundredths)
{
    // Meant for values of zero and up, since a negative rest would never reach the rounding test.
    // 250 has rest 50 on an even 2 and stays 2, 350 has rest 50 on an odd 3 and becomes 4.
    int32_t whole = hundredths / 100;
    const int32_t rest = hundredths % 100;
    if (rest > 50 || (rest == 50 && (whole & 1) != 0))
        ++whole;
    return whole;
}

// Rows are the input channels and columns the output channels, so red, green and blue each receive
// the same weighted sum. The three weights add up to 1, which keeps white white and leaves a grey
// tone as it was.
ColorMatrix GreyMatrix()
{
    ColorMatrix grey;
    const float weights[3] = {0.3f, 0.59f, 0.11f};
    for (int input = 0; input < 3; ++input)
        for (int output = 0; output < 4; ++output)
            grey.m[input][output] = weights[input];
    grey.m[3][3] = 1.0f;
    grey.m[4][4] = 1.0f;
    return grey;
}

// Locks an area of 32-bit ARGB pixels and gives it back when it goes out of scope.
class TPixelLock
{
public:
    // Whatever format the bitmap has, the lock asks for 32-bit ARGB, so the callers can step by
    // four bytes per pixel. A null bitmap counts as not locked, and callers must ask Locked()
    // before they use Row().
    TPixelLock(TGPBitmap *bitmap, const TGPRect &area, uint32_t mode)
        : FBitmap(bitmap)
    {
        // GetLastStatus in GDI+ also resets the stored status; it is called for that effect, so
        // that a refused lock does not show up as the error of a later operation.
        FLocked = bitmap && bitmap->LockBits(area, mode, PixelFormat32bppARGB, FData) == Ok;
        if (bitmap && !FLocked)
            bitmap->GetLastStatus();
    }
    // With a write mode the changed pixels belong to the bitmap only once it is unlocked, so the
    // lock must go out of scope before anything else uses the bitmap.
    ~TPixelLock()
    {
        if (FLocked)
            FBitmap->UnlockBits(FData);
    }
    // A copy would unlock the same area a second time.
    TPixelLock(const TPixelLock &) = delete;
    TPixelLock &operator=(const TPixelLock &) = delete;

    bool Locked() const { return FLocked; }
    uint8_t *Row(int32_t row) const { return RowOf(FData, row); }
    int32_t Width() const { return int32_t(FData.Width); }
    int32_t Height() const { return int32_t(FData.Height); }

private:
    TGPBitmap *FBitmap;
    BitmapData FData;
    bool FLocked = false;
};

TGPRect WholeOf(TGPImage *image)
{
    return TGPRect {0, 0, int32_t(image->GetWidth()), int32_t(image->GetHeight())};
}

// Drawing goes through premultiplied pixels, which forget the colour of fully transparent ones;
// the uncovered part of a fitted bitmap must stay transparent white (it shows when the bitmap is
// saved without alpha or scaled), so those pixels get their white back.
void KeepTransparentWhite(TGPBitmap *bitmap)
{
    // Read and write are both asked for, because the alpha decides which pixels change and all the
    // others must come back as they were.
    const TPixelLock pixels(bitmap, WholeOf(bitmap), ImageLockModeRead | ImageLockModeWrite);
    if (!pixels.Locked())
        return;
    for (int32_t row = 0; row < pixels.Height(); ++row) {
        auto *pixel = pixels.Row(row);
        for (int32_t column = 0; column < pixels.Width(); ++column, pixel += 4)
            if (pixel[Alpha] == 0)
                pixel[Blue] = pixel[Green] = pixel[Red] = 0xFF;
    }
}

// The red channel of the mask is an upper limit for the bitmap's alpha. Alpha 200 under mask value
// 120 becomes 120, while alpha 80 under the same value stays 80, so a mask can take opacity away
// but not add it. False means that one of the two locks was refused and the tile is unchanged.
bool ApplyAlphaMaskTile(TGPBitmap *mask, TGPBitmap *bitmap, const TGPRect &tile)
{
    const TPixelLock maskPixels(mask, tile, ImageLockModeRead);
    if (!maskPixels.Locked())
        return false;
    const TPixelLock pixels(bitmap, tile, ImageLockModeRead | ImageLockModeWrite);
    if (!pixels.Locked())
        return false;
    for (int32_t row = 0; row < tile.Height; ++row) {
        const uint8_t *maskRow = maskPixels.Row(row);
        uint8_t *bitmapRow = pixels.Row(row);
        for (int32_t column = 0; column < tile.Width; ++column) {
            uint8_t &alpha = bitmapRow[column * 4 + Alpha];
            alpha = std::min(alpha, maskRow[column * 4 + Red]);
        }
    }
    return true;
}

} // namespace

// ----- pixel operations -----

TGPSize AlphaMaskTileSize(int32_t width, int32_t height)
{
    // An area of up to this many bytes at four per pixel is handled as one tile.
    constexpr int64_t tileBytes = 10485760;
    const int64_t bytes = int64_t(width) * height * 4;
    if (bytes <= tileBytes)
        return TGPSize {width, height};
    // The factor shrinks both sides, so a tile ends up well below the limit. 4000 x 3000 pixels
    // are 48000000 bytes, the factor is about 0.218, and the tile becomes 874 x 656, about 2.3
    // million bytes. Rounding up keeps a side of a positive size at one pixel or more, which the
    // stepping in ApplyAlphaMask relies on.
    const double factor = double(tileBytes) / double(bytes);
    return TGPSize {int32_t(std::ceil(width * factor)), int32_t(std::ceil(height * factor))};
}

// The mask's size alone sets the grid of tiles, and the same coordinates are locked in both
// bitmaps. Parts of the bitmap beyond the mask keep their alpha. A tile that cannot be locked is
// passed over and the others are still done.
void ApplyAlphaMask(TGPBitmap *Mask, TGPBitmap *Bitmap)
{
    if (!Mask || !Bitmap || !Mask->HasImage())
        return;
    const int32_t width = int32_t(Mask->GetWidth());
    const int32_t height = int32_t(Mask->GetHeight());
    const TGPSize tile = AlphaMaskTileSize(width, height);
    // A step of zero would keep the loops below from ending.
    if (tile.Width <= 0 || tile.Height <= 0)
        return;
    for (int32_t top = 0; top < height; top += tile.Height) {
        for (int32_t left = 0; left < width; left += tile.Width) {
            // The last column and row are cut to what is left: a width of 4000 with tiles of 874
            // gives four full tiles and one of 504.
            const TGPRect area {left, top, std::min(tile.Width, width - left),
                                std::min(tile.Height, height - top)};
            ApplyAlphaMaskTile(Mask, Bitmap, area);
        }
    }
}

bool ColorRangeToTransparent(TGPBitmap *Bitmap, ARGB Color1, ARGB Color2)
{
    return ColorRangeToTransparentGrey(Bitmap, Color1, Color2, false);
}

// Both limits are inclusive and tested per channel; the alpha of the two colours plays no part.
// With limits F0F0F0 and FFFFFF, the pixel FAF5F0 is in range and FAF5EF is not. If a lower limit
// exceeds the upper one in some channel, no pixel matches. False means that the pixels could not
// be reached and nothing was changed.
bool ColorRangeToTransparentGrey(TGPBitmap *Bitmap, ARGB Color1, ARGB Color2, bool GrayScale)
{
    if (!Bitmap || !Bitmap->HasImage())
        return false;
    const TPixelLock pixels(Bitmap, WholeOf(Bitmap), ImageLockModeRead | ImageLockModeWrite);
    if (!pixels.Locked())
        return false;
    const uint8_t low[3]
        = {ChannelOf(Color1, Blue), ChannelOf(Color1, Green), ChannelOf(Color1, Red)};
    const uint8_t high[3]
        = {ChannelOf(Color2, Blue), ChannelOf(Color2, Green), ChannelOf(Color2, Red)};
    for (int32_t row = 0; row < pixels.Height(); ++row) {
        uint8_t *pixel = pixels.Row(row);
        for (int32_t column = 0; column < pixels.Width(); ++column, pixel += 4) {
            bool inRange = true;
            // The loop runs from Blue to Red in memory order and stops at the first channel
            // outside its limits.
            for (int channel = Blue; channel <= Red && inRange; ++channel)
                inRange = pixel[channel] >= low[channel] && pixel[channel] <= high[channel];
            if (inRange) {
                // Only the alpha changes. The colour bytes stay, and such a pixel is not turned
                // grey either.
                pixel[Alpha] = 0;
            } else if (GrayScale) {
                // Each product rounded on its own, halves to even, in exact hundredths.
                const int32_t grey = HundredthsRounded(33 * pixel[Red])
                    + HundredthsRounded(59 * pixel[Green]) + HundredthsRounded(11 * pixel[Blue]);
                // The weights add up to 103, so white gives 84 + 150 + 28 = 262 and has to be
                // capped before it is narrowed to a byte.
                const uint8_t value = uint8_t(std::min(grey, 255));
                pixel[Red] = value;
                pixel[Green] = value;
                pixel[Blue] = value;
            }
        }
    }
    return true;
}

// Works the opposite way to a mask: where the platform image has alpha 255, the GDI+ bitmap
// becomes fully transparent, and elsewhere it keeps its alpha. The area is that of the platform
// image, and an image of another depth than 32 bits is ignored because the alpha is read as every
// fourth byte.
void ClearAlphaWhereOpaque(const QImage &Bitmap, TGPBitmap *GPBitmap)
{
    if (Bitmap.isNull() || Bitmap.depth() != 32 || !GPBitmap)
        return;
    const TPixelLock pixels(GPBitmap, TGPRect {0, 0, Bitmap.width(), Bitmap.height()},
                            ImageLockModeRead | ImageLockModeWrite);
    if (!pixels.Locked())
        return;
    for (int32_t row = 0; row < Bitmap.height(); ++row) {
        const uchar *source = Bitmap.constScanLine(row);
        uint8_t *target = pixels.Row(row);
        for (int32_t column = 0; column < Bitmap.width(); ++column)
            if (source[column * 4 + 3] == 255)
                target[column * 4 + Alpha] = 0;
    }
}

// Takes over colours but not alpha, so the target keeps its shape and its soft edges. The locked
// area has the source's size in both bitmaps, and if either lock is refused the target stays as it
// was.
void CopyColorWhereVisible(TGPBitmap *Source, TGPBitmap *Target)
{
    if (!Source || !Target || !Source->HasImage())
        return;
    const TGPRect area = WholeOf(Source);
    const TPixelLock sourcePixels(Source, area, ImageLockModeRead);
    if (!sourcePixels.Locked())
        return;
    const TPixelLock targetPixels(Target, area, ImageLockModeRead | ImageLockModeWrite);
    if (!targetPixels.Locked())
        return;
    for (int32_t row = 0; row < area.Height; ++row) {
        const uint8_t *source = sourcePixels.Row(row);
        uint8_t *target = targetPixels.Row(row);
        for (int32_t column = 0; column < area.Width; ++column, source += 4, target += 4) {
            // Even the faintest alpha counts as visible; only pixels with alpha 0 keep their old
            // colour.
            if (target[Alpha] != 0) {
                target[Blue] = source[Blue];
                target[Green] = source[Green];
                target[Red] = source[Red];
            }
        }
    }
}

// The result has the asked size whether or not there is a picture: without one it is wholly
// transparent white. The caller owns it.
std::unique_ptr<TGPBitmap> CreateFittedBitmap(TGPImage *Image, int32_t Width, int32_t Height)
{
    auto bitmap = std::make_unique<TGPBitmap>(Width, Height, PixelFormat32bppARGB);
    TGPGraphics graphics(bitmap.get());
    // Alpha 0 with white colour, the same value KeepTransparentWhite restores after the drawing.
    graphics.Clear(0x00FFFFFF);
    if (!Image || !Image->HasImage())
        return bitmap;
    // Makes the coordinates below count as pixels of the bitmap.
    graphics.SetPageUnit(UnitPixel);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    const TGPRectF source {0, 0, float(Image->GetWidth()), float(Image->GetHeight())};
    TGPRectF fitted;
    FitGPRectF(source, TGPRectF {0, 0, float(Width), float(Height)}, fitted);
    graphics.DrawImage(Image, fitted);
    KeepTransparentWhite(bitmap.get());
    return bitmap;
}

void DrawPathOnBitmap(TGPBitmap *Bitmap, const TGPPen *Pen, const TGPGraphicsPath *Path)
{
    if (!Bitmap)
        return;
    TGPGraphics graphics(Bitmap);
    graphics.SetPageUnit(UnitPixel);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    graphics.DrawPath(Pen, Path);
}

// ----- TMyGraphics -----

Status TMyGraphics::DrawImage(TGPBitmap *Bitmap, const TGPRect &DestRect, bool GrayScale)
{
    if (!Bitmap)
        return InvalidParameter;
    // The plain overload takes no attributes, so the grey case has to name the whole bitmap as its
    // source rectangle.
    if (!GrayScale)
        return TGPGraphics::DrawImage(Bitmap, DestRect);
    return TGPGraphics::DrawImage(Bitmap, DestRect, 0, 0, int32_t(Bitmap->GetWidth()),
                                  int32_t(Bitmap->GetHeight()), UnitPixel, GreyAttributes());
}

// There are two ways to the same look. With WMS the near-white pixels are made transparent in the
// bitmap itself, so the caller's picture stays changed after the drawing. Without it a colour key
// in the attributes does this during the drawing, and the bitmap is not touched.
Status TMyGraphics::DrawImage(
    TGPBitmap *Bitmap, const TGPRectF &DestRect, bool Transparent, bool GrayScale, bool WMS)
{
    if (!Bitmap)
        return InvalidParameter;
    const TGPRectF source {0, 0, float(Bitmap->GetWidth()), float(Bitmap->GetHeight())};
    if (WMS) {
        if (Transparent)
            ColorRangeToTransparentGrey(Bitmap, NearWhiteLow, NearWhiteHigh, false);
        return TGPGraphics::DrawImage(Bitmap, DestRect, source.X, source.Y, source.Width,
                                      source.Height, UnitPixel,
                                      GrayScale ? GreyAttributes() : nullptr);
    }
    // Stays null when neither effect is asked for; otherwise both effects share one object, which
    // must live until the drawing is done.
    std::unique_ptr<TGPImageAttributes> attributes;
    if (Transparent) {
        attributes = std::make_unique<TGPImageAttributes>();
        attributes->SetColorKey(NearWhiteLow, NearWhiteHigh, ColorAdjustTypeBitmap);
    }
    if (GrayScale) {
        if (!attributes)
            attributes = std::make_unique<TGPImageAttributes>();
        attributes->SetColorMatrix(GreyMatrix(), ColorMatrixFlagsSkipGrays, ColorAdjustTypeBitmap);
    }
    return TGPGraphics::DrawImage(Bitmap, DestRect, source.X, source.Y, source.Width, source.Height,
                                  UnitPixel, attributes.get());
}

// Draws a part of the bitmap. The WMS way is taken only where GdiplusMajorVersion() is below 6;
// from 6 on the flag has no effect and the attributes do the work.
Status TMyGraphics::DrawImage(TGPBitmap *Bitmap,
                              const TGPRectF &DestRect,
                              const TGPRectF &SrcRect,
                              Unit_ SrcUnit,
                              bool Transparent,
                              bool GrayScale,
                              bool WMS)
{
    if (!Bitmap)
        return InvalidParameter;
    if (WMS && GdiplusMajorVersion() < 6) {
        // This reaches the whole bitmap, not just SrcRect, and remains in it afterwards.
        if (Transparent)
            ColorRangeToTransparentGrey(Bitmap, NearWhiteLow, NearWhiteHigh, false);
        return TGPGraphics::DrawImage(Bitmap, DestRect, SrcRect.X, SrcRect.Y, SrcRect.Width,
                                      SrcRect.Height, SrcUnit,
                                      GrayScale ? GreyAttributes() : nullptr);
    }
    std::unique_ptr<TGPImageAttributes> attributes;
    if (Transparent) {
        attributes = std::make_unique<TGPImageAttributes>();
        attributes->SetColorKey(NearWhiteLow, NearWhiteHigh, ColorAdjustTypeDefault);
    }
    if (GrayScale) {
        if (!attributes)
            attributes = std::make_unique<TGPImageAttributes>();
        attributes->SetColorMatrix(GreyMatrix(), ColorMatrixFlagsDefault, ColorAdjustTypeDefault);
    }
    return TGPGraphics::DrawImage(Bitmap, DestRect, SrcRect.X, SrcRect.Y, SrcRect.Width,
                                  SrcRect.Height, SrcUnit, attributes.get());
}

Status TMyGraphics::DrawScaledImage(TGPImage *Image, const TGPRect &OutRect)
{
    if (!Image)
        return InvalidParameter;
    TGPRect fitted;
    FitGPRect(WholeOf(Image), OutRect, fitted);
    return TGPGraphics::DrawImage(Image, fitted);
}

Status TMyGraphics::DrawScaledImage(TGPImage *Image, const TGPRectF &OutRect)
{
    if (!Image)
        return InvalidParameter;
    const TGPRectF source {0, 0, float(Image->GetWidth()), float(Image->GetHeight())};
    TGPRectF fitted;
    FitGPRectF(source, OutRect, fitted);
    return TGPGraphics::DrawImage(Image, fitted);
}

// Returns the rectangle the picture was drawn into, which callers can use to place things around
// it. The rectangle is returned even if the drawing failed; the result of the drawing is not
// looked at here. A null image sets the status and gives an empty rectangle.
TGPRectF TMyGraphics::PaintImage(TGPImage *Image, const TGPRectF &OutRect)
{
    if (!Image) {
        SetStatus(InvalidParameter);
        return TGPRectF {};
    }
    const TGPRectF source {0, 0, float(Image->GetWidth()), float(Image->GetHeight())};
    TGPRectF fitted;
    FitGPRectF(source, OutRect, fitted);
    TGPGraphics::DrawImage(Image, fitted);
    return fitted;
}

IRectF TMyGraphics::PaintImage(TGPImage *Image, const IRectF &OutRect)
{
    // A missing rectangle is treated as an empty one at the origin, so the other overload still
    // runs and still reports a null image through the status.
    if (!OutRect)
        return TRectF::Create(PaintImage(Image, TGPRectF {}));
    return TRectF::Create(PaintImage(Image, OutRect->GetGPRectF()));
}

} // namespace opv
