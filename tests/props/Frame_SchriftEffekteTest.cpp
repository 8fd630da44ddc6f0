/*
 * Drives the text effects frame TFraSchriftEffekte and checks what it shows, enables and writes
 * into a bound TSchriftInfo. Simple loading and enabling tests create a bare frame, while tests
 * that need real clicks, focus or visible pages use EffekteFixture with its shown window. The
 * multicolour lists for outline and fill behave alike, so their tests loop over EffektListen,
 * which pairs the control names with the matching TSchriftInfo members. Counters on OnChange and
 * OnChangeInput separate committed changes from typing that is still in progress. Colour dialogs
 * are answered or cancelled by helper objects that must be alive when the button is clicked.
 */
#include "props/Frame_SchriftEffekte.h"
#include "FrameTestSupport.h"

#include "base/Clock.h"
#include "controls/ColorDlg.h"
#include "controls/ColorStuff.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "gdiplus/MyGDIPAPI.h"
#include "gdiplus/NamedColors.h"
#include "shapes/Fuellungen.h"
#include "text/SchriftInfo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// While it lives, the colour dialog is closed with "Abbrechen".
struct TEffektFarbAbbruch
{
    // The zero timer lets the dialog finish showing before reject() runs from the event loop.
    // Dialog is also the timer's context object, so the call is dropped if the dialog is destroyed
    // first.
    TEffektFarbAbbruch()
    {
        TDlgColors::OnShowHook = [](TDlgColors *Dialog) {
            QTimer::singleShot(0, Dialog, [Dialog] { Dialog->reject(); });
        };
    }
    // The hook is static and is cleared here, not put back to an earlier value, so two of these
    // objects must not overlap.
    ~TEffektFarbAbbruch() { TDlgColors::OnShowHook = nullptr; }
};

struct EffekteFixture : ::testing::Test
{
    void SetUp() override
    {
        // A fixed seed makes the random colours the same on each run.
        TRandom::SetSeed(815);
        schrift.FMehrfarben = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
        schrift.FMehrfarbenUL = {0xFF102030u, 0xFF405060u, 0xFF708090u};
        // Both multicolour kinds are chosen up front, because the list buttons are disabled while
        // their panel is off.
        schrift.FTextFuellung = tfMehrfarbig;
        schrift.FTextOutline = toMultiColor;
        // The frame and the line edit are children of window, which deletes them; the raw pointers
        // own nothing.
        frame = new TFraSchriftEffekte(&window);
        // A second place for the focus, so that Leave() can take it away from an input of the
        // frame.
        anderes = new QLineEdit(&window);
        anderes->move(0, frame->height() + 4);
        window.resize(frame->width(), frame->height() + 40);
        frame->SetInfos(&schrift);
        frame->OnChange = changes.Handler();
        window.show();
        // Typing and leaving an input depend on keyboard focus, which needs an active window.
        QApplication::setActiveWindow(&window);
    }

    template<class T> T *Child(const char *Name)
    {
        auto *child = frame->findChild<T *>(QLatin1String(Name));
        EXPECT_NE(child, nullptr) << Name;
        return child;
    }
    // Finds the page from the button's grandparent: if that is TSUmriss, this page is opened,
    // otherwise TSFuellung. A button on a different page, or an outline button nested deeper,
    // would end up on the wrong page. The ASSERT leaves this helper but not the calling test.
    void Click(const char *Button)
    {
        auto *btn = Child<TImgSpeedBtn>(Button);
        ASSERT_NE(btn, nullptr);
        // A click reaches only a button the user can see.
        frame->PCEffekte->setCurrentWidget(btn->parentWidget()->parentWidget() == frame->TSUmriss
                                               ? frame->TSUmriss
                                               : frame->TSFuellung);
        QTest::mouseClick(btn, Qt::LeftButton);
    }
    // Replaces the text of an input without committing it. No Return is sent, so the value stays
    // pending until the focus leaves or the frame is bound to other settings.
    void Type(const char *Input, const QString &Text)
    {
        QLineEdit *edit = Child<TFloatInput>(Input)->Edit();
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, Text);
    }
    // Moves the focus out of the frame and lets queued events run, so that work triggered by the
    // focus change is done before the test checks the result.
    void Leave()
    {
        anderes->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget window;
    TFraSchriftEffekte *frame = nullptr;
    QLineEdit *anderes = nullptr;
    TSchriftInfo schrift;
    TFrameEventCount changes;
};

// The two colour lists, told apart by the prefix of their controls.
struct TEffektListe
{
    const char *Anzahl;
    const char *Append;
    const char *Delete;
    const char *Range;
    const char *Gray;
    const char *Zufall;
    // Pointers to members let one loop body reach either list, as in schrift.*liste.Farben. They
    // hold no object, so the table can be constant and shared by the tests.
    TGPColors TSchriftInfo::*Farben;
    TRandomColorRange TSchriftInfo::*Bereich;
    bool TSchriftInfo::*Grau;
};
// Each row must stay within one list. A member from the other row would make the test press the
// buttons of one list and inspect the other.
const TEffektListe EffektListen[] = {
    {"BtnMULAnzahl", "BtnMULColorAppend", "BtnMULColorDelete", "CBMULColorRange",
     "CBMULGrayAllowed", "BtnMULZufall", &TSchriftInfo::FMehrfarbenUL,
     &TSchriftInfo::FMULFarbenBereich, &TSchriftInfo::FMULGrauErlaubt},
    {"BtnMFFAnzahl", "BtnMFFColorAppend", "BtnMFFColorDelete", "CBMFFColorRange",
     "CBMFFGrayAllowed", "BtnMFFZufall", &TSchriftInfo::FMehrfarben,
     &TSchriftInfo::FMFFFarbenBereich, &TSchriftInfo::FMFFGrauErlaubt},
};

} // namespace

TEST(FraSchriftEffekte, LoadingShowsGlowAndExtrusionWidthsInTheirOwnInputs)
{
    TSchriftInfo schrift;
    schrift.FTextEffekt = teExtruiert;
    // The four widths differ, so an input wired to the wrong member shows a wrong number: 15 must
    // appear as 1.5 and 42 as 4.2.
    schrift.FBreiteGluehen = 15;
    schrift.FBreiteExtrude = 42;
    schrift.FBreiteSchatten = 7;
    schrift.FBreiteRelief = 23;
    schrift.FWeicherEffekt = true;
    schrift.FEffektRichtung = sdTopRight;
    TFraSchriftEffekte frame;
    TFrameEventCount changes;
    frame.OnChange = changes.Handler();
    frame.SetInfos(&schrift);
    EXPECT_DOUBLE_EQ(frame.FIGluehen->Value(), 1.5);
    EXPECT_DOUBLE_EQ(frame.FIExtruiert->Value(), 4.2);
    EXPECT_DOUBLE_EQ(frame.FISchatten->Value(), 0.7);
    EXPECT_DOUBLE_EQ(frame.FIRelief->Value(), 2.3);
    EXPECT_TRUE(frame.RBExtruiert->isChecked());
    EXPECT_TRUE(frame.PnExtruiert->Enabled());
    EXPECT_FALSE(frame.PnGluehen->Enabled());
    EXPECT_TRUE(frame.GBEffekte->Enabled());
    EXPECT_TRUE(frame.BtnRichtungOR->Down());
    // CBHarterRand shows the opposite of FWeicherEffekt: a soft effect leaves the box unchecked.
    EXPECT_FALSE(frame.CBHarterRand->isChecked());
    EXPECT_EQ(changes.Count, 0);
    EXPECT_EQ(schrift.FBreiteGluehen, 15.0f);
    EXPECT_EQ(schrift.FBreiteExtrude, 42.0f);
}

TEST(FraSchriftEffekte, EachEffectEnablesItsPanelAndTheDirectionsForAllButGlow)
{
    struct TFall
    {
        const char *Radio;
        TTextEffekt Wert;
        const char *Panel;
        bool Richtung;
    };
    // Relief and engraving share PnRelief. A null panel means that none of the four may be
    // enabled. The direction group stays off for teOhne as well as for teGluehen.
    const TFall faelle[] = {{"RBOhneEffekt", teOhne, nullptr, false},
                            {"RBSchatten", teSchatten, "PnSchatten", true},
                            {"RBRelief", teRelief, "PnRelief", true},
                            {"RBGravur", teGravur, "PnRelief", true},
                            {"RBExtruiert", teExtruiert, "PnExtruiert", true},
                            {"RBGluehen", teGluehen, "PnGluehen", false}};
    TSchriftInfo schrift;
    TFraSchriftEffekte frame;
    frame.SetInfos(&schrift);
    TFrameEventCount changes;
    frame.OnChange = changes.Handler();
    int erwartet = 0;
    for (const TFall &fall : faelle) {
        frame.findChild<TMyRadioButton *>(QLatin1String(fall.Radio))->click();
        EXPECT_EQ(schrift.FTextEffekt, fall.Wert) << fall.Radio;
        EXPECT_EQ(changes.Count, ++erwartet) << fall.Radio;
        // Each panel is checked for each effect, so one left on from the previous row is caught.
        // The null test comes before qstrcmp and yields false for the row without a panel.
        for (const char *panel : {"PnSchatten", "PnRelief", "PnExtruiert", "PnGluehen"})
            EXPECT_EQ(frame.findChild<TOrvPanel *>(QLatin1String(panel))->Enabled(),
                      fall.Panel && qstrcmp(panel, fall.Panel) == 0)
                << fall.Radio << " " << panel;
        EXPECT_EQ(frame.GBEffekte->Enabled(), fall.Richtung) << fall.Radio;
    }
    frame.CBHarterRand->click();
    // Compares the two states with each other instead of with a fixed value, so the check holds
    // whichever way the box stands after the loop.
    EXPECT_EQ(schrift.FWeicherEffekt, !frame.CBHarterRand->isChecked());
}

TEST(FraSchriftEffekte, EachOutlineKindEnablesItsLines)
{
    struct TFall
    {
        const char *Radio;
        TTextOutline Wert;
        bool Abgerundet, Linie1, Farbe1, Linie2, Glueh, Mehrf;
    };
    // The multicolour outline uses the first line's width but not its single colour, so Linie1 is
    // true and Farbe1 false; PnMehrfLinie is on instead. The double line is the one row that needs
    // Linie2.
    const TFall faelle[] = {
        {"RBOhneUmriss", toNormal, false, false, false, false, false, false},
        {"RBEinfLinie", toOutline, true, true, true, false, false, false},
        {"RBDoppelLinie", toDblOutline, true, true, true, true, false, false},
        {"RBGluehLinie", toGlowing, true, false, false, false, true, false},
        {"RBMehrfLinie", toMultiColor, true, true, false, false, false, true},
    };
    TSchriftInfo schrift;
    TFraSchriftEffekte frame;
    frame.SetInfos(&schrift);
    // The rows run on the same frame, so each one also proves that the panels of the row before
    // were switched off.
    for (const TFall &fall : faelle) {
        frame.findChild<TMyRadioButton *>(QLatin1String(fall.Radio))->click();
        EXPECT_EQ(schrift.FTextOutline, fall.Wert) << fall.Radio;
        EXPECT_EQ(frame.CBAbgerundet->isEnabled(), fall.Abgerundet) << fall.Radio;
        EXPECT_EQ(frame.PnLinie1->Enabled(), fall.Linie1) << fall.Radio;
        EXPECT_EQ(frame.CBFarbeUl1->Enabled(), fall.Farbe1) << fall.Radio;
        EXPECT_EQ(frame.FIBreiteUL1->isEnabled(), fall.Linie1) << fall.Radio;
        EXPECT_EQ(frame.PnLinie2->Enabled(), fall.Linie2) << fall.Radio;
        EXPECT_EQ(frame.PnGluehLinie->Enabled(), fall.Glueh) << fall.Radio;
        EXPECT_EQ(frame.PnMehrfLinie->Enabled(), fall.Mehrf) << fall.Radio;
    }
}

TEST(FraSchriftEffekte, InputsStoreTenthsOfMillimetresAndFractions)
{
    TSchriftInfo schrift;
    schrift.FTextEffekt = teGluehen;
    schrift.FTextHG = thPolygon;
    TFraSchriftEffekte frame;
    frame.SetInfos(&schrift);
    EXPECT_DOUBLE_EQ(frame.FIHGPolyVerlauf->Value(), 70);
    frame.FIGluehen->SetValue(2.5);
    // The test calls the handler itself after SetValue, which reaches the write-back without focus
    // or key presses. The entered 2.5 must arrive as 25.
    frame.FIGluehen->OnChangeValue(frame.FIGluehen);
    frame.FIHGPolySizeX->SetValue(30);
    frame.FIHGPolySizeX->OnChangeValue(frame.FIHGPolySizeX);
    EXPECT_EQ(schrift.FBreiteGluehen, 25.0f);
    // Sizes of the background shape are entered in percent and stored as a fraction, 30 becoming
    // 0.3. The comparison allows for rounding because 0.3 has no exact float value.
    EXPECT_FLOAT_EQ(schrift.FRelSizeHGPolygonX, 0.3f);
}

TEST_F(EffekteFixture, CountEqualsCharactersFitsBothColourListsToTheText)
{
    for (const TEffektListe &liste : EffektListen) {
        // A copy, while farben below is a reference. After each click farben shows the new content
        // and vorher still holds the original three colours.
        const TGPColors vorher = schrift.*liste.Farben;
        frame->OnGetCharCount = [](QObject *) {
            return 7;
        };
        Click(liste.Anzahl);
        const TGPColors &farben = schrift.*liste.Farben;
        ASSERT_EQ(farben.size(), 7u) << liste.Anzahl;
        // Growing from three to seven must keep the first three colours in place. The four added
        // ones are random, so the loop below checks just their alpha: they must be opaque.
        EXPECT_TRUE(std::equal(vorher.begin(), vorher.end(), farben.begin())) << liste.Anzahl;
        for (size_t i = 3; i < 7; ++i)
            EXPECT_EQ(farben[i] >> 24, 0xFFu) << liste.Anzahl << " " << i;
        frame->OnGetCharCount = [](QObject *) {
            return 2;
        };
        Click(liste.Anzahl);
        // Shrinking cuts from the end, so the first two of the original colours remain.
        EXPECT_EQ(farben, TGPColors(vorher.begin(), vorher.begin() + 2)) << liste.Anzahl;
        // Without a handler the frame can't ask for the text length and falls back to four
        // colours.
        frame->OnGetCharCount = nullptr;
        Click(liste.Anzahl);
        EXPECT_EQ(farben.size(), 4u) << liste.Anzahl;
    }
    // Two lists with three clicks each, and each click counts as one change.
    EXPECT_EQ(changes.Count, 6);
    EXPECT_EQ(frame->DGMFFColors->ColCount(), 4);
}

TEST_F(EffekteFixture, DeleteButtonsAreDisabledWhenAListHoldsOneColour)
{
    for (const TEffektListe &liste : EffektListen) {
        auto *loeschen = Child<TImgSpeedBtn>(liste.Delete);
        EXPECT_TRUE(loeschen->isEnabled()) << liste.Delete;
        // Two deletes take the list from three colours to one, the point where the button must
        // switch itself off. Over both lists this makes four changes.
        Click(liste.Delete);
        Click(liste.Delete);
        EXPECT_EQ((schrift.*liste.Farben).size(), 1u) << liste.Delete;
        EXPECT_FALSE(loeschen->isEnabled()) << liste.Delete;
    }
    EXPECT_EQ(changes.Count, 4);
    // A list loaded with one colour starts disabled too.
    schrift.FMehrfarben = {0xFF000000u};
    schrift.FMehrfarbenUL = {0xFF000000u, 0xFF111111u};
    // Binding the same object again makes the frame reread it. The lists now hold one and two
    // colours, so one delete button must be off and the other on.
    frame->SetInfos(&schrift);
    EXPECT_FALSE(frame->BtnMFFColorDelete->isEnabled());
    EXPECT_TRUE(frame->BtnMULColorDelete->isEnabled());
    // So is a list whose panel is off.
    frame->RBOhneUmriss->click();
    // The outline list still has two colours here, so the disabled panel is the sole reason for
    // the button to be off.
    EXPECT_FALSE(frame->BtnMULColorDelete->isEnabled());
}

TEST_F(EffekteFixture, CancellingTheColourDialogOfAppendLeavesTheListAlone)
{
    const TGPColors vorher = schrift.FMehrfarben;
    {
        // Each helper lives in its own block, so the cancelling hook is gone before the next
        // dialog is to be answered with a colour.
        TEffektFarbAbbruch abbrechen;
        Click("BtnMFFColorAppend");
    }
    EXPECT_EQ(schrift.FMehrfarben, vorher);
    EXPECT_EQ(changes.Count, 0);
    {
        TFrameColorAnswer antwort(0xFF123456u);
        Click("BtnMFFColorAppend");
    }
    // An ASSERT because the next line reads index 3, which exists only if the colour was appended.
    ASSERT_EQ(schrift.FMehrfarben.size(), 4u);
    EXPECT_EQ(schrift.FMehrfarben[3], 0xFF123456u);
    // The appended colour becomes the current one, in the grid as well as in the colour box beside
    // it.
    EXPECT_EQ(frame->DGMFFColors->Col(), 3);
    EXPECT_EQ(frame->CBMFFCurrentColor->GPColor(), 0xFF123456u);
    EXPECT_EQ(changes.Count, 1);
}

TEST_F(EffekteFixture, TheOvalShowsNoSizeInput)
{
    frame->RBHGPolygon->click();
    // isVisible() is false for anything on a hidden page, so without this line the expected inputs
    // would never count as shown.
    frame->PCEffekte->setCurrentWidget(frame->TSHintergrund);
    struct TFall
    {
        int Form;
        TFloatInput *Gezeigt;
    };
    // The rows without an input follow on from other shapes, so row 4 also checks that the input
    // of row 3 is hidden again.
    const TFall faelle[] = {{0, nullptr},
                            {1, frame->FIHGRoundSize},
                            {2, frame->FIHGLevelSize},
                            {3, frame->FIHGHexaSize},
                            {4, nullptr},
                            {5, frame->FIHGBulgeSize}};
    for (const TFall &fall : faelle) {
        ChooseFrameEntry(*frame->CBHGPolygonForm, fall.Form);
        // The row in the combo box and the stored enum value are the same number, so reordering
        // the entries would change what is stored.
        EXPECT_EQ(int(schrift.FTextHGForm), fall.Form);
        for (TFloatInput *input : {frame->FIHGRoundSize, frame->FIHGLevelSize, frame->FIHGHexaSize,
                                   frame->FIHGBulgeSize})
            EXPECT_EQ(input->isVisible(), input == fall.Gezeigt)
                << fall.Form << " " << qPrintable(input->objectName());
    }
    // The loop ended on row 5, so this is the text of the last shape.
    EXPECT_EQ(frame->CBHGPolygonForm->currentText(),
              QStringLiteral("Seiten links und rechts sind Rundungen"));
}

TEST_F(EffekteFixture, RangeAndGreyOnlySteerLaterRandomColours)
{
    for (const TEffektListe &liste : EffektListen) {
        const TGPColors vorher = schrift.*liste.Farben;
        ChooseFrameEntry(*Child<TDataComboBox>(liste.Range), int(rcrVeryDark));
        Child<TMyCheckBox>(liste.Gray)->click();
        EXPECT_EQ(schrift.*liste.Bereich, rcrVeryDark);
        EXPECT_TRUE(schrift.*liste.Grau);
        EXPECT_EQ(schrift.*liste.Farben, vorher);
        // Range and grey are stored at once but recolour nothing, so they don't count as a change.
        EXPECT_EQ(changes.Count, 0) << liste.Range;
        // Now the stored range takes effect: each new colour must be opaque and, for rcrVeryDark,
        // have a brightness of at most 64.
        Click(liste.Zufall);
        for (const ARGB farbe : schrift.*liste.Farben) {
            EXPECT_EQ(farbe >> 24, 0xFFu);
            EXPECT_LE(ColorBrightness(GPColorToColor(farbe)), 64) << liste.Zufall;
        }
        // The random button may have raised changes, and the next list expects to start from zero.
        changes.Count = 0;
    }
}

TEST_F(EffekteFixture, EmptyColourListsFromAFileHaveNoCurrentColourAndNothingToDelete)
{
    schrift.FMehrfarben.clear();
    schrift.FMehrfarbenUL.clear();
    frame->SetInfos(&schrift);
    for (TDrawGrid *grid : {frame->DGMFFColors, frame->DGMULColors})
        EXPECT_EQ(grid->Col(), -1);
    EXPECT_FALSE(frame->BtnMFFColorDelete->isEnabled());
    EXPECT_FALSE(frame->BtnMULColorDelete->isEnabled());
    EXPECT_FALSE(frame->CBMFFCurrentColor->Enabled());
    // Inserting starts the list.
    {
        TFrameColorAnswer antwort(0xFF00AA00u);
        Click("BtnMFFColorInsert");
    }
    EXPECT_EQ(schrift.FMehrfarben, TGPColors {0xFF00AA00u});
    EXPECT_EQ(frame->DGMFFColors->Col(), 0);
    EXPECT_TRUE(frame->CBMFFCurrentColor->Enabled());
    // Inserting gave the list its first colour, and a single colour can't be deleted.
    EXPECT_FALSE(frame->BtnMFFColorDelete->isEnabled());
}

TEST_F(EffekteFixture, ATypedWidthGoesToTheSettingsItWasTypedForBeforeRebinding)
{
    schrift.FTextEffekt = teGluehen;
    frame->SetInfos(&schrift);
    TSchriftInfo andere;
    andere.FTextEffekt = teGluehen;
    // Counts typing separately from committed changes: keystrokes raise OnChangeInput, while
    // OnChange waits for the commit.
    TFrameEventCount inputs;
    frame->OnChangeInput = inputs.Handler();
    Type("FIGluehen", QStringLiteral("3,5"));
    EXPECT_GT(inputs.Count, 0);
    EXPECT_EQ(changes.Count, 0);
    // Binding other settings must first commit the pending text to the old object, so 3,5 arrives
    // in schrift as 35 and counts as one change.
    frame->SetInfos(&andere);
    EXPECT_EQ(schrift.FBreiteGluehen, 35.0f);
    EXPECT_EQ(changes.Count, 1);
    // The input loses the focus after the rebinding. Nothing may be pending any more, or the typed
    // width would be written into andere, which must keep its initial 10.
    Leave();
    EXPECT_EQ(andere.FBreiteGluehen, 10.0f);
    EXPECT_EQ(changes.Count, 1);
}

TEST_F(EffekteFixture, EachTabGivesItsHelpContext)
{
    // This is the value before any page change; once tabs are switched, the context comes from the
    // page.
    EXPECT_EQ(frame->HelpContext(), 98);
    int meldungen = 0;
    frame->OnHelpContext = [&meldungen](QObject *) {
        ++meldungen;
    };
    // Indexed by tab number, not by the order of the loop: tab 1 gives 56 and tab 0 gives 45.
    const int kontexte[] = {45, 56, 46, 55, 49};
    // Tab 0 comes last so that each step is a real page change, which gives five reports for five
    // tabs.
    for (int tab : {1, 2, 3, 4, 0}) {
        frame->PCEffekte->setCurrentIndex(tab);
        EXPECT_EQ(frame->HelpContext(), kontexte[tab]);
    }
    EXPECT_EQ(meldungen, 5);
}

TEST_F(EffekteFixture, TheFillButtonWaitsForTheEditorAndReportsOnlyAcceptance)
{
    frame->RBFuellung->click();
    // Choosing the fill kind may itself count as a change, so the counter restarts before the
    // editor is tested.
    changes.Count = 0;
    EXPECT_FALSE(frame->BtnFuellung->isEnabled());
    bool annehmen = false;
    int aufrufe = 0;
    // annehmen is captured by reference, so the test can switch the editor's answer between calls.
    // The address check shows that the editor works on the fill of the bound settings and not on a
    // copy.
    frame->SetDlgFuellungExecute([&](TFillInfo &Fill, TLayoutBereich *) {
        EXPECT_EQ(&Fill, schrift.Fuellung());
        ++aufrufe;
        return annehmen;
    });
    EXPECT_TRUE(frame->BtnFuellung->isEnabled());
    frame->PCEffekte->setCurrentWidget(frame->TSFuellung);
    QTest::mouseClick(frame->BtnFuellung, Qt::LeftButton);
    EXPECT_EQ(changes.Count, 0);
    annehmen = true;
    // A double click on the preview opens the same editor as the button. Two calls with one
    // acceptance must give exactly one change.
    QTest::mouseDClick(frame->PBPreview, Qt::LeftButton);
    EXPECT_EQ(aufrufe, 2);
    EXPECT_EQ(changes.Count, 1);
    // Another fill kind switches the button off again.
    frame->RBSchriftfarbe->click();
    EXPECT_FALSE(frame->BtnFuellung->isEnabled());
}

TEST_F(EffekteFixture, TheDancingTabPassesItsEventsOn)
{
    schrift.FCharRotate = true;
    schrift.FCharRotates = {1, 2};
    frame->SetInfos(&schrift);
    // Set on the outer frame, although the button belongs to the inner one. The list growing from
    // two entries to five proves that the question is passed out and the answer back in.
    frame->OnGetCharCount = [](QObject *) {
        return 5;
    };
    frame->PCEffekte->setCurrentWidget(frame->TSTanzendeZeichen);
    QTest::mouseClick(frame->FraTanzendeZeichen->BtnRotAnzahl, Qt::LeftButton);
    EXPECT_EQ(schrift.FCharRotates.size(), 5u);
    EXPECT_EQ(changes.Count, 1);
    EXPECT_EQ(frame->FraTanzendeZeichen->Info(), &schrift);
}

TEST_F(EffekteFixture, ChangeEnabledSwitchesThePagesOnlyOnADifference)
{
    frame->ChangeEnabled(false);
    EXPECT_FALSE(frame->PCEffekte->isEnabled());
    // Repeating the call must not add up: after two calls with false, a single true has to enable
    // the pages again.
    frame->ChangeEnabled(false);
    EXPECT_FALSE(frame->PCEffekte->isEnabled());
    frame->ChangeEnabled(true);
    EXPECT_TRUE(frame->PCEffekte->isEnabled());
}

TEST_F(EffekteFixture, DraggingAColourMovesItAndADoubleClickRecolours)
{
    frame->PCEffekte->setCurrentWidget(frame->TSFuellung);
    auto *grid = Child<TDrawGrid>("DGMFFColors");
    // CellRect gives viewport coordinates, which is why the mouse events are sent to the viewport.
    const QPoint von = grid->CellRect(0, 0).center();
    const QPoint nach = grid->CellRect(2, 0).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, von);
    QTest::mouseMove(grid->viewport(), nach);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, nach);
    // The dragged colour is taken out and inserted at the target, so the others move up: red,
    // green, blue becomes green, blue, red. A swap would have given blue, green, red.
    EXPECT_EQ(schrift.FMehrfarben, (TGPColors {0xFF00FF00u, 0xFF0000FFu, 0xFFFF0000u}));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_EQ(frame->CBMFFCurrentColor->GPColor(), 0xFFFF0000u);
    EXPECT_EQ(changes.Count, 1);
    {
        TFrameColorAnswer antwort(0xFF445566u);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(1, 0).center());
    }
    EXPECT_EQ(schrift.FMehrfarben[1], 0xFF445566u);
    // The double click replaces the colour under the mouse and doesn't add one, so the size stays
    // at three.
    EXPECT_EQ(schrift.FMehrfarben.size(), 3u);
    EXPECT_EQ(changes.Count, 2);
}
