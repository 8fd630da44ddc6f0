/*
 * Tests the frame that joins an outline editor, a fill editor and the check box for turning the
 * fill along with the field. SetFeld passes parts of one TFeldFlaeche to the two embedded editors,
 * which then write to the field directly. Changes come back through three separate events, and the
 * tests check that loading raises none of them and that an edit raises its own.
 */
#include "props/Frame_RahmenFuellung.h"
#include "FrameTestSupport.h"

#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/FelderBasis.h"
#include "document/LineStuff.h"
#include "props/Frame_Fuellung3.h"
#include "props/Frame_Rahmen3.h"
#include "shapes/Fuellungen.h"

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

struct RahmenFuellungFixture
{
    RahmenFuellungFixture()
        : feld(nullptr, 100, 100, nullptr)
    {
        feld.FDoOuterFill = true;
        feld.FCanRotate = true;
        feld.FRotFilling = false;
        feld.InnerFill().SetDoFill(true);
        // Attached before SetFeld, so an event raised while loading would be counted.
        frame.OnChangeRahmen = rahmen.Handler();
        frame.OnChangeFuellung = fuellung.Handler();
        frame.OnChangeDrehen = drehen.Handler();
        frame.SetFeld(&feld);
        frame.show();
    }

    // No counter goes below zero, so a sum of 0 proves that none of the three events was raised.
    int Events() const { return rahmen.Count + fuellung.Count + drehen.Count; }

    // Declared before the frame and so destroyed after it, as the editors hold pointers into the
    // field.
    TFeldFlaeche feld;
    TFraRahmenFuellung frame;
    TFrameEventCount rahmen;
    TFrameEventCount fuellung;
    TFrameEventCount drehen;
};

} // namespace

TEST(FraRahmenFuellung, LoadingShowsTheFieldAndRaisesNothing)
{
    RahmenFuellungFixture f;
    EXPECT_EQ(f.Events(), 0);
    EXPECT_EQ(f.frame.objectName(), QStringLiteral("FraRahmenFuellung"));
    EXPECT_EQ(f.frame.size(), QSize(400, 344));
    EXPECT_TRUE(f.frame.FraRahmen->CPRahmen->Checked());
    // Compares addresses: the editors work on the field's own outline and fill, not on copies.
    EXPECT_EQ(f.frame.FraRahmen->LineInfo(), &f.feld.OuterFill());
    EXPECT_EQ(f.frame.FraFuellung->FillInfo(), &f.feld.InnerFill());
    EXPECT_TRUE(f.frame.FraFuellung->CPFuellung->Checked());
    // isHidden looks at the check box's own state, whether or not its parent is on screen.
    EXPECT_FALSE(f.frame.CBMitDrehen->isHidden());
    EXPECT_FALSE(f.frame.CBMitDrehen->isChecked());
    // Everything lies inside the frame.
    for (QWidget *part :
         {static_cast<QWidget *>(f.frame.FraRahmen), static_cast<QWidget *>(f.frame.FraFuellung),
          static_cast<QWidget *>(f.frame.CBMitDrehen)})
        EXPECT_TRUE(f.frame.rect().contains(part->geometry())) << part->objectName().toStdString();
}

TEST(FraRahmenFuellung, RotationCheckShownOnlyForFieldsThatTurn)
{
    RahmenFuellungFixture f;
    f.feld.FCanRotate = false;
    // The frame reads FCanRotate when a field is set, so the changed flag needs another SetFeld.
    f.frame.SetFeld(&f.feld);
    EXPECT_TRUE(f.frame.CBMitDrehen->isHidden());
    EXPECT_EQ(f.Events(), 0);
}

TEST(FraRahmenFuellung, OutlineChangesTheFieldsOutlineFlagFirst)
{
    RahmenFuellungFixture f;
    // Starts as true, so a false afterwards can only come from the handler, which notes the flag
    // at the moment of the event. A listener may therefore redraw from the field straight away.
    bool flagSeen = true;
    f.frame.OnChangeRahmen = [&](QObject *) {
        ++f.rahmen.Count;
        flagSeen = f.feld.FDoOuterFill;
    };
    f.frame.FraRahmen->CPRahmen->CheckBox()->click();
    EXPECT_EQ(f.rahmen.Count, 1);
    EXPECT_FALSE(flagSeen);
    EXPECT_FALSE(f.feld.FDoOuterFill);
}

TEST(FraRahmenFuellung, FillAndRotationRaiseTheirOwnEvents)
{
    RahmenFuellungFixture f;
    f.frame.FraFuellung->CPFuellung->CheckBox()->click();
    EXPECT_FALSE(f.feld.InnerFill().DoFill());
    EXPECT_EQ(f.fuellung.Count, 1);
    f.frame.CBMitDrehen->click();
    // The fixture starts with FRotFilling off, so one click has to turn it on.
    EXPECT_TRUE(f.feld.FRotFilling);
    EXPECT_EQ(f.drehen.Count, 1);
    EXPECT_EQ(f.rahmen.Count, 0);
}
