#pragma once
// A drawing surface on an image of 254 dots per inch in millimetre mode: one page unit is one
// pixel is a tenth of a millimetre, so that ink found in the pixels can be compared with lengths
// in world units directly.
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRect>

#include <functional>
#include <memory>

namespace opv::test {

class TenthMillimetreSurface
{
public:
    explicit TenthMillimetreSurface(int width = 1200,
                                    int height = 800,
                                    QRgb background = 0xFFFFFFFF)
        : FImage(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        constexpr int DotsPerMetre = 10000; // 254 dots per inch
        FImage.setDotsPerMeterX(DotsPerMetre);
        FImage.setDotsPerMeterY(DotsPerMetre);
        FImage.fill(background);
        FPainter = std::make_unique<QPainter>(&FImage);
        FGraphics = std::make_unique<TMyGraphics>(FPainter.get(), false, false);
    }
    ~TenthMillimetreSurface()
    {
        FGraphics.reset();
        FPainter->end();
    }

    TMyGraphics &Graphics() { return *FGraphics; }
    const QImage &Image()
    {
        FGraphics->Flush();
        return FImage;
    }

    std::unique_ptr<TGPFont> Font(const char *name, float points, int32_t style = 0)
    {
        return std::unique_ptr<TGPFont>(
            FGraphics->CreateFont(QString::fromLatin1(name), points, style));
    }

    // The bounds of the pixels that pass the test; empty when none does.
    QRect PixelsWhere(const std::function<bool(QRgb)> &test)
    {
        const QImage &image = Image();
        QRect bounds;
        for (int y = 0; y < image.height(); ++y) {
            const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                if (test(line[x]))
                    bounds |= QRect(x, y, 1, 1);
            }
        }
        return bounds;
    }
    // Pixels at least half dark.
    QRect Ink()
    {
        return PixelsWhere([](QRgb pixel) { return qGray(pixel) < 128; });
    }
    // Pixels mostly of one pure colour (red, green or blue channel high, the others low).
    QRect Coloured(QRgb colour)
    {
        return PixelsWhere([colour](QRgb pixel) {
            return std::abs(qRed(pixel) - qRed(colour)) < 64
                && std::abs(qGreen(pixel) - qGreen(colour)) < 64
                && std::abs(qBlue(pixel) - qBlue(colour)) < 64;
        });
    }

private:
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TMyGraphics> FGraphics;
};

// Pixel centres lie on whole world units: pixel i covers world [i - 0.5, i + 0.5] and is counted
// as ink when at least half covered, so an ink edge is found within half a pixel; comparisons
// allow a pixel and a half for the smoothing of glyph edges.
inline constexpr double PixelTolerance = 1.5;

inline double InkLeft(const QRect &ink)
{
    return ink.left() - 0.5;
}
inline double InkRight(const QRect &ink)
{
    return ink.right() + 0.5;
}
inline double InkTop(const QRect &ink)
{
    return ink.top() - 0.5;
}
inline double InkBottom(const QRect &ink)
{
    return ink.bottom() + 0.5;
}
inline double InkCenterX(const QRect &ink)
{
    return (InkLeft(ink) + InkRight(ink)) / 2;
}
inline double InkCenterY(const QRect &ink)
{
    return (InkTop(ink) + InkBottom(ink)) / 2;
}

} // namespace opv::test
