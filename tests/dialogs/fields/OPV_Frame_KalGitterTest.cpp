// The grid lines frame and the empty cells frame of the calendar grid field.
#include "dialogs/fields/OPV_Frame_KalGitter.h"
#include "dialogs/fields/OPV_Frame_KalLeereZellen.h"

#include "../../controls/ExtDlgAnswers.h"
#include "../../props/FrameTestSupport.h"
#include "FeldFrameTestSupport.h"

#include "calfields/OPV_FeldKalender.h"
#include "controls/ColorStuff.h"
#include "controls/ExtDlg.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "dialogs/fields/KalZellFuellung.h"
#include "document/KalZellTeile.h"
#include "document/LineStuff.h"
#include "props/Frame_Fuellung3.h"
#include "shapes/Fuellungen.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Pairs a calendar field with the frame that edits it. Tests set up the field first and then call
// SetInfos, which loads the controls; from then on each edit is written straight into the field,
// and Geaendert counts the reports.
class FraKalGitterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChanged = Geaendert.Handler();
        Frame.resize(520, 700);
        Frame.show();
        // Qt gives keyboard focus only to widgets of the active window, and several tests type
        // into the edit fields.
        QApplication::setActiveWindow(&Frame);
    }
    // Declared before the frame so that it is destroyed after it; the frame keeps working on this
    // object once SetInfos has been called.
    TFeldKalender Feld {nullptr, 0, 0, nullptr};
    TFraKalGitter Frame;
    test::TFrameEventCount Geaendert;
};

// Unticking the horizontal lines disables their width, colour, head box and hand line; the
// stored values stay.
TEST_F(FraKalGitterTest, HorizontalBoxSwitchesItsPanel)
{
    Feld.HGitter().Anzeigen = true;
    Feld.HGitter().Dicke = 4.0f;
    Feld.HGitter().AlsHandLinie = true;
    Frame.SetInfos(&Feld);
    // Checks the enabled state before the click, so the disabled state afterwards is known to come
    // from the click.
    EXPECT_TRUE(Frame.IIHGSegmente->isEnabled());
    (Frame.CBHorzGitter)->click();
    EXPECT_FALSE(Feld.HGitter().Anzeigen);
    // The controls have different classes, so the list names their common base QWidget explicitly.
    for (QWidget *w : std::initializer_list<QWidget *> {Frame.FIHorzDicke, Frame.CBZeKopfGitter,
                                                        Frame.IIHGSegmente, Frame.FIHGAbweichung})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(Frame.CBHorzFarbe->Enabled());
    EXPECT_FLOAT_EQ(Feld.HGitter().Dicke, 4.0f);
    EXPECT_TRUE(Feld.HGitter().AlsHandLinie);
    // The vertical lines stay editable.
    EXPECT_TRUE(Frame.FIVertDicke->isEnabled());
    EXPECT_EQ(Geaendert.Count, 1);
}

// Millimetres in, tenths stored; the hand lines through their setters.
TEST_F(FraKalGitterTest, WidthsAndDeviationsAreStoredInTenths)
{
    // The hand line flags are set before loading so that the segment and deviation inputs are open
    // for typing.
    Feld.HGitter().AlsHandLinie = true;
    Feld.FRaAlsHandLinie = true;
    Frame.SetInfos(&Feld);
    test::Tippe(Frame.FIHorzDicke, QStringLiteral("0,3"));
    EXPECT_FLOAT_EQ(Feld.HGitter().Dicke, 3.0f);
    // 9,9 mm becomes 99 tenths, written with a decimal comma. The segment count below is a plain
    // number and is stored unscaled.
    test::Tippe(Frame.FIHGAbweichung, QStringLiteral("9,9"));
    EXPECT_FLOAT_EQ(Feld.HGitter().HandLinie.Delta(), 99.0f);
    test::Tippe(Frame.IIRaHLSegmente, QStringLiteral("17"));
    EXPECT_EQ(Feld.RaHandLinie().Segments(), 17);
    test::Tippe(Frame.FIRahmenDicke, QStringLiteral("1,2"));
    EXPECT_FLOAT_EQ(Feld.FRaDicke, 12.0f);
    // Four different values were typed, and each edit raised one report.
    EXPECT_EQ(Geaendert.Count, 4);
    // The count already stored changes nothing.
    test::Tippe(Frame.IIRaHLSegmente, QStringLiteral("17"));
    EXPECT_EQ(Geaendert.Count, 4);
}

// A gap of 0,0 mm is allowed; 10,1 mm is refused with the range message.
TEST_F(FraKalGitterTest, GapsAreCheckedAgainstTheirRange)
{
    // Starts from a gap that is not zero, so the 0,0 typed below is seen to be stored and not just
    // left over.
    Feld.SetZeAbstand(5.0f);
    Frame.SetInfos(&Feld);
    test::Tippe(Frame.FIZeAbstand, QStringLiteral("0,0"));
    EXPECT_FLOAT_EQ(Feld.ZeAbstand(), 0.0f);
    QString text;
    test::Answer(*Frame.MsgRangeError, [&](TExtDlgWindow &w) {
        text = w.ShownText;
        w.done(mrOk);
    });
    // 10,1 mm would be 101 tenths, just above the limit of 100. The refused value must not reach
    // the field, so the column gap keeps its initial 0.
    test::Tippe(Frame.FISpAbstand, QStringLiteral("10,1"));
    QApplication::processEvents();
    EXPECT_TRUE(text.contains(QStringLiteral("zwischen 0,0 und 10,0 liegen!")))
        << text.toStdString();
    EXPECT_FLOAT_EQ(Feld.SpAbstand(), 0.0f);
}

// The outer frame's panel enables everything inside when ticked again; the hand line still
// follows its own box.
TEST_F(FraKalGitterTest, FrameHandLineFollowsItsBoxAfterTheFrameComesBack)
{
    Feld.FRaZeigen = true;
    Feld.FRaAlsHandLinie = false;
    Frame.SetInfos(&Feld);
    // The frame is on but its hand line is off, so the segment count starts disabled. Switching
    // the frame off and on must bring back the width input without opening this one.
    EXPECT_FALSE(Frame.IIRaHLSegmente->isEnabled());
    (Frame.CBRahmen)->click();
    EXPECT_FALSE(Frame.FIRahmenDicke->isEnabled());
    (Frame.CBRahmen)->click();
    EXPECT_TRUE(Frame.FIRahmenDicke->isEnabled());
    EXPECT_FALSE(Frame.IIRaHLSegmente->isEnabled());
    (Frame.RBRahmenInnen)->click();
    EXPECT_FALSE(Feld.FRaKomplett);
    (Frame.CBRaHandLinie)->click();
    EXPECT_TRUE(Feld.FRaAlsHandLinie);
    EXPECT_TRUE(Frame.IIRaHLSegmente->isEnabled());
}

// Loading values beyond the ranges (a damaged file) shows them held and writes nothing.
TEST_F(FraKalGitterTest, LoadingWritesNothing)
{
    Feld.HGitter().Dicke = 0.0f;
    Feld.VGitter().HandLinie.SetSegments(50);
    Feld.FRaDicke = 90.0f;
    Feld.SetSpAbstand(200.0f);
    // Loading into a hidden frame is put off: SetInfos only marks it as needing an update, and
    // showing it fills the controls.
    Frame.hide();
    Frame.SetInfos(&Feld);
    EXPECT_TRUE(Frame.MustUpdate());
    Frame.show();
    // The input shows the stored 50 segments as 30, the top of its range, while the field keeps
    // 50. Merely opening a document therefore does not alter it.
    EXPECT_EQ(Frame.IIVGSegmente->Value(), 30);
    EXPECT_FLOAT_EQ(Feld.HGitter().Dicke, 0.0f);
    EXPECT_EQ(Feld.VGitter().HandLinie.Segments(), 50);
    EXPECT_FLOAT_EQ(Feld.FRaDicke, 90.0f);
    EXPECT_FLOAT_EQ(Feld.SpAbstand(), 200.0f);
    EXPECT_EQ(Geaendert.Count, 0);
}

// Same arrangement for the empty cells frame, except that it also resets the fill dialog hook
// after each test.
class FraKalLeereZellenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChanged = Geaendert.Handler();
        Frame.resize(420, 600);
        Frame.show();
    }
    // The hook is static and outlives the test, while the function set there refers to a local
    // variable of the test. GoogleTest runs TearDown even when an ASSERT ends the test early.
    void TearDown() override { TFraFuellung3::SetStandardDlgFuellungExecute(nullptr); }
    TFeldKalender Feld {nullptr, 0, 0, nullptr};
    TFraKalLeereZellen Frame;
    test::TFrameEventCount Geaendert;
};

// Empty cells offer the holiday too, with its own box and fill; the corner box writes its flag.
TEST_F(FraKalLeereZellenTest, HolidayIsOfferedWithItsOwnFill)
{
    TFillInfo *bearbeitet = nullptr;
    // Takes the place of the fill dialog: it notes which fill was handed over and returns true,
    // which the frame counts as a change.
    TFraFuellung3::SetStandardDlgFuellungExecute([&](TFillInfo &Fill, TLayoutBereich *) {
        bearbeitet = &Fill;
        return true;
    });
    Feld.FLZFuellen = true;
    Feld.LZFuellung().FuellArt = zfaWieAngegeben;
    Feld.FLZFuelleKopf = false;
    // The holiday fill starts switched off, so the click on its box has to turn it on.
    Feld.LZFuellung().FuellungFe().SetDoFill(false);
    Frame.SetInfos(&Feld);
    // findChild returns null if no child has this name and type, so the ASSERT stops the test
    // before the pointer is used.
    auto *fe = Frame.findChild<TMyCheckBox *>(QStringLiteral("CBLZFuellenFe"));
    ASSERT_NE(fe, nullptr);
    EXPECT_TRUE(fe->isVisible());
    EXPECT_EQ(fe->text(), QStringLiteral("Feiertag:"));
    EXPECT_NE(Frame.findChild<TOrvGroupBox *>(QStringLiteral("GBWieAngegeben")), nullptr);
    (fe)->click();
    EXPECT_TRUE(Feld.LZFuellung().FuellungFe().DoFill());
    auto *btn = Frame.findChild<QWidget *>(QStringLiteral("BtnLZFuellungFe"));
    ASSERT_NE(btn, nullptr);
    // A disabled button would ignore the click and the hook would not run, so this is settled
    // first.
    ASSERT_TRUE(btn->isEnabled());
    QTest::mouseClick(btn, Qt::LeftButton);
    // Comparing addresses proves that the dialog edits the field's own holiday fill, not a copy or
    // the fill of another part.
    EXPECT_EQ(bearbeitet, &Feld.LZFuellung().FuellungFe());
    (Frame.CBLZFuelleKopf)->click();
    EXPECT_TRUE(Feld.FLZFuelleKopf);
    (Frame.CPLZFuellen->CheckBox())->click();
    EXPECT_FALSE(Feld.FLZFuellen);
    EXPECT_FALSE(Frame.Fuellung->GBWieAngegeben->Enabled());
    // The holiday box, the accepted fill, the corner box and the panel's own box each count once.
    EXPECT_EQ(Geaendert.Count, 4);
}

} // namespace
} // namespace opv
