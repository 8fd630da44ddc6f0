// Pictures of the name days, bookings, schedules, places, zodiac and languages dialogs, and the
// runs of the places and name days dialogs as text (make artifacts).
#include "DatenDlgTestSupport.h"
#include "base/AnsiCodec.h"
#include "base/MyIniFile.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "base/SortList.h"
#include "calendar/OPV_Namenstage.h"
#include "calendar/OPV_Sternzeichen.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "dialogs/data/ETerminEingaben.h"
#include "dialogs/data/OPV_NamenstageDlg.h"
#include "dialogs/data/OPV_OrtslagenDlg.h"
#include "dialogs/data/OPV_PersZeitplanDlg.h"
#include "dialogs/data/OPV_ResBelegungenDlg.h"
#include "dialogs/data/OPV_SZeichenSymbsDlg.h"
#include "dialogs/data/OPV_SprachenDlg.h"
#include "dialogs/data/OPV_SternzeichenDlg.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

// Gives an empty array when the file cannot be opened, so a missing resource raises no error here;
// it shows up later, as an empty input to the test that put it in its folder.
QByteArray Resource(const char *Name)
{
    QFile file(QStringLiteral(OPV_SHARED_RESOURCES "/") + QString::fromLatin1(Name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class OrteNamenArtifactTest : public ::testing::Test
{
protected:
    // A skip raised in SetUp keeps the test body from running, so without an artifacts folder no
    // dialog is built and Ordner is not used as a path.
    void SetUp() override
    {
        Ordner = test::ArtifactsFolder();
        if (Ordner.isEmpty())
            GTEST_SKIP() << "pictures only with OPV_ARTIFACTS_DIR";
        Ordner += QStringLiteral("/data-dialogs");
        QDir().mkpath(Ordner);
    }
    // The default QSize is invalid (-1 by -1), and the dialog then keeps the size it gives itself.
    // Failures are EXPECTs, so the test goes on to its remaining pictures.
    void Speichere(QWidget &Fenster, const char *Name, QSize Groesse = {})
    {
        if (Groesse.isValid())
            Fenster.resize(Groesse);
        Fenster.show();
        // Handling one event can post others, such as a layout followed by a repaint; several
        // rounds let the window settle before it is grabbed.
        for (int i = 0; i < 3; ++i)
            QApplication::processEvents();
        const QImage bild = Fenster.grab().toImage();
        EXPECT_FALSE(bild.isNull());
        EXPECT_TRUE(bild.save(QDir(Ordner).filePath(QString::fromLatin1(Name))));
    }
    // A failed ASSERT leaves only this helper, not the test that called it, so the cleanup at the
    // end of the calling test still runs.
    void SchreibeText(const char *Name, const QByteArray &Bytes)
    {
        QFile file(QDir(Ordner).filePath(QString::fromLatin1(Name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }

    test::TDatenDlgUmgebung Umgebung; // now: Monday 15 June 2026
    QString Ordner;
};

TEST_F(OrteNamenArtifactTest, Places)
{
    Umgebung.Ordner.Put(QStringLiteral("Orte.txt"), Resource("Orte.txt"));
    // Must outlive the open options: SchliesseOptionen runs at the end of the test, before this
    // folder is removed with its file.
    QTemporaryDir optionen;
    OeffneOptionen(optionen.filePath(QStringLiteral("OPV.opt")));
    SetzeOrtslage({QStringLiteral("München"), -11.567, 48.133, 0});
    {
        // The dialog lives in a block of its own, so it is closed and destroyed before the places
        // file is read back below.
        TDlgOrtslagen dialog;
        ASSERT_TRUE(dialog.Starte());
        Speichere(dialog, "ortslagen.png");
        // Name, degrees and minutes of latitude, degrees and minutes of longitude, west or not,
        // hours. The second entry, 69, 39, 18, 57, false, -1, becomes the row
        // "Tromsø=69,39|18,57Ö-01" that is looked up after the loop.
        const TOrtsDaten orte[] = {
            {QStringLiteral("Muenchen"), 48, 8, 11, 34, false, 0},
            {QStringLiteral("Tromsø"), 69, 39, 18, 57, false, -1},
            {QStringLiteral("Westdorf"), 52, 0, 10, 5, true, 2},
        };
        for (const TOrtsDaten &ort : orte) {
            dialog.BtnNeu->click();
            dialog.EdtName->setText(ort.Name);
            dialog.IIBreiteG->SetValue(ort.BreiteG);
            dialog.IIBreiteM->SetValue(ort.BreiteM);
            dialog.IILaengeG->SetValue(ort.LaengeG);
            dialog.IILaengeM->SetValue(ort.LaengeM);
            (ort.West ? dialog.RBWestlLaenge : dialog.RBOestlLaenge)->setChecked(true);
            dialog.IIStunden->SetValue(ort.Stunden);
            dialog.BtnOK->click();
        }
        // The row is found by its whole text, since its position depends on the other places in
        // the list. Without a match indexOf gives -1, which leaves no row current when the dialog
        // is closed.
        dialog.LBOrte->setCurrentRow(
            int(dialog.Zeilen().indexOf(QStringLiteral("Tromsø=69,39|18,57Ö-01"))));
        dialog.BtnSchliessen->click();
    }
    // The file as written (Windows-1252), then what the options' section got, in the same code.
    QByteArray ablauf = Umgebung.Ordner.Get(QStringLiteral("Orte.txt"));
    QString lage = QStringLiteral("Lage\r\n");
    for (const char *schluessel : {"Ort", "Breite", "Länge", "Offset"})
        lage += QString::fromUtf8(schluessel) + QLatin1Char('=')
            + OptionenDatei()->ReadString(QStringLiteral("Lage"), QString::fromUtf8(schluessel), {})
            + QStringLiteral("\r\n");
    ablauf += StringToAnsi(lage);
    SchreibeText("orte-ablauf.txt", ablauf);
    // The options and the location are shared by the whole process, so both are put back for the
    // tests that follow.
    SchliesseOptionen();
    SetzeStandardOrtslage();
}

TEST_F(OrteNamenArtifactTest, NameDays)
{
    Umgebung.Ordner.Put(QStringLiteral("Namenstage.pvd4"), Resource("Namenstage.pvd4"));
    ASSERT_TRUE(Namenstage().Read());
    TDlgNamenstage dialog;
    dialog.Starte();
    // Months count from 1 and the box from 0, so January is item 0. The change handler is called
    // by hand, so the choice does not depend on SetValue reporting it.
    const auto waehle = [&](int Tag, int Monat) {
        dialog.CBMonat->SetItemIndex(Monat - 1);
        dialog.IITag->SetValue(Tag);
        dialog.IITag->OnChangeValue(dialog.IITag);
    };
    // Reads the shared name days, not the dialog's list, so the text shows what the dialog has
    // really stored: one line per name, its FIndex first.
    const auto tag = [](uint16_t T, uint16_t M) {
        TStrings namen;
        Namenstage().FillStrings(namen, T, M);
        QString text;
        for (int32_t i = 0; i < namen.Count(); ++i)
            text += QStringLiteral("  %1 %2\n")
                        .arg(static_cast<TNamenstag *>(namen.Objects(i))->FIndex)
                        .arg(namen.Strings(i));
        return text;
    };
    QString ablauf;
    waehle(6, 1);
    dialog.LBNamenstage->setCurrentRow(2);
    dialog.BtnMoveTop->Click();
    Speichere(dialog, "namenstage.png");
    // Leaving the day comes before reading it: the text then records the order of 6 January as it
    // stands once the dialog shows another day.
    waehle(7, 1);
    ablauf += QStringLiteral("6. Januar, Balthasar an den Anfang, dann der 7. Januar gewählt:\n")
        + tag(6, 1);
    waehle(6, 1);
    // The row relies on the move above: with the third name now on top, the one that was first
    // stands in row 1.
    dialog.LBNamenstage->setCurrentRow(1);
    test::TMeldungen meldungen;
    dialog.BtnLoeschen->click();
    dialog.BtnNeu->click();
    dialog.EdtName->setText(QStringLiteral("Testname"));
    dialog.BtnOK->click();
    ablauf += QStringLiteral("Kaspar gelöscht, \"Testname\" neu:\n") + tag(6, 1);
    waehle(31, 1);
    // Only the month changes here, without waehle, so the day is still 31 when February is chosen.
    // The text records the day and month the dialog settles on.
    dialog.CBMonat->SetItemIndex(1);
    ablauf += QStringLiteral("31. Januar, dann \"Februar\" gewählt: der %1.%2. wird gezeigt\n")
                  .arg(dialog.Tag())
                  .arg(dialog.Monat());
    SchreibeText("namenstage-ablauf.txt", ablauf.toUtf8());
    // Read filled the shared collection, which outlives this test.
    Namenstage().Clear();
}

// Bookings and schedules of a small club with a past entry in grey.
TEST_F(OrteNamenArtifactTest, BookingsAndSchedules)
{
    auto *saal = new TRessource(StandardGruppe());
    saal->FName = QStringLiteral("Gemeindesaal");
    Ressourcen().AddInfo(saal);
    auto *anna = new TPersonInfo(StandardGruppe());
    anna->FVorname = QStringLiteral("Anna");
    anna->FNachname = QStringLiteral("Berg");
    Personen().AddPerson(anna);
    auto *dienst = new TTerminArt(StandardGruppe());
    dienst->FName = QStringLiteral("Frühdienst");
    TerminArten().AddInfo(dienst);
    // One table feeds both lists, giving three bookings and three schedules with the same texts
    // and times. With the clock at 15 June 2026, the first entry is over and the other two lie
    // ahead.
    const struct
    {
        const char *Text;
        TDateTime Beginn, Ende;
        bool Ganztaegig;
    } eintraege[] = {
        {"Chorprobe", Am(2026, 6, 10, 19), Am(2026, 6, 10, 21), false},
        {"Sommerfest", Am(2026, 6, 27), Am(2026, 6, 28), true},
        {"Vorstandssitzung", Am(2026, 7, 2, 18, 30), Am(2026, 7, 2, 20), false},
    };
    for (const auto &e : eintraege) {
        auto *b = new TResBelegung(StandardGruppe());
        b->FText = QString::fromUtf8(e.Text);
        b->FRessource = saal;
        b->FPerson = anna;
        b->FBeginn = e.Beginn;
        b->FEnde = e.Ende;
        b->FGanztaegig = e.Ganztaegig;
        ResBelegungen().AddInfo(b);
        auto *p = new TPersZeitplan(StandardGruppe());
        p->FText = QString::fromUtf8(e.Text);
        p->FTerminArt = dienst;
        p->FPerson = anna;
        p->FBeginn = e.Beginn;
        p->FEnde = e.Ende;
        p->FGanztaegig = e.Ganztaegig;
        p->FVerwFarbe = true;
        p->FFarbe = 0xFF3C8CDC;
        PersZeitplaene().AddInfo(p);
    }
    {
        TDlgResBelegungen dialog;
        dialog.Starte(StandardGruppe());
        dialog.LBListe->setCurrentRow(1);
        Speichere(dialog, "res-belegungen.png");
    }
    TDlgPersZeitplan dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->setCurrentRow(2);
    Speichere(dialog, "pers-zeitplan.png");
}

TEST_F(OrteNamenArtifactTest, ZodiacSigns)
{
    StandardSternzeichen();
    {
        TDlgSternzeichen dialog;
        dialog.Starte();
        dialog.LBListe->setCurrentRow(3);
        Speichere(dialog, "sternzeichen.png");
    }
    TDlgSZeichenSymbs dialog(SZSchriftart(), SZSymbole(), SZSymbStart());
    Speichere(dialog, "sternzeichen-symbole.png");
}

// Three month languages in two rows, the weekdays in German and English on one.
TEST_F(OrteNamenArtifactTest, Languages)
{
    // A copy, not a reference: the current date is global, is changed for the picture and is
    // restored from this copy at the end.
    const TCurrentDate alt = CurrentDate();
    CurrentDate().Month = 6;
    CurrentDate().DayOfWeek = 1;
    TSprachenInfo monate;
    // The count says how many leading entries of siSprache are in use: three here, two for the
    // weekdays; the zeros only fill up the array.
    monate.siSprachen = 3;
    monate.siSprache = {SpracheDeutsch, SpracheEnglisch, 4, 0, 0, 0, 0, 0};
    monate.siZeilen = 2;
    monate.siTrenner = QStringLiteral(" / ");
    TSprachenInfo tage;
    tage.siSprachen = 2;
    tage.siSprache = {SpracheDeutsch, SpracheEnglisch, 0, 0, 0, 0, 0, 0};
    tage.siTrenner = QStringLiteral(" - ");
    TDlgSprachen dialog(monate, tage);
    Speichere(dialog, "sprachen.png");
    CurrentDate() = alt;
}

} // namespace
} // namespace opv
