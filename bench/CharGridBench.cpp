// The special characters' grid: one repaint of all 224 characters with the magnified selection
// into its off-screen picture (goal 4 ms on one core), and the first one after a font change.
#include "controls/CharListBoxes.h"

#include <QString>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void CharGridRepaint(benchmark::State &state)
{
    TCharListBox box;
    box.SetSelChar(u'A');
    box.PaintBuffer();
    uint16_t code = 65;
    for (auto _ : state) {
        // Another selection each time, as the arrow keys give.
        code = code == 255 ? 32 : code + 1;
        box.SetSelChar(code);
        box.PaintBuffer();
        benchmark::DoNotOptimize(box.Buffer().constBits());
    }
}
BENCHMARK(CharGridRepaint)->Unit(benchmark::kMillisecond);

void CharGridRepaintNewFont(benchmark::State &state)
{
    TCharListBox box;
    box.SetSelChar(u'A');
    const QString fonts[] = {QStringLiteral("Arial"), QStringLiteral("Times New Roman")};
    int which = 0;
    for (auto _ : state) {
        which = 1 - which;
        box.SetFontname(fonts[which]);
        box.PaintBuffer();
        benchmark::DoNotOptimize(box.Buffer().constBits());
    }
}
BENCHMARK(CharGridRepaintNewFont)->Unit(benchmark::kMillisecond);

} // namespace
