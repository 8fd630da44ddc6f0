/*
 * Checks a calendar page with its two areas, layers, grid and guide lines, and the guide line list
 * by itself. The fixture owns a layout and a split object, and every page is given the addresses
 * of both. Reading and writing are tested by turning a page into bytes, reading them into another
 * page and writing that one again, so equal bytes stand for equal pages. A TLeseVersionScope sets
 * the versions and has to live as long as the records are written and read.
 */
#include "document/LayoutSeite.h"

#include "DocumentTestSupport.h"
#include "base/Exceptions.h"
#include "base/LeseVersion.h"
#include "document/Hilfslinien.h"
#include "document/Layers.h"
#include "shapes/Fuellungen.h"
#include "text/FontInfo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace opv {
namespace {

using test::TTestLayout;

// Supplies the split a page asks for: Buch puts the areas side by side, otherwise Share is the
// upper area's part of the height. Tests change the fields while pages exist.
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
    // EXPECT_FLOAT_EQ allows for the last few bits of rounding, so expected values can be written
    // as plain numbers.
    void ExpectRect(const TGPRectF &r, float x, float y, float w, float h)
    {
        EXPECT_FLOAT_EQ(r.X, x);
        EXPECT_FLOAT_EQ(r.Y, y);
        EXPECT_FLOAT_EQ(r.Width, w);
        EXPECT_FLOAT_EQ(r.Height, h);
    }

    // Pages get pointers to both members. The tests hold their pages in local variables, which are
    // gone before the fixture is destroyed.
    TTestLayout layout;
    TAufteilung aufteilung;
};

// A new page gets the highest number in use plus one. Once page 3 is gone its number is given out
// again, while the gap left by page 2 stays empty as long as page 3 lives. The first number is 1
// only if no other page is alive.
TEST_F(LayoutSeiteTest, PagesAreNumberedAfterTheHighestLivingOne)
{
    auto p1 = NewPage();
    auto p2 = NewPage();
    auto p3 = NewPage();
    EXPECT_EQ(p1->FSeitenID, 1);
    EXPECT_EQ(p3->FSeitenID, 3);
    // The old page has to go first. In a plain assignment the new page would be made while page 3
    // still lives, and would become number 4.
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
    // The rectangles change only with this call: 2100 / 2 = 1050 in height before, 2970 / 2 = 1485
    // in width after. GetImageIdx below follows Buch at once, without an update.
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
    // With its own share switched on, the page starts at 1: the upper area takes all 2100 units
    // and the lower one is left with height 0.
    seite->SetProzSeite(true);
    ExpectRect(seite->Bereich2()->FPaintRect, 0, 2100, 2970, 0);
    // Values outside 0 to 1 go to the nearer limit, and NaN becomes 1. NaN needs care because each
    // comparison with it is false, so an ordinary clamp would let it through into the heights. A
    // share of 0.25 gives 525 units.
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
    // A clone comes without layers, not even the standard one, and with number 0, which lies
    // outside the numbering from 1.
    const auto clone = seite->Clone();
    EXPECT_EQ(clone->AnzLayer(), 0);
    EXPECT_EQ(clone->FSeitenID, 0);
}

} // namespace
} // namespace opv

namespace opv {
namespace {

// A page with a grid, three guide lines, its own fill, font, split and area margins.
std::unique_ptr<TKalenderSeite> FilledPage(const TSeitenAufteilung *aufteilung, TTestLayout *layout)
{
    // The values set here are meant to differ from those of a new page. A field that is written
    // but not read back would leave the target's own value in place and show up as different
    // bytes.
    auto seite = std::make_unique<TKalenderSeite>(aufteilung, layout, nullptr,
                                                  QStringLiteral("Februar"), 39, 37, 1, nullptr);
    seite->Gitter()->FGitterX = 25;
    seite->Gitter()->FEinrasten = true;
    seite->FLinien()->FSichtbar = true;
    seite->FLinien()->FBerFarbe = 0xFF102030u;
    seite->FLinien()->NeueLinie(0, 100, 700);
    seite->FLinien()->NeueLinie(90, 1200, 0);
    seite->FLinien()->NeueLinie(30, 1000, 1000)->FEinfangen = false;
    seite->Fuellung()->Reset(bfHorz, 0xFF112233u, 0xFF445566u, true);
    seite->FontInfo().SetName(QStringLiteral("DejaVu Serif"));
    seite->FUseParentFont = false;
    seite->Bereich2()->FRndLinks = 55;
    seite->Bereich2()->FGedreht = true;
    seite->Bereich1()->Fuellung()->Reset(bfVert, 0xFFABCDEFu, 0xFF000000u, true);
    seite->SetProzSeite(true);
    seite->SetProzHoehe1(0.4f);
    return seite;
}

// Serves as the comparison of two pages as well: the tests use it to see that a page was restored
// or was left unchanged.
QByteArray PageBytes(const TLayoutSeite &seite)
{
    return test::Written([&](TWriter &w) { seite._Write(w); });
}

TEST_F(LayoutSeiteTest, APageRecordReadsBackByteForByte)
{
    // Has to be a named object; a temporary would end with this statement and leave the reading
    // and writing below without these versions.
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    auto source = FilledPage(&aufteilung, &layout);
    const QByteArray bytes = PageBytes(*source);
    auto target = NewPage();
    test::ReadFrom(bytes, [&](TReader &r) { target->_Read(r); });
    EXPECT_EQ(PageBytes(*target), bytes);
    EXPECT_EQ(target->FLinien()->Count(), 3);
    EXPECT_FLOAT_EQ(target->AktProzHoehe1(), 0.4f);
    // The split follows the page's own share once read: 40 % of 2100.
    EXPECT_FLOAT_EQ(target->Bereich2()->FBereichRect.Y, 840);
    EXPECT_FLOAT_EQ(target->Bereich2()->FRndLinks, 55);
    // Guide lines are placed on the page once read.
    EXPECT_FLOAT_EQ(target->FLinien()->GetLinie(1)->Ende().Y, 2100);
}

TEST_F(LayoutSeiteTest, GuideLinesBeforeVersion32KeepTheDefaultTouchedColour)
{
    {
        // A file of version 31 holds two colours only.
        const TLeseVersionScope scope(ProgLayoutVersion, 31);
        TFuehrungslinien old;
        // The record is written by hand, because it lacks the third colour. Of the line's three
        // numbers 10, 20 and 150, the angle comes last, unlike in NeueLinie, and 150 is brought to
        // 150 - 180 = -30 on reading.
        const QByteArray without = test::Written([&](TWriter &w) {
            w.WriteBoolean(true);
            w.WriteInteger(int64_t(0xFF0000FFu));
            w.WriteInteger(int64_t(0xFFFF0000u));
            w.WriteFloat(20);
            w.WriteBoolean(true);
            w.WriteBoolean(false);
            w.WriteBoolean(true);
            w.WriteFloat(10);
            w.WriteFloat(20);
            w.WriteFloat(150);
            w.WriteBoolean(true);
            w.WriteBoolean(true);
            w.WriteBoolean(false);
        });
        test::ReadFrom(without, [&](TReader &r) { old.Read(r); });
        EXPECT_EQ(old.FBerFarbe, 0xFFFFA500u);
        ASSERT_EQ(old.Count(), 1);
        EXPECT_FLOAT_EQ(old.GetLinie(0)->Drehung(), -30);
    }
}

TEST_F(LayoutSeiteTest, ADamagedPageRecordLeavesThePageAsItWas)
{
    const TLeseVersionScope scope(ProgLayoutVersion, ProgDateiVersion);
    auto source = FilledPage(&aufteilung, &layout);
    const QByteArray bytes = PageBytes(*source);
    auto target = NewPage();
    const QByteArray before = PageBytes(*target);
    int failures = 0;
    // A damaged record may either raise EReadError, and then the page must write the same bytes as
    // before, or still be readable. Any other exception leaves the lambda and fails the test.
    const auto attempt = [&](const QByteArray &damaged) {
        try {
            test::ReadFrom(damaged, [&](TReader &r) { target->_Read(r); });
        } catch (const EReadError &error) {
            ++failures;
            // The readers' own German messages: stream, value or fill errors.
            EXPECT_FALSE(error.Message().isEmpty());
            EXPECT_EQ(PageBytes(*target), before);
            return;
        }
        // A flip that still reads: put the page back for the next round.
        target = NewPage();
    };
    // Each shorter beginning of the record, the empty one included, has to fail. The number of
    // failures therefore equals the number of bytes.
    for (qsizetype length = 0; length < bytes.size(); ++length)
        attempt(bytes.left(length));
    EXPECT_EQ(failures, bytes.size());
    // The fixed seed gives the same damage in each run, so a failure can be repeated. One to three
    // bytes are overwritten per round; the failures are not counted here, since a changed number
    // can still be a valid one.
    std::mt19937 random(18);
    for (int round = 0; round < 2000; ++round) {
        QByteArray damaged = bytes;
        for (int f = 0, n = 1 + int(random() % 3); f < n; ++f)
            damaged[qsizetype(random() % uint32_t(damaged.size()))] = char(random() & 0xFF);
        attempt(damaged);
    }
}

TEST(Fuehrungslinien, AnglesAreKeptBetweenMinus45And135)
{
    TFuehrungslinien liste;
    // Angles are shifted by half turns, which leave a line's direction unchanged: 150 becomes -30
    // and -60 becomes 120. -45 and 135 are the same direction, but both limits belong to the range
    // and are kept as given.
    const std::pair<float, float> cases[]
        = {{180, 0}, {150, -30}, {-60, 120}, {90, 90}, {135, 135}, {-45, -45}, {-180, 0}};
    for (auto [given, kept] : cases)
        EXPECT_FLOAT_EQ(liste.NeueLinie(given, 0, 0)->Drehung(), kept) << given;
    EXPECT_EQ(liste.GetLinie(0)->LineType(), ltHorizontal);
    EXPECT_EQ(liste.GetLinie(3)->LineType(), ltVertikal);
    EXPECT_EQ(liste.GetLinie(1)->LineType(), ltDiagonal);
    // IDs count from 1, positions from 0.
    EXPECT_EQ(liste.GetLinie(6)->ID(), 7);
    EXPECT_EQ(liste.GetLinie(0)->GetName(), QStringLiteral("horizontal bei 0,00 mm"));
}

TEST(Fuehrungslinien, LinesAreHitUpToFiveUnitsBesideThemAndReachThePageEdges)
{
    TFuehrungslinien liste;
    liste.FSichtbar = true;
    // The lines need the page rectangle to know where they end; the horizontal one is hit near
    // both edges although it was made at x = 500.
    liste.UpdatePosition({0, 0, 2970, 2100});
    TFuehrungslinie *h = liste.NeueLinie(0, 500, 700);
    TFuehrungslinie *v = liste.NeueLinie(90, 1200, 0);
    TFuehrungslinie *d = liste.NeueLinie(30, 1000, 1000);
    // Bands of five units either side, the far edge excluded as in every region.
    EXPECT_TRUE(h->IsHitLinie(10, 695));
    EXPECT_TRUE(h->IsHitLinie(2960, 704));
    EXPECT_FALSE(h->IsHitLinie(10, 706));
    EXPECT_TRUE(v->IsHitLinie(1195, 2000));
    EXPECT_FALSE(v->IsHitLinie(1206, 2000));
    // The diagonal runs through its point at 30 degrees from the left edge to the right.
    const double t = std::tan(M_PI / 6);
    // The line rises 577.35 units over the 1000 to the left edge and starts at y = 422.65.
    // Downwards it reaches y = 2100 at x = 2905.26, before the right edge at 2970.
    EXPECT_NEAR(d->Start().Y, 1000 - 1000 * t, 0.01);
    EXPECT_FLOAT_EQ(d->Start().X, 0);
    EXPECT_NEAR(d->Ende().X, 1000 + 1100 / t, 0.1); // leaves through the bottom edge
    EXPECT_FLOAT_EQ(d->Ende().Y, 2100);
    // Along the whole line, not only near its ends.
    for (float x : {100.0f, 1000.0f, 2000.0f}) {
        const float y = float(1000 + (x - 1000) * t);
        EXPECT_TRUE(d->IsHitLinie(x, y)) << x;
        // 40 units straight down are about 34.6 measured across the line, well outside its band.
        EXPECT_FALSE(d->IsHitLinie(x, y + 40)) << x;
    }
    // Meant is the point the line was set through, 1000/1000: 6 and 4 units away is a hit, 10 and
    // 10 is not.
    EXPECT_TRUE(d->IsHitPunkt(1006, 1004));
    EXPECT_FALSE(d->IsHitPunkt(1010, 1010));
    // A hit in the list also makes the line found the current one. At 1200/50 just the vertical
    // line is near.
    EXPECT_TRUE(liste.IsHitLinie(1200, 50));
    EXPECT_EQ(liste.AktLinie(), v);
    liste.FSichtbar = false;
    EXPECT_FALSE(liste.IsHitLinie(1200, 50));
}

} // namespace
} // namespace opv
