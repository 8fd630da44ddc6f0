/*
 * Drives the frame that edits the grid lines inside a day cell through its inputs and through
 * mouse events on its picture, then checks both the controls and the calendar field behind them.
 * SetInfos gives the frame the fixture's own field, so tests prepare lines directly in Feld and
 * read the edits back from there. A line must first be selected by clicking its handle; only then
 * do the start and end inputs, the style group and the reset button act on it. Changes counts the
 * frame's notifications and shows that loading and selecting report nothing, while edits do.
 */
#include "dialogs/fields/OPV_Frame_KalLinienTag.h"

#include "KalFieldTestSupport.h"
#include "calendar/TagRaster.h"
#include "controls/LineStyleBox.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "support/MouseEvents.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

class FraKalLinienTagTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The 300 by 100 cell gives the ratio of 3.0 that the aspect test expects from the drawn
        // rectangle.
        Feld.SetZelle(300, 100);
        Feld.FHorzEinheiten = 3;
        Feld.FVertEinheiten = 2;
        Feld.TagGitterLinien().Anzeigen = true;
        Frame.OnInfosChanged = [this](QObject *) {
            ++Changes;
        };
        Frame.show();
        Frame.SetInfos(&Feld);
        Frame.PaintBild();
    }
    // Presses the left button on the upper handle of vertical line I.
    void WaehleVertikal(int I)
    {
        // The position comes from the line's own handle rectangle, so the click follows the handle
        // wherever the current layout puts it.
        const QPoint p = Feld.TagGitterLinien().VLinie(I).Dreieck1.center();
        test::SendMouse(*Frame.PBGitter, QEvent::MouseButtonPress, p, Qt::LeftButton,
                        Qt::LeftButton);
        // On release the left button is the one that caused the event but is no longer among those
        // held down, hence Qt::NoButton in last place.
        test::SendMouse(*Frame.PBGitter, QEvent::MouseButtonRelease, p, Qt::LeftButton,
                        Qt::NoButton);
    }
    void Tippe(TIntInput *Input, const QString &Text) { test::Tippe(*Input, Text); }
    void ErwarteGrenzen(const char *Fall)
    {
        // Each input needs a non-empty range, and a start of at most 34 leaves room for an end of
        // at most 35. Fall names the stored pair in the failure output, since one test calls this
        // in a loop.
        EXPECT_LE(Frame.IIGLStartIdx->Min(), Frame.IIGLStartIdx->Max()) << Fall;
        EXPECT_LE(Frame.IIGLEndeIdx->Min(), Frame.IIGLEndeIdx->Max()) << Fall;
        EXPECT_LE(Frame.IIGLStartIdx->Max(), 34) << Fall;
        EXPECT_LE(Frame.IIGLEndeIdx->Max(), 35) << Fall;
        EXPECT_GE(Frame.IIGLEndeIdx->Value(), Frame.IIGLEndeIdx->Min()) << Fall;
        EXPECT_LE(Frame.IIGLStartIdx->Value(), Frame.IIGLStartIdx->Max()) << Fall;
    }

    // Feld is declared before Frame so that it is destroyed after it; the frame is given the
    // address of this field.
    test::TTestKalender Feld;
    TFraKalLinienTag Frame;
    int Changes = 0;
};

TEST_F(FraKalLinienTagTest, AFieldWithoutCellWidthShowsAnEmptyPicture)
{
    // The size is changed behind the frame's back, so the picture has to be painted again by hand.
    // Masking with 0xFFFFFF drops the alpha byte, and only every third pixel in each direction is
    // sampled.
    Feld.SetZelle(0, 100);
    Frame.PaintBild();
    const QImage &bild = Frame.Bild();
    for (int y = 0; y < bild.height(); y += 3)
        for (int x = 0; x < bild.width(); x += 3)
            ASSERT_EQ(bild.pixel(x, y) & 0xFFFFFFu, 0xFFFFFFu) << x << "," << y;
}

TEST_F(FraKalLinienTagTest, TheCellKeepsItsAspectInsideTheMargin)
{
    // The cell touches the margin on the left and on the right, so here the width decides the
    // scale and the height follows from the 3:1 ratio. The pixel in the middle of the top edge
    // must be black, the border colour while the lines are switched on.
    const QRectF zelle = Frame.ZellRect();
    EXPECT_NEAR(zelle.width() / zelle.height(), 3.0, 0.01);
    EXPECT_NEAR(zelle.left(), KalLinienRand, 0.5);
    EXPECT_NEAR(zelle.right(), Frame.PBGitter->width() - KalLinienRand, 0.5);
    const QImage &bild = Frame.Bild();
    EXPECT_EQ(bild.pixel(int(zelle.center().x()), int(zelle.top())) & 0xFFFFFFu, 0u);
}

TEST_F(FraKalLinienTagTest, AHandleSelectsItsLineAndAClickBetweenSelectsNone)
{
    EXPECT_EQ(Frame.GBGitterLinie->title(), QStringLiteral("Keine Linie ausgewählt"));
    EXPECT_FALSE(Frame.GBGitterLinie->Enabled());
    // The end is stored before the click because selecting the line is what loads the inputs. With
    // start 0 and end 20 the start may go up to 20 + 1 = 21, and the end may go down to 0 + 1 = 1.
    Feld.TagGitterLinien().VLinie(1).EndeIdx = 20;
    WaehleVertikal(1);
    ASSERT_EQ(Frame.GitterLine(), &Feld.TagGitterLinien().VLinie(1));
    EXPECT_EQ(Frame.GBGitterLinie->title(), QStringLiteral("Vertikale Linie 2:"));
    EXPECT_TRUE(Frame.GBGitterLinie->Enabled());
    EXPECT_EQ(Frame.IIGLStartIdx->Value(), 0);
    EXPECT_EQ(Frame.IIGLEndeIdx->Value(), 20);
    EXPECT_EQ(Frame.IIGLStartIdx->Max(), 21);
    EXPECT_EQ(Frame.IIGLEndeIdx->Min(), 1);

    // The middle of the cell lies on no handle, so a press there drops the selection and empties
    // the inputs. Neither step may count as a change.
    const QPoint mitte = Frame.ZellRect().center().toPoint();
    test::SendMouse(*Frame.PBGitter, QEvent::MouseButtonPress, mitte, Qt::LeftButton,
                    Qt::LeftButton);
    EXPECT_EQ(Frame.GitterLine(), nullptr);
    EXPECT_FALSE(Frame.GBGitterLinie->Enabled());
    EXPECT_TRUE(Frame.IIGLStartIdx->Text().isEmpty());
    EXPECT_EQ(Changes, 0);
}

TEST_F(FraKalLinienTagTest, BisThreeLimitsVonToFourAndVonPushesBisUp)
{
    // The start may go one past the current end, which is how it can push the end upwards. An end
    // of 3 allows a start of 4; typing 4 raises the end's minimum to 5, and the stored end moves
    // from 3 to 5 with it.
    WaehleVertikal(0);
    ASSERT_EQ(Frame.GitterLine(), &Feld.TagGitterLinien().VLinie(0));
    ASSERT_TRUE(Frame.IIGLEndeIdx->isEnabled());
    Tippe(Frame.IIGLEndeIdx, QStringLiteral("3"));

    EXPECT_EQ(Feld.TagGitterLinien().VLinie(0).EndeIdx, 3);
    EXPECT_EQ(Frame.IIGLStartIdx->Max(), 4);
    EXPECT_GE(Changes, 1);
    Tippe(Frame.IIGLStartIdx, QStringLiteral("4"));
    EXPECT_EQ(Feld.TagGitterLinien().VLinie(0).StartIdx, 4);
    EXPECT_EQ(Frame.IIGLEndeIdx->Min(), 5);
    EXPECT_EQ(Feld.TagGitterLinien().VLinie(0).EndeIdx, 5);
    ErwarteGrenzen("pushed");
}

// "Von:" could rise to end + 1 = 36 and lift the minimum of "bis:" above its maximum of 35.
TEST_F(FraKalLinienTagTest, TheBoundsNeverCrossAtTheTopOrForStoredLinesOutOfRange)
{
    // With the end at 35 the rule "end + 1" would allow 36, so the cap of 34 takes over. A start
    // of 34 then leaves 35 as the one possible end.
    WaehleVertikal(0);
    EXPECT_EQ(Frame.IIGLStartIdx->Max(), 34); // end 35
    Tippe(Frame.IIGLStartIdx, QStringLiteral("34"));
    EXPECT_EQ(Feld.TagGitterLinien().VLinie(0).StartIdx, 34);
    EXPECT_EQ(Feld.TagGitterLinien().VLinie(0).EndeIdx, 35);
    ErwarteGrenzen("top");

    const struct
    {
        // Stored pairs the inputs may not be able to show: both too high, both negative, reversed,
        // equal, the highest valid pair, and an end one past the limit. Loading may clamp what is
        // displayed but must leave the stored numbers alone.
        int Start, Ende;
    } gespeichert[] = {{40, 50}, {-3, -8}, {10, 5}, {20, 20}, {34, 35}, {0, 36}};
    for (const auto &g : gespeichert) {
        TTagGitterLinie &linie = Feld.TagGitterLinien().VLinie(1);
        linie.StartIdx = g.Start;
        linie.EndeIdx = g.Ende;
        // Earlier typing has already raised the counter, so it is cleared before each selection to
        // prove that loading this pair reports nothing.
        Changes = 0;
        WaehleVertikal(1);
        ASSERT_EQ(Frame.GitterLine(), &linie);
        const std::string fall = std::to_string(g.Start) + " " + std::to_string(g.Ende);
        ErwarteGrenzen(fall.c_str());
        EXPECT_EQ(linie.StartIdx, g.Start) << fall;
        EXPECT_EQ(linie.EndeIdx, g.Ende) << fall;
        EXPECT_EQ(Changes, 0) << fall;
    }
}

// Switching the lines off is a single change that touches only the Anzeigen flag; the style of the
// line selected before survives. The repainted border turns from black to the grey 0x808080.
TEST_F(FraKalLinienTagTest, UntickingDisablesPictureAndGroupAndKeepsTheLines)
{
    WaehleVertikal(0);
    Feld.TagGitterLinien().VLinie(0).LineStyle.Used = true;
    Frame.CPLinien->CheckBox()->click();
    EXPECT_FALSE(Feld.TagGitterLinien().Anzeigen);
    EXPECT_FALSE(Frame.PBGitter->isEnabled());
    EXPECT_FALSE(Frame.GBGitterLinie->Enabled());
    EXPECT_TRUE(Feld.TagGitterLinien().VLinie(0).LineStyle.Used);
    EXPECT_EQ(Changes, 1);
    Frame.PaintBild();
    const QRectF zelle = Frame.ZellRect();
    EXPECT_EQ(Frame.Bild().pixel(int(zelle.center().x()), int(zelle.top())) & 0xFFFFFFu, 0x808080u);
}

TEST_F(FraKalLinienTagTest, TheResetButtonGivesTheStandardLine)
{
    WaehleVertikal(1);
    TTagGitterLinie &linie = Feld.TagGitterLinien().VLinie(1);
    Tippe(Frame.IIGLEndeIdx, QStringLiteral("7"));
    linie.LineStyle.Used = true;
    linie.LineStyle.Color = 0xFFFF0000u;
    // Typing the end has already sent notifications; clearing the counter here leaves only the one
    // from the reset button. The reset restores the style and the end index in the field and
    // reloads the input, and all of that must add up to one event.
    Changes = 0;
    Frame.BtnReset->click();
    EXPECT_FALSE(linie.LineStyle.Used);
    EXPECT_EQ(linie.LineStyle.Color, 0xFF808080u);
    EXPECT_EQ(linie.EndeIdx, 35);
    EXPECT_EQ(Frame.IIGLEndeIdx->Value(), 35);
    EXPECT_EQ(Changes, 1);
}

TEST_F(FraKalLinienTagTest, AHiddenFrameLoadsWhenShownAndSelectsNoLine)
{
    // A second frame is used because the fixture's is already visible. Until it is shown it only
    // remembers that it must load, so its box still has its initial tick although the field says
    // otherwise.
    TFraKalLinienTag versteckt;
    Feld.TagGitterLinien().Anzeigen = false;
    versteckt.SetInfos(&Feld);
    EXPECT_TRUE(versteckt.MustUpdate());
    EXPECT_TRUE(versteckt.CPLinien->Checked());
    versteckt.show();
    EXPECT_FALSE(versteckt.MustUpdate());
    EXPECT_FALSE(versteckt.CPLinien->Checked());
    // Loading did the enabling the tick does.
    EXPECT_FALSE(versteckt.PBGitter->isEnabled());
    EXPECT_EQ(versteckt.GitterLine(), nullptr);
    EXPECT_TRUE(Feld.TagGitterLinien().Anzeigen == false);
}

} // namespace
} // namespace opv
