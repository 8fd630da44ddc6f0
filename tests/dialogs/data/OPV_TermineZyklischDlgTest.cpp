#include "dialogs/data/OPV_TermineZyklischDlg.h"

#include "DatenDlgTestSupport.h"
#include "controls/DateTimeEdit.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/OPV_ZTermineAusnahmenDlg.h"
#include "dialogs/data/TerminRegelSeiten.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

class TermineZyklischTest : public ::testing::Test
{
protected:
    test::TDatenDlgUmgebung Umgebung; // now: Monday 15 June 2026
    test::TMeldungen Meldungen;
};

// "Alle ? Tage ab dem ..." takes no count below 2, weeks take 1; the unit word of the other
// interval follows the kind.
TEST_F(TermineZyklischTest, TheCountOfDaysStartsAtTwo)
{
    TDlgTermineZyklisch dialog;
    dialog.Starte(StandardGruppe());
    dialog.BtnNeu->click();
    TTerminRegelSeiten &regel = *dialog.Regel;
    EXPECT_EQ(regel.IIAlleX->Value(), 1); // weeks, the collection's default
    EXPECT_EQ(dialog.LbZTAltIntervall->text(), QStringLiteral("Wochen"));
    regel.SetArt(ztaAlleXTage);
    EXPECT_EQ(regel.IIAlleX->Min(), 2);
    EXPECT_EQ(regel.IIAlleX->Value(), 2);
    EXPECT_EQ(dialog.Bearbeitet().FXValue, 2);
    EXPECT_EQ(dialog.LbZTAltIntervall->text(), QStringLiteral("Tage"));
    regel.SetArt(ztaAlleXWochen);
    EXPECT_EQ(regel.IIAlleX->Min(), 1);
    regel.IIAlleX->ValueDec();
    EXPECT_EQ(dialog.Bearbeitet().FXValue, 1);
    // The defaults of a new cyclic appointment.
    EXPECT_TRUE(dialog.CPAusgFT->Checked());
    EXPECT_EQ(dialog.IIAusgVorFT->Value(), -1);
    EXPECT_EQ(dialog.IIAusgAnFT->Value(), 1);
    EXPECT_TRUE(dialog.CBAusgFTArbFrei->isChecked());
    EXPECT_EQ(dialog.IIAltIntervall->Value(), 2);
    EXPECT_EQ(dialog.DTPAltAbDatum->Date(), Am(2026, 4, 1));
    // Only an empty text is refused.
    dialog.BtnOK->click();
    EXPECT_EQ(Meldungen.Texte,
              QStringList {QStringLiteral("Das Feld \"Name\" darf nicht leer sein!")});
    dialog.EdtText->setText(QStringLiteral("Papiertonne"));
    dialog.BtnOK->click();
    ASSERT_EQ(ZTermine().Count(), 1);
    EXPECT_EQ(dialog.LBListe->ItemText(0), QStringLiteral("Papiertonne"));
    EXPECT_EQ(ZTermine().Items(0)->FAltIntervall, 2);
}

TEST(ZTermineAusnahmen, ShiftTexts)
{
    struct Fall
    {
        int Wochentag;
        int Tage;
        const char *Text;
    };
    const Fall faelle[] = {{0, -2, "<-- Samstag"}, {6, 1, "--> Montag"},    {3, 0, ""},
                           {0, 6, "--> Sonntag"},  {0, -6, "<-- Dienstag"}, {5, -5, "<-- Montag"}};
    for (const Fall &fall : faelle)
        EXPECT_EQ(VerschiebungsText(fall.Wochentag, fall.Tage), QString::fromUtf8(fall.Text))
            << fall.Wochentag << " " << fall.Tage;
}

class ZTermineAusnahmenTest : public TermineZyklischTest
{
protected:
    // Every 7 days from Monday 5 January 2026, with the 12th moved to the 13th.
    void Fuelle(TZTerminInfo &info)
    {
        info.FText = QStringLiteral("Gelbe Tonne");
        info.FArt = ztaAlleXTage;
        info.FXValue = 7;
        info.FStartDatum = Am(2026, 1, 5);
        info.FAusgFT = false;
        auto *verschoben = new TAusgZTTag(Am(2026, 1, 12));
        verschoben->SetAltTag(Am(2026, 1, 13));
        info.FAusgTage.Add(verschoben);
    }
    int Zeile(const TDlgZTermineAusnahmen &D, const QString &Anfang) const
    {
        for (int i = 0; i < D.CLBAusgTermine->count(); ++i)
            if (D.CLBAusgTermine->item(i)->text().startsWith(Anfang))
                return i;
        return -1;
    }
};

// The weekday rows: the shift input only with its box, the label naming the day reached.
TEST_F(ZTermineAusnahmenTest, WeekdayShiftsAndTheirLabels)
{
    TZTerminInfo info(StandardGruppe());
    Fuelle(info);
    TDlgZTermineAusnahmen dialog;
    dialog.Lade(info);
    EXPECT_TRUE(dialog.GBWochentage->isEnabled());
    EXPECT_FALSE(dialog.IIWochentag[0]->isEnabled());
    dialog.CBWochentag[0]->click();
    EXPECT_TRUE(dialog.IIWochentag[0]->isEnabled());
    dialog.IIWochentag[0]->SetValue(-1);
    dialog.IIWochentag[0]->ValueDec();
    EXPECT_EQ(dialog.LbWochentag[0]->text(), QStringLiteral("um            Tage: <-- Samstag"));
    EXPECT_EQ(dialog.Kopie().GetAusgWoTage(0), -2);
    EXPECT_EQ(dialog.LbWochentag[6]->text(), QStringLiteral("um            Tage: "));
}

// A moved day is listed ticked with its replacement; unticking it and then ticking a weekday box
// drops it at once, as the list is built anew from the ticked days.
TEST_F(ZTermineAusnahmenTest, UntickedDaysAreDroppedByTheNextRebuild)
{
    TZTerminInfo info(StandardGruppe());
    Fuelle(info);
    TDlgZTermineAusnahmen dialog;
    dialog.Lade(info);
    const int zeile = Zeile(dialog, QStringLiteral("12.01.2026"));
    ASSERT_GE(zeile, 0);
    QListWidgetItem *item = dialog.CLBAusgTermine->item(zeile);
    EXPECT_EQ(item->checkState(), Qt::Checked);
    EXPECT_TRUE(item->text().contains(QStringLiteral(" >> 13.01.2026")));
    item->setCheckState(Qt::Unchecked);
    dialog.CBWochentag[2]->click();
    EXPECT_EQ(dialog.Kopie().FAusgTage.Count(), 0);
    EXPECT_EQ(
        dialog.CLBAusgTermine->item(Zeile(dialog, QStringLiteral("12.01.2026")))->checkState(),
        Qt::Unchecked);
}

// Picking an earlier replacement for a ticked day shows " << " and reaches the appointment only
// with "Übernehmen".
TEST_F(ZTermineAusnahmenTest, AnEarlierReplacementDay)
{
    TZTerminInfo info(StandardGruppe());
    Fuelle(info);
    TDlgZTermineAusnahmen dialog;
    dialog.Lade(info);
    const int zeile = Zeile(dialog, QStringLiteral("19.01.2026"));
    ASSERT_GE(zeile, 0);
    dialog.CLBAusgTermine->setCurrentRow(zeile);
    EXPECT_FALSE(dialog.GBAusgewaehlt->isHidden());
    EXPECT_FALSE(dialog.GBAusgewaehlt->isEnabled());
    EXPECT_EQ(dialog.LbAm->text(), QStringLiteral("... am Montag, den 19.01.2026  verschiebt "));
    dialog.CLBAusgTermine->item(zeile)->setCheckState(Qt::Checked);
    EXPECT_TRUE(dialog.GBAusgewaehlt->isEnabled());
    dialog.SetErsatzTag(Am(2026, 1, 17));
    EXPECT_EQ(dialog.LbAuf->text(), QStringLiteral("sich auf Samstag, den:"));
    EXPECT_TRUE(
        dialog.CLBAusgTermine->item(zeile)->text().contains(QStringLiteral(" << 17.01.2026")));
    EXPECT_EQ(info.FAusgTage.Count(), 1);
    dialog.Uebernimm(info);
    ASSERT_EQ(info.FAusgTage.Count(), 2);
    EXPECT_EQ(info.FAusgTage.GetTermin(Am(2026, 1, 19)), Am(2026, 1, 17));
}

} // namespace
} // namespace opv
