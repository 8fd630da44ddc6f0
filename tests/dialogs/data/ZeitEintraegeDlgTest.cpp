// The bookings and schedules dialogs driven by object name: what "&Übernehmen" needs, the checks
// of the period, past entries, copy and paste into another group, and a print package.
#include "dialogs/data/OPV_PersZeitplanDlg.h"
#include "dialogs/data/OPV_ResBelegungenDlg.h"

#include "DatenDlgTestSupport.h"
#include "controls/DateTimeEdit.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "dialogs/data/ETerminEingaben.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimeEdit>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

class ZeitEintraegeDlgTest : public ::testing::Test
{
protected:
    ZeitEintraegeDlgTest()
    {
        Raum = new TRessource(StandardGruppe());
        Raum->FName = QStringLiteral("Saal");
        Ressourcen().AddInfo(Raum);
        Anna = new TPersonInfo(StandardGruppe());
        Anna->FVorname = QStringLiteral("Anna");
        Personen().AddPerson(Anna);
        Dienst = new TTerminArt(StandardGruppe());
        Dienst->FName = QStringLiteral("Dienst");
        TerminArten().AddInfo(Dienst);
    }
    // Begin and end on the pickers.
    static void Zeitraum(TETerminEingaben &E, TDateTime Beginn, TDateTime Ende)
    {
        E.DTPETBeginnDate->SetDate(std::floor(Beginn));
        E.DTPETBeginnTime->setTime(DateTimeToTime(Beginn));
        E.DTPETEndeDate->SetDate(std::floor(Ende));
        E.DTPETEndeTime->setTime(DateTimeToTime(Ende));
    }

    test::TDatenDlgUmgebung Umgebung; // now: 15 June 2026, 10:00
    test::TMeldungen Meldungen;
    TRessource *Raum = nullptr;
    TPersonInfo *Anna = nullptr;
    TTerminArt *Dienst = nullptr;
};

// "&Übernehmen" waits for a text, a resource and a person; an end date before the begin date is
// refused whatever the times, a timed entry that ends where it begins too, an all-day one not.
TEST_F(ZeitEintraegeDlgTest, TakingOverNeedsTextChoicesAndAPeriod)
{
    TDlgResBelegungen dialog;
    dialog.Starte(StandardGruppe());
    dialog.BtnNeu->click();
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    dialog.Eingaben->EdtETText->setText(QStringLiteral("Probe"));
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    dialog.CBErste->SetData(Raum);
    EXPECT_FALSE(dialog.BtnOK->isEnabled());
    dialog.CBPerson->SetData(Anna);
    EXPECT_TRUE(dialog.BtnOK->isEnabled());

    const struct
    {
        TDateTime Beginn, Ende;
        bool Ganztaegig;
        bool Genommen;
    } faelle[] = {
        {Am(2026, 6, 20, 10), Am(2026, 6, 19, 12), false, false},
        {Am(2026, 6, 20, 10), Am(2026, 6, 19, 12), true, false},
        {Am(2026, 6, 20, 10), Am(2026, 6, 20, 10), false, false},
        {Am(2026, 6, 20, 10), Am(2026, 6, 20, 10), true, true},
    };
    for (const auto &fall : faelle) {
        if (!dialog.EditMode())
            dialog.BtnAendern->click();
        Zeitraum(*dialog.Eingaben, fall.Beginn, fall.Ende);
        dialog.Eingaben->CBETGanztaegig->setChecked(fall.Ganztaegig);
        dialog.BtnOK->click();
        EXPECT_EQ(dialog.EditMode(), !fall.Genommen);
    }
    EXPECT_EQ(Meldungen.Texte,
              (QStringList {QStringLiteral("Das Ende (19.06.2026) muss nach\ndem Beginn "
                                           "(20.06.2026) liegen!"),
                            QStringLiteral("Das Ende (19.06.2026) muss nach\ndem Beginn "
                                           "(20.06.2026) liegen!"),
                            QStringLiteral("Das Ende (20.06.2026 10:00) muss nach\ndem Beginn "
                                           "(20.06.2026 10:00) liegen!")}));
    ASSERT_EQ(ResBelegungen().Count(), 1);
    const TResBelegung *belegung = ResBelegungen().GetInfo(0);
    EXPECT_EQ(belegung->FRessource, Raum);
    EXPECT_EQ(belegung->FPerson, Anna);
    EXPECT_TRUE(belegung->FGanztaegig);
    EXPECT_EQ(belegung->FMuster, 53);
}

// A begin in the past asks; "No" keeps the edit open and stores nothing. Past entries can be
// deleted all at once; the file is written when the form closes after a change.
TEST_F(ZeitEintraegeDlgTest, PastEntriesAskAndCanBeDeletedAtOnce)
{
    test::BeiDialog([this](QDialog *D) {
        auto *dialog = static_cast<TDlgPersZeitplan *>(D);
        EXPECT_FALSE(dialog->BtnAlteLoeschen->isEnabled());
        dialog->BtnNeu->click();
        dialog->Eingaben->EdtETText->setText(QStringLiteral("Urlaub"));
        dialog->CBErste->SetData(Dienst);
        dialog->CBPerson->SetData(Anna);
        Zeitraum(*dialog->Eingaben, Am(2026, 6, 14, 8), Am(2026, 6, 14, 9));
        Meldungen.Knoepfe = {QStringLiteral("Btn2")};
        dialog->BtnOK->click();
        EXPECT_TRUE(dialog->EditMode());
        EXPECT_EQ(PersZeitplaene().Count(), 0);
        dialog->BtnOK->click();
        EXPECT_FALSE(dialog->EditMode());
        EXPECT_TRUE(dialog->BtnAlteLoeschen->isEnabled());
        dialog->BtnAlteLoeschen->click();
        EXPECT_EQ(PersZeitplaene().Count(), 0);
        EXPECT_FALSE(dialog->BtnAlteLoeschen->isEnabled());
        dialog->BtnSchliessen->click();
    });
    EXPECT_TRUE(TDlgPersZeitplan::Execute(StandardGruppe()));
    EXPECT_EQ(Meldungen.Texte.size(), 3);
    EXPECT_EQ(Meldungen.Titel.value(2), QStringLiteral("Termine löschen?"));
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("PersZeitplan.pvd3"))));
}

// An all-day entry ending today is not past until midnight; a timed one is one moment after its
// end. A pasted copy belongs to the group shown when pasting.
TEST_F(ZeitEintraegeDlgTest, ExpiryAndPastingIntoAnotherGroup)
{
    auto *heute = new TResBelegung(StandardGruppe());
    heute->FText = QStringLiteral("Heute");
    heute->FRessource = Raum;
    heute->FPerson = Anna;
    heute->FBeginn = Am(2026, 6, 15);
    heute->FEnde = Am(2026, 6, 15);
    heute->FGanztaegig = true;
    ResBelegungen().AddInfo(heute);
    TTerminGruppe *andere = TerminGruppen().AddGruppe(QStringLiteral("Verein"));
    TDlgResBelegungen dialog;
    dialog.Starte(StandardGruppe());
    EXPECT_FALSE(dialog.BtnAlteLoeschen->isEnabled());
    heute->FGanztaegig = false;
    heute->FEnde = Am(2026, 6, 15, 9, 59);
    dialog.Starte(StandardGruppe());
    EXPECT_TRUE(dialog.BtnAlteLoeschen->isEnabled());

    dialog.LBListe->setCurrentRow(0);
    dialog.BtnCopy->OnClick(dialog.BtnCopy);
    dialog.CBGruppen->SetData(andere);
    dialog.CBGruppen->OnChange(dialog.CBGruppen);
    ASSERT_EQ(dialog.AktGruppe(), andere);
    EXPECT_TRUE(dialog.BtnPaste->isEnabled());
    dialog.BtnPaste->OnClick(dialog.BtnPaste);
    EXPECT_EQ(dialog.AktInfo()->FGruppe, andere);
    EXPECT_EQ(dialog.Eingaben->EdtETText->text(), QStringLiteral("Heute"));
}

// While a print package is open nothing can be added, changed, copied, pasted or deleted, and
// the groups cannot be managed.
TEST_F(ZeitEintraegeDlgTest, PrintPackageOnlyShows)
{
    auto *plan = new TPersZeitplan(StandardGruppe());
    plan->FText = QStringLiteral("Dienst");
    plan->FBeginn = Am(2026, 7, 1, 8);
    plan->FEnde = Am(2026, 7, 1, 16);
    PersZeitplaene().AddInfo(plan);
    SetDruckdateiGeladen(true);
    TDlgPersZeitplan dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->setCurrentRow(0);
    EXPECT_EQ(dialog.Eingaben->EdtETText->text(), QStringLiteral("Dienst"));
    for (QWidget *knopf : std::initializer_list<QWidget *> {
             dialog.BtnNeu, dialog.BtnAendern, dialog.BtnLoeschen, dialog.BtnCopy, dialog.BtnPaste,
             dialog.BtnGruppenVerw, dialog.BtnAlteLoeschen})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
}

} // namespace
} // namespace opv
