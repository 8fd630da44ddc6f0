/*
 * Checks the properties frame of a line field: which controls can be used in a given pattern
 * state, what an edit writes into the field, and which event it raises. A test sets the field's
 * members directly, binds the field with SetInfos, works the controls and reads the members back.
 * Separate counters for line, pattern and input events show that an edit is reported through the
 * right one. The checks follow each action directly, without waiting for a timer.
 */
#include "props/Frame_ObjLinie.h"

#include "FrameTestSupport.h"

#include "controls/ColorStuff.h"
#include "controls/MyComboBox.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "fields/FeldLinie.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

class FraObjLinieTest : public ::testing::Test
{
protected:
    // The handlers are attached before SetInfos is called, so an event raised by mere loading
    // would be counted too. The frame is shown and activated so that its inputs can take the
    // keyboard focus.
    void SetUp() override
    {
        Frame.OnLinieChanged = Linie.Handler();
        Frame.OnMusterChanged = Muster.Handler();
        Frame.OnChangeInput = Eingaben.Handler();
        Frame.show();
        QApplication::setActiveWindow(&Frame);
    }
    // Declared before Frame and therefore destroyed after it, so the bound field outlives the
    // frame.
    TFeldLinie Feld {nullptr, nullptr, 0, 0};
    TFraObjLinie Frame;
    test::TFrameEventCount Linie;
    test::TFrameEventCount Muster;
    test::TFrameEventCount Eingaben;
};

TEST_F(FraObjLinieTest, WithoutAPatternTypeLengthAndDistanceAreDisabled)
{
    Feld.FMuster = true;
    Feld.FMusterType = mtKeins;
    Frame.SetInfos(&Feld);
    EXPECT_TRUE(Frame.IIMusterDicke->isEnabled());
    EXPECT_FALSE(Frame.PnMusterAbstand->Enabled());
    EXPECT_FALSE(Frame.IIMusterLaenge->isEnabled());
    EXPECT_FALSE(Frame.IIMusterAbstand->isEnabled());
    // The enum value doubles as the row in the list. Choosing a type writes it and frees the
    // length and distance inputs, with one pattern event.
    Frame.LBMusterType->SetItemIndex(mtRaute);
    EXPECT_EQ(Feld.FMusterType, mtRaute);
    EXPECT_TRUE(Frame.IIMusterLaenge->isEnabled());
    EXPECT_EQ(Muster.Count, 1);
    // Without "Muster:" the whole pattern panel is off.
    Frame.CPMuster->CheckBox()->click();
    EXPECT_FALSE(Feld.FMuster);
    EXPECT_FALSE(Frame.IIMusterDicke->isEnabled());
    EXPECT_FALSE(Frame.CBMFuellung->Enabled());
    EXPECT_EQ(Muster.Count, 2);
    // Neither pattern edit may be reported as a change of the line.
    EXPECT_EQ(Linie.Count, 0);
}

TEST_F(FraObjLinieTest, DirectionThicknessAndBackgroundAreWritten)
{
    Feld.FMuster = true;
    Frame.SetInfos(&Feld);
    Frame.RBRahmen->click();
    EXPECT_EQ(Feld.FLinienType, ltRahmen);
    Frame.FIDicke->Edit()->setFocus();
    Frame.FIDicke->Edit()->selectAll();
    // "2,25" uses the decimal comma. The field holds ten times the shown number, here rounded to a
    // whole one.
    QTest::keyClicks(Frame.FIDicke->Edit(), QStringLiteral("2,25"));
    EXPECT_GE(Eingaben.Count, 1);
    // Leaving the input is what writes the value, and it raises the second line event after the
    // one from RBRahmen.
    Frame.FIDicke->EditExit();
    EXPECT_FLOAT_EQ(Feld.FDicke, 22); // 22.5 tenths round half to even
    EXPECT_EQ(Linie.Count, 2);
    Frame.CBOhneHintergrund->click();
    EXPECT_FALSE(Feld.FHintergrund);
    // The background box reports through the pattern event, so the line count stays at 2.
    EXPECT_EQ(Muster.Count, 1);
}

TEST_F(FraObjLinieTest, StoredPercentagesBeyondTheInputsAreShownHeldAndKept)
{
    Feld.FMuster = true;
    Feld.FMusterType = mtOval;
    Feld.FMDicke = 5;
    Feld.FMLaenge = 1000;
    Feld.FDicke = 900;
    Frame.SetInfos(&Feld);
    // Each stored value lies outside its input's range and is shown at the nearest limit: 5 as 10,
    // 1000 as 400, and the thickness 900, which would be 90, as 50.
    EXPECT_EQ(Frame.IIMusterDicke->Value(), 10);
    EXPECT_EQ(Frame.IIMusterLaenge->Value(), 400);
    EXPECT_DOUBLE_EQ(Frame.FIDicke->Value(), 50);
    // Enters and leaves each input without typing. An input that wrote its shown value on exit
    // would replace the stored 5 with 10 and the 900 with 500.
    for (TCustomInput *input : Frame.findChildren<TCustomInput *>()) {
        input->Edit()->setFocus();
        input->EditExit();
    }
    EXPECT_EQ(Feld.FMDicke, 5);
    EXPECT_EQ(Feld.FMLaenge, 1000);
    EXPECT_FLOAT_EQ(Feld.FDicke, 900);
    EXPECT_EQ(Linie.Count + Muster.Count, 0);
}

TEST_F(FraObjLinieTest, PatternSamplesShowTheFieldsOwnLine)
{
    Feld.FMuster = true;
    Feld.FMusterType = mtRechteck;
    Frame.SetInfos(&Feld);
    const QRect zeile = Frame.LBMusterType->visualItemRect(Frame.LBMusterType->item(mtRechteck));
    ASSERT_FALSE(zeile.isEmpty());
    const QImage bild = Frame.LBMusterType->viewport()->grab().toImage();
    // The selected sample is framed in black; its inside shows the line's colours.
    EXPECT_EQ(QColor(bild.pixel(zeile.left() + zeile.width() / 2, zeile.top())), QColor(Qt::black));
    int bunt = 0;
    // Walks along the middle of the row and leaves out the outermost pixels, so the black
    // selection frame isn't counted.
    for (int x = zeile.left() + 2; x < zeile.right() - 2; ++x) {
        const QColor c(bild.pixel(x, zeile.center().y()));
        // The comparison adds 0 or 1: strong red with little blue counts as the line's colours.
        bunt += c.red() > 150 && c.blue() < 100;
    }
    // A quarter of the row is enough, which leaves room for gaps in the pattern. In a row 80
    // pixels wide, more than 20 must match.
    EXPECT_GT(bunt, zeile.width() / 4);
}

TEST_F(FraObjLinieTest, EveryControlCarriesItsName)
{
    const std::pair<const char *, QObject *> controls[] = {
        {"GBRichtung", Frame.GBRichtung},
        {"RBHorizontal", Frame.RBHorizontal},
        {"RBVertikal", Frame.RBVertikal},
        {"RBRahmen", Frame.RBRahmen},
        {"FIDicke", Frame.FIDicke},
        {"GBHintergrund", Frame.GBHintergrund},
        {"CBHFuellung", Frame.CBHFuellung},
        {"CPMuster", Frame.CPMuster},
        {"LBMusterType", Frame.LBMusterType},
        {"CBOhneHintergrund", Frame.CBOhneHintergrund},
        {"IIMusterDicke", Frame.IIMusterDicke},
        {"PnMusterAbstand", Frame.PnMusterAbstand},
        {"IIMusterLaenge", Frame.IIMusterLaenge},
        {"IIMusterAbstand", Frame.IIMusterAbstand},
        {"CBMFuellung", Frame.CBMFuellung},
    };
    for (const auto &[name, control] : controls) {
        // Needed before the lookup: findChild returns null for an unknown name, which would equal
        // a null member and pass.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(Frame.findChild<QObject *>(QLatin1String(name)), control) << name;
    }
}

} // namespace
} // namespace opv
