/*
 * Tests the dialogs for school holidays and for vacations, which share their day inputs and list
 * behaviour. Helper functions put periods into the program-wide collections, the tests work the
 * controls, and the results are read back from list, collection and options. Because the
 * collections outlive a single dialog, one dialog can change what the next one finds, and some
 * tests build on that. Today is fixed by the environment, so checks for old periods do not depend
 * on the real date.
 */
#include "dialogs/data/OPV_FerienDlg.h"
#include "dialogs/data/OPV_UrlaubDlg.h"

#include "FeiertagDlgTestSupport.h"
#include "controls/ColorStuff.h"
#include "controls/DateTimeEdit.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/data/ZeitraumEingaben.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::Am;

// Adds a school holiday directly to the collection, past the dialog. The returned pointer is the
// object the collection holds, so tests can use it to find the list row and compare it with
// AktInfo. The name is read as UTF-8.
TFerienInfo *Ferien(TOrgEinheit Land, const char *Name, TDateTime Von, TDateTime Bis)
{
    auto *info = new TFerienInfo(Land);
    info->FName = QString::fromUtf8(Name);
    info->SetStartDate(Von);
    info->SetEndeDate(Bis);
    Schulferien().AddInfo(info);
    return info;
}

// The counterpart for vacations, which belong to a group and a category instead of a state. Both
// have to match what the dialog shows for the period to appear in its list.
TUrlaubInfo *
Urlaub(TTerminGruppe *Gruppe, TUKategorie Kategorie, const char *Name, TDateTime Von, TDateTime Bis)
{
    auto *info = new TUrlaubInfo(Gruppe, Kategorie);
    info->FName = QString::fromUtf8(Name);
    info->SetStartDate(Von);
    info->SetEndeDate(Bis);
    Urlaube().AddInfo(info);
    return info;
}

// Asks for the marked period without any dialog and returns it as text. With growth on, 18 to 22
// May 2026 gives "16.05.2026 - 25.05.2026". The country is Germany; without a given state, OE_XY
// is passed.
QString Zeitraum(TDateTime Von, TDateTime Bis, bool Brutto, TOrgEinheit Land = OE_XY)
{
    TDateTime start = 0;
    TDateTime ende = 0;
    TZeitraumEingaben::Markiert(Von, Bis, Brutto, st_DE, Land, start, ende);
    return DateTimeToDate(start).toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(" - ")
        + DateTimeToDate(ende).toString(QStringLiteral("dd.MM.yyyy"));
}

// Also the base of the vacation tests, since both dialogs name their day inputs DTPStart and
// DTPEnde.
class FerienDlgTest : public ::testing::Test
{
protected:
    // The first and last day as a user sets them in the edit panel of the dialog.
    static void SetzeTage(QWidget &Dialog, QDate Von, QDate Bis)
    {
        // The inputs push each other, so the order matters. Moving 1-5 February 2027 to 3-7
        // January 2028 sets the end first, which leaves room for the later start. Setting the end
        // once more makes the wanted pair hold even if the start has moved it.
        test::Kind<TDateTimePicker>(Dialog, "DTPEnde")->setDate(Bis);
        test::Kind<TDateTimePicker>(Dialog, "DTPStart")->setDate(Von);
        test::Kind<TDateTimePicker>(Dialog, "DTPEnde")->setDate(Bis);
    }
    // Reads the names from the objects behind the rows, because the row text can add more, such as
    // the year in "Fasching 2027". The rows' data must point to TFerienUrlaub objects, which holds
    // for both dialogs.
    static QStringList Namen(const TMyListBox &Liste)
    {
        QStringList namen;
        for (int i = 0; i < Liste.count(); ++i)
            namen << static_cast<const TFerienUrlaub *>(Liste.ItemData(i))->FName;
        return namen;
    }

    test::TFeiertagUmgebung Umgebung {2026}; // today: Monday 15 June 2026
    test::TMeldungen Meldungen;
};

// The order of the school holidays as the collection holds them.
QStringList FerienFolge()
{
    QStringList namen;
    for (int32_t i = 0; i < Schulferien().Count(); ++i)
        namen << Schulferien().Items(i)->FName;
    return namen;
}

// The marked period over adjacent days off: Monday to Friday before Whit Monday 2026 (25 May)
// grows over the weekend before and the weekend and holiday after; without growth it stays.
TEST_F(FerienDlgTest, TheMarkedPeriodGrowsOverAdjacentDaysOff)
{
    struct Fall
    {
        TDateTime Von, Bis;
        bool Brutto;
        const char *Text;
    };
    // In the first row growth stops at Friday 15 May and Tuesday 26 May, both working days. In the
    // third, 9 June is a Tuesday after a working Monday, so the start stays and only the weekend
    // of 13 and 14 June is added.
    const Fall faelle[] = {
        {Am(2026, 5, 18), Am(2026, 5, 22), true, "16.05.2026 - 25.05.2026"},
        {Am(2026, 5, 18), Am(2026, 5, 22), false, "18.05.2026 - 22.05.2026"},
        {Am(2026, 6, 9), Am(2026, 6, 12), true, "09.06.2026 - 14.06.2026"},
    };
    for (const Fall &fall : faelle)
        EXPECT_EQ(Zeitraum(fall.Von, fall.Bis, fall.Brutto), QString::fromLatin1(fall.Text));

    TDlgFerien dialog;
    dialog.Starte();
    dialog.BtnNeu->click();
    // Each SetDate is followed by Change so that the dialog takes up the new day as it would after
    // a user's edit.
    dialog.Eingaben->DTPStart->SetDate(Am(2026, 5, 18));
    dialog.Eingaben->DTPStart->Change();
    dialog.Eingaben->DTPEnde->SetDate(Am(2026, 5, 22));
    dialog.Eingaben->DTPEnde->Change();
    // Ticking the box must refresh the label at once from the days already entered; the expected
    // text is that of the first row above.
    dialog.Eingaben->CBBrutto->click();
    EXPECT_EQ(dialog.Eingaben->TxtZeitraum->Caption(), QStringLiteral("16.05.2026 - 25.05.2026"));
}

// The pickers push each other; a new period of the shown state starts on 1 January of the open
// calendar's first year and is selected once taken over.
TEST_F(FerienDlgTest, NewPeriodsBelongToTheShownStateAndTheCalendarsYear)
{
    // The second argument is the calendar's first year. It differs from the environment's 2026, so
    // a start taken from today's year would be noticed.
    TDlgFerien dialog(nullptr, 2027);
    dialog.Starte();
    test::Waehle(*dialog.CBBundesland, DE_BY);
    dialog.BtnNeu->click();
    EXPECT_EQ(dialog.Eingaben->DTPStart->Date(), Am(2027, 1, 1));
    auto &e = *dialog.Eingaben;
    struct Fall
    {
        TDateTimePicker *Picker;
        TDateTime Datum;
        TDateTime Start, Ende;
    };
    // The rows build on each other. An end of 5 March lies before the start of 10 March and pulls
    // it back to the 5th; a start of 1 March then lies before that end and leaves it alone.
    const Fall faelle[] = {
        {e.DTPStart, Am(2027, 3, 10), Am(2027, 3, 10), Am(2027, 3, 10)},
        {e.DTPEnde, Am(2027, 3, 20), Am(2027, 3, 10), Am(2027, 3, 20)},
        {e.DTPEnde, Am(2027, 3, 5), Am(2027, 3, 5), Am(2027, 3, 5)},
        {e.DTPStart, Am(2027, 3, 1), Am(2027, 3, 1), Am(2027, 3, 5)},
    };
    for (const Fall &fall : faelle) {
        fall.Picker->SetDate(fall.Datum);
        fall.Picker->Change();
        EXPECT_EQ(e.DTPStart->Date(), fall.Start);
        EXPECT_EQ(e.DTPEnde->Date(), fall.Ende);
    }
    e.EdtName->setText(QStringLiteral("Fasching"));
    dialog.BtnOK->click();
    ASSERT_EQ(Schulferien().Count(), 1);
    TFerienInfo *neu = Schulferien().Items(0);
    // The state was never entered in the edit panel; it comes from the state shown when the period
    // was created.
    EXPECT_EQ(neu->FBundesland, DE_BY);
    EXPECT_EQ(dialog.AktInfo(), neu);
    EXPECT_EQ(dialog.LBFerien->currentRow(), 0);
    EXPECT_EQ(dialog.ZeilenText(0), QStringLiteral("Fasching 2027"));
    EXPECT_TRUE(dialog.Geaendert());
}

// A period whose days are changed moves to its place in the date order, in the list and in the
// collection, and one added afterwards lands in its place: school holidays (with the years the
// import asks about) and vacations alike.
TEST_F(FerienDlgTest, AChangedPeriodMovesToItsPlace)
{
    // Winter and Ski are first in their collections, so moving them to the end changes the order
    // visibly.
    TFerienInfo *winter = Ferien(DE_NW, "Winter", Am(2027, 2, 1), Am(2027, 2, 5));
    Ferien(DE_NW, "Ostern", Am(2027, 3, 22), Am(2027, 4, 2));
    Ferien(DE_NW, "Sommer", Am(2027, 7, 19), Am(2027, 8, 31));
    TUrlaubInfo *ski = Urlaub(StandardGruppe(), ukUrlaub1, "Ski", Am(2027, 2, 1), Am(2027, 2, 5));
    Urlaub(StandardGruppe(), ukUrlaub1, "Ostsee", Am(2027, 8, 2), Am(2027, 8, 13));
    Urlaub(StandardGruppe(), ukUrlaub1, "Berge", Am(2027, 10, 4), Am(2027, 10, 8));
    TDlgFerien schulferien;
    schulferien.Starte();
    TDlgUrlaub urlaube;
    urlaube.Starte(StandardGruppe());
    const auto urlaubFolge = [] {
        QStringList namen;
        for (int32_t i = 0; i < Urlaube().Count(); ++i)
            namen << Urlaube().Items(i)->FName;
        return namen;
    };
    // One table serves both dialogs, which is why controls are looked up by object name. Erst is
    // the order after the change and Danach the order after a further period has been added.
    struct Fall
    {
        QWidget *Dialog;
        const char *Liste;
        const void *Geaendert;
        QDate Von, Bis; // its new days
        const char *Neu;
        QDate NeuVon, NeuBis;
        std::function<QStringList()> Folge;
        QStringList Erst, Danach;
    };
    const auto namen = [](std::initializer_list<const char *> Liste) {
        QStringList n;
        for (const char *name : Liste)
            n << QString::fromLatin1(name);
        return n;
    };
    // Winter moves from February 2027 to January 2028 and so falls behind Sommer; Herbst, in
    // October 2027, then goes between the two. Ski moves to the end of December behind Berge, and
    // Harz, in September, lands between Ostsee and Berge.
    const Fall faelle[] = {
        {&schulferien, "LBFerien", winter, QDate(2028, 1, 3), QDate(2028, 1, 7), "Herbst",
         QDate(2027, 10, 11), QDate(2027, 10, 22), FerienFolge,
         namen({"Ostern", "Sommer", "Winter"}), namen({"Ostern", "Sommer", "Herbst", "Winter"})},
        {&urlaube, "LBListe", ski, QDate(2027, 12, 27), QDate(2027, 12, 31), "Harz",
         QDate(2027, 9, 6), QDate(2027, 9, 10), urlaubFolge, namen({"Ostsee", "Berge", "Ski"}),
         namen({"Ostsee", "Harz", "Berge", "Ski"})},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Liste);
        auto *liste = test::Kind<TMyListBox>(*fall.Dialog, fall.Liste);
        // The row is found through the object, since its position is what the test changes.
        liste->setCurrentRow(test::Zeile(*liste, fall.Geaendert));
        test::Kind<QPushButton>(*fall.Dialog, "BtnAendern")->click();
        SetzeTage(*fall.Dialog, fall.Von, fall.Bis);
        test::Kind<QPushButton>(*fall.Dialog, "BtnOK")->click();
        // Collection and list are checked separately, as either could keep the old order. The
        // moved period is now the last of three, so the selection has to follow it to row 2.
        EXPECT_EQ(fall.Folge(), fall.Erst);
        EXPECT_EQ(Namen(*liste), fall.Erst);
        EXPECT_EQ(liste->currentRow(), 2);

        test::Kind<QPushButton>(*fall.Dialog, "BtnNeu")->click();
        test::Kind<QLineEdit>(*fall.Dialog, "EdtName")->setText(QString::fromLatin1(fall.Neu));
        SetzeTage(*fall.Dialog, fall.NeuVon, fall.NeuBis);
        test::Kind<QPushButton>(*fall.Dialog, "BtnOK")->click();
        EXPECT_EQ(fall.Folge(), fall.Danach);
        EXPECT_EQ(Namen(*liste), fall.Danach);
    }
    // 2028 is present only because of the moved Winter, so the years must follow changed days as
    // well as added periods.
    EXPECT_EQ(Schulferien().Jahre(), (std::vector<int> {2027, 2028}));
}

// With no period shown the day inputs are empty rather than "30.12.1899"; a period shown fills
// them.
TEST_F(FerienDlgTest, EmptyDayInputsShowNothing)
{
    TFerienInfo *ferien = Ferien(DE_NW, "Sommer", Am(2026, 7, 20), Am(2026, 9, 1));
    TUrlaubInfo *urlaub
        = Urlaub(StandardGruppe(), ukUrlaub1, "Ostsee", Am(2026, 8, 3), Am(2026, 8, 14));
    // Reads the text from the line edit inside the picker, because Date() alone cannot tell
    // whether a zero date is shown as blank or as a day.
    const auto texte = [](QWidget &Dialog) {
        QStringList t;
        for (const char *name : {"DTPStart", "DTPEnde"})
            t << test::Kind<TDateTimePicker>(Dialog, name)->findChild<QLineEdit *>()->displayText();
        return t;
    };
    TDlgFerien schulferien;
    schulferien.Starte();
    TDlgUrlaub urlaube;
    urlaube.Starte(StandardGruppe());
    struct Fall
    {
        QWidget *Dialog;
        TMyListBox *Liste;
        void *Eintrag;
        QStringList Tage;
    };
    const Fall faelle[] = {
        {&schulferien,
         test::Kind<TMyListBox>(schulferien, "LBFerien"),
         ferien,
         {QStringLiteral("20.07.2026"), QStringLiteral("01.09.2026")}},
        {&urlaube,
         test::Kind<TMyListBox>(urlaube, "LBListe"),
         urlaub,
         {QStringLiteral("03.08.2026"), QStringLiteral("14.08.2026")}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Dialog->metaObject()->className());
        for (const QString &text : texte(*fall.Dialog))
            EXPECT_TRUE(text.trimmed().isEmpty()) << text.toStdString();
        // The value behind the blank input is zero, the same number that would otherwise be
        // displayed as a date.
        EXPECT_EQ(test::Kind<TDateTimePicker>(*fall.Dialog, "DTPStart")->Date(), 0);
        fall.Liste->setCurrentRow(test::Zeile(*fall.Liste, fall.Eintrag));
        EXPECT_EQ(texte(*fall.Dialog), fall.Tage);
    }
}

// Old periods end before this year: 31 December of last year is old, 1 January of this year is
// not. Only the shown state's go, unless the message's box asks for all states.
TEST_F(FerienDlgTest, OldPeriodsAreThoseOfEarlierYears)
{
    // The end day decides. Neujahr starts in December 2025 but ends on 1 January 2026 and
    // therefore is not old. The Bavarian period is old too, but belongs to a state that is not
    // shown.
    TFerienInfo *alt = Ferien(DE_NW, "Weihnachten", Am(2025, 12, 22), Am(2025, 12, 31));
    TFerienInfo *neu = Ferien(DE_NW, "Neujahr", Am(2025, 12, 29), Am(2026, 1, 1));
    Ferien(DE_BY, "Weihnachten", Am(2025, 12, 22), Am(2025, 12, 31));
    TDlgFerien dialog;
    dialog.Starte();
    ASSERT_EQ(dialog.LBFerien->count(), 2);
    EXPECT_TRUE(dialog.IstAlt(test::Zeile(*dialog.LBFerien, alt)));
    EXPECT_FALSE(dialog.IstAlt(test::Zeile(*dialog.LBFerien, neu)));
    dialog.BtnDelOld->click();
    // Of three periods one goes: Neujahr and the Bavarian one stay in the collection, and only
    // Neujahr is left in the list.
    EXPECT_EQ(Schulferien().Count(), 2);
    EXPECT_EQ(dialog.LBFerien->count(), 1);
    EXPECT_TRUE(dialog.Geaendert());
}

// The import's four outcomes: taken (list refilled, told), declined, wrong content, unreadable.
TEST_F(FerienDlgTest, TheImportsFourOutcomes)
{
    // A heading with the year, then one line for each of the 16 states, all with the same periods.
    // Some fields between the semicolons are empty, and the import must accept that.
    QByteArray datei = "2026;Schulferien\n";
    for (const char *land : {"BW", "BY", "BE", "BB", "HB", "HH", "HE", "MV", "NI", "NW", "RP", "SL",
                             "SN", "ST", "SH", "TH"})
        datei += QByteArray(land)
            + ";23.12-03.01;;03.03-07.03;30.03-10.04;;26.05-29.05;"
              "20.07-01.09;12.10-23.10;23.12-06.01\n";
    Umgebung.Daten.Ordner.Put(QStringLiteral("sf.pvsf"), datei);
    Umgebung.Daten.Ordner.Put(QStringLiteral("falsch.pvsf"), "2026;Schulferien\nBW;x\n");
    QString gewaehlt;
    // The replaced chooser checks the offered file filter and returns the path set by the current
    // case. It holds a reference to gewaehlt, so changing the variable is enough.
    SetDateiWahl([&](QWidget *, const TDateiAuswahl &Auswahl) {
        EXPECT_EQ(Auswahl.Filter, QStringLiteral("Schulferien-Daten|*.pvsf"));
        return gewaehlt;
    });
    TDlgFerien dialog;
    dialog.Starte();
    struct Fall
    {
        const char *Datei;
        const char *Knopf;
        const char *Meldung; // of the last message
        bool Geaendert;
    };
    // The order counts: the first row fills the collection, so the second import of the same file
    // meets existing holidays and asks whether to go on, which "Btn2" declines. The last file is
    // never created.
    const Fall faelle[] = {
        {"sf.pvsf", "Btn1", "Die Termine der Schulferien wurden importiert.", true},
        {"sf.pvsf", "Btn2", "Soll der Import fortgesetzt werden?", false}, // declined
        {"falsch.pvsf", "Btn1", "Die Datei hat falschen Inhalt oder falsches Format.", false},
        {"fehlt.pvsf", "Btn1", "Es kam zu einem allgemeinen Lesefehler.", false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Datei);
        // Each case gets its own dialog, so Geaendert tells about this import and not about an
        // earlier successful one.
        TDlgFerien d;
        d.Starte();
        Meldungen.Texte.clear();
        Meldungen.Knoepfe = {QString::fromLatin1(fall.Knopf)};
        gewaehlt = Umgebung.Daten.Ordner.Path(QString::fromLatin1(fall.Datei));
        const int32_t vorher = Schulferien().Count();
        d.BtnImport->click();
        // An import may show more than one message, so only the last is compared. The assertion
        // also guards the call to last(), which needs a list that is not empty.
        ASSERT_FALSE(Meldungen.Texte.isEmpty());
        EXPECT_TRUE(Meldungen.Texte.last().contains(QString::fromUtf8(fall.Meldung)))
            << Meldungen.Texte.last().toStdString();
        EXPECT_EQ(d.Geaendert(), fall.Geaendert);
        if (fall.Geaendert) {
            EXPECT_GT(Schulferien().Count(), vorher);
            EXPECT_GT(d.LBFerien->count(), 0);
        } else {
            // An import that is declined or fails must leave the holidays of the first row in
            // place.
            EXPECT_EQ(Schulferien().Count(), vorher);
        }
    }
}

// "Standard" makes the shown state the default at once and cannot be unticked.
TEST_F(FerienDlgTest, StandardIsTakenAtOnce)
{
    TDlgFerien dialog;
    dialog.Starte();
    // At the start the shown state is the default one, so the box is ticked and locked. Showing
    // another state unticks and unlocks it.
    EXPECT_TRUE(dialog.CBDefBundesland->isChecked());
    EXPECT_FALSE(dialog.CBDefBundesland->isEnabled());
    test::Waehle(*dialog.CBBundesland, DE_SN);
    EXPECT_FALSE(dialog.CBDefBundesland->isChecked());
    dialog.CBDefBundesland->click();
    // The option is checked before the dialog is finished, as no confirmation is needed for it.
    EXPECT_EQ(Optionen().Bundesland, DE_SN);
    EXPECT_FALSE(dialog.CBDefBundesland->isEnabled());
    dialog.Beende();
    // Only the default state was changed, not a holiday, so finishing the dialog must not write
    // the holiday file.
    EXPECT_FALSE(QFile::exists(Umgebung.Daten.Ordner.Path(QStringLiteral("SFerien.pvd3"))));
}

// With a print package loaded the state can be switched and periods viewed, but nothing can be
// added, changed, deleted or imported.
TEST_F(FerienDlgTest, APrintPackageIsBrowsedOnly)
{
    TFerienInfo *info = Ferien(DE_NW, "Sommer", Am(2026, 7, 1), Am(2026, 8, 10));
    SetDruckdateiGeladen(true);
    // The default is made to differ from the state shown later. Otherwise the "Standard" box would
    // be off anyway and its check would say nothing about the print package.
    Optionen().Bundesland = DE_BW;
    TDlgFerien dialog;
    dialog.Starte();
    test::Waehle(*dialog.CBBundesland, DE_NW);
    dialog.LBFerien->SetData(info);
    EXPECT_EQ(dialog.AktInfo(), info);
    for (QPushButton *knopf :
         {dialog.BtnNeu, dialog.BtnAendern, dialog.BtnLoeschen, dialog.BtnImport, dialog.BtnDelOld})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
    EXPECT_FALSE(dialog.CBDefBundesland->isEnabled());
}

// ---- Vacations ----

class UrlaubDlgTest : public FerienDlgTest
{
};

// A pasted period belongs to the group and category shown when pasting; a new one starts in the
// open calendar's first year.
TEST_F(UrlaubDlgTest, PastingTakesTheShownGroupAndCategory)
{
    // A second group and, below, another category make the target of the paste differ from its
    // source in both respects.
    TTerminGruppe *andere = TerminGruppen().AddGruppe(QStringLiteral("Familie"));
    TUrlaubInfo *quelle
        = Urlaub(StandardGruppe(), ukUrlaub1, "Ostsee", Am(2026, 8, 3), Am(2026, 8, 14));
    TDlgUrlaub dialog(nullptr, 2028);
    dialog.Starte(StandardGruppe());
    EXPECT_EQ(dialog.CBKategorie->currentText(), QStringLiteral("Urlaub 1"));
    dialog.LBListe->SetData(quelle);
    dialog.BtnCopy->OnClick(nullptr);
    // Group and category are switched between copying and pasting, so values remembered from the
    // source would show up as wrong in the copy.
    test::WaehleData(*dialog.CBGruppen, andere);
    dialog.CBKategorie->setCurrentIndex(ukSonst2);
    EXPECT_TRUE(dialog.BtnPaste->isEnabled());
    dialog.BtnPaste->OnClick(nullptr);
    // Pasting only opens the period for editing; it joins the collection when it is confirmed.
    dialog.BtnOK->click();
    ASSERT_EQ(Urlaube().Count(), 2);
    TUrlaubInfo *kopie = dialog.AktInfo();
    ASSERT_NE(kopie, quelle);
    EXPECT_EQ(kopie->FGruppe, andere);
    EXPECT_EQ(kopie->FKategorie, ukSonst2);
    // Only group and category change, the days come from the source. The copy keeps 2026 although
    // the calendar starts in 2028, a year that applies to new periods only.
    EXPECT_EQ(kopie->StartDate(), Am(2026, 8, 3));
    dialog.BtnNeu->click();
    EXPECT_EQ(dialog.Eingaben->DTPStart->Date(), Am(2028, 1, 1));
    dialog.BtnCancel->click();
}

// A period that ended yesterday is grey and goes with "Alte Einträge löschen"; one ending today
// is neither; other categories are not touched.
TEST_F(UrlaubDlgTest, OldPeriodsEndedBeforeToday)
{
    // With today at 15 June 2026, an end on the 14th is old and an end on the 15th is not. Unlike
    // school holidays, which are judged by the year, vacations are judged by the day.
    TUrlaubInfo *gestern
        = Urlaub(StandardGruppe(), ukUrlaub1, "Gestern", Am(2026, 6, 1), Am(2026, 6, 14));
    TUrlaubInfo *heute
        = Urlaub(StandardGruppe(), ukUrlaub1, "Heute", Am(2026, 6, 1), Am(2026, 6, 15));
    Urlaub(StandardGruppe(), ukUrlaub2, "Anderswo", Am(2026, 1, 1), Am(2026, 1, 2));
    // Registered before Execute, which waits for the dialog to be closed; the last step does that
    // with BtnSchliessen.
    test::BeiDialog([&](QDialog *d) {
        auto *dialog = static_cast<TDlgUrlaub *>(d);
        EXPECT_TRUE(dialog->IstAlt(test::Zeile(*dialog->LBListe, gestern)));
        EXPECT_FALSE(dialog->IstAlt(test::Zeile(*dialog->LBListe, heute)));
        EXPECT_EQ(dialog->ZeilenZeit(test::Zeile(*dialog->LBListe, heute)),
                  QStringLiteral("[01.06.2026 - 15.06.2026]"));
        dialog->BtnDelOld->click();
        EXPECT_EQ(dialog->LBListe->count(), 1);
        dialog->BtnSchliessen->click();
    });
    EXPECT_TRUE(TDlgUrlaub::Execute(StandardGruppe()));
    // Three periods less one: Heute stays because it ends today, and Anderswo, though long over,
    // because its category is not the one shown.
    EXPECT_EQ(Urlaube().Count(), 2);
    // Execute itself saves the changed vacations, so the file exists as soon as it returns.
    EXPECT_TRUE(QFile::exists(Umgebung.Daten.Ordner.Path(QStringLiteral("Urlaube.pvd3"))));
}

// The vacation dialog goes further than browsing alone suggests: besides the editing buttons,
// managing groups is off, and so is copying, even with a period selected.
TEST_F(UrlaubDlgTest, APrintPackageIsBrowsedOnly)
{
    TUrlaubInfo *info
        = Urlaub(StandardGruppe(), ukUrlaub1, "Ostsee", Am(2026, 8, 3), Am(2026, 8, 14));
    SetDruckdateiGeladen(true);
    TDlgUrlaub dialog;
    dialog.Starte(StandardGruppe());
    dialog.LBListe->SetData(info);
    EXPECT_EQ(dialog.AktInfo(), info);
    for (QPushButton *knopf : {dialog.BtnNeu, dialog.BtnAendern, dialog.BtnLoeschen,
                               dialog.BtnDelOld, dialog.BtnGruppenVerw})
        EXPECT_FALSE(knopf->isEnabled()) << knopf->objectName().toStdString();
    EXPECT_FALSE(dialog.BtnCopy->isEnabled());
}

} // namespace
} // namespace opv
