// The calendar grid field's dialog: the first and the second opening until shown, discarded by a
// zero-time timer (goal: the second under 15 ms); loading all frames while the aspect frames wait
// hidden (goal: under 2 ms); a kind change between two planner kinds, with the tab step and the
// planner step (goal: under 0.5 ms).
#include "BenchSupport.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ImgButtons.h"
#include "dialogs/fields/OPV_FeldKalenderDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"
#include "fields/SeitenFelder.h"
#include "props/Frame_DlgButtons.h"

#include <QTimer>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using namespace opv;

// One page with a month block and a person schedule field.
struct TKalDlgBenchDocument
{
    TKalDlgBenchDocument()
    {
        RegisterSeitenFelder();
        RegisterFeldKalender();
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite = std::make_unique<TKalenderSeite>(&split, &layout, nullptr, QStringLiteral("Seite"),
                                                 39, 37, 0, nullptr);
        monat = Neu(ktMonatBlock1, 100);
        planer = Neu(ktEinsatzplan, 1500);
        SetUndoRedo(&undo);
    }
    ~TKalDlgBenchDocument()
    {
        undo.Clear();
        SetUndoRedo(nullptr);
        seite->Layers()->DelFelder();
        seite.reset();
        felder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }
    TFeldKalender *Neu(TKalenderType Typ, float X)
    {
        auto feld = std::make_unique<TFeldKalender>(seite->Bereich1(), X, 100, nullptr);
        feld->SetWidth(1200);
        feld->SetHeight(900);
        feld->EndChanging();
        feld->FKalenderType = Typ;
        feld->StandardWerte();
        feld->FIstNeu = false;
        auto *roh = feld.get();
        seite->Layers()->AktLayer()->AddFeld(felder.Add(std::move(feld)));
        return roh;
    }

    TBenchLayout layout;
    TBenchSplit split;
    TFelder felder {nullptr};
    std::unique_ptr<TKalenderSeite> seite;
    TFeldKalender *monat = nullptr;
    TFeldKalender *planer = nullptr;
    TUndoRedo undo;
};

// Opens the dialog on Feld, runs Innen while it shows and discards.
void Oeffne(TFeldKalender *Feld, int32_t Tab, const std::function<void(TDlgFeldKalender &)> &Innen)
{
    TDlgFeldKalender &dlg = TDlgFeldKalender::Instance();
    QTimer::singleShot(0, &dlg, [&dlg, &Innen] {
        if (Innen)
            Innen(dlg);
        dlg.FraDlgButtons->BtnVerwerfen->Click();
    });
    dlg.Execute(Feld, nullptr, Tab);
}

// The very first opening makes the dialog and all its frames.
void CalendarDialogFirstOpening(benchmark::State &state)
{
    TKalDlgBenchDocument doc;
    for (auto _ : state) {
        state.PauseTiming();
        delete FeldDlgSlot<TDlgFeldKalender>.data();
        state.ResumeTiming();
        Oeffne(doc.monat, 0, {});
    }
}
BENCHMARK(CalendarDialogFirstOpening)->Unit(benchmark::kMillisecond);

void CalendarDialogSecondOpening(benchmark::State &state)
{
    TKalDlgBenchDocument doc;
    Oeffne(doc.monat, 0, {});
    for (auto _ : state)
        Oeffne(doc.monat, 0, {});
}
BENCHMARK(CalendarDialogSecondOpening)->Unit(benchmark::kMillisecond);

// Every frame loaded again while the dialog shows tab 0: the aspect frames only note the field.
void CalendarDialogUpdateFramesDeferred(benchmark::State &state)
{
    TKalDlgBenchDocument doc;
    Oeffne(doc.monat, 0, [&state](TDlgFeldKalender &D) {
        for (auto _ : state)
            D.UpdateFrames();
    });
}
BENCHMARK(CalendarDialogUpdateFramesDeferred)->Unit(benchmark::kMillisecond);

// The person schedule and the resource plan in turn: the tab step with the planner step.
void CalendarDialogKindChange(benchmark::State &state)
{
    TKalDlgBenchDocument doc;
    Oeffne(doc.planer, 0, [&state, &doc](TDlgFeldKalender &D) {
        bool ressourcen = false;
        for (auto _ : state) {
            ressourcen = !ressourcen;
            doc.planer->FKalenderType = ressourcen ? ktResBelegung : ktEinsatzplan;
            D.UpdateTabSheets();
        }
    });
}
BENCHMARK(CalendarDialogKindChange)->Unit(benchmark::kMicrosecond);

} // namespace
