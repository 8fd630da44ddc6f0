// Barcode fields painted as the page does (background, symbol and digits or caption) into a
// 300-dpi picture of the field: an EAN-13 field of 70 by 55 mm and a Code 128 field of 150 by
// 30 mm holding 40 characters. Goal: under 1 ms each on one core.
#include "fields/OPV_FeldStrichcode.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace opv;

constexpr double BarcodeBenchSkala = 300.0 / 254.0;

void BarcodeFieldIntoPicture(benchmark::State &state,
                             TBarcodeType Typ,
                             const QString &Text,
                             float Breite,
                             float Hoehe)
{
    TFeldStrichcode feld(nullptr, nullptr, 0, 0);
    feld.SetWidth(Breite);
    feld.SetHeight(Hoehe);
    feld.SetBarcodeType(Typ);
    feld.SetText(Text);
    feld.CalcRects();
    const TGPRectF rect {-Breite / 2, -Hoehe / 2, Breite, Hoehe};
    QImage bild(int(std::lround(Breite * BarcodeBenchSkala)),
                int(std::lround(Hoehe * BarcodeBenchSkala)), QImage::Format_ARGB32_Premultiplied);
    // A picture of a pixel per unit for the fonts, scaled to 300 dpi.
    bild.setDotsPerMeterX(10000);
    bild.setDotsPerMeterY(10000);
    for (auto _ : state) {
        bild.fill(Qt::white);
        QPainter painter(&bild);
        TMyGraphics g(&painter, false, true);
        g.TranslateTransform(float(bild.width()) / 2, float(bild.height()) / 2);
        g.ScaleTransform(float(BarcodeBenchSkala), float(BarcodeBenchSkala));
        feld.PaintStrichcode(&g, rect);
        benchmark::DoNotOptimize(bild.constBits());
    }
}

void BarcodeFieldEAN13(benchmark::State &state)
{
    BarcodeFieldIntoPicture(state, btEAN13, QStringLiteral("4006381333931"), 700, 550);
}
BENCHMARK(BarcodeFieldEAN13)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BarcodeFieldCode128With40Characters(benchmark::State &state)
{
    BarcodeFieldIntoPicture(state, bt128B,
                            QStringLiteral("Orvak's Plenvo 2027: Kalender mit Code!!"), 1500,
                            300);
}
BENCHMARK(BarcodeFieldCode128With40Characters)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
