// The property panel: showing an area field in the expanded panel (goal: under 3 ms), and one
// change recorded from a frame: snapshot entry, snapshot refreshed, repaint request (goal:
// under 0.5 ms).
#include "BenchSupport.h"
#include "controls/OrvControls.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_Einrastpunkt.h"
#include "props/OPV_Eigenschaften.h"

#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace opv;

// One page with two area fields, the docked panel expanded and the model with its frames.
struct TPanelBenchDocument
{
    TPanelBenchDocument()
    {
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite = std::make_unique<TKalenderSeite>(&split, &layout, nullptr, QStringLiteral("Seite"),
                                                 39, 37, 0, nullptr);
        for (int i = 0; i < 2; ++i) {
            std::unique_ptr<TFeldBasis> neu = FeldKlasse(ftFlaeche)->Create(nullptr);
            neu->SetBereich(seite->Bereich1());
            neu->SetPosX(100.f + 500.f * float(i));
            neu->SetPosY(100);
            neu->SetWidth(400);
            neu->SetHeight(300);
            neu->CalcRects();
            TFeldBasis *live = felder.Add(std::move(neu));
            seite->Layers()->AktLayer()->AddFeld(live);
            flaechen[i] = live;
        }
        SetUndoRedo(&undo);
        dock.resize(TFraEigenschaften::StreifenBreite, 900);
        panel = TFraEigenschaften::DockTo(&dock);
        SetFieldProps(&modell);
        modell.CreateGroups(&dock);
        panel->Expand();
    }
    ~TPanelBenchDocument()
    {
        modell.ShowPropsClear(false);
        SetFieldProps(nullptr);
        undo.Clear();
        SetUndoRedo(nullptr);
        seite->Layers()->DelFelder();
        seite.reset();
        felder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }

    TBenchLayout layout;
    TBenchSplit split;
    TFelder felder {nullptr};
    std::unique_ptr<TKalenderSeite> seite;
    TFeldBasis *flaechen[2] = {};
    TUndoRedo undo;
    QWidget dock;
    TFraEigenschaften *panel = nullptr;
    TOPVFieldProps modell;
};

// Each round shows the other field: snapshot, title, frames loaded, groups stacked.
void PanelShowPropsArea(benchmark::State &state)
{
    TPanelBenchDocument doc;
    int i = 0;
    for (auto _ : state) {
        doc.modell.ShowProps(doc.flaechen[i]);
        i = 1 - i;
    }
}
BENCHMARK(PanelShowPropsArea)->Unit(benchmark::kMillisecond);

// The snap point turned between left and right in the panel: frame write, entry, snapshot,
// repaint request, unsaved flag. The undo list stays at its limit as it does in a long session.
void PanelRecordedChange(benchmark::State &state)
{
    TPanelBenchDocument doc;
    doc.modell.ShowProps(doc.flaechen[0]);
    TMyRadioButton *knoepfe[2]
        = {doc.modell.FFraEinrastpunkt->RBRechts, doc.modell.FFraEinrastpunkt->RBLinks};
    int i = 0;
    for (auto _ : state) {
        knoepfe[i]->click();
        i = 1 - i;
    }
    SetLayoutGeaendert(false);
}
BENCHMARK(PanelRecordedChange)->Unit(benchmark::kMicrosecond);

} // namespace
