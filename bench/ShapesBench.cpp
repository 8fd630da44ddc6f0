// The shape unit's start (thumbnails of every kind; kinds without a builder are rectangles) and a
// text warped into a shape as the shape field does when it draws.
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "shapes/GdiPExtDraw.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void RegisterOnce()
{
    static const bool registered = [] {
        RegisterShapeCatalogue();
        return true;
    }();
    (void)registered;
}

void ShapeThumbnailsAtStart(benchmark::State &state)
{
    RegisterOnce();
    for (auto _ : state) {
        TGPPolygonBitmaps bitmaps;
        benchmark::DoNotOptimize(bitmaps.Bitmap(438));
    }
}
BENCHMARK(ShapeThumbnailsAtStart)->Unit(benchmark::kMillisecond)->UseRealTime();

// 40 characters laid out across a shape of 100 mm (1000 tenths of a millimetre).
void WarpTextIntoDiamond(benchmark::State &state)
{
    RegisterOnce();
    const TGPRectF out {0, 0, 1000, 1000};
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    TGPGraphicsPath text;
    text.AddString(QStringLiteral("Vierzig Zeichen Text in einer Raute: gut"), -1, &family,
                   FontStyleRegular, 60, TGPRectF {0, 0, 2000, 200}, nullptr);
    TGPRectF bounds;
    text.GetBounds(bounds);
    TGPMatrix fit;
    fit.Scale(out.Width / bounds.Width, out.Height / bounds.Height);
    fit.Translate(-bounds.X, -bounds.Y);
    text.Transform(&fit);
    const TGPExtPolygons diamond(esfRaute);
    for (auto _ : state) {
        TGPGraphicsPath warped;
        diamond.DeformPath(out, &text, &warped);
        benchmark::DoNotOptimize(warped.GetPointCount());
    }
}
BENCHMARK(WarpTextIntoDiamond)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
