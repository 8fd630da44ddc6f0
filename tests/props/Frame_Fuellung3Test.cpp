/*
 * Checks the fill frame that pairs a tick box with a preview and a button for the fill editor.
 * Ticking writes the DoFill flag of the bound TFillInfo, and the editor itself is a callback that
 * the tests replace with a lambda whose answer they control. OnChange is expected for real edits
 * only: not for loading, and not for a cancelled editor.
 */
#include "props/Frame_Fuellung3.h"
#include "FrameTestSupport.h"

#include "controls/ImgButtons.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "shapes/Fuellungen.h"
#include "support/MouseEvents.h"

#include <QCoreApplication>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// Binds an opaque red fill with its flag set. The handler is attached before the fill, so a
// notification from loading would already spoil the first count in each test. The fill is declared
// before the frame and therefore outlives it.
struct Fuellung3Fixture
{
    Fuellung3Fixture()
        : fill(0xFFFF0000u, true, frtNone)
    {
        frame.OnChange = changes.Handler();
        frame.SetFillInfo(&fill, true, nullptr);
        frame.show();
    }

    TFillInfo fill;
    TFraFuellung3 frame;
    TFrameEventCount changes;
};

} // namespace

TEST(FraFuellung3, UncheckingClearsTheDoFillFlagAndRaisesOnChange)
{
    Fuellung3Fixture f;
    ASSERT_TRUE(f.frame.CPFuellung->Checked());
    f.frame.CPFuellung->CheckBox()->click();
    EXPECT_FALSE(f.fill.DoFill());
    EXPECT_EQ(f.changes.Count, 1);
    f.frame.CPFuellung->CheckBox()->click();
    EXPECT_TRUE(f.fill.DoFill());
    EXPECT_EQ(f.changes.Count, 2);
}

TEST(FraFuellung3, LoadingAFillWithTheFlagClearedRaisesNothing)
{
    TFillInfo fill(0xFF00FF00u, false, frtNone);
    TFraFuellung3 frame;
    TFrameEventCount changes;
    frame.OnChange = changes.Handler();
    frame.SetFillInfo(&fill, false, nullptr);
    EXPECT_FALSE(frame.CPFuellung->Checked());
    EXPECT_FALSE(fill.DoFill());
    // No fill at all is a valid state and shows as unticked, again without a notification.
    frame.SetFillInfo(nullptr, false, nullptr);
    EXPECT_FALSE(frame.CPFuellung->Checked());
    EXPECT_EQ(changes.Count, 0);
    EXPECT_EQ(frame.size(), QSize(400, 120));
}

TEST(FraFuellung3, EditorButtonWaitsForTheEditorAndReportsOnlyAcceptance)
{
    Fuellung3Fixture f;
    // Until an editor callback is set the button stays disabled, even though the fill is ticked.
    EXPECT_FALSE(f.frame.BtnFuellung->isEnabled());
    // Captured by reference, so the same callback first cancels and later accepts.
    bool accept = false;
    TFillInfo *edited = nullptr;
    f.frame.SetDlgFuellungExecute([&](TFillInfo &Fill, TLayoutBereich *) {
        edited = &Fill;
        return accept;
    });
    ASSERT_TRUE(f.frame.BtnFuellung->isEnabled());
    ClickAt(*f.frame.BtnFuellung, f.frame.BtnFuellung->rect().center());
    EXPECT_EQ(edited, &f.fill);
    EXPECT_EQ(f.changes.Count, 0);
    accept = true;
    ClickAt(*f.frame.BtnFuellung, f.frame.BtnFuellung->rect().center());
    EXPECT_EQ(f.changes.Count, 1);
    // A double click on the preview opens the editor as well.
    edited = nullptr;
    QTest::mouseDClick(f.frame.PBPreview, Qt::LeftButton);
    EXPECT_EQ(edited, &f.fill);
    EXPECT_EQ(f.changes.Count, 2);
    // Unticked, the button rests.
    f.frame.CPFuellung->CheckBox()->click();
    EXPECT_FALSE(f.frame.BtnFuellung->isEnabled());
}

// Ticking "Füllung:" without a fill used to hand the editor none.
TEST(FraFuellung3, TickingWithoutAFillGivesTheEditorANewOne)
{
    TFraFuellung3 frame;
    TFrameEventCount changes;
    frame.OnChange = changes.Handler();
    frame.SetFillInfo(nullptr, true, nullptr);
    bool accept = false;
    int asked = 0;
    frame.SetDlgFuellungExecute([&](TFillInfo &Fill, TLayoutBereich *) {
        ++asked;
        // The new fill reaches the editor with its flag already set, as the user has just ticked
        // the box.
        EXPECT_TRUE(Fill.DoFill());
        return accept;
    });
    frame.CPFuellung->CheckBox()->click();
    EXPECT_EQ(asked, 1);
    // Cancelled: nothing was made and nothing changed.
    EXPECT_EQ(frame.FillInfo(), nullptr);
    // Cancelling has to take the tick back as well, or the box would claim a fill that does not
    // exist.
    EXPECT_FALSE(frame.CPFuellung->Checked());
    EXPECT_EQ(changes.Count, 0);
    accept = true;
    frame.CPFuellung->CheckBox()->click();
    EXPECT_EQ(asked, 2);
    ASSERT_NE(frame.FillInfo(), nullptr);
    EXPECT_TRUE(frame.FillInfo()->DoFill());
    EXPECT_TRUE(frame.CPFuellung->Checked());
    EXPECT_EQ(changes.Count, 1);
    // The frame made this fill and no fixture owns it, so it is released through the frame.
    frame.FreeFillInfo();
    EXPECT_EQ(frame.FillInfo(), nullptr);
}

TEST(FraFuellung3, PreviewShowsTheFill)
{
    Fuellung3Fixture f;
    const QImage shot = f.frame.PBPreview->grab().toImage();
    ASSERT_FALSE(shot.isNull());
    // Samples the centre, away from any border the preview may draw.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 2, shot.height() / 2)), QColor(255, 0, 0));
}
