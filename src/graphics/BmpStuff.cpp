#include "graphics/BmpStuff.h"

#include "base/Exceptions.h"
#include "base/Rounding.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace opv {

namespace {

void Require24Bit(const QImage &bitmap)
{
    if (bitmap.format() != QImage::Format_RGB888)
        throw Exception(QStringLiteral("Die Bitmap hat nicht 24 Bit je Pixel."));
}

// Moves value toward target: target + floor((value - target) * weight / 256), kept to a byte.
inline uint8_t Mix(int value, int target, int weight)
{
    return static_cast<uint8_t>((target + (((value - target) * weight) >> 8)) & 0xFF);
}

} // namespace

void TintBitmapRect(QImage &Bitmap, const TRect &Rect, TColor Color, uint8_t Strength)
{
    Require24Bit(Bitmap);
    const int keep = 255 - Strength;
    // Channel order of the picture's bytes: red, green, blue.
    const int target[3] = {Color & 0xFF, (Color >> 8) & 0xFF, (Color >> 16) & 0xFF};
    const int left = std::max(Rect.Left, 0);
    const int right = std::min(Rect.Right, Bitmap.width());
    const int top = std::max(Rect.Top, 0);
    const int bottom = std::min(Rect.Bottom, Bitmap.height());
    for (int y = top; y < bottom; ++y) {
        uchar *row = Bitmap.scanLine(y);
        for (int x = left; x < right; ++x) {
            for (int channel = 0; channel < 3; ++channel) {
                uchar &byte = row[3 * x + channel];
                byte = Mix(byte, target[channel], keep);
            }
        }
    }
}

void MaskBlendBitmaps(const QImage &A, const QImage &B, QImage &Dest, const QImage &Mask)
{
    Require24Bit(A);
    Require24Bit(B);
    Require24Bit(Dest);
    Require24Bit(Mask);
    if (A.size() != Dest.size() || B.size() != Dest.size() || Mask.size() != Dest.size())
        throw Exception(QStringLiteral("Die Bitmaps sind nicht gleich groß."));
    const int bytes = 3 * Dest.width();
    for (int y = 0; y < Dest.height(); ++y) {
        const uchar *a = A.constScanLine(y);
        const uchar *b = B.constScanLine(y);
        const uchar *mask = Mask.constScanLine(y);
        uchar *dest = Dest.scanLine(y);
        for (int i = 0; i < bytes; ++i)
            dest[i] = Mix(b[i], a[i], mask[i]);
    }
}

void GrayBitmap24(QImage &Bitmap)
{
    if (Bitmap.height() < 1)
        return;
    Require24Bit(Bitmap);
    for (int y = 0; y < Bitmap.height(); ++y) {
        uchar *row = Bitmap.scanLine(y);
        for (int x = 0; x < Bitmap.width(); ++x) {
            uchar *pixel = row + 3 * x;
            const auto grey
                = static_cast<uchar>((77 * pixel[0] + 151 * pixel[1] + 28 * pixel[2]) >> 8);
            pixel[0] = pixel[1] = pixel[2] = grey;
        }
    }
}

void RotateBitmap24(const QImage &Source, QImage &Dest, double Angle, QRgb TransparentColor)
{
    Require24Bit(Source);
    Require24Bit(Dest);
    Dest.fill(QColor(TransparentColor));
    const double radians = -Angle * std::numbers::pi / 180.0;
    const double s = std::sin(radians);
    const double c = std::cos(radians);
    const int width = Source.width();
    const int height = Source.height();
    const int cxS = width / 2, cyS = height / 2;
    const int cxD = Dest.width() / 2, cyD = Dest.height() / 2;
    for (int y = 0; y < Dest.height(); ++y) {
        uchar *row = Dest.scanLine(y);
        const double v = 2.0 * (y - cyD) + 1;
        for (int x = 0; x < Dest.width(); ++x) {
            const double u = 2.0 * (x - cxD) + 1;
            const double sx = (u * c - v * s - 1) / 2 + cxS;
            const double sy = (u * s + v * c - 1) / 2 + cyS;
            const int b = RoundInt(sx);
            const int cRow = RoundInt(sy);
            if (b < 0 || b >= width || cRow < 0 || cRow >= height)
                continue;
            const double fx = sx - b;
            const double fy = sy - cRow;
            const int b1 = std::min(b + 1, width - 1);
            const int c1 = std::min(cRow + 1, height - 1);
            const uchar *top = Source.constScanLine(cRow);
            const uchar *bottom = Source.constScanLine(c1);
            for (int channel = 0; channel < 3; ++channel) {
                const double p00 = top[3 * b + channel], p10 = top[3 * b1 + channel];
                const double p01 = bottom[3 * b + channel], p11 = bottom[3 * b1 + channel];
                const double upper = p00 + (p10 - p00) * fx;
                const double lower = p01 + (p11 - p01) * fx;
                row[3 * x + channel] = static_cast<uchar>(
                    std::clamp(RoundInt(upper + (lower - upper) * fy), 0, 255));
            }
        }
    }
}

void RotateBitmap24(const QImage &Source, QImage &Dest, double Angle)
{
    const QRgb transparent = Dest.isNull() ? qRgb(255, 255, 255) : Dest.pixel(0, Dest.height() - 1);
    RotateBitmap24(Source, Dest, Angle, transparent);
}

QSize RotatedBitmapSize(int32_t Width, int32_t Height, double Angle)
{
    const double a = std::fabs(Angle) * std::numbers::pi / 180.0;
    const double cosA = std::fabs(std::cos(a));
    const double sinA = std::fabs(std::sin(a));
    return QSize(RoundInt(cosA * Width + sinA * Height), RoundInt(sinA * Width + cosA * Height));
}

void SizeRotatedBitmap(const QImage &Source, QImage &Dest, double Angle)
{
    const QSize size = RotatedBitmapSize(Source.width(), Source.height(), Angle);
    const QImage::Format format = Dest.isNull() ? Source.format() : Dest.format();
    Dest = QImage(size, format);
}

void SetBitmapAlpha(QImage &Bitmap, uint8_t Alpha)
{
    if (Bitmap.format() != QImage::Format_ARGB32)
        return;
    for (int y = 0; y < Bitmap.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(Bitmap.scanLine(y));
        for (int x = 0; x < Bitmap.width(); ++x)
            row[x] = (row[x] & 0x00FFFFFFu) | (QRgb(Alpha) << 24);
    }
}

void SetBitmapOpaque(QImage &Bitmap)
{
    SetBitmapAlpha(Bitmap, 255);
}

void KeyOpaquePixelsGreen(QImage &Bitmap)
{
    if (Bitmap.format() != QImage::Format_ARGB32)
        return;
    for (int y = 0; y < Bitmap.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(Bitmap.scanLine(y));
        for (int x = 0; x < Bitmap.width(); ++x) {
            if (qAlpha(row[x]) == 255)
                row[x] = qRgba(0, 255, 0, 255);
        }
    }
}

} // namespace opv
