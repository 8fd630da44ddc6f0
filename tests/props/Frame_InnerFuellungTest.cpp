/*
 * Checks the frame for a TFeldRahmen's inside: its picture, fitting the frame to that picture, the
 * alignment lists and the option to fill only the inside. Which controls are enabled depends on
 * the frame kind, so the tests set the kind on the field and then bind it or refresh the control.
 * Clicks must reach the field at once and notify once each. The picture dialog is replaced by a
 * callback that counts its openings and answers as cancelled.
 */
#include "props/Frame_InnerFuellung.h"

#include "FrameTestSupport.h"

#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "fields/FeldRahmen.h"
#include "pictures/OPV_Bilder.h"
#include "text/FontInfo.h"

#include <QCheckBox>
#include <QImage>
#include <QPushButton>

#include <gtest/gtest.h>

namespace opv {
namespace {

class FraInnereFuellungTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChanged = Changes.Handler();
        // Checks the arguments on every opening, whichever control caused it: the picture must be
        // the field's own, and the flag false.
        Frame.SetBildDlgExecute([this](TBild &Bild, bool IstFeld) {
            ++DialogOpened;
            EXPECT_EQ(&Bild, &Feld.Bild());
            EXPECT_FALSE(IstFeld);
            return false;
        });
    }
    TOrvCheckPanel *ZeigeBild() { return Frame.CPZeigeBild; }

    // Declared before the frame, so the field the frame is bound to is destroyed after it.
    TFeldRahmen Feld {nullptr, nullptr, 0, 0};
    TFraInnereFuellung Frame;
    test::TFrameEventCount Changes;
    int DialogOpened = 0;
};

TEST_F(FraInnereFuellungTest, TickingThePictureOnAFrameWithoutOneOpensThePictureDialog)
{
    // The dialog is expected because the field has no picture yet, so that is made certain first.
    ASSERT_TRUE(Feld.Bild().Empty());
    Frame.SetInfos(&Feld);
    EXPECT_FALSE(ZeigeBild()->Checked());
    EXPECT_EQ(Changes.Count, 0);
    ZeigeBild()->CheckBox()->click();
    // Stays set although the dialog was cancelled; the answer does not take the tick back.
    EXPECT_TRUE(Feld.ZeigeBild());
    EXPECT_EQ(DialogOpened, 1);
    EXPECT_EQ(Changes.Count, 1);
    // Unticking opens nothing.
    ZeigeBild()->CheckBox()->click();
    EXPECT_FALSE(Feld.ZeigeBild());
    EXPECT_EQ(DialogOpened, 1);
    EXPECT_EQ(Changes.Count, 2);
    // "Bild-Infos" opens it on the frame's picture, not as a field picture.
    ZeigeBild()->CheckBox()->click();
    Frame.BtnBildInfos->click();
    EXPECT_EQ(DialogOpened, 3);
}

TEST_F(FraInnereFuellungTest, ASymbolFrameNeverFitsItselfToThePicture)
{
    Feld.SetRahmenType(rtSymbol);
    Feld.SetZeigeBild(true);
    // Set although the kind is rtSymbol, so the disabled controls below result from the kind and
    // not from a cleared flag.
    Feld.SetRahmenAnBild(true);
    Frame.SetInfos(&Feld);
    EXPECT_TRUE(ZeigeBild()->Enabled());
    EXPECT_FALSE(Frame.CBRahmenAnBild->isEnabled());
    EXPECT_FALSE(Frame.PnAusrichtung->Enabled());
    // Other kinds fit it, with the alignment lists while ticked.
    Feld.SetRahmenType(rtLinien);
    // Binding the same field again makes the frame read the changed kind.
    Frame.SetInfos(&Feld);
    EXPECT_TRUE(Frame.CBRahmenAnBild->isEnabled());
    EXPECT_TRUE(Frame.PnAusrichtung->Enabled());
    Frame.CBRahmenAnBild->click();
    EXPECT_FALSE(Feld.RahmenAnBild());
    EXPECT_FALSE(Frame.PnAusrichtung->Enabled());
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(FraInnereFuellungTest, APictureFrameAlwaysFillsOnlyItsInside)
{
    Feld.SetRahmenType(rtBild);
    Feld.SetFuellungInnen(false);
    Frame.SetInfos(&Feld);
    // The tick is display only: the field still holds false. That is why the box returns to
    // unticked once the kind no longer forces it.
    EXPECT_TRUE(Frame.CBFuellInnen->isChecked());
    EXPECT_FALSE(Frame.CBFuellInnen->isEnabled());
    EXPECT_FALSE(Feld.FuellungInnen());
    // After the kind changed the box is read anew.
    Feld.SetRahmenType(rtMuster);
    Frame.SetCBFuellInnen();
    EXPECT_FALSE(Frame.CBFuellInnen->isChecked());
    EXPECT_TRUE(Frame.CBFuellInnen->isEnabled());
    Frame.CBFuellInnen->click();
    EXPECT_TRUE(Feld.FuellungInnen());
    EXPECT_EQ(Changes.Count, 1);
}

TEST_F(FraInnereFuellungTest, TheAlignmentListsWriteTheirValues)
{
    Feld.SetZeigeBild(true);
    Feld.SetRahmenAnBild(true);
    // Both lists start on an entry other than the one chosen later, so each choice is a real
    // change and the two make two notifications.
    Feld.SetHBildAusr(halRight);
    Feld.SetVBildAusr(0);
    Frame.SetInfos(&Feld);
    EXPECT_EQ(Frame.CBHBildAusr->Items().Get(Frame.CBHBildAusr->ItemIndex()),
              QStringLiteral("nach rechts verschieben"));
    EXPECT_EQ(Frame.CBVBildAusr->Items().Get(Frame.CBVBildAusr->ItemIndex()),
              QStringLiteral("nach oben verschieben"));
    test::ChooseFrameEntry(*Frame.CBHBildAusr, 0);
    test::ChooseFrameEntry(*Frame.CBVBildAusr, 2);
    EXPECT_EQ(Feld.HBildAusr(), halLeft);
    EXPECT_EQ(Feld.VBildAusr(), 2);
    EXPECT_EQ(Changes.Count, 2);
}

TEST_F(FraInnereFuellungTest, EveryControlCarriesItsName)
{
    const std::pair<const char *, QObject *> controls[] = {
        {"FraFuellung", Frame.FraFuellung},       {"CBFuellInnen", Frame.CBFuellInnen},
        {"CPZeigeBild", Frame.CPZeigeBild},       {"BtnBildInfos", Frame.BtnBildInfos},
        {"CBRahmenAnBild", Frame.CBRahmenAnBild}, {"PnAusrichtung", Frame.PnAusrichtung},
        {"CBHBildAusr", Frame.CBHBildAusr},       {"CBVBildAusr", Frame.CBVBildAusr},
    };
    for (const auto &[name, control] : controls) {
        // Ends the test on a null member, which would otherwise match the null that findChild
        // returns for an unknown name.
        ASSERT_NE(control, nullptr) << name;
        EXPECT_EQ(Frame.findChild<QObject *>(QLatin1String(name)), control) << name;
    }
}

} // namespace
} // namespace opv
