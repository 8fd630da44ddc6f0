// The name days dialog's day step over a full year of names, and ten thousand places read from
// their file and sorted as the places dialog shows them.
#include "base/AnsiCodec.h"
#include "calendar/OPV_Namenstage.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "dialogs/data/OPV_NamenstageDlg.h"
#include "dialogs/data/OPV_Orte.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Eight names on every day of the year, as a full calendar of name days has them.
class TGanzesJahr
{
public:
    TGanzesJahr()
    {
        Namenstage().Clear();
        for (uint16_t monat = 1; monat <= 12; ++monat)
            for (uint16_t tag = 1; tag <= 31; ++tag)
                for (int32_t i = 0; i < 8; ++i) {
                    auto *name = new TNamenstag;
                    name->FMonat = monat;
                    name->FTag = tag;
                    name->FIndex = i;
                    name->FWeiblich = i % 2 == 1;
                    name->FName = QStringLiteral("Vorname %1-%2-%3").arg(monat).arg(tag).arg(i);
                    Namenstage().Add(name);
                }
    }
    ~TGanzesJahr() { Namenstage().Clear(); }
};

void BM_NamenstageTagSchritt(benchmark::State &state)
{
    const TGanzesJahr jahr;
    TDlgNamenstage dialog;
    dialog.Starte();
    int32_t tag = 1;
    for (auto _ : state) {
        tag = tag % 28 + 1;
        dialog.IITag->SetValue(tag);
        dialog.IITag->OnChangeValue(dialog.IITag);
        benchmark::DoNotOptimize(dialog.Tag());
    }
    state.counters["names"] = double(Namenstage().Count());
}
BENCHMARK(BM_NamenstageTagSchritt)->Unit(benchmark::kMicrosecond);

void BM_Orte10000LesenSortieren(benchmark::State &state)
{
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("Orte.txt"));
    QStringList zeilen;
    // Names in no order, with umlauts and mixed case, as a list grown by hand.
    for (int i = 0; i < 10000; ++i) {
        TOrtsDaten ort;
        ort.Name = QStringLiteral("%1ort %2 an der Ölmühle")
                       .arg(QChar(u'A' + (i * 7919) % 26))
                       .arg((i * 104729) % 10007);
        ort.BreiteG = i % 90;
        ort.BreiteM = i % 60;
        ort.LaengeG = (i * 3) % 90;
        ort.LaengeM = (i * 7) % 60;
        ort.West = i % 5 == 0;
        ort.Stunden = i % 7 - 3;
        zeilen.append(OrtsZeile(ort));
    }
    QFile file(datei);
    if (!file.open(QIODevice::WriteOnly) || file.write(OrteBytes(zeilen)) <= 0) {
        state.SkipWithError("no file");
        return;
    }
    file.close();
    QStringList gelesen;
    for (auto _ : state) {
        QString fehler;
        OrteLesen(datei, gelesen, fehler);
        benchmark::DoNotOptimize(gelesen.size());
    }
    state.counters["places"] = double(gelesen.size());
}
BENCHMARK(BM_Orte10000LesenSortieren)->Unit(benchmark::kMillisecond);

} // namespace
