// The calendar text field loaded into the expanded panel (goal: under 2 ms), and a field
// dialog's second opening, shown and discarded at once (goal: under 10 ms).
#include "BenchSupport.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ImgButtons.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"
#include "fields/SeitenFelder.h"
#include "props/EigenschaftenFra.h"
#include "props/Frame_DlgButtons.h"
#include "props/OPV_Eigenschaften.h"
#include "props/OPV_FeldFormDlg.h"

#include <QTimer>
#include <QWidget>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace opv;

// One page with two calendar text fields and a form field, the docked panel expanded.
struct TDlgBenchDocument
{
    TDlgBenchDocument()
    {
        RegisterSeitenFelder();
        RegisterFeldText();
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite = std::make_unique<TKalenderSeite>(&split, &layout, nullptr, QStringLiteral("Seite"),
                                                 39, 37, 0, nullptr);
        auto neu = [this](std::unique_ptr<TFeldBasis> Feld, float X) {
            Feld->SetPosX(X);
            Feld->SetPosY(100);
            Feld->SetWidth(400);
            Feld->SetHeight(300);
            Feld->EndChanging();
            Feld->FIstNeu = false;
            TFeldBasis *live = felder.Add(std::move(Feld));
            seite->Layers()->AktLayer()->AddFeld(live);
            return live;
        };
        for (int i = 0; i < 2; ++i)
            texte[i] = neu(std::make_unique<TFeldText>(seite->Bereich1(), nullptr, 0, 0),
                           100.f + 500.f * float(i));
        form = neu(FeldKlasse(ftForm)->Create(nullptr), 1200);
        form->SetBereich(seite->Bereich1());
        SetUndoRedo(&undo);
        dock.resize(TFraEigenschaften::StreifenBreite, 900);
        panel = TFraEigenschaften::DockTo(&dock);
        SetFieldProps(&modell);
        modell.CreateGroups(&dock);
        panel->Expand();
    }
    ~TDlgBenchDocument()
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
    TFeldBasis *texte[2] = {};
    TFeldBasis *form = nullptr;
    TUndoRedo undo;
    QWidget dock;
    TFraEigenschaften *panel = nullptr;
    TOPVFieldProps modell;
};

// Each round shows the other text field: snapshot, title, text frame and the shared frames
// loaded, groups stacked.
void PanelShowPropsCalendarText(benchmark::State &state)
{
    TDlgBenchDocument doc;
    int i = 0;
    for (auto _ : state) {
        doc.modell.ShowProps(doc.texte[i]);
        i = 1 - i;
    }
}
BENCHMARK(PanelShowPropsCalendarText)->Unit(benchmark::kMillisecond);

// The form dialog exists already: snapshot, frames loaded, shown, discarded, field restored.
void FieldDialogSecondOpening(benchmark::State &state)
{
    TDlgBenchDocument doc;
    TDlgFeldForm &dlg = TDlgFeldForm::Instance();
    auto oeffnen = [&] {
        QTimer::singleShot(0, &dlg, [&dlg] { dlg.FraDlgButtons->BtnVerwerfen->Click(); });
        dlg.Execute(doc.form, nullptr, -1);
    };
    oeffnen();
    for (auto _ : state)
        oeffnen();
}
BENCHMARK(FieldDialogSecondOpening)->Unit(benchmark::kMillisecond);

} // namespace
