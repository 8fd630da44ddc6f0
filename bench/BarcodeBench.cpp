// Barcode symbols drawn as the barcode field draws them into a picture of the field at 300 dpi:
// the background filled, the margins taken off, bars without smoothing; an EAN-13 symbol with
// its digits and a Code 128 symbol of 40 characters, in fields of the sizes the artifacts show
// (70 x 55 and 70 x 30 mm). The goal is under a millisecond each.
#include "fields/BarCodeStuff.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/FontInfo.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <benchmark/benchmark.h>

#include <functional>

namespace {

using namespace opv;

constexpr float PixelsPerUnit = 300.0f / 254.0f;
// The field's default margins.
constexpr float Margin = 25;

using TDrawer = std::function<void(TMyGraphics *,
                                   TGPBrush &,
                                   TGPBrush &,
                                   TGPRectF &,
                                   const QString &,
                                   const TGPRectF &,
                                   const TFontInfo &)>;

void DrawField(benchmark::State &state,
               float widthMM10,
               float heightMM10,
               const QString &code,
               const TDrawer &drawer)
{
    QImage image(qRound(widthMM10 * PixelsPerUnit), qRound(heightMM10 * PixelsPerUnit),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(300 / 0.0254));
    image.setDotsPerMeterY(qRound(300 / 0.0254));
    const TFontInfo font;
    TGPSolidBrush background(0xFFFFFFFFu);
    TGPSolidBrush bars(0xFF000000u);
    for (auto _ : state) {
        QPainter painter(&image);
        {
            // Tenths of a millimetre on the picture's own resolution, as fields are painted.
            TMyGraphics graphics(&painter, false, false);
            graphics.SetFaktor(0.1f);
            graphics.SetPageScale(0.1f);
            graphics.FillRectangle(&background, TGPRectF {0, 0, widthMM10, heightMM10});
            graphics.SetSmoothingMode(SmoothingModeNone);
            TGPRectF outRect;
            drawer(&graphics, background, bars, outRect, code,
                   TGPRectF {Margin, Margin, widthMM10 - 2 * Margin, heightMM10 - 2 * Margin},
                   font);
            graphics.Flush();
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// 70 x 55 mm with the EAN proportions: the symbol 650 units wide, within its width limits.
void EAN13FieldWithDigits(benchmark::State &state)
{
    DrawField(state, 700, 550, QStringLiteral("400638133393?"), DrawEAN13);
}
BENCHMARK(EAN13FieldWithDigits)->Unit(benchmark::kMicrosecond)->UseRealTime();

void Code128FieldOf40Characters(benchmark::State &state)
{
    DrawField(state, 700, 300, QStringLiteral("Orvak's Plenvo 2027 - Kalender fuer alle"),
              [](TMyGraphics *graphics, TGPBrush &background, TGPBrush &bars, TGPRectF &outRect,
                 const QString &code, const TGPRectF &inRect, const TFontInfo &font) {
                  DrawCode128(graphics, background, bars, outRect, false, code, inRect, font);
              });
}
BENCHMARK(Code128FieldOf40Characters)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
