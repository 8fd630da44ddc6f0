// The threads page of the fill editor.
#include "FuellSeitenSupport.h"

#include "FrameTestSupport.h"
#include "controls/DrawGrid.h"
#include "controls/ImgButtons.h"
#include "controls/OrvPanel.h"

#include <QRadioButton>

using namespace opv;
using namespace opv::test;

namespace {

struct FaedenTest : FuellSeitenFixture
{
};

TEST_F(FaedenTest, TheColourListKeepsOneColour)
{
    TPatternThreads faeden;
    ASSERT_EQ(faeden.FarbenAnzahl(), 1);
    Open(faeden);
    auto *loeschen = Child<TImgSpeedBtn>("BtnThreadsColorDelete");
    EXPECT_FALSE(loeschen->isEnabled());
    {
        // The colour is asked without opacity and stored opaque.
        const TFrameColorAnswer antwort(0xFF3366CCu);
        Child<TImgSpeedBtn>("BtnThreadsColorAppend")->Click();
    }
    EXPECT_TRUE(loeschen->isEnabled());
    EXPECT_EQ(Child<TDrawGrid>("DGThreadsColors")->Col(), 1);
    {
        const auto &stored = Stored<TPatternThreads>();
        ASSERT_EQ(stored.FarbenAnzahl(), 2);
        EXPECT_EQ(stored.GetFarbe(1) | 0xFF000000u, 0xFF3366CCu);
        EXPECT_EQ(stored.GetFarbe(1) >> 24, 0xFFu);
    }
    loeschen->Click();
    EXPECT_FALSE(loeschen->isEnabled());
    EXPECT_EQ(Stored<TPatternThreads>().FarbenAnzahl(), 1);
}

TEST_F(FaedenTest, SpreadingNeedsThickDeviatingStraightThreads)
{
    TPatternThreads faeden;
    faeden.FBezier = false;
    faeden.FDicke = 1;
    faeden.FAbweichung = 10;
    Open(faeden);
    auto *spreizung = Child<QCheckBox>("CBThreadsZufall");
    EXPECT_FALSE(spreizung->isEnabled());
    Type("IIThreadsDicke", QStringLiteral("3"));
    EXPECT_TRUE(spreizung->isEnabled());
    Type("IIThreadsAbweichung", QStringLiteral("0"));
    EXPECT_FALSE(spreizung->isEnabled());
    Type("IIThreadsAnzahl", QStringLiteral("500"));
    Child<QRadioButton>("RBThreadsGebogen")->click();
    EXPECT_FALSE(Child<TOrvPanel>("PnThreadsGerade")->Enabled());
    EXPECT_TRUE(Child<TOrvPanel>("PnThreadsGebogen")->Enabled());
    const auto &stored = Stored<TPatternThreads>();
    EXPECT_EQ(stored.FDicke, 3);
    EXPECT_EQ(stored.FAbweichung, 0);
    EXPECT_EQ(stored.FAnzahl, 500);
    EXPECT_TRUE(stored.FBezier);
}

} // namespace
