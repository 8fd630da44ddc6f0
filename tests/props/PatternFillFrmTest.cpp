/*
 * Checks the frame for editing a pattern fill, the popup window that hosts it and the box that
 * opens the window. The frame edits the TPatternFill it was given directly, and its change event
 * must follow user actions but not loading. The popup is shared: ShowAt ties it to a box and a
 * fill, chooses which sections are offered and sets its height and position. Box and popup close
 * each other, and the cursor position decides which of them acts when the popup loses the focus.
 */
#include "props/PatternFillFrm.h"
#include "FrameTestSupport.h"

#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "gdiplus/MyGDIPAPI.h"
#include "controls/OrvPanel.h"
#include "props/ExpandBox.h"
#include "props/Frame_PatternFill.h"
#include "shapes/PatternFills.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QRadioButton>
#include <QScreen>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// The colour dialog of the list's buttons answers with Colour.
void AnswerColours(TFraPatternFill &Frame, ARGB Colour)
{
    // Stands in for the dialog by filling the three reference parameters. An ARGB value has to be
    // split, because colour and alpha are passed separately. Changed tells the caller that a
    // colour was chosen. Colour is captured by value, since the handler is called long after this
    // function has returned.
    Frame.OnAskColor = [Colour](QObject *, TColor &Color, uint8_t &Alpha, bool &Changed) {
        Color = GPColorToColor(Colour);
        Alpha = GPColorAlpha(Colour);
        Changed = true;
    };
}

// Delete is offered from three colours on, so the list cannot be cut below two through the frame.
// Appending selects the new colour: with two present it gets index 2.
TEST(FraPatternFill, TwoColoursKeepDeleteDisabledUntilAThirdIsAppended)
{
    TPatternFill fill;
    fill.FFillType = pftMultiColor;
    ASSERT_EQ(fill.ColorCount(), 2);
    TFraPatternFill frame;
    TFrameEventCount changes;
    frame.OnChange = changes.Handler();
    frame.SetInfos(&fill);
    EXPECT_EQ(changes.Count, 0);
    EXPECT_TRUE(frame.RBMehrfarbig->isChecked());
    EXPECT_EQ(frame.DGColors->ColCount(), 2);
    EXPECT_EQ(frame.DGColors->Col(), 0);
    EXPECT_EQ(frame.CBCurrentColor->GPColor(), fill.GetFillColors(0));
    EXPECT_FALSE(frame.BtnColorDelete->isEnabled());
    EXPECT_TRUE(frame.BtnColorAppend->isEnabled());

    AnswerColours(frame, 0xFF102030u);
    frame.BtnColorAppend->Click();
    ASSERT_EQ(fill.ColorCount(), 3);
    EXPECT_EQ(fill.GetFillColors(2), 0xFF102030u);
    EXPECT_EQ(frame.DGColors->Col(), 2);
    EXPECT_EQ(frame.CBCurrentColor->GPColor(), 0xFF102030u);
    EXPECT_TRUE(frame.BtnColorDelete->isEnabled());
    EXPECT_EQ(changes.Count, 1);

    frame.BtnColorDelete->Click();
    EXPECT_EQ(fill.ColorCount(), 2);
    EXPECT_FALSE(frame.BtnColorDelete->isEnabled());
    EXPECT_EQ(changes.Count, 2);
}

// A motif fill read from a file may hold no colours: nothing points at a colour that is not there.
TEST(FraPatternFill, AFillWithoutColoursDisablesTheColourInputsUntilOneIsAdded)
{
    TPatternFill fill;
    fill.FFillType = pftMultiColor;
    // The fill itself accepts deletions below two; that limit belongs to the frame. Index 0 is
    // used twice because the second colour moves down after the first deletion.
    fill.DeleteColor(0);
    fill.DeleteColor(0);
    ASSERT_EQ(fill.ColorCount(), 0);
    TFraPatternFill frame;
    TFrameEventCount changes;
    frame.OnChange = changes.Handler();
    frame.SetInfos(&fill);
    EXPECT_EQ(frame.DGColors->Col(), -1);
    EXPECT_FALSE(frame.CBCurrentColor->Enabled());
    EXPECT_FALSE(frame.BtnColorInsert->isEnabled());
    EXPECT_FALSE(frame.BtnColorDelete->isEnabled());
    EXPECT_TRUE(frame.BtnColorAppend->isEnabled());
    // Pressed anyway, the list's buttons do nothing.
    frame.BtnColorDelete->Click();
    // An answer is installed before the click, so an insert that went ahead would really add a
    // colour and show up in the count.
    AnswerColours(frame, 0xFF00FF00u);
    frame.BtnColorInsert->Click();
    EXPECT_EQ(fill.ColorCount(), 0);
    EXPECT_EQ(changes.Count, 0);

    frame.BtnColorAppend->Click();
    ASSERT_EQ(fill.ColorCount(), 1);
    EXPECT_EQ(frame.DGColors->Col(), 0);
    EXPECT_TRUE(frame.CBCurrentColor->Enabled());
    EXPECT_TRUE(frame.BtnColorInsert->isEnabled());
    EXPECT_FALSE(frame.BtnColorDelete->isEnabled());
    EXPECT_EQ(changes.Count, 1);
}

TEST(FraPatternFill, RadioButtonsSetTheKindAndEnableItsInputs)
{
    TPatternFill fill;
    TFraPatternFill frame;
    TFrameEventCount changes;
    frame.OnChange = changes.Handler();
    frame.SetInfos(&fill);
    EXPECT_TRUE(frame.RBFarbe->isChecked());
    EXPECT_FALSE(frame.PnSchraffur->Enabled());
    // The frame is not shown in this test, so isVisible() would be false for every control.
    // isVisibleTo asks whether the box would appear together with the frame.
    EXPECT_FALSE(frame.CBExtInfo1->isVisibleTo(&frame));
    struct TFall
    {
        QRadioButton *Knopf;
        TPatternFillType Art;
        TCustomOrvPanel *Panel;
    };
    for (const TFall &fall : {TFall {frame.RBSchraffur, pftHatched, frame.PnSchraffur},
                              TFall {frame.RBMehrfarbig, pftMultiColor, frame.PnMehrfarbig},
                              TFall {frame.RBZufaellig, pftRandomColors, frame.PnZufaellig},
                              TFall {frame.RBKeine, pftNone, nullptr}}) {
        fall.Knopf->click();
        EXPECT_EQ(fill.FFillType, fall.Art);
        // The casts give the list elements one common type, which the loop needs to deduce its
        // initializer list. For RBKeine the expected panel is null, so all three must be disabled.
        for (TCustomOrvPanel *panel : {static_cast<TCustomOrvPanel *>(frame.PnSchraffur),
                                       static_cast<TCustomOrvPanel *>(frame.PnMehrfarbig),
                                       static_cast<TCustomOrvPanel *>(frame.PnZufaellig)})
            EXPECT_EQ(panel->Enabled(), panel == fall.Panel) << int(fall.Art);
    }
    EXPECT_EQ(changes.Count, 4);
    frame.RBMehrfarbig->click();
    // One box and one flag serve both kinds: cleared under RBMehrfarbig, the flag is ticked again
    // under RBZufaellig.
    frame.CBGrayAllowed->click();
    EXPECT_FALSE(fill.FGrayAllowed);
    frame.RBZufaellig->click();
    frame.CBGrayAllowed->click();
    EXPECT_TRUE(fill.FGrayAllowed);
    // Loading again changes the controls and reports nothing.
    const int vorher = changes.Count;
    fill.FFillType = pftHatched;
    frame.SetInfos(&fill);
    EXPECT_TRUE(frame.RBSchraffur->isChecked());
    EXPECT_EQ(changes.Count, vorher);
}

class FrmPatternFillTest : public ::testing::Test
{
protected:
    FrmPatternFillTest()
    {
        Host.setGeometry(40, 40, 300, 80);
        Box = new TExpandBox(&Host);
        Box->setGeometry(10, 10, 200, 25);
        Host.show();
        // The popup looks at the cursor when it loses the focus, so the cursor has to start away
        // from the box.
        QCursor::setPos(0, 0);
    }
    // Frees the shared popup in the destructor body, before the members go. ShowAt was given
    // pointers to Fill and to Box, and Box is deleted with its parent Host.
    ~FrmPatternFillTest() override { FreeFrmPatternFill(); }

    QWidget Host;
    TExpandBox *Box = nullptr;
    TPatternFill Fill;
};

TEST_F(FrmPatternFillTest, TheHeightsLeaveOutWhatIsNotOffered)
{
    struct TFall
    {
        bool Mehrfarbig;
        bool Zufall;
        const char *Extra;
        int Hoehe;
    };
    // The heights add up by section: 288 is the base with multiple colours, the random colours add
    // 56 and the extra colour adds 36, so both give 380. Leaving out the multiple colours takes
    // 232 away, which makes 148. An empty Extra means that no extra colour is offered.
    for (const TFall &fall : {TFall {true, false, "", 288}, TFall {true, true, "", 344},
                              TFall {true, false, "Randfarbe:", 324},
                              TFall {true, true, "Randfarbe:", 380},
                              TFall {false, true, "Randfarbe:", 148}}) {
        TFrmPatternFill *w = FrmPatternFill();
        w->ShowAt(Box, &Fill, {}, fall.Mehrfarbig, fall.Zufall, QString::fromUtf8(fall.Extra));
        EXPECT_EQ(w->height(), fall.Hoehe) << fall.Hoehe;
        EXPECT_EQ(w->FraPatternFill1->RBMehrfarbig->isVisibleTo(w), fall.Mehrfarbig);
        EXPECT_EQ(w->pos(), Box->mapToGlobal(QPoint(0, Box->height())));
        if (*fall.Extra) {
            EXPECT_EQ(w->FraPatternFill1->LbExtColor->text(), QStringLiteral("Randfarbe:"));
        }
        w->hide();
    }
    // Without the random colours the window ends where their section begins.
    TFrmPatternFill *w = FrmPatternFill();
    w->ShowAt(Box, &Fill, {}, true, false, QString());
    const QRadioButton *zufall = w->FraPatternFill1->RBZufaellig;
    EXPECT_GE(zufall->mapTo(w, QPoint(0, 0)).y(), 278);
    EXPECT_LT(w->FraPatternFill1->RBMehrfarbig->mapTo(w, QPoint(0, 0)).y(), w->height());
}

TEST_F(FrmPatternFillTest, NearTheRightEdgeTheWindowAlignsWithTheBoxRightEdge)
{
    const QRect flaeche = Host.screen()->geometry();
    // Puts the box about 250 to 50 pixels before the screen's right edge, too close for the window
    // to start at the box's left side. The pending events are processed so that the move has taken
    // effect before positions are read.
    Host.move(flaeche.right() - 260, 40);
    QApplication::processEvents();
    TFrmPatternFill *w = FrmPatternFill();
    w->ShowAt(Box, &Fill, {}, true, true, QString());
    const QPoint rechtsUnten = Box->mapToGlobal(QPoint(Box->width(), Box->height()));
    EXPECT_EQ(w->x() + w->width(), rechtsUnten.x());
    EXPECT_EQ(w->y(), rechtsUnten.y());
    // QRect::right() is the last column inside the rectangle, so one is added to get the edge
    // itself.
    EXPECT_LE(w->x() + w->width(), flaeche.right() + 1);
}

TEST_F(FrmPatternFillTest, TheBoxTogglesAndLosingTheFocusClosesWindowAndBox)
{
    TFrmPatternFill *w = FrmPatternFill();
    int geoeffnet = 0;
    Box->OnOpen = [&](QWidget *Sender) {
        ++geoeffnet;
        if (!w->isVisible())
            w->ShowAt(static_cast<TExpandBox *>(Sender), &Fill, {}, true, true, QString());
    };
    Box->Button()->Click();
    EXPECT_TRUE(Box->Opened());
    EXPECT_EQ(Box->Button()->Caption(), QStringLiteral("r"));
    EXPECT_EQ(geoeffnet, 1);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->Control(), Box);

    // A click elsewhere: the window hides and the box closes.
    QEvent weg(QEvent::WindowDeactivate);
    // The event is sent directly, so the test does not depend on how the platform passes the focus
    // around. sendEvent takes no ownership, which is why the same event can be sent again below.
    QApplication::sendEvent(w, &weg);
    EXPECT_FALSE(w->isVisible());
    EXPECT_FALSE(Box->Opened());
    EXPECT_EQ(Box->Button()->Caption(), QStringLiteral("7"));

    // A click on the open box: the window goes first and leaves the box to the click, which
    // closes it.
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_TRUE(Box->Opened());
    EXPECT_EQ(geoeffnet, 2);
    // With the cursor over the box, the popup hides but leaves the box open. Had it closed the box
    // too, the click that follows would find it closed and open it again; OnOpen staying at 2
    // calls shows that this does not happen.
    QCursor::setPos(Box->mapToGlobal(QPoint(20, 12)));
    QApplication::sendEvent(w, &weg);
    EXPECT_FALSE(w->isVisible());
    EXPECT_TRUE(Box->Opened());
    QTest::mouseClick(Box, Qt::LeftButton, {}, QPoint(20, 12));
    EXPECT_FALSE(Box->Opened());
    EXPECT_EQ(geoeffnet, 2);
    EXPECT_FALSE(w->isVisible());
}

TEST_F(FrmPatternFillTest, TheChangeCallbackHearsTheUserButNotThePages)
{
    TFrmPatternFill *w = FrmPatternFill();
    int gehoert = 0;
    w->ShowAt(Box, &Fill, [&](QObject *) { ++gehoert; }, true, true, QString());
    EXPECT_EQ(gehoert, 0);
    // A page sets up its extra check boxes while the window is changing.
    w->SetChanging(true);
    w->CheckBox1()->setText(QStringLiteral("Umriss"));
    w->CheckBox1()->setVisible(true);
    w->CheckBox1()->setEnabled(true);
    // The tick still changes here, but the callback stays silent until SetChanging(false). The
    // same click after that is counted.
    w->CheckBox1()->click();
    w->SetChanging(false);
    EXPECT_EQ(gehoert, 0);
    w->CheckBox1()->click();
    EXPECT_EQ(gehoert, 1);
    w->FraPatternFill1->RBZufaellig->click();
    EXPECT_EQ(Fill.FFillType, pftRandomColors);
    EXPECT_EQ(gehoert, 2);
    // The next opening hides the extra boxes again.
    w->ShowAt(Box, &Fill, {}, true, true, QString());
    EXPECT_FALSE(w->CheckBox1()->isVisibleTo(w));
}

TEST(ExpandBox, DrawsItsContentBesideTheButton)
{
    TExpandBox box;
    box.resize(200, 25);
    QRect gemalt;
    box.OnDraw = [&](QWidget *, QPainter *Canvas, const QRect &Rect) {
        gemalt = Rect;
        Canvas->fillRect(Rect, Qt::red);
    };
    // grab() paints the box without showing it, and that runs OnDraw, so the rectangle is known
    // only after this line.
    const QImage bild = box.grab().toImage();
    EXPECT_EQ(box.height(), 25);
    EXPECT_EQ(box.Button()->geometry().right(), 198);
    EXPECT_EQ(box.Button()->width(), 16);
    EXPECT_EQ(gemalt.left(), 1);
    // With its right edge at 198 and a width of 16 the button starts at 183, so the content
    // reaches from 1 to 180.
    EXPECT_EQ(gemalt.right(), box.Button()->x() - 3);
    EXPECT_EQ(QColor(bild.pixel(50, 12)), QColor(Qt::red));
}

} // namespace
