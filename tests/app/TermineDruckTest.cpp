// The document's appointments in print: the print command has the document compute them for its
// three years, so that a page of the second year shows the cyclic appointments that a week
// calendar only reads, and the night of a recurring appointment going on into the new year.
#include "app/OPV_DruckBefehle.h"

#include "app/VorlagenSchreiber.h"
#include "base/DateTime.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_LayoutFeiertage.h"
#include "calendar/OPV_TerminGruppen.h"
#include "calendar/OPV_TermineWieder.h"
#include "calendar/OPV_TermineZyklisch.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "document/EditorState.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "document/OPV_Felder.h"
#include "graphics/OrvPrinters.h"
#include "output/OPV_DruckenDlg.h"
#include "output/PdfDrucker.h"
#include "support/PrivateCups.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

namespace opv {
namespace {

// Prints a calendar that starts in December to a PDF and looks for two appointment colours on the
// following January's page. The fixture registers its calendar and field list globally, and the
// test adds the appointments to shared collections and lays two calendar fields on the sheet. A
// hook then presses the print button in place of a user, and the poppler tools find the page by
// its text and paint it for counting. Teardown has to undo the global registrations and the added
// appointments. This first class is a calendar printer that accepts every sheet size and stays
// landscape.
class TTerminDruckKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poLandscape; }
    void SetOrientation(TPrinterOrientation) override { }
};

// A null image has no rows, so it counts as 0.
int64_t ZaehlePixel(const QImage &Bild, const std::function<bool(QRgb)> &Passt)
{
    int64_t anzahl = 0;
    for (int y = 0; y < Bild.height(); ++y)
        for (int x = 0; x < Bild.width(); ++x)
            anzahl += Passt(Bild.pixel(x, y)) ? 1 : 0;
    return anzahl;
}

// Page Seite (from 1) of the file as poppler paints it.
QImage PdfSeite(const QString &Pdf, int Seite, const QString &Ordner)
{
    // Has no suffix because pdftoppm adds ".png" itself; with -singlefile it adds no page number
    // either.
    const QString ziel = QDir(Ordner).filePath(QStringLiteral("seite%1").arg(Seite));
    QString ausgabe;
    EXPECT_TRUE(test::RunTool(test::FindTool("pdftoppm"),
                              {QStringLiteral("-f"), QString::number(Seite), QStringLiteral("-l"),
                               QString::number(Seite), QStringLiteral("-r"), QStringLiteral("60"),
                               QStringLiteral("-png"), QStringLiteral("-singlefile"), Pdf, ziel},
                              ausgabe))
        << ausgabe.toStdString();
    // If the tool failed there is no file to load and the image is null, which the caller checks
    // before counting.
    return QImage(ziel + QStringLiteral(".png"));
}

// The text of page Seite.
QString PdfSeitenText(const QString &Pdf, int Seite)
{
    QString text;
    // The "-" as output name sends the text to standard output, from where RunTool hands it back.
    EXPECT_TRUE(test::RunTool(test::FindTool("pdftotext"),
                              {QStringLiteral("-f"), QString::number(Seite), QStringLiteral("-l"),
                               QString::number(Seite), Pdf, QStringLiteral("-")},
                              text));
    return text;
}

class TermineDruckTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FOrdner.isValid());
        RegisterFeldKalender();
        // Kept so that TearDown can put the shared current date back.
        FAltDatum = CurrentDate();
        // This and the next registrations hand out pointers to members of the fixture, so they
        // must be withdrawn before it is destroyed.
        SetFeldLayout(&FKalender);
        SetAktFelder(&FFelder);
        // As the main window hands its document's holiday choice to the calendar rules.
        SetAktLayoutFeiertage(&FKalender.Feiertage());
        BaueWandkalenderVorlage(FKalender, FFelder);
        // Names the same backend that the test's own printer is built on.
        FKalender.FSelDrucker = TPdfPrintBackend::Name();
        // From December to November: the pages cross into the second year.
        TKalenderZeitraum &zeitraum = FKalender.Zeitraum();
        zeitraum.FJahresanfang = false;
        zeitraum.FAnfangMonat = 12;
        // Called once both start settings are in place, as the end follows from them. FStart is
        // then the year of the opening December, and January belongs to FStart + 1.
        zeitraum.UpdateKalenderEnde();
        FStart = zeitraum.StartJahr();
    }
    void TearDown() override
    {
        // The hook is static and would otherwise answer dialogs of later tests.
        TDlgDrucken::ShowModalHook = {};
        // The commands refer to the dialog and the printer, and the dialog to the printer, so they
        // go in the reverse order of their creation.
        FBefehle.reset();
        FDialog.reset();
        FDrucker.reset();
        FFelder.ClearList();
        // Still null if the test stopped before creating the appointment. The collections outlive
        // the fixture, so an entry left behind would show up in other tests.
        if (FZyklisch)
            ZTermine().DeleteInfo(FZyklisch);
        if (FWiederkehrend)
            WTermine().DeleteInfo(FWiederkehrend);
        SetAktLayoutFeiertage(nullptr);
        SetAktFelder(nullptr);
        SetFeldLayout(nullptr);
        CurrentDate() = FAltDatum;
    }

    // Places a field on the calendar's page 0. Position and size are set before CalcRects, which
    // works from them. The field list then takes over the unique_ptr, and the layer gets the plain
    // pointer that Add returns.
    void LegeAuf(std::unique_ptr<TFeldBasis> Neu, float X, float Y, float W, float H)
    {
        TKalenderSeite *seite = FKalender.GetKalenderSeite(0);
        Neu->SetBereich(seite->Bereich1());
        Neu->SetPosX(X);
        Neu->SetPosY(Y);
        Neu->SetWidth(W);
        Neu->SetHeight(H);
        Neu->FIstNeu = false;
        Neu->CalcRects();
        TFeldBasis *feld = FFelder.Add(std::move(Neu));
        seite->Layers()->AktLayer()->AddFeld(feld);
    }

    QTemporaryDir FOrdner;
    TCurrentDate FAltDatum;
    TLayoutKalender FKalender {nullptr, kfUnbekannt, std::make_shared<TTerminDruckKalDrucker>()};
    TOPVFelder FFelder {nullptr};
    std::unique_ptr<TPrinter> FDrucker;
    std::unique_ptr<TDlgDrucken> FDialog;
    std::unique_ptr<TDruckBefehle> FBefehle;
    int32_t FStart = 0;
    TZTerminInfo *FZyklisch = nullptr;
    TWTerminInfo *FWiederkehrend = nullptr;
};

// On the page of January of the second year the week calendar's days are green with the cyclic
// appointment and the first of January carries the purple bar of the New Year's Eve night.
TEST_F(TermineDruckTest, TheSecondYearsPageCarriesTheCyclicAndTheContinuedRecurringOnes)
{
    // Repeats every single day from 1 January of the start year, eleven months before the
    // calendar's first page, so every day of the January page is covered.
    FZyklisch = new TZTerminInfo(StandardGruppe());
    FZyklisch->FText = QStringLiteral("Blumen gießen");
    FZyklisch->FArt = ztaAlleXTage;
    FZyklisch->FXValue = 1;
    FZyklisch->FStartDatum = EncodeDate(FStart, 1, 1);
    FZyklisch->FFarbe = 0xFF00C000u;
    FZyklisch->FMuster = 53;
    ZTermine().AddInfo(FZyklisch);
    // Repeats every 12 months from 31 December. Times are fractions of a day, and the end (2/24)
    // is smaller than the beginning (22/24), so the appointment runs past midnight: the one of 31
    // December FStart ends at 02:00 on 1 January FStart + 1.
    FWiederkehrend = new TWTerminInfo(StandardGruppe());
    FWiederkehrend->FText = QStringLiteral("Silvesterdienst");
    FWiederkehrend->FArt = wtaAlleXMonate;
    FWiederkehrend->FXValue = 12;
    FWiederkehrend->FStartDatum = EncodeDate(FStart, 12, 31);
    FWiederkehrend->FGanztaegig = false;
    FWiederkehrend->FBeginn = 22.0 / 24;
    FWiederkehrend->FEnde = 2.0 / 24;
    FWiederkehrend->FMarkieren = true;
    FWiederkehrend->FFarbe = 0xFFC000C0u;
    FWiederkehrend->FMuster = 53;
    WTermine().AddInfo(FWiederkehrend);
    // The test computes no appointment days itself after this; the print command has to bring that
    // about.
    WTermine().ResetBerechnung();
    ZTermine().ResetBerechnung();

    auto woche = std::make_unique<TFeldWochenKal>(nullptr, nullptr, 0, 0);
    // A QRect made from two points includes both, so this spans 7 by 7 cells.
    woche->FDatOInhalte.SetInhaltInfo(wkiZTermine, true, QRect(QPoint(0, 0), QPoint(6, 6)));
    LegeAuf(std::move(woche), 100, 100, 2700, 500);
    std::unique_ptr<TFeldBasis> neu = FeldKlasse(ftKalender)->Create(nullptr);
    // Only borrows the field, which neu still owns; the settings have to be made before neu is
    // moved into LegeAuf.
    auto *monat = dynamic_cast<TFeldKalender *>(neu.get());
    ASSERT_NE(monat, nullptr);
    monat->FNurMonat = true;
    TTagInhaltInfo &termin = monat->TagInhaltInfos()[tiWTermin];
    termin.Anzeigen = true;
    termin.Zelle = QRect(QPoint(0, 4), QPoint(6, 6));
    // In tenths of a millimetre the week calendar ends at 100 + 500 = 600 and this field runs from
    // 700 to 2000, so the two do not overlap and both fit the 2100 of a landscape A4 sheet.
    LegeAuf(std::move(neu), 100, 700, 2700, 1300);

    // Shared with the backend, which disappears into the printer, so that the test can still read
    // the finished jobs.
    auto auftraege = std::make_shared<TPdfAuftraege>();
    FDrucker = std::make_unique<TPrinter>(std::make_unique<TPdfPrintBackend>(
        FOrdner.filePath(QStringLiteral("kalender.pdf")), auftraege));
    FDrucker->SetScaling(cscMM10);
    FDrucker->SetSheetSize(ssDIN_A4);
    FDrucker->SetOrientation(poLandscape);
    FDialog = std::make_unique<TDlgDrucken>(*FDrucker);
    FBefehle = std::make_unique<TDruckBefehle>(FKalender, FFelder, *FDrucker, *FDialog);
    // The result is cleared first, so what the hook returns comes from the click on the print
    // button and not from an earlier state.
    TDlgDrucken::ShowModalHook = [](TDlgDrucken &dialog) {
        dialog.setResult(0);
        dialog.BtnDrucken->click();
        return dialog.result();
    };
    ASSERT_TRUE(FBefehle->PrintLayout());
    ASSERT_EQ(auftraege->size(), 1u);
    const QString pdf = (*auftraege)[0].Datei;

    // The month's heading names it and its year.
    const QRegularExpression januar(QStringLiteral("Januar\\s+%1").arg(FStart + 1));
    // 0 means not found, as pages count from 1. The search ends at the first page whose text has
    // the heading; with a start year of 2024 that is "Januar 2025". The pattern accepts any white
    // space between month and year, line breaks included.
    int seite = 0;
    for (int i = 1; i <= 13 && seite == 0; ++i)
        if (PdfSeitenText(pdf, i).contains(januar))
            seite = i;
    ASSERT_GT(seite, 0) << januar.pattern().toStdString();
    const QImage bild = PdfSeite(pdf, seite, FOrdner.path());
    ASSERT_FALSE(bild.isNull());
    if (const QString ordner = test::ArtifactsFolder(); !ordner.isEmpty())
        bild.save(QDir(ordner).filePath(QStringLiteral("print-appointments-second-year.png")));
    // The pure colour has green at 0xC0 = 192 and the other channels at 0, well inside these
    // limits. Edge pixels blended with white soon exceed 70 in red and blue and are not counted.
    EXPECT_GT(
        ZaehlePixel(bild, [](QRgb p) { return qGreen(p) > 150 && qRed(p) < 70 && qBlue(p) < 70; }),
        100);
    // The limit is lower than for green because the purple shows only as a bar on one day, not
    // across a whole week calendar.
    EXPECT_GT(
        ZaehlePixel(bild, [](QRgb p) { return qRed(p) > 150 && qBlue(p) > 150 && qGreen(p) < 70; }),
        10);
}

} // namespace
} // namespace opv
