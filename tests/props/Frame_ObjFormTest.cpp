/*
 * Checks the frame that edits the form of a TFeldForm: its type, the values belonging to that
 * type, and the page of inputs shown for it. The frame works together with two others, locking the
 * height in the position frame and the circular direction in the text frame, so the fixture holds
 * all three around one field. Load connects them, ChooseType picks a form as a user would, and the
 * tests then compare the field, the controls, the number of changes and the reported help
 * contexts.
 */
#include "props/Frame_ObjForm.h"

#include "FrameTestSupport.h"

#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "document/DocumentTestSupport.h"
#include "fields/FeldForm.h"
#include "props/Frame_LageGroesse.h"
#include "props/Frame_TextInfos.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Holds the field and the three frames on one page; none of the frames owns the field.
class FraObjFormTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Layout.AddPage(0);
        SetFeldLayout(&Layout);
        Feld = std::make_unique<TFeldForm>(Layout.GetSeite(0, 0)->FindBereich(0), nullptr, 0, 0);
        Feld->SetWidth(400);
        Feld->SetHeight(200);
        // Counts the frame's change events, so a test can tell a load, which must count nothing,
        // from an edit.
        Frame.OnFormChanged = Changes.Handler();
        Frame.OnHelpContext = [this](QObject *, int32_t Help) {
            Helps.push_back(Help);
        };
    }
    void TearDown() override
    {
        // The frames let go of the field before it is destroyed, and the layout is withdrawn last
        // because the field belongs to it.
        Frame.SetInfos(nullptr, nullptr, nullptr);
        Lage.SetFeld(nullptr);
        Feld.reset();
        SetFeldLayout(nullptr);
    }
    void Load()
    {
        // The position frame gets the field first and is then handed to the form frame, which sets
        // and locks its height input.
        Lage.SetFeld(Feld.get());
        Frame.SetInfos(Feld.get(), &Infos, &Lage);
    }
    // Looks the entry up by the form type it carries and not by its place in the list, so the
    // tests do not depend on the order of the entries.
    void ChooseType(TFormType Typ)
    {
        const int index
            = Frame.CBFormType->Items().IndexOfObject(reinterpret_cast<void *>(intptr_t(Typ)));
        // Ends only this helper when the type is missing; the test itself goes on with the failure
        // recorded.
        ASSERT_GE(index, 0);
        test::ChooseFrameEntry(*Frame.CBFormType, index);
    }

    test::TTestLayout Layout;
    std::unique_ptr<TFeldForm> Feld;
    TFraTextInfos Infos;
    TFraLageGroesse Lage;
    TFraObjForm Frame;
    test::TFrameEventCount Changes;
    std::vector<int32_t> Helps;
};

TEST_F(FraObjFormTest, TheTypeListOffersTwentyTwoFormsWithoutThe3DStar)
{
    ASSERT_EQ(Frame.CBFormType->Items().Count(), 22);
    EXPECT_EQ(Frame.CBFormType->Items().Get(1), QStringLiteral("Abgerundestes Rechteck"));
    EXPECT_EQ(Frame.CBFormType->GetValues(13), ftSternWeihn);
    EXPECT_EQ(Frame.CBFormType->GetValues(21), ftDiagStreifen);
    // The type exists as a value but has no entry, so the search gives -1.
    EXPECT_EQ(
        Frame.CBFormType->Items().IndexOfObject(reinterpret_cast<void *>(intptr_t(ftStern3D))), -1);
}

TEST_F(FraObjFormTest, RoundedAndBevelledRectanglesNameTheirRounding)
{
    Load();
    // The bevelled rectangle shares its inputs with the rounded one; only the wording differs, so
    // the labels have to change in both directions.
    ChooseType(ftAchteck);
    EXPECT_EQ(Feld->FFormType, ftAchteck);
    EXPECT_EQ(Frame.LbRundung->text(), QStringLiteral("Abflachung:"));
    EXPECT_EQ(Frame.GBEcken->title(), QStringLiteral("Abflachung an den Ecken:"));
    EXPECT_EQ(Frame.HelpContext(), 14);
    ChooseType(ftRoundRect);
    EXPECT_EQ(Frame.LbRundung->text(), QStringLiteral("Rundung:"));
    EXPECT_EQ(Frame.GBEcken->title(), QStringLiteral("Rundung an den Ecken:"));
    EXPECT_EQ(Frame.PCForm->currentWidget(), Frame.TSEinfach);
    // The frame is never shown in these tests, so isVisible would be false for every control.
    // isHidden tells whether the control itself was hidden.
    EXPECT_FALSE(Frame.PnRundung->isHidden());
    EXPECT_EQ(Helps.back(), 21);
    EXPECT_EQ(Changes.Count, 2);
    // Plain forms hide the rounding.
    ChooseType(ftRaute);
    EXPECT_TRUE(Frame.PnRundung->isHidden());
    EXPECT_TRUE(Frame.GBEcken->isHidden());
    EXPECT_EQ(Helps.back(), 18);
}

TEST_F(FraObjFormTest, EqualSidesMakeTheFieldSquareAndLockItsHeight)
{
    Load();
    ASSERT_TRUE(Lage.FIHeight->isEnabled());
    // The width decides: 400 by 200 becomes 400 by 400, and the position frame has to show the new
    // height as 40 mm. Its height input is locked because the height now follows the width.
    Frame.CBGleichseitig->click();
    EXPECT_TRUE(Feld->FGleichseitig);
    EXPECT_FLOAT_EQ(Feld->Width(), 400);
    EXPECT_FLOAT_EQ(Feld->Height(), 400);
    EXPECT_DOUBLE_EQ(Lage.FIHeight->Value(), 40);
    EXPECT_FALSE(Lage.FIHeight->isEnabled());
    EXPECT_EQ(Changes.Count, 1);
    // Stars take their own height.
    ChooseType(ftStern);
    // The box for equal sides was not clicked again, so the choice of the star alone releases the
    // height.
    EXPECT_TRUE(Lage.FIHeight->isEnabled());
}

TEST_F(FraObjFormTest, StoredValuesBeyondTheInputsAreShownHeldAndKeptUntilEdited)
{
    // Each stored value lies outside what its input accepts: 60 is shown as 45, 450 tenths as 30
    // mm instead of 45, and -4 as 0.
    Feld->FFormType = ftKreuz2;
    Feld->FRelValue = 60;
    Feld->FRundungG = 450;
    Feld->FEcken = 500;
    Feld->FSchaerfe = -4;
    Load();
    EXPECT_EQ(Frame.PCForm->currentWidget(), Frame.TSKreuz);
    EXPECT_EQ(Frame.IIKreuzRelativ->Value(), 45);
    EXPECT_DOUBLE_EQ(Frame.FIKreuzFest->Value(), 30);
    EXPECT_EQ(Frame.IISchaerfe->Value(), 0);
    EXPECT_EQ(Helps.back(), 29);
    // Enters and leaves every input without typing. An input that wrote its shown value on leaving
    // would replace the stored 60 by 45 here.
    for (TCustomInput *input : Frame.findChildren<TCustomInput *>()) {
        input->Edit()->setFocus();
        input->EditExit();
    }
    EXPECT_EQ(Feld->FRelValue, 60);
    EXPECT_EQ(Feld->FRundungG, 450);
    EXPECT_EQ(Feld->FEcken, 500);
    EXPECT_EQ(Feld->FSchaerfe, -4);
    EXPECT_EQ(Changes.Count, 0);
    // Spinning writes the input's new value.
    Frame.IIKreuzRelativ->ValueDec();
    // Counting down starts from the shown 45 and gives 44, not 59 from the stored 60.
    EXPECT_EQ(Feld->FRelValue, 44);
    EXPECT_EQ(Changes.Count, 1);
}

// Loading selects the button nearest to the stored angle on the full circle: 300 is the same as
// -60 and closer to -90 than to 0, and -170 is the same as 190 and closer to 180.
TEST_F(FraObjFormTest, AParallelogramTurnedByNegativeOrLargeAnglesSelectsMinus90)
{
    const struct
    {
        int32_t Drehung;
        const char *Button;
    } faelle[] = {{-100, "RBDrehM90"}, {300, "RBDrehM90"},  {100, "RBDreh90"},
                  {200, "RBDreh180"},  {-170, "RBDreh180"}, {30, "RBDrehKeine"}};
    for (const auto &fall : faelle) {
        Feld->FFormType = ftParallel;
        Feld->FDrehung = fall.Drehung;
        Load();
        EXPECT_TRUE(Frame.findChild<QRadioButton *>(QLatin1String(fall.Button))->isChecked())
            << fall.Drehung;
        // Selecting a button while loading must not round the stored angle.
        EXPECT_EQ(Feld->FDrehung, fall.Drehung);
    }
    EXPECT_EQ(Frame.HelpContext(), 30);
    EXPECT_EQ(Changes.Count, 0);
    Frame.RBDreh180->click();
    // A click does write, and it stores exactly the angle of the button.
    EXPECT_EQ(Feld->FDrehung, 180);
    ChooseType(ftTrapez);
    EXPECT_EQ(Frame.LbParallel2->text(),
              QStringLiteral("von                      % der Basisseite."));
}

TEST_F(FraObjFormTest, TheStripeStoresItsCornerAndForbidsCircularText)
{
    Feld->FFormType = ftDiagStreifen;
    Feld->TextInfo().FTextRichtung = trNormal;
    // Offers the circular direction to the text frame first, so that it is the stripe alone that
    // disables it below.
    Infos.SetInfos(&Feld->TextInfo(),
                   TTextRichtungen {trKreisfoermig, trGeschwungen, trFormFuellung});
    Load();
    EXPECT_EQ(Frame.PCForm->currentWidget(), Frame.TSStreifen);
    EXPECT_FALSE(Infos.RBRichtKreisfoermig->isEnabled());
    Frame.RBDStrOR->click();
    EXPECT_EQ(Feld->FDStrPosition, fdspObenRechts);
    EXPECT_EQ(Changes.Count, 1);
    ChooseType(ftEllipse);
    // The lock belongs to the form and goes away with it.
    EXPECT_TRUE(Infos.RBRichtKreisfoermig->isEnabled());
}

TEST_F(FraObjFormTest, PointedKindsAllowNinetyNinePointsAndTheStarAtLeastFive)
{
    Feld->FFormType = ftSternAbger;
    // Stored as a fraction and shown in percent: 0.37 appears as 37.
    Feld->FAbrundung = 0.37f;
    Load();
    EXPECT_EQ(Frame.IIEcken->Max(), 99);
    EXPECT_EQ(Frame.IIEcken->Min(), 3);
    EXPECT_EQ(Frame.LbEcken->text(), QStringLiteral("Anzahl der Spitzen:"));
    EXPECT_EQ(Frame.IIAbrundung->Value(), 37);
    EXPECT_FALSE(Frame.PnAbrundung->isHidden());
    EXPECT_FALSE(Frame.PnSchaerfe->isHidden());
    ChooseType(ftStern);
    // The lower limit goes from 3 to 5 for the star and must return to 3 for the polygon, so each
    // type has to set it anew.
    EXPECT_EQ(Frame.IIEcken->Min(), 5);
    EXPECT_TRUE(Frame.PnSchaerfe->isHidden());
    ChooseType(ftPolygon);
    EXPECT_EQ(Frame.LbEcken->text(), QStringLiteral("Anzahl der Ecken:"));
    EXPECT_EQ(Frame.IIEcken->Min(), 3);
    EXPECT_EQ(Helps.back(), 32);
}

TEST_F(FraObjFormTest, EveryControlCarriesItsName)
{
    // Pairs every object name with the member that should carry it; a control renamed in the frame
    // has to be renamed here.
    const std::pair<const char *, QObject *> controls[] = {
        {"CBFormType", Frame.CBFormType},
        {"CBGleichseitig", Frame.CBGleichseitig},
        {"PCForm", Frame.PCForm},
        {"TSEinfach", Frame.TSEinfach},
        {"PnRundung", Frame.PnRundung},
        {"RBGleichmaessig", Frame.RBGleichmaessig},
        {"RBUnterschiedlich", Frame.RBUnterschiedlich},
        {"PnGleich", Frame.PnGleich},
        {"LbRundung", Frame.LbRundung},
        {"FIRundungG", Frame.FIRundungG},
        {"PnUnterschiedlich", Frame.PnUnterschiedlich},
        {"FIRundungH", Frame.FIRundungH},
        {"FIRundungV", Frame.FIRundungV},
        {"GBEcken", Frame.GBEcken},
        {"CBEckeOL", Frame.CBEckeOL},
        {"CBEckeOR", Frame.CBEckeOR},
        {"CBEckeUL", Frame.CBEckeUL},
        {"CBEckeUR", Frame.CBEckeUR},
        {"TSPolygon", Frame.TSPolygon},
        {"LbEcken", Frame.LbEcken},
        {"IIEcken", Frame.IIEcken},
        {"IIDrehung", Frame.IIDrehung},
        {"PnSchaerfe", Frame.PnSchaerfe},
        {"IISchaerfe", Frame.IISchaerfe},
        {"PnAbrundung", Frame.PnAbrundung},
        {"IIAbrundung", Frame.IIAbrundung},
        {"TSKreuz", Frame.TSKreuz},
        {"RBFest", Frame.RBFest},
        {"RBRelativ", Frame.RBRelativ},
        {"PnFest", Frame.PnFest},
        {"FIKreuzFest", Frame.FIKreuzFest},
        {"PnRelativ", Frame.PnRelativ},
        {"IIKreuzRelativ", Frame.IIKreuzRelativ},
        {"TSParallel", Frame.TSParallel},
        {"LbParallel1", Frame.LbParallel1},
        {"LbParallel2", Frame.LbParallel2},
        {"IIParallel", Frame.IIParallel},
        {"GBDrehung", Frame.GBDrehung},
        {"RBDrehKeine", Frame.RBDrehKeine},
        {"RBDreh90", Frame.RBDreh90},
        {"RBDreh180", Frame.RBDreh180},
        {"RBDrehM90", Frame.RBDrehM90},
        {"TSTafel", Frame.TSTafel},
        {"FIRahmenBreite", Frame.FIRahmenBreite},
        {"RBRahmenAuto", Frame.RBRahmenAuto},
        {"RBRahmenAngegeben", Frame.RBRahmenAngegeben},
        {"PnRahmenFarben", Frame.PnRahmenFarben},
        {"CBRahmenHell", Frame.CBRahmenHell},
        {"CBRahmenDunkel", Frame.CBRahmenDunkel},
        {"CPLinien", Frame.CPLinien},
        {"FITLDicke", Frame.FITLDicke},
        {"CBTLFarbe", Frame.CBTLFarbe},
        {"CBTLStil", Frame.CBTLStil},
        {"TSStreifen", Frame.TSStreifen},
        {"IIDStrHoehe", Frame.IIDStrHoehe},
        {"RBDStrOL", Frame.RBDStrOL},
        {"RBDStrOR", Frame.RBDStrOR},
        {"RBDStrUL", Frame.RBDStrUL},
        {"RBDStrUR", Frame.RBDStrUR},
    };
    for (const auto &[name, control] : controls) {
        // findChild returns null for an unknown name, which would equal a member that is null as
        // well, so null is ruled out first.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(Frame.findChild<QObject *>(QLatin1String(name)), control) << name;
    }
}

TEST_F(FraObjFormTest, TheRoundingAndTheCrossIndentationShowOneValue)
{
    Feld->FFormType = ftRoundRect;
    // The rounding and the fixed indentation of the cross are two inputs for this one member, held
    // in tenths.
    Feld->FRundungG = 80;
    Load();
    Frame.FIRundungG->SetValue(12.5);
    // Stands for leaving the input: 12.5 mm are stored as 125.
    Frame.FIRundungG->EditExit();
    EXPECT_EQ(Feld->FRundungG, 125);
    ChooseType(ftKreuz1);
    EXPECT_DOUBLE_EQ(Frame.FIKreuzFest->Value(), 12.5);
    Frame.FIKreuzFest->EditExit();
    EXPECT_EQ(Feld->FRundungG, 125);
    // One change for the rounding and one for the new type. Leaving the cross input with its value
    // untouched adds none.
    EXPECT_EQ(Changes.Count, 2);
}

} // namespace
} // namespace opv
