#include "document/LayoutSeite.h"

#include "DocumentTestSupport.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::TTestLayout;

struct TAufteilung : TSeitenAufteilung
{
    bool BuchKalender() const override { return Buch; }
    float ProzHoehe1() const override { return Share; }
    bool Buch = false;
    float Share = 0.5f;
};

class LayoutSeiteTest : public ::testing::Test
{
protected:
    std::unique_ptr<TKalenderSeite> NewPage()
    {
        return std::make_unique<TKalenderSeite>(&aufteilung, &layout, nullptr,
                                                QStringLiteral("Januar"), 39, 37, 0, nullptr);
    }
    void ExpectRect(const TGPRectF &r, float x, float y, float w, float h)
    {
        EXPECT_FLOAT_EQ(r.X, x);
        EXPECT_FLOAT_EQ(r.Y, y);
        EXPECT_FLOAT_EQ(r.Width, w);
        EXPECT_FLOAT_EQ(r.Height, h);
    }

    TTestLayout layout;
    TAufteilung aufteilung;
};

TEST_F(LayoutSeiteTest, PagesAreNumberedAfterTheHighestLivingOne)
{
    auto p1 = NewPage();
    auto p2 = NewPage();
    auto p3 = NewPage();
    EXPECT_EQ(p1->FSeitenID, 1);
    EXPECT_EQ(p3->FSeitenID, 3);
    p3.reset();
    p3 = NewPage();
    EXPECT_EQ(p3->FSeitenID, 3);
    p2.reset();
    auto p4 = NewPage();
    EXPECT_EQ(p4->FSeitenID, 4);
    EXPECT_EQ(SeitenPool().FindSeite(4), p4.get());
    EXPECT_EQ(SeitenPool().FindSeite(2), nullptr);
}

TEST_F(LayoutSeiteTest, AreasSplitTopAndBottomOrLeftAndRightInBooks)
{
    auto seite = NewPage();
    ExpectRect(seite->Bereich1()->FPaintRect, 0, 0, 2970, 1050);
    ExpectRect(seite->Bereich2()->FPaintRect, 0, 1050, 2970, 1050);
    aufteilung.Buch = true;
    seite->UpdateBereichGroessen();
    ExpectRect(seite->Bereich1()->FPaintRect, 0, 0, 1485, 2100);
    ExpectRect(seite->Bereich2()->FPaintRect, 1485, 0, 1485, 2100);
    EXPECT_EQ(seite->Bereich1()->GetImageIdx(), 38);
    aufteilung.Buch = false;
    EXPECT_EQ(seite->Bereich1()->GetImageIdx(), 37);
}

TEST_F(LayoutSeiteTest, APagesOwnShareIsKeptBetweenZeroAndOne)
{
    auto seite = NewPage();
    seite->SetProzSeite(true);
    ExpectRect(seite->Bereich2()->FPaintRect, 0, 2100, 2970, 0);
    for (const auto &[value, share] :
         {std::pair {0.25f, 0.25f}, {7.0f, 1.0f}, {-2.0f, 0.0f}, {float(NAN), 1.0f}}) {
        seite->SetProzHoehe1(value);
        EXPECT_FLOAT_EQ(seite->AktProzHoehe1(), share) << value;
        EXPECT_FLOAT_EQ(seite->Bereich1()->FHoehe, 2100 * share) << value;
    }
}

TEST_F(LayoutSeiteTest, ANewPageHasOneActiveStandardLayerAndAHiddenGrid)
{
    auto seite = NewPage();
    ASSERT_EQ(seite->AnzLayer(), 1);
    EXPECT_EQ(seite->Layers()->AktLayer()->FName, QStringLiteral("Standard"));
    EXPECT_FALSE(seite->Gitter()->FSichtbar);
    const auto clone = seite->Clone();
    EXPECT_EQ(clone->AnzLayer(), 0);
    EXPECT_EQ(clone->FSeitenID, 0);
}

} // namespace
} // namespace opv
