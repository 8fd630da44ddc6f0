#include "dialogs/data/OPV_TermineWiederDlg.h"

#include "DatenDlgTestSupport.h"
#include "controls/DateTimeEdit.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/OPV_WTermineAusnahmenDlg.h"
#include "dialogs/data/TerminRegelSeiten.h"

#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

class TermineWiederTest : public ::testing::Test
{
protected:
    // A recurring appointment "Jeden 1. Freitag ab dem 03.07.2026", in the list and in edit mode.
    TWTerminInfo *Bearbeite()
    {
        auto *info = new TWTerminInfo(StandardGruppe());
        info->FText = QStringLiteral("Stammtisch");
        info->FArt = wtaJedenWoTag;
        info->FXValue = 1;
        info->FWTag = 5;
        info->FStartDatum = Am(2026, 7, 3);
        info->FZeitraum = true;
        info->FAbDatum = Am(2026, 3, 1);
        info->FBisDatum = Am(2026, 10, 31);
        WTermine().AddInfo(info);
        Dialog.Starte(StandardGruppe());
        Dialog.LBListe->setCurrentRow(0);
        Dialog.BtnAendern->click();
        return info;
    }

    test::TDatenDlgUmgebung Umgebung; // now: Monday 15 June 2026
    test::TMeldungen Meldungen;
    TDlgTermineWieder Dialog;
};

// The weekday and the start date go with a change of kind; the period of validity never
// changes with it; a weekday chosen for kind 0 moves the date within its week.
TEST_F(TermineWiederTest, KindChangesCarryWeekdayAndDate)
{
    Bearbeite();
    TTerminRegelSeiten &regel = *Dialog.Regel;
    const TWTerminInfo &w = Dialog.Bearbeitet();
    EXPECT_EQ(regel.Notebook2->currentWidget()->objectName(), QStringLiteral("JedenWoTag"));
    EXPECT_EQ(regel.CBJedenWoTag->currentText(), QStringLiteral("Freitag"));
    regel.CBJedenWoTag->setCurrentIndex(2); // Mittwoch
    EXPECT_EQ(regel.DTPJedenWoTag->Date(), Am(2026, 7, 1)); // two days back
    EXPECT_EQ(w.FStartDatum, Am(2026, 7, 1));
    EXPECT_EQ(w.FWTag, 3);
    regel.DTPJedenWoTag->SetDate(Am(2026, 7, 5));
    regel.DTPJedenWoTag->Change(); // as the user picks a Sunday
    EXPECT_EQ(regel.CBJedenWoTag->currentText(), QStringLiteral("Sonntag"));
    EXPECT_EQ(w.FWTag, 7);
    regel.CBJedenWoTag->setCurrentIndex(2);

    regel.SetArt(wtaJedenXWoTag);
    EXPECT_EQ(regel.CBWXTag->currentText(), QStringLiteral("Mittwoch"));
    EXPECT_EQ(w.FArt, wtaJedenXWoTag);
    EXPECT_EQ(w.FWTag, 3);

    regel.SetArt(wtaJedenWoTag);
    regel.SetArt(wtaAlleXTage);
    EXPECT_EQ(regel.Notebook2->currentWidget()->objectName(), QStringLiteral("AlleX"));
    EXPECT_EQ(regel.LbAlle->text(), QStringLiteral("Tage"));
    EXPECT_EQ(regel.DTPAbDatum->Date(), Am(2026, 7, 1));
    EXPECT_EQ(w.FStartDatum, Am(2026, 7, 1));
    EXPECT_EQ(regel.IIAlleX->Min(), 1);
    EXPECT_EQ(regel.IIAlleX->Max(), 365);
    regel.SetArt(wtaAlleXMonate);
    EXPECT_EQ(regel.LbAlle->text(), QStringLiteral("Monate"));
    EXPECT_EQ(regel.IIAlleX->Max(), 12);
    EXPECT_TRUE(w.FZeitraum);
    EXPECT_EQ(w.FAbDatum, Am(2026, 3, 1));
    EXPECT_EQ(w.FBisDatum, Am(2026, 10, 31));
}

// The reference month of kind 6 is held to 1 to 12 and limits the day: February to 28.
TEST_F(TermineWiederTest, TheMonthLimitsTheDayOfKind6)
{
    Bearbeite();
    TTerminRegelSeiten &regel = *Dialog.Regel;
    regel.SetArt(wtaDerXWoTag);
    EXPECT_EQ(regel.IIMonat->Min(), 1);
    EXPECT_EQ(regel.IIMonat->Max(), 12);
    regel.IITag->SetValue(30);
    regel.IIMonat->SetValue(1);
    regel.IIMonat->ValueInc(); // February
    EXPECT_EQ(regel.IITag->Max(), 28);
    EXPECT_EQ(regel.IITag->Value(), 28);
    EXPECT_EQ(Dialog.Bearbeitet().FMonat, 2);
    EXPECT_EQ(Dialog.Bearbeitet().FTag, 28);
    for (int monat : {-3, 0, 1, 12, 13, 99})
        EXPECT_GE(TageImMonat(monat), 28) << monat;
}

// Times: the same begin and end are refused, an end before the begin asks whether it ends the
// next day, 00:00 is the end of the day; an all-day appointment has no times to check.
TEST_F(TermineWiederTest, TheTimesOfTakingOver)
{
    struct Fall
    {
        QTime Beginn;
        QTime Ende;
        bool Ganz;
        const char *Antwort;
        bool Gespeichert;
        const char *Meldung;
    };
    const Fall faelle[] = {
        {QTime(22, 0), QTime(2, 0), false, "Btn1", true,
         "Der Termin endet am nächsten Tag.\n\nIst dies korrekt?"},
        {QTime(22, 0), QTime(2, 0), false, "Btn2", false,
         "Der Termin endet am nächsten Tag.\n\nIst dies korrekt?"},
        {QTime(22, 0), QTime(0, 0), false, "", true, ""},
        {QTime(10, 0), QTime(10, 0), false, "", false,
         "Das Ende (10:00) muss nach\ndem Beginn (10:00) liegen!"},
        {QTime(10, 0), QTime(10, 0), true, "", true, ""},
    };
    Dialog.Starte(StandardGruppe());
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(testing::Message() << fall.Beginn.toString().toStdString() << " "
                                        << fall.Ende.toString().toStdString() << " " << fall.Ganz
                                        << " " << fall.Antwort);
        while (WTermine().Count() > 0)
            WTermine().DeleteInfo(WTermine().Items(0));
        Dialog.Starte(StandardGruppe());
        Meldungen.Texte.clear();
        Meldungen.Knoepfe
            = fall.Antwort[0] ? QStringList {QString::fromLatin1(fall.Antwort)} : QStringList {};
        Dialog.BtnNeu->click();
        Dialog.EdtText->setText(QStringLiteral("Termin"));
        Dialog.CBWTGanztaegig->setChecked(fall.Ganz);
        Dialog.DTPWTBeginn->setTime(fall.Beginn);
        Dialog.DTPWTEnde->setTime(fall.Ende);
        Dialog.BtnOK->click();
        EXPECT_EQ(WTermine().Count(), fall.Gespeichert ? 1 : 0);
        EXPECT_EQ(Meldungen.Texte.join(QLatin1Char('|')), QString::fromUtf8(fall.Meldung));
        if (fall.Gespeichert) {
            EXPECT_EQ(WTermine().Items(0)->FText, QStringLiteral("Termin"));
            EXPECT_EQ(DateTimeToTime(WTermine().Items(0)->FEnde), fall.Ende);
        } else {
            Dialog.BtnCancel->click();
        }
    }
}

// The exceptions' weekdays are offered only for the kinds that do not keep to a weekday.
TEST_F(TermineWiederTest, TheWeekdaysOfTheExceptionsFollowTheKind)
{
    TWTerminInfo info(StandardGruppe());
    for (int art = 0; art < 7; ++art) {
        info.FArt = TWTerminArt(art);
        TDlgWTermineAusnahmen ausnahmen;
        ausnahmen.Lade(info);
        EXPECT_EQ(ausnahmen.GBWochentage->isEnabled(), art == 1 || art == 3 || art == 4) << art;
    }
    info.FArt = wtaAlleXWochen;
    info.FXValue = 1;
    info.FText = QStringLiteral("Sport");
    TDlgWTermineAusnahmen ausnahmen;
    ausnahmen.Lade(info);
    EXPECT_EQ(ausnahmen.LbZeitraum->text(), QStringLiteral("Zeitraum: ganzjährig"));
    EXPECT_EQ(ausnahmen.LbTermin->text(), QStringLiteral("Sport, Alle 1 Wochen ab dem 01.01.2026"));
    // Three years of weekly days; a day ticked by hand stays ticked through a box's change.
    ASSERT_GE(ausnahmen.CLBAusgTermine->count(), 150);
    ausnahmen.CLBAusgTermine->item(3)->setCheckState(Qt::Checked);
    ausnahmen.CBAusgFerien->click();
    EXPECT_TRUE(ausnahmen.Kopie().FAusgFerien);
    EXPECT_EQ(ausnahmen.CLBAusgTermine->item(3)->checkState(), Qt::Checked);
    TWTerminInfo ziel(StandardGruppe());
    ausnahmen.Uebernimm(ziel);
    EXPECT_TRUE(ziel.FAusgFerien);
    EXPECT_EQ(ziel.FAusgTage.size(), 1u);
}

// Accepting the exceptions of an edited appointment and then discarding the edit still writes
// the (unchanged) collection when the form closes.
TEST_F(TermineWiederTest, AcceptedExceptionsWriteTheFileEvenAfterDiscarding)
{
    auto *info = new TWTerminInfo(StandardGruppe());
    info->FText = QStringLiteral("Sport");
    info->FArt = wtaAlleXTage;
    WTermine().AddInfo(info);
    test::BeiDialog([](QDialog *d) {
        if (auto *ausnahmen = qobject_cast<TDlgWTermineAusnahmen *>(d)) {
            EXPECT_TRUE(ausnahmen->GBWochentage->isEnabled());
            ausnahmen->CBWochentag[0]->click();
            ausnahmen->BtnOK->click();
            return;
        }
        auto *dialog = qobject_cast<TDlgTermineWieder *>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->LBListe->setCurrentRow(0);
        dialog->BtnAendern->click();
        dialog->BtnAusnahmen->click();
        EXPECT_TRUE(dialog->Bearbeitet().GetAusgWoTag(0));
        dialog->BtnCancel->click();
        dialog->BtnSchliessen->click();
    });
    TDlgTermineWieder::Execute(StandardGruppe());
    EXPECT_FALSE(info->GetAusgWoTag(0));
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("WTermine.pvd3"))));
}

// "Neu" takes the collection's defaults; the list shows text and times.
TEST_F(TermineWiederTest, NewAppointmentsAndTheList)
{
    Dialog.Starte(StandardGruppe());
    EXPECT_TRUE(Dialog.Regel->Notebook2->isHidden());
    Dialog.BtnNeu->click();
    EXPECT_EQ(Dialog.Regel->CBArt->currentIndex(), int(wtaAlleXWochen));
    EXPECT_EQ(Dialog.Regel->IIAlleX->Value(), 4);
    EXPECT_FALSE(Dialog.CBMarkieren->isChecked());
    EXPECT_FALSE(Dialog.CPZeitraum->Checked());
    EXPECT_EQ(Dialog.DTPAbDatum->Date(), Am(2026, 1, 1));
    EXPECT_EQ(Dialog.DTPBisDatum->Date(), Am(2026, 12, 31));
    Dialog.EdtText->setText(QStringLiteral("Chor"));
    Dialog.DTPWTBeginn->setTime(QTime(19, 30));
    Dialog.DTPWTEnde->setTime(QTime(21, 0));
    Dialog.BtnOK->click();
    ASSERT_EQ(Dialog.LBListe->count(), 1);
    EXPECT_EQ(Dialog.LBListe->ItemText(0), QStringLiteral("Chor (19:30 - 21:00)"));
    EXPECT_EQ(WTermine().Items(0)->FXValue, 4);
}

} // namespace
} // namespace opv
