// The shape, graphic text and graphic fonts dialogs' second opening until shown (goal: under
// 15 ms each), and the path editor's cursor choice for one mouse move over a curve of 200 points
// (goal: under 0.3 ms).
#include "BenchSupport.h"
#include "controls/ImgButtons.h"
#include "dialogs/fields/FormTextDialoge.h"
#include "dialogs/fields/OPV_FeldGrafikTextDlg.h"
#include "dialogs/fields/OPV_FeldShapeDlg.h"
#include "dialogs/fields/OPV_GraphicsFontVerwDlg.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutSeite.h"
#include "editing/UndoRedoStuff.h"
#include "fields/FeldGrafikText.h"
#include "fields/FeldShape.h"
#include "props/Frame_DlgButtons.h"
#include "text/TextInfo.h"

#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

namespace {

using namespace opv;

// Sets up a page with one shape field and one graphic text field, and publishes the layout, the
// field list and the undo object as global state while it lives. The dialog benchmarks queue a
// zero-time timer before they call Execute; it fires inside Execute, reads the clock and clicks
// the dialog shut, so that Execute returns. They report that reading as manual time, which leaves
// the closing out of the figure. The cursor benchmark needs no document and works on a text info
// alone.
struct TFormTextBenchDocument
{
    TFormTextBenchDocument()
    {
        RegisterFeldShape();
        RegisterFeldGrafikText();
        RegisterFormTextDialoge();
        // The globals receive addresses of members of this object, so the destructor has to set
        // them back to null before the members die.
        SetFeldLayout(&layout);
        SetAktFelder(&felder);
        seite = std::make_unique<TKalenderSeite>(&split, &layout, nullptr, QStringLiteral("Seite"),
                                                 39, 37, 0, nullptr);
        shape = Neu(std::make_unique<TFeldShape>(seite->Bereich1(), nullptr, 100, 100));
        shape->SetText(QStringLiteral("Shape"));
        grafik = Neu(std::make_unique<TFeldGrafikText>(seite->Bereich1(), nullptr, 600, 100));
        grafik->SetText(QStringLiteral("Grafik"));
        SetUndoRedo(&undo);
    }
    // The order matters: the undo object is emptied while the fields still exist, the layers give
    // up their fields while the page still exists, and the list that took over the fields is
    // cleared only after the page is gone.
    ~TFormTextBenchDocument()
    {
        undo.Clear();
        SetUndoRedo(nullptr);
        seite->Layers()->DelFelder();
        seite.reset();
        felder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
    }
    // Ownership goes to felder, while the layer and the caller get the plain pointer, which is
    // good until the list is cleared. The cast relies on Add returning the object it was given.
    template<class T> T *Neu(std::unique_ptr<T> Feld)
    {
        Feld->SetWidth(400);
        Feld->SetHeight(300);
        Feld->EndChanging();
        Feld->FIstNeu = false;
        T *live = static_cast<T *>(felder.Add(std::move(Feld)));
        seite->Layers()->AktLayer()->AddFeld(live);
        return live;
    }

    TBenchLayout layout;
    TBenchSplit split;
    TFelder felder {nullptr};
    std::unique_ptr<TKalenderSeite> seite;
    TFeldShape *shape = nullptr;
    TFeldGrafikText *grafik = nullptr;
    TUndoRedo undo;
};

// The time from the call until the dialog shows; it is discarded at once.
template<class D> void ZweiteOeffnung(benchmark::State &state, TFeldBasis *Feld)
{
    D &dlg = D::Instance();
    double sekunden = 0;
    auto oeffnen = [&] {
        QElapsedTimer uhr;
        // Queued before Execute, which comes back only after the dialog is closed. The lambda
        // holds uhr by reference; that works because it runs while oeffnen is still waiting in
        // Execute.
        QTimer::singleShot(0, &dlg, [&] {
            sekunden = double(uhr.nsecsElapsed()) / 1e9;
            dlg.FraDlgButtons->BtnVerwerfen->Click();
        });
        uhr.start();
        dlg.Execute(Feld, nullptr, -1);
    };
    // The first opening is not timed, and its value in sekunden is overwritten by the next one.
    oeffnen();
    for (auto _ : state) {
        oeffnen();
        // The library expects seconds: 12,000,000 ns become 0.012 here and appear as 12 ms.
        state.SetIterationTime(sekunden);
    }
}

void ShapeDialogSecondOpening(benchmark::State &state)
{
    TFormTextBenchDocument doc;
    ZweiteOeffnung<TDlgFeldShape>(state, doc.shape);
}
BENCHMARK(ShapeDialogSecondOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

void GrafikTextDialogSecondOpening(benchmark::State &state)
{
    TFormTextBenchDocument doc;
    ZweiteOeffnung<TDlgFeldGrafikText>(state, doc.grafik);
}
BENCHMARK(GrafikTextDialogSecondOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

// Repeats the timer scheme by itself, since this dialog's Execute takes no field and it is closed
// with BtnSchliessen instead of a discard button.
void GraphicsFontVerwSecondOpening(benchmark::State &state)
{
    TDlgGraphicsFontVerw &dlg = TDlgGraphicsFontVerw::Instance();
    double sekunden = 0;
    auto oeffnen = [&] {
        QElapsedTimer uhr;
        QTimer::singleShot(0, &dlg, [&] {
            sekunden = double(uhr.nsecsElapsed()) / 1e9;
            dlg.BtnSchliessen->click();
        });
        uhr.start();
        dlg.Execute();
    };
    oeffnen();
    for (auto _ : state) {
        oeffnen();
        state.SetIterationTime(sekunden);
    }
}
BENCHMARK(GraphicsFontVerwSecondOpening)->UseManualTime()->Unit(benchmark::kMillisecond);

// A curve of 200 points; the mouse moves along a line that crosses it, in add mode (the widened
// curve is tested when no point is hit).
void TextPathCursorPerMove(benchmark::State &state)
{
    TTextInfo info;
    info.FTextRichtung = trGeschwungen;
    info.FTextPfadTyp = tptKurve;
    info.FCurvePts.clear();
    // x runs from 0 to 1 and y swings between 0.1 and 0.9. The sine's argument ends at 199 * 0.2 =
    // 39.8, a little over six full waves.
    for (int i = 0; i < 200; ++i)
        info.FCurvePts.push_back(
            {float(i) / 199.0f, 0.5f + 0.4f * float(std::sin(double(i) * 0.2))});
    const TGPRectF rect {-1000, -500, 2000, 1000};
    int32_t akt = -2;
    int i = 0;
    for (auto _ : state) {
        // Stays inside rect: x goes from -1000 to 999, y from -500 to 499. y climbs by 7 per move
        // and wraps: move 142 gives 994 - 500 = 494, move 143 gives 1001 % 1000 - 500 = -499.
        const TGPPointF maus {-1000 + float(i % 2000), float((i * 7) % 1000) - 500};
        benchmark::DoNotOptimize(TextPfadMausBewegung(info, rect, maus, true, false, 1, akt));
        ++i;
    }
}
BENCHMARK(TextPathCursorPerMove)->Unit(benchmark::kMicrosecond);

} // namespace
