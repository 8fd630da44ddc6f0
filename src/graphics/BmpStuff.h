#pragma once
#include "base/Basics.h"

#include <QImage>

#include <cstdint>

namespace opv {

// Pixel routines for the platform's bitmaps: 24-bit pictures (QImage::Format_RGB888) for tinting,
// blending, grey and rotation, 32-bit pictures (QImage::Format_ARGB32) for alpha and keys. A
// picture of another format or a size that does not match raises an exception and stays as it
// was.

// Mixes Color into Rect: each channel moves from its value toward the colour's by Strength / 256.
void TintBitmapRect(QImage &Bitmap, const TRect &Rect, TColor Color, uint8_t Strength);
// Dest := A blended toward B by Mask, channel by channel.
void MaskBlendBitmaps(const QImage &A, const QImage &B, QImage &Dest, const QImage &Mask);
void GrayBitmap24(QImage &Bitmap);
// Draws Source turned by Angle degrees (clockwise on the screen) about the centres into Dest,
// with bilinear mixing; what lies outside the source gets TransparentColor.
void RotateBitmap24(const QImage &Source, QImage &Dest, double Angle, QRgb TransparentColor);
// The same with the platform's automatic transparent colour: Dest's bottom-left pixel.
void RotateBitmap24(const QImage &Source, QImage &Dest, double Angle);
QSize RotatedBitmapSize(int32_t Width, int32_t Height, double Angle);
// Gives Dest the size of Source turned by Angle (contents undefined, format kept).
void SizeRotatedBitmap(const QImage &Source, QImage &Dest, double Angle);
// These do nothing for a picture that is not 32 bits per pixel.
void SetBitmapAlpha(QImage &Bitmap, uint8_t Alpha);
void SetBitmapOpaque(QImage &Bitmap);
void KeyOpaquePixelsGreen(QImage &Bitmap);

} // namespace opv
