/*
 * Drives the frame that edits the columns of a family planner and checks both what it shows and
 * what it writes into the field. A test prepares the field's data, hands it over with SetInfos,
 * then acts through the mouse, the keyboard or the buttons. Edits go straight into the current
 * column, which is picked by its number in IIFPSpalte. OnChanged reports edits and OnSpalten the
 * new column count, so the tests count both to tell an edit from mere loading. The grid arithmetic
 * of PlanerGitterMass is also checked by itself, without a field.
 */
#include "dialogs/fields/OPV_Frame_KalPlaSpalten.h"

#include "../../props/FrameTestSupport.h"
#include "FeldFrameTestSupport.h"

#include "calfields/OPV_FeldKalender.h"
#include "controls/MyComboBox.h"
#include "controls/NumEdit.h"
#include "controls/NumInput.h"
#include "document/OPV_FamPlanerStuff.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

// SetUp fills the field but does not call SetInfos, so a test can still change the data before the
// frame loads it.
class FraKalPlaSpaltenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Frame.OnChanged = Geaendert.Handler();
        Frame.OnSpalten = [this](QObject *, int32_t Count) {
            Spalten.push_back(Count);
        };
        Feld.FKalenderType = ktFamPlaner;
        Feld.FamPlaInfos().SetCount(2);
        // The column width and row height give the grid its proportions. 300 x 100 fills the 240
        // pixel wide box at a scale of 0.8, giving 240 x 80, which leaves (160 - 80) / 2 = 40
        // pixels above.
        Feld.FamPlaInfos().FAktSpaWidth = 300;
        Feld.FamPlaInfos().FAktZeiHeight = 100;
        for (int32_t i = 0; i < 2; ++i) {
            TFamPlaSpalte &spalte = Feld.FamPlaInfos().Spalte(i);
            spalte.FUebText = QStringLiteral("S%1").arg(i + 1);
            // Both flags are needed for the placement panel to be enabled: the column must use a
            // group and the selected cell info must be shown.
            spalte.FVerwGruppe = true;
            spalte.ZellInfo(fpitFerien1).FAnzeigen = true;
        }
        Frame.resize(420, 900);
        Frame.show();
        QApplication::setActiveWindow(&Frame);
    }
    // Declared before Frame and so destroyed after it: the address given to SetInfos outlives the
    // frame.
    TFeldKalender Feld {nullptr, 0, 0, nullptr};
    TFraKalPlaSpalten Frame;
    test::TFrameEventCount Geaendert;
    std::vector<int32_t> Spalten;
};

// Box 240 x 160, cell 300 x 100, 7 x 3 units: units 34 x 26 pixels from (0, 40).
TEST_F(FraKalPlaSpaltenTest, ADragFromColumnFiveToTwoStoresTwoToFive)
{
    Frame.SetInfos(&Feld);
    ASSERT_TRUE(Frame.PnFPInfoLage->isEnabled());
    QWidget *gitter = Frame.PBFPGitter;
    test::Maus(gitter, QEvent::MouseButtonPress, {5 * 34 + 17, 40 + 13}, Qt::LeftButton);
    test::Maus(gitter, QEvent::MouseMove, {2 * 34 + 17, 40 + 2 * 26 + 13}, Qt::LeftButton);
    test::Maus(gitter, QEvent::MouseButtonRelease, {2 * 34 + 17, 40 + 2 * 26 + 13}, Qt::LeftButton);
    // A reference, so the second drag below is checked through it as well. The drag ran from right
    // to left, yet Left must be the smaller unit.
    const TRect &zelle = Feld.FamPlaInfos().Spalte(0).ZellInfo(fpitFerien1).FZelle;
    EXPECT_EQ(zelle.Left, 2);
    EXPECT_EQ(zelle.Right, 5);
    EXPECT_EQ(zelle.Top, 0);
    EXPECT_EQ(zelle.Bottom, 2);
    // Press, move and release together make one report.
    EXPECT_EQ(Geaendert.Count, 1);
    // Beyond the edges the selection stops at the first and last unit.
    test::Maus(gitter, QEvent::MouseButtonPress, {-30, 45}, Qt::LeftButton);
    // 239 / 34 gives 7 and (150 - 40) / 26 gives 4, both past the grid, so they are held to units
    // 6 and 2.
    test::Maus(gitter, QEvent::MouseMove, {239, 150}, Qt::LeftButton);
    test::Maus(gitter, QEvent::MouseButtonRelease, {239, 150}, Qt::LeftButton);
    EXPECT_EQ(zelle.Left, 0);
    EXPECT_EQ(zelle.Right, 6);
    EXPECT_EQ(zelle.Bottom, 2);
}

TEST_F(FraKalPlaSpaltenTest, ARightDragStoresNothing)
{
    Frame.SetInfos(&Feld);
    // A copy, not a reference: it has to keep the old values for the comparison after the drag.
    const TRect vorher = Feld.FamPlaInfos().Spalte(0).ZellInfo(fpitFerien1).FZelle;
    QWidget *gitter = Frame.PBFPGitter;
    test::Maus(gitter, QEvent::MouseButtonPress, {17, 53}, Qt::RightButton);
    // With the left button these points would select units 0 to 2 in both directions, since 100 /
    // 34 = 2 and (100 - 40) / 26 = 2.
    test::Maus(gitter, QEvent::MouseMove, {100, 100}, Qt::RightButton);
    test::Maus(gitter, QEvent::MouseButtonRelease, {100, 100}, Qt::RightButton);
    const TRect &zelle = Feld.FamPlaInfos().Spalte(0).ZellInfo(fpitFerien1).FZelle;
    EXPECT_EQ(zelle.Left, vorher.Left);
    EXPECT_EQ(zelle.Right, vorher.Right);
    EXPECT_EQ(Geaendert.Count, 0);
}

// A count of 0 from a file and a planner not painted yet (no column width) must neither divide
// by zero nor be written back by loading or painting.
TEST_F(FraKalPlaSpaltenTest, ZeroCountsAndAnUnpaintedPlannerDrawHeldAndWriteNothing)
{
    TFamPlaSpalte &spalte = Feld.FamPlaInfos().Spalte(0);
    spalte.FHorzEinheiten = 0;
    spalte.FVertEinheiten = 500;
    Feld.FamPlaInfos().FAktSpaWidth = 0;
    Feld.FamPlaInfos().FAktZeiHeight = std::numeric_limits<float>::quiet_NaN();
    Frame.SetInfos(&Feld);
    // The inputs show the counts held to 1 and 35, while the column itself keeps 0 and 500.
    EXPECT_EQ(Frame.IIFPInfoBreite->Value(), 1);
    EXPECT_EQ(Frame.IIFPInfoHoehe->Value(), 35);
    const QImage bild = Frame.PBFPGitter->grab().toImage();
    // A square cell: the outline is as high as the box, centred.
    EXPECT_EQ(QColor(bild.pixel(120, 0)), QColor(Qt::black));
    EXPECT_EQ(QColor(bild.pixel(20, 80)), QColor(Qt::white));
    // The square cell starts at x = 40 and has one column 160 pixels wide, so the click lands in
    // column (120 - 40) / 160 = 0.
    test::Maus(Frame.PBFPGitter, QEvent::MouseButtonPress, {120, 80}, Qt::LeftButton);
    test::Maus(Frame.PBFPGitter, QEvent::MouseButtonRelease, {120, 80}, Qt::LeftButton);
    EXPECT_EQ(spalte.FHorzEinheiten, 0);
    EXPECT_EQ(spalte.FVertEinheiten, 500);
    EXPECT_EQ(spalte.ZellInfo(fpitFerien1).FZelle.Left, 0);
    // Typing a width stores that count alone; the height stays 500 although the input shows 35.
    test::Tippe(Frame.IIFPInfoBreite, 3);
    EXPECT_EQ(spalte.FHorzEinheiten, 3);
    EXPECT_EQ(spalte.FVertEinheiten, 500);
}

TEST_F(FraKalPlaSpaltenTest, TheGridTableIsExact)
{
    // One row of the table: box size, cell size and unit counts go in, the grid's origin and unit
    // size come out.
    struct Fall
    {
        int32_t BoxB, BoxH;
        double B, H;
        int32_t HE, VE;
        int32_t Links, Oben, EB, EH;
    };
    // Unit sizes are whole pixels and the rest stays at the right and bottom: 240 / 7 gives 34, so
    // 238 of 240 pixels are used from x = 0. The row of zeros falls back to a square cell with a
    // single unit, 160 x 160 at x = (240 - 160) / 2 = 40.
    const Fall faelle[] = {
        {240, 160, 300, 100, 3, 2, 0, 40, 80, 40}, {240, 160, 300, 100, 7, 3, 0, 40, 34, 26},
        {240, 160, 0, 0, 0, 0, 40, 0, 160, 160},   {400, 300, 100, 100, 35, 35, 50, 0, 8, 8},
        {100, 100, 100, 100, 35, 35, 0, 0, 2, 2},
    };
    for (const Fall &f : faelle) {
        const TPlanerGitter g = PlanerGitterMass(f.BoxB, f.BoxH, f.B, f.H, f.HE, f.VE);
        EXPECT_EQ(g.Links, f.Links) << f.HE;
        EXPECT_EQ(g.Oben, f.Oben) << f.HE;
        EXPECT_EQ(g.EinhBreite, f.EB) << f.HE;
        EXPECT_EQ(g.EinhHoehe, f.EH) << f.HE;
    }
    // Even with units below a pixel the mouse maps into the grid.
    const TPlanerGitter klein = PlanerGitterMass(1, 1, 10, 10, 35, 35);
    // 1 / 35 would give a unit size of 0; the mapping then behaves as if a unit were one pixel and
    // holds the result to 0 to 34.
    EXPECT_EQ(klein.Einheit({5, 5}), QPoint(5, 5));
    EXPECT_EQ(klein.Einheit({500, -5}), QPoint(34, 0));
}

TEST_F(FraKalPlaSpaltenTest, TwoColumnsKeepTheirOwnGrids)
{
    Feld.FamPlaInfos().Spalte(0).FHorzEinheiten = 4;
    Feld.FamPlaInfos().Spalte(1).FHorzEinheiten = 9;
    Frame.SetInfos(&Feld);
    EXPECT_EQ(Frame.IIFPInfoBreite->Value(), 4);
    // Showing another column refills the inputs. That must neither copy the 4 into the second
    // column nor count as a change, which the return to column 1 and the final count prove.
    test::Tippe(Frame.IIFPSpalte, 2);
    EXPECT_EQ(Frame.IIFPInfoBreite->Value(), 9);
    EXPECT_EQ(Frame.EdtFPUebText->text(), QStringLiteral("S2"));
    test::Tippe(Frame.IIFPSpalte, 1);
    EXPECT_EQ(Frame.IIFPInfoBreite->Value(), 4);
    EXPECT_EQ(Geaendert.Count, 0);
}

TEST_F(FraKalPlaSpaltenTest, WithoutAGroupTheCellSettingsAreDisabled)
{
    Feld.FamPlaInfos().Spalte(0).FVerwGruppe = false;
    Frame.SetInfos(&Feld);
    EXPECT_FALSE(Frame.GBFPZellen->isEnabled());
    EXPECT_FALSE(Frame.CoBFPGruppe->isEnabled());
    // Switching the group on enables the placement too, because SetUp already marked the first
    // cell info as shown.
    Frame.CBFPGruppe->click();
    EXPECT_TRUE(Feld.FamPlaInfos().Spalte(0).FVerwGruppe);
    EXPECT_TRUE(Frame.GBFPZellen->isEnabled());
    EXPECT_TRUE(Frame.PnFPInfoLage->isEnabled());
    // Unticking the current cell info disables its placement at once.
    Frame.CLBFPInfoTypes->item(0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(Feld.FamPlaInfos().Spalte(0).ZellInfo(fpitFerien1).FAnzeigen);
    EXPECT_FALSE(Frame.PnFPInfoLage->isEnabled());
    // Ticking another item selects it first.
    Frame.CLBFPInfoTypes->item(3)->setCheckState(Qt::Checked);
    EXPECT_EQ(Frame.CLBFPInfoTypes->currentRow(), 3);
    EXPECT_TRUE(Feld.FamPlaInfos().Spalte(0).ZellInfo(fpitUrlaub2).FAnzeigen);
    EXPECT_TRUE(Frame.PnFPInfoLage->isEnabled());
    // One report each for the group, the unticked and the ticked item; the selection that comes
    // with the tick adds none.
    EXPECT_EQ(Geaendert.Count, 3);
}

TEST_F(FraKalPlaSpaltenTest, LoweringTheColumnCountShowsAColumnThatStillExists)
{
    Feld.FamPlaInfos().SetCount(4);
    Feld.FamPlaInfos().Spalte(2).FUebText = QStringLiteral("S3");
    Frame.SetInfos(&Feld);
    test::Tippe(Frame.IIFPSpalte, 4);
    // The field is shortened first and the frame told afterwards, so the frame must not touch its
    // former fourth column while updating.
    Feld.FamPlaInfos().SetCount(3);
    Frame.UpdateSpalten(3);
    EXPECT_EQ(Frame.IIFPSpalte->Value(), 3);
    EXPECT_EQ(Frame.AktFPSpalte(), &Feld.FamPlaInfos().Spalte(2));
    EXPECT_EQ(Frame.EdtFPUebText->text(), QStringLiteral("S3"));
    EXPECT_EQ(Geaendert.Count, 0);
    Frame.BtnSpalteEntfernen->click();
    EXPECT_EQ(Spalten, std::vector<int32_t> {2});
    EXPECT_EQ(Frame.EdtFPUebText->text(), QStringLiteral("S2"));
    // The new column takes the current number 2, so the former second column with "S2" moves up to
    // index 2.
    Frame.BtnSpalteEinfuegen->click();
    EXPECT_EQ(Spalten, (std::vector<int32_t> {2, 3}));
    EXPECT_EQ(Feld.FamPlaInfos().Spalte(2).FUebText, QStringLiteral("S2"));
}

TEST_F(FraKalPlaSpaltenTest, HeadingTextIsStoredAtOnceAndReportedBeforeTheNextField)
{
    TFeldKalender andere(nullptr, 0, 0, nullptr);
    andere.FamPlaInfos().SetCount(1);
    Frame.SetInfos(&Feld);
    QTest::keyClicks(Frame.EdtFPUebText, QStringLiteral("abcd"));
    EXPECT_EQ(Feld.FamPlaInfos().Spalte(0).FUebText, QStringLiteral("S1abcd"));
    EXPECT_EQ(Geaendert.Count, 0);
    EXPECT_TRUE(Frame.TimerText->isActive());
    // Loading another field makes the pending report first and stops the timer, and the typed text
    // must not end up in the new field.
    Frame.SetInfos(&andere);
    EXPECT_EQ(Geaendert.Count, 1);
    EXPECT_FALSE(Frame.TimerText->isActive());
    EXPECT_EQ(andere.FamPlaInfos().Spalte(0).FUebText, QString());
    QTest::keyClicks(Frame.EdtFPUebText, QStringLiteral("xy"));
    QTRY_COMPARE_WITH_TIMEOUT(Geaendert.Count, 2, 5000);
    EXPECT_EQ(andere.FamPlaInfos().Spalte(0).FUebText, QStringLiteral("xy"));
}

TEST_F(FraKalPlaSpaltenTest, AHiddenFrameLoadsWhenShown)
{
    Frame.hide();
    Frame.SetInfos(&Feld);
    // While hidden the frame has no current column and an empty group list; both are filled on
    // showing.
    EXPECT_EQ(Frame.AktFPSpalte(), nullptr);
    EXPECT_EQ(Frame.CoBFPGruppe->count(), 0);
    Frame.show();
    EXPECT_EQ(Frame.AktFPSpalte(), &Feld.FamPlaInfos().Spalte(0));
    EXPECT_GE(Frame.CoBFPGruppe->count(), 1);
}

} // namespace
} // namespace opv
