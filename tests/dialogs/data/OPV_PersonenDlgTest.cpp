/*
 * Drives the dialogs for persons, appointment kinds and resources through their widgets and checks
 * the result in the program's global lists, the collected messages and the data folder. Tests fill
 * lists such as Personen() first, then either call Starte() and work on the dialog directly, or go
 * through Execute() with a handler registered beforehand. Edits run from a button through the
 * fields to BtnOK, which refuses or stores the entry. The person file appears only after Execute()
 * has ended with a change. Messages pile up within a test, so later checks look at the last one.
 */
#include "dialogs/data/OPV_PersonenDlg.h"

#include "DatenDlgTestSupport.h"
#include "controls/ColorStuff.h"
#include "controls/GPControls.h"
#include "controls/MyComboBox.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Reads the shown texts row by row, so one comparison covers both content and order.
QStringList Liste(const TMyListBox &Box)
{
    QStringList texte;
    for (int i = 0; i < Box.count(); ++i)
        texte << Box.ItemText(i);
    return texte;
}

// Puts a person straight into the global list, past the dialog's trimming and name check. The
// object is handed to Personen() and not deleted here; callers use the pointer only to refer to
// it.
TPersonInfo *Person(TTerminGruppe *Gruppe, const char *Nach, const char *Vor, const char *Anz = "")
{
    auto *person = new TPersonInfo(Gruppe);
    person->FNachname = QString::fromUtf8(Nach);
    person->FVorname = QString::fromUtf8(Vor);
    person->FAnzeige = QString::fromUtf8(Anz);
    Personen().AddPerson(person);
    return person;
}

// GoogleTest builds a new fixture for each test, so the message list starts afresh; the lists in
// Personen() and its siblings are global and live outside it.
class PersonenDlgTest : public ::testing::Test
{
protected:
    test::TDatenDlgUmgebung Umgebung;
    test::TMeldungen Meldungen;
};

// Listed by surname, then first name; a name alone when the other is empty, the display name in
// parentheses; only the group's persons.
TEST_F(PersonenDlgTest, ListTextsAndOrder)
{
    Person(StandardGruppe(), "Müller", "Hans", "Hansi");
    Person(StandardGruppe(), "", "Anna");
    Person(StandardGruppe(), "Becker", "");
    Person(TerminGruppen().AddGruppe(QStringLiteral("Andere")), "Fremd", "Franz");
    TDlgPersonen dialog;
    dialog.Starte(StandardGruppe());
    // Added as Müller, Anna, Becker, but Anna has an empty surname and therefore comes first.
    // Franz belongs to the other group and must be absent.
    EXPECT_EQ(Liste(*dialog.LBListe),
              (QStringList {QStringLiteral("Anna"), QStringLiteral("Becker"),
                            QStringLiteral("Müller, Hans (Hansi)")}));
    EXPECT_FALSE(dialog.BtnAendern->isEnabled());
    dialog.LBListe->setCurrentRow(2);
    EXPECT_EQ(dialog.Edit("EdtVorname")->text(), QStringLiteral("Hans"));
    EXPECT_TRUE(dialog.BtnAendern->isEnabled());
    EXPECT_EQ(dialog.Edit("EdtKuerzel")->maxLength(), 8);
}

// A new person: names stored without their blanks, the list refilled and the new entry shown;
// both names empty is refused with the family's message; the file is written when the form
// closes after a change.
TEST_F(PersonenDlgTest, NewPersonsAreTrimmedAndNeedAName)
{
    bool geschrieben = false;
    // Has to be registered before Execute(), which does not return until the form closes. The
    // handler must therefore end with a close that is accepted, here BtnSchliessen outside edit
    // mode.
    test::BeiDialog([&](QDialog *d) {
        auto *dialog = static_cast<TDlgPersonen *>(d);
        dialog->BtnNeu->click();
        EXPECT_TRUE(dialog->EditMode());
        EXPECT_FALSE(dialog->BtnSchliessen->isEnabled());
        EXPECT_FALSE(dialog->close()); // refused while editing
        // Three blanks count as an empty name: the first BtnOK leaves the edit open, and the same
        // edit is then completed with a real surname.
        dialog->Edit("EdtNachname")->setText(QStringLiteral("   "));
        dialog->BtnOK->click();
        EXPECT_TRUE(dialog->EditMode());
        dialog->Edit("EdtNachname")->setText(QStringLiteral("  Schmidt "));
        dialog->Edit("EdtAnzeige")->setText(QStringLiteral(" Oma "));
        dialog->BtnOK->click();
        EXPECT_FALSE(dialog->EditMode());
        EXPECT_EQ(Liste(*dialog->LBListe), QStringList {QStringLiteral("Schmidt (Oma)")});
        EXPECT_EQ(dialog->LBListe->currentRow(), 0);
        // Noted while the form is still open, because after Execute() the file exists and the two
        // moments could not be told apart.
        geschrieben = QFile::exists(Umgebung.Ordner.Path(QStringLiteral("Personen.pvd3")));
        dialog->BtnSchliessen->click();
    });
    EXPECT_TRUE(TDlgPersonen::Execute(StandardGruppe()));
    EXPECT_FALSE(geschrieben); // only when the form closes
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("Personen.pvd3"))));
    // Exactly one message is expected, so the refused close() during the edit must have stayed
    // silent.
    EXPECT_EQ(Meldungen.Texte,
              QStringList {QStringLiteral(
                  "Entweder der Nachname oder der Vorname\nmuss angegeben werden!")});
    EXPECT_EQ(Meldungen.Titel, QStringList {QStringLiteral("Fehler!")});
    ASSERT_EQ(Personen().Count(), 1);
    EXPECT_EQ(Personen().Items(0)->FNachname, QStringLiteral("Schmidt"));
    EXPECT_EQ(Personen().Items(0)->FAnzeige, QStringLiteral("Oma"));
    EXPECT_EQ(Personen().Items(0)->FIntID, 1);
}

TEST_F(PersonenDlgTest, ClosingWithoutAChangeWritesNothing)
{
    Person(StandardGruppe(), "Becker", "Bea");
    test::BeiDialog([](QDialog *d) { static_cast<TDlgPersonen *>(d)->BtnSchliessen->click(); });
    // The return value tells whether something changed: true after the new person above, false
    // when the form is just closed.
    EXPECT_FALSE(TDlgPersonen::Execute(StandardGruppe()));
    EXPECT_FALSE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("Personen.pvd3"))));
}

// An entry still in use is not deleted: the message names it and the number of entries.
TEST_F(PersonenDlgTest, EntriesInUseAreNotDeleted)
{
    auto *art = new TTerminArt(StandardGruppe());
    art->FName = QStringLiteral("Dienst");
    TerminArten().AddInfo(art);
    // Three plans share the one kind, which gives the 3 in the message below.
    for (int i = 0; i < 3; ++i) {
        auto *plan = new TPersZeitplan(StandardGruppe());
        plan->FTerminArt = art;
        PersZeitplaene().AddInfo(plan);
    }
    TDlgTerminArten arten;
    arten.Starte(StandardGruppe());
    arten.LBListe->setCurrentRow(0);
    arten.BtnLoeschen->click();
    EXPECT_EQ(TerminArten().Count(), 1);
    ASSERT_EQ(Meldungen.Texte.size(), 1);
    EXPECT_EQ(Meldungen.Texte[0],
              QStringLiteral("Das Löschen der Terminart \"Dienst\" ist nicht möglich, \n"
                             "da diese noch bei 3 Terminen der Zeit-/Einsatzpläne\n"
                             "von Personen verwendet wird.\n\n"
                             "Löschen Sie zuerst diese Termine oder ändern\n"
                             "Sie bei diesen Terminen die Terminart."));
    EXPECT_EQ(Meldungen.Titel[0], QStringLiteral("Löschen ..."));

    // The same rule for persons: a single booking that refers to Koch is enough to block the
    // deletion.
    TPersonInfo *person = Person(StandardGruppe(), "Koch", "Kai");
    auto *belegung = new TResBelegung(StandardGruppe());
    belegung->FPerson = person;
    ResBelegungen().AddInfo(belegung);
    TDlgPersonen personen;
    personen.Starte(StandardGruppe());
    personen.LBListe->setCurrentRow(0);
    personen.BtnLoeschen->click();
    EXPECT_EQ(Personen().Count(), 1);
    EXPECT_TRUE(Meldungen.Texte.last().contains(
        QStringLiteral("da diese noch bei 1 Terminen der Verwendung/Belegung")));

    // Unused, a kind goes after the question with its name, No being the default.
    PersZeitplaene().Clear();
    // Holds one answer for two clicks: the first click gets "Btn2" and the kind stays, the second
    // goes through and the count drops from 1 to 0.
    Meldungen.Knoepfe = QStringList {QStringLiteral("Btn2")};
    arten.BtnLoeschen->click();
    EXPECT_EQ(TerminArten().Count(), 1);
    EXPECT_EQ(
        Meldungen.Texte.last(),
        QStringLiteral("Soll die markierte Terminart\n\"Dienst\"\nwirklich gelöscht werden?"));
    arten.BtnLoeschen->click();
    EXPECT_EQ(TerminArten().Count(), 0);
    EXPECT_EQ(arten.LBListe->count(), 0);
    EXPECT_TRUE(arten.Geaendert());
}

// A pasted entry joins the group shown when it is pasted, and only with "Übernehmen".
TEST_F(PersonenDlgTest, PastedResourcesJoinTheShownGroup)
{
    TTerminGruppe *andere = TerminGruppen().AddGruppe(QStringLiteral("Andere"));
    auto *raum = new TRessource(StandardGruppe());
    raum->FName = QStringLiteral("Raum 1");
    raum->FKuerzel = QStringLiteral("R1");
    raum->FFarbe = 0xFF336699u;
    raum->FMuster = 5;
    Ressourcen().AddInfo(raum);
    TDlgRessourcen dialog;
    dialog.Starte(StandardGruppe());
    EXPECT_FALSE(dialog.BtnPaste->isEnabled());
    dialog.LBListe->setCurrentRow(0);
    dialog.BtnCopy->Click();
    EXPECT_TRUE(dialog.BtnPaste->isEnabled());
    dialog.CBGruppen->SetData(andere);
    // Qt sends activated() for a user's choice, not for one set by code, so it is emitted by hand
    // to make the dialog switch groups.
    emit dialog.CBGruppen->activated(dialog.CBGruppen->currentIndex()); // as the user picks it
    EXPECT_EQ(dialog.AktGruppe(), andere);
    EXPECT_EQ(dialog.LBListe->count(), 0);
    // Pasting only fills the fields: the count is still 1 here and becomes 2 with BtnOK.
    dialog.BtnPaste->Click();
    EXPECT_EQ(Ressourcen().Count(), 1);
    EXPECT_EQ(dialog.Edit("EdtName")->text(), QStringLiteral("Raum 1"));
    dialog.BtnOK->click();
    ASSERT_EQ(Ressourcen().Count(), 2);
    const TRessource *kopie = Ressourcen().Items(1);
    EXPECT_EQ(kopie->FGruppe, andere);
    EXPECT_EQ(kopie->FKuerzel, QStringLiteral("R1"));
    EXPECT_EQ(kopie->FFarbe, 0xFF336699u);
    EXPECT_EQ(kopie->FMuster, 5);
    // The source keeps its group, so the entry was copied and not moved.
    EXPECT_EQ(raum->FGruppe, StandardGruppe());
}

// With a print package loaded the family dialogs offer no changing button.
TEST_F(PersonenDlgTest, APrintPackageOffersNoChangingButton)
{
    Person(StandardGruppe(), "Becker", "Bea");
    SetDruckdateiGeladen(true);
    TDlgPersonen dialog;
    dialog.Starte(StandardGruppe());
    // A row is chosen first, since BtnAendern is disabled without one anyway and the check below
    // would prove nothing.
    dialog.LBListe->setCurrentRow(0);
    EXPECT_EQ(dialog.Edit("EdtNachname")->text(), QStringLiteral("Becker"));
    for (QWidget *knopf :
         std::initializer_list<QWidget *> {dialog.BtnNeu, dialog.BtnAendern, dialog.BtnLoeschen,
                                           dialog.BtnCopy, dialog.BtnPaste, dialog.BtnGruppenVerw})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
    EXPECT_TRUE(dialog.LBListe->isEnabled());
    EXPECT_TRUE(dialog.BtnSchliessen->isEnabled());
}

} // namespace
} // namespace opv
