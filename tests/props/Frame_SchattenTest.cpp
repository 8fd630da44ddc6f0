/*
 * Checks that the shadow frame TFraSchatten and a TFeldSchatten stay in step. SetInfos loads the
 * settings into the controls, and clicks, typed text and list choices on those controls write back
 * into the same object. A TFrameEventCount hooked to OnChange shows that one user action raises
 * one event, while loading raises none. Tests of user actions start from SchattenFixture, which
 * shows the frame with a hard shadow already set. A parameterised test walks through the shadow
 * kinds and the groups each one enables.
 */
#include "props/Frame_Schatten.h"
#include "FrameTestSupport.h"

#include "controls/ColorStuff.h"
#include "controls/ImgButtons.h"
#include "controls/MyComboBox.h"
#include "controls/NumInput.h"
#include "controls/OrvControls.h"
#include "controls/OrvPanel.h"
#include "document/FeldSchatten.h"
#include "support/MouseEvents.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// Member order matters: schatten is declared before frame, so the settings outlive the frame that
// writes into them.
struct SchattenFixture
{
    SchattenFixture()
    {
        schatten.FSchattenArt = saSchatten;
        schatten.FSchattenRichtung = sdTopLeft;
        schatten.FBreite = 35;
        schatten.FHarterSchatten = true;
        schatten.FGluehFarbe = 0x80FF0000u;
        frame.SetInfos(&schatten);
        // Hooked up after SetInfos, so the count begins with the first action of the test itself.
        frame.OnChange = changes.Handler();
        frame.show();
    }

    // Looks a control up by its Qt object name, so a test can loop over a table of names. T can't
    // be deduced from the argument and has to be given by the caller.
    template<class T> T *Find(const char *Name)
    {
        auto *found = frame.findChild<T *>(QLatin1String(Name));
        EXPECT_NE(found, nullptr) << Name;
        return found;
    }

    TFeldSchatten schatten;
    TFraSchatten frame;
    TFrameEventCount changes;
};

} // namespace

TEST(FraSchatten, LoadingShowsTheShadowAndRaisesNothing)
{
    TFeldSchatten schatten;
    schatten.FSchattenArt = saVerlauf;
    schatten.FSchattenRichtung = sdBottomLeft;
    schatten.FBreite = 5;
    schatten.FVerlaufFarbe = 0x8000FF00u;
    TFraSchatten frame;
    TFrameEventCount changes;
    // The handler is set before SetInfos here, otherwise an event raised by loading would go
    // unnoticed.
    frame.OnChange = changes.Handler();
    frame.SetInfos(&schatten);
    EXPECT_EQ(changes.Count, 0);
    EXPECT_EQ(frame.CBSchattenArt->ItemIndex(), 3);
    // Widths are stored in tenths of the shown unit: 5 appears as 0.5.
    EXPECT_EQ(frame.FIBreite->Value(), 0.5);
    EXPECT_TRUE(frame.BtnSchattenUL->Down());
    EXPECT_FALSE(frame.BtnSchattenUR->Down());
    // The whole ARGB value is compared, so the half-transparent alpha 0x80 has to survive loading.
    EXPECT_EQ(frame.CBVerlaufFarbe->GPColor(), 0x8000FF00u);
    EXPECT_FALSE(frame.CBHarterSchatten->Checked());
    // Loading wrote nothing either.
    EXPECT_EQ(schatten.FBreite, 5.0f);
    EXPECT_EQ(schatten.FSchattenArt, saVerlauf);
}

TEST(FraSchatten, ListsTheKindsInTheirOrder)
{
    TFraSchatten frame;
    ASSERT_EQ(frame.CBSchattenArt->count(), 4);
    EXPECT_EQ(frame.CBSchattenArt->itemText(0),
              QStringLiteral("Kein Schatten oder sonstiger Effekt"));
    EXPECT_EQ(frame.CBSchattenArt->itemText(1), QStringLiteral("Schatten"));
    EXPECT_EQ(frame.CBSchattenArt->itemText(2), QStringLiteral("Glüh-Effekt"));
    // The trailing blank belongs to the expected text. The row numbers checked here are the ones
    // the kind test passes as Index.
    EXPECT_EQ(frame.CBSchattenArt->itemText(3), QStringLiteral("Farbverlauf zu Transparent "));
    EXPECT_LE(frame.width(), 400);
}

// Index is the row in CBSchattenArt and Art the value it must store. Outer is the state of
// GBSchattenArt and the width input; the remaining flags are the states of the groups for the
// single kinds.
struct SchattenKindCase
{
    int Index;
    TSchattenArt Art;
    bool Outer, Schatten, Gluehen, Verlauf;
};

class FraSchattenKind : public ::testing::TestWithParam<SchattenKindCase>
{
};

TEST_P(FraSchattenKind, ChoosingAKindEnablesOnlyItsGroup)
{
    const SchattenKindCase &c = GetParam();
    SchattenFixture f;
    // The fixture already shows saSchatten, so the case with Index 1 chooses the current entry
    // again and still expects one change.
    ChooseFrameEntry(*f.frame.CBSchattenArt, c.Index);
    EXPECT_EQ(f.schatten.FSchattenArt, c.Art);
    EXPECT_EQ(f.changes.Count, 1);
    EXPECT_EQ(f.frame.GBSchattenArt->Enabled(), c.Outer);
    EXPECT_EQ(f.frame.FIBreite->isEnabled(), c.Outer);
    EXPECT_EQ(f.frame.GBSchatten->Enabled(), c.Schatten);
    // Qt's isEnabled() and the control's own Enabled() are separate states. Both must be on when
    // the shadow group is on; when it is off, either one being off is enough.
    EXPECT_EQ(f.frame.CBSchattenFarbe->isEnabled() && f.frame.CBSchattenFarbe->Enabled(),
              c.Schatten);
    EXPECT_EQ(f.frame.BtnSchattenOR->isEnabled(), c.Schatten);
    EXPECT_EQ(f.frame.GBGluehen->Enabled(), c.Gluehen);
    EXPECT_EQ(f.frame.CBGluehFarbe->Enabled(), c.Gluehen);
    EXPECT_EQ(f.frame.GBVerlauf->Enabled(), c.Verlauf);
    EXPECT_EQ(f.frame.CBVerlaufFarbe->Enabled(), c.Verlauf);
    // The kind stays choosable whatever is chosen.
    EXPECT_TRUE(f.frame.CBSchattenArt->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds,
    FraSchattenKind,
    ::testing::Values(SchattenKindCase {0, saKeine, false, false, false, false},
                      SchattenKindCase {1, saSchatten, true, true, false, false},
                      SchattenKindCase {2, saGluehen, true, false, true, false},
                      SchattenKindCase {3, saVerlauf, true, false, false, true}));

TEST(FraSchatten, WidthIsStoredInTenths)
{
    SchattenFixture f;
    f.frame.FIBreite->Edit()->setFocus();
    f.frame.FIBreite->Edit()->selectAll();
    // Typed with a decimal comma over the selected old value of 3,5. Return commits the entry, so
    // three keystrokes give one change and 0,5 is stored as 5.
    QTest::keyClicks(f.frame.FIBreite->Edit(), QStringLiteral("0,5"));
    QTest::keyClick(f.frame.FIBreite->Edit(), Qt::Key_Return);
    EXPECT_EQ(f.schatten.FBreite, 5.0f);
    EXPECT_EQ(f.changes.Count, 1);
}

TEST(FraSchatten, DirectionButtonsAndHardShadowWriteThrough)
{
    SchattenFixture f;
    // The fixture starts at sdTopLeft, so that direction comes last. This way each click really
    // changes the stored direction, and a button that did nothing would be caught.
    const std::pair<const char *, TGPShadowDirection> buttons[] = {{"BtnSchattenUR", sdBottomRight},
                                                                   {"BtnSchattenUL", sdBottomLeft},
                                                                   {"BtnSchattenOR", sdTopRight},
                                                                   {"BtnSchattenOL", sdTopLeft}};
    int expected = 0;
    for (const auto &[name, direction] : buttons) {
        auto *button = f.Find<TImgSpeedBtn>(name);
        ClickAt(*button, button->rect().center());
        EXPECT_EQ(f.schatten.FSchattenRichtung, direction) << name;
        EXPECT_TRUE(button->Down()) << name;
        EXPECT_EQ(f.changes.Count, ++expected) << name;
    }
    // The fixture loads FHarterSchatten as true, so one click has to clear it. That makes five
    // changes in total after the four direction buttons.
    f.frame.CBHarterSchatten->click();
    EXPECT_FALSE(f.schatten.FHarterSchatten);
    EXPECT_EQ(f.changes.Count, expected + 1);
}

TEST(FraSchatten, ColourButtonTakesTheDialogsColour)
{
    SchattenFixture f;
    // Has to exist before BtnClick, because it supplies the colour for the dialog that the button
    // opens.
    TFrameColorAnswer answer(0xFF102030u);
    f.frame.CBSchattenFarbe->BtnClick();
    // Masks the alpha byte out and compares red, green and blue alone: 0xFF102030 becomes
    // 0x00102030. The next check then ties the control to the full stored value, alpha included.
    EXPECT_EQ(f.schatten.FSchattenFarbe & 0x00FFFFFFu, 0x00102030u);
    EXPECT_EQ(f.frame.CBSchattenFarbe->GPColor(), f.schatten.FSchattenFarbe);
    EXPECT_EQ(f.changes.Count, 1);
    // The other colours stay.
    EXPECT_EQ(f.schatten.FGluehFarbe, 0x80FF0000u);
}

TEST(FraSchatten, OuterGroupSwitchedBackOnRestoresOnlyTheKindsGroup)
{
    SchattenFixture f;
    ChooseFrameEntry(*f.frame.CBSchattenArt, 2);
    // Entry 2 is the glow kind. Switching the outer group off must take the glow group with it.
    f.frame.GBSchattenArt->SetEnabled(false);
    EXPECT_FALSE(f.frame.GBGluehen->Enabled());
    // Switching on again must follow the chosen kind instead of enabling each inner group, or the
    // shadow and gradient inputs would become usable for a glow.
    f.frame.GBSchattenArt->SetEnabled(true);
    EXPECT_TRUE(f.frame.GBGluehen->Enabled());
    EXPECT_FALSE(f.frame.GBSchatten->Enabled());
    EXPECT_FALSE(f.frame.GBVerlauf->Enabled());
}
