// Undo and redo of a move of 100 selected fields: recording the entry (a copy of every field)
// and undoing it (every field takes its copy's values back, its present state recorded for redo).
#include "BenchSupport.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

using namespace opv;

// One page with 100 area fields on its active layer, all selected.
struct TUndoBenchDocument
{
    TUndoBenchDocument()
    {
        // The collection copies area fields through their kind's class.
        if (!FeldKlasse(ftFlaeche))
            RegisterFeldKlasse(
                ftFlaeche,
                {[](TPreview *) {
                     return std::make_unique<TFeldFlaeche>(nullptr, 0.f, 0.f, nullptr);
                 },
                 [](const TFeldBasis &s) -> std::unique_ptr<TFeldBasis> {
                     return std::make_unique<TFeldFlaeche>(static_cast<const TFeldFlaeche &>(s),
                                                           TFeldBasis::ckClone);
                 },
                 [](const TFeldBasis &s, float dx, float dy) -> std::unique_ptr<TFeldBasis> {
                     return std::make_unique<TFeldFlaeche>(static_cast<const TFeldFlaeche &>(s),
                                                           TFeldBasis::ckCopy, dx, dy);
                 },
                 {}});
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite = std::make_unique<TKalenderSeite>(&split, &layout, nullptr, QStringLiteral("Seite"),
                                                 39, 37, 0, nullptr);
        std::mt19937 random(11);
        for (int i = 0; i < 100; ++i) {
            auto feld = std::make_unique<TFeldFlaeche>(seite->Bereich1(), float(random() % 2700),
                                                       float(random() % 900), nullptr);
            feld->SetWidth(50 + float(random() % 200));
            feld->SetHeight(50 + float(random() % 100));
            feld->EndChanging();
            TFeldBasis *live = felder.Add(std::move(feld));
            live->SetSelected(true);
            seite->Layers()->AktLayer()->InsertFeld(live, -1);
            auswahl.push_back(live);
        }
        SetUndoRedo(&undo);
    }
    ~TUndoBenchDocument()
    {
        undo.Clear();
        SetUndoRedo(nullptr);
        seite.reset();
        felder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }
    void Move(float DX)
    {
        for (TFeldBasis *feld : auswahl)
            feld->SetPosX(feld->PosX() + DX);
    }

    TBenchLayout layout;
    TBenchSplit split;
    TFelder felder {nullptr};
    std::unique_ptr<TKalenderSeite> seite;
    std::vector<TFeldBasis *> auswahl;
    TUndoRedo undo;
};

// Recording the move of 100 fields (goal: under 2 ms); the list stays at its limit of 100, so
// each step also frees the oldest entry as the running program does.
void UndoRecordMove100(benchmark::State &state)
{
    TUndoBenchDocument doc;
    float dx = 1;
    for (auto _ : state) {
        doc.undo.AddUndoChanged(QStringLiteral("- Position verändert"), doc.auswahl, true);
        state.PauseTiming();
        doc.Move(dx);
        dx = -dx;
        state.ResumeTiming();
    }
}
BENCHMARK(UndoRecordMove100)->Unit(benchmark::kMillisecond);

// Undoing the move of 100 fields (goal: under 2 ms).
void UndoUndoMove100(benchmark::State &state)
{
    TUndoBenchDocument doc;
    std::vector<TFeldBasis *> sel;
    for (auto _ : state) {
        state.PauseTiming();
        doc.undo.ClearRedo();
        doc.undo.AddUndoChanged(QStringLiteral("- Position verändert"), doc.auswahl, true);
        doc.Move(5);
        sel.clear();
        state.ResumeTiming();
        doc.undo.UndoGroupChanged(sel);
    }
}
BENCHMARK(UndoUndoMove100)->Unit(benchmark::kMillisecond);

} // namespace
