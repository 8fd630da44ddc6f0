// The pattern-fill editor: opened on a tiles fill until its first preview is painted, and one
// repaint of the preview for each pattern kind with its defaults over a blend; for stripes,
// shapes, rhombi and Christmas stars also as the user meets it, the editor shown and its preview
// repainted on the screen.
#include "controls/MyTabCtrls.h"
#include "props/FuellungDlg.h"
#include "shapes/Fuellungen.h"
#include "shapes/PatternTiles.h"
#include "shapes/PatternTypes.h"
#include "shapes/catalogue/ShapeCatalogue.h"

#include <QApplication>
#include <QImage>
#include <QWidget>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void PaintPreview(TDlgFuellung &Dialog, QImage &Image)
{
    Dialog.Preview->render(&Image);
}

// The pattern kinds and the shapes of the catalogue, as the program's start registers them
// (without the catalogue every shape would be a rectangle).
void RegisterKinds()
{
    static const bool registered = [] {
        RegisterPatternKinds();
        RegisterShapeCatalogue();
        return true;
    }();
    (void)registered;
}

void FuellungDlgOpenOnTiles(benchmark::State &state)
{
    RegisterKinds();
    TDlgFuellung *dialog = DlgFuellung();
    TFillInfo fill(bfVert, 0xFFFFF0C0u, 0xFF80C0FFu, true, frtNone);
    const TPatternTiles tiles(*TPatternTileBasic::Create(pttParkett));
    fill.SetPattern(&tiles);
    QImage image(dialog->Preview->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        dialog->Load(fill, nullptr);
        PaintPreview(*dialog, image);
        dialog->Unload();
    }
    FreeDlgFuellung();
}
BENCHMARK(FuellungDlgOpenOnTiles)->Unit(benchmark::kMillisecond)->UseRealTime();

void FuellungDlgPreviewRepaint(benchmark::State &state)
{
    RegisterKinds();
    TDlgFuellung *dialog = DlgFuellung();
    TFillInfo fill(bfVert, 0xFFFFF0C0u, 0xFF80C0FFu, true, frtNone);
    dialog->Load(fill, nullptr);
    dialog->PCMuster->setCurrentIndex(int(state.range(0)));
    state.SetLabel(dialog->PCMuster->tabText(int(state.range(0))).toStdString());
    QImage image(dialog->Preview->size(), QImage::Format_ARGB32_Premultiplied);
    // The first painting builds what a pattern keeps between paintings (textures of threads,
    // tiles, Vichy and tartan): the figure is that of a repaint.
    PaintPreview(*dialog, image);
    for (auto _ : state)
        PaintPreview(*dialog, image);
    dialog->Unload();
    FreeDlgFuellung();
}
BENCHMARK(FuellungDlgPreviewRepaint)
    ->DenseRange(0, PatternTypeCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The editor on the screen (the platform's backing store), its preview repainted at once for the
// pattern of the page the user chose, with that kind's defaults.
void FuellungDlgPreviewShown(benchmark::State &state)
{
    RegisterKinds();
    TDlgFuellung *dialog = DlgFuellung();
    TFillInfo fill(bfVert, 0xFFFFF0C0u, 0xFF80C0FFu, true, frtNone);
    dialog->Load(fill, nullptr);
    dialog->show();
    dialog->PCMuster->setCurrentIndex(int(state.range(0)));
    QApplication::processEvents();
    state.SetLabel(dialog->PCMuster->tabText(int(state.range(0))).toStdString());
    for (auto _ : state)
        dialog->Preview->repaint();
    dialog->hide();
    dialog->Unload();
    FreeDlgFuellung();
}
BENCHMARK(FuellungDlgPreviewShown)
    ->Arg(ptStripes)
    ->Arg(ptShapes)
    ->Arg(ptRauten)
    ->Arg(ptXmasStar)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

namespace {

// Each pattern page as the user opens the editor on a fill of that kind: the working copies
// made, the page's inputs loaded and the preview of 942 x 242 pixels painted once.
void FuellungDlgPageLoadAndPaint(benchmark::State &state)
{
    RegisterKinds();
    TDlgFuellung *dialog = DlgFuellung();
    const auto kind = TPatternType(state.range(0));
    TFillInfo fill(bfVert, 0xFFFFF0C0u, 0xFF80C0FFu, true, frtNone);
    {
        // The kind's defaults, made as the editor makes a kind it was not opened on.
        TFillInfo leer(false, frtNone);
        dialog->Load(leer, nullptr);
        dialog->PCMuster->setCurrentIndex(int(kind));
        TFillInfo vorlage(false, frtNone);
        dialog->WriteBack(vorlage);
        dialog->Unload();
        fill.SetPattern(vorlage.Pattern());
    }
    state.SetLabel(dialog->PCMuster->tabText(int(kind)).toStdString());
    QImage image(dialog->Preview->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        dialog->Load(fill, nullptr);
        PaintPreview(*dialog, image);
        dialog->Unload();
    }
    FreeDlgFuellung();
}
BENCHMARK(FuellungDlgPageLoadAndPaint)
    ->DenseRange(1, PatternTypeCount - 1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace
