/*
 * Tests the random draw TanzZufallswert on its own and then the frame that edits lists of
 * character rotations and offsets. The fixture binds the frame to a TSchriftInfo, and some tests
 * rebind it to a TFeldGrafikText or a second TSchriftInfo. They press buttons, type or drag, then
 * compare the stored list with the grid, the inputs and the number of change events. A test that
 * alters the lists behind the frame's back must call SetInfos again before it uses the frame.
 */
#include "props/Frame_TanzendeZeichen.h"
#include "FrameTestSupport.h"

#include "base/Clock.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/NumInput.h"
#include "controls/OrvPanel.h"
#include "fields/FeldGrafikText.h"
#include "text/SchriftInfo.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace opv;
using namespace opv::test;

namespace {

// Tenths are what the draw makes: a value is a multiple of 0.1 when ten times it is whole.
bool TanzIstZehntel(float Wert)
{
    // A tenth such as 0.3 has no exact float, so ten times it can miss 3 slightly. The tolerance
    // absorbs that, while 0.25 gives 2.5 and is still rejected.
    return std::fabs(Wert * 10 - std::nearbyint(Wert * 10)) < 1e-3f;
}

struct TanzFixture : ::testing::Test
{
    void SetUp() override
    {
        // A fixed seed makes the draws behind the random buttons start from a known state in every
        // test.
        TRandom::SetSeed(4711);
        schrift.FCharRotate = true;
        schrift.FCharOffset = true;
        schrift.FCharRotates = {-5, 5};
        schrift.FCharOffsets = {{1, 2}, {-1, -2}};
        frame = new TFraTanzendeZeichen(&window);
        // A second input for the focus to go to; Leave() uses it to end an edit in the frame.
        anderes = new QLineEdit(&window);
        anderes->move(0, frame->height() + 4);
        window.resize(frame->width(), frame->height() + 40);
        frame->SetInfos(&schrift);
        frame->OnChangeZeichen = changes.Handler();
        window.show();
        // Type() and Leave() depend on focus changes, which Qt delivers to widgets of the active
        // window.
        QApplication::setActiveWindow(&window);
    }

    template<class T> T *Child(const char *Name)
    {
        auto *child = frame->findChild<T *>(QLatin1String(Name));
        // EXPECT rather than ASSERT, because the fatal form cannot be used in a function that
        // returns a value. The name in the message tells which child was not found.
        EXPECT_NE(child, nullptr) << Name;
        return child;
    }
    void Click(const char *Button)
    {
        QTest::mouseClick(Child<TImgSpeedBtn>(Button), Qt::LeftButton);
    }
    // Replaces the whole content of an input but leaves the edit open: the focus stays and no
    // Return is sent. The value reaches the list only after Leave() or a rebinding.
    void Type(const char *Input, const QString &Text)
    {
        QLineEdit *edit = Child<TFloatInput>(Input)->Edit();
        edit->setFocus(Qt::TabFocusReason);
        edit->selectAll();
        QTest::keyClicks(edit, Text);
    }
    void Leave()
    {
        anderes->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }

    QWidget window;
    TFraTanzendeZeichen *frame = nullptr;
    QLineEdit *anderes = nullptr;
    TSchriftInfo schrift;
    TFrameEventCount changes;
};

} // namespace

TEST(TanzZufallswert, DrawsTenthsFromMinusTheMaximumUpToATenthBelowIt)
{
    TRandom::SetSeed(1);
    std::set<int> gesehen;
    // With 50 possible results, 2000 draws give about 40 of each, so a reachable value is very
    // unlikely to be missing from the set.
    for (int i = 0; i < 2000; ++i) {
        const float wert = TanzZufallswert(2.5f);
        ASSERT_GE(wert, -2.5f - 1e-5f);
        ASSERT_LE(wert, 2.4f + 1e-5f);
        ASSERT_TRUE(TanzIstZehntel(wert)) << wert;
        // Stored as whole tenths, so that float noise cannot split one value into two set entries:
        // -2.5 becomes -25 and 2.4 becomes 24.
        gesehen.insert(int(std::nearbyint(wert * 10)));
    }
    // All 50 tenths from -25 to 24 come up, and nothing else.
    EXPECT_EQ(gesehen.size(), 50u);
    EXPECT_EQ(*gesehen.begin(), -25);
    EXPECT_EQ(*gesehen.rbegin(), 24);
}

TEST(TanzZufallswert, AMaximumThatLeavesNothingToDrawGivesZero)
{
    // Maxima such as these come only from damaged files; each drew -m (or worse) before.
    const float maxima[] = {0.0f,
                            0.02f,
                            -1.0f,
                            -25.0f,
                            std::numeric_limits<float>::quiet_NaN(),
                            -std::numeric_limits<float>::infinity()};
    // Each maximum is drawn from repeatedly because a single zero could be chance. NaN is in the
    // list because every ordering comparison with it is false, so a plain test for "not above
    // zero" would let it through.
    for (const float m : maxima)
        for (int i = 0; i < 20; ++i)
            EXPECT_EQ(TanzZufallswert(m), 0.0f) << m;
}

TEST_F(TanzFixture, LoadingShowsTheListsAndRaisesNothing)
{
    EXPECT_EQ(changes.Count, 0);
    EXPECT_TRUE(frame->CPRotate->Checked());
    EXPECT_EQ(frame->DGRotates->ColCount(), 2);
    EXPECT_EQ(frame->DGRotates->Col(), 0);
    EXPECT_DOUBLE_EQ(frame->FIAktRotate->Value(), -5);
    EXPECT_EQ(frame->DGOffsets->ColCount(), 2);
    EXPECT_DOUBLE_EQ(frame->FIAktOffsetX->Value(), 1);
    EXPECT_DOUBLE_EQ(frame->FIAktOffsetY->Value(), 2);
    // Nothing in the fixture sets the maximum, so 10 is the value a new TSchriftInfo starts with.
    EXPECT_DOUBLE_EQ(frame->FIMaxRotate->Value(), 10);
    // Row heights: the rotation row leaves room for the scroll bar, the offset rows share 64.
    const int32_t pfeil = TDrawGrid::ScrollArrowHeight();
    EXPECT_EQ(frame->DGRotates->RowHeight(0), 40 - pfeil);
    // With an arrow height of 16, for example, the rotation row is 40 - 16 = 24 high and each
    // offset row (64 - 16) / 2 = 24.
    EXPECT_EQ(frame->DGOffsets->RowHeight(1), (64 - pfeil) / 2);
}

TEST_F(TanzFixture, AppendingAnOffsetShowsItsBothHalves)
{
    Click("BtnOffAdd");
    ASSERT_EQ(schrift.FCharOffsets.size(), 3u);
    EXPECT_EQ(frame->DGOffsets->ColCount(), 3);
    EXPECT_EQ(frame->DGOffsets->Col(), 2);
    // The appended offset is random, so it is read back from the list and the two inputs are
    // compared with it instead of with fixed numbers.
    const TGPPointF neu = schrift.FCharOffsets[2];
    EXPECT_FLOAT_EQ(float(frame->FIAktOffsetX->Value()), neu.X);
    EXPECT_FLOAT_EQ(float(frame->FIAktOffsetY->Value()), neu.Y);
    EXPECT_EQ(changes.Count, 1);
}

TEST_F(TanzFixture, AMaximumRotationOfZeroMakesEveryRandomRotationZero)
{
    // None of the starting values is zero, so the zeros found below can only come from the button.
    schrift.FCharRotates = {3, -4, 7, 1};
    schrift.FCharMaxRotate = 0;
    frame->SetInfos(&schrift);
    Click("BtnRotZufall");
    for (const float wert : schrift.FCharRotates)
        EXPECT_EQ(wert, 0.0f);
    EXPECT_EQ(changes.Count, 1);
}

TEST_F(TanzFixture, RandomRotationsOfAMaximumOfTwoAndAHalfAreTenthsWithinIt)
{
    schrift.FCharMaxRotate = 2.5f;
    // All 40 values start at 20, far outside the maximum of 2.5, so any entry the button skipped
    // would fail the range check.
    schrift.FCharRotates.assign(40, 20.0f);
    frame->SetInfos(&schrift);
    Click("BtnRotZufall");
    for (const float wert : schrift.FCharRotates) {
        EXPECT_GE(wert, -2.5f - 1e-5f);
        EXPECT_LE(wert, 2.4f + 1e-5f);
        EXPECT_TRUE(TanzIstZehntel(wert)) << wert;
    }
}

TEST_F(TanzFixture, AStoredMaximumBelowATwentiethDrawsZeroInTheFrame)
{
    // A damaged file: negative and tiny maxima give no room to draw from.
    schrift.FCharMaxRotate = -3;
    schrift.FCharMaxOffsetX = 0.01f;
    schrift.FCharMaxOffsetY = std::numeric_limits<float>::quiet_NaN();
    frame->SetInfos(&schrift);
    Click("BtnRotZufall");
    Click("BtnOffZufall");
    // Appending draws a value too, so the new third offset must be zero like the two that were
    // refilled.
    Click("BtnOffAdd");
    for (const float wert : schrift.FCharRotates)
        EXPECT_EQ(wert, 0.0f);
    for (const TGPPointF &wert : schrift.FCharOffsets) {
        EXPECT_EQ(wert.X, 0.0f);
        EXPECT_EQ(wert.Y, 0.0f);
    }
    // Held to the range in the input, the stored maximum stays as it was until edited.
    EXPECT_DOUBLE_EQ(frame->FIMaxRotate->Value(), 0);
    EXPECT_EQ(schrift.FCharMaxRotate, -3.0f);
}

TEST_F(TanzFixture, DeletingIsImpossibleWithOneValueLeft)
{
    EXPECT_TRUE(frame->BtnRotDelete->isEnabled());
    // Loading made column 0 current, so -5 is removed and the 5 behind it becomes both the only
    // and the current value.
    Click("BtnRotDelete");
    ASSERT_EQ(schrift.FCharRotates.size(), 1u);
    EXPECT_FLOAT_EQ(schrift.FCharRotates[0], 5);
    EXPECT_DOUBLE_EQ(frame->FIAktRotate->Value(), 5);
    EXPECT_FALSE(frame->BtnRotDelete->isEnabled());
    // The button is disabled by now, so this click must change neither the list nor the count of
    // one.
    Click("BtnRotDelete");
    EXPECT_EQ(schrift.FCharRotates.size(), 1u);
    EXPECT_EQ(changes.Count, 1);
    // Unchecking the panel disables the button whatever the list holds.
    schrift.FCharOffsets.resize(5);
    // Five offsets rule out the "only one value left" reason, so the button can only become
    // disabled through the check box.
    frame->SetInfos(&schrift);
    EXPECT_TRUE(frame->BtnOffDelete->isEnabled());
    // The click goes 6 pixels from the left edge, onto the box itself, rather than to the middle
    // of the widget, where QTest would click by default.
    QTest::mouseClick(frame->CPOffset->CheckBox(), Qt::LeftButton, {},
                      QPoint(6, frame->CPOffset->CheckBox()->height() / 2));
    EXPECT_FALSE(schrift.FCharOffset);
    EXPECT_FALSE(frame->BtnOffDelete->isEnabled());
}

TEST_F(TanzFixture, CountEqualsCharactersKeepsTheValuesAndAddsRandomOnes)
{
    // The list holds two values and the text is said to have six characters, so the two are kept
    // and four are drawn.
    frame->OnGetCharCount = [](QObject *) {
        return 6;
    };
    Click("BtnRotAnzahl");
    ASSERT_EQ(schrift.FCharRotates.size(), 6u);
    EXPECT_FLOAT_EQ(schrift.FCharRotates[0], -5);
    EXPECT_FLOAT_EQ(schrift.FCharRotates[1], 5);
    for (size_t i = 2; i < 6; ++i) {
        EXPECT_GE(schrift.FCharRotates[i], -10.0f);
        // Strictly below the maximum: the draw stops a tenth short of it, at 9.9 for a maximum of
        // 10.
        EXPECT_LT(schrift.FCharRotates[i], 10.0f);
    }
    EXPECT_EQ(frame->DGRotates->ColCount(), 6);
    Click("BtnOffAnzahl");
    EXPECT_EQ(schrift.FCharOffsets.size(), 6u);
    EXPECT_FLOAT_EQ(schrift.FCharOffsets[1].Y, -2);
    EXPECT_EQ(changes.Count, 2);
    // The same length again changes nothing and announces nothing.
    Click("BtnRotAnzahl");
    // Still two, one from each list's button before; the third click found six values for six
    // characters.
    EXPECT_EQ(changes.Count, 2);
    // Without a provider the text counts four characters.
    frame->OnGetCharCount = nullptr;
    Click("BtnRotAnzahl");
    // A longer list is cut as well: six values become four.
    EXPECT_EQ(schrift.FCharRotates.size(), 4u);
}

TEST_F(TanzFixture, EmptyListsFromAFileHaveNoCurrentValueAndNothingToDelete)
{
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    feld.SetCharRotate(true);
    feld.SetCharOffset(true);
    feld.SetCharRotates({});
    feld.SetCharOffsets({});
    frame->SetInfos(&feld);
    // -1 stands for no current column, which is why the inputs and delete buttons checked next
    // must be disabled.
    EXPECT_EQ(frame->DGRotates->Col(), -1);
    EXPECT_EQ(frame->DGOffsets->Col(), -1);
    EXPECT_FALSE(frame->BtnRotDelete->isEnabled());
    EXPECT_FALSE(frame->BtnOffDelete->isEnabled());
    EXPECT_FALSE(frame->FIAktRotate->isEnabled());
    EXPECT_FALSE(frame->FIAktOffsetX->isEnabled());
    // Inserting starts the list and makes its value the current one.
    Click("BtnRotInsert");
    Click("BtnOffInsert");
    EXPECT_EQ(feld.CharRotates().size(), 1u);
    EXPECT_EQ(feld.CharOffsets().size(), 1u);
    EXPECT_EQ(frame->DGRotates->Col(), 0);
    EXPECT_TRUE(frame->FIAktRotate->isEnabled());
    EXPECT_TRUE(frame->FIAktOffsetY->isEnabled());
    // The list now holds exactly one value, and the last one cannot be deleted.
    EXPECT_FALSE(frame->BtnRotDelete->isEnabled());
    // Releases feld before it goes out of scope, since the frame belongs to the fixture's window
    // and lives on. The cast selects the overload, as a bare nullptr would fit either pointer
    // type.
    frame->SetInfos(static_cast<TSchriftInfo *>(nullptr));
}

TEST_F(TanzFixture, AGraphicTextFieldKeepsItsOwnLists)
{
    TFeldGrafikText feld(nullptr, nullptr, 0, 0);
    feld.SetCharRotate(true);
    feld.SetCharRotates({1, 2, 3});
    frame->SetInfos(&feld);
    // Info() gives the bound TSchriftInfo, so it is null while a field is bound.
    EXPECT_EQ(frame->Info(), nullptr);
    EXPECT_EQ(frame->DGRotates->ColCount(), 3);
    // Typing changes the value of the current column, so choosing column 2 sends -7 to the third
    // entry. The fixture's own list must stay untouched.
    frame->DGRotates->SetCol(2);
    Type("FIAktRotate", QStringLiteral("-7"));
    Leave();
    EXPECT_FLOAT_EQ(feld.CharRotates()[2], -7);
    EXPECT_FLOAT_EQ(schrift.FCharRotates[1], 5);
    EXPECT_EQ(changes.Count, 1);
    frame->SetInfos(static_cast<TSchriftInfo *>(nullptr));
}

TEST_F(TanzFixture, ATypedValueGoesToTheListsItWasTypedForBeforeRebinding)
{
    TSchriftInfo andere;
    andere.FCharRotates = {0, 0};
    TFrameEventCount inputs;
    frame->OnChangeInput = inputs.Handler();
    // The edit is left open on purpose: typing raises OnChangeInput, while the list change is only
    // announced once the value is taken over.
    Type("FIAktRotate", QStringLiteral("12"));
    EXPECT_GT(inputs.Count, 0);
    EXPECT_EQ(changes.Count, 0);
    // Rebinding must finish the open edit against the old lists first. Otherwise the 12 would be
    // lost or end up in andere.
    frame->SetInfos(&andere);
    EXPECT_FLOAT_EQ(schrift.FCharRotates[0], 12);
    EXPECT_EQ(changes.Count, 1);
    // Leaving the input later takes nothing into the new lists.
    Leave();
    EXPECT_FLOAT_EQ(andere.FCharRotates[0], 0);
    EXPECT_EQ(changes.Count, 1);
}

TEST_F(TanzFixture, DraggingAValueOntoAnotherColumnMovesIt)
{
    schrift.FCharRotates = {1, 2, 3, 4};
    frame->SetInfos(&schrift);
    TDrawGrid *grid = frame->DGRotates;
    const QPoint von = grid->CellRect(0, 0).center();
    // CellRect takes the column first, then the row, so this is the third column of the only row.
    const QPoint nach = grid->CellRect(2, 0).center();
    QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, von);
    QTest::mouseMove(grid->viewport(), nach);
    QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, nach);
    // The dragged 1 is taken out of column 0 and put in at column 2, so 2 and 3 each move one
    // place left and 4 stays. The current column follows the value.
    EXPECT_EQ(schrift.FCharRotates, (std::vector<float> {2, 3, 1, 4}));
    EXPECT_EQ(grid->Col(), 2);
    EXPECT_DOUBLE_EQ(frame->FIAktRotate->Value(), 1);
    EXPECT_EQ(changes.Count, 1);
}
