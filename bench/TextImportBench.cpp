// The appointment text import and export and the appointment filter with ten thousand
// appointments: a file read, cut and parsed against as many stored appointments, the export of
// as many, and the filter list built anew for them.
#include "base/DateTime.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineEinzel.h"
#include "dialogs/data/OPV_Frame_TerminFilter.h"
#include "dialogs/data/OPV_TextExport.h"
#include "dialogs/data/OPV_TextImport.h"

#include <QListWidget>
#include <QString>

#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

namespace {

using namespace opv;

// Sets the load for appointment import, export and the filter list. One helper derives an
// appointment wholly from its number, so stored and imported data fall on the same times. The
// import data object fills the global appointment store and builds the matching text; it must live
// as long as the store is used, since its destructor empties it. The export works on its own list
// and leaves the store alone.
constexpr int Anzahl = 10000;

// Appointments over three years, several on a day, as a busy calendar has them.
std::unique_ptr<TETerminInfo> Termin(int I, const char *Art)
{
    auto termin = std::make_unique<TETerminInfo>(StandardGruppe());
    termin->FText = QStringLiteral("%1 Nr. %2 bei Müller").arg(QString::fromLatin1(Art)).arg(I);
    // Nine appointments a day, on the hour from 8 to 16. I = 20 gives day 20 / 9 = 2, so 3 January
    // 2026, at 8 + 2 = 10:00.
    termin->FBeginn = EncodeDate(2026, 1, 1) + I / 9 + (8 + I % 9) / 24.0;
    // Lasts 30 to 119 minutes; I = 20 ends after 50 minutes, at 10:50.
    termin->FEnde = termin->FBeginn + (30 + I % 90) / 1440.0;
    termin->FGanztaegig = I % 13 == 0;
    return termin;
}

// The stored appointments, and the text of as many others on the same days, written as a mail
// program writes them: every field quoted, comma-separated.
class TImportDaten
{
public:
    TImportDaten()
    {
        // Emptied first, so that the store holds exactly the appointments added here.
        ETermine().Clear();
        for (int i = 0; i < Anzahl; ++i)
            ETermine().AddInfo(Termin(i, "Besprechung").release());
        Text = QStringLiteral("\"Betreff\",\"Beginnt am\",\"Beginnt um\",\"Endet am\",\"Endet um\","
                              "\"Ganztägiges Ereignis\",\"Beschreibung\"\r\n");
        for (int i = 0; i < Anzahl; ++i) {
            const std::unique_ptr<TETerminInfo> t = Termin(i, "Termin");
            const QDateTime b = DateTimeToQDateTime(t->FBeginn);
            const QDateTime e = DateTimeToQDateTime(t->FEnde);
            // The six strings are put in by one call, so a percent sign in a text could not be
            // mistaken for a marker. The room number then fills the %7 that is left.
            Text += QStringLiteral(
                        "\"%1\",\"%2\",\"%3\",\"%4\",\"%5\",\"%6\",\"Raum %7, Haus B\"\r\n")
                        .arg(t->FText, b.toString(QStringLiteral("dd.MM.yyyy")),
                             b.toString(QStringLiteral("HH:mm:ss")),
                             e.toString(QStringLiteral("dd.MM.yyyy")),
                             e.toString(QStringLiteral("HH:mm:ss")),
                             t->FGanztaegig ? QStringLiteral("Ein") : QStringLiteral("Aus"))
                        .arg(i % 40);
        }
    }
    ~TImportDaten()
    {
        ETermine().Clear();
        ETermineImport().Clear();
    }
    QString Text;
};

void BM_TextImport10000Against10000(benchmark::State &state)
{
    const TImportDaten daten;
    TTextImportFormat format;
    format.Separator = QLatin1Char(',');
    format.Qualifier = QLatin1Char('"');
    int32_t gelesen = 0;
    for (auto _ : state) {
        // The order is fixed: field names come from the cut records, the column choice from the
        // names, and parsing needs both.
        const QStringList records = TextImportRecords(daten.Text, format);
        const TTextImportQuellen quellen = TextImportVorwahl(TextImportFeldNamen(records, format));
        gelesen = TextImportParsen(records, format, quellen, StandardGruppe());
        benchmark::DoNotOptimize(gelesen);
    }
    state.counters["staged"] = double(gelesen);
}
BENCHMARK(BM_TextImport10000Against10000)->Unit(benchmark::kMillisecond);

void BM_TextExport10000(benchmark::State &state)
{
    std::vector<std::unique_ptr<TETerminInfo>> termine;
    std::vector<const TETerminInfo *> zeiger;
    for (int i = 0; i < Anzahl; ++i) {
        termine.push_back(Termin(i, "Termin €"));
        // The pointers stay valid while termine grows, because the vector moves the owners and not
        // the appointments.
        zeiger.push_back(termine.back().get());
    }
    TTextExportEinstellung einstellung;
    einstellung.EndeOffen = true;
    qsizetype bytes = 0;
    for (auto _ : state) {
        const QByteArray ausgabe = TextExportBytes(TextExportText(zeiger, einstellung));
        bytes = ausgabe.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = double(bytes);
}
BENCHMARK(BM_TextExport10000)->Unit(benchmark::kMillisecond);

void BM_TerminFilterList10000(benchmark::State &state)
{
    // Not read by name, but its constructor fills the store shown by the frame. Declared first, it
    // is destroyed after the frame.
    const TImportDaten daten;
    TFraOPVTerminFilter frame;
    frame.resize(420, 600);
    // The first filling, with the store and group given, stays outside the timing.
    frame.FillListBox(&ETermine(), StandardGruppe());
    for (auto _ : state) {
        frame.FillListBox(nullptr, nullptr);
        benchmark::DoNotOptimize(frame.LBTermine->count());
    }
    state.counters["entries"] = double(frame.LBTermine->count());
}
BENCHMARK(BM_TerminFilterList10000)->Unit(benchmark::kMillisecond);

} // namespace
