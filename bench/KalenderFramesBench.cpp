// The calendar grid field's panel frames (the placement grid inside four of them) loading a month
// block field, each on its own and all together, shown (goal: all under 3 ms) and hidden (goal: under 0.3 ms: a hidden frame only
// notes the field); and a kind change in the main frame with its sheet (goal: under 0.5 ms).
#include "calfields/OPV_FeldKalender.h"
#include "controls/MyComboBox.h"
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"
#include "dialogs/fields/OPV_Frame_KalFeldInhalt.h"
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"
#include "dialogs/fields/OPV_Frame_KalLinienTag.h"
#include "dialogs/fields/OPV_Frame_KalPersonen.h"
#include "dialogs/fields/OPV_Frame_KalPlaSpalten.h"
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"
#include "dialogs/fields/OPV_Frame_KalRessourcen.h"
#include "dialogs/fields/OPV_Frame_ObjKalender.h"

#include <QApplication>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace opv;

struct TKalFrames
{
    QWidget Halter;
    TFraObjKalender *Haupt = nullptr;
    std::vector<std::pair<const char *, std::function<void(TFeldKalender *)>>> Lader;
    TFeldKalender Feld {nullptr, 0, 0, nullptr};

    explicit TKalFrames(bool Sichtbar)
    {
        Haupt = new TFraObjKalender(&Halter);
        Lader.emplace_back("FraObjKalender", [this](TFeldKalender *F) { Haupt->SetInfos(F); });
        auto *spalten = new TFraKalPlaSpalten(&Halter);
        Lader.emplace_back("FraKalPlaSpalten", [spalten](TFeldKalender *F) { spalten->SetInfos(F); });
        auto *zeilen = new TFraKalPlaZeile(&Halter);
        Lader.emplace_back("FraKalPlaZeile", [zeilen](TFeldKalender *F) { zeilen->SetInfos(F); });
        auto *tagesfeld = new TFraKalFeldInhalt(&Halter);
        tagesfeld->InitFrame(kfttTagesfeld, nullptr);
        Lader.emplace_back("FraKalTagesfeld", [tagesfeld](TFeldKalender *F) { tagesfeld->SetInfos(F); });
        auto *ferien = new TFraKalFeldFerien(&Halter);
        ferien->InitFrame(kfttFerien, QStringLiteral("Tagesfeld"));
        Lader.emplace_back("FraKalFerien", [ferien](TFeldKalender *F) { ferien->SetInfos(F); });
        auto *personen = new TFraKalPersonen(&Halter);
        personen->InitFrame(kfttPersonen);
        Lader.emplace_back("FraKalPersonen", [personen](TFeldKalender *F) {
            personen->SetInfos(F, &F->TagPersonenInfos());
        });
        auto *ressourcen = new TFraKalRessourcen(&Halter);
        ressourcen->InitFrame(kfttRessourcen);
        Lader.emplace_back("FraKalRessourcen", [ressourcen](TFeldKalender *F) {
            ressourcen->SetInfos(F, &F->TagResInfos());
        });
        auto *linien = new TFraKalLinienTag(&Halter);
        Lader.emplace_back("FraKalLinienTag", [linien](TFeldKalender *F) { linien->SetInfos(F); });
        Feld.FKalenderType = ktMonatBlock1;
        if (Sichtbar) {
            Halter.resize(2000, 1200);
            Halter.show();
        } else {
            for (QWidget *w : Halter.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                w->hide();
            Halter.show();
        }
        QApplication::processEvents();
    }
};

void LoadAll(benchmark::State &state, bool Sichtbar)
{
    TKalFrames frames(Sichtbar);
    for (auto _ : state)
        for (const auto &[name, lade] : frames.Lader)
            lade(&frames.Feld);
}

void KalFramesLoadVisible(benchmark::State &state)
{
    LoadAll(state, true);
}
BENCHMARK(KalFramesLoadVisible)->Unit(benchmark::kMicrosecond)->UseRealTime();

void KalFramesLoadHidden(benchmark::State &state)
{
    LoadAll(state, false);
}
BENCHMARK(KalFramesLoadHidden)->Unit(benchmark::kMicrosecond)->UseRealTime();

// Each frame's load on its own, shown, by its position in the list above.
void KalFrameLoadVisible(benchmark::State &state)
{
    TKalFrames frames(true);
    const auto &[name, lade] = frames.Lader.at(size_t(state.range(0)));
    state.SetLabel(name);
    for (auto _ : state)
        lade(&frames.Feld);
}
BENCHMARK(KalFrameLoadVisible)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The user picks another kind: the field takes it and the frame shows the kind's sheet.
void KalKindChange(benchmark::State &state)
{
    TKalFrames frames(true);
    frames.Haupt->SetInfos(&frames.Feld);
    TDataComboBox *box = frames.Haupt->CBDarstArt;
    bool zweite = false;
    for (auto _ : state) {
        zweite = !zweite;
        box->SetValue(zweite ? ktMonPlaner : ktMonatBlock1);
        emit box->activated(box->currentIndex());
    }
}
BENCHMARK(KalKindChange)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace
