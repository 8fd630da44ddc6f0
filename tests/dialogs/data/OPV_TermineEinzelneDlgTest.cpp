/*
 * Drives the dialog for single appointments through its real controls and compares what comes out
 * in the global collections, in the message texts and in files of the test folder. Tests of the
 * list dialog call Starte, press "Neu" or "Ändern", fill the entry controls and take over with OK.
 * Where a call blocks in a modal dialog, a callback handed to test::BeiDialog beforehand operates
 * that dialog while the call runs. Answers to questions and to the file selection are likewise set
 * before the click that needs them. Later tests go beyond this dialog to the text import and
 * export, the one-appointment dialog, the time and date inputs of the other data dialogs and the
 * registration of commands.
 */
#include "dialogs/data/OPV_TermineEinzelneDlg.h"

#include "DatenDlgTestSupport.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "dialogs/data/DatenDialoge.h"
#include "dialogs/data/ETerminEingaben.h"
#include "dialogs/data/OPV_FerienDlg.h"
#include "dialogs/data/OPV_Frame_TerminFilter.h"
#include "dialogs/data/OPV_PersZeitplanDlg.h"
#include "dialogs/data/OPV_ResBelegungenDlg.h"
#include "dialogs/data/OPV_TerminEinzelDlg.h"
#include "dialogs/data/OPV_TermineWiederDlg.h"
#include "dialogs/data/OPV_TermineZyklischDlg.h"
#include "dialogs/data/OPV_TextExportDlg.h"
#include "dialogs/data/OPV_TextImportDlg.h"
#include "dialogs/data/OPV_UrlaubDlg.h"
#include "dialogs/data/OPV_ZTermineAusnahmenDlg.h"
#include "editing/BefehlsEinstiege.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace opv {
namespace {

using test::Am;

// Puts begin and end into the edit controls.
void Setze(TETerminEingaben &E,
           const QString &Text,
           TDateTime Beginn,
           TDateTime Ende,
           bool Ganz = false,
           bool Offen = false)
{
    // A moment is spread over two controls, so the same value goes into the date edit and, cut
    // down to its time of day, into the time edit: Am(2026, 7, 15, 10) becomes 15.07.2026 and
    // 10:00. Nothing is checked or stored here; that happens when the caller clicks OK.
    E.EdtETText->setText(Text);
    E.DTPETBeginnDate->SetDate(Beginn);
    E.DTPETBeginnTime->setTime(DateTimeToTime(Beginn));
    E.DTPETEndeDate->SetDate(Ende);
    E.DTPETEndeTime->setTime(DateTimeToTime(Ende));
    E.CBETGanztaegig->setChecked(Ganz);
    E.CBETEndeOffen->setChecked(Offen);
}

// Types a time into the edit as a user does: the hours selected, then the digits of hours and
// minutes, the edit moving on to the minutes by itself.
void TippeZeit(QTimeEdit &Feld, const char *Ziffern)
{
    // Callers pass four digits without a colon, so "1000" stands for 10:00. Selecting the hours
    // first makes the digits replace the old hour, whatever section was current before.
    Feld.setSelectedSection(QDateTimeEdit::HourSection);
    QTest::keyClicks(&Feld, QString::fromLatin1(Ziffern));
}

// GoogleTest builds a new fixture for each test. Umgebung is constructed before Meldungen and
// destroyed after it, and dialogs local to a test body are gone before either.
class TermineEinzelneTest : public ::testing::Test
{
protected:
    // Expected results depend on this clock: July dates lie ahead and raise no question about a
    // past begin, while 08:00 on the 15th or 1 June lies behind it.
    test::TDatenDlgUmgebung Umgebung; // now: 15 June 2026, 10:00
    // Collects the texts of messages in Texte and answers questions with the button names in
    // Knoepfe, which therefore have to be set before the click that asks.
    test::TMeldungen Meldungen;
};

// Taking over stops at the first failing check with its message, puts the focus on its control
// and stores nothing; what passes is stored.
TEST_F(TermineEinzelneTest, EachCheckOfTakingOver)
{
    // One row of the table: what is entered and what must come of it. Antwort and Meldung must not
    // be null, because their first character is read to tell whether they are empty.
    struct Fall
    {
        // Names the row in the failure output through SCOPED_TRACE.
        const char *Was;
        const char *Text;
        TDateTime Beginn;
        TDateTime Ende;
        bool Ganz;
        bool Offen;
        const char *Antwort; // to the question of a past begin
        const char *Meldung; // empty: stored
    };
    // Equal begin and end are refused, so the end must be strictly later. The all-day row names
    // bare dates in its message, the timed row dates with times. An end at 09:00 before a begin at
    // 10:00 on the same day passes in the last two rows, once because the appointment is all-day
    // and once because its end is open.
    const Fall faelle[] = {
        {"blank text", "   ", Am(2026, 7, 15, 10), Am(2026, 7, 15, 11), false, false, "",
         "Das Feld \"Name\" darf nicht leer sein!"},
        {"end day before begin day", "A", Am(2026, 7, 15, 10), Am(2026, 7, 14, 11), true, false, "",
         "Das Ende (14.07.2026) muss nach\ndem Beginn (15.07.2026) liegen!"},
        {"end at begin", "A", Am(2026, 7, 15, 10), Am(2026, 7, 15, 10), false, false, "",
         "Das Ende (15.07.2026 10:00) muss nach\ndem Beginn (15.07.2026 10:00) liegen!"},
        {"past, answered No", "A", Am(2026, 6, 15, 8), Am(2026, 6, 15, 9), false, false, "Btn2",
         "Der Beginn des Termins liegt in der Vergangenheit!\n\nTrotzdem übernehmen?"},
        {"past, answered Yes", " Früh", Am(2026, 6, 15, 8), Am(2026, 6, 15, 9), false, false,
         "Btn1", ""},
        {"all-day, earlier time on its day", "B", Am(2026, 7, 15, 10), Am(2026, 7, 15, 9), true,
         false, "", ""},
        {"open end before its begin", "C", Am(2026, 7, 15, 10), Am(2026, 7, 15, 9), false, true, "",
         ""},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Was);
        // The collection is global and outlives the dialog, so the appointment stored by one row
        // would be counted in the next.
        ETermine().Clear();
        // Without this a message left from the row before could satisfy the check for a message in
        // this one.
        Meldungen.Texte.clear();
        // No answer has to give an empty list, not a list holding one empty name. Just the two
        // rows with a begin at 08:00, two hours before the clock, supply a button.
        Meldungen.Knoepfe
            = fall.Antwort[0] ? QStringList {QString::fromLatin1(fall.Antwort)} : QStringList {};
        TDlgTermineEinzelne dialog;
        dialog.show();
        dialog.Starte(StandardGruppe());
        dialog.BtnNeu->click();
        Setze(*dialog.Eingaben, QString::fromUtf8(fall.Text), fall.Beginn, fall.Ende, fall.Ganz,
              fall.Offen);
        dialog.BtnOK->click();
        // An empty Meldung means stored, not that nothing was asked: the row answered Yes gets its
        // question and is stored all the same. That is why the stored branch does not demand an
        // empty Texte.
        const bool gespeichert = fall.Meldung[0] == 0;
        EXPECT_EQ(ETermine().Count(), gespeichert ? 1 : 0);
        // A refused entry stays in edit mode so that it can be corrected; a stored one ends it.
        EXPECT_EQ(dialog.EditMode(), !gespeichert);
        if (!gespeichert) {
            ASSERT_FALSE(Meldungen.Texte.isEmpty());
            EXPECT_EQ(Meldungen.Texte.last(), QString::fromUtf8(fall.Meldung));
        } else {
            // The leading blank of " Früh" survives although a text of blanks alone is refused:
            // the check ignores blanks, but the stored text is not trimmed.
            EXPECT_EQ(ETermine().GetInfo(0)->FText, QString::fromUtf8(fall.Text)); // as typed
            EXPECT_EQ(dialog.AktETInfo(), ETermine().GetInfo(0));
            EXPECT_TRUE(dialog.Geaendert());
        }
    }
}

// A changed appointment takes its new place in the list, which follows the collection's order.
TEST_F(TermineEinzelneTest, AChangedAppointmentMovesToItsPlace)
{
    test::NeuerTermin(StandardGruppe(), QStringLiteral("Erster"), Am(2026, 7, 1, 10),
                      Am(2026, 7, 1, 11));
    TETerminInfo *zweiter = test::NeuerTermin(StandardGruppe(), QStringLiteral("Zweiter"),
                                              Am(2026, 7, 2, 10), Am(2026, 7, 2, 11));
    TDlgTermineEinzelne dialog;
    dialog.Starte(StandardGruppe());
    // Row 1 is "Zweiter", as the list runs by begin: 1 July, then 2 July.
    dialog.LBListe->setCurrentRow(1);
    dialog.BtnAendern->click();
    // Both days move and the times stay, giving 30 June 10:00 to 11:00. That is before "Erster" on
    // 1 July but still after the clock, so no question about the past comes up.
    dialog.Eingaben->DTPETBeginnDate->SetDate(Am(2026, 6, 30));
    dialog.Eingaben->DTPETEndeDate->SetDate(Am(2026, 6, 30));
    dialog.BtnOK->click();
    // The pointers are compared, not the contents: editing changes and moves the existing object
    // instead of putting a new one in its place.
    EXPECT_EQ(ETermine().GetInfo(0), zweiter);
    // The selection follows the appointment to its new row and does not stay on row 1.
    EXPECT_EQ(dialog.LBListe->currentRow(), 0);
    EXPECT_EQ(dialog.AktETInfo(), zweiter);
}

// "Neu" takes the collection's defaults; copy and paste make a new appointment of the group
// shown when pasting; "Verwerfen" drops a new one.
TEST_F(TermineEinzelneTest, NewCopyPasteAndDiscard)
{
    TTerminGruppe *andere = TerminGruppen().AddGruppe(QStringLiteral("Andere"));
    TETerminInfo *vorlage = test::NeuerTermin(StandardGruppe(), QStringLiteral("Vorlage"),
                                              Am(2026, 7, 1, 10), Am(2026, 7, 1, 11));
    // Set on the object and not through the dialog, so finding 7 in the copy shows that copying
    // carries this field along with the text.
    vorlage->FMuster = 7;
    TDlgTermineEinzelne dialog;
    dialog.Starte(StandardGruppe());
    dialog.BtnNeu->click();
    EXPECT_TRUE(dialog.Eingaben->CBETAnzeigen->isChecked());
    EXPECT_TRUE(dialog.Eingaben->CBETMarkieren->isChecked());
    // 10:00 is the fixture's clock, and the proposed end is one hour later.
    EXPECT_EQ(dialog.Eingaben->DTPETBeginnTime->time(), QTime(10, 0));
    EXPECT_EQ(dialog.Eingaben->DTPETEndeTime->time(), QTime(11, 0));
    dialog.BtnCancel->click();
    // The discarded appointment must not have reached the collection; the one left is "Vorlage".
    EXPECT_EQ(ETermine().Count(), 1);
    EXPECT_FALSE(dialog.EditMode());
    dialog.LBListe->setCurrentRow(0);
    dialog.BtnCopy->Click();
    dialog.CBGruppen->SetData(andere);
    // Qt emits activated when the user picks an entry, not when code changes the selection, so the
    // test sends it to make the dialog show the other group.
    emit dialog.CBGruppen->activated(dialog.CBGruppen->currentIndex());
    // "Andere" has no appointments yet; the one copied belongs to the standard group.
    EXPECT_EQ(dialog.LBListe->count(), 0);
    // The group was changed between copying and pasting, which tells the group shown at pasting
    // from the group copied from. Pasting fills the entry controls, and OK then stores the result.
    dialog.BtnPaste->Click();
    EXPECT_EQ(dialog.Eingaben->EdtETText->text(), QStringLiteral("Vorlage"));
    dialog.BtnOK->click();
    ASSERT_EQ(ETermine().Count(), 2);
    const TETerminInfo *kopie = dialog.AktETInfo();
    EXPECT_EQ(kopie->FGruppe, andere);
    EXPECT_EQ(kopie->FMuster, 7);
    // Changing the group of the copy must leave the original where it was.
    EXPECT_EQ(vorlage->FGruppe, StandardGruppe());
}

// Expired ones: grey in the list and deleted together after the question.
TEST_F(TermineEinzelneTest, DeletingExpiredAppointments)
{
    test::NeuerTermin(StandardGruppe(), QStringLiteral("Vorbei"), Am(2026, 6, 1, 10),
                      Am(2026, 6, 1, 11));
    // Begin and end are both midnight of the 15th and so before the clock's 10:00, yet an all-day
    // appointment lasts through its day and does not count as expired.
    test::NeuerTermin(StandardGruppe(), QStringLiteral("Heute ganztägig"), Am(2026, 6, 15),
                      Am(2026, 6, 15), true);
    TDlgTermineEinzelne dialog;
    dialog.Starte(StandardGruppe());
    EXPECT_TRUE(dialog.AlteTermine());
    EXPECT_TRUE(dialog.BtnAlteLoeschen->isEnabled());
    // Btn1 is the Yes of the question and has to be in place before the click, because the
    // question is asked within it.
    Meldungen.Knoepfe = QStringList {QStringLiteral("Btn1")};
    dialog.BtnAlteLoeschen->click();
    EXPECT_EQ(Meldungen.Texte.last(),
              QStringLiteral("Sollen alle in der Vergangenheit liegende Termine gelöscht werden?"));
    ASSERT_EQ(ETermine().Count(), 1);
    EXPECT_EQ(ETermine().GetInfo(0)->FText, QStringLiteral("Heute ganztägig"));
    // The remaining appointment is not expired, so there is nothing left for the button to delete.
    EXPECT_FALSE(dialog.BtnAlteLoeschen->isEnabled());
    EXPECT_TRUE(dialog.Geaendert());
}

// With a print package the list is shown and nothing offered that changes it; an empty group
// offers no import of the older files.
TEST_F(TermineEinzelneTest, PrintPackageAndEmptyGroup)
{
    TDlgTermineEinzelne leer;
    leer.Starte(StandardGruppe());
    EXPECT_FALSE(leer.BtnImportV2->isEnabled());
    // An empty group has nothing to export, while the text import stays available because it can
    // fill the group.
    EXPECT_FALSE(leer.BtnExport->isEnabled());
    EXPECT_TRUE(leer.BtnImport->isEnabled());

    // Expired and selected further down, so that the buttons for deleting expired ones and for
    // changing the selection are off because of the print package and not for want of an
    // appointment.
    test::NeuerTermin(StandardGruppe(), QStringLiteral("A"), Am(2026, 6, 1, 10),
                      Am(2026, 6, 1, 11));
    SetDruckdateiGeladen(true);
    TDlgTermineEinzelne dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->setCurrentRow(0);
    EXPECT_EQ(dialog.Eingaben->EdtETText->text(), QStringLiteral("A"));
    // The list type is spelled out because the buttons are of different classes, from which no
    // common element type can be deduced.
    for (QWidget *knopf : std::initializer_list<QWidget *> {
             dialog.BtnNeu, dialog.BtnAendern, dialog.BtnLoeschen, dialog.BtnCopy, dialog.BtnPaste,
             dialog.BtnGruppenVerw, dialog.BtnImport, dialog.BtnExport, dialog.BtnImportV2,
             dialog.BtnAlteLoeschen})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
}

// The form writes the collection when it closes after a change, and not without one.
TEST_F(TermineEinzelneTest, TheFileIsWrittenOnlyAfterAChange)
{
    // Execute returns after the dialog has closed, so the callback that closes it must be handed
    // over first.
    test::BeiDialog(
        [](QDialog *d) { static_cast<TDlgTermineEinzelne *>(d)->BtnSchliessen->click(); });
    EXPECT_TRUE(TDlgTermineEinzelne::Execute(StandardGruppe()));
    // This must be checked before the second run, which writes the same file. Execute answers true
    // both times, so the file alone shows the difference.
    EXPECT_FALSE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("ETermine.pvd3"))));
    test::BeiDialog([](QDialog *d) {
        auto *dialog = static_cast<TDlgTermineEinzelne *>(d);
        dialog->BtnNeu->click();
        dialog->Eingaben->EdtETText->setText(QStringLiteral("Neu"));
        dialog->BtnOK->click();
        dialog->BtnSchliessen->click();
    });
    EXPECT_TRUE(TDlgTermineEinzelne::Execute(StandardGruppe()));
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("ETermine.pvd3"))));
}

// "Importieren ..." runs the wizard on the chosen file; what it imports joins the list.
TEST_F(TermineEinzelneTest, TheTextImportFillsTheList)
{
    const QString datei = Umgebung.Ordner.Path(QStringLiteral("termine.txt"));
    {
        // The inner block ends the life of the QFile, which closes it and flushes its contents
        // before the wizard reads them.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first line holds the column names, which leaves two appointments for the list.
        f.write("Text;Beginn;Ende\r\nArzt;01.07.2026 10:00;01.07.2026 11:00\r\n"
                "Kinoabend;02.07.2026 20:00;02.07.2026 22:00\r\n");
    }
    // Stands in for the file selection: the title is checked, then the prepared path is returned
    // as the user's choice.
    SetDateiWahl([&](QWidget *, const TDateiAuswahl &auswahl) {
        EXPECT_EQ(auswahl.Titel, QStringLiteral("Termine importieren: Text-Datei auswählen ..."));
        return datei;
    });
    test::BeiDialog([](QDialog *d) {
        auto *wizard = qobject_cast<TFrmTextImport *>(d);
        ASSERT_NE(wizard, nullptr);
        // Checked before the first click, so these are the wizard's own proposals for a file
        // separated by semicolons.
        EXPECT_TRUE(wizard->RBMitTrennzeichen->isChecked());
        EXPECT_TRUE(wizard->RBSemikolon->isChecked());
        // Five clicks lead to the last page, where the same button is labelled "Importieren"; the
        // sixth click then runs the import.
        for (int seite = 0; seite < 5; ++seite)
            wizard->BtnWeiter->click();
        EXPECT_EQ(wizard->BtnWeiter->text(), QStringLiteral("&Importieren"));
        wizard->BtnWeiter->click();
    });
    TDlgTermineEinzelne dialog;
    dialog.Starte(StandardGruppe());
    dialog.BtnImport->click();
    EXPECT_EQ(dialog.LBListe->count(), 2);
    EXPECT_EQ(ETermine().Count(), 2);
    // The separate import collection has to be empty again once its appointments are in ETermine.
    EXPECT_EQ(ETermineImport().Count(), 0);
    EXPECT_TRUE(dialog.Geaendert());
    EXPECT_TRUE(dialog.BtnExport->isEnabled());
}

// Times are whole minutes: an appointment made while the clock stands at 09:12:41 and typed in
// as 10:00 to 11:00 is stored and exported as 10:00:00 to 11:00:00.
TEST_F(TermineEinzelneTest, TypedTimesAreWholeMinutes)
{
    // Seconds and milliseconds are deliberately not zero: with a clock at a full minute, a
    // leftover from it would go unnoticed.
    TClock::SetSource([] { return QDateTime(QDate(2026, 6, 15), QTime(9, 12, 41, 250)); });
    TDlgTermineEinzelne dialog;
    dialog.Starte(StandardGruppe());
    test::Kind<QPushButton>(dialog, "BtnNeu")->click();
    test::Kind<QLineEdit>(dialog, "EdtETText")->setText(QStringLiteral("Zahnarzt"));
    test::Kind<TDateTimePicker>(dialog, "DTPETBeginnDate")->setDate(QDate(2026, 6, 16));
    test::Kind<TDateTimePicker>(dialog, "DTPETEndeDate")->setDate(QDate(2026, 6, 16));
    // The times are typed while the dates are set directly, since the seconds an edit might keep
    // while typing are the point here. 16 June is the day after the clock, so no question
    // interrupts.
    TippeZeit(*test::Kind<QTimeEdit>(dialog, "DTPETBeginnTime"), "1000");
    TippeZeit(*test::Kind<QTimeEdit>(dialog, "DTPETEndeTime"), "1100");
    test::Kind<QPushButton>(dialog, "BtnETOK")->click();
    ASSERT_EQ(ETermine().Count(), 1);
    const TETerminInfo *termin = ETermine().GetInfo(0);
    // QDateTime compares down to the millisecond, so a stored 10:00:41 would fail here.
    EXPECT_EQ(DateTimeToQDateTime(termin->FBeginn), QDateTime(QDate(2026, 6, 16), QTime(10, 0)));
    EXPECT_EQ(DateTimeToQDateTime(termin->FEnde), QDateTime(QDate(2026, 6, 16), QTime(11, 0)));

    TFrmTextExport export_;
    export_.Lade(StandardGruppe());
    // With all appointments chosen, the filter cannot hold back the one to be exported.
    export_.FraTerminFilter->RBAlleTermine->click();
    const QString datei = Umgebung.Ordner.Path(QStringLiteral("export.txt"));
    ASSERT_TRUE(export_.Exportiere(datei));
    QFile gelesen(datei);
    ASSERT_TRUE(gelesen.open(QIODevice::ReadOnly));
    const QList<QByteArray> zeilen = gelesen.readAll().split('\n');
    ASSERT_GE(zeilen.size(), 2);
    EXPECT_EQ(
        zeilen[1].trimmed().split('\t'),
        (QList<QByteArray> {"Zahnarzt", "16.06.2026", "10:00:00", "16.06.2026", "11:00:00", "Aus"}))
        << zeilen[1].toStdString();
}

// Every time input of the data dialogs holds whole minutes: what "Neu" takes from the clock
// (09:12:41) is 09:12:00, and a typed time keeps no seconds.
TEST_F(TermineEinzelneTest, EveryTimeInputHoldsWholeMinutes)
{
    TClock::SetSource([] { return QDateTime(QDate(2026, 6, 15), QTime(9, 12, 41, 250)); });
    std::vector<std::unique_ptr<TDlgDatenListe>> dialoge;
    dialoge.push_back(std::make_unique<TDlgTermineEinzelne>());
    dialoge.push_back(std::make_unique<TDlgTermineWieder>());
    dialoge.push_back(std::make_unique<TDlgResBelegungen>());
    dialoge.push_back(std::make_unique<TDlgPersZeitplan>());
    for (const auto &dialog : dialoge) {
        // The list holds base class pointers; the meta object still gives the name of the actual
        // dialog for the failure output.
        SCOPED_TRACE(dialog->metaObject()->className());
        dialog->Starte(StandardGruppe());
        test::Kind<QPushButton>(*dialog, "BtnNeu")->click();
        const QList<QTimeEdit *> felder = dialog->findChildren<QTimeEdit *>();
        // One input for the begin and one for the end. Another time input in one of these dialogs
        // stops the test here, and the number then has to be adapted.
        ASSERT_EQ(felder.size(), 2);
        for (QTimeEdit *feld : felder) {
            SCOPED_TRACE(feld->objectName().toStdString());
            // Read before anything is typed, so this is the value taken from the clock:
            // 09:12:41.250 must have lost both its seconds and its milliseconds.
            EXPECT_EQ(feld->time().second(), 0);
            EXPECT_EQ(feld->time().msec(), 0);
            TippeZeit(*feld, "1000");
            EXPECT_EQ(feld->time(), QTime(10, 0));
        }
    }
}

// In "Neu", begin and end are typed as a user types them, each input entered another way (a click
// at the text's start, a click behind it, Home, Ctrl+A): what is stored is what was typed.
TEST_F(TermineEinzelneTest, TypedDatesAndTimesAreStoredAsTyped)
{
    TDlgTermineEinzelne dialog;
    dialog.show();
    dialog.activateWindow();
    // Qt gives the keyboard focus to a widget of the active window; without waiting, focusWidget
    // could be null and the keys below would have no target.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    dialog.Starte(StandardGruppe());
    test::Kind<QPushButton>(dialog, "BtnNeu")->click();
    test::Kind<QLineEdit>(dialog, "EdtETText")->setText(QStringLiteral("Zahnarzt"));
    // Anfang and Dahinter are mouse clicks alone. Pos1 and Alles click behind the text as well and
    // then press a key before typing.
    enum TWeg { Anfang, Dahinter, Pos1, Alles };
    // The lambda returns nothing, as ASSERT requires, and a failed ASSERT leaves the lambda but
    // not the test.
    const auto tippe = [&](const char *Name, TWeg Weg, const char *Tasten) {
        auto *edit = test::Kind<QDateTimeEdit>(dialog, Name);
        ASSERT_NE(edit, nullptr);
        auto *zeile = edit->findChild<QLineEdit *>();
        ASSERT_NE(zeile, nullptr);
        zeile->setCursorPosition(0);
        // With the cursor at position 0, its rectangle marks where the text starts on screen, so
        // the click point follows the font and style in use.
        const QPoint anfang = zeile->inputMethodQuery(Qt::ImCursorRectangle).toRect().center();
        const QPoint dahinter(zeile->width() - 4, zeile->height() / 2);
        QTest::mouseClick(zeile, Qt::LeftButton, {}, Weg == Anfang ? anfang : dahinter);
        // The click goes to the inner line edit, but the focus is expected on the date or time
        // edit around it, which then handles the keys.
        ASSERT_EQ(QApplication::focusWidget(), edit) << Name;
        if (Weg == Pos1)
            QTest::keyClick(edit, Qt::Key_Home);
        else if (Weg == Alles)
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), QString::fromLatin1(Tasten));
    };
    // The end differs from the begin in both day and time, 14.01.2027 10:00 against 15.01.2027
    // 11:30, so an input that kept its old value or took over its neighbour's is noticed.
    tippe("DTPETBeginnDate", Anfang, "14.01.2027");
    tippe("DTPETBeginnTime", Dahinter, "10:00");
    tippe("DTPETEndeDate", Pos1, "15.01.2027");
    tippe("DTPETEndeTime", Alles, "11:30");
    test::Kind<QPushButton>(dialog, "BtnETOK")->click();
    EXPECT_TRUE(Meldungen.Texte.isEmpty()) << Meldungen.Texte.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(ETermine().Count(), 1);
    const TETerminInfo *termin = ETermine().GetInfo(0);
    EXPECT_EQ(DateTimeToQDateTime(termin->FBeginn), QDateTime(QDate(2027, 1, 14), QTime(10, 0)));
    EXPECT_EQ(DateTimeToQDateTime(termin->FEnde), QDateTime(QDate(2027, 1, 15), QTime(11, 30)));
}

// Every date and time input of the data dialogs is the masked entry: a date or time typed over
// all of it is the value.
TEST_F(TermineEinzelneTest, EveryDateAndTimeInputOfTheDataDialogsTakesWhatIsTyped)
{
    // The loop needs nothing beyond QWidget, whose virtual destructor lets the pointers delete the
    // dialogs. They are merely constructed, without Starte or Lade.
    std::vector<std::unique_ptr<QWidget>> dialoge;
    dialoge.push_back(std::make_unique<TDlgTermineEinzelne>());
    dialoge.push_back(std::make_unique<TDlgTerminEinzel>());
    dialoge.push_back(std::make_unique<TDlgTermineWieder>());
    dialoge.push_back(std::make_unique<TDlgTermineZyklisch>());
    dialoge.push_back(std::make_unique<TDlgZTermineAusnahmen>());
    dialoge.push_back(std::make_unique<TDlgResBelegungen>());
    dialoge.push_back(std::make_unique<TDlgPersZeitplan>());
    dialoge.push_back(std::make_unique<TDlgUrlaub>());
    dialoge.push_back(std::make_unique<TDlgFerien>());
    dialoge.push_back(std::make_unique<TFrmTextExport>());
    int anzahl = 0;
    for (const auto &dialog : dialoge) {
        const QList<QDateTimeEdit *> edits = dialog->findChildren<QDateTimeEdit *>();
        EXPECT_FALSE(edits.isEmpty()) << dialog->metaObject()->className();
        for (QDateTimeEdit *edit : edits) {
            SCOPED_TRACE(std::string(dialog->metaObject()->className()) + " "
                         + edit->objectName().toStdString());
            // Decides which text is typed and which half of the value is compared. An edit that is
            // neither of the two picker classes ends the test here.
            const bool datum = qobject_cast<TDateTimePicker *>(edit) != nullptr;
            ASSERT_TRUE(datum || qobject_cast<TTimePicker *>(edit) != nullptr);
            // Reached as the user reaches it, wherever the dialog keeps it.
            for (QWidget *w = edit; w; w = w->parentWidget())
                w->setEnabled(true);
            // A known start value that differs from what is typed, 18.01.2026 against 14.01.2027
            // and 09:35 against 10:00, so keys without effect cannot pass for a correct entry.
            edit->setDateTime(QDateTime(QDate(2026, 1, 18), QTime(9, 35)));
            QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(edit, datum ? QStringLiteral("14.01.2027") : QStringLiteral("10:00"));
            if (datum)
                EXPECT_EQ(edit->date(), QDate(2027, 1, 14));
            else
                EXPECT_EQ(edit->time(), QTime(10, 0));
            ++anzahl;
        }
    }
    // A lower limit, not the exact number: it guards against the search finding too few inputs
    // while the loop still passes.
    EXPECT_GE(anzahl, 20);
}

// A file without any text (nothing, a byte-order mark alone, blank lines) is told in German and
// the file dialog comes again: the wizard opens on the next file chosen.
TEST_F(TermineEinzelneTest, AnEmptyImportFileIsToldAndAnotherChosen)
{
    const QString gut = Umgebung.Ordner.Path(QStringLiteral("gut.txt"));
    Umgebung.Ordner.Put(QStringLiteral("gut.txt"), "Text;Beginn;Ende\r\n");
    for (const QByteArray &inhalt :
         {QByteArray(), QByteArray("\xEF\xBB\xBF"), QByteArray("\r\n  \r\n\t\n")}) {
        // Shown as hex because the contents are empty or unprintable; the byte-order mark appears
        // as efbbbf.
        SCOPED_TRACE(inhalt.toHex().toStdString());
        const QString leer = Umgebung.Ordner.Path(QStringLiteral("leer.txt"));
        Umgebung.Ordner.Put(QStringLiteral("leer.txt"), inhalt);
        // Taken from the front: the empty file first, then the good one. A third request would get
        // an empty path and show up in gefragt.
        QStringList antworten {leer, gut};
        int gefragt = 0;
        // The function refers to variables of this pass, so every pass installs its own before the
        // import is clicked.
        SetDateiWahl([&](QWidget *, const TDateiAuswahl &) {
            ++gefragt;
            return antworten.isEmpty() ? QString() : antworten.takeFirst();
        });
        QStringList geoeffnet;
        test::BeiDialog([&](QDialog *d) {
            auto *wizard = qobject_cast<TFrmTextImport *>(d);
            ASSERT_NE(wizard, nullptr);
            // A single entry with the good file's text shows two things at once: the wizard did
            // not open for the empty file, and it opened once for the next one.
            geoeffnet << test::Kind<QPlainTextEdit>(*wizard, "MmDatei")->toPlainText();
            test::Kind<QPushButton>(*wizard, "BtnAbbrechen")->click();
        });
        Meldungen.Texte.clear();
        TDlgTermineEinzelne dialog;
        dialog.Starte(StandardGruppe());
        test::Kind<QPushButton>(dialog, "BtnImport")->click();
        EXPECT_EQ(Meldungen.Texte, QStringList {QStringLiteral("Die Datei ist leer.")});
        EXPECT_EQ(gefragt, 2);
        EXPECT_EQ(geoeffnet, QStringList {QStringLiteral("Text;Beginn;Ende")});
        // The wizard was cancelled, so neither the refused file nor the opened one may mark the
        // data as changed.
        EXPECT_FALSE(dialog.Geaendert());
    }
}

// The cell's dialog: 08:00 to 18:00 of the clicked day, shown and marked; an open end does not
// excuse an end before the begin; what is added is written at once.
TEST_F(TermineEinzelneTest, TheOneAppointmentDialog)
{
    TDlgTerminEinzel dialog;
    // The 15:00 handed over is ignored; the day alone is used, with 08:00 and 18:00 put in its
    // place.
    dialog.Lade(StandardGruppe(), Am(2026, 7, 3, 15));
    TETerminEingaben &e = *dialog.Eingaben;
    EXPECT_EQ(e.Beginn(), Am(2026, 7, 3, 8));
    EXPECT_EQ(e.Ende(), Am(2026, 7, 3, 18));
    EXPECT_TRUE(e.CBETAnzeigen->isChecked());
    EXPECT_TRUE(e.CBETMarkieren->isChecked());
    EXPECT_EQ(e.CBETFarbe->GPColor() >> 24, 0xFFu);
    e.EdtETText->setText(QStringLiteral("Zahnarzt"));
    // 07:00 lies before the begin at 08:00. The list dialog accepts such an end when it is marked
    // open, as its table of checks shows; this dialog refuses it.
    e.DTPETEndeTime->setTime(QTime(7, 0));
    e.CBETEndeOffen->setChecked(true);
    dialog.BtnOK->click();
    EXPECT_EQ(ETermine().Count(), 0);
    EXPECT_EQ(Meldungen.Texte.last(),
              QStringLiteral(
                  "Das Ende (03.07.2026 07:00) muss nach\ndem Beginn (03.07.2026 08:00) liegen!"));
    // The refusal left the entry as it was, so correcting the end alone is enough for the second
    // OK.
    e.DTPETEndeTime->setTime(QTime(9, 0));
    dialog.BtnOK->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    ASSERT_EQ(ETermine().Count(), 1);
    EXPECT_TRUE(ETermine().GetInfo(0)->FEndeOffen);
    // The file exists as soon as the click has returned; there is no separate closing step as in
    // the list dialog.
    EXPECT_TRUE(QFile::exists(Umgebung.Ordner.Path(QStringLiteral("ETermine.pvd3"))));
}

// At start every dialog is handed to the main window's commands under its class name; the cell's
// command reaches the one-appointment dialog with the clicked day.
TEST_F(TermineEinzelneTest, TheDialogsAreRegisteredAtStart)
{
    // The entries are looked up by name in a global registry, so they have to be registered before
    // HatEinstieg and RufeEinstieg can find them.
    RegisterDatenDialoge();
    for (const char *name :
         {"TDlgTermineEinzelne", "TDlgTerminEinzel", "TDlgTermineWieder", "TDlgTermineZyklisch",
          "TDlgPersonen", "TDlgTerminArten", "TDlgRessourcen", "TDlgTerminGruppen",
          "TDlgNamenstage", "TDlgResBelegungen", "TDlgPersZeitplan", "TDlgOrtslagen",
          "TDlgSternzeichen", "TDlgSprachen"})
        EXPECT_TRUE(HatEinstieg(QString::fromLatin1(name))) << name;
    test::BeiDialog([](QDialog *d) {
        auto *dialog = qobject_cast<TDlgTerminEinzel *>(d);
        ASSERT_NE(dialog, nullptr);
        dialog->Eingaben->EdtETText->setText(QStringLiteral("Aus der Zelle"));
        dialog->BtnOK->click();
    });
    TEinstiegsAufruf aufruf;
    // Midnight of 1 August goes in and 08:00 comes out below, so the day comes from the call and
    // the hour from the dialog.
    aufruf.Datum = Am(2026, 8, 1);
    aufruf.TerminGruppe = StandardGruppe();
    EXPECT_TRUE(RufeEinstieg(QStringLiteral("TDlgTerminEinzel"), aufruf));
    ASSERT_EQ(ETermine().Count(), 1);
    EXPECT_EQ(ETermine().GetInfo(0)->FBeginn, Am(2026, 8, 1, 8));
    // Removes the global registrations so that they do not carry over into other tests of the same
    // process.
    LoescheEinstiege();
}

} // namespace
} // namespace opv
