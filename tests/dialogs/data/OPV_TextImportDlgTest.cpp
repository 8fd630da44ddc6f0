#include "dialogs/data/OPV_TextImportDlg.h"

#include "DatenDlgTestSupport.h"
#include "calendar/OPV_TermineEinzel.h"
#include "controls/OrvControls.h"
#include "dialogs/data/OPV_Frame_TerminFilter.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

const QString FesteBreite = QStringLiteral("Betreff       Beginn\r\n"
                                           "Arzt          01.03.2027 10:00\r\n"
                                           "Kino          02.03.2027 20:15\r\n");

class TextImportDlgTest : public ::testing::Test
{
protected:
    void ZeigeFesteBreite()
    {
        Wizard.resize(820, 620);
        Wizard.show();
        Wizard.Lade(StandardGruppe(), FesteBreite);
        ASSERT_TRUE(Wizard.RBFesteBreite->isChecked());
        Wizard.BtnWeiter->click();
        ASSERT_EQ(Wizard.Seite(), 1);
        QApplication::processEvents();
    }
    // A click at the column's place in the view.
    QPoint Bei(int32_t Spalte) const
    {
        const TFesteBreiteAnsicht &a = *Wizard.PBFesteBreite;
        return {a.XVonUmbruch(Spalte), a.LinealHoehe() + 20};
    }
    std::vector<int32_t> Umbrueche() const { return Wizard.PBFesteBreite->Umbrueche(); }

    test::TDatenDlgUmgebung Umgebung;
    test::TMeldungen Meldungen;
    TFrmTextImport Wizard;
};

// The breaks found ("Arzt" and "Kino" end before column 15, the date before 26); a click adds
// one, a drag stays between the neighbours, a double click deletes the break under it, which its
// first click pressed; a double click without that press deletes nothing.
TEST_F(TextImportDlgTest, BreaksOfTheFixedWidthView)
{
    ZeigeFesteBreite();
    QWidget *flaeche = Wizard.PBFesteBreite->viewport();
    const auto doppelklick = [&](int32_t spalte) {
        QMouseEvent doppel(QEvent::MouseButtonDblClick, Bei(spalte),
                           flaeche->mapToGlobal(Bei(spalte)), Qt::LeftButton, Qt::LeftButton,
                           Qt::NoModifier);
        QApplication::sendEvent(flaeche, &doppel);
    };
    EXPECT_EQ(Umbrueche(), (std::vector<int32_t> {14, 25}));
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, Bei(6));
    EXPECT_EQ(Umbrueche(), (std::vector<int32_t> {6, 14, 25}));
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, Bei(20));
    EXPECT_EQ(Umbrueche(), (std::vector<int32_t> {6, 14, 20, 25}));
    // Dragging 20 to the right stops one column before 25.
    QTest::mousePress(flaeche, Qt::LeftButton, {}, Bei(20));
    QTest::mouseMove(flaeche, Bei(40));
    QTest::mouseRelease(flaeche, Qt::LeftButton, {}, Bei(40));
    EXPECT_EQ(Umbrueche(), (std::vector<int32_t> {6, 14, 24, 25}));
    EXPECT_EQ(Wizard.PBFesteBreite->ZuletztGedrueckt(), 2);
    // The last pressed break is 24; a double click on column 6 alone leaves both.
    doppelklick(6);
    EXPECT_EQ(Umbrueche(), (std::vector<int32_t> {6, 14, 24, 25}));
    // A double click as the platform sends it: a click, then the double click.
    QTest::mouseClick(flaeche, Qt::LeftButton, {}, Bei(24));
    doppelklick(24);
    EXPECT_EQ(Umbrueche(), (std::vector<int32_t> {6, 14, 25}));
    EXPECT_EQ(Wizard.PBFesteBreite->ZuletztGedrueckt(), -1);
    // Again at the same place: the break is gone, nothing more goes.
    doppelklick(14);
    EXPECT_EQ(Umbrueche(), (std::vector<int32_t> {6, 14, 25}));
    // The preview takes the fields between the breaks.
    Wizard.BtnWeiter->click();
    EXPECT_EQ(Wizard.FeldNamen(),
              (QStringList {QStringLiteral("Betref"), QStringLiteral("f"), QStringLiteral("Beginn"),
                            QString()}));
}

// Page by page: the delimited preview follows the separator and qualifier at once, the names
// can be edited and are offered as sources, and going back and forth parses anew.
TEST_F(TextImportDlgTest, PagesSeparatorsNamesAndSources)
{
    Wizard.Lade(StandardGruppe(),
                QStringLiteral("\"Betreff\",\"Beginnt am\",\"Endet am\"\r\n"
                               "\"Kino\",02.03.2027,02.03.2027\r\n"
                               "\"Arzt, Praxis\",01.03.2027,01.03.2027\r\n"));
    EXPECT_TRUE(Wizard.RBKomma->isChecked());
    EXPECT_FALSE(Wizard.BtnZurueck->isEnabled());
    Wizard.BtnWeiter->click();
    ASSERT_EQ(Wizard.Seite(), 2);
    EXPECT_EQ(Wizard.SGVorschau->columnCount(), 3);
    EXPECT_EQ(Wizard.SGVorschau->horizontalHeaderItem(0)->text(), QStringLiteral("\"Betreff\""));
    Wizard.RBAnfuehrung->click();
    EXPECT_EQ(Wizard.SGVorschau->horizontalHeaderItem(0)->text(), QStringLiteral("Betreff"));
    EXPECT_EQ(Wizard.SGVorschau->item(1, 0)->text(), QStringLiteral("Arzt, Praxis"));
    // Typing another separator selects "Anderes:"; emptying the edit leaves none.
    QTest::keyClicks(Wizard.EdtTrennAnderes, QStringLiteral(";"));
    EXPECT_TRUE(Wizard.RBTrennAnderes->isChecked());
    EXPECT_EQ(Wizard.SGVorschau->columnCount(), 1);
    QTest::keyClick(Wizard.EdtTrennAnderes, Qt::Key_Backspace);
    EXPECT_FALSE(Wizard.RBTrennAnderes->isChecked());
    EXPECT_TRUE(Wizard.Format().Separator.isNull());
    Wizard.RBKomma->click();
    Wizard.BtnWeiter->click();
    ASSERT_EQ(Wizard.Seite(), 3);
    EXPECT_TRUE(Wizard.SGFeldNamen->selectionModel()->isColumnSelected(0, {}));
    EXPECT_EQ(Wizard.EdtFeldName->text(), QStringLiteral("Betreff"));
    Wizard.SGFeldNamen->horizontalHeader()->sectionClicked(2);
    Wizard.EdtFeldName->setText(QStringLiteral("Ende"));
    emit Wizard.EdtFeldName->editingFinished();
    Wizard.BtnWeiter->click();
    ASSERT_EQ(Wizard.Seite(), 4);
    EXPECT_EQ(Wizard.CBText1->currentText(), QStringLiteral("Betreff"));
    EXPECT_EQ(Wizard.CBBeginnAm->currentText(), QStringLiteral("Beginnt am"));
    EXPECT_TRUE(Wizard.RBEnde1->isChecked());
    EXPECT_EQ(Wizard.CBEnde->currentText(), QStringLiteral("Ende"));
    EXPECT_FALSE(Wizard.CBEndeAm->isEnabled());
    EXPECT_TRUE(Wizard.BtnWeiter->isEnabled());
    Wizard.CBText1->setCurrentIndex(0);
    EXPECT_FALSE(Wizard.BtnWeiter->isEnabled());
    EXPECT_FALSE(Wizard.CBText2->isEnabled());
    Wizard.CBText1->setCurrentIndex(1);
    Wizard.BtnWeiter->click();
    ASSERT_EQ(Wizard.Seite(), 5);
    EXPECT_EQ(ETermineImport().Count(), 2);
    EXPECT_EQ(Wizard.FraTerminFilter->LBTermine->count(), 2);
    // Unchecking both leaves nothing to import.
    Wizard.FraTerminFilter->LBTermine->item(0)->setCheckState(Qt::Unchecked);
    Wizard.FraTerminFilter->LBTermine->item(1)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Wizard.BtnWeiter->isEnabled());
    Wizard.BtnZurueck->click();
    EXPECT_EQ(Wizard.BtnWeiter->text(), QStringLiteral("&Weiter"));
    EXPECT_TRUE(Wizard.BtnWeiter->isEnabled());
    Wizard.BtnWeiter->click(); // parsed anew: checked again
    Wizard.FraTerminFilter->LBTermine->item(1)->setCheckState(Qt::Unchecked);
    Wizard.BtnWeiter->click();
    EXPECT_EQ(Wizard.result(), QDialog::Accepted);
    EXPECT_EQ(Wizard.Importiere(), 1);
    ASSERT_EQ(ETermine().Count(), 1);
    EXPECT_EQ(ETermine().GetInfo(0)->FText, QStringLiteral("Arzt, Praxis"));
    EXPECT_EQ(ETermineImport().Count(), 0);
}

// A quotation mark inside an unquoted text, with the double quote chosen as qualifier on the
// separator page: the preview keeps a row per line and every line is imported.
TEST_F(TextImportDlgTest, AQuoteInsideATextKeepsEveryLine)
{
    Wizard.Lade(StandardGruppe(),
                QStringLiteral("Betreff;Beginnt am;Beginnt um;Endet am;Endet um\r\n"
                               "Monitor 24\" kaufen;01.07.2027;10:00;01.07.2027;11:00\r\n"
                               "\"Treffen; Verein\";03.07.2027;18:00;03.07.2027;20:00\r\n"
                               "Kabel 3\" und 5\";04.07.2027;08:00;04.07.2027;08:15\r\n"
                               "Zug buchen;05.07.2027;12:00;05.07.2027;12:30\r\n"));
    auto *weiter = test::Kind<QPushButton>(Wizard, "BtnWeiter");
    ASSERT_TRUE(test::Kind<TMyRadioButton>(Wizard, "RBSemikolon")->isChecked());
    weiter->click();
    test::Kind<TMyRadioButton>(Wizard, "RBAnfuehrung")->click();
    auto *vorschau = test::Kind<QTableWidget>(Wizard, "SGVorschau");
    ASSERT_EQ(vorschau->rowCount(), 4);
    EXPECT_EQ(vorschau->columnCount(), 5);
    EXPECT_EQ(vorschau->item(0, 0)->text(), QStringLiteral("Monitor 24\" kaufen"));
    EXPECT_EQ(vorschau->item(1, 0)->text(), QStringLiteral("Treffen; Verein"));
    EXPECT_EQ(vorschau->item(3, 4)->text(), QStringLiteral("12:30"));
    weiter->click(); // names
    weiter->click(); // sources, all preselected
    ASSERT_TRUE(weiter->isEnabled());
    weiter->click();
    ASSERT_EQ(Wizard.Seite(), 5);
    weiter->click();
    EXPECT_EQ(Wizard.Importiere(), 4);
    QStringList texte;
    for (int32_t i = 0; i < ETermine().Count(); ++i)
        texte << ETermine().GetInfo(i)->FText;
    EXPECT_EQ(
        texte,
        (QStringList {QStringLiteral("Monitor 24\" kaufen"), QStringLiteral("Treffen; Verein"),
                      QStringLiteral("Kabel 3\" und 5\""), QStringLiteral("Zug buchen")}));
    EXPECT_NEAR(ETermine().GetInfo(3)->FEnde, test::Am(2027, 7, 5, 12, 30), 1e-9);
}

// A file that cannot be read is told in German and another may be chosen; cancelling that
// choice ends the import and changes nothing.
TEST_F(TextImportDlgTest, AnUnreadableFileChangesNothing)
{
    int gefragt = 0;
    SetDateiWahl([&gefragt](QWidget *, const TDateiAuswahl &Auswahl) {
        ++gefragt;
        EXPECT_EQ(Auswahl.Filter, QStringLiteral("Text-Dateien (*.txt)|*.txt|Alle Dateien|*.*"));
        return QString();
    });
    EXPECT_FALSE(TFrmTextImport::Execute(StandardGruppe(),
                                         Umgebung.Ordner.Path(QStringLiteral("fehlt.txt"))));
    ASSERT_EQ(Meldungen.Texte.size(), 1);
    EXPECT_TRUE(Meldungen.Texte[0].contains(QStringLiteral("kann nicht gelesen werden")));
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(ETermine().Count(), 0);
}

} // namespace
} // namespace opv
