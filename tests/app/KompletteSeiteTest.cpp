/*
 * Prints one calendar page through the print commands into a PDF and checks the result by its
 * pixels. Calendar, fields, printer and dialog are wired together by hand; the job list shared
 * with the PDF backend tells how many jobs ran and under which title, and pdftoppm turns the file
 * into one picture per sheet. The field layout, the current fields and the current date are
 * global, so the test sets them first and puts them back at its end.
 */
#include "app/OPV_DruckBefehle.h"

#include "ExportTestSupport.h"
#include "base/ProgIdentity.h"
#include "document/EditorState.h"
#include "document/LayoutKalender.h"
#include "document/OPV_Felder.h"
#include "graphics/OrvPrinters.h"
#include "output/OPV_DruckenDlg.h"
#include "output/PdfDrucker.h"
#include "pictures/BildSchalter.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Takes any sheet size and stays portrait whatever orientation is asked for, so the calendar's
// page format does not depend on a real printer.
class TKomplettKalDrucker : public TKalenderDrucker
{
public:
    bool BietetAn(TSheetSize) const override { return true; }
    TPrinterOrientation Orientation() const override { return poPortrait; }
    void SetOrientation(TPrinterOrientation) override { }
};

// "Komplette Kalenderseite" prints the shown month's booklet page as one A4 sheet in a job
// named "Heftkalender": May's upper half red, its lower half blue; the view comes back.
TEST(KompletteSeite, OneSheetOfTheShownMonth)
{
    QTemporaryDir ordner;
    ASSERT_TRUE(ordner.isValid());
    const TCurrentDate altesDatum = CurrentDate();
    TLayoutKalender kalender {nullptr, kfUnbekannt, std::make_shared<TKomplettKalDrucker>()};
    TOPVFelder felder {nullptr};
    SetFeldLayout(&kalender);
    SetAktFelder(&felder);
    test::BaueHeftkalender(kalender, felder);
    kalender.FSchnittmarken = false;
    const QString pdf = ordner.filePath(QStringLiteral("seite.pdf"));
    auto auftraege = std::make_shared<TPdfAuftraege>();
    TPrinter drucker(std::make_unique<TPdfPrintBackend>(pdf, auftraege));
    drucker.SetScaling(cscMM10);
    drucker.SetSheetSize(ssDIN_A4);
    drucker.SetOrientation(poPortrait);
    TDlgDrucken dialog(drucker);
    TDruckBefehle befehle(kalender, felder, drucker, dialog);
    std::vector<bool> laeuft;
    // Keeps each call's value in order: the expected list has one true followed by one false.
    befehle.Hooks.SetDruckLaeuft = [&laeuft](bool An) {
        laeuft.push_back(An);
    };
    CurrentDate().Month = 5;
    CurrentDate().Year = 2027;
    befehle.KompletteSeiteDrucken();
    EXPECT_EQ(CurrentDate().Month, 5);
    EXPECT_EQ(laeuft, (std::vector<bool> {true, false}));
    ASSERT_EQ(auftraege->size(), 1u);
    EXPECT_EQ((*auftraege)[0].Titel, QStringLiteral("Heftkalender"));
    QProcess ppm;
    // At 20 dots per inch an A4 page is about 165 by 234 pixels, so the samples below lie near x
    // 20 at y 58 and y 175, half way up each half.
    ppm.start(test::FindTool("pdftoppm"),
              {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"), pdf,
               ordner.filePath(QStringLiteral("s"))});
    ASSERT_TRUE(ppm.waitForFinished(30000));
    const QStringList seiten = QDir(ordner.path()).entryList({QStringLiteral("s*.png")});
    ASSERT_EQ(seiten.size(), 1);
    const QImage bild = test::DekodiereMitWerkzeug(ordner.filePath(seiten[0]));
    ASSERT_FALSE(bild.isNull());
    EXPECT_TRUE(test::FarbeNahe(bild.pixel(bild.width() / 8, bild.height() / 4), 0xFFD00000u));
    EXPECT_TRUE(test::FarbeNahe(bild.pixel(bild.width() / 8, bild.height() * 3 / 4), 0xFF0000D0u));
    // The globals point at locals of this test and are reset before those go out of scope.
    felder.ClearList();
    SetAktFelder(nullptr);
    SetFeldLayout(nullptr);
    CurrentDate() = altesDatum;
}

} // namespace
} // namespace opv
