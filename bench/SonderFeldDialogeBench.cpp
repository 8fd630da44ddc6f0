// The second opening of the monthly pictures, notes, quantity text and barcode field dialogs,
// from the call until the dialog is shown (goal: under 15 ms each).
#include "BenchSupport.h"
#include "controls/ImgButtons.h"
#include "dialogs/fields/OPV_FeldKalBilderDlg.h"
#include "dialogs/fields/OPV_FeldMengenTextDlg.h"
#include "dialogs/fields/OPV_FeldNotizenDlg.h"
#include "dialogs/fields/OPV_FeldStrichcodeDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"
#include "fields/FeldBild.h"
#include "fields/FeldMengenText.h"
#include "fields/FeldNotizen.h"
#include "fields/OPV_FeldKalBilder.h"
#include "fields/OPV_FeldStrichcode.h"
#include "fields/SeitenFelder.h"
#include "props/Frame_DlgButtons.h"

#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

namespace {

using namespace opv;

// Times how long a field dialog takes to appear once it has been opened before. The document
// struct builds one page and installs the layout, field collection and undo list as the program's
// current ones. Each benchmark adds its own kind of field to that page and passes the live pointer
// to the opening template. The template runs the dialog modally and lets a queued callback stop
// the clock and discard. The document has to outlive the dialog calls, because its destructor
// takes the installed globals away again.
struct TSonderDlgDocument
{
    TSonderDlgDocument()
    {
        RegisterSeitenFelder();
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite = std::make_unique<TKalenderSeite>(&split, &layout, nullptr, QStringLiteral("Seite"),
                                                 39, 37, 0, nullptr);
        SetUndoRedo(&undo);
    }
    ~TSonderDlgDocument()
    {
        // The undo entries go first, while the fields and the page still exist; the page then lets
        // go of its fields before the collection that owns them is emptied.
        undo.Clear();
        SetUndoRedo(nullptr);
        seite->Layers()->DelFelder();
        seite.reset();
        felder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }
    // Takes over Feld, places it and moves it into the collection. The layer gets the pointer
    // returned by Add, since Feld itself is empty after the move.
    TFeldBasis *Neu(std::unique_ptr<TFeldBasis> Feld)
    {
        Feld->SetBereich(seite->Bereich1());
        Feld->SetPosX(100);
        Feld->SetPosY(100);
        Feld->SetWidth(800);
        Feld->SetHeight(400);
        Feld->EndChanging();
        Feld->FIstNeu = false;
        TFeldBasis *live = felder.Add(std::move(Feld));
        seite->Layers()->AktLayer()->AddFeld(live);
        return live;
    }

    // Members are destroyed from the bottom up, so layout and split, whose addresses the page
    // holds, must stay declared above it.
    TBenchLayout layout;
    TBenchSplit split;
    TFelder felder {nullptr};
    std::unique_ptr<TKalenderSeite> seite;
    TUndoRedo undo;
};

// Opens the dialog on Feld and takes the time until it shows; it is discarded then.
template<class D> void ZweitesOeffnen(benchmark::State &State, TFeldBasis *Feld)
{
    D &dlg = D::Instance();
    using Uhr = std::chrono::steady_clock;
    Uhr::time_point start;
    double sekunden = 0;
    auto oeffnen = [&] {
        // Queued before Execute because that call blocks: a zero timer fires only once the
        // dialog's event loop runs. The click on the discard button then ends the modal call.
        QTimer::singleShot(0, &dlg, [&] {
            sekunden = std::chrono::duration<double>(Uhr::now() - start).count();
            dlg.FraDlgButtons->BtnVerwerfen->Click();
        });
        // Taken last, so that queueing the timer is not counted.
        start = Uhr::now();
        dlg.Execute(Feld, nullptr, 0);
    };
    // The first opening is left untimed, as it bears the one-off cost of creating the dialog
    // instance.
    oeffnen();
    for (auto _ : State) {
        oeffnen();
        // Reports the span up to the callback only; closing the dialog is left out.
        State.SetIterationTime(sekunden);
    }
}

void MonthlyPicturesDialogSecondOpening(benchmark::State &state)
{
    TSonderDlgDocument doc;
    auto feld = std::make_unique<TFeldKalBilder>(nullptr, nullptr, 0, 0);
    // Fills slots 0, 2, 4, 6, 8 and 10, so the dialog meets pictures and gaps in turn.
    for (int32_t i = 0; i < 12; i += 2)
        feld->SetBild(i, std::make_unique<TFeldBild>(nullptr, nullptr, 0, 0));
    ZweitesOeffnen<TDlgFeldKalBilder>(state, doc.Neu(std::move(feld)));
}
BENCHMARK(MonthlyPicturesDialogSecondOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void NotesDialogSecondOpening(benchmark::State &state)
{
    TSonderDlgDocument doc;
    ZweitesOeffnen<TDlgFeldNotizen>(
        state, doc.Neu(std::make_unique<TFeldNotizen>(nullptr, nullptr, 0, 0)));
}
BENCHMARK(NotesDialogSecondOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void QuantityTextDialogSecondOpening(benchmark::State &state)
{
    TSonderDlgDocument doc;
    ZweitesOeffnen<TDlgFeldMengenText>(
        state, doc.Neu(std::make_unique<TFeldMengenText>(nullptr, nullptr, 0, 0)));
}
BENCHMARK(QuantityTextDialogSecondOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void BarcodeDialogSecondOpening(benchmark::State &state)
{
    TSonderDlgDocument doc;
    auto feld = std::make_unique<TFeldStrichcode>(nullptr, nullptr, 0, 0);
    feld->SetText(QStringLiteral("4006381333931"));
    ZweitesOeffnen<TDlgFeldStrichcode>(state, doc.Neu(std::move(feld)));
}
BENCHMARK(BarcodeDialogSecondOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
