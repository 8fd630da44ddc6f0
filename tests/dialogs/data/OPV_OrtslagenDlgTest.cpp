// The places dialog driven by object name: adding, changing and deleting places writes the file
// at once; "&Schließen" makes the shown place the program's; refusals keep the edit.
#include "dialogs/data/OPV_OrtslagenDlg.h"

#include "DatenDlgTestSupport.h"
#include "base/AnsiCodec.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "support/VollerOrdner.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

QByteArray GeteilteOrte()
{
    QFile file(QStringLiteral(OPV_SHARED_RESOURCES "/Orte.txt"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The program's place for the life of the object, then Kassel's again.
class TOrtBleibt
{
public:
    TOrtBleibt() { SetzeStandardOrtslage(); }
    ~TOrtBleibt() { SetzeStandardOrtslage(); }
};

class OrtslagenDlgTest : public ::testing::Test
{
protected:
    void Trage(TDlgOrtslagen &Dialog, const TOrtsDaten &Ort, bool Neu = true)
    {
        (Neu ? Dialog.BtnNeu : Dialog.BtnAendern)->click();
        Dialog.EdtName->setText(Ort.Name);
        Dialog.IIBreiteG->SetValue(Ort.BreiteG);
        Dialog.IIBreiteM->SetValue(Ort.BreiteM);
        Dialog.IILaengeG->SetValue(Ort.LaengeG);
        Dialog.IILaengeM->SetValue(Ort.LaengeM);
        (Ort.West ? Dialog.RBWestlLaenge : Dialog.RBOestlLaenge)->setChecked(true);
        Dialog.IIStunden->SetValue(Ort.Stunden);
        Dialog.BtnOK->click();
    }
    QByteArray Datei() const { return Umgebung.Ordner.Get(QStringLiteral("Orte.txt")); }

    test::TDatenDlgUmgebung Umgebung;
    test::TMeldungen Meldungen;
    TOrtBleibt Ort;
};

// Without a place file only the message shows; the program's place stays.
TEST_F(OrtslagenDlgTest, WithoutAFileOnlyTheMessageShows)
{
    bool gezeigt = false;
    test::BeiDialog([&](QDialog *) { gezeigt = true; });
    EXPECT_TRUE(TDlgOrtslagen::Execute());
    EXPECT_FALSE(gezeigt);
    ASSERT_EQ(Meldungen.Texte.size(), 1);
    EXPECT_TRUE(Meldungen.Texte[0].startsWith(
        QStringLiteral("Die Datei (Orte.txt) mit den Ortsname und -lagedaten\nkann nicht im "
                       "Verzeichis \"")));
    EXPECT_EQ(Optionen().Ort, QStringLiteral("Kassel"));
}

// The program's list comes from the shared folder when the data folder has none; a list the
// user has is never replaced. It opens on the program's place.
TEST_F(OrtslagenDlgTest, ShippedListIsCopiedOnlyWhenMissing)
{
    const QString geteilt = SharedFolder() + QStringLiteral("Orte.txt");
    QDir().mkpath(SharedFolder());
    {
        QFile file(geteilt);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GeteilteOrte());
    }
    TDlgOrtslagen dialog;
    ASSERT_TRUE(dialog.Starte());
    EXPECT_EQ(Datei(), GeteilteOrte());
    EXPECT_EQ(dialog.EdtName->text(), QStringLiteral("Kassel"));
    EXPECT_EQ(dialog.LBOrte->currentItem()->text(), QStringLiteral("Kassel"));
    EXPECT_EQ(dialog.LBOrte->count(), 52);

    Umgebung.Ordner.Put(QStringLiteral("Orte.txt"), "Eigen=10,00|10,00W+00\r\n");
    TDlgOrtslagen eigener;
    ASSERT_TRUE(eigener.Starte());
    EXPECT_EQ(eigener.Zeilen(), QStringList {QStringLiteral("Eigen=10,00|10,00W+00")});
    EXPECT_EQ(eigener.LBOrte->currentRow(), -1);
    QFile::remove(geteilt);
}

// Places added in any order stand sorted and the file is written after each; "&Schließen" on
// Tromsø makes it the program's place and writes the section "Lage".
TEST_F(OrtslagenDlgTest, AddedPlacesAreWrittenAndClosingTakesTheShownOne)
{
    Umgebung.Ordner.Put(QStringLiteral("Orte.txt"), GeteilteOrte());
    QTemporaryDir optionen;
    OeffneOptionen(optionen.filePath(QStringLiteral("OPV.opt")));
    {
        TDlgOrtslagen dialog;
        ASSERT_TRUE(dialog.Starte());
        Trage(dialog, {QStringLiteral("Muenchen"), 48, 8, 11, 34, false, 0});
        Trage(dialog, {QStringLiteral("Tromsø"), 69, 39, 18, 57, false, -1});
        const QByteArray zwischen = Datei();
        Trage(dialog, {QStringLiteral("Westdorf"), 52, 0, 10, 5, true, 2});
        EXPECT_FALSE(dialog.EditMode());
        EXPECT_EQ(dialog.EdtName->text(), QStringLiteral("Westdorf"));
        EXPECT_TRUE(Datei().contains(StringToAnsi(QStringLiteral("Muenchen=48,08|11,34Ö+00\r\n"))));
        EXPECT_TRUE(zwischen.contains(StringToAnsi(QStringLiteral("Tromsø=69,39|18,57Ö-01\r\n"))));
        EXPECT_TRUE(Datei().contains("Westdorf=52,00|10,05W+02\r\n"));
        QStringList sortiert = dialog.Zeilen();
        OrteSortieren(sortiert);
        EXPECT_EQ(sortiert, dialog.Zeilen());
        EXPECT_EQ(Datei().size(), GeteilteOrte().size() + 26 + 24 + 26);
        dialog.LBOrte->setCurrentRow(
            int(dialog.Zeilen().indexOf(QStringLiteral("Tromsø=69,39|18,57Ö-01"))));
        dialog.BtnSchliessen->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_EQ(Optionen().Ort, QStringLiteral("Tromsø"));
    EXPECT_DOUBLE_EQ(Optionen().Breite, 69 + 39 / 60.0);
    EXPECT_DOUBLE_EQ(Optionen().Laenge, -(18 + 57 / 60.0));
    EXPECT_DOUBLE_EQ(Optionen().Offset, -1);
    TMyMemIniFile *datei = OptionenDatei();
    ASSERT_NE(datei, nullptr);
    EXPECT_EQ(datei->ReadString(QStringLiteral("Lage"), QStringLiteral("Ort"), {}),
              QStringLiteral("Tromsø"));
    EXPECT_DOUBLE_EQ(datei->ReadFloat(QStringLiteral("Lage"), QStringLiteral("Länge"), 0),
                     -(18 + 57 / 60.0));
    EXPECT_DOUBLE_EQ(datei->ReadFloat(QStringLiteral("Lage"), QStringLiteral("Offset"), 0), -1);
    SchliesseOptionen();
    EXPECT_TRUE(Meldungen.Texte.isEmpty());
}

// West stores a positive longitude, east a negative one; latitudes go to 89 degrees.
TEST_F(OrtslagenDlgTest, WestIsPositiveAndLatitudesReachTheNorth)
{
    Umgebung.Ordner.Put(QStringLiteral("Orte.txt"), QByteArray());
    const struct
    {
        TOrtsDaten Ort;
        double Laenge;
    } faelle[] = {
        {{QStringLiteral("Reykjavík"), 64, 9, 21, 57, true, -1}, 21 + 57 / 60.0},
        {{QStringLiteral("Helsinki"), 60, 10, 24, 56, false, 1}, -(24 + 56 / 60.0)},
        {{QStringLiteral("Nordkap"), 89, 59, 0, 0, false, 0}, 0},
    };
    for (const auto &fall : faelle) {
        TDlgOrtslagen dialog;
        ASSERT_TRUE(dialog.Starte());
        EXPECT_EQ(dialog.IIBreiteG->Max(), 89);
        Trage(dialog, fall.Ort);
        EXPECT_EQ(dialog.PanelOrt(), fall.Ort);
        dialog.BtnSchliessen->click();
        EXPECT_EQ(Optionen().Ort, fall.Ort.Name);
        EXPECT_DOUBLE_EQ(Optionen().Laenge, fall.Laenge);
        EXPECT_DOUBLE_EQ(Optionen().Breite, fall.Ort.BreiteG + fall.Ort.BreiteM / 60.0);
    }
}

// An empty name and a name with "=" are refused with their messages; the edit stays open and
// the file unchanged.
TEST_F(OrtslagenDlgTest, NamesThatCannotComeBackAreRefused)
{
    Umgebung.Ordner.Put(QStringLiteral("Orte.txt"), "Kassel=51,19|09,29\xD6+00\r\n");
    const struct
    {
        const char *Name;
        const char *Meldung;
    } faelle[] = {
        {"   ", "Das Feld \"Name\" darf nicht leer sein!"},
        {"Bad=Ort", "Der Name eines Ortes darf kein \"=\" enthalten!\nBitte ändern Sie den Namen."},
    };
    for (const auto &fall : faelle) {
        Meldungen.Texte.clear();
        TDlgOrtslagen dialog;
        ASSERT_TRUE(dialog.Starte());
        Trage(dialog, {QString::fromUtf8(fall.Name), 1, 2, 3, 4, false, 0});
        EXPECT_TRUE(dialog.EditMode()) << fall.Name;
        EXPECT_FALSE(dialog.BtnSchliessen->isEnabled());
        EXPECT_FALSE(dialog.close());
        EXPECT_EQ(Meldungen.Texte, QStringList {QString::fromUtf8(fall.Meldung)});
        EXPECT_EQ(Datei(), QByteArray("Kassel=51,19|09,29\xD6+00\r\n"));
        dialog.BtnCancel->click();
        EXPECT_FALSE(dialog.EditMode());
        EXPECT_EQ(dialog.EdtName->text(), QStringLiteral("Kassel"));
    }
}

// Changing a place without changing anything keeps the file's bytes; deleting the last place
// leaves an empty list and panel, and closing then keeps the program's place.
TEST_F(OrtslagenDlgTest, UnchangedFileKeepsItsBytesAndAnEmptyPanelKeepsThePlace)
{
    Umgebung.Ordner.Put(QStringLiteral("Orte.txt"), GeteilteOrte());
    {
        TDlgOrtslagen dialog;
        ASSERT_TRUE(dialog.Starte());
        dialog.BtnAendern->click();
        dialog.BtnOK->click();
        EXPECT_EQ(Datei(), GeteilteOrte());
    }
    Umgebung.Ordner.Put(QStringLiteral("Orte.txt"), "Bonn=50,44|07,06\xD6+00\r\n");
    SetzeOrtslage({QStringLiteral("Bonn"), -7.1, 50.73, 0});
    TDlgOrtslagen dialog;
    ASSERT_TRUE(dialog.Starte());
    EXPECT_EQ(dialog.EdtName->text(), QStringLiteral("Bonn"));
    dialog.BtnLoeschen->click();
    EXPECT_EQ(Meldungen.Texte,
              QStringList {QStringLiteral("Soll der markierte Ort\n\"Bonn\"\nwirklich gelöscht "
                                          "werden?")});
    EXPECT_EQ(dialog.LBOrte->count(), 0);
    EXPECT_TRUE(dialog.EdtName->text().isEmpty());
    EXPECT_FALSE(dialog.RBOestlLaenge->isChecked() || dialog.RBWestlLaenge->isChecked());
    EXPECT_FALSE(dialog.BtnAendern->isEnabled());
    EXPECT_EQ(Datei(), QByteArray());
    dialog.BtnSchliessen->click();
    EXPECT_EQ(Optionen().Ort, QStringLiteral("Bonn"));
    EXPECT_DOUBLE_EQ(Optionen().Breite, 50.73);
}

class OrtslagenDlgVollTest : public OrtslagenDlgTest,
                             public ::testing::WithParamInterface<test::TVollArt>
{
};

// A place added while the data folder's disk is full: the message says so and why, the list of
// places stays as it was.
TEST_P(OrtslagenDlgVollTest, APlaceThatCannotBeWrittenIsToldAndTheListStays)
{
    test::TVollerOrdner ordner(GetParam());
    OPV_VOLLER_ORDNER_ODER_SKIP(ordner);
    const QString datenOrdner = Optionen().RootPath;
    Optionen().RootPath = ordner.Ordner();
    TDlgOrtslagen dialog;
    const test::TSchreibVersuch versuch
        = ordner.SchreibeVoll(QStringLiteral("Orte.txt"), "Bonn=50,44|07,06\xD6+00\r\n", [&] {
              EXPECT_TRUE(dialog.Starte());
              Trage(dialog, {QStringLiteral("Muenchen"), 48, 8, 11, 34, false, 0});
              return Meldungen.Texte.isEmpty();
          });
    Optionen().RootPath = datenOrdner;
    EXPECT_TRUE(versuch.Gemeldet);
    ASSERT_EQ(Meldungen.Texte.size(), 1);
    EXPECT_TRUE(Meldungen.Texte[0].startsWith(
        QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden!\nGrund: ")
            .arg(ordner.Pfad(QStringLiteral("Orte.txt")))))
        << Meldungen.Texte[0].toStdString();
}

INSTANTIATE_TEST_SUITE_P(VollerDatentraeger,
                         OrtslagenDlgVollTest,
                         ::testing::Values(test::TVollArt::Tmpfs, test::TVollArt::Dateigrenze));

// While a print package is open places are only shown, and closing keeps the program's place.
TEST_F(OrtslagenDlgTest, PrintPackageOnlyShows)
{
    Umgebung.Ordner.Put(QStringLiteral("Orte.txt"), GeteilteOrte());
    SetDruckdateiGeladen(true);
    TDlgOrtslagen dialog;
    ASSERT_TRUE(dialog.Starte());
    dialog.LBOrte->setCurrentRow(0);
    for (QPushButton *knopf : {dialog.BtnNeu, dialog.BtnAendern, dialog.BtnLoeschen}) {
        EXPECT_FALSE(knopf->isEnabled());
        knopf->click();
    }
    EXPECT_FALSE(dialog.EditMode());
    dialog.BtnSchliessen->click();
    EXPECT_EQ(Optionen().Ort, QStringLiteral("Kassel"));
    EXPECT_EQ(Datei(), GeteilteOrte());
}

} // namespace
} // namespace opv
