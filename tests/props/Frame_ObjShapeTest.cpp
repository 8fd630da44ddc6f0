/*
 * Tests the page on which a user picks a field's shape, using a real TFeldShape on a one-page
 * layout. A test prepares the field, loads it with SetInfos, then clicks in the kind grid or the
 * embedded adjustments frame and reads the result from the field itself. Data runs both ways:
 * loading has to select the field's kind without reporting a change, while a click has to write
 * the kind, rebuild the outlines and raise OnShapeChanged. The fixture owns the layout, field and
 * frame and takes them down in the reverse of the order they depend on.
 */
#include "props/Frame_ObjShape.h"

#include "FrameTestSupport.h"

#include "ShapeFrameSupport.h"
#include "controls/OrvGrids.h"
#include "controls/OrvPanel.h"
#include "document/DocumentTestSupport.h"
#include "fields/FeldShape.h"
#include "props/Frame_Shape.h"
#include "shapes/GdiPExtDraw.h"

#include <QImage>
#include <QTest>

#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace opv {
namespace {

class FraObjShapeTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        // The thumbnails, as the program's start makes them.
        test::EnsureShapeThumbnails();
    }
    void SetUp() override
    {
        // The page has to exist before the field, which is constructed on the area looked up
        // through GetSeite(0, 0).
        Layout.AddPage(0);
        SetFeldLayout(&Layout);
        Feld = std::make_unique<TFeldShape>(Layout.GetSeite(0, 0)->FindBereich(0), nullptr, 0, 0);
        Feld->SetWidth(400);
        Feld->SetHeight(200);
        Frame = std::make_unique<TFraObjShape>();
        // Attached before the tests call SetInfos, so an event raised by loading would show up in
        // the count.
        Frame->OnShapeChanged = Changes.Handler();
    }
    void TearDown() override
    {
        // The frame goes first because its embedded frame points at the field's outlines. The
        // field follows while the layout is still set, and the layout pointer is withdrawn last.
        Frame.reset();
        Feld.reset();
        SetFeldLayout(nullptr);
    }
    // Clicks the grid's cell of Form as the user does.
    void ClickForm(TGPExtShapeForm Form)
    {
        TBitmapGrid *grid = Frame->BGOuterForm;
        // -1 means not found. The outer loop tests it too, so the break in the inner loop ends the
        // whole search at the first match.
        int32_t index = -1;
        for (int32_t row = 0; index < 0 && row < grid->RowCount(); ++row)
            for (int32_t col = 0; col < grid->ColCount(); ++col)
                if (grid->GetData(col, row) == NativeInt(Form)) {
                    // Row and column are packed into one number and unpacked below: with 5
                    // columns, row 2 and column 3 give 13, then 13 / 5 = 2 and 13 % 5 = 3.
                    index = row * grid->ColCount() + col;
                    break;
                }
        // A failed ASSERT leaves this helper but not the calling test, which runs on and fails at
        // its own checks.
        ASSERT_GE(index, 0);
        const int32_t row = index / grid->ColCount();
        const int32_t col = index % grid->ColCount();
        // Scrolled before CellRect is asked, so that the rectangle, and with it the click point,
        // belongs to the new scroll position.
        grid->SetTopRow(row);
        const TRect rect = grid->CellRect(col, row);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          QPoint((rect.Left + rect.Right) / 2, (rect.Top + rect.Bottom) / 2));
    }

    test::TTestLayout Layout;
    std::unique_ptr<TFeldShape> Feld;
    std::unique_ptr<TFraObjShape> Frame;
    test::TFrameEventCount Changes;
};

TEST_F(FraObjShapeTest, TheGridHasAtLeastOneColumnWhenLoadedBeforeItIsLaidOut)
{
    // A grid narrower than one cell, loaded before it was ever shown.
    Frame->BGOuterForm->resize(10, Frame->BGOuterForm->height());
    Feld->SetOuterForm(esfRoundRect);
    Frame->SetInfos(Feld.get());
    TBitmapGrid *grid = Frame->BGOuterForm;
    // Dividing so small a width by the cell width gives 0, and a column count of 0 would also
    // break the division in the row check below.
    EXPECT_GE(grid->ColCount(), 1);
    EXPECT_EQ(grid->Count(), 438);
    EXPECT_EQ(grid->Value(), NativeInt(esfRoundRect));
    // Rounds up so that a last row that is not full still counts: 438 entries in 4 columns give
    // 441 / 4 = 110 rows, 109 full ones and one with 2 entries.
    EXPECT_EQ(grid->RowCount(), (grid->Count() + grid->ColCount() - 1) / grid->ColCount());
}

TEST_F(FraObjShapeTest, TheGridHoldsEveryKindInColumnsOfWholeCells)
{
    // Shown before loading, so that the columns are worked out from a grid that has been laid out.
    Frame->show();
    Frame->SetInfos(Feld.get());
    TBitmapGrid *grid = Frame->BGOuterForm;
    EXPECT_EQ(grid->ColCount(), (grid->viewport()->width()) / grid->DefaultColWidth());
    EXPECT_EQ(grid->Count(), 438);
    // The first cell holds entry 1 of the picker order, not entry 0.
    EXPECT_EQ(grid->GetData(0, 0), ShapePickerOrder()[1]);
}

// All sixty kinds of several outlines are offered, each with a picture of its own rather than the
// rectangle a kind without a builder would show, and a click builds the kind's outlines.
TEST_F(FraObjShapeTest, EveryKindOfSeveralOutlinesIsOfferedWithItsPicture)
{
    Frame->show();
    Frame->SetInfos(Feld.get());
    TBitmapGrid *grid = Frame->BGOuterForm;
    std::set<NativeInt> offered;
    for (int32_t row = 0; row < grid->RowCount(); ++row)
        for (int32_t col = 0; col < grid->ColCount(); ++col)
            offered.insert(grid->GetData(col, row));
    // Held by value, so the comparisons below do not rely on the returned pointer staying good.
    const QImage rectangle = *PolygonBitmaps()->Bitmap(esfRectangle);
    int32_t kinds = 0;
    for (int32_t kind = 1; kind < esfMaxForm; ++kind) {
        if (!IsMultiOutlineForm(kind))
            continue;
        ++kinds;
        EXPECT_TRUE(offered.count(NativeInt(kind))) << kind;
        EXPECT_NE(*PolygonBitmaps()->Bitmap(kind), rectangle) << kind;
    }
    // Guards the loop itself: if IsMultiOutlineForm matched nothing, the checks inside would be
    // skipped and the test would pass without testing.
    EXPECT_EQ(kinds, 60);
    ClickForm(esfForm21);
    EXPECT_EQ(Feld->OuterForm(), esfForm21);
    EXPECT_EQ(Feld->OFPolygons().Count(), 17);
    ClickForm(esfSprechBlase04);
    // Going from 17 outlines to 2 shows that a new kind replaces the old outlines instead of
    // adding to them.
    EXPECT_EQ(Feld->OFPolygons().Count(), 2);
    EXPECT_EQ(Changes.Count, 2);
}

TEST_F(FraObjShapeTest, LoadingSelectsTheKindAndWritesNothing)
{
    Feld->SetOuterForm(esfRectKoncav);
    Feld->OFPolygons().SetAltValue2(33);
    Frame->show();
    Frame->SetInfos(Feld.get());
    EXPECT_EQ(Frame->BGOuterForm->Value(), NativeInt(esfRectKoncav));
    EXPECT_TRUE(Frame->GBAnpassungen->Enabled());
    EXPECT_TRUE(Frame->FraOFShape->isVisible());
    // Compares addresses: the embedded frame edits the field's own outlines, not a copy.
    EXPECT_EQ(Frame->FraOFShape->Polygons(), &Feld->OFPolygons());
    EXPECT_EQ(Changes.Count, 0);
    EXPECT_EQ(Feld->OuterForm(), esfRectKoncav);
}

TEST_F(FraObjShapeTest, AKindWithoutAdjustmentsDisablesTheGroupAndHidesItsFrame)
{
    Feld->SetOuterForm(esfRoundRect);
    // isVisible is true only when the parents are shown as well, so the frame must be shown before
    // the visibility checks mean anything.
    Frame->show();
    Frame->SetInfos(Feld.get());
    // Fixes the starting state, so that the disabled group further down is known to come from the
    // click.
    ASSERT_TRUE(Frame->GBAnpassungen->Enabled());
    ClickForm(esfEllipse);
    EXPECT_EQ(Feld->OuterForm(), esfEllipse);
    EXPECT_FALSE(Frame->GBAnpassungen->Enabled());
    EXPECT_FALSE(Frame->FraOFShape->isVisible());
    EXPECT_EQ(Changes.Count, 1);
    ClickForm(esfRectHKonvex);
    EXPECT_EQ(Feld->OuterForm(), esfRectHKonvex);
    EXPECT_TRUE(Frame->GBAnpassungen->Enabled());
    EXPECT_TRUE(Frame->FraOFShape->isVisible());
    EXPECT_EQ(Frame->FraOFShape->LbWerte[3]->text(), QStringLiteral("Links:"));
    EXPECT_EQ(Changes.Count, 2);
}

TEST_F(FraObjShapeTest, TheEmbeddedFramesChangesAreTheShapeChanges)
{
    Feld->SetOuterForm(esfRoundRect);
    Frame->show();
    Frame->SetInfos(Feld.get());
    // The click lands in the embedded frame, writes to the field's outlines and has to come out as
    // one OnShapeChanged of the outer frame.
    QTest::mouseClick(Frame->FraOFShape->RBUnterschiedlich, Qt::LeftButton);
    EXPECT_FALSE(Feld->OFPolygons().Symetrisch());
    EXPECT_EQ(Changes.Count, 1);
}

} // namespace
} // namespace opv
