/*
 * Drives TFraShape against real TGPExtPolygons objects in both directions: what SetInfos puts on
 * screen, and what a click or an edit writes back into the shape. The fixture binds no shape in
 * SetUp, so a test can store its own values first and then call SetInfos. Changes counts the
 * change events: loading must leave it at zero, and in the tests that edit, each completed edit or
 * radio click adds one.
 */
#include "props/Frame_Shape.h"

#include "FrameTestSupport.h"

#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "shapes/GdiPExtDraw.h"

#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

class FraShapeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChange = Changes.Handler();
        // isVisible() is only true for a child whose window is shown, so without this
        // ShownInputs() would come back empty.
        Frame.show();
    }
    // The captions of the value inputs shown, top to bottom, each with the value it writes.
    std::vector<std::pair<QString, int>> ShownInputs()
    {
        // The y position comes first in the pair because the sort compares it first. Index order
        // is not screen order: for esfRectHKoncav input 4 (Links) stands above input 2 (Rechts).
        std::vector<std::pair<int, std::pair<QString, int>>> zeilen;
        for (int i = 0; i < 4; ++i)
            if (Frame.FIWerte[size_t(i)]->isVisible())
                zeilen.push_back(
                    {Frame.FIWerte[size_t(i)]->y(), {Frame.LbWerte[size_t(i)]->text(), i + 1}});
        std::sort(zeilen.begin(), zeilen.end());
        std::vector<std::pair<QString, int>> ergebnis;
        for (const auto &zeile : zeilen) {
            // The stored number is the index plus one, matching AltValue1 to AltValue4, so one is
            // taken off again to reach the label.
            EXPECT_TRUE(Frame.LbWerte[size_t(zeile.second.second - 1)]->isVisible());
            ergebnis.push_back(zeile.second);
        }
        return ergebnis;
    }

    // Declared before Frame and therefore destroyed after it, so a frame bound to this shape never
    // outlives it.
    TGPExtPolygons Shape {esfRoundRect};
    TFraShape Frame;
    test::TFrameEventCount Changes;
};

TEST_F(FraShapeTest, EachAdjustmentClassShowsItsInputsByTheSidesOrCornersTheyActOn)
{
    using TZeilen = std::vector<std::pair<QString, int>>;
    const std::pair<TGPExtShapeForm, TZeilen> faelle[] = {
        {esfRoundRect,
         {{"Oben/links:", 1}, {"Oben/rechts:", 2}, {"Unten/rechts:", 3}, {"Unten/links:", 4}}},
        {esfRoundRect1, {{"Oben/links:", 1}, {"Unten/rechts:", 3}}},
        {esfRoundRect2, {{"Oben/rechts:", 2}, {"Unten/links:", 4}}},
        {esfRectHKoncav, {{"Links:", 4}, {"Rechts:", 2}}},
        {esfRectVKonvex, {{"Oben:", 1}, {"Unten:", 3}}},
        {esfRectKoncav, {{"Oben:", 1}, {"Rechts:", 2}, {"Unten:", 3}, {"Links:", 4}}},
    };
    for (const auto &[form, zeilen] : faelle) {
        SCOPED_TRACE(int(form));
        TGPExtPolygons shape(form);
        Frame.SetInfos(&shape);
        EXPECT_EQ(ShownInputs(), zeilen);
        EXPECT_TRUE(Frame.RBGleich->isVisible());
        EXPECT_TRUE(Frame.RBUnterschiedlich->isVisible());
        EXPECT_FALSE(Frame.LbSymetrisch->isVisible());
        EXPECT_GE(Frame.FIAltValue->x(), 104);
        // The input must also clear the radio button's natural width, so a longer caption or wider
        // font cannot run under it.
        EXPECT_GE(Frame.FIAltValue->x(), Frame.RBGleich->x() + Frame.RBGleich->sizeHint().width());
    }
    EXPECT_EQ(Changes.Count, 0);
}

TEST_F(FraShapeTest, LoadingShowsTheValuesAndWritesNothing)
{
    Shape.SetSymetrisch(false);
    Shape.SetAltValue(35);
    Shape.SetAltValue1(10);
    Shape.SetAltValue2(20);
    Shape.SetAltValue3(30);
    Shape.SetAltValue4(40);
    Frame.SetInfos(&Shape);
    EXPECT_DOUBLE_EQ(Frame.FIAltValue->Value(), 35);
    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ(Frame.FIWerte[size_t(i)]->Value(), 10.0 * (i + 1));
    EXPECT_TRUE(Frame.RBUnterschiedlich->isChecked());
    EXPECT_FALSE(Frame.RBGleich->isChecked());
    EXPECT_FALSE(Frame.FIAltValue->isEnabled());
    EXPECT_TRUE(Frame.GBWerte->Enabled());
    // Leaving an input that was not edited must not count as a change, so every input is left once
    // before the count is checked.
    for (TCustomInput *input : Frame.findChildren<TCustomInput *>())
        input->EditExit();
    EXPECT_EQ(Changes.Count, 0);
    EXPECT_FLOAT_EQ(Shape.AltValue2(), 20);
}

TEST_F(FraShapeTest, TheRadiosWriteSymmetryAndEnableTheirInputs)
{
    Frame.SetInfos(&Shape);
    ASSERT_TRUE(Shape.Symetrisch());
    EXPECT_TRUE(Frame.RBGleich->isChecked());
    EXPECT_FALSE(Frame.GBWerte->Enabled());
    QTest::mouseClick(Frame.RBUnterschiedlich, Qt::LeftButton);
    EXPECT_FALSE(Shape.Symetrisch());
    EXPECT_FALSE(Frame.RBGleich->isChecked());
    EXPECT_TRUE(Frame.GBWerte->Enabled());
    EXPECT_FALSE(Frame.FIAltValue->isEnabled());
    // One click flips both radio buttons but must be reported as a single change.
    EXPECT_EQ(Changes.Count, 1);
    QTest::mouseClick(Frame.RBGleich, Qt::LeftButton);
    EXPECT_TRUE(Shape.Symetrisch());
    EXPECT_FALSE(Frame.RBUnterschiedlich->isChecked());
    EXPECT_EQ(Changes.Count, 2);
}

TEST_F(FraShapeTest, EachInputWritesItsOwnValue)
{
    Shape.SetSymetrisch(false);
    Frame.SetInfos(&Shape);
    // Index 2 belongs to AltValue3. AltValue1 is checked afterwards to show that its neighbour
    // kept the 20 it started with.
    Frame.FIWerte[2]->SetValue(55);
    Frame.FIWerte[2]->EditExit();
    EXPECT_FLOAT_EQ(Shape.AltValue3(), 55);
    EXPECT_FLOAT_EQ(Shape.AltValue1(), 20);
    // With symmetry off the frame disables this input, so it is enabled by hand to test its write
    // path.
    Frame.FIAltValue->setEnabled(true);
    Frame.FIAltValue->SetValue(45);
    Frame.FIAltValue->EditExit();
    EXPECT_FLOAT_EQ(Shape.AltValue(), 45);
    EXPECT_EQ(Changes.Count, 2);
}

TEST_F(FraShapeTest, AStoredValueBeyondTheRangeIsShownHeldAndKept)
{
    Shape.SetSymetrisch(false);
    Shape.SetAltValue4(250);
    Frame.SetInfos(&Shape);
    EXPECT_DOUBLE_EQ(Frame.FIWerte[3]->Value(), 100);
    // The input shows 250 as 100, its upper limit. Leaving it unedited must not write that 100
    // over the stored 250.
    Frame.FIWerte[3]->EditExit();
    EXPECT_EQ(Changes.Count, 0);
    EXPECT_FLOAT_EQ(Shape.AltValue4(), 250);
}

} // namespace
} // namespace opv
