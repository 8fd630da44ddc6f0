// A layout file of 13 pages with 200 fields saved to and opened from the disk, the whole frame
// with preview, pools, document, fields and layers.
#include "RecordBenchDokument.h"
#include "app/LayoutDatei.h"
#include "base/Optionen.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// The 13 pages of 200 fields of the document record's benchmark, with a file side and a folder.
struct TDateiBenchDokument : bench::TRecordBenchDokument
{
    TDateiBenchDokument()
    {
        CreateGPTextures();
        CreateStrukturen();
        Optionen().RootPath = ordner.path() + QStringLiteral("/");
        Optionen().BackupFile = false;
        SetLayoutMeldungHook([this](const TLayoutMeldung &) { fehler = true; });
        pfad = ordner.path() + QStringLiteral("/Bench");
    }
    ~TDateiBenchDokument() { SetLayoutMeldungHook({}); }

    bool Passt() const { return seitenAnzahl == 13 && felder.Count() == 200 && !fehler; }

    QTemporaryDir ordner;
    TLayoutDatei datei {kalender, felder};
    QString pfad;
    bool fehler = false;
};

// Goal: under 20 ms on one core.
void LayoutFileSave(benchmark::State &state)
{
    TDateiBenchDokument doc;
    for (auto _ : state) {
        if (!doc.datei.SaveLayout(doc.pfad)) {
            state.SkipWithError("the layout did not save");
            return;
        }
    }
    if (!doc.Passt())
        state.SkipWithError("the document is not the one measured");
}
BENCHMARK(LayoutFileSave)->Unit(benchmark::kMillisecond);

// Goal: under 20 ms on one core.
void LayoutFileOpen(benchmark::State &state)
{
    TDateiBenchDokument doc;
    if (!doc.datei.SaveLayout(doc.pfad)) {
        state.SkipWithError("the layout did not save");
        return;
    }
    const QString datei = doc.pfad + QStringLiteral(".pvl");
    for (auto _ : state) {
        if (!doc.datei.ReadLayout(datei, false)) {
            state.SkipWithError("the layout did not open");
            return;
        }
    }
    if (!doc.Passt())
        state.SkipWithError("the document is not the one measured");
}
BENCHMARK(LayoutFileOpen)->Unit(benchmark::kMillisecond);

} // namespace
