// The shapes, rhombi and Christmas star pages of the fill editor.
#include "FuellSeitenSupport.h"

#include "base/Clock.h"
#include "controls/ImgButtons.h"
#include "controls/MyTabCtrls.h"
#include "controls/OrvPanel.h"
#include "shapes/PatternTypes_Shapes.h"
#include "shapes/PatternTypes_XmasStar.h"

#include <utility>
#include <vector>

using namespace opv;
using namespace opv::test;

namespace {

// The tests open the dialog on a locally built pattern, work its controls by object name and
// compare what the page shows with what is stored. Lengths are typed and shown in millimetres
// while the pattern fields hold tenths, so 12 typed is 120 stored.
struct FormenTest : FuellSeitenFixture
{
    // Where the scattered stars stand after the preview was painted.
    std::vector<std::pair<float, float>> Sterne()
    {
        // The picture itself is thrown away. grab() forces a paint at once, without waiting for
        // the event loop, so that the places read below belong to the current settings.
        dialog->Preview->grab();
        const auto &stored = Stored<TPatternXmasStar>();
        // The places are copied as plain pairs, so that a list taken earlier can still be compared
        // after the stars were scattered again.
        std::vector<std::pair<float, float>> lagen;
        for (int32_t i = 0; i < stored.RandomStarCount(); ++i)
            lagen.emplace_back(stored.RandomStar(i).PosX(), stored.RandomStar(i).PosY());
        return lagen;
    }
};

TEST_F(FormenTest, TheSquareButtonKeepsWidthAndHeightTogether)
{
    TPatternShapes shapes;
    // Starts unlocked with unequal sides, 7 mm by 5 mm, so that a height of 7 after the click can
    // only have come from the width.
    shapes.FSquare = false;
    shapes.FWidth = 70;
    shapes.FHeight = 50;
    Open(shapes);
    auto *gleich = Child<TImgSpeedBtn>("BtnShapeSquare");
    EXPECT_FALSE(gleich->Down());
    // Going down it copies the width into the height.
    QTest::mouseClick(gleich, Qt::LeftButton);
    EXPECT_TRUE(gleich->Down());
    EXPECT_NEAR(Shown("FIShapeHeight"), 7, 1e-6);
    Type("FIShapeWidth", QStringLiteral("12"));
    EXPECT_NEAR(Shown("FIShapeHeight"), 12, 1e-6);
    {
        const auto &stored = Stored<TPatternShapes>();
        EXPECT_TRUE(stored.FSquare);
        EXPECT_EQ(stored.FWidth, 120);
        EXPECT_EQ(stored.FHeight, 120);
    }
    // Released, both stay; the height goes its own way.
    QTest::mouseClick(gleich, Qt::LeftButton);
    EXPECT_FALSE(gleich->Down());
    Type("FIShapeHeight", QStringLiteral("30"));
    const auto &stored = Stored<TPatternShapes>();
    EXPECT_FALSE(stored.FSquare);
    EXPECT_EQ(stored.FWidth, 120);
    EXPECT_EQ(stored.FHeight, 300);
}

TEST_F(FormenTest, RhombiWithoutStarsDisableTheStarSettings)
{
    TPatternRauten rauten;
    rauten.FStars = true;
    Open(rauten);
    Type("FIRauteSize", QStringLiteral("25"));
    Type("IIRauteAnzahl", QStringLiteral("9"));
    Type("FIRauteDeltaX", QStringLiteral("4"));
    {
        const auto &stored = Stored<TPatternRauten>();
        EXPECT_EQ(stored.Groesse(), 250);
        EXPECT_EQ(stored.Anzahl(), 9);
        EXPECT_EQ(stored.FDeltaX, 40);
    }
    auto *panel = Child<TOrvCheckPanel>("CPRauteStars");
    // Unchecked from code and not by a click, so the page has to react to the panel's own change
    // of state. The size input lies outside the switch and stays usable.
    panel->SetChecked(false);
    for (const char *name : {"IIRauteAnzahl", "FIRauteAngle", "FIRauteOffsetX", "FIRauteDeltaY"})
        EXPECT_FALSE(Child<QWidget>(name)->isEnabled()) << name;
    EXPECT_FALSE(Child<QWidget>("CBRauteStagger")->isEnabled());
    EXPECT_TRUE(Child<QWidget>("FIRauteSize")->isEnabled());
    EXPECT_FALSE(Stored<TPatternRauten>().FStars);
}

TEST_F(FormenTest, OneStarTypeStaysChosen)
{
    TPatternXmasStar sterne;
    // The second flag is the concave type, as the box that comes up checked shows. The flags do
    // not follow the order in which the boxes are fetched below.
    sterne.SetSternArten(false, true, false);
    sterne.FDoRepeat = false;
    Open(sterne);
    auto *weih = Child<QCheckBox>("CBWeihnachts");
    auto *abgr = Child<QCheckBox>("CBAbgerundet");
    auto *konk = Child<QCheckBox>("CBKonkav");
    EXPECT_TRUE(konk->isChecked());
    // The last type still checked is locked, so the set cannot become empty. A second type unlocks
    // all three boxes; taking konk away again locks weih in its turn.
    EXPECT_FALSE(konk->isEnabled());
    EXPECT_TRUE(weih->isEnabled());
    weih->click();
    for (QCheckBox *box : {weih, abgr, konk})
        EXPECT_TRUE(box->isEnabled());
    EXPECT_EQ(Stored<TPatternXmasStar>().SternArten(),
              (TPatternWeihSternTypen {pwtWeihnachts, pwtKonkav}));
    konk->click();
    EXPECT_FALSE(weih->isEnabled());
    EXPECT_EQ(Stored<TPatternXmasStar>().SternArten(), (TPatternWeihSternTypen {pwtWeihnachts}));
}

TEST_F(FormenTest, TheDistributionDecidesWhatScattersAnew)
{
    // A fixed seed makes the scattering repeatable, so the comparisons of places below do not vary
    // from run to run.
    TRandom::SetSeed(7);
    TPatternXmasStar sterne;
    sterne.FDoRepeat = true;
    // The two distances differ so that swapped axes would be noticed.
    sterne.FDeltaX = 100;
    sterne.FDeltaY = 200;
    Open(sterne);
    // Lengths in millimetres, both ways.
    EXPECT_NEAR(Shown("FIWeihDeltaX"), 10, 1e-6);
    EXPECT_NEAR(Shown("FIWeihDeltaY"), 20, 1e-6);
    EXPECT_FALSE(Child<TOrvPanel>("PnWeihMax")->Enabled());
    EXPECT_FALSE(Child<QWidget>("FIWeihGroesseMin")->isEnabled());
    EXPECT_TRUE(Child<QWidget>("FIWeihGroesseMax")->isEnabled());

    auto *verteilung = Child<TMyPageControl>("PCWeihVerteilung");
    // Choosing the tab is the setting itself: it turns FDoRepeat off and opens the Max panels of
    // all three star types, not just the one on show.
    verteilung->setCurrentWidget(Child<QWidget>("TSWeihZufVerteilung"));
    for (const char *panel : {"PnWeihMax", "PnAbgrMax", "PnKonkMax"})
        EXPECT_TRUE(Child<TOrvPanel>(panel)->Enabled()) << panel;
    EXPECT_FALSE(Stored<TPatternXmasStar>().FDoRepeat);

    const auto vorher = Sterne();
    // Two empty lists would compare equal, and the check after the rounding would then prove
    // nothing.
    ASSERT_FALSE(vorher.empty());
    // The rounding changes no place; a size range scatters anew.
    Child<TMyPageControl>("PCWeihnachtssterne")->setCurrentIndex(pwtAbgerundet);
    Type("IIAbgrAbrundung", QStringLiteral("50"));
    EXPECT_EQ(Sterne(), vorher);
    EXPECT_NEAR(Stored<TPatternXmasStar>().Abgr()->FAbrundung, 0.5f, 1e-6);
    Type("FIAbgrGroesseMax", QStringLiteral("30"));
    const auto nachher = Sterne();
    EXPECT_NE(nachher, vorher);
    EXPECT_EQ(Stored<TPatternXmasStar>().Abgr()->FSizeMax, 300);

    verteilung->setCurrentWidget(Child<QWidget>("TSWeihFesteVerteilung"));
    for (const char *panel : {"PnWeihMax", "PnAbgrMax", "PnKonkMax"})
        EXPECT_FALSE(Child<TOrvPanel>(panel)->Enabled()) << panel;
    const auto &stored = Stored<TPatternXmasStar>();
    EXPECT_TRUE(stored.FDoRepeat);
    // The enum value doubles as the page index set above, so the type stored for the fixed
    // distribution is that of the page left open.
    EXPECT_EQ(stored.FSternTyp, pwtAbgerundet);
}

} // namespace
