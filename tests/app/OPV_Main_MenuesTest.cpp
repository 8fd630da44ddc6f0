/*
 * Builds the real main window in a temporary home folder and drives it through its actions, menus
 * and dialogs, then checks selection, undo lists, change mark, stored settings and messages. The
 * fixture makes a new window for each test; its helpers put fields straight into the document and
 * select them, so a test starts from a known state. Dialogs are answered by functions registered
 * under the dialog's name or by static hooks, mostly lambdas over the test's locals. These
 * registrations, the options and the change mark outlive the window, so they have to be put back
 * before the next test starts.
 */
#include "app/OPV_Main.h"

#include "FensterHeim.h"
#include "KalenderZelleTestSupport.h"

#include "app/LayoutDatei.h"
#include "base/OnlineSettings.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calendar/OPV_FeiertageHelper.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/LayoutWindow.h"
#include "dialogs/editor/EditorDialoge.h"
#include "dialogs/editor/SelectDirDlg.h"
#include "document/EditorState.h"
#include "document/FeldGruppe.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/BefehlsEinstiege.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "output/HTTPClientStuff.h"
#include "output/OPV_LayoutKalenderDlg.h"
#include "output/ProgUpdate.h"
#include "output/ProgUpdateDlg.h"
#include "support/TestEnvironment.h"
#include "support/TestHttpServer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace opv {
namespace {

// GoogleTest constructs a new fixture object for each test, so folder, window and message list
// start afresh. What is global to the process does not: options, registered dialog entries and the
// change mark are reset in TearDown.
class FrmMainMenues : public ::testing::Test
{
protected:
    // Runs once, before the first window is built. TearDown does not undo it; groups and week
    // calendar fields are both used by tests below.
    static void SetUpTestSuite()
    {
        test::RichteFensterProzessEin();
        RegisterFeldGruppe();
        RegisterFeldWochenKal();
    }

    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body but not TearDown, which therefore has to
        // cope with a window that was never made; resetting an empty unique_ptr does nothing.
        ASSERT_TRUE(FOrdner.isValid());
        // Copied before the home folder and the window are set up, so that TearDown can write back
        // the options as they were before this test.
        FAltOptionen = Optionen();
        QString fehler;
        ASSERT_TRUE(test::RichteFensterHeimEin(
            FOrdner.path(), FOrdner.filePath(QStringLiteral("Vorlagen")), fehler))
            << fehler.toStdString();
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        // The tests act on a window that has finished starting. If the wait fails, the test ends
        // here and no commands are sent to a half-started window.
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
        // Messages from the start are dropped, so an empty list later means that the commands of
        // the test itself reported nothing.
        FMeldungen.Texte.clear();
    }

    void TearDown() override
    {
        // The window goes first, while the entries and options it worked with are still in place;
        // the global state is put back after that, and the options last.
        FFenster.reset();
        // Tests register lambdas that capture their locals by reference. Those locals are gone
        // once the test body has returned, so the entries must not reach the next test; the common
        // test entries are then set anew.
        LoescheEinstiege();
        test::SetzeTestEinstiege();
        SetLayoutGeaendert(false);
        Optionen() = FAltOptionen;
    }

    QAction *Action(const char *Name) { return FFenster->Action(Name); }
    TEditHelper &Edit() { return *EditHelper(); }
    // Goes by the page that is current at the moment of the call. After a command that replaces
    // pages, fetch it again instead of keeping the reference.
    TLayers &Layers() { return *FFenster->AktKalenderSeite()->Layers(); }

    // Puts a 300 by 200 area field into area 1 of the current page without going through a drawing
    // command. With X at 100 and 600 the first field ends at 400, so the fields of a test lie side
    // by side without overlapping.
    TFeldBasis *NeueFlaeche(float X, float Y)
    {
        TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
        auto feld = std::make_unique<TFeldFlaeche>(bereich, X, Y, FFenster->Felder().Preview());
        feld->SetWidth(300);
        feld->SetHeight(200);
        feld->EndChanging();
        // Ownership passes to the window's field list; the unique_ptr is empty from here on and
        // the returned raw pointer is the one to use. It is good until a command deletes the
        // field.
        TFeldBasis *neu = FFenster->Felder().Add(std::move(feld));
        // Being in the field list is not enough: the field also has to hang in a layer of the
        // page, which is where the group test looks for it again.
        Layers().AktLayer()->AddFeld(neu);
        return neu;
    }

    // Replaces the selection. The first field is added with the flag true and becomes the current
    // field, the others just join the selection; an empty list leaves neither selection nor
    // current field.
    void Waehle(std::initializer_list<TFeldBasis *> Felder)
    {
        Edit().ClearSelBuffer();
        SetAktFeld(nullptr);
        bool erstes = true;
        for (TFeldBasis *feld : Felder) {
            Edit().AddSelBuffer(feld, erstes);
            if (erstes)
                SetAktFeld(feld);
            erstes = false;
        }
        // The selection was changed behind the window's back, so the commands are brought up to
        // date by hand. Without this a command could still be disabled, and a disabled QAction
        // ignores trigger().
        FFenster->CheckItems();
    }

    // Declared first and so destroyed last, after the members that may still use files in it;
    // QTemporaryDir then removes the folder with its contents.
    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
    // Exists before SetUp builds the window, so it also collects what is reported during the
    // start; tests read the newest text with last().
    test::TMeldungsWaechter FMeldungen;
};

// The enabled and checked states of the commands for no, one and two selected fields and for
// one selected group.
TEST_F(FrmMainMenues, CheckItemsFollowsTheSelection)
{
    TFeldBasis *a = NeueFlaeche(100, 100);
    TFeldBasis *b = NeueFlaeche(600, 100);
    TFeldBasis *c = NeueFlaeche(100, 600);
    TFeldBasis *d = NeueFlaeche(600, 600);
    // Fields c and d serve just to make the group; a and b stay ungrouped for the rows with one
    // and two fields.
    TFeldGruppe *gruppe = TFeldGruppe::Gruppiere({c, d});
    ASSERT_NE(gruppe, nullptr);
    // One row is a selection with the states expected for it. Its first field becomes the current
    // one, as in Waehle.
    struct Fall
    {
        const char *Name;
        std::vector<TFeldBasis *> Auswahl;
        bool Einzelne;      // cut, copy, delete, arrange, area alignments
        bool Eigenschaften; // properties
        bool Gruppe;        // group alignments and sizes
        bool Gruppiert;     // the group switch enabled
        bool Haken;         // and checked
    };
    // The group row is the telling one: it is a single selected object, so cutting and arranging
    // work and the group alignments do not, yet properties are off as well. The switch is enabled
    // in both the last two rows, but checked just for the group, where it would dissolve instead
    // of create.
    const Fall faelle[] = {
        {"none", {}, false, false, false, false, false},
        {"one field", {a}, true, true, false, false, false},
        {"two fields", {a, b}, true, true, true, true, false},
        {"a group", {gruppe}, true, false, false, true, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        // The same steps as Waehle, written out because the rows hold vectors, and a
        // std::initializer_list cannot be made from a vector.
        Edit().ClearSelBuffer();
        SetAktFeld(nullptr);
        bool erstes = true;
        for (TFeldBasis *feld : fall.Auswahl) {
            Edit().AddSelBuffer(feld, erstes);
            if (erstes)
                SetAktFeld(feld);
            erstes = false;
        }
        FFenster->CheckItems();
        for (const char *name :
             {"AcEditCut", "AcEditCopy", "AcEditDelete", "AcEditDuplicate", "AcEditClone",
              "AcEditClipCopy", "AcPosBereichLeft", "AcPosBereichBottom", "AcPosAutomBreite",
              "AcPosBlattHoehe", "AcAnordnenVorne", "AcAnordnen1Hinten", "AcAnzeigeFeld"})
            EXPECT_EQ(Action(name)->isEnabled(), fall.Einzelne) << name;
        EXPECT_EQ(Action("AcFelderEigenschaft")->isEnabled(), fall.Eigenschaften);
        for (const char *name : {"AcGruppeHLeft", "AcGruppeVSame", "ACGruppeBreite", "AcGruppeHoehe"})
            EXPECT_EQ(Action(name)->isEnabled(), fall.Gruppe) << name;
        EXPECT_EQ(Action("AcGruppeGruppiert")->isEnabled(), fall.Gruppiert);
        EXPECT_EQ(Action("AcGruppeGruppiert")->isChecked(), fall.Haken);
        // Outside the table because the expected value is the same in all four rows, which select
        // nothing but area fields and a group.
        EXPECT_FALSE(Action("AcEditTextPath")->isEnabled());
        // The current field lies in area 1: only the move to area 2 is offered.
        EXPECT_FALSE(Action("AcPosBereich1")->isEnabled());
    }
}

// Qt flips a checkable action before it reports the trigger: the switch goes by the current
// field, so two fields are grouped and the group is dissolved again.
TEST_F(FrmMainMenues, TheGroupSwitchGoesByTheCurrentFieldNotByItsFlippedState)
{
    TFeldBasis *a = NeueFlaeche(100, 100);
    TFeldBasis *b = NeueFlaeche(600, 100);
    Waehle({a, b});
    QAction *gruppiert = Action("AcGruppeGruppiert");
    gruppiert->trigger();
    // Grouping makes the new group the current field. The cast gives null if a plain area field is
    // still current, which would mean that nothing was grouped.
    auto *gruppe = dynamic_cast<TFeldGruppe *>(AktFeld());
    ASSERT_NE(gruppe, nullptr);
    EXPECT_TRUE(gruppiert->isChecked());
    gruppiert->trigger();
    // A cast of a null pointer gives null too, so this also holds when there is no current field.
    // That the member survived is shown by the layer check below.
    EXPECT_EQ(dynamic_cast<TFeldGruppe *>(AktFeld()), nullptr);
    EXPECT_FALSE(gruppiert->isChecked());
    // IndexOfFeld gives -1 for a field the layer does not hold; after dissolving, the member must
    // stand in the layer itself.
    EXPECT_NE(Layers().AktLayer()->IndexOfFeld(a), -1);
}

// A layout dialog that deletes the fields of a page ("Löschen", fewer pages, another period)
// finds nothing pointing at them any more: selection, current field and both undo lists are
// empty when it writes, and undo, painting and the commands' check run clean afterwards.
TEST_F(FrmMainMenues, TheLayoutDialogWritesOnlyAfterSelectionPanelAndUndoLetGo)
{
    TFeldBasis *a = NeueFlaeche(100, 100);
    TFeldBasis *b = NeueFlaeche(600, 100);
    Waehle({a, b});
    // Duplicating two fields and deleting one fills the undo list with steps that concern fields
    // of this page. From the deletion on, the test no longer uses the pointer a.
    Action("AcEditDuplicate")->trigger();
    Waehle({a});
    Action("AcEditDelete")->trigger();
    Waehle({b});
    // Checks the starting point: with an empty undo list the later test for emptiness would prove
    // nothing.
    ASSERT_TRUE(Action("AcEditUndo")->isEnabled());
    bool leerBeimSchreiben = false;
    // Stands in for the layout dialog. The last argument is the window's callback, which a dialog
    // has to call before it changes the document.
    TFrmMain::SetLayoutDialog([&](QWidget *, TLayoutKalender *, bool, bool &,
                                  const std::function<void()> &VorSchreiben) {
        VorSchreiben();
        // Measured between the callback and the deletion, the one moment that counts: once the
        // fields are gone, a remaining selection or undo step would point at deleted objects. The
        // result is kept in a local and checked after the command.
        leerBeimSchreiben = Edit().SelCount() == 0 && AktFeld() == nullptr
            && UndoRedo()->UndoCount() == 0 && UndoRedo()->RedoCount() == 0;
        // "Löschen": the page's fields go.
        FFenster->AktKalenderSeite()->DelFelder();
        // True stands for an accepted dialog, which is why the document counts as changed at the
        // end. Fields a and b no longer exist from here on.
        return true;
    });
    Action("AcLayoutKalender")->trigger();
    EXPECT_TRUE(leerBeimSchreiben);
    EXPECT_EQ(Edit().SelCount(), 0);
    EXPECT_EQ(AktFeld(), nullptr);
    EXPECT_FALSE(Action("AcEditUndo")->isEnabled());
    EXPECT_FALSE(Action("AcEditRedo")->isEnabled());
    // Both actions are disabled by now, so triggering them must have no effect at all.
    Action("AcEditUndo")->trigger();
    Action("AcEditRedo")->trigger();
    FFenster->CheckItems();
    // repaint() draws at once and processEvents() delivers what was posted, so a pointer still
    // kept to a deleted field would be followed here, inside the test.
    FFenster->Preview()->repaint();
    QApplication::processEvents();
    EXPECT_FALSE(Action("AcEditCut")->isEnabled());
    EXPECT_TRUE(LayoutGeaendert());
}

// A new week calendar field's dialog: accepted on a month-based document, the pages become
// weeks and nothing points at the old pages; cancelled, the field goes and the period stays.
TEST_F(FrmMainMenues, ANewWeekCalendarFieldAcceptedSwitchesToWeeksCancelledGoesAgain)
{
    // Both rounds share one window. The cancelled one leaves the document on months; the accepted
    // one changes the period, so it comes last.
    for (const bool annehmen : {false, true}) {
        SCOPED_TRACE(annehmen ? "accepted" : "cancelled");
        // Registering under the same name replaces the answer of the round before; the flag is
        // captured by value and fixed for the round.
        SetzeEinstieg(QStringLiteral("TDlgFeldWochenKal"),
                      [annehmen](TEinstiegsAufruf &) { return annehmen; });
        // A reference to the document's own period, so the checks below see what the dialog's
        // acceptance changed.
        TKalenderZeitraum &zeitraum = FFenster->Kalender().Zeitraum();
        zeitraum.FSeitenZeitraum = sz1Monat;
        ASSERT_TRUE(zeitraum.BasisIstMonat());
        TFeldBasis *andere = NeueFlaeche(100, 100);
        Waehle({andere});
        // Leaves an undo step about the old page, so that an undo count of 0 after switching to
        // weeks shows a list that was really emptied.
        Action("AcEditDuplicate")->trigger();
        TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
        auto neu = std::make_unique<TFeldWochenKal>(bereich, FFenster->Felder().Preview(), 200,
                                                    200);
        neu->SetWidth(800);
        neu->SetHeight(600);
        neu->EndChanging();
        TFeldBasis *feld = FFenster->Felder().Add(std::move(neu));
        Layers().AktLayer()->AddFeld(feld);
        // Set by hand because the field is created here directly. It marks the field as just made,
        // the case in which a cancelled dialog takes the field away again.
        feld->FIstNeu = true;
        // Cancelling deletes the field, so the pointer may not be used afterwards; the number can
        // still be looked up.
        const int32_t id = feld->ID();
        Waehle({feld});
        // -1 asks for the dialog without choosing a tab, the same value the first item of the
        // pop-up's properties menu passes.
        FFenster->DoEigenschaften(-1);
        if (annehmen) {
            EXPECT_NE(FFenster->Felder().Find(id), nullptr);
            EXPECT_EQ(zeitraum.FSeitenZeitraum, sz1Woche);
            EXPECT_EQ(Edit().SelCount(), 0);
            EXPECT_EQ(UndoRedo()->UndoCount(), 0);
            // last() must not be called on an empty list, hence the ASSERT before it.
            ASSERT_FALSE(FMeldungen.Texte.isEmpty());
            EXPECT_TRUE(FMeldungen.Texte.last().contains(QStringLiteral("1 Woche")));
        } else {
            EXPECT_EQ(FFenster->Felder().Find(id), nullptr);
            EXPECT_EQ(zeitraum.FSeitenZeitraum, sz1Monat);
            EXPECT_EQ(AktFeld(), nullptr);
        }
        FFenster->Preview()->repaint();
        QApplication::processEvents();
    }
}

// Commands whose dialogs other parts bring stay disabled until their entry is registered; an
// accepted dialog of the document marks it changed, a cancelled one does not.
TEST_F(FrmMainMenues, RegisteredDialogsEnableTheirCommandsAndMarkTheDocumentChanged)
{
    // Each pair is a command and the name under which its dialog is registered.
    const std::pair<const char *, const char *> faelle[] = {
        {"AcLayoutFarbschema", "TDlgFarbschema"},
        {"AcLayoutFeiertage", "TDlgFeiertageVerw"},
        {"AcLayoutFBilder", "TDlgFeiertagBilder"},
        {"AcLayoutSprachen", "TDlgSprachen"},
        {"AcGitterBearbeiten", "TDlgGitterlinien"},
    };
    for (const auto &[action, dialog] : faelle) {
        SCOPED_TRACE(action);
        EXPECT_FALSE(Action(action)->isEnabled());
        // Captured by reference, so a single registration can answer first with cancel and then
        // with accept.
        bool annehmen = false;
        TLayoutKalender *gesehen = nullptr;
        SetzeEinstieg(QString::fromLatin1(dialog), [&](TEinstiegsAufruf &Aufruf) {
            gesehen = Aufruf.Kalender;
            return annehmen;
        });
        // No CheckItems call lies in between: registering the dialog must itself enable the
        // command.
        ASSERT_TRUE(Action(action)->isEnabled());
        SetLayoutGeaendert(false);
        Action(action)->trigger();
        // The dialog must be handed the document of this window, not merely be called.
        EXPECT_EQ(gesehen, &FFenster->Kalender());
        EXPECT_FALSE(LayoutGeaendert());
        annehmen = true;
        // Emptied beforehand, so that the current year found in the lookup after the holiday
        // command can only come from its being built again.
        FTHFeiertage().Clear();
        Action(action)->trigger();
        EXPECT_TRUE(LayoutGeaendert());
        if (QByteArray(action) == "AcLayoutFeiertage") { // the lookup anew at once
            EXPECT_EQ(FTHFeiertage().AktJahr(), CurrentDate().Year);
        }
        // An empty function takes the entry out again. The command must switch off at once, and
        // the lambda over this round's locals is dropped before they go out of scope.
        SetzeEinstieg(QString::fromLatin1(dialog), {});
        EXPECT_FALSE(Action(action)->isEnabled());
    }
}

// The calendar field's pop-up offers the cell commands for the cell under the pointer; an
// accepted single appointment or note marks the document changed as one undo step.
TEST_F(FrmMainMenues, CellCommandsOfTheFieldPopupMarkTheDocumentChanged)
{
    // The click makes the calendar field current and sets the cell that the pop-up's commands then
    // work on.
    TFeldBasis *feld = test::KlickeKalenderZelle(*FFenster);
    ASSERT_EQ(AktFeld(), feld);
    double datum = 0;
    bool annehmen = false;
    // Both dialogs get the same answer function, which notes the date it was called with; 0 stands
    // for not called yet.
    for (const char *dialog : {"TDlgTerminEinzel", "TDlgNotiz"})
        SetzeEinstieg(QString::fromLatin1(dialog), [&](TEinstiegsAufruf &Aufruf) {
            datum = Aufruf.Datum;
            return annehmen;
        });
    QMenu *menu = FFenster->FeldMenu();
    // The items are adjusted when the menu is about to show. The signal is sent by hand, so the
    // menu does not have to open and wait for input.
    emit menu->aboutToShow();
    QAction *termin = menu->findChild<QAction *>(QStringLiteral("MIEinzeltermin"));
    QAction *notiz = menu->findChild<QAction *>(QStringLiteral("MINotizNeu"));
    ASSERT_TRUE(termin->isVisible());
    EXPECT_TRUE(notiz->isVisible() && notiz->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("MINotizBearbeiten"))->isEnabled());
    EXPECT_FALSE(menu->findChild<QAction *>(QStringLiteral("MINotizLoeschen"))->isVisible());
    for (QAction *befehl : {termin, notiz}) {
        SCOPED_TRACE(befehl->objectName().toStdString());
        SetLayoutGeaendert(false);
        annehmen = false;
        // Counted anew for each command, because the accepted run before it added a step. If the
        // appointment starts at 0 it ends at 1, and the note then starts at 1 and must end at 2;
        // the cancelled run in between adds none.
        const int32_t eintraege = UndoRedo()->UndoCount();
        befehl->trigger();
        EXPECT_NE(datum, 0);
        EXPECT_FALSE(LayoutGeaendert());
        EXPECT_EQ(UndoRedo()->UndoCount(), eintraege);
        annehmen = true;
        befehl->trigger();
        EXPECT_TRUE(LayoutGeaendert());
        EXPECT_EQ(UndoRedo()->UndoCount(), eintraege + 1);
    }
}

// The field pop-up's "&Eigenschaften" offers the kind's dialog tabs after its first item, each
// opening the dialog on its tab; a group has none.
TEST_F(FrmMainMenues, TheFieldPopupOpensTheDialogOnTheChosenTab)
{
    TFeldBasis *flaeche = NeueFlaeche(100, 100);
    Waehle({flaeche});
    // -2 is neither a tab number nor the -1 for no chosen tab, so it would show that the dialog
    // was not reached.
    int32_t tab = -2;
    SetzeEinstieg(QStringLiteral("TDlgFeldFlaeche"), [&tab](TEinstiegsAufruf &Aufruf) {
        tab = Aufruf.Modus;
        return true;
    });
    QMenu *menu = FFenster->FeldMenu();
    auto *eigenschaften = menu->findChild<QMenu *>(QStringLiteral("MIEigenschaften"));
    ASSERT_NE(eigenschaften, nullptr);
    // The second round shows that opening the menu again does not add the tabs a second time: the
    // numbers would then start over in the middle of the list and miss i - 1.
    for (int runde = 0; runde < 2; ++runde) {
        emit menu->aboutToShow();
        EXPECT_TRUE(eigenschaften->menuAction()->isVisible());
        // Fetched after the signal, since the items may be made anew when the menu opens.
        const QList<QAction *> items = eigenschaften->actions();
        ASSERT_GE(items.size(), 2);
        for (qsizetype i = 1; i < items.size(); ++i)
            EXPECT_EQ(items[i]->data().toInt(), int32_t(i - 1));
        // The first item carries no tab, so the numbers lag the positions by one. With four items,
        // positions 1 to 3 hold tabs 0 to 2, and the last one opens tab 4 - 2 = 2.
        items.last()->trigger();
        EXPECT_EQ(tab, int32_t(items.size() - 2));
        items.first()->trigger();
        EXPECT_EQ(tab, -1);
    }
    TFeldBasis *b = NeueFlaeche(600, 100);
    TFeldGruppe *gruppe = TFeldGruppe::Gruppiere({flaeche, b});
    Waehle({gruppe});
    // Sent again because the visibility is settled on opening; the state from the area field would
    // otherwise still stand.
    emit menu->aboutToShow();
    EXPECT_FALSE(eigenschaften->menuAction()->isVisible());
}

// "Neuer &Rahmen" then "Neue &Linie": the line stays on the drop-down button and its item hides
// in the button's menu.
TEST_F(FrmMainMenues, TheLastOfTheFurtherKindsStaysOnTheDropDownButton)
{
    // Two kinds are chosen in turn so that the button has to change over; with the line alone, a
    // button fixed on the first choice would pass as well.
    Action("AcFelderRahmen")->trigger();
    Action("AcFelderLinie")->trigger();
    QToolButton *knopf = FFenster->FeldWeitereButton();
    ASSERT_NE(knopf, nullptr);
    EXPECT_EQ(knopf->defaultAction(), Action("AcFelderLinie"));
    EXPECT_EQ(FFenster->NeuesFeld(), ftLinie);
    EXPECT_EQ(FFenster->CursorNr(), 306);
    EXPECT_TRUE(Action("AcFelderLinie")->isChecked());
    EXPECT_FALSE(Action("AcFelderRahmen")->isChecked());
    EXPECT_FALSE(Action("AcFelderPfeil")->isChecked());
    QMenu *menu = FFenster->FelderMenu();
    // The item of the kind on the button is hidden when the menu opens, so the signal comes before
    // the visibility checks.
    emit menu->aboutToShow();
    EXPECT_FALSE(Action("AcFelderLinie")->isVisible());
    EXPECT_TRUE(Action("AcFelderRahmen")->isVisible());
    // The arrow chooses no kind of field: it ends the placing of new fields and takes the check
    // mark off the line.
    Action("AcFelderPfeil")->trigger();
    EXPECT_EQ(FFenster->NeuesFeld(), ftKeins);
    EXPECT_FALSE(Action("AcFelderLinie")->isChecked());
}

// "&Neu ..." shows the program's layout dialog for a new document.
TEST_F(FrmMainMenues, NewOpensTheCalendarLayoutDialog)
{
    QString titel;
    // An empty function takes out a substituted layout dialog, so the command goes on to the
    // program's own one.
    TFrmMain::SetLayoutDialog({});
    // Called with the finished dialog in place of showing it, so nothing waits for input. Rejected
    // leaves the current document as it is.
    TDlgLayoutKalender::ShowModalHook = [&titel](TDlgLayoutKalender &Dialog) {
        titel = Dialog.windowTitle();
        return int(QDialog::Rejected);
    };
    Action("AcDateiNeu")->trigger();
    // The hook is static and refers to a local of this test, so it is cleared before the test
    // ends. The process set-up, otherwise done once for the suite, is then repeated for the tests
    // that follow.
    TDlgLayoutKalender::ShowModalHook = {};
    test::RichteFensterProzessEin();
    EXPECT_EQ(titel, QStringLiteral("Layout des kompletten Kalenders:"));
}

// Moving the data folder: a failed move keeps the old folder stored and says so; a move into the
// folder itself is refused; a done one stores the new folder.
TEST_F(FrmMainMenues, MovingTheDataFolderStoresTheNewOneOnlyWhenAllMoved)
{
    // Taken as a copy, since the option itself changes with the successful move. The path ends in
    // a slash, so names are appended to it directly.
    const QString alt = Optionen().RootPath;
    QFile layout(alt + QStringLiteral("Layouts/Test.pvl"));
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    layout.write("x");
    layout.close();
    const QString neu = FOrdner.filePath(QStringLiteral("Neu"));
    // The target already holds a layout of the same name; this collision makes the first move
    // fail.
    QDir().mkpath(neu + QStringLiteral("/Layouts"));
    QFile fremd(neu + QStringLiteral("/Layouts/Test.pvl"));
    ASSERT_TRUE(fremd.open(QIODevice::WriteOnly));
    fremd.write("fremd");
    fremd.close();
    // Captured by reference: one substituted folder choice gives a different answer for each of
    // the three moves.
    QString ziel = neu;
    FFenster->OrdnerDialog = [&ziel](const QString &, const QString &) { return ziel; };

    // First move, into the folder with the colliding file: the stored path and the source file
    // must both be untouched.
    FFenster->StandardVerzeichnisVerschieben();
    EXPECT_EQ(Optionen().RootPath, alt);
    ASSERT_FALSE(FMeldungen.Texte.isEmpty());
    EXPECT_TRUE(FMeldungen.Texte.last().contains(QStringLiteral("nicht verschoben")));
    EXPECT_TRUE(QFileInfo::exists(alt + QStringLiteral("Layouts/Test.pvl")));

    // Second move, to a folder below the data folder itself, which would mean moving the tree into
    // a part of itself.
    ziel = alt + QStringLiteral("Bilder/Neu");
    FFenster->StandardVerzeichnisVerschieben();
    EXPECT_EQ(Optionen().RootPath, alt);
    EXPECT_TRUE(FMeldungen.Texte.last().contains(QStringLiteral("Es werden keine Dateien")));

    // With the colliding file gone, the same target works, although its Layouts folder already
    // exists.
    QFile::remove(neu + QStringLiteral("/Layouts/Test.pvl"));
    ziel = neu;
    // The open document lies below the old folder, so its path has to move along: the old root is
    // exchanged and the rest, Layouts/Test, stays.
    FFenster->Datei().FullPath = alt + QStringLiteral("Layouts/Test");
    FFenster->StandardVerzeichnisVerschieben();
    EXPECT_EQ(Optionen().RootPath, neu + QLatin1Char('/'));
    EXPECT_TRUE(QFileInfo::exists(neu + QStringLiteral("/Layouts/Test.pvl")));
    EXPECT_FALSE(QFileInfo::exists(alt + QStringLiteral("Layouts/Test.pvl")));
    EXPECT_EQ(FFenster->Datei().FullPath, neu + QStringLiteral("/Layouts/Test"));
    EXPECT_TRUE(FMeldungen.Texte.last().contains(QStringLiteral("ist beendet")));
}

// Actions with telling hints of their own show them line by line, in the status line and the tool
// tip alike; the print package command does so too while it is hidden.
TEST_F(FrmMainMenues, TellingHintsStandLineByLine)
{
    // The texts are compared character by character, with their line breaks and, in some rows, a
    // blank at the end. A change of wording in the window has to be repeated here exactly.
    const struct
    {
        const char *Name;
        const char *Hint;
    } faelle[] = {
        {"AcDateiAufbereiten", "Erzeugt eine Druckdatei zum Versand\nan Orvak's Druck-Service"},
        {"AcDateiKalDruck",
         "Mit dem aktuellen Kalenderlayout\neinen Auftrag zum Digital-Druck\n"
         "inkl. Drahtklammerbindung erteilen."},
        {"ACDateiVorlagen", "Auswahl einer Kalender-Vorlage\nfür einen neuen Kalender"},
        {"AcFelderEigenschaft", "Eigenschaften des ausgewählten\nObjektes bearbeiten"},
        {"AcLayoutSprachen", "Sprachen für das aktuelle\nKalender-Layout festlegen"},
        {"AcLayoutFBilder", "Bilder zu Feier- und Sonder-\ntage verwalten"},
        {"AcFelderKalender", "Neues Kalenderfeld (Monat/Jahr) erstellen"},
        {"AcGruppeGruppiert", "Gruppieren / Gruppierung aufheben"},
        {"AcLayoutFeiertage",
         "Auswählen, welche Feier- und Sondertage\nbeim aktuellen Kalender angezeigt werden."},
        {"AcEditPasteBild", "Erzeugt ein neues Bild-Objekt\nmit dem Bild in der Zwischenablage"},
        {"AcEditPasteBilder",
         "Erzeugt ein neues Kalenderbilder-Objekt\nmit den Bilder in der Zwischenablage"},
        {"AcEditClipCopy",
         "Kopiert die ausgewählten Felder\nin die Zwischenablage um dies in\n"
         "ein anderes Kalenderlayout zu\nkopieren."},
        {"AcEditClipPaste", "Fügt die Felder aus der Zwischenablage\nauf die aktuelle Seite ein."},
        {"AcPosAutomBreite",
         "Setzt die Breite auf automatisch, d.h\ndas Objekt wird so breit wie der Bereich"},
        {"AcPosAutomHoehe",
         "Setzt die Höhe auf automatisch, d.h\ndas Objekt wird so hoch wie der Bereich"},
        {"AcPosBlattBreite",
         "Setzt die Breite des Objektes auf die Breite\ndes Kalenderblattes (inkl. Anschnitte)"},
        {"AcPosBlattHoehe",
         "Setzt die Höhe des Objektes auf die Höhe\ndes Kalenderblattes (inkl. Anschnitte)"},
        {"AcWZZehntel",
         "Lage- und Größen-Veränderungen mit\nden Cursortasten in 1/10 mm Schritten"},
        {"AcWZHundertstel",
         "Lage- und Größen-Veränderungen mit\nden Cursortasten in 1/100 mm Schritten"},
        {"AcGitterAnzeigen", "Schaltet die Anzeige der Gitterlininen an bzw. aus."},
        {"AcGitterEinfangen",
         "Objekte deren Einrastpunkt in die Nähe einer Gitterlinie kommen\n"
         "werden von dieser dann eingefangen. "},
        {"AcGitterEinrasten",
         "Objekte rasten mit ihrem Einrastpunkt\nan dem festgelegten "
         "Raster ein. "},
        {"AcGitterBearbeiten", "Bearbeiten der Gitterlinien und der Rasterung."},
        {"AcFLinienAnzeigen",
         "Schaltet die Anzeige der Führungslinien an bzw. aus.\n"
         "(Die Objekte können an den Führungslinien ausgerichtet werden.)"},
        {"AcFLinienEinfangen",
         "Objekte die in die Nähe einer Führungslinie kommen\n"
         "werden von dieser dann eingefangen. "},
        {"AcFLinienBearbeiten", "Bearbeiten der Führungslinien."},
        {"AcAnzeigeAnschnitte", "Zeigt die Schnittlinien des\nRandanschnittes an."},
        {"AcAnzeigeHeftung", "Zeigt Daumenloch und\nHeftungslöcher an"},
        {"AcAnzeigeFeld", "Verschiebt die Anzeige zum aktuellen Objekt"},
        {"AcLayoutFarbschema", "Farbschema des Kalenders festlegen"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        QAction *action = Action(fall.Name);
        ASSERT_NE(action, nullptr);
        // Compared as UTF-8 bytes, the form toStdString() returns, so umlauts count too and a
        // failure prints readable text. An unset tool tip would not be empty, since Qt then
        // derives one from the action's text.
        EXPECT_EQ(action->statusTip().toStdString(), fall.Hint);
        EXPECT_EQ(action->toolTip().toStdString(), fall.Hint);
    }
    EXPECT_FALSE(Action("AcDateiAufbereiten")->isVisible());
}

// "Anderes Verzeichnis ..." of the update offer ("Nach Updates suchen ...") and of the update
// settings opens the program's own folder choice with the prompt for the download folder: the
// chosen folder is shown and stored (the offer at once, the settings with "Übernehmen"); a
// cancelled choice keeps the folder there was.
TEST_F(FrmMainMenues, TheUpdateDialogsChooseTheDownloadFolderWithTheProgramsFolderChoice)
{
    test::TestHttpServer server {test::TestTls::Trusted};
    ASSERT_TRUE(server.Listening());
    // The server uses a certificate from the tests' own authority. The client has to know that
    // authority before the first request, or the TLS handshake would fail.
    THTTPClient::AddTrustedCA(test::TestHttpServer::CaCertificate());
    // The first file gives the version on offer, and the name of the second carries the same
    // number, 5.08; the two have to be changed together.
    server.SetFile(QStringLiteral("/update/OPV.txt"), "5.08\r\n");
    server.SetFile(QStringLiteral("/update/OPV-Updates_5.08.txt"), "<p>Neu in 5.08</p>");
    // Online and update settings are global, so both are copied here and written back at the end
    // of the test.
    const TOnlineSettings altOnline = OnlineSettings();
    TOnlineSettings online = altOnline;
    online.UpdateUrl = server.Url(QStringLiteral("update/"));
    online.TimeoutSekunden = 4;
    SetOnlineSettings(online);
    const TUpdateSettings altUpdate = UpdateSettings();
    RegisterEditorDialoge();
    RegisterUpdateDialoge();
    // One path ends in a slash and the other does not: the stored form has one, while the folder
    // choice is given a path without it.
    const QString alt = FOrdner.filePath(QStringLiteral("Downloads/"));
    const QString neu = FOrdner.filePath(QStringLiteral("Neue Downloads"));
    ASSERT_TRUE(QDir().mkpath(alt) && QDir().mkpath(neu));

    // A row names the command, the object name of its dialog, the button that closes it and
    // whether the folder choice is accepted.
    struct Fall
    {
        const char *Befehl;
        const char *Dialog;
        const char *Schliessen;
        bool Gewaehlt;
    };
    // The offer is closed with its cancel button even where a folder was chosen, which shows that
    // it stores the choice at once. The settings dialog needs its apply button for that.
    const Fall faelle[] = {
        {"AcExtrasUpdate", "DlgProgUpdate", "BtnAbbrechen", true},
        {"AcExtrasUpdate", "DlgProgUpdate", "BtnAbbrechen", false},
        {"AcExtrasUpdateEinst", "DlgProgUpdateEinst", "BtnUebernehmen", true},
        {"AcExtrasUpdateEinst", "DlgProgUpdateEinst", "BtnUebernehmen", false},
    };
    // A file dialog of the platform would wait for an answer that no test gives.
    QStringList fremdeDialoge;
    // Timers keep running inside the event loop of a modal dialog, so this one can close a file
    // dialog that blocks the test, and its title is noted for the failure message.
    QTimer fremdWache;
    QObject::connect(&fremdWache, &QTimer::timeout, [&fremdeDialoge] {
        if (auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())) {
            fremdeDialoge.append(dialog->windowTitle());
            dialog->reject();
        }
    });
    fremdWache.start(10);
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.Befehl) + (fall.Gewaehlt ? " chosen" : " cancelled"));
        // Set and written anew in each round, because a round with a chosen folder leaves the new
        // path in the store.
        UpdateSettings() = TUpdateSettings {alt, 2, 0};
        WriteUpdateSettings();
        QStringList gezeigt;
        TDlgSelectDirectory::ShowModalHook = [&](TDlgSelectDirectory &Dialog) {
            // isHidden() is asked instead of isVisible(): a dialog that has not been shown reports
            // its buttons as not visible, even where they were never hidden.
            gezeigt = {Dialog.windowTitle(), Dialog.LbInfo->text(),
                       Dialog.BtnNeu->isHidden() ? QStringLiteral("ohne Neu")
                                                 : QStringLiteral("mit Neu")};
            // The new folder is set in the cancelled rounds as well, so that these show the choice
            // being dropped and not merely a choice that was never made.
            Dialog.DirTreeView1->SetDirectory(neu);
            return int(fall.Gewaehlt ? QDialog::Accepted : QDialog::Rejected);
        };
        QString ordnerText;
        bool geschlossen = false;
        // trigger() does not return until the modal dialog closes, so the clicks have to come from
        // a timer that is started before it.
        QTimer wache;
        wache.setInterval(10);
        QObject::connect(&wache, &QTimer::timeout, [&] {
            // Until the awaited dialog is the active one, a tick does nothing. The update offer
            // must also have gathered its notes first, which the property reports.
            QWidget *dialog = QApplication::activeModalWidget();
            if (!dialog || dialog->objectName() != QLatin1String(fall.Dialog)
                || (QLatin1String(fall.Dialog) == QLatin1String("DlgProgUpdate")
                    && !dialog->property("notesGathered").toBool()))
                return;
            // Stopped before the first click, so that a further tick cannot run the same clicks
            // again while the folder choice is being handled.
            wache.stop();
            dialog->findChild<QPushButton *>(QStringLiteral("BtnOrdner"))->click();
            // Read before the closing click, while the dialog and its label surely still exist.
            ordnerText = dialog->findChild<QLabel *>(QStringLiteral("LblOrdner"))->text();
            dialog->findChild<QPushButton *>(QLatin1String(fall.Schliessen))->click();
            geschlossen = true;
        });
        wache.start();
        QAction *befehl = Action(fall.Befehl);
        ASSERT_TRUE(befehl->isEnabled());
        befehl->trigger();
        // Shows that the timer's clicks were carried out; without them the texts compared below
        // would be leftovers or empty.
        ASSERT_TRUE(geschlossen);
        EXPECT_TRUE(fremdeDialoge.isEmpty()) << fremdeDialoge.join(u'\n').toStdString();
        EXPECT_EQ(gezeigt,
                  (QStringList {QStringLiteral("Verzeichnis auswählen ..."),
                                QStringLiteral("Download-Verzeichnis für Updates ändern:"),
                                QStringLiteral("mit Neu")}));
        // A chosen folder is expected with a slash added, ending in Neue Downloads/, a cancelled
        // choice as the old path ending in Downloads/. The label shows it without that last
        // character and with the platform's separators.
        const QString erwartet = fall.Gewaehlt ? neu + QLatin1Char('/') : alt;
        EXPECT_EQ(ordnerText, QDir::toNativeSeparators(erwartet.chopped(1)));
        EXPECT_EQ(UpdateSettings().DownloadPath, erwartet);
        // What the next start reads.
        ReadUpdateSettings();
        EXPECT_EQ(UpdateSettings().DownloadPath, erwartet);
    }
    // The hook refers to locals of the loop and is static, so it has to be emptied here.
    TDlgSelectDirectory::ShowModalHook = {};
    FreeEditorDialoge();
    UpdateSettings() = altUpdate;
    SetOnlineSettings(altOnline);
}

// The twelve menus in their order, and the tree as text.
// The sheet border switch is the sheet border of booklet calendars and the fold line of book
// calendars, each with its own hint.
TEST_F(FrmMainMenues, TheSheetBorderSwitchNamesItsCalendarKind)
{
    // The first kind comes again at the end, so that the way back from the fold line to the sheet
    // border is covered as well.
    const struct
    {
        TKalenderArt Art;
        const char *Caption;
        const char *Hint;
    } faelle[] = {
        {kaHeftKalender, "&Blattgrenze", "Blattgrenze bei\nHeftkalendern anzeigen"},
        {kaBuchKalender, "&Knicklinie", "Knicklinie bei\nBuchkalendern anzeigen"},
        {kaHeftKalender, "&Blattgrenze", "Blattgrenze bei\nHeftkalendern anzeigen"},
    };
    for (const auto &fall : faelle) {
        SCOPED_TRACE(fall.Caption);
        // The kind is set directly in the document; UpdateLayout then makes the window adapt its
        // command.
        FFenster->Kalender().Zeitraum().FKalenderArt = fall.Art;
        FFenster->UpdateLayout();
        QAction *schalter = Action("AcAnzeigeMarkT");
        EXPECT_TRUE(schalter->isVisible());
        EXPECT_EQ(schalter->text(), QString::fromUtf8(fall.Caption));
        EXPECT_EQ(schalter->toolTip(), QString::fromUtf8(fall.Hint));
        EXPECT_EQ(schalter->statusTip(), QString::fromUtf8(fall.Hint));
    }
}

// The print button's menu ends in a separator and the printer set-up, both kept when the
// printers' items are made anew; the set-up item runs the set-up command while it is enabled.
TEST_F(FrmMainMenues, ThePrintButtonsMenuEndsInThePrinterSetUp)
{
    auto *menu = FFenster->findChild<QMenu *>(QStringLiteral("PMDrucken"));
    ASSERT_NE(menu, nullptr);
    const QList<QAction *> eintraege = menu->actions();
    // Guards the access to the last but one entry. Without other printers the menu may hold just
    // these two, and the loop over the printer items then has nothing to check.
    ASSERT_GE(eintraege.size(), 2);
    QAction *trenner = eintraege[eintraege.size() - 2];
    QAction *einrichten = eintraege.back();
    EXPECT_TRUE(trenner->isSeparator());
    EXPECT_EQ(trenner->data().toInt(), -1);
    EXPECT_EQ(einrichten->text(), QStringLiteral("Drucker &auswählen/einrichten..."));
    EXPECT_EQ(einrichten->data().toInt(), -1);
    EXPECT_EQ(einrichten->statusTip(), QStringLiteral("Drucker auswählen bzw. einrichten"));
    // Every item above them prints on another printer.
    for (qsizetype i = 0; i + 2 < eintraege.size(); ++i)
        EXPECT_TRUE(eintraege[i]->text().startsWith(QStringLiteral("Drucken auf ")));

    // All receivers of its triggered signal are cut off, so no set-up dialog opens. Other signals
    // stay connected, and the item's enabled state must still follow the command. Nothing is
    // reconnected, since the next test gets a new window.
    QAction *befehl = Action("AcDruckerEinrichten");
    // The command's own work is not wanted here, only that the item reaches it.
    QObject::disconnect(befehl, &QAction::triggered, nullptr, nullptr);
    int gerufen = 0;
    QObject::connect(befehl, &QAction::triggered, [&gerufen] { ++gerufen; });
    // Tested disabled first, while the counter is 0: triggering the item must not reach a disabled
    // command, and enabling it again must let exactly one call through.
    befehl->setEnabled(false);
    EXPECT_FALSE(einrichten->isEnabled());
    einrichten->trigger();
    EXPECT_EQ(gerufen, 0);
    befehl->setEnabled(true);
    EXPECT_TRUE(einrichten->isEnabled());
    einrichten->trigger();
    EXPECT_EQ(gerufen, 1);
}

// Compares the titles of the menu bar with the fixed list, checks some lines of the tree as text
// and, where a folder for artifacts is set, stores the whole tree there for reading.
TEST_F(FrmMainMenues, TheTwelveMenusArtifact)
{
    QStringList titel;
    // Entries of the bar without a menu of their own are passed over; the order of the others
    // counts.
    for (const QAction *oben : FFenster->menuBar()->actions())
        if (oben->menu())
            titel.append(oben->menu()->title());
    EXPECT_EQ(titel,
              (QStringList {QStringLiteral("&Datei"), QStringLiteral("&Bearbeiten"),
                            QStringLiteral("&Layout"), QStringLiteral("&Objekte"),
                            QStringLiteral("&Position"), QStringLiteral("&Gruppe"),
                            QStringLiteral("&Werkzeuge"), QStringLiteral("&Anzeige"),
                            QStringLiteral("Verwaltung"), QStringLiteral("Grundeinstellungen"),
                            QStringLiteral("&Extras"), QStringLiteral("&?")}));
    // Redo is on the main tool bar only; the open button has no history while it is empty.
    auto *leiste = FFenster->findChild<QToolBar *>(QStringLiteral("TBLayout"));
    ASSERT_NE(leiste, nullptr);
    EXPECT_TRUE(leiste->actions().contains(Action("AcEditRedo")));
    auto *oeffnen = FFenster->findChild<QToolButton *>(QStringLiteral("TBOeffnen"));
    ASSERT_NE(oeffnen, nullptr);
    EXPECT_EQ(oeffnen->menu(), nullptr);
    // One line per item, with the path, the text, the shortcut and the state separated by bars.
    // For the command that makes a new document the last column is empty; a hidden command has the
    // word verborgen there.
    const QString baum = FFenster->MenuBaum();
    EXPECT_FALSE(baum.contains(QStringLiteral("Wiederherstellen")));
    EXPECT_TRUE(baum.contains(QStringLiteral("&Datei > &Neu ... | &Neu ... | Ctrl+N | \n")));
    EXPECT_TRUE(baum.contains(QStringLiteral("| &Mengendruck |  | verborgen\n")));
    // The checks are all done by now, so without a folder the test simply ends; the file is an
    // extra and decides nothing about the menus.
    const QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        return;
    QFile datei(QDir(ordner).filePath(QStringLiteral("main-menus.txt")));
    // An older file of that name is overwritten from the start, so no lines of a longer tree are
    // left behind.
    ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
    datei.write(baum.toUtf8());
}

} // namespace
} // namespace opv
