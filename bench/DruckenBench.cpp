// A 13-page calendar with holidays and moon phases printed to a PDF file, as "Drucken" does
// with a print-to-file queue.
#include "BenchSeiten.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_Feiertage.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/TagInhalte.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/EditorState.h"
#include "document/Felder.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "output/OPV_Drucken.h"
#include "output/PdfDrucker.h"
#include "text/FontInfo.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace opv;

// Gives the layout a printer that accepts every sheet size, reports landscape and ignores a change
// of orientation, so that these answers do not depend on the printers of the machine. The PDF goes
// through the separate TPrinter made in DruckKalender.
class DruckBenchKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// Felder takes over the field, and the page's first layer gets the raw pointer that Add returns. A
// page without layers first gets one, so the month page's second field lands in the same layer as
// its first.
void DruckBenchFeld(TFelder &Felder, TKalenderSeite *Seite, std::unique_ptr<TFeldBasis> Feld)
{
    TFeldBasis *roh = Felder.Add(std::move(Feld));
    TLayers *layers = Seite->Layers();
    TLayer *layer = layers->Count() > 0 ? layers->GetLayer(0)
                                        : layers->AddNewLayer(1, QStringLiteral("Standard"));
    layer->AddFeld(roh);
}

std::unique_ptr<TFeldText> DruckBenchText(TLayoutBereich *Bereich, const QString &Inhalt)
{
    // Positions and sizes are in tenths of a millimetre: the text starts at height 80 and is 250
    // high, so it ends at 330, above the month block that begins at 400.
    auto feld = std::make_unique<TFeldText>(Bereich, nullptr, 150, 80);
    feld->SetWidth(2000);
    feld->SetHeight(250);
    feld->FTextType = ttVar;
    feld->FVarText = vtVariable;
    feld->FVarTextText = Inhalt;
    feld->SetUseParentFont(false);
    feld->DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
    feld->DefinedFontInfo().SetSize(28);
    return feld;
}

// An A4 landscape wall calendar of 2027: a title page and a month page with its month and year
// above a month block showing the German holidays and the moon phases.
void DruckKalender(benchmark::State &State)
{
    // The shown date is program-wide, so it is copied here and written back at the end.
    const TCurrentDate altesDatum = CurrentDate();
    TLayoutFeiertage auswahl;
    bench::DeutscheFeiertage(auswahl, 2027);

    // The list stands outside the block below and outlives the layout, so its fields have to be
    // cleared before that block ends.
    TFelder felder(nullptr);
    SetAktFelder(&felder);
    {
        TLayoutKalender layout(nullptr, kfDIN_A4_Querformat,
                               std::make_shared<DruckBenchKalDrucker>());
        SetFeldLayout(&layout);
        TKalenderZeitraum &zeitraum = layout.Zeitraum();
        zeitraum.FAnfangJahr = 2027;
        zeitraum.FAnfangMonat = 1;
        zeitraum.UpdateKalenderEnde();
        // The print range is set apart from the calendar's start. January to December give 12
        // month pages, and with the title page the 13 sheets entered in FAnzBlaetter.
        zeitraum.FDruStartJahr = 2027;
        zeitraum.FDruStartMonat = 1;
        zeitraum.FDruEndeJahr = 2027;
        zeitraum.FDruEndeMonat = 12;
        TKalenderSeite *monat = layout.GetKalenderSeite(0);
        DruckBenchFeld(felder, monat, DruckBenchText(monat->Bereich1(), QStringLiteral("{M} {J}")));
        auto block = std::make_unique<TFeldKalender>(monat->Bereich1(), 150, 400, nullptr);
        block->FKalenderType = ktMonatBlock1;
        block->StandardWerte();
        block->SetWidth(2670);
        block->SetHeight(1550);
        block->SetUseParentFont(false);
        block->DefinedFontInfo().SetName(QStringLiteral("Liberation Sans"));
        block->TagInhaltInfos()[tiFeiertag].Anzeigen = true;
        block->TagInhaltInfos()[tiMPhasen].Anzeigen = true;
        block->TagInhaltInfos()[tiMPhasenZeit].Anzeigen = true;
        block->TagInhaltInfos()[tiKomplett].FuellungFe().SetVerwenden(true);
        DruckBenchFeld(felder, monat, std::move(block));
        TKalenderSeite *titel = layout.Titelseite();
        DruckBenchFeld(felder, titel,
                       DruckBenchText(titel->Bereich1(), QStringLiteral("Kalender {J}")));

        // The folder is deleted together with the PDF at the end of the block, so the file size
        // has to be read before that.
        QTemporaryDir ordner;
        const QString datei = ordner.filePath(QStringLiteral("kalender.pdf"));
        auto auftraege = std::make_shared<TPdfAuftraege>();
        TPrinter drucker(std::make_unique<TPdfPrintBackend>(datei, auftraege));
        drucker.SetSheetSize(ssDIN_A4);
        drucker.SetOrientation(poLandscape);
        TDruckDialogWerte werte;
        werte.FAnzBlaetter = 13;
        const TDruckLauf lauf {layout, drucker, werte, {}, {}, {}, {}};
        for (auto _ : State) {
            // The list is shared with the print backend; emptying it keeps the entries of earlier
            // rounds from piling up.
            auftraege->clear();
            DruckeKalender(lauf);
        }
        // The size of the file as the last round left it. QFileInfo gives 0 for a missing file, so
        // a counter of 0 means that no PDF content was written.
        State.counters["Bytes"] = double(QFileInfo(datei).size());
        SetFeldLayout(nullptr);
        felder.ClearList();
    }
    SetAktLayers(nullptr);
    SetAktFelder(nullptr);
    // The selection is a local of this function, so no program-wide pointer to it may remain after
    // the return.
    SetAktLayoutFeiertage(nullptr);
    FTHFeiertage().Clear();
    CurrentDate() = altesDatum;
}
BENCHMARK(DruckKalender)->Unit(benchmark::kMillisecond);

} // namespace
