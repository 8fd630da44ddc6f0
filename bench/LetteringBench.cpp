// Text along a curve: 200 characters laid along a 150 mm curve of two cubic Béziers (a tenth of a
// millimetre per unit), each kept clear of its neighbour by steps of a tenth of a unit.
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/TextInfo.h"

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

QString LetteringBenchText()
{
    const QString words
        = QStringLiteral("Orvak's Plenvo setzt Buchstaben auf geschwungene Pfade. ");
    QString text;
    while (text.size() < 200)
        text += words;
    text.truncate(200);
    // The ends must not be blank, or trimming would shorten the text.
    text[0] = u'O';
    text[199] = u'x';
    return text;
}

void BM_TextAlongBezierCurve(benchmark::State &state)
{
    TTextInfo info;
    info.FTextPfadTyp = tptBezier7;
    const auto curve = info.CreatePath(TGPRectF {0, 0, 1500, 300}, 0);
    const TGPFontFamily family(QStringLiteral("Arial"));
    const QString text = LetteringBenchText();
    int64_t steps = 0;
    int64_t placed = 0;
    for (auto _ : state) {
        TGPTextCharPaths chars(*curve, text, family, 10, FontStyleRegular, true, taLeftJustify);
        steps = chars.CollisionSteps();
        placed = chars.Count();
        benchmark::DoNotOptimize(chars.Count());
    }
    state.counters["steps"] = double(steps);
    state.counters["placed"] = double(placed);
}
BENCHMARK(BM_TextAlongBezierCurve)->Unit(benchmark::kMillisecond);

// The part of the above that sets the text as a path, one marker part per glyph.
void BM_TextPathOf200Characters(benchmark::State &state)
{
    const TGPFontFamily family(QStringLiteral("Arial"));
    const QString text = LetteringBenchText();
    for (auto _ : state) {
        TGPGraphicsPath path(FillModeWinding);
        path.AddString(text, -1, &family, FontStyleRegular, 14, TGPPointF {0, 0}, nullptr);
        benchmark::DoNotOptimize(path.GetPointCount());
    }
}
BENCHMARK(BM_TextPathOf200Characters)->Unit(benchmark::kMillisecond);

} // namespace
