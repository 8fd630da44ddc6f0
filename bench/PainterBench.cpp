// Repainting the shown month page of the A4 landscape wall calendar template at 100 % after the
// month changed, through the page painter, as the page view does on a change of tab or date.
#include "BenchSeiten.h"
#include "app/LayoutDatei.h"
#include "app/OPV_PaintingStuff.h"
#include "app/VorlagenSchreiber.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "controls/LayoutWindow.h"
#include "controls/Preview.h"
#include "document/Felder.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Takes whatever sheet size is asked for and stays landscape even after SetOrientation, so the
// calendar's orientation does not depend on an installed printer.
class PainterBenchDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

void PainterMonthChange(benchmark::State &State)
{
    QTemporaryDir ordner;
    QString fehler;
    if (!SchreibeVorlagen(ordner.path(), fehler)) {
        State.SkipWithError(fehler.toStdString().c_str());
        return;
    }
    // A copy, because the loop writes through the reference CurrentDate() returns; the last step
    // puts it back.
    const TCurrentDate altesDatum = CurrentDate();
    TLayoutFeiertage auswahl;
    bench::DeutscheFeiertage(auswahl, 2027);
    TLayoutKalender kalender(nullptr, kfUnbekannt, std::make_shared<PainterBenchDrucker>());
    TOPVFelder felder(nullptr);
    SetFeldLayout(&kalender);
    // These globals now point at locals of this function, so they must be reset before it returns.
    SetAktFelder(&felder);
    {
        // A failed read does not return here: the skipped state keeps the timed loop from running,
        // and the cleanup below still resets the globals.
        TLayoutDatei datei(kalender, felder);
        if (!datei.ReadLayout(ordner.filePath(QStringLiteral("Wandkalender A4 quer.pvl")), true))
            State.SkipWithError("template not read");
    }
    TLayoutWindow view;
    view.SetPrinterPage(false);
    view.SetCentered(false);
    view.SetPrintScale(10);
    view.SetViewport(kalender.FBreite / 10, kalender.FHoehe / 10, 0, 0);
    view.SetShowRuler(false);
    view.SetTransparent(true);
    view.resize(1024, 660);
    view.show();
    view.SetZoom(100);
    TKalenderSeite *seite = nullptr;
    TOPVPainter painter(&view);
    painter.AktKalender = [&] {
        return &kalender;
    };
    // Captures seite by reference, so assigning it in the loop is enough to switch pages; it is
    // null until the first pass.
    painter.AktKalenderSeite = [&] {
        return seite;
    };
    painter.ConnectView({});
    int32_t monat = 1;
    for (auto _ : State) {
        // Starts at 1, so the first pass paints February; 12 % 12 + 1 leads back to January.
        monat = monat % 12 + 1;
        CurrentDate().Month = monat;
        CurrentDate().Year = 2027;
        seite = kalender.GetSeiteVonMonat(monat, 2027);
        // The current layers and grid are globals and have to follow the page before it is
        // painted.
        SetAktLayers(seite->Layers());
        SetAktGitter(seite->Gitter());
        view.Preview()->PaintBuffer();
        benchmark::DoNotOptimize(view.Preview()->Buffer().constBits());
    }
    // Dropped first, so that no repaint runs into the fields and pages being emptied below.
    view.OnPaint = {};
    felder.ClearList();
    kalender.Neu();
    SetAktLayers(nullptr);
    SetAktGitter(nullptr);
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
    SetAktLayoutFeiertage(nullptr);
    Feiertage().Clear();
    CurrentDate() = altesDatum;
}
// Wall-clock time, so waiting for other threads would count too.
BENCHMARK(PainterMonthChange)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
