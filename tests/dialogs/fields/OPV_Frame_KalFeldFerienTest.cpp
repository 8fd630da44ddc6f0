/*
 * Drives the frame that edits the school holiday, vacation and other period settings of a calendar
 * field, using its real controls and a live field object. The tests load a field with SetInfos,
 * work the tick list, the colour controls or the grid, and read the result back from the field.
 * List row 0 stands for TagSchulFerien, which the field keeps apart; later rows are entries of
 * TagFerienInfos. Two counters tell ordinary changes from changes of the column and row counts, so
 * a test also sees which callback ran.
 */
#include "dialogs/fields/OPV_Frame_KalFeldFerien.h"

#include "KalFieldTestSupport.h"
#include "calendar/OPV_FerienUrlaub.h"
#include "calfields/OPV_FeldWochenKal.h"
#include "controls/ColorStuff.h"
#include "controls/NumInput.h"

#include "../../props/FrameTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Feld is declared before Frame and therefore outlives it; the frame goes on writing into the
// loaded field after SetInfos has returned.
class FraKalFeldFerienTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Feld.SetZelle(300, 100);
        Frame.OnChanged = [this](QObject *) {
            ++Changes;
        };
        Frame.OnEinhChanged = [this](QObject *) {
            ++EinhChanges;
        };
        // The frame has to be visible before a test loads a field: while hidden, SetInfos only
        // marks it for updating.
        Frame.show();
        QApplication::processEvents();
    }
    QListWidgetItem *Item(int I) const { return Frame.CLBTagFerien->item(I); }

    test::TTestKalender Feld;
    TFraKalFeldFerien Frame;
    int Changes = 0;
    int EinhChanges = 0;
};

TEST_F(FraKalFeldFerienTest, ElevenItemsTickedByTheSettings)
{
    const QStringList captions = {"Schulferien (Deutschl.)",
                                  "Schulferien",
                                  "sonstige Ferien",
                                  "Urlaub 1",
                                  "Urlaub 2",
                                  "Urlaub 3",
                                  "Urlaub 4",
                                  "Sonstiges 1",
                                  "Sonstiges 2",
                                  "Sonstiges 3",
                                  "Sonstiges 4"};
    // Count and captions are checked before any load, because the rows exist from construction and
    // SetInfos only sets their ticks.
    ASSERT_EQ(Frame.CLBTagFerien->count(), 11);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(Item(i)->text(), captions[i]);
    Feld.TagSchulFerien().FAnzeigen = true;
    Feld.TagFerienInfos().GetItems(ukSonst4).FAnzeigen = true;
    Frame.SetInfos(&Feld);
    EXPECT_EQ(Item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Item(10)->checkState(), Qt::Checked);
    EXPECT_EQ(Item(3)->checkState(), Qt::Unchecked);
    EXPECT_EQ(Frame.CLBTagFerien->currentRow(), 0);
    EXPECT_EQ(Changes + EinhChanges, 0);
}

// The second field gets its own cell for ukUrlaub2, the kind in row 4, so the grid can only show
// it if the kept row was reloaded from the new field.
TEST_F(FraKalFeldFerienTest, TheSelectedItemIsKeptForTheNextField)
{
    Frame.SetInfos(&Feld);
    Frame.CLBTagFerien->setCurrentRow(4);
    test::TTestKalender anderes;
    anderes.TagFerienInfos().GetItems(ukUrlaub2).FZelle = TRect {1, 1, 2, 2};
    Frame.SetInfos(&anderes);
    EXPECT_EQ(Frame.CLBTagFerien->currentRow(), 4);
    EXPECT_EQ(Frame.AktFerIndex(), 4);
    EXPECT_EQ(Frame.FraKalFeldLage->EinhSelected(), (TRect {1, 1, 2, 2}));
}

TEST_F(FraKalFeldFerienTest, AnUntickedItemShowsItsSettingsWithColourAndGridDisabled)
{
    TTagFerienInfo &urlaub = Feld.TagFerienInfos().GetItems(ukUrlaub1);
    urlaub.FFarbeEigen = true;
    urlaub.FFarbe = 0xFF112233u;
    Frame.SetInfos(&Feld);
    Frame.CLBTagFerien->setCurrentRow(3);
    EXPECT_TRUE(Frame.CBAndereFarbe->isChecked());
    EXPECT_EQ(Frame.CBFarbe->GPColor(), 0xFF112233u);
    EXPECT_FALSE(Frame.PnFarbe->isEnabled());
    EXPECT_FALSE(Frame.FraKalFeldLage->LageEnabled());

    // Ticking the row writes FAnzeigen and unlocks the colour panel and the grid at once, without
    // another SetInfos, and counts as one change.
    Item(3)->setCheckState(Qt::Checked);
    EXPECT_TRUE(urlaub.FAnzeigen);
    EXPECT_TRUE(Frame.PnFarbe->isEnabled());
    EXPECT_TRUE(Frame.CBFarbe->Enabled());
    EXPECT_TRUE(Frame.FraKalFeldLage->LageEnabled());
    EXPECT_EQ(Changes, 1);

    Frame.CBAndereFarbe->click();
    EXPECT_FALSE(urlaub.FFarbeEigen);
    EXPECT_FALSE(Frame.CBFarbe->Enabled());
    EXPECT_EQ(Changes, 2);
}

// No row is chosen here; the edits reach TagSchulFerien because row 0 is current after the first
// load.
TEST_F(FraKalFeldFerienTest, ColourAndPlacementGoIntoTheSelectedSetting)
{
    TTagFerienInfo &schul = Feld.TagSchulFerien();
    schul.FAnzeigen = true;
    schul.FFarbeEigen = true;
    Frame.SetInfos(&Feld);
    {
        test::TFrameColorAnswer antwort(0xFF00FF00u);
        Frame.CBFarbe->BtnClick();
    }
    EXPECT_EQ(schul.FFarbe, 0xFF00FF00u);
    // Only a lower bound is checked for the colour; the counter then restarts so that the drag can
    // be counted exactly.
    EXPECT_GE(Changes, 1);
    Changes = 0;
    // In complete-field mode too the holiday grid takes the mouse.
    Frame.FraKalFeldLage->SetKomplett(true);
    Frame.FraKalFeldLage->PBGitter->repaint();
    test::Ziehe(*Frame.FraKalFeldLage->PBGitter, test::EinheitMitte(*Frame.FraKalFeldLage, 5, 6),
                test::EinheitMitte(*Frame.FraKalFeldLage, 2, 6));
    // Dragging from column 5 back to column 2 in row 6 is stored in ascending order, left 2 and
    // right 5.
    EXPECT_EQ(schul.FZelle, (TRect {2, 6, 5, 6}));
    EXPECT_EQ(Changes, 1);
}

// Counts outside the inputs' range are only shown held, 0 as 1 and 99 as 35, while the field keeps
// its values until the user types.
TEST_F(FraKalFeldFerienTest, LoadingWritesNothingAndACountChangeWritesTheField)
{
    Feld.FHorzEinheiten = 0;
    Feld.FVertEinheiten = 99;
    Frame.SetInfos(&Feld);
    EXPECT_EQ(Frame.FraKalFeldLage->IISpalten->Value(), 1);
    EXPECT_EQ(Frame.FraKalFeldLage->IIZeilen->Value(), 35);
    EXPECT_EQ(Feld.FHorzEinheiten, 0);
    EXPECT_EQ(Feld.FVertEinheiten, 99);
    EXPECT_EQ(Changes + EinhChanges, 0);

    Feld.FHorzEinheiten = 3;
    Feld.FVertEinheiten = 2;
    Frame.UpdateEinheiten();
    // The grid takes input only for a ticked item.
    Item(0)->setCheckState(Qt::Checked);
    // Ticking the row was reported through OnChanged, so the counter is cleared to show that
    // typing a count goes to OnEinhChanged alone.
    Changes = 0;
    test::Tippe(*Frame.FraKalFeldLage->IIZeilen, QStringLiteral("4"));
    EXPECT_EQ(Feld.FHorzEinheiten, 3);
    EXPECT_EQ(Feld.FVertEinheiten, 4);
    EXPECT_EQ(EinhChanges, 1);
    EXPECT_EQ(Changes, 0);
}

TEST_F(FraKalFeldFerienTest, AHiddenFrameLoadsWhenShown)
{
    TFraKalFeldFerien versteckt;
    Feld.TagSchulFerien().FAnzeigen = true;
    versteckt.SetInfos(&Feld);
    EXPECT_TRUE(versteckt.MustUpdate());
    EXPECT_EQ(versteckt.CLBTagFerien->item(0)->checkState(), Qt::Unchecked);
    // The pending load runs inside show() itself, so the tick is there without processing events
    // first.
    versteckt.show();
    EXPECT_FALSE(versteckt.MustUpdate());
    EXPECT_EQ(versteckt.CLBTagFerien->item(0)->checkState(), Qt::Checked);
}

TEST_F(FraKalFeldFerienTest, AWeekCalendarRowKeepsItsOwnSettingsAndCounts)
{
    TFeldWochenKal woche(nullptr, nullptr, 0, 0);
    Frame.InitFrame(kfttFerienUnten, QStringLiteral("Datumsfeld"));
    woche.FDatUInhalte.FHorzEinheiten = 4;
    woche.FDatUInhalte.SchulFerien().FAnzeigen = true;
    Frame.SetInfos(&woche, &woche.FDatUInhalte);
    EXPECT_EQ(Item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(Frame.FraKalFeldLage->IISpalten->Value(), 4);
    EXPECT_TRUE(Frame.FraKalFeldLage->LbFormat->text().contains(QStringLiteral("Datumsfeld")));
    // Row 2 is ukFerien2. The write must land in the lower row passed to SetInfos and leave the
    // upper row's settings alone.
    Item(2)->setCheckState(Qt::Checked);
    EXPECT_TRUE(woche.FDatUInhalte.FerienInfos().GetItems(ukFerien2).FAnzeigen);
    EXPECT_FALSE(woche.FDatOInhalte.FerienInfos().GetItems(ukFerien2).FAnzeigen);
}

} // namespace
} // namespace opv
