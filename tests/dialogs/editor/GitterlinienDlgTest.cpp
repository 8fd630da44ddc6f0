/*
 * Runs the grid dialog through a hook in place of the modal loop and checks how its fields depend
 * on each other and what reaches FGitter. A distance entered for one direction sets the limits of
 * the capture distance and the offset of that direction, and an offset outside its new limits is
 * pulled in. Values are millimetres in the fields and tenths in FGitter. Accepting stores them and
 * makes one undo entry; discarding leaves the grid and the undo list as they were.
 */
#include "dialogs/editor/GitterlinienDlg.h"

#include "EditorDlgTestSupport.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "document/Hilfslinien.h"
#include "editing/UndoRedoStuff.h"

#include <QCheckBox>

namespace opv {
namespace {

using test::Gib;
using test::Kind;

// Keeps the grid and the undo list alive across the dialog run, so that they can be read after
// Execute has returned.
class GitterlinienDlgTest : public ::testing::Test
{
protected:
    void SetUp() override { SetUndoRedo(&FUndo); }
    void TearDown() override
    {
        // The hook is static and FUndo goes away with the fixture, so neither may stay registered
        // after the test.
        TDlgGitterlinien::ShowModalHook = {};
        SetUndoRedo(nullptr);
    }
    bool Zeige(const std::function<void(TDlgGitterlinien &)> &Setze)
    {
        TDlgGitterlinien::ShowModalHook = [Setze](TDlgGitterlinien &Dialog) {
            Dialog.setResult(0);
            Setze(Dialog);
            // A result still at 0 means that Setze has not ended the dialog, which is then
            // accepted.
            if (Dialog.result() == 0)
                Dialog.BtnUebernehmen->click();
            return Dialog.result();
        };
        return TDlgGitterlinien::Execute(FGitter, 7);
    }

    TUndoRedo FUndo;
    TGitter FGitter {true};
};

// A distance in mm, the capture maximum and offset range that follow it.
struct TBereichsFall
{
    const char *Abstand;
    // Null for the raster distances, which have no capture field; FangMax is not looked at then.
    const char *Fang;
    const char *Versatz;
    double Wert;
    double FangMax;
    double VersatzMin;
    double VersatzMax;
};

TEST_F(GitterlinienDlgTest, DistancesSetTheRangesOfCaptureAndOffsetOfTheirDirection)
{
    // The capture maximum is half the distance, and the offset may reach the distance less 1 mm
    // either way. A distance of 3 gives 1.5 and -2 to 2; a distance of 1 gives 0.5 and leaves 0 as
    // the sole offset.
    const TBereichsFall faelle[] = {
        {"FIGitterX", "FIFangDeltaX", "FIGVersatzX", 10, 5, -9, 9},
        {"FIGitterY", "FIFangDeltaY", "FIGVersatzY", 3, 1.5, -2, 2},
        {"FIGitterX", "FIFangDeltaX", "FIGVersatzX", 50, 25, -49, 49},
        {"FIGitterY", "FIFangDeltaY", "FIGVersatzY", 1, 0.5, 0, 0},
        {"FIRasterX", nullptr, "FIRVersatzX", 4, 0, -3, 3},
        {"FIRasterY", nullptr, "FIRVersatzY", 10, 0, -9, 9},
        // Raster distances below 1 mm would give a range running backwards: the offset is 0.
        {"FIRasterX", nullptr, "FIRVersatzX", 0.5, 0, 0, 0},
        {"FIRasterY", nullptr, "FIRVersatzY", 0.1, 0, 0, 0},
        {"FIRasterY", nullptr, "FIRVersatzY", 1, 0, 0, 0},
    };
    // The cases run one after another in the same dialog, so the ranges have to grow as well as
    // shrink, as for FIGitterX from 10 to 50.
    Zeige([&](TDlgGitterlinien &D) {
        for (const TBereichsFall &fall : faelle) {
            SCOPED_TRACE(std::string(fall.Abstand) + " " + std::to_string(fall.Wert));
            Gib(D, fall.Abstand, fall.Wert);
            if (fall.Fang) {
                EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, fall.Fang)->Max(), fall.FangMax);
            }
            auto *versatz = Kind<TFloatInput>(D, fall.Versatz);
            EXPECT_DOUBLE_EQ(versatz->Min(), fall.VersatzMin);
            EXPECT_DOUBLE_EQ(versatz->Max(), fall.VersatzMax);
            // Without the limit at 0, a distance of 0.5 would give a minimum of 0.5 and a maximum
            // of -0.5.
            EXPECT_LE(versatz->Min(), versatz->Max());
        }
        D.BtnVerwerfen->click();
    });
}

TEST_F(GitterlinienDlgTest, AnOffsetBeyondAShrunkenRangeFollowsIntoIt)
{
    // 80 tenths are a raster of 8 mm, which allows offsets up to 7 mm, so the stored 60 tenths
    // show unchanged as 6.0.
    FGitter.FRasterX = 80;
    FGitter.FRVersatzX = 60;
    ASSERT_TRUE(Zeige([](TDlgGitterlinien &D) {
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIRVersatzX")->Value(), 6.0);
        // The range shrinks to 0 to 0 and the offset goes along without being entered itself. Both
        // then reach the grid on accepting: 0.5 mm as 5 tenths and the offset as 0.
        Gib(D, "FIRasterX", 0.5);
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIRVersatzX")->Value(), 0.0);
    }));
    EXPECT_FLOAT_EQ(FGitter.FRasterX, 5.0f);
    EXPECT_FLOAT_EQ(FGitter.FRVersatzX, 0.0f);
}

TEST_F(GitterlinienDlgTest, TakingOverRecordsTheOldGridAndStoresTenths)
{
    FGitter.FGitterX = 100;
    FGitter.FEinfangen = true;
    ASSERT_TRUE(Zeige([](TDlgGitterlinien &D) {
        EXPECT_EQ(D.windowTitle(), QStringLiteral("Gitterlinien bearbeiten:"));
        EXPECT_DOUBLE_EQ(Kind<TFloatInput>(D, "FIGitterX")->Value(), 10.0);
        EXPECT_TRUE(Kind<TOrvCheckPanel>(D, "CPEinfangen")->Checked());
        // The distance comes before the capture value because it sets that field's maximum: 12.5
        // allows up to 6.25, so 2.3 fits. The offset of -4 lies within the 9 mm that FIGitterX at
        // 10 mm permits.
        Gib(D, "FIGitterY", 12.5);
        Gib(D, "FIFangDeltaY", 2.3);
        Gib(D, "FIGVersatzX", -4);
        Kind<QCheckBox>(D, "CBeinrasten")->setChecked(true);
        Kind<QCheckBox>(D, "CBSichtbar")->setChecked(false);
    }));
    EXPECT_FLOAT_EQ(FGitter.FGitterY, 125.0f);
    EXPECT_FLOAT_EQ(FGitter.FFangDeltaY, 23.0f);
    EXPECT_FLOAT_EQ(FGitter.FGVersatzX, -40.0f);
    EXPECT_TRUE(FGitter.FEinrasten);
    EXPECT_FALSE(FGitter.FSichtbar);
    // Five edits and one accepted dialog make one entry.
    ASSERT_EQ(FUndo.UndoCount(), 1);
}

TEST_F(GitterlinienDlgTest, DiscardingChangesNothingAndRecordsNothing)
{
    FGitter.FGitterX = 100;
    EXPECT_FALSE(Zeige([](TDlgGitterlinien &D) {
        Gib(D, "FIGitterX", 30);
        Gib(D, "FIRasterY", 2);
        D.BtnVerwerfen->click();
    }));
    EXPECT_FLOAT_EQ(FGitter.FGitterX, 100.0f);
    // The test never sets this field: 50 is what the new grid started with, not the 20 tenths that
    // the entered 2 mm would have given.
    EXPECT_FLOAT_EQ(FGitter.FRasterY, 50.0f);
    EXPECT_EQ(FUndo.UndoCount(), 0);
}

} // namespace
} // namespace opv
