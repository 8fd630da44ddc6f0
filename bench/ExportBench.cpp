// The picture exports of the 2027 wall template: the 13 web-size JPEGs, one page at 600 dpi
// painted and saved as JPEG, one print-shop page at 300 dpi as PNG and one at 600 dpi as JPEG.
#include "app/LayoutDatei.h"
#include "app/OPV_DruckDatei.h"
#include "app/VorlagenSchreiber.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "document/EditorState.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "fields/SeitenFelder.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "graphics/GPTextures.h"
#include "graphics/PrintFonts.h"
#include "graphics/Strukturen.h"
#include "output/OPV_DruckExport.h"
#include "output/OPV_JpegExport.h"
#include "pictures/BildFuellung.h"

#include <QBuffer>
#include <QDate>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using namespace opv;

// Answers the layout's printer questions the same way on every machine: any sheet size is
// accepted, the orientation is landscape and cannot be changed. Both the template and the document
// that DruckDateiLaden starts with use it.
class ExportBenchKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// The template for one benchmark; the shown date and the program-wide pointers come back.
class TExportBenchVorlage
{
public:
    // FDatum is the last member, so the date is copied after the calendar, the field list and the
    // folder are made, but before the body builds the template.
    TExportBenchVorlage()
        : FDatum(CurrentDate())
    {
        // The program-wide pointers are set to this calendar and field list before the template is
        // built into them.
        SetFeldLayout(&Kalender);
        SetAktFelder(&Felder);
        BaueWandkalenderVorlage(Kalender, Felder);
        TKalenderZeitraum &zeitraum = Kalender.Zeitraum();
        // The print range is set to the calendar's own first and last month, so it covers the
        // whole calendar.
        zeitraum.FDruStartJahr = uint16_t(zeitraum.StartJahr());
        zeitraum.FDruStartMonat = uint16_t(zeitraum.StartMonat());
        zeitraum.FDruEndeJahr = zeitraum.FEndeJahr;
        zeitraum.FDruEndeMonat = zeitraum.FEndeMonat;
    }
    // The fields are cleared while the calendar still exists. The pointers then become null
    // instead of going back to earlier values, so two templates must not overlap, and another
    // document may set its pointers only after this has run.
    ~TExportBenchVorlage()
    {
        Felder.ClearList();
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        SetAktLayers(nullptr);
        CurrentDate() = FDatum;
    }
    // The program-wide pointers hold the addresses of this object's members, which a copy would
    // not take over.
    TExportBenchVorlage(const TExportBenchVorlage &) = delete;
    TExportBenchVorlage &operator=(const TExportBenchVorlage &) = delete;

    TLayoutKalender Kalender {nullptr, kfUnbekannt, std::make_shared<ExportBenchKalDrucker>()};
    TOPVFelder Felder {nullptr};
    QTemporaryDir Ordner;

private:
    TCurrentDate FDatum;
};

void ExportWebJpegs(benchmark::State &State)
{
    TExportBenchVorlage vorlage;
    const QString basis = vorlage.Ordner.filePath(QStringLiteral("wandkalender-2027"));
    for (auto _ : State)
        ExportiereJpegs(vorlage.Kalender, basis, vorlage.Kalender.GetBmpLargeSize(), {});
}
// With UseRealTime the wall clock decides the result and the number of rounds; the default is the
// CPU time of the main thread, which would leave out waiting for the disk and work on other
// threads.
BENCHMARK(ExportWebJpegs)->Unit(benchmark::kMillisecond)->UseRealTime();

void ExportJpeg600Seite(benchmark::State &State)
{
    TExportBenchVorlage vorlage;
    const QString datei = vorlage.Ordner.filePath(QStringLiteral("seite.jpg"));
    const QSize groesse = vorlage.Kalender.GetBmpPrintSize();
    const TExportWaechter waechter(vorlage.Kalender);
    TKalenderSeite *seite = vorlage.Kalender.GetSeiteVonMonat(5, 2027);
    // The shown date is set by hand to the month of the page fetched above. The template's
    // destructor puts the old date back.
    CurrentDate().Month = 5;
    CurrentDate().Year = 2027;
    for (auto _ : State) {
        // The picture is made anew each round, so its allocation counts towards the time along
        // with painting and saving.
        const std::unique_ptr<TGPBitmap> bild = NeuesExportBild(groesse, false);
        const float dpi = ExportDpi(vorlage.Kalender, groesse.width());
        bild->SetResolution(dpi, dpi);
        PaintExportSeite(*bild, vorlage.Kalender, seite, vorlage.Kalender.GetKomplett(), true,
                         false, 0, 0);
        SpeichereExportBild(*bild, datei);
    }
}
BENCHMARK(ExportJpeg600Seite)->Unit(benchmark::kMillisecond)->UseRealTime();

// May 2027 written for the print shop, as the export command writes it.
void DruckereiSeite(benchmark::State &State, bool MitAnschnitt, const QString &Endung, int32_t Dpi)
{
    TExportBenchVorlage vorlage;
    // Bleeds and crop marks are switched together by the one argument.
    vorlage.Kalender.FAnschnitte = MitAnschnitt;
    vorlage.Kalender.FSchnittmarken = MitAnschnitt;
    TDruckDialogWerte werte;
    // Instead of the complete calendar one page is chosen, by the ID of May 2027, and the sheet
    // count of 1 matches it.
    werte.FKomplett = false;
    werte.FSelected = {TKalenderZeitraum::DruckSeitenID(QDate(2027, 5, 1))};
    werte.FAnzBlaetter = 1;
    // QTemporaryDir::path has no slash at its end, so one is added to the folder; the base name
    // and the ending are passed separately.
    const TDruckExportLauf lauf {vorlage.Kalender,
                                 werte,
                                 vorlage.Ordner.path() + QLatin1Char('/'),
                                 QStringLiteral("wandkalender-2027"),
                                 Endung,
                                 Dpi,
                                 {}};
    for (auto _ : State)
        ExportiereFuerDruckerei(lauf);
}

void ExportDruckereiPng300(benchmark::State &State)
{
    DruckereiSeite(State, false, QStringLiteral(".png"), 300);
}
BENCHMARK(ExportDruckereiPng300)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same page for the print shop as JPEG at 600 dpi, with 5 mm bleeds and the crop marks around
// it: a picture of 7252 x 5197 pixels.
void ExportDruckereiJpeg600(benchmark::State &State)
{
    // The size follows from A4 landscape with 5 mm added on each side: 307 mm / 25.4 * 600 gives
    // 7252 pixels and 220 mm / 25.4 * 600 gives 5197.
    DruckereiSeite(State, true, QStringLiteral(".jpg"), 600);
}
BENCHMARK(ExportDruckereiJpeg600)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

namespace {

void DruckDateiSchreiben(benchmark::State &State)
{
    TExportBenchVorlage vorlage;
    TLayoutDatei datei(vorlage.Kalender, vorlage.Felder);
    int64_t bytes = 0;
    for (auto _ : State) {
        // A new buffer each round, so that every package starts from nothing; its size is noted
        // before the buffer goes.
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        DruckDateiErzeugen(puffer, datei);
        bytes = puffer.size();
    }
    State.counters["Bytes"] = double(bytes);
}
BENCHMARK(DruckDateiSchreiben)->Unit(benchmark::kMillisecond);

// The template's package read in place of an open document, as "Druckdatei laden ..." does: the
// whole package read once beside it, then for good, and taken over. The font files are left out
// of the package, since reading them would put them into the program's font folder.
void DruckDateiLaden(benchmark::State &State)
{
    CreateGPTextures();
    CreateStrukturen();
    RegisterBildFuellung();
    RegisterFeldKalender();
    RegisterFeldText();
    RegisterSeitenFelder();
    // Has to be in place before the package is written: an empty path is returned for every font.
    // It is taken out again before the measured reading.
    SetFontFileLookup([](const QString &) { return QString(); });
    // The bytes outlive the template. Its block has to end before the pointers are set to the new
    // document, since the template's destructor sets them to null.
    QByteArray paket;
    {
        TExportBenchVorlage vorlage;
        TLayoutDatei datei(vorlage.Kalender, vorlage.Felder);
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        DruckDateiErzeugen(puffer, datei);
        paket = puffer.data();
    }
    SetFontFileLookup({});
    const TCurrentDate datum = CurrentDate();
    TLayoutDokument dok {std::make_unique<TLayoutKalender>(
                             nullptr, kfUnbekannt, std::make_shared<ExportBenchKalDrucker>()),
                         std::make_unique<TOPVFelder>(nullptr)};
    SetFeldLayout(dok.Kalender.get());
    SetAktFelder(dok.Felder.get());
    TLayoutDatei datei(*dok.Kalender, *dok.Felder);
    // Called to exchange the open document. The pointers and datei are turned to the new one
    // before the old one is handed to the caller, which then owns it.
    datei.DokumentTauschen = [&](TLayoutDokument &&Neu) {
        // Moved out first, because assigning over dok would destroy the old calendar and fields at
        // once.
        TLayoutDokument alt = std::move(dok);
        dok = std::move(Neu);
        SetFeldLayout(dok.Kalender.get());
        SetAktFelder(dok.Felder.get());
        datei.SetDokument(*dok.Kalender, *dok.Felder);
        return alt;
    };
    for (auto _ : State) {
        if (!opv::DruckDateiLesen(paket, datei).Gelesen) {
            State.SkipWithError("package not read");
            // Leaves the loop rather than the function, so that the clean-up below still runs.
            break;
        }
    }
    State.counters["Bytes"] = double(paket.size());
    DatenVorDruckdateiZurueck();
    // By now dok holds the document taken over last, so its fields are the ones cleared here,
    // before the pointers to it are reset.
    dok.Felder->ClearList();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
    SetAktLayers(nullptr);
    CurrentDate() = datum;
}
BENCHMARK(DruckDateiLaden)->Unit(benchmark::kMillisecond);

} // namespace
