// The content-unit placement grid of a day cell: 35 x 35 units painted into a paint box of
// 400 x 300 pixels with the grid lines and a selection. Goal: under 0.3 ms on one core. Beside it
// the loading of the holiday, persons, resources and day-cell line frames for a grid field, shown
// and hidden (hidden frames only note that they must load).
#include "calfields/OPV_FeldKalender.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"
#include "dialogs/fields/OPV_Frame_KalLinienTag.h"
#include "dialogs/fields/OPV_Frame_KalPersonen.h"
#include "dialogs/fields/OPV_Frame_KalRessourcen.h"

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <type_traits>

namespace {

using namespace opv;

void PlacementGrid35x35(benchmark::State &state)
{
    TFraKalFeldLage frame;
    frame.OnGetGroesse = [](QObject *, float &Breite, float &Hoehe) {
        Breite = 400;
        Hoehe = 300;
    };
    frame.UpdateInfos(35, 35, false);
    frame.SetEinhSelected(TRect {3, 4, 20, 30});
    QImage bild(400, 300, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&bild);
        frame.PaintGitter(painter, bild.rect());
        benchmark::DoNotOptimize(frame.GitterLage().EinhBreite);
    }
}
BENCHMARK(PlacementGrid35x35)->Unit(benchmark::kMicrosecond);

template<class TFrame> void Laden(TFrame &Frame, TFeldKalender &Feld)
{
    if constexpr (std::is_same_v<TFrame, TFraKalPersonen>)
        Frame.SetInfos(&Feld, &Feld.TagPersonenInfos());
    else if constexpr (std::is_same_v<TFrame, TFraKalRessourcen>)
        Frame.SetInfos(&Feld, &Feld.TagResInfos());
    else
        Frame.SetInfos(&Feld);
}

template<class TFrame> void FrameLoad(benchmark::State &state)
{
    const bool sichtbar = state.range(0) != 0;
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    TFrame frame;
    if (sichtbar) {
        frame.show();
        QApplication::processEvents();
    }
    for (auto _ : state)
        Laden(frame, feld);
    state.SetLabel(sichtbar ? "visible" : "hidden");
}
BENCHMARK(FrameLoad<TFraKalFeldFerien>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoad<TFraKalPersonen>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoad<TFraKalRessourcen>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameLoad<TFraKalLinienTag>)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
