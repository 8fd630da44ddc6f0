// Dragging ten fields of the May 2027 page of the A4 landscape wall calendar template at 100 %:
// the first step of a drag (the pictures behind and in front of the fields made), a step of the
// drag after it, and the normal painting of the same page to compare with.
#include "BenchSeiten.h"
#include "app/LayoutDatei.h"
#include "app/OPV_PaintingStuff.h"
#include "app/VorlagenSchreiber.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "controls/LayoutWindow.h"
#include "controls/Preview.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "document/ZoomThread.h"
#include "shapes/Fuellungen.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

using namespace opv;

class PainterMoveDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The template's May page shown in a page view at 100 % after a first painting (which makes the
// fields' pictures, as when the page was shown before), with ten fields selected: the page's own
// (its picture and month grid) and area fields added up to ten.
class PainterMoveSeite
{
public:
    explicit PainterMoveSeite(benchmark::State &State)
    {
        QString fehler;
        if (!SchreibeVorlagen(ordner.path(), fehler)) {
            State.SkipWithError(fehler.toStdString().c_str());
            return;
        }
        bench::DeutscheFeiertage(auswahl, 2027);
        SetFeldLayout(&kalender);
        SetAktFelder(&felder);
        {
            TLayoutDatei datei(kalender, felder);
            if (!datei.ReadLayout(ordner.filePath(QStringLiteral("Wandkalender A4 quer.pvl")),
                                  true)) {
                State.SkipWithError("template not read");
                return;
            }
        }
        CurrentDate().Month = 5;
        CurrentDate().Year = 2027;
        seite = kalender.GetSeiteVonMonat(5, 2027);
        SetAktLayers(seite->Layers());
        SetAktGitter(seite->Gitter());
        view.SetPrinterPage(false);
        view.SetCentered(false);
        view.SetPrintScale(10);
        view.SetViewport(kalender.FBreite / 10, kalender.FHoehe / 10, 0, 0);
        view.SetShowRuler(false);
        view.SetTransparent(true);
        view.resize(1200, 900);
        view.show();
        view.SetZoom(100);
        painter.AktKalender = [this] {
            return &kalender;
        };
        painter.AktKalenderSeite = [this] {
            return seite;
        };
        painter.ConnectView({});
        // The page's own fields (its picture and month grid) and area fields up to ten.
        TLayer *aktiv = seite->Layers()->AktLayer();
        for (int i = 0; aktiv->Count() < 10; ++i) {
            auto feld = std::make_unique<TFeldFlaeche>(seite->Bereich1(), 200 + 320 * float(i % 4),
                                                       1300 + 250 * float(i / 4), view.Preview());
            feld->SetWidth(280);
            feld->SetHeight(200);
            feld->InnerFill().Reset(0xFF4060C0u, true);
            feld->EndChanging();
            aktiv->AddFeld(felder.Add(std::move(feld)));
        }
        view.Preview()->PaintBuffer();
        for (TFeldBasis *feld : aktiv->Felder()) {
            if (gewaehlt.size() == 10)
                break;
            feld->SetSelected(true);
            feld->StartMoving();
            gewaehlt.push_back(feld);
        }
        SetAktFeld(gewaehlt.empty() ? nullptr : gewaehlt.front());
    }

    PainterMoveSeite(const PainterMoveSeite &) = delete;
    PainterMoveSeite &operator=(const PainterMoveSeite &) = delete;
    ~PainterMoveSeite()
    {
        painter.EndMoving();
        view.OnPaint = {};
        for (TFeldBasis *feld : gewaehlt)
            feld->SetSelected(false);
        SetAktFeld(nullptr);
        ZoomThread().Clear();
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

    void Schieben(float DX, float DY)
    {
        for (TFeldBasis *feld : gewaehlt)
            feld->ChangePos(false, DX, DY);
    }

    void Paint()
    {
        view.Preview()->PaintBuffer();
        benchmark::DoNotOptimize(view.Preview()->Buffer().constBits());
    }

    QTemporaryDir ordner;
    TCurrentDate altesDatum = CurrentDate();
    TLayoutFeiertage auswahl;
    TLayoutKalender kalender {nullptr, kfUnbekannt, std::make_shared<PainterMoveDrucker>()};
    TOPVFelder felder {nullptr};
    TKalenderSeite *seite = nullptr;
    TLayoutWindow view;
    TOPVPainter painter {&view};
    std::vector<TFeldBasis *> gewaehlt;
};

void PainterNormal(benchmark::State &State)
{
    PainterMoveSeite s(State);
    for (auto _ : State)
        s.Paint();
}
BENCHMARK(PainterNormal)->Unit(benchmark::kMillisecond)->UseRealTime();

void PainterMoveFirstStep(benchmark::State &State)
{
    PainterMoveSeite s(State);
    for (auto _ : State) {
        s.painter.StartMoving(true);
        s.Schieben(5, 5);
        s.Paint();
        State.PauseTiming();
        s.painter.EndMoving();
        s.Schieben(-5, -5);
        State.ResumeTiming();
    }
}
BENCHMARK(PainterMoveFirstStep)->Unit(benchmark::kMillisecond)->UseRealTime();

void PainterMoveStep(benchmark::State &State)
{
    PainterMoveSeite s(State);
    s.painter.StartMoving(true);
    s.Paint();
    float richtung = 5;
    int schritt = 0;
    for (auto _ : State) {
        // Back and forth, so that the fields stay on the page however long the run.
        if (++schritt % 40 == 0)
            richtung = -richtung;
        s.Schieben(richtung, richtung / 2);
        s.Paint();
    }
}
BENCHMARK(PainterMoveStep)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
