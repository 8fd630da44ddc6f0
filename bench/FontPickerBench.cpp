// The font picker: its first opening with every font class listed (goal 150 ms) and a later
// opening of the kept dialog (goal 30 ms), each up to the painted dialog; and drawing every entry
// of its family list, each family in its own design.
#include "base/Basics.h"
#include "base/SortList.h"
#include "controls/MyComboBox.h"
#include "graphics/FontStuff.h"
#include "graphics/GdiPStuff_FontInfo.h"
#include "props/FontFamilyBox.h"
#include "props/SchriftenDlg.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace opv;

// Two benchmarks drive the whole dialog through show, grab and hide: one builds a new dialog for
// each iteration, the other keeps one dialog and opens it once before its loop. The third leaves
// the dialog out and draws the entries of a family box straight into an image. All three fill
// their lists from this one set of classes and report the length of the list as a counter.
const TFontFamilies FontPickerBenchAllClasses {ffDontCare, ffRoman,      ffSwiss, ffModern,
                                               ffScript,   ffDecorative, ffSymbol};

// grab() renders the dialog and its children into a pixmap at once, so the painting falls into the
// measured time without an event loop having to run.
void FontPickerOpen(TDlgSchriften &Dialog, const TGPFontInfo &Font)
{
    Dialog.Prepare(QStringLiteral("Objektschrift auswählen:"), Font, QString());
    Dialog.show();
    benchmark::DoNotOptimize(Dialog.grab());
    Dialog.hide();
}

void FontPickerFirstOpening(benchmark::State &state)
{
    const TGPFontInfo font(QStringLiteral("Liberation Sans"), 12.0f, 0xFF000000u);
    int families = 0;
    for (auto _ : state) {
        // The dialog dies at the end of the iteration, so its destruction is timed together with
        // its construction.
        auto dialog = std::make_unique<TDlgSchriften>();
        dialog->SetFontFamilies(FontPickerBenchAllClasses);
        FontPickerOpen(*dialog, font);
        // Read inside the loop because the dialog is gone after it.
        families = dialog->CBFontname->count();
    }
    state.counters["families"] = families;
    state.counters["installed"] = FontNameList().Count();
}
BENCHMARK(FontPickerFirstOpening)->Unit(benchmark::kMillisecond);

void FontPickerLaterOpening(benchmark::State &state)
{
    const TGPFontInfo font(QStringLiteral("Liberation Serif"), 12.0f, 0xFF000000u);
    TDlgSchriften dialog;
    dialog.SetFontFamilies(FontPickerBenchAllClasses);
    // This opening lies before the loop and is not timed.
    FontPickerOpen(dialog, font);
    for (auto _ : state)
        FontPickerOpen(dialog, font);
    state.counters["families"] = dialog.CBFontname->count();
}
BENCHMARK(FontPickerLaterOpening)->Unit(benchmark::kMillisecond);

void FontPickerDrawEveryFamily(benchmark::State &state)
{
    TFontFamilyBox box;
    box.resize(300, 28);
    box.Fill(FontPickerBenchAllClasses, QStringLiteral("Liberation Sans"));
    QImage image(300, 24, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    for (auto _ : state) {
        // Each entry is drawn into the same rectangle of 300 x 24 pixels; one iteration is a pass
        // over the whole list.
        for (int i = 0; i < box.count(); ++i)
            box.DrawItem(painter, i, image.rect(), TOwnerDrawState {});
    }
    state.counters["families"] = box.count();
}
BENCHMARK(FontPickerDrawEveryFamily)->Unit(benchmark::kMillisecond);

} // namespace
