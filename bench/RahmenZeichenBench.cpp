// The character grid of the frame character dialog: the codes a symbol font maps (goal 1 ms on
// one core, a font change alternating between two symbol fonts so that nothing is cached), and
// one repaint of the rows the grid's scroll box shows.
#include "props/RahmenZeichenDlg.h"

#include "base/ProgIdentity.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// The program's own symbol font and the installed dingbats, whichever symbol fonts there are.
QStringList ZweiSymbolschriften()
{
    RegisterOwnFonts();
    FillSymbolFonts();
    QStringList schriften {QString::fromLatin1(OwnSymbolFontFamily)};
    for (const QString &name : SymbolFonts())
        if (!schriften.contains(name) && schriften.size() < 2)
            schriften += name;
    return schriften;
}

void RahmenZeichenGitter(benchmark::State &state)
{
    const QStringList schriften = ZweiSymbolschriften();
    int welche = 0;
    size_t zeichen = 0;
    for (auto _ : state) {
        welche = (welche + 1) % int(schriften.size());
        const std::vector<char16_t> codes = FontZeichen(schriften.at(welche));
        zeichen = codes.size();
        benchmark::DoNotOptimize(codes.data());
    }
    state.counters["Zeichen"] = double(zeichen);
}
BENCHMARK(RahmenZeichenGitter)->Unit(benchmark::kMillisecond);

void RahmenZeichenGitterMalen(benchmark::State &state)
{
    const QStringList schriften = ZweiSymbolschriften();
    TDlgRahmenZeichen dialog(TRSFontChar {schriften.back(), 20, 0, 65});
    const QSize sichtbar(dialog.PBZeichen->width(), 6 * ZeichenZelle);
    QImage bild(sichtbar, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&bild);
        dialog.PBZeichen->render(&painter, QPoint(), QRegion(QRect(QPoint(), sichtbar)));
        benchmark::DoNotOptimize(bild.constBits());
    }
}
BENCHMARK(RahmenZeichenGitterMalen)->Unit(benchmark::kMillisecond);

} // namespace
