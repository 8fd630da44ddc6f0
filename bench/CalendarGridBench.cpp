// A month page of the calendar grid painted for the screen: A4 landscape at 100 % zoom (96 dots
// per inch), weekday and week headings, the German holidays highlighted, moon phases with times,
// and above the grid the month and year in a text field of their own.
#include "BenchSeiten.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_KalenderStuff.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void BM_CalendarGridMonthPage(benchmark::State &state)
{
    const auto art = TKalenderType(state.range(0));
    CurrentDate().Year = 2027;
    CurrentDate().Month = 5;
    SetErsterWochentag(0);
    TLayoutFeiertage auswahl;
    bench::DeutscheFeiertage(auswahl, 2027);
    FTHFeiertage().Clear();

    TFeldText monat(nullptr, nullptr, 0, 0);
    monat.SetWidth(2770);
    monat.SetHeight(250);
    monat.FTextType = ttVar;
    monat.FVarText = vtMonatJahr;
    monat.SetUseParentFont(false);
    monat.DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
    monat.DefinedFontInfo().SetSize(36);
    monat.DefinedFontInfo().SetBold(true);

    TFeldKalender feld(nullptr, 0, 0, nullptr);
    feld.FKalenderType = art;
    feld.StandardWerte();
    feld.SetWidth(2770);
    feld.SetHeight(1600);
    feld.SetUseParentFont(false);
    feld.DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
    // The month block with six rows of seven; the other kinds keep their standard values.
    feld.FZeilen = 6;
    feld.FZeKopf = true;
    TTagInhaltInfos &infos = feld.TagInhaltInfos();
    infos[tiFeiertag].SFarbeEigen[3] = true;
    infos[tiKomplett].FuellungFe().SetVerwenden(true);
    infos[tiMPhasenZeit].Anzeigen = true;
    infos[tiMPhasenZeit].Zelle = QRect(QPoint(3, 0), QPoint(6, 1));

    // 297 × 210 mm at 96 dots per inch.
    QImage bild(1123, 794, QImage::Format_ARGB32_Premultiplied);
    bild.setDotsPerMeterX(3780);
    bild.setDotsPerMeterY(3780);
    for (auto _ : state) {
        bild.fill(Qt::white);
        QPainter painter(&bild);
        TMyGraphics g(&painter, false, false);
        g.SetPageUnit(UnitMillimeter);
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);
        // The month text's centre, then the grid's, as the page places its fields.
        g.TranslateTransform(1485, 225);
        monat.PaintFieldText(&g, TGPRectF {-1385, -125, 2770, 250},
                             TGPRectF {-1385, -125, 2770, 250});
        g.TranslateTransform(0, 975);
        feld.PaintKalender(&g, TGPRectF {-1385, -800, 2770, 1600});
        benchmark::DoNotOptimize(bild.constBits());
    }
    SetAktLayoutFeiertage(nullptr);
    FTHFeiertage().Clear();
}
BENCHMARK(BM_CalendarGridMonthPage)
    ->ArgName("kind")
    ->Arg(ktMonatBlock1)
    ->Arg(ktMonatBlock2)
    ->Arg(ktMonatSpalte1)
    ->Arg(ktMonatSpalte2)
    ->Arg(ktMonatZeile1)
    ->Arg(ktMonatZeile2)
    ->Arg(ktMonatZeile3)
    ->Arg(ktMonateHorz1)
    ->Arg(ktMonateHorz2)
    ->Arg(ktMonateVert1)
    ->Arg(ktMonateVert2)
    ->Arg(ktHalberMonat)
    ->Unit(benchmark::kMillisecond);

} // namespace
