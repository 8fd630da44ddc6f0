/*
 * Drives the frame that edits a single row of a planner, from loading the field to inserting,
 * removing and editing rows. The field is filled by Planer and passed to SetInfos; the number in
 * IIKPZeile then decides which row the controls show and write to. Edits reach the row at once.
 * OnChanged reports them, for typed text only after TimerText has run out or when another field is
 * loaded, and OnZeilen passes on the new row count after inserting or removing.
 */
#include "dialogs/fields/OPV_Frame_KalPlaZeile.h"

#include "../../props/FrameTestSupport.h"
#include "FeldFrameTestSupport.h"

#include "calendar/OPV_Bundeslaender.h"
#include "calfields/OPV_FeldKalender.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "dialogs/fields/PlanerSchrift.h"
#include "document/OPV_KalPlanerStuff.h"
#include "props/Frame_Fuellung3.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The frame is already shown and active when a test starts, but has no field until the test calls
// SetInfos.
class FraKalPlaZeileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChanged = Geaendert.Handler();
        // Keeps the reported counts in order, so a test sees both how often the count was reported
        // and with which value.
        Frame.OnZeilen = [this](QObject *, int32_t Count) {
            Zeilen.push_back(Count);
        };
        Frame.resize(420, 700);
        Frame.show();
        QApplication::setActiveWindow(&Frame);
    }
    // A planner of Anzahl rows with the head texts "Z1" ... "Zn".
    void Planer(TFeldKalender &Feld, int32_t Anzahl, TKalenderType Typ, TKalPlanerInh Inhalt)
    {
        Feld.FKalenderType = Typ;
        Feld.KalPlaInfos().FKalPlanerInh = Inhalt;
        // The rows have to exist before the loop can address them with Zeile(i).
        Feld.KalPlaInfos().SetCount(Anzahl);
        for (int32_t i = 0; i < Anzahl; ++i)
            Feld.KalPlaInfos().Zeile(i).FZekText = QStringLiteral("Z%1").arg(i + 1);
    }
    // Numbers in the frame start at 1 while Zeile() starts at 0, so ZeigeZeile(4) shows Zeile(3).
    void ZeigeZeile(int32_t Nr) { test::Tippe(Frame.IIKPZeile, Nr); }
    TFeldKalender Feld {nullptr, 0, 0, nullptr};
    TFraKalPlaZeile Frame;
    test::TFrameEventCount Geaendert;
    std::vector<int32_t> Zeilen;
};

TEST_F(FraKalPlaZeileTest, InsertingAtOneRowEnablesRemovingAndReportsTheCount)
{
    Planer(Feld, 1, ktMonPlaner, kpiLeer);
    Frame.SetInfos(&Feld);
    // With one row left the button is disabled, so the last row cannot be removed with it.
    EXPECT_FALSE(Frame.BtnZeileEntfernen->isEnabled());
    Frame.BtnZeileEinfuegen->click();
    EXPECT_TRUE(Frame.BtnZeileEntfernen->isEnabled());
    EXPECT_EQ(Zeilen, std::vector<int32_t> {2});
    EXPECT_EQ(Geaendert.Count, 1);
    // The new row stands at the current number; the old one moved up.
    EXPECT_EQ(Feld.KalPlaInfos().Zeile(0).FZekText, QString());
    EXPECT_EQ(Feld.KalPlaInfos().Zeile(1).FZekText, QStringLiteral("Z1"));
    // The upper limit follows the count, otherwise the second row could not be chosen.
    EXPECT_EQ(Frame.IIKPZeile->Max(), 2);
}

TEST_F(FraKalPlaZeileTest, RemovingTheLastOfFourRowsShowsRowThree)
{
    Planer(Feld, 4, ktMonPlaner, kpiLeer);
    Frame.SetInfos(&Feld);
    ZeigeZeile(4);
    EXPECT_EQ(Frame.EdtKPAltZeKText->text(), QStringLiteral("Z4"));
    Frame.BtnZeileEntfernen->click();
    EXPECT_EQ(Feld.KalPlaInfos().Count(), 3);
    // Number 4 no longer exists after the removal, so the frame falls back to the new last row.
    EXPECT_EQ(Frame.IIKPZeile->Value(), 3);
    EXPECT_EQ(Frame.EdtKPAltZeKText->text(), QStringLiteral("Z3"));
    EXPECT_EQ(Zeilen, std::vector<int32_t> {3});
}

TEST_F(FraKalPlaZeileTest, AnEmptyPlannerContentLeavesTheContentChoiceOff)
{
    Planer(Feld, 2, ktMonPlaner, kpiLeer);
    Frame.SetInfos(&Feld);
    EXPECT_EQ(Frame.CBKPHatInhalt->text(), QStringLiteral("Zeile hat folgenden Inhalt:"));
    EXPECT_FALSE(Frame.CBKPHatInhalt->isChecked());
    // With kpiLeer there is no content to choose, so the tick box itself is disabled along with
    // the list behind it.
    EXPECT_FALSE(Frame.CBKPHatInhalt->isEnabled());
    EXPECT_FALSE(Frame.CBKPZeInhalt->isEnabled());
}

TEST_F(FraKalPlaZeileTest, SchoolHolidayRowsChooseAStateAndKeepItsNumber)
{
    Planer(Feld, 2, ktSchulferien, kpiSchulfereien);
    Feld.KalPlaInfos().Zeile(0).FBundesland = DE_BY;
    Frame.SetInfos(&Feld);
    EXPECT_EQ(Frame.CBKPHatInhalt->text(), QStringLiteral("Ferien des Bundeslandes:"));
    ASSERT_EQ(Frame.CBKPZeInhalt->count(), 16);
    EXPECT_EQ(Frame.CBKPZeInhalt->currentText(), OrgEinheitName(DE_BY));
    // The entry is looked up by its name, so the test does not depend on the order of the list;
    // what is stored must be the state's number, not the list position.
    const int32_t th = Frame.CBKPZeInhalt->Items().IndexOf(OrgEinheitName(DE_TH));
    test::ChooseFrameEntry(*Frame.CBKPZeInhalt, th);
    EXPECT_EQ(Feld.KalPlaInfos().Zeile(0).FBundesland, DE_TH);
    EXPECT_EQ(Geaendert.Count, 1);
    // Unticking clears the row's flag and disables the list of states.
    Frame.CBKPHatInhalt->click();
    EXPECT_FALSE(Feld.KalPlaInfos().Zeile(0).FHatInhalt);
    EXPECT_FALSE(Frame.CBKPZeInhalt->isEnabled());
}

TEST_F(FraKalPlaZeileTest, FourQuickLettersAreStoredAtOnceAndReportedOnce)
{
    Planer(Feld, 1, ktMonPlaner, kpiLeer);
    Frame.SetInfos(&Feld);
    // Removes the "Z1" set by Planer, so that the row ends up with just the typed letters.
    Frame.EdtKPAltZeKText->clear();
    Frame.EdtKPAltZeKText->setFocus();
    QTest::keyClicks(Frame.EdtKPAltZeKText, QStringLiteral("Oma!"));
    EXPECT_EQ(Feld.KalPlaInfos().Zeile(0).FZekText, QStringLiteral("Oma!"));
    // The text is already in the row, but its report waits for the timer, which lets four letters
    // share one report.
    EXPECT_EQ(Geaendert.Count, 0);
    EXPECT_TRUE(Frame.TimerText->isActive());
    // Waits for the timer, not for a time: the report follows its single shot.
    QTRY_COMPARE_WITH_TIMEOUT(Geaendert.Count, 1, 5000);
    EXPECT_FALSE(Frame.TimerText->isActive());
}

TEST_F(FraKalPlaZeileTest, APendingTextReportIsMadeBeforeTheNextFieldLoads)
{
    Planer(Feld, 1, ktMonPlaner, kpiLeer);
    TFeldKalender andere(nullptr, 0, 0, nullptr);
    Planer(andere, 1, ktMonPlaner, kpiLeer);
    Frame.SetInfos(&Feld);
    QTest::keyClicks(Frame.EdtKPAltZeKText, QStringLiteral("x"));
    // Without a running timer and an open report the next load would have nothing to bring
    // forward, and the test would prove nothing.
    ASSERT_TRUE(Frame.TimerText->isActive());
    ASSERT_EQ(Geaendert.Count, 0);
    Frame.SetInfos(&andere);
    EXPECT_EQ(Geaendert.Count, 1);
    EXPECT_FALSE(Frame.TimerText->isActive());
    // The typed letter belongs to the field it was typed for; the second field keeps its own text.
    EXPECT_EQ(Feld.KalPlaInfos().Zeile(0).FZekText, QStringLiteral("Z1x"));
    EXPECT_EQ(andere.KalPlaInfos().Zeile(0).FZekText, QStringLiteral("Z1"));
}

// The count lowered elsewhere frees the rows behind it: the frame holds the number and shows the
// row at that number held to the new count, and edits go into that row.
TEST_F(FraKalPlaZeileTest, LoweringTheRowCountShowsARowThatStillExists)
{
    Planer(Feld, 4, ktMonPlaner, kpiLeer);
    Frame.SetInfos(&Feld);
    ZeigeZeile(4);
    // Row 4 is gone before the frame hears of it, so UpdateZeilen has to find its row anew by
    // number instead of using the old one.
    Feld.KalPlaInfos().SetCount(2);
    Frame.UpdateZeilen(2);
    // The frame only follows a change made elsewhere, so it does not report one itself.
    EXPECT_EQ(Geaendert.Count, 0);
    EXPECT_EQ(Frame.IIKPZeile->Value(), 2);
    EXPECT_EQ(Frame.IIKPZeile->Max(), 2);
    EXPECT_EQ(Frame.AktKPZeile(), &Feld.KalPlaInfos().Zeile(1));
    EXPECT_EQ(Frame.EdtKPAltZeKText->text(), QStringLiteral("Z2"));
    EXPECT_TRUE(Frame.BtnZeileEntfernen->isEnabled());
    // An edit after the update shows that the controls write into the second row and not into a
    // freed one.
    Frame.CBKPFuellen->click();
    EXPECT_TRUE(Feld.KalPlaInfos().Zeile(1).FFuellen);
}

// Hidden, the frame loads the next field only when shown; until then its current row is none,
// never a row of the field it showed before.
TEST_F(FraKalPlaZeileTest, AHiddenFrameGivesNoRowOfThePreviousField)
{
    Planer(Feld, 3, ktEinsatzplan, kpiPersZeitplan);
    Frame.SetInfos(&Feld);
    ZeigeZeile(3);
    ASSERT_EQ(Frame.AktKPZeile(), &Feld.KalPlaInfos().Zeile(2));
    Frame.hide();
    auto andere = std::make_unique<TFeldKalender>(nullptr, 0, 0, nullptr);
    Planer(*andere, 2, ktEinsatzplan, kpiPersZeitplan);
    Frame.SetInfos(andere.get());
    EXPECT_EQ(Frame.AktKPZeile(), nullptr);
    // The current row is none at this point, so the call has to cope with nullptr.
    Frame.ChangeKalPlanerInh(Frame.AktKPZeile());
    Frame.show();
    // Showing starts at the first row of the new field; the number 3 from the previous field is
    // not carried over, as this one has just two rows.
    EXPECT_EQ(Frame.AktKPZeile(), &andere->KalPlaInfos().Zeile(0));
    EXPECT_EQ(Frame.EdtKPAltZeKText->text(), QStringLiteral("Z1"));
    // The caption depends on the planner's content: persons here, states for school holidays, a
    // general text for kpiLeer.
    EXPECT_EQ(Frame.CBKPHatInhalt->text(), QStringLiteral("Termine von Person:"));
}

TEST_F(FraKalPlaZeileTest, TheHeadFillIsSwitchedAndEditedInPlace)
{
    Planer(Feld, 1, ktMonPlaner, kpiLeer);
    Frame.SetInfos(&Feld);
    EXPECT_FALSE(Frame.FraZekFuellung->BtnFuellung->isEnabled());
    // Collects addresses, which proves that the editor works on the row's own fill and not on a
    // copy.
    std::vector<TFillInfo *> editiert;
    bool annehmen = true;
    // The replacement is static and so applies beyond this frame. It captures local variables by
    // reference, which is why it is reset to nullptr before the test ends.
    TFraFuellung3::SetStandardDlgFuellungExecute([&](TFillInfo &Fill, TLayoutBereich *) {
        editiert.push_back(&Fill);
        return annehmen;
    });
    Frame.SetInfos(&Feld);
    TKalPlaZeile &zeile = Feld.KalPlaInfos().Zeile(0);
    Frame.FraZekFuellung->CBFuellen->click();
    EXPECT_EQ(zeile.ZekFuellung().DoFill(), Frame.FraZekFuellung->CBFuellen->isChecked());
    EXPECT_EQ(Geaendert.Count, 1);
    ASSERT_TRUE(Frame.FraZekFuellung->BtnFuellung->isEnabled());
    Frame.FraZekFuellung->BtnFuellung->Click();
    // Captured by reference, so from here on the replacement answers as if the editor had been
    // cancelled.
    annehmen = false;
    Frame.FraZekFuellung->BtnFuellung->Click();
    TFraFuellung3::SetStandardDlgFuellungExecute(nullptr);
    // Two entries: the cancelled call reached the editor as well and differs just in not being
    // reported.
    EXPECT_EQ(editiert, (std::vector<TFillInfo *> {&zeile.ZekFuellung(), &zeile.ZekFuellung()}));
    // Only the editor's acceptance is a change.
    EXPECT_EQ(Geaendert.Count, 2);
    Frame.CBKPFuellen->click();
    Frame.FraZekSchrift->CBArt->click();
    EXPECT_TRUE(zeile.FFuellen);
    EXPECT_EQ(zeile.ZekFont().UseName(), Frame.FraZekSchrift->CBArt->isChecked());
    // Two reports came before; switching the row's fill and the font name adds one each.
    EXPECT_EQ(Geaendert.Count, 4);
}

TEST_F(FraKalPlaZeileTest, TheRowsCellFontStaysHidden)
{
    Planer(Feld, 1, ktMonPlaner, kpiLeer);
    Frame.SetInfos(&Feld);
    EXPECT_FALSE(Frame.FraZellSchrift->isVisible());
    // A child counts as visible only when its parents are. This check shows that the frame is on
    // screen, so the cell font above is hidden by itself.
    EXPECT_TRUE(Frame.FraZekSchrift->isVisible());
}

} // namespace
} // namespace opv
