// One step of a handle drag in the point editor at 400 %: the preview of an outline of 200 parts
// and the repaint of the work layer, for the outline's own handle and for the whole shape's.
#include "controls/GPEditBox.h"
#include "shapes/GdiPExtDraw.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace opv;

// An outline of 200 lines round (150, 150) in work units.
void AddPolygon200(TGPExtPolygons &Shape)
{
    auto outline = std::make_unique<TGPExtPolygon>(&Shape);
    std::vector<TGPPointF> points;
    for (int i = 0; i < 200; ++i) {
        const double a = i * 2 * M_PI / 200;
        const double r = i % 2 ? 100 : 90;
        points.push_back(GpPt(150 + r * std::cos(a), 150 + r * std::sin(a)));
    }
    outline->AddLines(points.data(), int32_t(points.size()), true);
    outline->CloseFigure();
    Shape.AppendOutline(std::move(outline));
    Shape.SetCurrent(Shape.Current());
}

void PointEditorDragStep(benchmark::State &state)
{
    const bool wholeShape = state.range(0) != 0;
    ShapeUnitStartUp();
    TGPExtPolygons shape;
    AddPolygon200(shape);
    TGPEditBox box;
    box.resize(600, 600);
    box.SetScrollWidth(300);
    box.SetScrollHeight(300);
    box.SetZoom(400);
    ConnectEditBox(&box, &shape);
    if (!wholeShape) {
        // A press on the outline selects it as one.
        shape.MouseDown(&box, Qt::LeftButton, TShiftState(), 240, 150);
        shape.MouseUp(&box, Qt::LeftButton, TShiftState(), 240, 150);
    }
    // Bottom-right handle: 3 pixels right and below the bounds, 7 pixels at 400 %.
    const TGPRectF b = wholeShape ? shape.EditBounds() : shape.Current()->Bounds();
    const int32_t hx = int32_t(std::lround(b.X + b.Width + 1.5));
    const int32_t hy = int32_t(std::lround(b.Y + b.Height + 1.5));
    shape.MouseMove(&box, TShiftState(), hx, hy);
    shape.MouseDown(&box, Qt::LeftButton, TShiftState(), hx, hy);
    if (shape.HitAnchor() != 6)
        state.SkipWithError("no handle under the mouse");
    int32_t step = 0;
    for (auto _ : state) {
        step = (step + 1) % 20;
        shape.MouseMove(&box, ssLeft, hx + step, hy + step / 2);
        benchmark::DoNotOptimize(box.WorkLayer().constBits());
    }
    shape.MouseUp(&box, Qt::LeftButton, TShiftState(), hx, hy);
}
BENCHMARK(PointEditorDragStep)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
