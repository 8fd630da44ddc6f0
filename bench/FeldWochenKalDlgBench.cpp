// The week calendar field's dialog: the second opening until shown, discarded by a zero-time
// timer (goal: under 15 ms); a kind change between a row kind and a column kind with all its
// steps, as the kind list runs them: the kind step, the rules, the page switch, the tab step and
// the change step (goal: under 2 ms).
#include "BenchSupport.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "dialogs/fields/OPV_FeldWochenKalDlg.h"
#include "dialogs/fields/OPV_Frame_ObjWochenKal.h"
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

struct TWoKalDlgBenchDocument
{
    TWoKalDlgBenchDocument()
    {
        RegisterSeitenFelder();
        RegisterFeldWochenKal();
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite = std::make_unique<TKalenderSeite>(&split, &layout, nullptr, QStringLiteral("Seite"),
                                                 39, 37, 0, nullptr);
        auto neu = std::make_unique<TFeldWochenKal>(seite->Bereich1(), nullptr, 100, 100);
        neu->SetWidth(1600);
        neu->SetHeight(1000);
        neu->EndChanging();
        neu->StandardWerte();
        neu->FIstNeu = false;
        feld = neu.get();
        seite->Layers()->AktLayer()->AddFeld(felder.Add(std::move(neu)));
        SetUndoRedo(&undo);
    }
    ~TWoKalDlgBenchDocument()
    {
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
    TFeldWochenKal *feld = nullptr;
    TUndoRedo undo;
};

void Oeffne(TFeldWochenKal *Feld, const std::function<void(TDlgFeldWochenKal &)> &Innen)
{
    TDlgFeldWochenKal &dlg = TDlgFeldWochenKal::Instance();
    QTimer::singleShot(0, &dlg, [&dlg, &Innen] {
        if (Innen)
            Innen(dlg);
        dlg.FraDlgButtons->BtnVerwerfen->Click();
    });
    dlg.Execute(Feld, nullptr, 0);
}

void WeekDialogSecondOpening(benchmark::State &state)
{
    TWoKalDlgBenchDocument doc;
    Oeffne(doc.feld, {});
    for (auto _ : state)
        Oeffne(doc.feld, {});
}
BENCHMARK(WeekDialogSecondOpening)->Unit(benchmark::kMillisecond);

void WeekDialogKindChange(benchmark::State &state)
{
    TWoKalDlgBenchDocument doc;
    Oeffne(doc.feld, [&state](TDlgFeldWochenKal &D) {
        TDataComboBox *art = D.FraObjWochenKal->CBDarstArt;
        bool vertikal = false;
        for (auto _ : state) {
            vertikal = !vertikal;
            art->SetValue(vertikal ? wktWocheVert : wktWocheHorz);
            emit art->activated(art->currentIndex());
        }
    });
}
BENCHMARK(WeekDialogKindChange)->Unit(benchmark::kMicrosecond);

} // namespace
