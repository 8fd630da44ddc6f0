/*
 * Runs two printer dialogs against a dummy driver with known edges, resolution and rotation, and
 * compares their labels and boxes with texts worked out from those numbers. AttrappenDrucker
 * builds the TPrinter; a dialog then works on that same object, so a choice made in its box can be
 * read back from the printer. Execute is answered through the static ShowModalHook instead of a
 * user. The hooks outlive a single dialog, so the tests that set one clear it again.
 */
#include "output/PrinterInfo.h"

#include "DruckerAttrappe.h"
#include "output/SelectPrinterDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QStackedWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

std::unique_ptr<TPrinter> AttrappenDrucker(const QTemporaryDir &Ordner, int32_t Drehung)
{
    // 60 and 120 dots at 300 dots per inch: 5.08 and 10.16 mm.
    auto drucker = std::make_unique<TPrinter>(std::make_unique<test::TDruckerAttrappe>(
        Ordner.filePath(QStringLiteral("info.pdf")),
        QStringList {QStringLiteral("Zweiter"), QStringLiteral("Erster")}, 60, 120, Drehung));
    drucker->SetPrinterName(QStringLiteral("Zweiter"));
    drucker->SetSheetSize(ssDIN_A4);
    // Landscape is set on purpose: the info dialog reports both orientations, and the later check
    // that the printer is still landscape shows that it put the setting back.
    drucker->SetOrientation(poLandscape);
    return drucker;
}

QStringList Texte(const TDlgPrinterInfo &Dialog, int Lage)
{
    // Lage picks the column of labels: 0 is upright, 1 is turned. The texts come as sheet width
    // and height, printable width and height, two resolutions, then the top, left, bottom and
    // right margins.
    QStringList texte;
    for (const QLabel *label : Dialog.TxtWerte[size_t(Lage)])
        texte.append(label->text());
    return texte;
}

struct InfoFall
{
    int32_t Drehung;
    const char *QuerOben;
    const char *QuerUnten;
};

class PrinterInfoTest : public ::testing::TestWithParam<InfoFall>
{
};

// An A4 sheet of 2480 x 3508 dots with 60 dots of edge left and right and 120 above and below;
// the printable part in whole millimetres (199 x 276, turned 286 x 189). The turned sheet's
// offset is the top margin when the driver turns by 270 degrees, else the bottom one.
TEST_P(PrinterInfoTest, ShowsSheetPrintablePartResolutionAndMarginsPerOrientation)
{
    // Declared before the printer, so the folder that holds its PDF path is removed only after the
    // printer is gone.
    QTemporaryDir ordner;
    auto drucker = AttrappenDrucker(ordner, GetParam().Drehung);
    TDlgPrinterInfo dialog(*drucker);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Informationen des aktuellen Druckers"));
    EXPECT_EQ(dialog.CBDrucker->currentText(), QStringLiteral("Zweiter"));
    EXPECT_EQ(dialog.TxtTyp->text(), QStringLiteral("Raster-Drucker"));
    EXPECT_EQ(dialog.TxtDrehung->text(), QStringLiteral("%1°").arg(GetParam().Drehung));
    const QString dpi = QStringLiteral("300 DPI / 11,81 Px/mm");
    // The far margins are what remains after the near margin and the whole-millimetre printable
    // part. Bottom: 3508 dots are 297.01 mm, less 276 and 10.16 gives 10.85. Right: 2480 dots are
    // 209.97 mm, less 199 and 5.08 gives 5.89. Values below ten are padded with a space.
    EXPECT_EQ(Texte(dialog, 0),
              (QStringList {"210 mm", "297 mm", "199 mm", "276 mm", dpi, dpi, "10,16 mm",
                            " 5,08 mm", "10,85 mm", " 5,89 mm"}));
    EXPECT_EQ(Texte(dialog, 1),
              (QStringList {"297 mm", "210 mm", "286 mm", "189 mm", dpi, dpi,
                            QString::fromLatin1(GetParam().QuerOben), " 5,08 mm",
                            QString::fromLatin1(GetParam().QuerUnten), " 5,93 mm"}));
    // The printer's orientation is as it was.
    EXPECT_EQ(drucker->Orientation(), poLandscape);
    // Choosing in the box makes that printer the program's.
    dialog.CBDrucker->setCurrentIndex(1);
    // This box keeps the driver's order, Zweiter before Erster, so index 1 is a real change. In a
    // sorted list it would be the printer already chosen.
    EXPECT_EQ(drucker->PrinterName(), QStringLiteral("Erster"));
    TDlgPrinterInfo::ShowModalHook = [](TDlgPrinterInfo &) {
        return 1;
    };
    EXPECT_TRUE(dialog.Execute());
    TDlgPrinterInfo::ShowModalHook = {};
}

// Turned, the height leaves 209.97 - 189 - 5.08 = 15.89 mm on the side opposite the offset; the
// rotation decides which of the two is on top.
INSTANTIATE_TEST_SUITE_P(Rotations,
                         PrinterInfoTest,
                         ::testing::Values(InfoFall {270, " 5,08 mm", "15,89 mm"},
                                           InfoFall {90, "15,89 mm", " 5,08 mm"}));

TEST(PrinterInfo, TechnologyNames)
{
    const QStringList namen {"Plotter",       "Raster-Anzeige",   "Raster-Drucker",
                             "Raster-Camera", "Character Stream", "Metafile",
                             "Display File"};
    for (int i = 0; i < namen.size(); ++i)
        EXPECT_EQ(PrinterTechnologieName(i), namen[i]);
    // Numbers just outside 0 to 6 give an empty name.
    EXPECT_TRUE(PrinterTechnologieName(7).isEmpty());
    EXPECT_TRUE(PrinterTechnologieName(-1).isEmpty());
}

// Both pages list the installed printers sorted, the current one chosen; the answer becomes the
// program's printer.
TEST(SelectPrinterDlg, BothPagesAnswerWithTheChosenPrinter)
{
    QTemporaryDir ordner;
    auto drucker = AttrappenDrucker(ordner, 90);
    TDlgSelectPrinter dialog(*drucker);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Bevozugter Drucker nicht gefunden!"));
    QStringList gezeigt;
    TDlgSelectPrinter::ShowModalHook = [&gezeigt](TDlgSelectPrinter &d) {
        // Recorded before the index changes, so it shows the preselection. The box is sorted here,
        // hence Erster at index 0 although Zweiter is current.
        gezeigt = {d.Seiten->currentWidget()->objectName(), d.CBDrucker->currentText(),
                   d.CBDrucker->itemText(0), d.CBDrucker->itemText(1)};
        d.CBDrucker->setCurrentIndex(0);
        return 1;
    };
    EXPECT_EQ(dialog.Execute(QStringLiteral("Verschwunden <b>")), QStringLiteral("Erster"));
    EXPECT_EQ(gezeigt, (QStringList {"Layout", "Zweiter", "Erster", "Zweiter"}));
    EXPECT_EQ(dialog.TxtDruckerName->text(), QStringLiteral("\"Verschwunden <b>\""));
    EXPECT_EQ(drucker->PrinterName(), QStringLiteral("Erster"));

    TDlgSelectPrinter::ShowModalHook = [&gezeigt](TDlgSelectPrinter &d) {
        gezeigt = {d.Seiten->currentWidget()->objectName(), d.CBDrucker->currentText()};
        d.CBDrucker->setCurrentIndex(1);
        return 1;
    };
    // Without a missing printer's name the other page shows. The same dialog is used again and
    // must now start from Erster, the answer of the first run.
    EXPECT_EQ(dialog.Execute(), QStringLiteral("Zweiter"));
    EXPECT_EQ(gezeigt, (QStringList {"Vorlage", "Erster"}));
    EXPECT_EQ(drucker->PrinterName(), QStringLiteral("Zweiter"));
    // The hook refers to the local gezeigt and must not outlive this test.
    TDlgSelectPrinter::ShowModalHook = {};
}

} // namespace
} // namespace opv
