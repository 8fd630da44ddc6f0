// The day notes list of a calendar field with a note on every day of a year: filling the list
// on load, and one painting of the owner-drawn list (each entry compares its day with today and
// cuts its text to the width).
#include "base/DateTime.h"
#include "calendar/OPV_Notizen.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/MyComboBox.h"
#include "dialogs/fields/OPV_Frame_KalTagNotizen.h"

#include <QApplication>
#include <QDate>
#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

void FuelleJahr(TFeldKalender &Feld)
{
    const QDate erster = QDate::currentDate().addDays(-180);
    for (int i = 0; i < 366; ++i) {
        auto *notiz = new TNotizInfo;
        notiz->FDatum = DateToDateTime(erster.addDays(i));
        notiz->FText = QStringLiteral("Notiz %1 mit einem Text, der breiter ist als die Liste\r\n"
                                      "und einer zweiten Zeile")
                           .arg(i);
        Feld.Notizen().AddNotiz(notiz);
    }
}

void TagListeLaden(benchmark::State &state)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    FuelleJahr(feld);
    TFraKalTagNotizen frame;
    frame.resize(460, 280);
    frame.show();
    QApplication::processEvents();
    for (auto _ : state)
        frame.SetInfos(&feld);
    state.SetItemsProcessed(state.iterations() * feld.Notizen().Count());
}
BENCHMARK(TagListeLaden)->Unit(benchmark::kMicrosecond);

void TagListeMalen(benchmark::State &state)
{
    TFeldKalender feld(nullptr, 0, 0, nullptr);
    FuelleJahr(feld);
    TFraKalTagNotizen frame;
    frame.resize(460, 600);
    frame.show();
    frame.SetInfos(&feld);
    frame.LBEintraege->setCurrentRow(170);
    QApplication::processEvents();
    QImage bild(frame.LBEintraege->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&bild);
        frame.LBEintraege->render(&painter);
    }
}
BENCHMARK(TagListeMalen)->Unit(benchmark::kMicrosecond);

} // namespace
