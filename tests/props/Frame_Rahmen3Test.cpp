/*
 * Tests the outline editor TFraRahmen3 by operating its controls and reading the TLineInfo it was
 * given. SetLineInfo hands the frame a pointer, so edits land in the test's own line and one
 * OnChange is expected for each. A line changed directly by a test has to be loaded again before
 * the controls follow. The tests cover width, dash style, caps and position, then the two fills
 * for the line and its gaps, then the rows of parallel lines, and at the end the painting of a
 * dash style entry.
 */
#include "props/Frame_Rahmen3.h"
#include "FrameTestSupport.h"

#include "controls/ColorStuff.h"
#include "controls/GPControls.h"
#include "controls/GPMusterBox.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/MyTabCtrls.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/LineStuff.h"
#include "props/Frame_MultiLine.h"
#include "shapes/FillTypes.h"
#include "support/MouseEvents.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// An outline frame showing a line of 2.5 mm whose parallel lines are switched on.
struct RahmenFixture
{
    // Style matters to the tests of the gap fill, whose tab is hidden for a solid line. The 25 is
    // in tenths of a millimetre.
    explicit RahmenFixture(TExtDashStyle Style = edsSolid)
        : line(bfVert, 0xFF00FFFFu, 0xFF0000FFu, 25)
    {
        line.FDashStyle = Style;
        line.FDoMultiLines = true;
        line.FillLine().SetDoFill(true);
        // The line's fill is a blend and the gap fill a hatch, so an editor that followed the
        // wrong one of the two would be enabled or disabled wrongly.
        line.FillLine().SetFillType(ftBlending);
        line.FillSpaces().SetDoFill(true);
        line.FillSpaces().SetFillType(ftHatched);
        frame.SetLineInfo(true, &line);
        // Attached after loading, so the count holds just what the test itself sets off.
        // LoadingShowsTheLineAndRaisesNothing attaches it before loading instead.
        frame.OnChange = changes.Handler();
        frame.show();
    }

    bool InverseShown() const
    {
        return frame.CPCRahmen->isTabVisible(frame.CPCRahmen->indexOf(frame.TSInverse));
    }

    // Rows go after the click that removed them.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    // Declared before the frame, because members are destroyed in reverse order and the frame
    // keeps a pointer to the line.
    TLineInfo line;
    TFraRahmen3 frame;
    TFrameEventCount changes;
};

void ClickRahmenButton(TImgSpeedBtn *Button)
{
    // Stops before a null button is dereferenced; the ASSERT leaves this helper, not the test that
    // called it.
    ASSERT_NE(Button, nullptr);
    ClickAt(*Button, Button->rect().center());
}

} // namespace

TEST(FraRahmen3, LoadingShowsTheLineAndRaisesNothing)
{
    TLineInfo line(bfVert, 0xFF00FFFFu, 0xFF0000FFu, 25);
    line.FDashStyle = edsDash32;
    line.FDashCap = 3;
    line.FLineAlignment = laOuter;
    line.FillSpaces().SetDoFill(false);
    TFraRahmen3 frame;
    TFrameEventCount changes;
    // Attached before SetLineInfo, so that filling the controls would be noticed if it raised a
    // change.
    frame.OnChange = changes.Handler();
    frame.SetLineInfo(false, &line);
    EXPECT_EQ(changes.Count, 0);
    EXPECT_FALSE(frame.CPRahmen->Checked());
    EXPECT_FALSE(frame.DoFill());
    // The editor shows millimetres while the line stores tenths: 25 is shown as 2.5.
    EXPECT_EQ(frame.FIDicke->Value(), 2.5);
    EXPECT_EQ(frame.CBDashStyle->Value(), int(edsDash32));
    EXPECT_TRUE(frame.BtnDashCapTriangle->Down());
    EXPECT_TRUE(frame.BtnLinePosOuter->Down());
    EXPECT_TRUE(frame.TSFuellung->Checked());
    EXPECT_FALSE(frame.TSInverse->Checked());
    EXPECT_EQ(frame.LineFrameCount(), 1);
    // Showing the width as 2.5 must leave the stored 25 exactly as it was.
    EXPECT_EQ(line.FLineWidth, 25.0f);
    EXPECT_LE(frame.width(), 400);
}

TEST(FraRahmen3, ListsSeventeenDashStyles)
{
    TFraRahmen3 frame;
    // An ASSERT, because the loop below reads entries up to index 16.
    ASSERT_EQ(frame.CBDashStyle->count(), 17);
    for (int index = 0; index < 17; ++index)
        EXPECT_EQ(frame.CBDashStyle->GetValues(index), index);
}

TEST(FraRahmen3, SolidLineHasNoInverseFillTab)
{
    RahmenFixture f(edsSolid);
    // A solid line has no gaps to fill, so the tab for them is hidden until a dashed style is
    // chosen.
    EXPECT_FALSE(f.InverseShown());
    ChooseFrameEntry(*f.frame.CBDashStyle, edsDash21);
    EXPECT_EQ(f.line.FDashStyle, edsDash21);
    EXPECT_TRUE(f.InverseShown());
    EXPECT_EQ(f.changes.Count, 1);
    // Back to solid while the gap fill is shown: the line fill's tab takes over.
    f.frame.CPCRahmen->setCurrentWidget(f.frame.TSInverse);
    ChooseFrameEntry(*f.frame.CBDashStyle, edsSolid);
    EXPECT_FALSE(f.InverseShown());
    // The current tab is the one being hidden, so the selection has to move to one that still
    // shows.
    EXPECT_EQ(f.frame.CPCRahmen->currentWidget(), f.frame.TSFuellung);
}

TEST(FraRahmen3, WidthOfHalfAMillimetreStoresFive)
{
    RahmenFixture f;
    f.frame.FIDicke->Edit()->setFocus();
    // Selects the old text so that the typed digits replace it instead of being added to it.
    f.frame.FIDicke->Edit()->selectAll();
    // The comma is the decimal separator here: 0,5 mm is stored as 5 tenths.
    QTest::keyClicks(f.frame.FIDicke->Edit(), QStringLiteral("0,5"));
    QTest::keyClick(f.frame.FIDicke->Edit(), Qt::Key_Return);
    EXPECT_EQ(f.line.FLineWidth, 5.0f);
    // Three characters and Return make one change, so the value is written when the entry is
    // finished and not with each key.
    EXPECT_EQ(f.changes.Count, 1);
}

TEST(FraRahmen3, CapAndPositionButtonsWriteTheirValues)
{
    RahmenFixture f;
    // Each value differs from the one before it, so no click repeats the state the last one left.
    // The buttons stand for 3, 2 and 0, not for consecutive numbers.
    const std::pair<TImgSpeedBtn *, int32_t> caps[] = {{f.frame.BtnDashCapTriangle, 3},
                                                       {f.frame.BtnDashCapRound, 2},
                                                       {f.frame.BtnDashCapNormal, 0}};
    for (const auto &[button, cap] : caps) {
        ClickRahmenButton(button);
        EXPECT_EQ(f.line.FDashCap, cap) << button->objectName().toStdString();
    }
    const std::pair<TImgSpeedBtn *, TLineAlignment> positions[]
        = {{f.frame.BtnLinePosInner, laInner},
           {f.frame.BtnLinePosOuter, laOuter},
           {f.frame.BtnLinePosCenter, laCenter}};
    for (const auto &[button, alignment] : positions) {
        ClickRahmenButton(button);
        EXPECT_EQ(f.line.FLineAlignment, alignment) << button->objectName().toStdString();
    }
    // Three cap clicks and three position clicks, one event for each.
    EXPECT_EQ(f.changes.Count, 6);
}

TEST(FraRahmen3, UncheckingTheOutlineClearsTheFlagAndDisablesTheEditors)
{
    RahmenFixture f;
    f.frame.CPRahmen->CheckBox()->click();
    EXPECT_FALSE(f.frame.DoFill());
    EXPECT_EQ(f.changes.Count, 1);
    EXPECT_FALSE(f.frame.FIDicke->isEnabled());
    // On again: the fill editors follow their tab and kind, not the panel alone.
    f.frame.CPRahmen->CheckBox()->click();
    EXPECT_TRUE(f.frame.DoFill());
    EXPECT_TRUE(f.frame.FIDicke->isEnabled());
    // The fixture's line fill is a blend, so of these three editors just the blend's comes back,
    // while the pattern and hatch editors stay disabled.
    EXPECT_TRUE(f.frame.CBFVerlauf->Enabled());
    EXPECT_FALSE(f.frame.MBFMuster->Enabled());
    EXPECT_FALSE(f.frame.PnFSchraffur->Enabled());
}

TEST(FraRahmen3, LineFillTabAndKindWriteTheLineFill)
{
    RahmenFixture f;
    f.frame.RBFSchraffur->click();
    EXPECT_EQ(f.line.FillLine().FillType(), ftHatched);
    EXPECT_TRUE(f.frame.PnFSchraffur->Enabled());
    EXPECT_FALSE(f.frame.CBFVerlauf->Enabled());
    // Switching the tab off has to disable the hatch editor even though the hatch is still the
    // chosen kind.
    f.frame.TSFuellung->ToggleClickCheck();
    EXPECT_FALSE(f.line.FillLine().DoFill());
    EXPECT_FALSE(f.frame.PnFSchraffur->Enabled());
    EXPECT_EQ(f.changes.Count, 2);
}

TEST(FraRahmen3, LineFillEditorsWriteBack)
{
    RahmenFixture f;
    f.frame.RBFSchraffur->click();
    ChooseFrameEntry(*f.frame.CBFSchraffur, 9);
    // The hatch list stores the chosen entry number itself: entry 9 gives style 9.
    EXPECT_EQ(f.line.FillLine().FillHatch()->HatchInfo().HatchStyle, 9);
    ChooseFrameEntry(*f.frame.CBFVerlauf->ComboBox(), 5);
    // The blend list is sorted for display, so entry 5 is translated through
    // ColorBlendPickerOrder. The fill is a hatch at this point, and the blend is stored all the
    // same.
    EXPECT_EQ(f.line.FillLine().FillBlending()->BlendInfo().Fill, ColorBlendPickerOrder[5]);
}

// The gap fill's editors used to show the gap fill and write nothing back.
TEST(FraRahmen3, InverseFillEditorsWriteTheGapFillBack)
{
    // A dashed style is needed here, since the tab with the gap fill's editors is hidden for a
    // solid line.
    RahmenFixture f(edsDash22);
    ASSERT_TRUE(f.InverseShown());
    ASSERT_TRUE(f.frame.PnISchraffur->Enabled());
    ChooseFrameEntry(*f.frame.CBISchraffur, 17);
    EXPECT_EQ(f.line.FillSpaces().FillHatch()->HatchInfo().HatchStyle, 17);
    EXPECT_EQ(f.changes.Count, 1);
    {
        // Created before BtnClick, which asks for the colour, and limited to this block so that it
        // serves this one click.
        TFrameColorAnswer answer(0xFF405060u);
        f.frame.CBIVGFarbe->BtnClick();
    }
    // The mask drops the alpha byte, so 0xFF405060 is compared as 0x00405060 and the opacity is
    // left out of the check.
    EXPECT_EQ(f.line.FillSpaces().FillHatch()->HatchInfo().ForeColor & 0x00FFFFFFu, 0x00405060u);
    // The hatch list draws its entries in the chosen colour, so it has to follow the colour
    // button.
    EXPECT_EQ(f.frame.CBISchraffur->Foreground(), f.frame.CBIVGFarbe->GPColor());
    EXPECT_EQ(f.changes.Count, 2);
    f.frame.RBIVerlauf->click();
    ChooseFrameEntry(*f.frame.CBIVerlauf->ComboBox(), 3);
    EXPECT_EQ(f.line.FillSpaces().FillType(), ftBlending);
    EXPECT_EQ(f.line.FillSpaces().FillBlending()->BlendInfo().Fill, ColorBlendPickerOrder[3]);
    // The line's own fill is untouched.
    EXPECT_EQ(f.line.FillLine().FillHatch()->HatchInfo().HatchStyle, TGPHatchInfo().HatchStyle);
}

TEST(FraRahmen3, OneParallelLineOffersNoRowButtons)
{
    RahmenFixture f;
    // An ASSERT, because the row is dereferenced right after.
    ASSERT_EQ(f.frame.LineFrameCount(), 1);
    TFraMultiLine *row = f.frame.LineFrame(0);
    EXPECT_EQ(row->objectName(), QStringLiteral("TFraMultiLine0"));
    // The last remaining line cannot be deleted, and with one row there is nowhere to move it.
    EXPECT_FALSE(row->BtnDelete->isEnabled());
    EXPECT_FALSE(row->BtnMoveUp->isEnabled());
    EXPECT_FALSE(row->BtnMoveDown->isEnabled());
    // The row shows percentages of the stored fractions, so a relative width of 0.2 reads 20.
    EXPECT_EQ(row->IILinePos->Value(), 40);
    EXPECT_EQ(row->IILineWidth->Value(), 20);
}

TEST(FraRahmen3, AddingCopiesTheLastLineAndEnablesDeleteInBothRows)
{
    RahmenFixture f;
    f.line.MultiLines().GetLine(0)->SetColor(0xFF00FF00u);
    f.line.MultiLines().GetLine(0)->SetRelPos(0.1f);
    // The two setters above changed the line without the frame's knowledge; loading again brings
    // the row up to date before the click.
    f.frame.SetLineInfo(true, &f.line);
    f.frame.ImgButton1->click();
    ASSERT_EQ(f.line.MultiLines().Count(), 2);
    const TMultiLineInfo *added = f.line.MultiLines().GetLine(1);
    EXPECT_EQ(added->Color(), 0xFF00FF00u);
    EXPECT_EQ(added->RelPos(), 0.1f);
    EXPECT_EQ(added->RelWidth(), 0.2f);
    EXPECT_EQ(f.changes.Count, 1);
    ASSERT_EQ(f.frame.LineFrameCount(), 2);
    for (int index = 0; index < 2; ++index)
        EXPECT_TRUE(f.frame.LineFrame(index)->BtnDelete->isEnabled()) << index;
    // Moving is limited by position: the first row cannot go up and the last cannot go down.
    EXPECT_FALSE(f.frame.LineFrame(0)->BtnMoveUp->isEnabled());
    EXPECT_TRUE(f.frame.LineFrame(0)->BtnMoveDown->isEnabled());
    EXPECT_TRUE(f.frame.LineFrame(1)->BtnMoveUp->isEnabled());
    EXPECT_FALSE(f.frame.LineFrame(1)->BtnMoveDown->isEnabled());
    // Rows are stacked without a gap, so the second one starts one row height down.
    EXPECT_EQ(f.frame.LineFrame(1)->y(), TFraMultiLine::RowHeight());
}

// Adding used to copy the last parallel line also when there was none.
TEST(FraRahmen3, AddingWithoutParallelLinesAddsADefaultLine)
{
    RahmenFixture f;
    // A new TLineInfo comes with one parallel line, which is removed here to reach the empty list.
    f.line.MultiLines().Delete(0);
    f.frame.SetLineInfo(true, &f.line);
    ASSERT_EQ(f.frame.LineFrameCount(), 0);
    f.frame.ImgButton1->click();
    ASSERT_EQ(f.line.MultiLines().Count(), 1);
    const TMultiLineInfo *added = f.line.MultiLines().GetLine(0);
    // A newly made list already holds one default line, which serves as the reference so that the
    // default values are not repeated here.
    const TMultiLineInfos fresh;
    EXPECT_EQ(added->Color(), fresh.GetLine(0)->Color());
    EXPECT_EQ(added->RelPos(), fresh.GetLine(0)->RelPos());
    EXPECT_EQ(added->RelWidth(), fresh.GetLine(0)->RelWidth());
    EXPECT_EQ(f.frame.LineFrameCount(), 1);
    EXPECT_EQ(f.changes.Count, 1);
}

TEST(FraRahmen3, RowButtonsDeleteAndMoveLines)
{
    RahmenFixture f;
    f.frame.ImgButton1->click();
    // Both lines are equal after the copy, so one is painted red to make the moves visible. The
    // colours then run blue-red, red-blue after moving up, blue-red after moving down, and blue
    // after the delete.
    f.line.MultiLines().GetLine(1)->SetColor(0xFFFF0000u);
    f.frame.SetLineInfo(true, &f.line);
    ClickRahmenButton(f.frame.LineFrame(1)->BtnMoveUp);
    EXPECT_EQ(f.line.MultiLines().GetLine(0)->Color(), 0xFFFF0000u);
    EXPECT_EQ(f.frame.LineFrame(0)->CBLineColor->GPColor(), 0xFFFF0000u);
    // The row is fetched again for each click instead of being kept, as a move or delete may
    // change which frame stands at an index.
    ClickRahmenButton(f.frame.LineFrame(0)->BtnMoveDown);
    EXPECT_EQ(f.line.MultiLines().GetLine(1)->Color(), 0xFFFF0000u);
    ClickRahmenButton(f.frame.LineFrame(1)->BtnDelete);
    // No event loop runs between the click and the checks, so the pending deletion of the row has
    // to be carried out by hand.
    f.Settle();
    ASSERT_EQ(f.line.MultiLines().Count(), 1);
    EXPECT_EQ(f.line.MultiLines().GetLine(0)->Color(), 0xFF0000FFu);
    EXPECT_EQ(f.frame.LineFrameCount(), 1);
    EXPECT_FALSE(f.frame.LineFrame(0)->BtnDelete->isEnabled());
    // Adding, moving up, moving down and deleting; the SetLineInfo call in between raises nothing.
    EXPECT_EQ(f.changes.Count, 4);
}

TEST(FraRahmen3, RowValuesAreFractionsOfTheLine)
{
    RahmenFixture f;
    TIntInput *width = f.frame.LineFrame(0)->IILineWidth;
    width->Edit()->setFocus();
    width->Edit()->selectAll();
    QTest::keyClicks(width->Edit(), QStringLiteral("35"));
    QTest::keyClick(width->Edit(), Qt::Key_Return);
    // 35 percent is stored as 0.35. The comparison allows for rounding, since the conversion need
    // not hit the same float as the literal.
    EXPECT_FLOAT_EQ(f.line.MultiLines().GetLine(0)->RelWidth(), 0.35f);
    EXPECT_EQ(f.changes.Count, 1);
}

TEST(FraRahmen3, UncheckedParallelLinesDisableTheRowsAndTheirButtons)
{
    RahmenFixture f;
    // A second row is needed, because with a single one the delete and move buttons are disabled
    // anyway.
    f.frame.ImgButton1->click();
    f.frame.TSMultiLines->ToggleClickCheck();
    EXPECT_FALSE(f.line.FDoMultiLines);
    EXPECT_FALSE(f.frame.LineFrame(0)->BtnDelete->isEnabled());
    EXPECT_FALSE(f.frame.LineFrame(1)->BtnMoveUp->isEnabled());
    EXPECT_FALSE(f.frame.ImgButton1->isEnabled());
    f.frame.TSMultiLines->ToggleClickCheck();
    EXPECT_TRUE(f.line.FDoMultiLines);
    EXPECT_TRUE(f.frame.LineFrame(0)->BtnDelete->isEnabled());
    // Switching on again restores the buttons by position instead of enabling them all, so the
    // first row still cannot move up.
    EXPECT_FALSE(f.frame.LineFrame(0)->BtnMoveUp->isEnabled());
}

TEST(FraRahmen3, DashStyleEntryIsAFourPixelLineAboveTheMiddle)
{
    TFraRahmen3 frame;
    QImage image(60, 20, QImage::Format_ARGB32);
    // Magenta is neither the line's nor the background's colour, so a pixel the entry failed to
    // paint cannot pass a check.
    image.fill(Qt::magenta);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        frame.CBDashStyle->DrawItem(painter, edsSolid, QRect(0, 0, 60, 20), {});
    }
    // The middle is at 10: the line runs along 8 from x 2 to x 58, 4 pixels wide, its edges
    // shared with the neighbouring pixels.
    for (int y : {7, 8})
        EXPECT_EQ(image.pixel(30, y), 0xFF000000u) << y;
    // A 4 pixel line centred on 8 covers 6 to 10, so these rows lie outside it and must show the
    // entry's white background.
    for (int y : {4, 12, 15})
        EXPECT_EQ(image.pixel(30, y), 0xFFFFFFFFu) << y;
    EXPECT_EQ(image.pixel(1, 8), 0xFFFFFFFFu);
    EXPECT_EQ(image.pixel(3, 8), 0xFF000000u);
    EXPECT_EQ(image.pixel(57, 8), 0xFF000000u);
    EXPECT_EQ(image.pixel(59, 8), 0xFFFFFFFFu);
    // A dashed style leaves gaps along the line.
    {
        // Painted over the solid line on purpose: unless the entry clears its background first,
        // the old black stays and no gap is found.
        QPainter painter(&image);
        frame.CBDashStyle->DrawItem(painter, edsDashLong5, QRect(0, 0, 60, 20), {});
    }
    std::set<QRgb> along;
    // Stays inside the line's ends at 2 and 58, so a white pixel here must be a gap and not the
    // margin.
    for (int x = 3; x < 58; ++x)
        along.insert(image.pixel(x, 8));
    EXPECT_TRUE(along.count(0xFFFFFFFFu) && along.count(0xFF000000u));
}
