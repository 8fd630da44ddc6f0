/*
 * Drives a real main window the way a user would, by triggering actions, pop-up items, keys and
 * mouse drags, and then checks the fields, the layers, the selection and the undo list. A base
 * fixture builds a fresh window in a temporary home for each test, and derived fixtures add mouse
 * drawing and the program's own field dialogs. Selection, current field, undo list, arrow step and
 * options are reached through global functions, so tests select fields first, refresh the actions,
 * and only then trigger or check them. Modal dialogs are answered by timers that must be armed
 * before the command that opens the dialog. Two tests near the end run the clone dialog without a
 * main window.
 */
#include "app/KlonenDlg.h"
#include "app/OPV_Main.h"

#include "FensterHeim.h"

#include "app/LayerLoeschenDlg.h"
#include "app/LayoutDatei.h"
#include "app/VorlagenSchreiber.h"
#include "app/ZentralDM.h"
#include "base/DateTime.h"
#include "base/Optionen.h"
#include "base/ProgIdentity.h"
#include "calfields/OPV_FeldKalender.h"
#include "calfields/OPV_FeldText.h"
#include "controls/ExtDlg.h"
#include "controls/ImgButtons.h"
#include "controls/LayoutWindow.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "controls/Preview.h"
#include "dialogs/fields/FormTextDialoge.h"
#include "dialogs/fields/OPV_FeldKalenderDlg.h"
#include "document/EditorState.h"
#include "document/FeldGruppe.h"
#include "document/Felder.h"
#include "document/FelderBasis.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "document/LayoutKalender.h"
#include "document/LayoutSeite.h"
#include "editing/BefehlsEinstiege.h"
#include "editing/EditStuff.h"
#include "editing/UndoRedoStuff.h"
#include "fields/BilderDlg.h"
#include "fields/FeldBild.h"
#include "fields/FeldGrafikText.h"
#include "fields/GezeichneteGrafikschrift.h"
#include "fields/GraphicFonts.h"
#include "fields/OPV_FeldStrichcode.h"
#include "graphics/GPTextures.h"
#include "graphics/Strukturen.h"
#include "pictures/BildInfo.h"
#include "props/EigenschaftenFra.h"
#include "props/FeldDialoge.h"
#include "props/FeldDlgBasis.h"
#include "props/Frame_DlgButtons.h"
#include "props/Frame_LageGroesse.h"
#include "props/OPV_Eigenschaften.h"
#include "support/StreamBytes.h"
#include "support/TestEnvironment.h"
#include "text/TextInfo.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QRectF>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace opv {
namespace {

// Base fixture with one window per test. Its helpers put fields straight into the document and
// select them without the mouse, so a test starts from a known selection with an empty undo list.
class FrmMainBefehle : public ::testing::Test
{
protected:
    // GoogleTest runs this once per suite, and the derived fixtures inherit it. In a process that
    // runs several of these suites both calls are therefore made again, and have to bear that.
    static void SetUpTestSuite()
    {
        test::RichteFensterProzessEin();
        RegisterFeldGruppe();
    }

    void SetUp() override
    {
        // A failed ASSERT in SetUp skips the test body, but TearDown still runs. That is why
        // TearDown may meet a window that was never made; reset() on an empty pointer does
        // nothing.
        ASSERT_TRUE(FOrdner.isValid());
        // Copied before the home and the window are set up, so that TearDown can put back the
        // options as they were before this test touched anything.
        FAltOptionen = Optionen();
        QString fehler;
        // The home and its template folder have to stand before the window is constructed, because
        // the window starts up inside them.
        ASSERT_TRUE(test::RichteFensterHeimEin(FOrdner.path(), VorlagenOrdner(), fehler))
            << fehler.toStdString();
        FFenster = std::make_unique<TFrmMain>(QStringList {QStringLiteral("opv")});
        ASSERT_TRUE(test::WarteAufStart(*FFenster));
        // Notices from the start are dropped here. Tests that count notices, such as the cloning
        // test with its expected single one, then see just their own.
        FMeldungen.Texte.clear();
        // Edit() dereferences this global pointer without asking, so its presence is settled once
        // here for all tests.
        ASSERT_NE(EditHelper(), nullptr);
    }

    void TearDown() override
    {
        // The window goes first; the globals below are set afterwards, so nothing done while it
        // closes can change them again.
        FFenster.reset();
        SetLayoutGeaendert(false);
        // 10 tenths of a millimetre, that is 1 mm, is the arrow step with neither step switch on.
        // The value is global and would otherwise carry over into the next test.
        SetMoveSizeStep(10.0f);
        Optionen() = FAltOptionen;
    }

    // The same path goes to the home set-up and to the template test, which picks its file from
    // it.
    QString VorlagenOrdner() const { return FOrdner.filePath(QStringLiteral("Vorlagen")); }
    TFrmMain &Fenster() { return *FFenster; }
    QAction *Action(const char *Name) { return FFenster->Action(Name); }
    TEditHelper &Edit() { return *EditHelper(); }
    // Asked anew on each call, so the answer follows the page shown at that moment. A reference
    // kept across a change of document would still mean the old page's layers.
    TLayers &Layers() { return *FFenster->AktKalenderSeite()->Layers(); }

    // An area field of 30 x 20 mm in the first area of the shown page, on the active layer.
    TFeldBasis *NeueFlaeche(float X, float Y, TLayer *Layer = nullptr)
    {
        // Lengths are in tenths of a millimetre: the width of 300 set below is 30 mm. No undo step
        // is recorded here, and tests that expect a count of 0 or 1 afterwards depend on that.
        TLayoutBereich *bereich = FFenster->AktKalenderSeite()->Bereich1();
        auto feld = std::make_unique<TFeldFlaeche>(bereich, X, Y, FFenster->Felder().Preview());
        feld->SetWidth(300);
        feld->SetHeight(200);
        // Closes the change of size before the field is handed over, so the document receives a
        // field with its final measures.
        feld->EndChanging();
        // Ownership passes to the document's field list. The layer below gets the plain pointer,
        // and so does the caller, who must not delete it.
        TFeldBasis *neu = FFenster->Felder().Add(std::move(feld));
        (Layer ? Layer : Layers().AktLayer())->AddFeld(neu);
        return neu;
    }

    // Selects the given fields in order; the first one is passed with the flag set and becomes the
    // current field, the others join it. With an empty list the selection and the current field
    // stay as they are and the actions are merely refreshed.
    void Waehle(std::initializer_list<TFeldBasis *> Felder)
    {
        bool erstes = true;
        for (TFeldBasis *feld : Felder) {
            Edit().AddSelBuffer(feld, erstes);
            if (erstes)
                SetAktFeld(feld);
            erstes = false;
        }
        // Brings the enabled and checked states of the actions in line with the new selection.
        // Without it a test would read, or trigger, actions that still reflect the selection
        // before.
        FFenster->CheckItems();
    }

    // Compares addresses and does not look into Feld, so it may be asked about a field that has
    // already been freed. A new field that happens to get the same address would count as the old
    // one.
    bool Lebt(const TFeldBasis *Feld) const
    {
        for (int32_t i = 0; i < FFenster->Felder().Count(); ++i)
            if (FFenster->Felder().Items(i) == Feld)
                return true;
        return false;
    }

    // Being the first member it is destroyed last, so the folder is still there while the other
    // members go.
    QTemporaryDir FOrdner;
    TOptionen FAltOptionen;
    std::unique_ptr<TFrmMain> FFenster;
    // Collects the texts of the notices shown, in order, so a test can check their number and
    // wording.
    test::TMeldungsWaechter FMeldungen;
};

TEST_F(FrmMainBefehle, TwoSelectedFieldsEnableTheirCommandsButNotTheTextPath)
{
    // The two areas lie side by side: a reaches from 100 to 400, b from 600 to 900.
    TFeldBasis *a = NeueFlaeche(100, 100);
    TFeldBasis *b = NeueFlaeche(600, 100);
    Waehle({a});
    // One plain field is not enough for the group commands. They come on with the second field,
    // or, for the group switch, with a single group as in the next test.
    EXPECT_FALSE(Action("ACGruppeBreite")->isEnabled());
    EXPECT_FALSE(Action("AcGruppeGruppiert")->isEnabled());
    Waehle({a, b});
    EXPECT_TRUE(Action("AcFelderEigenschaft")->isEnabled());
    EXPECT_FALSE(Action("AcEditTextPath")->isEnabled());
    EXPECT_TRUE(Action("AcEditCut")->isEnabled());
    EXPECT_TRUE(Action("ACGruppeBreite")->isEnabled());
    EXPECT_TRUE(Action("AcGruppeGruppiert")->isEnabled());
    EXPECT_FALSE(Action("AcGruppeGruppiert")->isChecked());
    // Selection and current field are separate states, so both are emptied before the actions are
    // refreshed.
    Edit().ClearSelBuffer();
    SetAktFeld(nullptr);
    Fenster().CheckItems();
    for (const char *name : {"AcEditCut", "AcEditCopy", "AcEditDelete", "AcFelderEigenschaft",
                             "AcAnordnenVorne", "AcPosBereichLeft"})
        EXPECT_FALSE(Action(name)->isEnabled()) << name;
}

TEST_F(FrmMainBefehle, OneSelectedGroupIsCheckedAndTheSwitchDissolvesItAndUndoBringsItBack)
{
    TFeldBasis *a = NeueFlaeche(100, 100);
    TFeldBasis *b = NeueFlaeche(600, 100);
    TFeldGruppe *gruppe = TFeldGruppe::Gruppiere({a, b});
    ASSERT_NE(gruppe, nullptr);
    // Kept as a number because ungrouping removes the group object. The ID is what still
    // identifies the group when undo brings it back.
    const int32_t gruppenID = gruppe->ID();
    Waehle({gruppe});
    QAction *gruppiert = Action("AcGruppeGruppiert");
    EXPECT_TRUE(gruppiert->isEnabled());
    EXPECT_TRUE(gruppiert->isChecked());

    // The same action groups and ungroups. With one group selected it is checked, and triggering
    // it dissolves the group while the members a and b live on as the same objects on the layer.
    gruppiert->trigger();
    EXPECT_EQ(Fenster().Felder().Find(gruppenID), nullptr);
    EXPECT_NE(Layers().AktLayer()->IndexOfFeld(a), -1);
    EXPECT_NE(Layers().AktLayer()->IndexOfFeld(b), -1);
    EXPECT_FALSE(gruppiert->isChecked());

    ASSERT_TRUE(Action("AcEditUndo")->isEnabled());
    Action("AcEditUndo")->trigger();
    // Found by ID and cast anew, since the pointer from before the ungrouping must not be used for
    // the restored group.
    auto *zurueck = dynamic_cast<TFeldGruppe *>(Fenster().Felder().Find(gruppenID));
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(zurueck->Count(), 2);
    EXPECT_NE(Layers().AktLayer()->IndexOfFeld(zurueck), -1);
}

// The outer rectangle of fields on the sheet, from their own places.
QRectF Umriss(const std::vector<const TFeldBasis *> &Felder)
{
    // Starts as a null rectangle, which Qt leaves out when uniting, so the sheet's origin is not
    // drawn in. Fields of 300 x 200 at (700, 400), (1200, 600) and (900, 900) span 700 to 1500 and
    // 400 to 1100, an outline of 800 x 700.
    QRectF umriss;
    for (const TFeldBasis *feld : Felder)
        umriss |= QRectF(feld->AbsPosX(), feld->AbsPosY(), feld->Width(), feld->Height());
    return umriss;
}

// "&Position" on a selected group of three fields: the group goes to the area's edge or middle
// and takes its members along; one undo step puts all of them back.
TEST_F(FrmMainBefehle, ThePositionMenuMovesAGroupWithItsMembersAndOneUndoPutsThemBack)
{
    // These places must keep the outline off the edges and the middle of the area in both
    // directions. Each command below is required to move the group, and undo returns it here
    // before the next one.
    TFeldBasis *a = NeueFlaeche(700, 400);
    TFeldBasis *b = NeueFlaeche(1200, 600);
    TFeldBasis *c = NeueFlaeche(900, 900);
    Waehle({a, b, c});
    Action("AcGruppeGruppiert")->trigger();
    // The group was made by the action, which hands nothing back, so it is reached through one of
    // its members.
    auto *gruppe = dynamic_cast<TFeldGruppe *>(a->Gruppe());
    ASSERT_NE(gruppe, nullptr);
    ASSERT_EQ(gruppe->Count(), 3);
    std::vector<const TFeldBasis *> mitglieder {a, b, c};
    const TGPRectF innen = gruppe->Bereich()->GetInnerRect();
    const QRectF bereich(innen.X, innen.Y, innen.Width, innen.Height);
    struct Fall
    {
        const char *Befehl;
        bool Waagrecht;
        // Where the members' outline lies in the area afterwards: 0 at the start, 1 in the
        // middle, 2 at the end.
        int Lage;
    };
    const Fall faelle[] = {
        {"AcPosBereichLeft", true, 0},     {"AcPosBereichHCenter", true, 1},
        {"AcPosBereichRight", true, 2},    {"AcPosBereichTop", false, 0},
        {"AcPosBereichVCenter", false, 1}, {"AcPosBereichBottom", false, 2},
    };
    // Gives the coordinate to compare along the direction of the command. For an outline from 700
    // with a width of 800, Lage 0, 1 and 2 give 700, 1100 and 1500. Applied to the outline and to
    // the area alike, it turns all six commands into one comparison.
    const auto stelle = [](const QRectF &R, const Fall &F) {
        return F.Waagrecht ? R.left() + R.width() * F.Lage / 2 : R.top() + R.height() * F.Lage / 2;
    };
    // Reads through the captured list at the time of the call, so after the swap at the end of a
    // pass it measures the members that undo brought back.
    const auto orte = [&] {
        std::vector<QPointF> orte;
        for (const TFeldBasis *feld : mitglieder)
            orte.emplace_back(feld->AbsPosX(), feld->AbsPosY());
        return orte;
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Befehl);
        Waehle({gruppe});
        const std::vector<QPointF> vorher = orte();
        const QRectF umrissVorher = Umriss(mitglieder);
        Action(fall.Befehl)->trigger();
        // The members keep their places to each other and still fill the group.
        const std::vector<QPointF> nachher = orte();
        // The way of the first member is the measure for the others: if all of them went the same
        // way, their places relative to each other are unchanged.
        const QPointF schritt = nachher[0] - vorher[0];
        // The limit of 1 is a tenth of a millimetre, summed over both directions, since a command
        // moves the group along one of them and the other part may be 0.
        EXPECT_GT(std::abs(schritt.x()) + std::abs(schritt.y()), 1) << "the group did not move";
        for (size_t i = 0; i < nachher.size(); ++i) {
            EXPECT_NEAR(nachher[i].x() - vorher[i].x(), schritt.x(), 0.01) << i;
            EXPECT_NEAR(nachher[i].y() - vorher[i].y(), schritt.y(), 0.01) << i;
        }
        const QRectF umriss = Umriss(mitglieder);
        EXPECT_NEAR(umriss.left(), gruppe->AbsPosX(), 0.01);
        EXPECT_NEAR(umriss.top(), gruppe->AbsPosY(), 0.01);
        EXPECT_NEAR(umriss.width(), gruppe->Width(), 0.01);
        EXPECT_NEAR(umriss.height(), gruppe->Height(), 0.01);
        // Compared as outline against area rather than by the size of the move, so the check does
        // not depend on where the group started.
        EXPECT_NEAR(stelle(umriss, fall), stelle(bereich, fall), 0.01);

        ASSERT_TRUE(Action("AcEditUndo")->isEnabled());
        Action("AcEditUndo")->trigger();
        auto *zurueck = dynamic_cast<TFeldGruppe *>(Fenster().Felder().Find(gruppe->ID()));
        ASSERT_NE(zurueck, nullptr);
        // From here on the pass works with the group found in the document after undo, and the
        // next pass selects that one.
        gruppe = zurueck;
        std::vector<const TFeldBasis *> neu;
        for (int32_t i = 0; i < gruppe->Count(); ++i)
            neu.push_back(gruppe->GetFeld(i));
        ASSERT_EQ(neu.size(), mitglieder.size());
        // Members are compared by position in the group as well as by ID, so undo has to restore
        // their order too.
        for (size_t i = 0; i < neu.size(); ++i) {
            EXPECT_EQ(neu[i]->ID(), mitglieder[i]->ID());
            EXPECT_NEAR(neu[i]->AbsPosX(), vorher[i].x(), 0.01) << i;
            EXPECT_NEAR(neu[i]->AbsPosY(), vorher[i].y(), 0.01) << i;
        }
        EXPECT_EQ(Umriss(neu), umrissVorher);
        // Hands the restored members on to the next pass, whose start and end places are read from
        // them.
        mitglieder.swap(neu);
    }
}

// "Aktuelles Objekt" follows every move and resize of the one selected field, whatever makes it:
// each command of the "Position" menu, undo, Ctrl and Shift with the arrow keys, and a change in
// the property panel.
TEST_F(FrmMainBefehle, TheCurrentObjectPanelFollowsEveryMove)
{
    TFeldBasis *feld = NeueFlaeche(700, 400);
    // Makes the field current through the window itself rather than through the selection helper;
    // the ASSERT below confirms it, as the panel describes the current field.
    Fenster().ChangeFeld(feld, true, false, true);
    ASSERT_EQ(AktFeld(), feld);
    auto *position = FFenster->findChild<QLabel *>(QStringLiteral("TxtPosition"));
    auto *groesse = FFenster->findChild<QLabel *>(QStringLiteral("TxtGroesse"));
    ASSERT_NE(position, nullptr);
    ASSERT_NE(groesse, nullptr);
    // The panel writes German numbers with one decimal, so 700 tenths, divided by 10 by the
    // caller, become "70,0".
    const auto zahl = [](double Wert) {
        return QLocale(QLocale::German).toString(Wert, 'f', 1);
    };
    const auto gezeigt = [&] {
        return (position->text() + QStringLiteral(" | ") + groesse->text()).toStdString();
    };
    // Builds the expected panel text from the field itself, in the same form as the two labels
    // joined above. An area of 300 x 200 ends in "30,0 × 20,0".
    const auto lage = [&] {
        return (zahl(feld->AbsPosX() / 10.0) + QStringLiteral(" / ") + zahl(feld->AbsPosY() / 10.0)
                + QStringLiteral(" | ") + zahl(feld->Width() / 10.0) + QStringLiteral(" × ")
                + zahl(feld->Height() / 10.0))
            .toStdString();
    };
    ASSERT_EQ(gezeigt(), lage());

    // Keyboard focus needs an active window. Without the wait the setFocus calls below could come
    // too early.
    FFenster->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(FFenster.get()));
    QWidget *seite = FFenster->Preview()->Preview();
    // Plays one run of keys: the modifier goes down, the arrow is pressed and released three
    // times, the modifier comes up. A key other than Control is treated as Shift.
    const auto pfeile = [seite](Qt::Key Taste, int Pfeil) {
        seite->setFocus();
        const auto mods = Taste == Qt::Key_Control ? Qt::ControlModifier : Qt::ShiftModifier;
        // Sent straight to the page and handled before the call returns, so the order of presses
        // and releases is exactly the one written here.
        auto taste = [seite](QEvent::Type Typ, int Key, Qt::KeyboardModifiers Mods) {
            QKeyEvent event(Typ, Key, Mods);
            QApplication::sendEvent(seite, &event);
        };
        taste(QEvent::KeyPress, Taste, mods);
        for (int i = 0; i < 3; ++i) {
            taste(QEvent::KeyPress, Pfeil, mods);
            taste(QEvent::KeyRelease, Pfeil, mods);
        }
        // Letting go of the modifier ends the run. The release carries no modifier any more, as
        // with a real keyboard.
        taste(QEvent::KeyRelease, Taste, Qt::NoModifier);
    };
    // Returns a step to be run later, so whether the action is enabled is asked when its turn
    // comes and not while the table is built. The name is a literal and outlives the step.
    const auto befehl = [this](const char *Name) {
        return [this, Name] {
            ASSERT_TRUE(Action(Name)->isEnabled()) << Name;
            Action(Name)->trigger();
        };
    };
    // Types into the X input of the property panel. The panel is expanded first so that the input
    // can take the focus, the old number is selected so that "12" replaces it, and EditExit hands
    // the entry over as leaving the input does.
    const auto panelX = [this] {
        FFenster->Eigenschaften()->Expand();
        TFloatInput *x = FFenster->EigenschaftenModell()->FFraLageGroesse->FIPosX;
        x->Edit()->setFocus();
        x->Edit()->selectAll();
        QTest::keyClicks(x->Edit(), QStringLiteral("12"));
        x->EditExit();
    };
    // One way of moving or sizing the field. Tun runs without arguments on the shared field, so
    // the steps build on each other.
    struct Schritt
    {
        const char *Name;
        std::function<void()> Tun;
        // False where the field ends where it stood.
        bool Bewegt = true;
    };
    // The order counts: each step starts where the one before left the field and has to change its
    // place or size. Undo needs the sheet command before it, and the last entry needs the field at
    // the sheet's left edge, where the earlier steps leave it.
    const Schritt schritte[] = {
        {"Ctrl+Left",
         [&] {
             pfeile(Qt::Key_Control, Qt::Key_Left);
         }},
        {"Shift+Up",
         [&] {
             pfeile(Qt::Key_Shift, Qt::Key_Up);
         }},
        {"panel X", panelX},
        {"AcPosBereichLeft", befehl("AcPosBereichLeft")},
        {"AcPosBereichHCenter", befehl("AcPosBereichHCenter")},
        {"AcPosBereichRight", befehl("AcPosBereichRight")},
        {"AcPosBereichTop", befehl("AcPosBereichTop")},
        {"AcPosBereichVCenter", befehl("AcPosBereichVCenter")},
        {"AcPosBereichBottom", befehl("AcPosBereichBottom")},
        {"AcPosAutomBreite", befehl("AcPosAutomBreite")},
        {"AcPosAutomHoehe", befehl("AcPosAutomHoehe")},
        {"AcPosBlattBreite", befehl("AcPosBlattBreite")},
        {"AcPosBlattHoehe", befehl("AcPosBlattHoehe")},
        {"AcEditUndo", befehl("AcEditUndo")},
        // At the sheet's left edge the keys move the field out, and the end of the run puts it
        // back.
        {"Ctrl+Left at the edge", [&] { pfeile(Qt::Key_Control, Qt::Key_Left); }, false},
    };
    for (const Schritt &schritt : schritte) {
        SCOPED_TRACE(schritt.Name);
        // Place and size are compared as displayed text, so a change that vanishes in rounding to
        // one decimal counts as no move.
        const std::string vorher = lage();
        schritt.Tun();
        // What the command's event leaves behind is done once the event is handled.
        QApplication::processEvents();
        // For the last entry both sides are false: the field has to end where it stood, and the
        // panel must still agree with it.
        EXPECT_EQ(lage() != vorher, schritt.Bewegt) << vorher;
        EXPECT_EQ(gezeigt(), lage());
        EXPECT_EQ(AktFeld(), feld);
    }
}

// group-align.png: the page with a group of three fields before (left) and after (right)
// "&Linksbündig"; the members stand at the area's left edge afterwards, as they stood to each
// other before.
TEST_F(FrmMainBefehle, GroupAlignArtifact)
{
    // The picture is made on request; with no folder given the test is skipped before it draws
    // anything.
    const QString artefakte = test::ArtifactsFolder();
    if (artefakte.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    TFeldBasis *a = NeueFlaeche(1100, 300);
    TFeldBasis *b = NeueFlaeche(1600, 550);
    TFeldBasis *c = NeueFlaeche(1300, 800);
    Waehle({a, b, c});
    Action("AcGruppeGruppiert")->trigger();
    auto *gruppe = dynamic_cast<TFeldGruppe *>(a->Gruppe());
    ASSERT_NE(gruppe, nullptr);
    // Takes a picture of the page without selection marks, so that the two pictures differ by the
    // place of the group and not by its handles.
    const auto seite = [this] {
        Edit().ClearSelBuffer();
        SetAktFeld(nullptr);
        Fenster().CheckItems();
        Fenster().Repaint();
        // Repainting may be spread over later events. Events are handled for 1.5 seconds, in
        // slices of at most 50 ms, before the page is grabbed.
        QElapsedTimer uhr;
        uhr.start();
        while (uhr.elapsed() < 1500)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
        return Fenster().Preview()->grab().toImage();
    };
    const QImage vorher = seite();
    // Taking the first picture emptied the selection, so the group is selected again before the
    // command.
    Waehle({gruppe});
    Action("AcPosBereichLeft")->trigger();
    const QImage nachher = seite();
    ASSERT_FALSE(vorher.isNull());
    EXPECT_NE(vorher, nachher);
    // Both pictures side by side with a gap of 20 pixels between them, as high as the higher one.
    QImage bild(vorher.width() + nachher.width() + 20, std::max(vorher.height(), nachher.height()),
                QImage::Format_RGB32);
    bild.fill(Qt::darkGray);
    {
        // The block ends the painter before the image is saved; a painter should not be active on
        // an image that is being used elsewhere.
        QPainter maler(&bild);
        maler.drawImage(0, 0, vorher);
        maler.drawImage(vorher.width() + 20, 0, nachher);
    }
    EXPECT_TRUE(bild.save(QDir(artefakte).filePath(QStringLiteral("group-align.png"))));
}

TEST_F(FrmMainBefehle, TheTwoStepSwitchesExcludeEachOtherAndSetTheArrowStep)
{
    QAction *zehntel = Action("AcWZZehntel");
    QAction *hundertstel = Action("AcWZHundertstel");
    // Steps are in tenths of a millimetre: 0.1 is a hundredth, 1.0 a tenth and 10.0 a whole
    // millimetre.
    hundertstel->trigger();
    EXPECT_TRUE(hundertstel->isChecked());
    EXPECT_FLOAT_EQ(MoveSizeStep(), 0.1f);
    zehntel->trigger();
    EXPECT_TRUE(zehntel->isChecked());
    EXPECT_FALSE(hundertstel->isChecked());
    EXPECT_FLOAT_EQ(MoveSizeStep(), 1.0f);
    // Triggered a second time the switch goes off, and with neither switch on the step is 1 mm
    // again.
    zehntel->trigger();
    EXPECT_FALSE(zehntel->isChecked());
    EXPECT_FLOAT_EQ(MoveSizeStep(), 10.0f);
}

// Undo and redo steps that free fields the selection may hold (a layer deleted with its fields,
// a field deleted again by redo) leave none of them selected.
TEST_F(FrmMainBefehle, UndoAndRedoThatFreeFieldsLeaveNoneOfThemSelected)
{
    // A way to make a field disappear by a step that undo can take back. The step answers the ID
    // and not a pointer, because the field is gone by then.
    struct Fall
    {
        const char *Name;
        // Records the step and carries it out; answers the field that goes.
        std::function<int32_t()> Schritt;
    };
    const Fall faelle[] = {
        {"layer deleted with its fields",
         [this] {
             TLayers &layers = Layers();
             // The layer that was active before is remembered, since it is handed to DeleteLayer
             // further down as its second argument.
             TLayer *erste = layers.AktLayer();
             TLayer *ebene = layers.AddNewLayer();
             layers.ActivateLayer(ebene);
             const int32_t id = NeueFlaeche(100, 100, ebene)->ID();
             // Recorded while the layer and its field still exist. After the two deletions below
             // there would be nothing left to record.
             UndoRedo()->AddUndoLayerDeleted(&layers, ebene, true);
             ebene->DelFelder();
             layers.DeleteLayer(ebene, erste);
             return id;
         }},
        {"field deleted",
         [this] {
             TFeldBasis *feld = NeueFlaeche(400, 100);
             const int32_t id = feld->ID();
             Waehle({feld});
             Action("AcEditDelete")->trigger();
             return id;
         }},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.Name);
        const int32_t feldID = fall.Schritt();
        // The step must really have removed the field, otherwise undo and redo would have nothing
        // to show.
        ASSERT_EQ(Fenster().Felder().Find(feldID), nullptr);

        Action("AcEditUndo")->trigger();
        TFeldBasis *zurueck = Fenster().Felder().Find(feldID);
        ASSERT_NE(zurueck, nullptr);
        // Undo may have brought back a whole layer. It is made the active one, so the field is
        // selected on the layer it belongs to.
        if (TLayer *layer = zurueck->Layer())
            Layers().ActivateLayer(layer);
        // Selecting the restored field sets up the case under test: the redo below frees a field
        // that the selection and the current field refer to.
        Waehle({zurueck});
        ASSERT_EQ(Edit().SelCount(), 1);

        Action("AcEditRedo")->trigger();
        EXPECT_EQ(Fenster().Felder().Find(feldID), nullptr);
        EXPECT_EQ(AktFeld(), nullptr);
        // Asks for each leftover entry whether its field still exists, so a failure tells apart a
        // freed field in the selection from a selection that is merely not empty.
        for (int32_t i = 0; i < Edit().SelCount(); ++i)
            EXPECT_TRUE(Lebt(Edit().GetSelItem(i)));
        EXPECT_EQ(Edit().SelCount(), 0);
        // Leaves the next case an empty selection, even if one of the checks above failed.
        Edit().ClearSelBuffer();
        SetAktFeld(nullptr);
    }
}

TEST_F(FrmMainBefehle, ReplacingTheDocumentEmptiesTheUndoListsAndTheCopyBuffer)
{
    // One way of replacing the document. The window comes as a parameter, so the step needs
    // nothing from the test but the template folder.
    struct Weg
    {
        const char *Name;
        std::function<void(TFrmMain &)> Ersetze;
    };
    const Weg wege[] = {
        {"new",
         [](TFrmMain &F) {
             F.Action("AcDateiNeu")->trigger();
         }},
        {"template",
         [this](TFrmMain &F) {
             // The path is copied into the answer below, since that answer stays set on the window
             // after this step has returned.
             const QString vorlage
                 = QDir(VorlagenOrdner()).filePath(QStringLiteral("Wandkalender A4 quer.pvl"));
             // Answers the file question in place of a dialog, so the command runs through without
             // a user.
             F.DateiDialog = [vorlage](const TDateiDialogFrage &) {
                 return vorlage;
             };
             F.Action("ACDateiVorlagen")->trigger();
         }},
    };
    for (const Weg &weg : wege) {
        SCOPED_TRACE(weg.Name);
        // Each pass needs a field of its own, because the one before went with the replaced
        // document.
        TFeldBasis *feld = NeueFlaeche(100, 100);
        UndoRedo()->AddUndoNew(QStringLiteral("neu"), feld, true);
        Waehle({feld});
        Action("AcEditCopy")->trigger();
        // Undo list, copy buffer and selection must hold something first; otherwise finding them
        // empty afterwards would prove nothing.
        ASSERT_GT(Edit().CopyCount(), 0);
        ASSERT_TRUE(Action("AcEditUndo")->isEnabled());
        ASSERT_TRUE(Action("AcEditPaste")->isEnabled());
        // The layout is marked as unchanged before it is replaced, so the case does not depend on
        // how unsaved changes are treated.
        SetLayoutGeaendert(false);

        weg.Ersetze(Fenster());
        EXPECT_EQ(UndoRedo()->UndoCount(), 0);
        EXPECT_EQ(UndoRedo()->RedoCount(), 0);
        EXPECT_EQ(Edit().CopyCount(), 0);
        EXPECT_EQ(Edit().SelCount(), 0);
        EXPECT_EQ(AktFeld(), nullptr);
        EXPECT_FALSE(Action("AcEditUndo")->isEnabled());
        EXPECT_FALSE(Action("AcEditPaste")->isEnabled());
        SetLayoutGeaendert(false);
    }
}

TEST_F(FrmMainBefehle, APlacedFieldWithoutDialogRecordsItsCreationOnce)
{
    TFeldBasis *feld = NeueFlaeche(100, 100);
    // Marks the field as just placed. The properties command below records the creation for such a
    // field and takes the mark away.
    feld->FIstNeu = true;
    Waehle({feld});
    // Called twice in this test: the first call turns the mark into one undo entry, the second
    // finds no mark and must leave the count at 1.
    Fenster().DoEigenschaften(-1);
    EXPECT_FALSE(feld->FIstNeu);
    EXPECT_EQ(UndoRedo()->GetUndoAction(), uaFieldNew);
    EXPECT_EQ(UndoRedo()->UndoCount(), 1);
    EXPECT_TRUE(Action("AcEditUndo")->toolTip().endsWith(QStringLiteral(" neu")))
        << Action("AcEditUndo")->toolTip().toStdString();
    // Asked again, the field is no new one any more.
    Fenster().DoEigenschaften(-1);
    EXPECT_EQ(UndoRedo()->UndoCount(), 1);
    Action("AcEditUndo")->trigger();
    // The address is just compared, so asking is allowed although undo has removed the field.
    EXPECT_FALSE(Lebt(feld));
}

TEST_F(FrmMainBefehle, NewFieldActionsEnterTheModeOfTheirKindAndTheArrowLeavesIt)
{
    // The modes exclude each other: each action replaces the mode of the one before and takes over
    // the check mark, and the arrow stands for no new field.
    QAction *strichcode = Action("AcFelderStrichcode");
    ASSERT_TRUE(strichcode->isEnabled());
    strichcode->trigger();
    EXPECT_EQ(Fenster().NeuesFeld(), ftStrichCode);
    QAction *flaeche = Action("AcFelderFlaeche");
    ASSERT_TRUE(flaeche->isEnabled());
    flaeche->trigger();
    EXPECT_EQ(Fenster().NeuesFeld(), ftFlaeche);
    EXPECT_TRUE(flaeche->isChecked());
    EXPECT_FALSE(Action("AcFelderPfeil")->isChecked());
    Action("AcFelderText")->trigger();
    EXPECT_EQ(Fenster().NeuesFeld(), ftText);
    EXPECT_FALSE(flaeche->isChecked());
    Action("AcFelderPfeil")->trigger();
    EXPECT_EQ(Fenster().NeuesFeld(), ftKeins);
    EXPECT_TRUE(Action("AcFelderPfeil")->isChecked());
    EXPECT_FALSE(Action("AcFelderText")->isChecked());
}

// Five copies of a field of 30 mm with 10 mm between them do not fit beside it in the area:
// the copies that fit are made and the notice names their number.
TEST_F(FrmMainBefehle, CloningMoreThanTheAreaHoldsMakesWhatFitsAndSaysHowMany)
{
    TLayoutBereich *bereich = Fenster().AktKalenderSeite()->Bereich1();
    const TGPRectF rahmen = bereich->FPaintRect;
    TFeldBasis *feld = NeueFlaeche(100, 100);
    // Moves the field so that its left edge lies 1500 before the right edge of the area. The
    // wanted place is a sheet position while SetPosX takes the field's own coordinate, so the
    // difference is added to the present one.
    feld->SetPosX(feld->PosX() + (rahmen.X + rahmen.Width - 1500) - feld->AbsPosX());
    feld->EndChanging();
    // Copy i stands at x + 400 i and is made while the next place is still left of the edge.
    int32_t platz = 0;
    for (float naechste = feld->AbsPosX() + 400;
         platz < 5 && naechste + 400 < rahmen.X + rahmen.Width; naechste += 400)
        ++platz;
    // With the field 1500 before the edge, the next places lie 1100, 700 and 300 before it. The
    // first two leave room for another step of 400, the third does not, so platz is 2. The two
    // ASSERTs keep the test to the case where some but not all five copies fit.
    ASSERT_GT(platz, 0);
    ASSERT_LT(platz, 5);
    const int32_t vorher = Fenster().Felder().Count();
    Waehle({feld});
    // Armed before the command, because the modal dialog holds the call of trigger() until it is
    // closed. The timer fires inside the dialog's own event loop and fills it in there.
    QTimer::singleShot(50, [] {
        auto *dialog = qobject_cast<TDlgKlonen *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->IIKopien->Edit()->setText(QStringLiteral("5"));
        // Typed with a decimal comma, in millimetres: 10 mm of distance plus the 30 mm of the
        // field give the step of 400 tenths used above.
        dialog->FIAbstand->Edit()->setText(QStringLiteral("10,0"));
        dialog->RBHorizontal->setChecked(true);
        dialog->BtnOK->click();
    });
    Action("AcEditClone")->trigger();
    EXPECT_EQ(Fenster().Felder().Count() - vorher, platz);
    // One notice for the whole command, however many copies are left out.
    ASSERT_EQ(FMeldungen.Texte.size(), 1);
    EXPECT_TRUE(FMeldungen.Texte.first().startsWith(
        QStringLiteral("Es wurden nur %1 Kopien erstellt,").arg(platz)))
        << FMeldungen.Texte.first().toStdString();
}

// The field pop-up offers the text alignments for text fields only; choosing one is one undo step.
TEST_F(FrmMainBefehle, TheFieldPopupAlignsATextFieldAsOneUndoStep)
{
    QMenu *menu = Fenster().FeldMenu();
    auto item = [menu](const char *Name) {
        return menu->findChild<QAction *>(QString::fromLatin1(Name));
    };
    // Opening the pop-up is what brings its items up to date, so each check of visibility follows
    // such an opening. popup() returns at once, and the menu is hidden again after its events.
    auto oeffne = [menu] {
        menu->popup(QPoint(10, 10));
        QApplication::processEvents();
        menu->hide();
    };
    Waehle({NeueFlaeche(100, 100)});
    oeffne();
    EXPECT_FALSE(item("MITextZentriert")->isVisible());

    auto text = std::make_unique<TFeldText>(Fenster().AktKalenderSeite()->Bereich1(),
                                            Fenster().Felder().Preview(), 600, 100);
    text->SetWidth(400);
    text->SetHeight(200);
    text->EndChanging();
    // The document owns the field from here on and text is empty after the move, so the test goes
    // on with the pointer that Add returns.
    auto *feld = static_cast<TFeldText *>(Fenster().Felder().Add(std::move(text)));
    Layers().AktLayer()->AddFeld(feld);
    // Sets a known alignment to start from. The check marks and the value after undo are measured
    // against it.
    feld->SetHorzAlignment(StringAlignmentNear);
    Edit().ClearSelBuffer();
    Waehle({feld});
    oeffne();
    EXPECT_TRUE(item("MITextZentriert")->isVisible());
    EXPECT_TRUE(item("MITextLinks")->isChecked());
    EXPECT_FALSE(item("MITextZentriert")->isChecked());

    // Triggers the item itself, without the menu being open; what counts is the command behind it.
    item("MITextZentriert")->trigger();
    EXPECT_EQ(feld->TextInfo().FAlignmentH, StringAlignmentCenter);
    EXPECT_EQ(UndoRedo()->UndoCount(), 1);
    EXPECT_TRUE(Action("AcEditUndo")->toolTip().endsWith(QStringLiteral(" - Text-Ausrichtung")));
    Action("AcEditUndo")->trigger();
    auto *zurueck = dynamic_cast<TFeldText *>(Fenster().Felder().Find(feld->ID()));
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(zurueck->TextInfo().FAlignmentH, StringAlignmentNear);
}

// "&Bild-Eigenschaften" shows for picture fields only; accepting the picture dialog is one undo
// step, cancelling it none.
TEST_F(FrmMainBefehle, ThePicturePropertiesOfAPictureFieldAreOneUndoStep)
{
    QMenu *menu = Fenster().FeldMenu();
    QAction *item = menu->findChild<QAction *>(QStringLiteral("MIBildEigenschaften"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->text(), QStringLiteral("&Bild-Eigenschaften"));
    auto oeffne = [menu] {
        menu->popup(QPoint(10, 10));
        QApplication::processEvents();
        menu->hide();
    };
    Waehle({NeueFlaeche(100, 100)});
    oeffne();
    EXPECT_FALSE(item->isVisible());

    QImage bild(60, 40, QImage::Format_RGB32);
    bild.fill(Qt::red);
    // The picture is a plain red image made in memory, so the test needs no picture file. The
    // result is checked for null before it is handed to the document.
    auto neu = TFeldBild::AusBitmap(bild, Fenster().AktKalenderSeite()->Bereich1(),
                                    Fenster().Felder().Preview(), 600, 100);
    ASSERT_NE(neu, nullptr);
    auto *feld = static_cast<TFeldBild *>(Fenster().Felder().Add(std::move(neu)));
    Layers().AktLayer()->AddFeld(feld);
    Edit().ClearSelBuffer();
    Waehle({feld});
    oeffne();
    EXPECT_TRUE(item->isVisible());

    // Arms the answer to the next picture dialog, so it has to be called right before each
    // trigger. The brightness is changed in both cases; when cancelled, the new value must not
    // reach the field.
    const auto antworte = [](bool Annehmen) {
        QTimer::singleShot(0, [Annehmen] {
            auto *dialog = qobject_cast<TDlgBilder *>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->TBHelligkeit->setValue(50);
            (Annehmen ? dialog->BtnOK : dialog->BtnCancel)->click();
        });
    };
    antworte(false);
    item->trigger();
    // Cancelling leaves neither an undo entry nor a changed brightness, so the accepted run below
    // starts again from 0.
    EXPECT_EQ(UndoRedo()->UndoCount(), 0);
    EXPECT_EQ(feld->Bild().FHelligkeit, 0);

    antworte(true);
    item->trigger();
    // The slider value 50 arrives in the field as 128: the field stores brightness on a scale of
    // its own and not as the slider shows it.
    EXPECT_EQ(feld->Bild().FHelligkeit, 128);
    EXPECT_EQ(UndoRedo()->UndoCount(), 1);
    EXPECT_TRUE(LayoutGeaendert());
    EXPECT_TRUE(Action("AcEditUndo")->toolTip().endsWith(QStringLiteral(" - Bild-Eigenschaften")));
    Action("AcEditUndo")->trigger();
    auto *zurueck = dynamic_cast<TFeldBild *>(Fenster().Felder().Find(feld->ID()));
    ASSERT_NE(zurueck, nullptr);
    EXPECT_EQ(zurueck->Bild().FHelligkeit, 0);
}

// ----- The undo artifact: every kind of step a user makes here, all undone, all redone -----

class FrmMainUndoArtifact : public FrmMainBefehle
{
protected:
    // Mouse and keys go to this inner page widget, not to the window or the frame around it. All
    // helpers of this fixture send their events here.
    QWidget *Seite() { return Fenster().Preview()->Preview(); }

    // The pixel of the page view at a sheet position, as the page view converts it back.
    QPoint Pixel(float X, float Y)
    {
        TLayoutWindow *fenster = Fenster().Preview();
        TPreview *vorschau = fenster->Preview();
        // The origin is multiplied by 10 to bring it to the tenths of a millimetre in which X and
        // Y are given.
        const int32_t ox = fenster->OriginX() * 10;
        const int32_t oy = fenster->OriginY() * 10;
        int32_t px = 0;
        // Walks from pixel 0 until the position is reached, so it takes the first pixel at or
        // beyond X. This goes through the view's own conversion and holds for any zoom, as long as
        // the value grows with the pixel. A place outside the visible part ends at the border of
        // the view.
        while (px < vorschau->width() && vorschau->MouseXToMM(px) - ox < X)
            ++px;
        int32_t py = 0;
        while (py < vorschau->height() && vorschau->MouseYToMM(py) - oy < Y)
            ++py;
        return {px, py};
    }

    // Draws or drags with the left button between two sheet positions. What it does depends on the
    // mode and on what lies under the start: a new field, a moved field or a rubber band.
    void Ziehe(float X1, float Y1, float X2, float Y2, Qt::KeyboardModifiers Mods = {})
    {
        const QPoint von = Pixel(X1, Y1);
        const QPoint nach = Pixel(X2, Y2);
        QTest::mousePress(Seite(), Qt::LeftButton, Mods, von);
        // Ten moves between press and release, as a real drag delivers them. The tenth lands
        // exactly on the end point, so rounding on the way has no effect on the result.
        for (int32_t i = 1; i <= 10; ++i)
            QTest::mouseMove(Seite(), von + (nach - von) * i / 10);
        QTest::mouseRelease(Seite(), Qt::LeftButton, Mods, nach);
        QApplication::processEvents();
    }

    // A click at a sheet position, converted to a pixel like the ends of a drag. Afterwards
    // pending events are handled, so the selection is settled for the next line.
    void Klicke(float X, float Y, Qt::KeyboardModifiers Mods = {})
    {
        QTest::mouseClick(Seite(), Qt::LeftButton, Mods, Pixel(X, Y));
        QApplication::processEvents();
    }

    // Held modifiers stay down over a run of keys, as a user holds them.
    void Taste(QEvent::Type Typ, int Key, Qt::KeyboardModifiers Mods)
    {
        // Delivered directly to the page, with the modifiers stated by the caller and not taken
        // from the real keyboard.
        QKeyEvent event(Typ, Key, Mods);
        QApplication::sendEvent(Seite(), &event);
    }

    // Writes the document as a layout file into memory. Comparing such bytes covers all that the
    // file holds, without listing the properties one by one.
    QByteArray Gespeichert()
    {
        QBuffer puffer;
        puffer.open(QIODevice::WriteOnly);
        Fenster().Datei().Write(puffer, false);
        return puffer.data();
    }

    // One step of the sequence: it must leave one or more entries more on the undo list.
    void Schritt(const char *Name, const std::function<void()> &Tun)
    {
        SCOPED_TRACE(Name);
        // The count is compared before and after, so a step may record more than one entry but not
        // none.
        const int32_t vorher = UndoRedo()->UndoCount();
        Tun();
        EXPECT_GT(UndoRedo()->UndoCount(), vorher) << Name << " recorded nothing";
        // Notes the kind of the newest entry. A step with several entries, such as grouping and
        // then deleting, adds just its last kind.
        FArten.insert(UndoRedo()->GetUndoAction());
        FSchritte.append(QString::fromLatin1(Name) + QStringLiteral(": ")
                         + UndoRedo()->GetUndoText());
    }

    // Kinds of undo entries met so far, compared at the end with the list of kinds the sequence
    // has to cover.
    std::set<int32_t> FArten;
    // One line per step, its name and the text of its undo entry, written to steps.txt when
    // artifacts are asked for.
    QStringList FSchritte;
};

// "Neues Strichcodefeld" and a drag over the page make a barcode field of the dragged size on
// the active layer.
class FrmMainNeuesFeld : public FrmMainUndoArtifact
{
};

TEST_F(FrmMainNeuesFeld, TheBarcodeCommandAndADragMakeABarcodeField)
{
    // At a set zoom the drag positions below lie in the visible page, which the conversion to
    // pixels needs.
    Fenster().SetZoom(100);
    Fenster().Repaint();
    QApplication::processEvents();
    const int32_t vorher = Fenster().Felder().Count();
    Action("AcFelderStrichcode")->trigger();
    Ziehe(300, 300, 1000, 600);
    ASSERT_EQ(Fenster().Felder().Count(), vorher + 1);
    auto *feld = dynamic_cast<TFeldStrichcode *>(AktFeld());
    ASSERT_NE(feld, nullptr);
    EXPECT_EQ(feld->FeldType(), ftStrichCode);
    EXPECT_EQ(feld->BarcodeType(), btEAN13);
    // The drag covers 700 x 300 tenths of a millimetre. Its ends fall on whole pixels, hence the
    // tolerance of 5, half a millimetre.
    EXPECT_NEAR(feld->Width(), 700, 5);
    EXPECT_NEAR(feld->Height(), 300, 5);
    EXPECT_GE(Layers().AktLayer()->IndexOfFeld(feld), 0);
    // Drawing one field ends the mode, so the next drag would not make another.
    EXPECT_EQ(Fenster().NeuesFeld(), ftKeins);
    // It travels through the layout file as a barcode field.
    EXPECT_TRUE(Gespeichert().contains(
        test::Written([](TWriter &w) { w.WriteInteger(FeldTag(ftStrichCode)); })));
}

// ----- A new field's own dialog: "Zuweisen" keeps the field, whatever closes the dialog -----

// The steps a user takes in a new field's dialog, from the first field typed into to the way the
// dialog is closed: "=Text" types over all of the text memo, "+Text" at its end, "Zuweisen"
// assigns, and the last step closes the dialog: "Kreuz" (its close box), "Esc", "Verwerfen" or
// "Uebernehmen".
struct TNeuerFeldFall
{
    const char *Befehl;
    // Carried out in this order within one opening of the dialog. The last one has to close it.
    std::vector<const char *> Schritte;
    // True if the field is still in the document after the dialog. False also means that nothing
    // was recorded for undo.
    bool Bleibt;
    const char *Text; // what the field holds afterwards
};

// Runs the text fields through the program's own dialogs instead of the prepared answers. Those
// registrations hold for the whole process, so SetUp and TearDown have to match.
class FrmMainNeuerFeldDialog : public FrmMainUndoArtifact
{
protected:
    void SetUp() override
    {
        FrmMainUndoArtifact::SetUp();
        // The program's own dialogs, not the test's answers.
        SetzeEinstieg(QStringLiteral("TDlgFeldText"), {});
        // Follows the removal of the prepared answer above, so new text fields now open the real
        // dialog.
        RegisterFormTextDialoge();
        Fenster().SetZoom(100);
        Fenster().Repaint();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        // Takes the registered dialogs away again and puts the prepared answers back before the
        // base class closes the window. Later tests in this process would otherwise wait in a real
        // dialog.
        SetFeldDialogFuer(ftGrafikText, {});
        SetFeldDialogFuer(ftShape, {});
        test::SetzeTestEinstiege();
        FrmMainUndoArtifact::TearDown();
    }

    // Plain and graphic texts are asked through different classes. Other kinds, and a null
    // pointer, give "?", which matches none of the expected texts.
    static QString TextVon(const TFeldBasis *Feld)
    {
        if (auto *text = dynamic_cast<const TFeldTextBasis *>(Feld))
            return text->Text();
        if (auto *grafik = dynamic_cast<const TFeldGrafikText *>(Feld))
            return grafik->Text();
        return QStringLiteral("?");
    }

    // Each case on a new field made by its command and a drag over the page.
    void PruefeFaelle(const std::vector<TNeuerFeldFall> &Faelle)
    {
        for (const TNeuerFeldFall &fall : Faelle) {
            QStringList schritte;
            for (const char *schritt : fall.Schritte)
                schritte << QString::fromLatin1(schritt);
            SCOPED_TRACE(std::string(fall.Befehl) + ": "
                         + schritte.join(QStringLiteral(", ")).toStdString());
            // Both counts are taken before the field is drawn. They are what a discarded field
            // must leave behind and what undo has to return to.
            const int32_t felder = Fenster().Felder().Count();
            const int32_t eintraege = UndoRedo()->UndoCount();
            TFeldBasis *feld = nullptr;
            bool gesehen = false;
            // Polls every 10 ms, because the dialog opens somewhere within the drag below and that
            // call does not return until the dialog is closed. The steps therefore run from this
            // timer, inside the dialog's event loop.
            QTimer warten;
            warten.setInterval(10);
            QObject::connect(&warten, &QTimer::timeout, [&] {
                auto *dialog = qobject_cast<TDlgFeldBasis *>(QApplication::activeModalWidget());
                // Nothing is done until the right dialog is the active one, and the steps run
                // once, although waiting below handles events again.
                if (!dialog || gesehen)
                    return;
                gesehen = true;
                warten.stop();
                // Taken before the first step, as the dialog may be closed by the time the test
                // wants to look at the field.
                feld = dialog->OrgFeld();
                dialog->activateWindow();
                EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
                // The memo has a different name in the dialog for plain text. The std::string
                // makes this a comparison of the characters and not of two addresses.
                auto *memo = dialog->findChild<QTextEdit *>(QString::fromLatin1(
                    fall.Befehl == std::string("AcFelderText") ? "MmFixText" : "MmText"));
                ASSERT_NE(memo, nullptr);
                for (const QString &schritt : schritte) {
                    if (schritt.startsWith(QLatin1Char('='))
                        || schritt.startsWith(QLatin1Char('+'))) {
                        // Focus is set before each typing, since a button used in between may have
                        // taken it.
                        memo->setFocus();
                        // "=" selects the old text, so the typing replaces it; "+" goes to the end
                        // and adds. The sign itself is cut off, so "+ Welt" after "=Hallo" types "
                        // Welt" and gives "Hallo Welt".
                        if (schritt.startsWith(QLatin1Char('=')))
                            memo->selectAll();
                        else
                            memo->moveCursor(QTextCursor::End);
                        QTest::keyClicks(memo, schritt.mid(1));
                    } else if (schritt == QStringLiteral("Zuweisen")) {
                        ASSERT_TRUE(dialog->FraDlgButtons->BtnZuweisen->isEnabled());
                        dialog->FraDlgButtons->BtnZuweisen->Click();
                    } else if (schritt == QStringLiteral("Kreuz")) {
                        dialog->close();
                    } else if (schritt == QStringLiteral("Esc")) {
                        // Escape goes to the widget with the focus, as a real key press would, and
                        // from there it has to find its way to the dialog.
                        QWidget *fokus = QApplication::focusWidget();
                        QTest::keyClick(fokus ? fokus : dialog, Qt::Key_Escape);
                    } else if (schritt == QStringLiteral("Verwerfen")) {
                        dialog->FraDlgButtons->BtnVerwerfen->Click();
                    } else if (schritt == QStringLiteral("Uebernehmen")) {
                        dialog->FraDlgButtons->BtnUebernehmen->Click();
                    }
                }
                // Whatever the steps did, the dialog must not stay open.
                if (dialog->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    // Ends the dialog by force after noting the failure. The drag below is still
                    // waiting for it, and the whole run would stand still.
                    dialog->done(DlgResultNo);
                }
            });
            warten.start();
            // Enters the mode for the new field; the drag after it draws the field, opens the
            // dialog and comes back when that is closed.
            Action(fall.Befehl)->trigger();
            Ziehe(300, 300, 1300, 800);
            warten.stop();
            ASSERT_TRUE(gesehen) << "no dialog";
            ASSERT_NE(feld, nullptr);
            QApplication::processEvents();
            if (!fall.Bleibt) {
                // A field that was not assigned disappears with its dialog, and no trace of it may
                // remain in the undo list.
                EXPECT_EQ(Fenster().Felder().Count(), felder);
                EXPECT_EQ(UndoRedo()->UndoCount(), eintraege);
                continue;
            }
            // Makes sure that the field is still in the document before the lines below look into
            // it.
            ASSERT_TRUE(Lebt(feld));
            EXPECT_FALSE(feld->FIstNeu);
            EXPECT_EQ(TextVon(feld), QString::fromLatin1(fall.Text));
            EXPECT_GE(Layers().AktLayer()->IndexOfFeld(feld), 0);
            // One step records it; undone, the field goes, redone, it is back with its text.
            EXPECT_EQ(UndoRedo()->UndoCount(), eintraege + 1);
            EXPECT_EQ(UndoRedo()->GetUndoAction(), uaFieldNew);
            EXPECT_TRUE(Action("AcEditUndo")->toolTip().endsWith(QStringLiteral(" neu")))
                << Action("AcEditUndo")->toolTip().toStdString();
            Action("AcEditUndo")->trigger();
            QApplication::processEvents();
            EXPECT_EQ(Fenster().Felder().Count(), felder);
            Action("AcEditRedo")->trigger();
            QApplication::processEvents();
            ASSERT_EQ(Fenster().Felder().Count(), felder + 1);
            // Looks for the text instead of the old pointer, because redo may bring the field back
            // as another object. Exactly one field may carry it.
            int32_t mitText = 0;
            for (int32_t i = 0; i < Fenster().Felder().Count(); ++i)
                mitText += TextVon(Fenster().Felder().Items(i)) == QString::fromLatin1(fall.Text);
            EXPECT_EQ(mitText, 1);
            // The next case starts from the page as it was.
            Action("AcEditUndo")->trigger();
            QApplication::processEvents();
        }
    }
};

TEST_F(FrmMainNeuerFeldDialog, AssignedNewFieldsStayAndGoWithOneUndoStep)
{
    // Text typed after "Zuweisen" counts only if it is taken over: closing by the box leaves
    // "Hallo", "Uebernehmen" gives "Hallo Welt". Without any assignment the field goes, whether
    // the dialog is left by Esc or by its box.
    PruefeFaelle({
        {"AcFelderText", {"=Hallo", "Zuweisen", "Kreuz"}, true, "Hallo"},
        {"AcFelderText", {"=Hallo", "Zuweisen", "Esc"}, true, "Hallo"},
        {"AcFelderText", {"=Hallo", "Zuweisen", "Verwerfen"}, true, "Hallo"},
        {"AcFelderText", {"=Hallo", "Zuweisen", "Uebernehmen"}, true, "Hallo"},
        {"AcFelderText", {"=Hallo", "Zuweisen", "+ Welt", "Kreuz"}, true, "Hallo"},
        {"AcFelderText", {"=Hallo", "Zuweisen", "+ Welt", "Uebernehmen"}, true, "Hallo Welt"},
        {"AcFelderText", {"=Hallo", "Esc"}, false, ""},
        {"AcFelderText", {"=Hallo", "Kreuz"}, false, ""},
    });
}

// The same for graphic texts, in a process of its own whose graphic font pool holds one font.
TEST_F(FrmMainNeuerFeldDialog, AssignedNewGraphicTextsStayAndGoWithOneUndoStep)
{
    // The font pool belongs to the whole process. Run in a child, the added font cannot change
    // what other tests find there; the child's output is shown if it fails.
    QString ausgabe;
    EXPECT_TRUE(test::RunTestInChild(
        QStringLiteral("FrmMainNeuerFeldDialog.DISABLED_GrafiktexteImKind"), {}, ausgabe))
        << ausgabe.toStdString();
}

// The DISABLED_ prefix keeps GoogleTest from running this in a normal run. The test above starts
// it by its full name, so the two names have to stay the same.
TEST_F(FrmMainNeuerFeldDialog, DISABLED_GrafiktexteImKind)
{
    // The pool needs its font before the first graphic text is drawn and its dialog opens.
    GraphicsFontsPool().AddNewFont(ZeichneGrafikschrift());
    PruefeFaelle({
        {"AcFelderGrafikText", {"=Hallo", "Zuweisen", "Kreuz"}, true, "Hallo"},
        {"AcFelderGrafikText", {"=Hallo", "Zuweisen", "Esc"}, true, "Hallo"},
        {"AcFelderGrafikText", {"=Hallo", "Zuweisen", "+ Welt", "Verwerfen"}, true, "Hallo"},
        {"AcFelderGrafikText", {"=Hallo", "Verwerfen"}, false, ""},
    });
}

TEST_F(FrmMainUndoArtifact, EveryStepUndoneGivesTheFileBeforeAndRedoneTheFileAfter)
{
    Fenster().SetZoom(100);
    Fenster().Repaint();
    QApplication::processEvents();
    // The state that undoing everything has to reproduce byte for byte, so it is taken before the
    // first step.
    const QByteArray vorher = Gespeichert();
    TLayers &layers = Layers();
    const int32_t seitenID = layers.SeitenID();

    // Fields drawn with the new-field actions and the mouse.
    Schritt("new area A (action, mouse)", [&] {
        Action("AcFelderFlaeche")->trigger();
        Ziehe(300, 300, 700, 600);
    });
    Schritt("new area B (action, mouse)", [&] {
        Action("AcFelderFlaeche")->trigger();
        Ziehe(1000, 300, 1300, 700);
    });
    ASSERT_GE(Fenster().Felder().Count(), 2);
    // Relies on the new document having no fields of its own and on the list keeping the order of
    // creation. Both pointers are used by later steps, so nothing may delete these two fields
    // before A has been brought to the front.
    TFeldBasis *a = Fenster().Felder().Items(0);
    TFeldBasis *b = Fenster().Felder().Items(1);
    // Selects A by a click 100 inside its corner and drags it by 100 to the right and 50 down,
    // which is 10 and 5 mm.
    Schritt("move A (mouse)", [&] {
        Klicke(a->PosX() + 100, a->PosY() + 100);
        Ziehe(a->PosX() + 100, a->PosY() + 100, a->PosX() + 200, a->PosY() + 150);
    });
    Schritt("size B (Shift+arrows)", [&] {
        Klicke(b->PosX() + 100, b->PosY() + 100);
        ASSERT_EQ(AktFeld(), b);
        // Keys need an active window and the focus on the page. The step after this one sends its
        // keys without setting either again.
        Fenster().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Fenster()));
        Seite()->setFocus();
        Taste(QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier);
        for (const int pfeil : {Qt::Key_Right, Qt::Key_Right, Qt::Key_Down}) {
            Taste(QEvent::KeyPress, pfeil, Qt::ShiftModifier);
            Taste(QEvent::KeyRelease, pfeil, Qt::ShiftModifier);
        }
        Taste(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
    });
    // Works on B as the step before left it, still selected and current; there is no click here.
    Schritt("move B (Ctrl+arrows)", [&] {
        Taste(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        for (const int pfeil : {Qt::Key_Left, Qt::Key_Up}) {
            Taste(QEvent::KeyPress, pfeil, Qt::ControlModifier);
            Taste(QEvent::KeyRelease, pfeil, Qt::ControlModifier);
        }
        Taste(QEvent::KeyRelease, Qt::Key_Control, Qt::NoModifier);
    });
    Schritt("select both (rubber band), align left", [&] {
        // The rubber band has to start on an empty place, or it would drag a field instead, and
        // its frame has to enclose both fields.
        Ziehe(100, 100, 2000, 1000);
        ASSERT_EQ(Edit().SelCount(), 2);
        Action("AcGruppeHLeft")->trigger();
    });
    Schritt("group both", [&] { Action("AcGruppeGruppiert")->trigger(); });
    Schritt("move the group (mouse)", [&] {
        // After grouping the group is the current field. A drag that begins 50 inside its corner
        // moves it with its members.
        TFeldBasis *gruppe = AktFeld();
        ASSERT_NE(gruppe, nullptr);
        Ziehe(gruppe->PosX() + 50, gruppe->PosY() + 50, gruppe->PosX() + 150, gruppe->PosY() + 50);
    });
    Schritt("ungroup", [&] { Action("AcGruppeGruppiert")->trigger(); });
    Schritt("duplicate both", [&] {
        // Both fields are picked anew after ungrouping. The duplicates are then the selection that
        // the next step deletes.
        Ziehe(100, 100, 2000, 1000);
        Action("AcEditDuplicate")->trigger();
    });
    Schritt("delete the copies", [&] { Action("AcEditDelete")->trigger(); });
    Schritt("copy A, paste", [&] {
        Klicke(a->PosX() + 50, a->PosY() + 50);
        Action("AcEditCopy")->trigger();
        Action("AcEditPaste")->trigger();
    });
    Schritt("bring A to the front", [&] {
        Klicke(a->PosX() + 50, a->PosY() + 50);
        Action("AcAnordnenVorne")->trigger();
    });
    Schritt("delete the pasted field", [&] {
        // The pasted field is the newest and so the last in the list. It is selected directly, as
        // a click could hit another field lying over it.
        TFeldBasis *kopie = Fenster().Felder().Items(Fenster().Felder().Count() - 1);
        Edit().ClearSelBuffer();
        Edit().AddSelBuffer(kopie, true);
        SetAktFeld(kopie);
        Action("AcEditDelete")->trigger();
    });
    Schritt("group both again and delete the group", [&] {
        // Encloses A and B alone, since the copies are gone by now. Two entries arise here, and
        // the kind noted is that of the deletion.
        Ziehe(100, 100, 2000, 1000);
        Action("AcGruppeGruppiert")->trigger();
        Action("AcEditDelete")->trigger();
    });
    Schritt("new guide line (sheet pop-up)", [&] {
        // The click on an empty part of the sheet leaves the fields; the items of the sheet pop-up
        // are then triggered without opening it.
        Klicke(1500, 1500);
        Fenster().BlattMenu()->findChild<QAction *>(QStringLiteral("MIFLinieH"))->trigger();
    });
    Schritt("second guide line (sheet pop-up)", [&] {
        Fenster().BlattMenu()->findChild<QAction *>(QStringLiteral("MIFLinieV"))->trigger();
    });
    Schritt("delete the active guide line (Delete key)", [&] {
        // With no field selected the Delete key goes to the active guide line, here the second one
        // just made.
        Edit().ClearSelBuffer();
        SetAktFeld(nullptr);
        Seite()->setFocus();
        QTest::keyClick(Seite(), Qt::Key_Delete);
    });
    // Layers through the object overview's buttons; moving and duplicating fields between layers
    // (the frame's pop-up on picked list entries) and renaming (typing in the frame) are recorded
    // here as the frames record them.
    auto knopf = [this](const char *Name) {
        return Fenster().findChild<TImgSpeedBtn *>(QString::fromLatin1(Name));
    };
    // Target for the steps that copy or move fields between layers. It has to outlive the new
    // layers that are deleted further down.
    TLayer *erste = layers.GetLayer(0);
    // Filled by the step that makes the layer and read by the later ones, which capture it by
    // reference. Those steps cannot run without that first one.
    TLayer *neueEbene = nullptr;
    Schritt("new layer (overview button)", [&] {
        ASSERT_NE(knopf("BtnLayerNew"), nullptr);
        knopf("BtnLayerNew")->Click();
        neueEbene = layers.AktLayer();
        ASSERT_NE(neueEbene, erste);
    });
    Schritt("rename the layer", [&] {
        // Recorded before the name is changed, so the entry still finds the old name.
        UndoRedo()->AddUndoLayerChanged(QStringLiteral("Name geändert"), seitenID, true, neueEbene);
        neueEbene->FName = QStringLiteral("Oben");
    });
    Schritt("new field on the new layer (mouse)", [&] {
        Action("AcFelderFlaeche")->trigger();
        Ziehe(1500, 300, 1800, 600);
    });
    Schritt("layer to the bottom (overview button)", [&] {
        // The overview buttons work on the active layer, so the layer is activated first.
        layers.ActivateLayer(neueEbene);
        knopf("BtnLayerBottom")->Click();
    });
    Schritt("duplicate the new layer's field into the first layer", [&] {
        Edit().ClearSelBuffer();
        SetAktFeld(nullptr);
        // Here the copies come first and the entry after them, because the entry needs their
        // number. The move below is the other way round: it is recorded while the fields are still
        // in their old layer.
        const auto kopien = erste->CopyFields(neueEbene);
        UndoRedo()->AddUndoLayerFldCopied(seitenID, neueEbene, true, erste, int32_t(kopien.size()));
    });
    Schritt("move the new layer's fields to the first", [&] {
        UndoRedo()->AddUndoLayerFldMoved(seitenID, neueEbene, true, erste);
        erste->MoveFelder(neueEbene, true);
    });
    Schritt("delete the layer with its fields (overview button, question)", [&] {
        Action("AcFelderFlaeche")->trigger();
        layers.ActivateLayer(neueEbene);
        Ziehe(1500, 800, 1800, 1000);
        layers.ActivateLayer(neueEbene);
        // Answers the question about the layer's fields as soon as the dialog shows. The hook is
        // static, so it is taken away after the click and cannot answer a later dialog.
        TDlgLayerLoeschen::OnShowHook = [](TDlgLayerLoeschen &Dialog) {
            Dialog.RBObjekteLoeschen->setChecked(true);
            Dialog.BtnOK->click();
        };
        knopf("BtnLayerDel")->Click();
        TDlgLayerLoeschen::OnShowHook = nullptr;
    });
    Schritt("delete a layer moving its fields (overview button, question)", [&] {
        // A fresh layer with one field, since the former one has just been deleted. This time the
        // answer moves the field to another layer, which is a different kind of entry.
        knopf("BtnLayerNew")->Click();
        Action("AcFelderFlaeche")->trigger();
        Ziehe(1500, 800, 1800, 1000);
        TDlgLayerLoeschen::OnShowHook = [](TDlgLayerLoeschen &Dialog) {
            Dialog.RBObjekteVerschieben->setChecked(true);
            Dialog.BtnOK->click();
        };
        knopf("BtnLayerDel")->Click();
        TDlgLayerLoeschen::OnShowHook = nullptr;
    });

    const QByteArray nachher = Gespeichert();
    ASSERT_NE(nachher, vorher);
    int32_t schritte = 0;
    // The limit of 200 keeps a list that does not shrink from running forever. The count of 0
    // checked below then shows that the loop ended because nothing was left to undo.
    while (Action("AcEditUndo")->isEnabled() && schritte < 200) {
        Action("AcEditUndo")->trigger();
        ++schritte;
    }
    EXPECT_EQ(UndoRedo()->UndoCount(), 0);
    const QByteArray rueckgaengig = Gespeichert();
    int32_t wieder = 0;
    while (Action("AcEditRedo")->isEnabled() && wieder < 200) {
        Action("AcEditRedo")->trigger();
        ++wieder;
    }
    // Each undone entry must come back as exactly one redo entry; an entry lost on the way would
    // show here even if the files were equal.
    EXPECT_EQ(wieder, schritte);
    const QByteArray wiederhergestellt = Gespeichert();
    // Compared inside EXPECT_TRUE, so a failure prints a short line and not two whole layout
    // files.
    EXPECT_TRUE(rueckgaengig == vorher) << "undone differs from before";
    EXPECT_TRUE(wiederhergestellt == nachher) << "redone differs from after";
    // Kinds: new, changed, deleted field; group changed and deleted; grouped, ungrouped; several
    // new, changed, deleted; every layer step; all guide lines (the first line shows the hidden
    // ones), guide line new, deleted.
    for (const int32_t art :
         {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18, 19, 20, 25, 26, 28})
        EXPECT_TRUE(FArten.contains(art)) << "kind " << art;

    // The checks are finished at this point. The files are extra output for looking at the four
    // states by hand and are written when a folder is given.
    const QString ordner = test::ArtifactsFolder();
    if (ordner.isEmpty())
        return;
    QDir().mkpath(ordner + QStringLiteral("/undo"));
    const std::pair<const char *, const QByteArray *> dateien[]
        = {{"before.pvl", &vorher},
           {"after.pvl", &nachher},
           {"undone.pvl", &rueckgaengig},
           {"redone.pvl", &wiederhergestellt}};
    for (const auto &[name, bytes] : dateien) {
        QFile datei(ordner + QStringLiteral("/undo/") + QString::fromLatin1(name));
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        datei.write(*bytes);
    }
    QFile liste(ordner + QStringLiteral("/undo/steps.txt"));
    ASSERT_TRUE(liste.open(QIODevice::WriteOnly | QIODevice::Text));
    liste.write(FSchritte.join(QLatin1Char('\n')).toUtf8() + '\n');
}

// The clone dialog alone: its range checks and the distance in tenths of a millimetre.
TEST(DlgKlonen, RefusesCopiesOutsideOneToNineAndGivesTheDistanceInTenths)
{
    // Stands in for the window's fixture: the dialog needs no main window, and its notices are
    // collected here.
    test::TMeldungsWaechter meldungen;
    struct Fall
    {
        // Entries as typed, in German notation. The expected distance is compared for accepted
        // cases only, so the 0 in the refused ones has no meaning.
        const char *Kopien;
        const char *Abstand;
        bool Angenommen;
        int32_t Abstand10;
    };
    // Copies run from 1 to 9 and the distance ends at 50 mm: 0 and 10 copies and 50,5 mm are
    // refused, while 9 copies at 50,0 mm sit on both upper limits and pass. 2,5 mm become 25
    // tenths, 50,0 mm become 500.
    const Fall faelle[] = {
        {"0", "0,0", false, 0}, {"10", "0,0", false, 0},  {"3", "50,5", false, 0},
        {"3", "2,5", true, 25}, {"9", "50,0", true, 500},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.Kopien) + " / " + fall.Abstand);
        TDlgKlonen dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Klonen ..."));
        meldungen.Texte.clear();
        // Bound to the dialog, so the timer goes with it. For an accepted entry the later reject()
        // in here is dropped once the dialog has been destroyed, and for a refused one it is what
        // lets Execute return.
        QTimer::singleShot(0, &dialog, [&dialog, &fall] {
            dialog.IIKopien->Edit()->setText(QString::fromLatin1(fall.Kopien));
            dialog.FIAbstand->Edit()->setText(QString::fromLatin1(fall.Abstand));
            dialog.RBVertikal->setChecked(true);
            dialog.BtnOK->click();
            // A refused entry keeps the dialog open.
            QTimer::singleShot(200, &dialog, [&dialog] { dialog.reject(); });
        });
        const bool angenommen = dialog.Execute();
        EXPECT_EQ(angenommen, fall.Angenommen);
        // A refused entry gives exactly one notice and an accepted one none.
        EXPECT_EQ(meldungen.Texte.size(), fall.Angenommen ? 0 : 1);
        if (!meldungen.Texte.isEmpty()) {
            EXPECT_TRUE(meldungen.Texte.first().contains(QStringLiteral("zwischen")));
        }
        if (angenommen) {
            EXPECT_EQ(dialog.Abstand, fall.Abstand10);
            EXPECT_EQ(dialog.Kopien, QString::fromLatin1(fall.Kopien).toInt());
            EXPECT_FALSE(dialog.Horizontal);
        }
    }
}

// A wrong entry left by the focus is reported there; OK does not report it a second time.
TEST(DlgKlonen, AWrongEntryIsReportedOnce)
{
    test::TMeldungsWaechter meldungen;
    TDlgKlonen dialog;
    QTimer::singleShot(0, &dialog, [&dialog] {
        // 12 lies above the 9 copies allowed, so leaving the input already reports it.
        dialog.IIKopien->Edit()->setText(QStringLiteral("12"));
        // Leaving the field, as the focus going to OK does.
        dialog.IIKopien->EditExit();
        dialog.BtnOK->click();
        QTimer::singleShot(200, &dialog, [&dialog] { dialog.reject(); });
    });
    EXPECT_FALSE(dialog.Execute());
    // The click on OK comes after that report. It neither adds a second notice nor accepts the
    // entry.
    EXPECT_EQ(meldungen.Texte.size(), 1);
}

// A calendar grid field opens its dialog through the properties command; its pop-up's
// "&Eigenschaften" lists the kind's tabs and opens the one chosen; taking over is one undo step.
TEST_F(FrmMainBefehle, ACalendarFieldOpensItsDialogOnTheChosenTab)
{
    // Takes away the prepared answer for this dialog, so that the registration after it brings in
    // the program's own. Both are turned back at the end of the test.
    SetzeEinstieg(QStringLiteral("TDlgFeldKalender"), {});
    RegisterFeldKalenderDlg();
    auto neu = std::make_unique<TFeldKalender>(Fenster().AktKalenderSeite()->Bereich1(), 100, 100,
                                               Fenster().Felder().Preview());
    neu->SetWidth(1200);
    neu->SetHeight(900);
    neu->EndChanging();
    // The kind of calendar is set before the standard values are filled in, so they are filled in
    // for a planner.
    neu->FKalenderType = ktFamPlaner;
    neu->StandardWerte();
    // Without the mark for a new field, taking over the dialog is recorded as a change and not as
    // a creation, which the ending " geändert" confirms below.
    neu->FIstNeu = false;
    TFeldBasis *feld = Fenster().Felder().Add(std::move(neu));
    Layers().AktLayer()->AddFeld(feld);
    Waehle({feld});

    QMenu *menu = Fenster().FeldMenu();
    // Showing the pop-up fills the submenu with the tabs that fit the selected field, so it has to
    // be opened before the items are read.
    menu->popup(QPoint(10, 10));
    QApplication::processEvents();
    menu->hide();
    auto *eigenschaften = menu->findChild<QMenu *>(QStringLiteral("MIEigenschaften"));
    ASSERT_NE(eigenschaften, nullptr);
    QAction *spalten = nullptr;
    QStringList texte;
    for (QAction *item : eigenschaften->actions()) {
        texte << item->text();
        if (item->text() == QStringLiteral("Familienplaner: Spalten"))
            spalten = item;
    }
    // The list holds the tabs of this kind of calendar and leaves out those of others.
    EXPECT_FALSE(texte.contains(QStringLiteral("Leere Zellen")));
    ASSERT_NE(spalten, nullptr);

    // One shared dialog object serves both openings below, so the timers can refer to it before it
    // is shown.
    TDlgFeldKalender &dlg = TDlgFeldKalender::Instance();
    QString titel;
    int32_t tab = -1;
    // Fires in the dialog's event loop once the trigger below has opened it. Title and tab are
    // read there, because the dialog is closed again before trigger() returns.
    QTimer::singleShot(0, &dlg, [&] {
        titel = dlg.windowTitle();
        tab = dlg.PageControl1->currentIndex();
        // Nothing was edited in the dialog, so the buttons are enabled by hand before
        // "Uebernehmen" is clicked.
        dlg.FraDlgButtons->SetEnabled(true);
        dlg.FraDlgButtons->BtnUebernehmen->Click();
    });
    spalten->trigger();
    EXPECT_EQ(titel, QStringLiteral("Eigenschaften des Kalenderfeldes:"));
    EXPECT_EQ(tab, kdtFamPlaSpalte);
    EXPECT_EQ(UndoRedo()->UndoCount(), 1);
    EXPECT_TRUE(Action("AcEditUndo")->toolTip().endsWith(QStringLiteral(" geändert")))
        << Action("AcEditUndo")->toolTip().toStdString();

    // The properties command opens the tab of the last closing.
    QTimer::singleShot(0, &dlg, [&] {
        // Closed by "Verwerfen" this time, so the number of undo entries has to stay at 1.
        tab = dlg.PageControl1->currentIndex();
        dlg.FraDlgButtons->BtnVerwerfen->Click();
    });
    Fenster().DoEigenschaften(-1);
    EXPECT_EQ(tab, kdtFamPlaSpalte);
    EXPECT_EQ(UndoRedo()->UndoCount(), 1);
    // Both registrations are process-wide. Left in place they would open a real dialog in a later
    // test that expects a prepared answer.
    SetKalenderFeldDialog({});
    test::SetzeTestEinstiege();
}

} // namespace
} // namespace opv
