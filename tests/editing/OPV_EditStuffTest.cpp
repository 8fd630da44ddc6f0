/*
 * Moves, sizes, aligns and spaces selected fields through the edit helper, by arrow keys and by
 * mouse. A case selects its fields, the first one named becoming the current field, and reads
 * places and sizes back after each command. Program-wide state takes part: the step width, the
 * grid and guide lines that can capture a field, and the flags that join a run of steps into one
 * undo step until they are reset.
 */
#include "editing/OPV_EditStuff.h"

#include "EditTestSupport.h"
#include "base/SortList.h"

#include <QTimer>

#include <stdexcept>

#include <gtest/gtest.h>

namespace opv {
namespace {

using test::EditFixture;

using EditMoving = EditFixture;

TEST_F(EditMoving, EqualSpacingSharesTheGapsBetweenTheOuterFields)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 0, 100, 100, 50);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 300, 100, 100, 50);
    TFeldBasis *c = Flaeche(Bereich(1, 1), 1000, 100, 100, 50);
    // The current field need not be the leftmost: the order is the places'.
    Waehle({c, a, b});
    // The outer fields stay. Between 100, where a ends, and 1000, where c starts, b takes up 100
    // of the 900, which leaves two gaps of 400 and puts b at 500. A second call finds the gaps
    // equal and changes nothing.
    helper.GruppeHSame();
    EXPECT_FLOAT_EQ(a->GetAlignLeft(), 0);
    EXPECT_FLOAT_EQ(b->GetAlignLeft(), 500);
    EXPECT_FLOAT_EQ(c->GetAlignLeft(), 1000);
    EXPECT_EQ(undo.UndoCount(), 1);
    helper.GruppeHSame();
    EXPECT_FLOAT_EQ(b->GetAlignLeft(), 500);
}

TEST_F(EditMoving, EqualSpacingOfOneFieldDoesNothing)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 300, 200, 100, 50);
    Waehle({a});
    // A single field has no gap to share out, so neither call moves it, records an undo step or
    // marks the layout as changed.
    helper.GruppeHSame();
    helper.GruppeVSame();
    EXPECT_FLOAT_EQ(a->GetAlignLeft(), 300);
    EXPECT_FLOAT_EQ(a->GetAlignTop(), 200);
    EXPECT_EQ(undo.UndoCount(), 0);
    EXPECT_FALSE(LayoutGeaendert());
}

TEST_F(EditMoving, AligningWritesTheCurrentFieldsValueIntoTheOthers)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 100, 100, 50);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 300, 400, 200, 80);
    Waehle({a, b});
    helper.GruppeHLeft();
    // The bottom edge of a is 100 + 50 = 150; b takes it over in place of its own 480.
    helper.GruppeVBottom();
    EXPECT_FLOAT_EQ(b->GetAlignLeft(), 100);
    EXPECT_FLOAT_EQ(b->GetAlignBottom(), 150);
    EXPECT_FLOAT_EQ(a->GetAlignLeft(), 100);
    EXPECT_EQ(undo.GetUndoText().contains(QStringLiteral("Nach unten ausrichten")), true);
}

TEST_F(EditMoving, GroupPlacementMovesOnlyTheCurrentFieldsArea)
{
    TFeldBasis *a = Flaeche(Bereich(1, 1), 100, 300, 100, 50);
    TFeldBasis *b = Flaeche(Bereich(1, 1), 400, 500, 100, 50);
    TFeldBasis *c = Flaeche(Bereich(1, 2), 700, 1500, 100, 50);
    Waehle({a, b, c});
    const float innenOben = Bereich(1, 1)->GetInnerRect().Y;
    // The current field a lies in area 1. Selected or not, c belongs to area 2 and keeps its
    // place.
    helper.PosBereichTop(false);
    EXPECT_FLOAT_EQ(a->AbsPosY(), innenOben);
    EXPECT_FLOAT_EQ(b->AbsPosY(), innenOben);
    EXPECT_FLOAT_EQ(c->AbsPosY(), 1500);
    EXPECT_EQ(undo.GetUndoAction(), uaSelGroupChanged);
    EXPECT_EQ(undo.GetUndoText().contains(QStringLiteral("- Positionen verändert")), true);
}

// A grid shown with snapping at 50 from the origin.
TEST_F(EditMoving, ArrowKeysGoFromRasterLineToRasterLine)
{
    TGitter gitter(true);
    gitter.FEinrasten = true;
    gitter.FEinfangen = true;
    SetAktGitter(&gitter);
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 120, 100, 100, 50);
    Waehle({feld});
    // From 120 the key leads to the next line at 150, not by the step of 10 to 130.
    helper.ChangePos(1, 0);
    EXPECT_FLOAT_EQ(feld->AbsPosX(), 150);
    helper.ChangePos(1, 0);
    EXPECT_FLOAT_EQ(feld->AbsPosX(), 200);
    helper.ChangePos(-1, 0);
    EXPECT_FLOAT_EQ(feld->AbsPosX(), 150);
    EXPECT_TRUE(gitter.FEinfangen);
}

TEST_F(EditMoving, ArrowKeysWithoutSnappingGoByTheStep)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 120, 100, 100, 50);
    Waehle({feld});
    // The arguments count steps, here one of 10 to the left; with the step set to 0.1 the same
    // call moves by 0.1.
    helper.ChangePos(-1, 0);
    EXPECT_FLOAT_EQ(feld->AbsPosX(), 110);
    SetMoveSizeStep(0.1f);
    helper.ChangePos(-1, 0);
    EXPECT_FLOAT_EQ(feld->AbsPosX(), 109.9f);
    helper.ChangePos(0, 1);
    EXPECT_FLOAT_EQ(feld->AbsPosY(), 100.1f);
}

TEST_F(EditMoving, GuideLinesDoNotCaptureArrowKeySteps)
{
    TFuehrungslinien linien;
    linien.FSichtbar = true;
    linien.UpdatePosition({0, 0, 2970, 2100});
    linien.NeueLinie(90, 135, 0);
    SetAktFuehrungslinien(&linien);
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 120, 100, 100, 50);
    Waehle({feld});
    // The step ends at 130, close to the line at 135, and stays there because capture is switched
    // off while an arrow key step runs. It is on again afterwards, as the drag below needs it.
    helper.ChangePos(1, 0);
    EXPECT_FLOAT_EQ(feld->AbsPosX(), 130);
    EXPECT_TRUE(linien.FEinfangen);
    // A drag is captured by the line within its band.
    helper.ChangePos(2, 0, false, true, false);
    EXPECT_FLOAT_EQ(feld->AbsPosX(), 135);
}

TEST_F(EditMoving, CaptureComesBackWhenAnArrowKeyStepFails)
{
    TGitter gitter(true);
    gitter.FEinfangen = true;
    TFuehrungslinien linien;
    SetAktGitter(&gitter);
    SetAktFuehrungslinien(&linien);
    TEditHelperHooks hooks;
    // Throws in the middle of the step, while capture is off. Unless it is restored on this way
    // out too, later drags would no longer be caught by grid or lines.
    hooks.Repaint = [] {
        throw std::runtime_error("Zeichnen");
    };
    SetEditHelperHooks(hooks);
    Waehle({Flaeche(Bereich(1, 1), 120, 100, 100, 50)});
    EXPECT_THROW(helper.ChangePos(1, 0), std::runtime_error);
    EXPECT_TRUE(gitter.FEinfangen);
    EXPECT_TRUE(linien.FEinfangen);
}

TEST_F(EditMoving, ARunOfArrowKeysIsOneUndoStep)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 120, 100, 100, 50);
    Waehle({feld});
    for (int i = 0; i < 5; ++i)
        helper.ChangePos(1, 0);
    EXPECT_EQ(undo.UndoCount(), 1);
    EXPECT_EQ(undo.GetUndoText().contains(QStringLiteral("verschoben")), true);
    // Releasing Ctrl ends the run.
    SetMoveUndoDone(false);
    helper.ChangePos(1, 0);
    EXPECT_EQ(undo.UndoCount(), 2);
    ASSERT_EQ(undo.GetUndoAction(), uaFieldChanged);
    // This call also takes the step back: five steps led from 120 to 170 and the sixth to 180, and
    // now the field is at 170 again.
    EXPECT_EQ(undo.GetUndoFieldChanged(), feld);
    EXPECT_FLOAT_EQ(feld->AbsPosX(), 170);
}

TEST_F(EditMoving, ShrinkingByArrowKeysStopsAtTheLastPositiveSize)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 100, 100, 45, 35);
    Waehle({feld});
    for (int i = 0; i < 5; ++i)
        helper.ChangeSize(-1, -1);
    // Width goes 45, 35, 25, 15, 5 and height 35, 25, 15, 5. A step that would lead to -5 is left
    // out for that side alone, so the width still shrinks after the height has stopped.
    EXPECT_FLOAT_EQ(feld->Width(), 5);
    EXPECT_FLOAT_EQ(feld->Height(), 5);
    EXPECT_EQ(undo.UndoCount(), 1);
    // The moving pictures are made once the steps pause for 250 ms.
    EXPECT_TRUE(helper.Timer()->isActive());
    EXPECT_TRUE(helper.Timer()->isSingleShot());
    EXPECT_EQ(helper.Timer()->interval(), 250);
    helper.ChangeSize(1, 0);
    EXPECT_FLOAT_EQ(feld->Width(), 15);
}

TEST_F(EditMoving, TheMouseSizesAtTheGrippedEdges)
{
    TFeldBasis *feld = Flaeche(Bereich(1, 1), 100, 100, 200, 100);
    Waehle({feld});
    // Mouse distances are taken as they are, not multiplied by the step: 200 + 30 + 10 gives 240
    // and 100 + 20 gives 120. Both calls belong to one drag and so to one undo step.
    helper.ChangeSize(30, 20, TSizeTypeSet {stRight, stBottom}, false, false, false);
    helper.ChangeSize(10, 0, TSizeTypeSet {stRight}, false, false, false);
    EXPECT_FLOAT_EQ(feld->Width(), 240);
    EXPECT_FLOAT_EQ(feld->Height(), 120);
    EXPECT_EQ(undo.UndoCount(), 1);
    EXPECT_TRUE(LayoutGeaendert());
    // Ends the drag and leaves no timer running that would act later.
    helper.EndSizing();
    EXPECT_FALSE(helper.Timer()->isActive());
}

} // namespace
} // namespace opv
