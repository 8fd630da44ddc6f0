// Repainting the sheet view of an empty A4 landscape page: the off-screen bitmap alone and the
// whole repaint of the shown widget (bitmap and copy to the window).
#include "controls/LayoutWindow.h"
#include "controls/Preview.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include <QApplication>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// The main window's page area: 1024 x 700 less menu, rulers and bars.
std::unique_ptr<TLayoutWindow> MakeLayout(int zoom)
{
    auto layout = std::make_unique<TLayoutWindow>();
    layout->SetPrinterPage(false);
    layout->SetCentered(false);
    layout->SetPrintScale(10);
    layout->SetUserSize(210, 297, 0, 0);
    layout->SetTransparent(true);
    layout->OnPaint = [raw = layout.get()](QObject *) {
        TMyGraphics graphics(raw->LayoutCanvas(), false, true);
        TGPSolidBrush paper(ARGB(0xFFFFFFFF));
        graphics.FillRectangle(&paper, 0.0f, 0.0f, 2970.0f, 2100.0f);
    };
    layout->resize(1024, 660);
    layout->show();
    layout->SetZoom(zoom);
    QApplication::processEvents();
    return layout;
}

void PreviewPaintBuffer(benchmark::State &state)
{
    auto layout = MakeLayout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        layout->Preview()->PaintBuffer();
        benchmark::DoNotOptimize(layout->Preview()->Buffer().constBits());
    }
}
BENCHMARK(PreviewPaintBuffer)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

void PreviewRepaint(benchmark::State &state)
{
    auto layout = MakeLayout(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        layout->Preview()->Invalidate();
        layout->Preview()->repaint();
    }
}
BENCHMARK(PreviewRepaint)->Arg(100)->Arg(400)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
