#pragma once
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QStringList>

#include <cstdint>
#include <memory>

namespace opv {

// In-place pixel effects on 32-bit bitmaps. Each locks the whole bitmap as 32 bpp ARGB; when
// the lock fails the bitmap is left as it is. Red, green and blue are kept within 0..255.

// Spreads every channel away from the middle (positive Value) or towards it (negative).
void ContrastBitmap(TGPBitmap *Bitmap, int32_t Value);
// Grey scale with the alpha limited to MaxAlpha.
void GrayFadeBitmap(TGPBitmap *Bitmap, uint8_t MaxAlpha);
void FadeBitmap(TGPBitmap *Bitmap, uint8_t MaxAlpha);
// Every pixel takes the colour's red, green and blue, fully transparent.
void ClearBitmapToColor(TGPBitmap *Bitmap, ARGB Color);
void SepiaBitmap(TGPBitmap *Bitmap, int32_t Strength, bool Gray);
// Noise from the program's random generator: its own value per channel, or one per pixel.
void NoiseBitmap(TGPBitmap *Bitmap, uint32_t Range);
void NoiseBitmapMono(TGPBitmap *Bitmap, uint32_t Range);
void EmbossBitmap(TGPBitmap *Bitmap);
// Averages the four diagonal neighbours at distance Radius; nothing for a Radius of 0 or below.
void BlurBitmap(TGPBitmap *Bitmap, int32_t Radius);
// Count + 1 blurs of radius 3; none for a negative Count.
void BlurBitmapTimes(TGPBitmap *Bitmap, int32_t Count);
// Mosaic of Size x Size blocks; nothing for a Size of 1 or below.
void PixelateBitmap(TGPBitmap *Bitmap, int32_t Size);
// Nothing for a Step of 0 or below.
void PosterizeBitmap(TGPBitmap *Bitmap, int32_t Step);
// Ripples that copy pixels downwards by up to Amount rows (at most half the height); nothing
// for an Amount of 0 or below.
void JitterBitmapRows(TGPBitmap *Bitmap, int32_t Amount);
void SawtoothShiftBitmap(TGPBitmap *Bitmap, int32_t Amount);
void ZigzagShiftBitmap(TGPBitmap *Bitmap, int32_t Amount);
void SolarizeBitmap(TGPBitmap *Bitmap, int32_t Threshold);
void StripeSmearBitmap(TGPBitmap *Bitmap, int32_t Period);

// The picture effects of the picture pipeline (ordinals are stored with the picture).
enum TBildEffekt {
    beKein,
    beSepiaMono,
    beSepiaColor,
    beEmboss,
    beSplitBlur,
    beGaussianBlur,
    beMonoNoise,
    beColorNoise,
    beMosaik,
    beTriangle,
    beRippleTri,
    beRippleTooth,
    beRippleRandom,
    bePosterize,
    beSolarize
};

// Applies a picture effect with the strength S (a percentage) to Bitmap.
void ApplyBildEffekt(TGPBitmap *Bitmap, TBildEffekt Effekt, int32_t Strength);

// Builds one 5 x 5 colour matrix from grey scale, colouring, contrast, brightness and
// saturation, so that GDI+ adjusts a picture in one pass.
class TGPColorMatrix
{
public:
    TGPColorMatrix();

    void Reset();
    void GrayScale(bool Value);
    // Gains per channel: the colour's red, green and blue bytes divided by 100.
    void Coloring(uint32_t Color);
    // Gains per channel: the red, green and blue fractions of the colour of that hue (degrees),
    // saturation and value (percent).
    void Coloring(int32_t Hue, uint8_t Saturation, uint8_t Value);
    // Offsets added to the channels (1.0 = full scale).
    void SetColors(float Red, float Green, float Blue);
    void SetColor(uint32_t Color);
    void SetColorRed(float Value);
    void SetColorGreen(float Value);
    void SetColorBlue(float Value);
    void Contrast(float Value);
    void Brightness(float Value);
    void Saturation(float Value);
    void SetColorMatrix(TGPImageAttributes *ImageAttributes);

    // Copies through the matrix; the caller owns the result.
    std::unique_ptr<TGPBitmap> CreateBitmap(TGPBitmap *Bitmap, PixelFormat Format);
    std::unique_ptr<TGPBitmap>
    CreateBitmap(TGPBitmap *Bitmap, const TGPRect &SrcRect, PixelFormat Format);
    std::unique_ptr<TGPBitmap>
    CreateBitmap(TGPBitmap *Bitmap, int32_t DestWidth, int32_t DestHeight, PixelFormat Format);

    void Dump(QStringList &Strings) const;

    const ColorMatrix &Matrix() const { return FMatrix; }

private:
    void CombineMatrices();
    void ResetColorIfUsed();

    ColorMatrix FMatrix;
    ColorMatrix FGrayMatrix;
    ColorMatrix FColorMatrix;
    ColorMatrix FContrastMatrix;
    ColorMatrix FBrightnessMatrix;
    ColorMatrix FSaturationMatrix;
    bool FUseGray = false;
    bool FUseColor = false;
    bool FUseContrast = false;
    bool FUseBrightness = false;
    bool FUseSaturation = false;
};

} // namespace opv
