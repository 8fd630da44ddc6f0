/*
 * Checks that tile kinds keep their values through a stream and lay their tiles, joints and
 * colours where expected. The tests set a tile's fields, then draw it on a small surface and read
 * pixels, or wrap it in a TPatternTiles and compare bytes. The rhombus needs more care because it
 * caches: CreateTexture decides from the current fields whether a repeating texture can stand in
 * for single tiles, so it has to run again after a change, and a later Draw may reuse the pixels
 * of an earlier one.
 */
#include "shapes/PatternTiles.h"

#include "PatternTestSupport.h"
#include "base/Exceptions.h"
#include "graphics/OrvPrinters.h"
#include "shapes/PatternFills.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace opv {
namespace {

using test::MakeMultiColour;
using test::PatternBytes;
using test::PatternLoaded;

constexpr ARGB TileRed = 0xFFFF0000u;
constexpr ARGB TileBlack = 0xFF000000u;
constexpr ARGB TileWhite = 0xFFFFFFFFu;
constexpr ARGB TileBlue = 0xFF0000FFu;

class TilesTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so the registration runs again and again and must
    // bear repetition.
    TilesTest() { RegisterPatternKinds(); }
};

// One tile of every kind with every value away from its default.
std::vector<std::unique_ptr<TPatternTileBasic>> ChangedTiles()
{
    std::vector<std::unique_ptr<TPatternTileBasic>> tiles;
    auto rechteck = std::make_unique<TPatternTileRechteck>();
    rechteck->FSizeX = 80;
    rechteck->FSizeY = 33.5f;
    rechteck->FSizeF = 0;
    rechteck->FVersatz = ptrvDreiViertel;
    rechteck->FFortlaufend = false;
    rechteck->FFugenFarbe = 0x00123456u;
    rechteck->FDrehung = 15;
    // MakeMultiColour empties the list first, so one colour replaces the defaults and the length
    // of the stored list changes as well.
    MakeMultiColour(*rechteck->FKachelFuellung, {TileRed});
    tiles.push_back(std::move(rechteck));
    auto raute = std::make_unique<TPatternTileRaute>();
    raute->FRautenBreite = 60;
    raute->FRautenHoehe = 61;
    raute->FFugenBreite = 1.5f;
    raute->FFugenFarbe = 0xFFFFFFFFu;
    raute->FDrehung = -30;
    tiles.push_back(std::move(raute));
    auto sechseck = std::make_unique<TPatternTileSechseck>();
    sechseck->FGroesse = 77;
    sechseck->FAufSpitze = true;
    sechseck->FFugenBreite = 0;
    sechseck->FFuellung->FFillType = pftHatched;
    tiles.push_back(std::move(sechseck));
    auto achteck = std::make_unique<TPatternTileAchteck>();
    achteck->FGroesse = 120;
    achteck->FGedreht = true;
    achteck->FFugenFarbe = 0x80000000u;
    MakeMultiColour(*achteck->FFuellungQ, {TileBlue, TileRed});
    tiles.push_back(std::move(achteck));
    auto ellenbogen = std::make_unique<TPatternTileEllenbogen>();
    ellenbogen->FLaenge = 90;
    ellenbogen->FGespiegelt = true;
    ellenbogen->FFugenBreite = 3;
    ellenbogen->FDrehung = 90;
    tiles.push_back(std::move(ellenbogen));
    auto parkett = std::make_unique<TPatternTileParkett>();
    parkett->FLaenge = 70;
    parkett->FAnordnung = tpaHHVV;
    parkett->SetVersatz(tpvOben);
    parkett->FFuellungV2->FLineByLine = true;
    tiles.push_back(std::move(parkett));
    return tiles;
}

TEST_F(TilesTest, EveryTileKindRoundTripsByteForByteThroughThePattern)
{
    const std::vector<std::unique_ptr<TPatternTileBasic>> changed = ChangedTiles();
    for (const std::unique_ptr<TPatternTileBasic> &tile : changed) {
        // Each kind goes through twice, untouched and edited: the defaults alone would also pass
        // if a field were left out of both Write and Read.
        const TPatternTiles byDefault(*TPatternTileBasic::Create(tile->TileType()));
        const TPatternTiles edited(*tile);
        for (const TPatternTiles *pattern : {&byDefault, &edited}) {
            const QByteArray bytes = PatternBytes(*pattern);
            TPatternPtr read = PatternLoaded(bytes);
            ASSERT_EQ(read->PatternType(), ptTiles);
            auto *tiles = static_cast<TPatternTiles *>(read.get());
            EXPECT_EQ(tiles->Tile()->TileType(), tile->TileType());
            EXPECT_EQ(PatternBytes(*read), bytes) << int(tile->TileType());
            EXPECT_EQ(PatternBytes(*pattern->Clone()), bytes) << int(tile->TileType());
        }
        // Guards the comparisons above: were the edits not stored, both patterns would give equal
        // bytes and the round trip would prove nothing about them.
        EXPECT_NE(PatternBytes(byDefault), PatternBytes(edited)) << int(tile->TileType());
    }
}

TEST_F(TilesTest, DefaultsAreTheKindsOwn)
{
    const TPatternTiles tiles;
    EXPECT_FALSE(tiles.CanPatternFill());
    ASSERT_EQ(tiles.Tile()->TileType(), pttRechteck);
    const auto &rechteck = static_cast<const TPatternTileRechteck &>(*tiles.Tile());
    EXPECT_EQ(rechteck.FKachelFuellung->FFillType, pftMultiColor);
    EXPECT_EQ(rechteck.FKachelFuellung->GetFillColors(0), 0xFFB22222u);
    EXPECT_EQ(rechteck.FKachelFuellung->GetFillColors(1), 0xFFCD853Fu);
    EXPECT_EQ(rechteck.FVersatz, ptrvViertel);
    const TPatternTileRaute raute;
    EXPECT_TRUE(raute.FRautenFuellung->FLineByLine);
    const TPatternTileParkett parkett;
    EXPECT_EQ(parkett.FAnordnung, tpaVVHH);
    EXPECT_TRUE(parkett.Horizontal());
    const TPatternTileEllenbogen ellenbogen;
    EXPECT_EQ(ellenbogen.FFuellungV->GetFillColors(0), 0xFFCD853Fu);
    EXPECT_EQ(ellenbogen.FFuellungV->FFillType, pftMultiColor);
    // A copy of another kind is the default tile.
    EXPECT_EQ(PatternBytes(TPatternTiles(TPatternTileRechteck(raute))), PatternBytes(tiles));
}

// Numbers of no kind read as a rectangle tile; the low seven bits count.
TEST_F(TilesTest, TileNumbersReadByTheirLowSevenBits)
{
    // What counts is number & 127: 128 + 2 gives 2, the hexagon, and -1 gives 127, which is no
    // kind and so becomes a rectangle.
    const std::pair<int32_t, TPatternTileType> cases[]
        = {{0, pttRechteck},       {6, pttRechteck}, {127, pttRechteck},
           {128 + 2, pttSechseck}, {5, pttParkett},  {-1, pttRechteck}};
    for (const auto &testCase : cases) {
        const int32_t number = testCase.first;
        const TPatternTileType kind = testCase.second;
        const QByteArray body = PatternBytes(TPatternTiles(*TPatternTileBasic::Create(kind)));
        // Replace the tile number (after the type and the flag) with the case's number.
        const QByteArray head = test::Written([&](TWriter &w) {
            w.WriteInteger(int32_t(ptTiles));
            w.WriteBoolean(false);
        });
        const QByteArray tileNumber
            = test::Written([&](TWriter &w) { w.WriteInteger(int32_t(kind)); });
        // The old head and number are measured by writing them again, as integers need not all
        // take the same number of bytes in the stream.
        const QByteArray rest = body.mid(head.size() + tileNumber.size());
        const QByteArray bytes
            = head + test::Written([&](TWriter &w) { w.WriteInteger(number); }) + rest;
        TPatternPtr read = PatternLoaded(bytes);
        EXPECT_EQ(static_cast<TPatternTiles &>(*read).Tile()->TileType(), kind) << number;
    }
}

TEST_F(TilesTest, AStoredOffsetOfNoKindIsRefused)
{
    TPatternTileRechteck tile;
    QByteArray bytes = test::Written([&](TWriter &w) {
        w.WriteInteger(int32_t(pttRechteck));
        w.WriteFloat(100);
        w.WriteFloat(50);
        w.WriteFloat(4);
        // The fields stand in stored order: the tile number, three sizes and then the offset,
        // where 9 belongs to no offset kind and makes Load throw.
        w.WriteInteger(9);
    });
    EXPECT_THROW(test::ReadFrom(bytes, [](TReader &r) { TPatternTileBasic::Load(r); }), EReadError);
}

// The first joint right of the row start, per row: the rows' offsets of a quarter accumulate
// (0, 1/4, 1/2, 3/4, 0) or alternate (0, 1/4).
TEST_F(TilesTest, RectangleRowsTakeTheirOffsets)
{
    // With a running offset the joint goes to 27 and then on by 25 a row until it's back at 102 in
    // the fifth. Otherwise rows 0, 2 and 4 stay at 102 and rows 1 and 3 at 27.
    for (const auto &[fortlaufend, expected] :
         {std::pair {true, std::vector<int> {102, 27, 52, 77, 102}},
          std::pair {false, std::vector<int> {102, 27, 102, 27, 102}}}) {
        TPatternTileRechteck tile;
        tile.FFortlaufend = fortlaufend;
        tile.FFugenFarbe = TileBlack;
        MakeMultiColour(*tile.FKachelFuellung, {TileRed});
        test::TPixelSurface surface(220, 270);
        tile.Draw(&surface.Graphics(), TGPRectF {0, 0, 220, 270});
        for (size_t row = 0; row < expected.size(); ++row) {
            // Rows are 54 apart, so row 2 is read at 2 * 54 + 27 = 135, away from the joints
            // between rows.
            const int y = int(row) * 54 + 27;
            int found = -1;
            // The scan starts at 10 to pass the left edge and stops at the first black pixel; if
            // there is none, found stays -1 and fails the check.
            for (int x = 10; x < 220 && found < 0; ++x)
                if (surface.Pixel(x, y) == TileBlack)
                    found = x;
            EXPECT_NEAR(found, expected[row], 1) << fortlaufend << " row " << row;
        }
    }
}

// A joint colour with alpha 0 leaves the gaps unpainted and keeps their width.
TEST_F(TilesTest, InvisibleJointsKeepTheirSpacing)
{
    TPatternTileRechteck tile;
    tile.FVersatz = ptrvKein;
    tile.FFugenFarbe = 0x00000000u;
    MakeMultiColour(*tile.FKachelFuellung, {TileRed});
    test::TPixelSurface surface(220, 60);
    tile.Draw(&surface.Graphics(), TGPRectF {0, 0, 220, 60});
    EXPECT_EQ(surface.Pixel(50, 27), TileRed);
    // x = 103 and y = 53 lie in the joints beside and below the first tile: the white surface
    // shows there, and the next tile doesn't move up into the gap.
    EXPECT_EQ(surface.Pixel(103, 27), TileWhite);
    EXPECT_EQ(surface.Pixel(150, 27), TileRed);
    EXPECT_EQ(surface.Pixel(50, 53), TileWhite);
}

TEST_F(TilesTest, HexagonsOnACornerStepByTheirOuterRadius)
{
    TPatternTileSechseck tile;
    tile.FAufSpitze = true;
    double dx = 0, dy = 0;
    tile.Steps(dx, dy);
    // With an outer radius of 77.5, rows of tiles on a corner are 1.5 * 77.5 = 116.25 apart and
    // the tiles in a row sqrt(3) * 77.5, about 134.23.
    EXPECT_NEAR(dy, 116.25, 1e-3);
    EXPECT_NEAR(dx, 134.2, 0.05);
    tile.FAufSpitze = false;
    tile.Steps(dx, dy);
    // Lying on a side, the tiles of one row are 3 * 77.5 = 232.5 apart, and the next row, about
    // 67.1 lower, fills the gaps between them.
    EXPECT_NEAR(dx, 3 * 77.5, 1e-3);
    EXPECT_NEAR(dy, 77.5 * std::sqrt(3.0) / 2, 1e-3);
}

// Two colours and no turn: a texture of 2 x 2 cells that paints what the tiles would; turned,
// or with random colours, the tiles are drawn one by one.
TEST_F(TilesTest, RhombiDrawThroughATextureOnlyWhereItRepeats)
{
    TPatternTileRaute tile;
    EXPECT_TRUE(tile.HasTexture());
    test::TPixelSurface textured(300, 300);
    tile.Draw(&textured.Graphics(), TGPRectF {0, 0, 300, 300});
    TPatternTileRaute turned;
    turned.FDrehung = 10;
    turned.CreateTexture();
    EXPECT_FALSE(turned.HasTexture());
    TPatternTileRaute random;
    random.FRautenFuellung->FRandomColors = true;
    random.CreateTexture();
    EXPECT_FALSE(random.HasTexture());

    // The same tile drawn tile by tile, its texture dropped by a turn of 0 that is not cached.
    TPatternTileRaute direct;
    direct.FDrehung = 1e-30f;
    direct.CreateTexture();
    ASSERT_FALSE(direct.HasTexture());
    // Only the field goes back to 0. Another CreateTexture here would build the texture again, and
    // both pictures would come from it.
    direct.FDrehung = 0;
    test::TPixelSurface tiled(300, 300);
    direct.Draw(&tiled.Graphics(), TGPRectF {0, 0, 300, 300});
    // The texture's size is rounded to whole pixels, so its repeats drift by a fraction of a
    // pixel each; only points near a joint may differ.
    int compared = 0;
    int differing = 0;
    for (int y = 5; y < 300; y += 13)
        for (int x = 5; x < 300; x += 11) {
            const QRgb a = tiled.Pixel(x, y);
            if (a != 0xFF008000u && a != 0xFFFFA500u)
                continue; // near an edge
            ++compared;
            differing += textured.Pixel(x, y) != a ? 1 : 0;
        }
    // Without this floor a picture with hardly any plain pixels could pass; the check below then
    // allows fewer than one in 20 of them to differ.
    EXPECT_GT(compared, 200);
    EXPECT_LT(differing, compared / 20);
}

// A rhombus tile keeps its last fill of an area in the pixels of the picture and copies it on a
// repaint. Whatever changed since (place, scale, clip, colours), the result must be that of
// filling from the texture, which is what printing does.
TEST_F(TilesTest, RhombusRepaintsEqualAFillFromTheTexture)
{
    // One repaint: Surface sets up the transform and clip, Edit, if not null, changes the tile
    // between the first paint and the repaint, and Tolerance is the largest channel difference
    // allowed.
    struct TRepaintCase
    {
        const char *Name;
        std::function<void(TMyGraphics &)> Surface;
        std::function<void(TPatternTileRaute &)> Edit;
        // Under a clip Qt starts sampling the texture at the clip's edge, and its stepwise
        // positions round a little differently from those of the whole area.
        int Tolerance = 0;
    };
    // The inner function captures by value because it's called after this one has returned. The
    // scale applies to a point first and the shift after it, so dx counts in pixels: 0.4 moves the
    // picture by less than one.
    const auto scaled = [](float scale, float dx) {
        return [scale, dx](TMyGraphics &graphics) {
            graphics.TranslateTransform(dx, 0.25f);
            graphics.ScaleTransform(scale, scale);
        };
    };
    const std::vector<TRepaintCase> cases {
        {"same place", scaled(0.77f, 0), nullptr, 0},
        {"moved by part of a pixel", scaled(0.77f, 0.4f), nullptr, 0},
        {"other scale", scaled(0.5f, 0), nullptr, 0},
        {"clipped",
         [&](TMyGraphics &graphics) {
             scaled(0.77f, 0)(graphics);
             // Set after the transform, so the rectangle is in the scaled units of the area: its
             // top edge, 50 * 0.77 + 0.25 = 38.75, falls between two pixels.
             graphics.SetClip(TGPRectF {100, 50, 123.5f, 210}, CombineModeReplace);
         },
         nullptr, 1},
        {"colours changed", scaled(0.77f, 0),
         [](TPatternTileRaute &tile) {
             MakeMultiColour(*tile.FRautenFuellung, {TileRed, TileBlue, TileBlack});
             // The colours are part of the texture, so it has to be built again; a list of three
             // still allows one.
             tile.CreateTexture();
         },
         0},
    };
    const TGPRectF area {13.3f, 21.7f, 330, 280};
    for (const TRepaintCase &c : cases) {
        TPatternTileRaute kept;
        {
            // This first paint leaves its pixels in kept, so the repaint below meets them. Its
            // surface is gone by then.
            test::TPixelSurface first(300, 260);
            scaled(0.77f, 0)(first.Graphics());
            kept.Draw(&first.Graphics(), area);
        }
        if (c.Edit)
            c.Edit(kept);
        ASSERT_TRUE(kept.HasTexture()) << c.Name;
        test::TPixelSurface repaint(300, 260);
        c.Surface(repaint.Graphics());
        kept.Draw(&repaint.Graphics(), area);
        test::TPixelSurface direct(300, 260);
        c.Surface(direct.Graphics());
        {
            // While the scope lives, Draw counts as printing and fills from the texture instead of
            // the kept pixels, which gives the reference picture. The braces end it before the
            // pixels are compared.
            const TPrintingActiveScope printing;
            kept.Draw(&direct.Graphics(), area);
        }
        int largest = 0;
        for (int y = 0; y < 260; ++y)
            for (int x = 0; x < 300; ++x) {
                const QRgb a = repaint.Pixel(x, y);
                const QRgb b = direct.Pixel(x, y);
                largest = std::max({largest, std::abs(qRed(a) - qRed(b)),
                                    std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b)),
                                    std::abs(qAlpha(a) - qAlpha(b))});
            }
        EXPECT_LE(largest, c.Tolerance) << c.Name;
        // The fill shows: not everything is still white.
        EXPECT_NE(repaint.Pixel(150, 130), TileWhite) << c.Name;
    }
}

TEST_F(TilesTest, ParquetDownwardsLaysColumns)
{
    TPatternTileParkett tile;
    // One tile is switched down and then left, so Horizontal has to follow the offset last set.
    tile.SetVersatz(tpvUnten);
    EXPECT_FALSE(tile.Horizontal());
    tile.SetVersatz(tpvLinks);
    EXPECT_TRUE(tile.Horizontal());
}

// In the pattern-fill variant the joints are painted and the tiles show the area's fill.
TEST_F(TilesTest, StencilShowsTheFillThroughTheTilesAndPaintsTheJoints)
{
    for (float angle : {0.0f, 30.0f}) {
        TPatternTileRechteck tile;
        tile.FVersatz = ptrvKein;
        tile.FFugenFarbe = TileBlack;
        tile.FDrehung = angle;
        test::TPixelSurface surface(220, 120);
        TFillBlending blue(TileBlue);
        tile.Draw(&surface.Graphics(), TGPRectF {0, 0, 220, 120}, &blue);
        if (angle == 0) {
            EXPECT_EQ(surface.Pixel(50, 27), TileBlue);
            EXPECT_EQ(surface.Pixel(103, 27), TileBlack);
        } else {
            // Turned by 30 degrees, the sample point may fall on a tile or a joint and near a
            // smoothed edge, so either colour is accepted, and the blue only roughly.
            EXPECT_TRUE(test::ColourNear(surface.Pixel(110, 60), TileBlue)
                        || surface.Pixel(110, 60) == TileBlack);
        }
    }
}

// Values no dialog offers, as a stream may hold them: each draws and returns.
TEST_F(TilesTest, DegenerateStoredValuesDrawAndReturn)
{
    std::vector<std::pair<const char *, std::unique_ptr<TPatternTileBasic>>> cases;
    const auto add = [&](const char *name, std::unique_ptr<TPatternTileBasic> tile) {
        cases.emplace_back(name, std::move(tile));
    };
    {
        auto t = std::make_unique<TPatternTileRechteck>();
        // Width and joint are both 0, so the step from tile to tile is 0, and a loop that adds it
        // would never reach the end of the area.
        t->FSizeX = 0;
        t->FSizeF = 0;
        add("rectangle of width 0", std::move(t));
        t = std::make_unique<TPatternTileRechteck>();
        t->FSizeY = -100;
        add("negative height", std::move(t));
        t = std::make_unique<TPatternTileRechteck>();
        // Ordered comparisons with NaN are false, so a check such as width <= 0 doesn't catch it.
        t->FSizeX = NAN;
        add("NaN width", std::move(t));
        t = std::make_unique<TPatternTileRechteck>();
        t->FDrehung = INFINITY;
        add("infinite turn", std::move(t));
        auto r = std::make_unique<TPatternTileRaute>();
        r->FRautenBreite = 0;
        r->FRautenHoehe = 0;
        r->FFugenBreite = 0;
        add("rhombus of size 0", std::move(r));
        r = std::make_unique<TPatternTileRaute>();
        r->FRautenBreite = 1e9f;
        add("rhombus too large to cache", std::move(r));
        r = std::make_unique<TPatternTileRaute>();
        MakeMultiColour(*r->FRautenFuellung, {});
        add("rhombus without colours", std::move(r));
        auto h = std::make_unique<TPatternTileSechseck>();
        h->FGroesse = -5;
        h->FFugenBreite = 0;
        add("negative hexagon", std::move(h));
        auto o = std::make_unique<TPatternTileAchteck>();
        o->FGroesse = 0;
        o->FFugenBreite = -1;
        add("octagon of size 0", std::move(o));
        auto e = std::make_unique<TPatternTileEllenbogen>();
        e->FLaenge = 0;
        e->FFugenBreite = 0;
        add("elbow of length 0", std::move(e));
        auto p = std::make_unique<TPatternTileParkett>();
        // The joint of 5 doesn't make up for the length: -10 + 5 is still below 0.
        p->FLaenge = -10;
        p->FFugenBreite = 5;
        add("negative parquet", std::move(p));
    }
    for (const auto &[name, tile] : cases) {
        // The tile is written and loaded first, so the odd values take the way they would from a
        // file, and Load has to accept them.
        TPatternPtr pattern = PatternLoaded(PatternBytes(TPatternTiles(*tile)));
        test::TPixelSurface surface(40, 40);
        TFillBlending fill(TileBlue);
        // Returning is the whole check: the three draws cover the tile's own fill, the stencil and
        // an area without height, and no pixel is compared.
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 40});
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 40}, &fill);
        pattern->Draw(&surface.Graphics(), TGPRectF {0, 0, 40, 0});
        SUCCEED() << name;
    }
}

} // namespace
} // namespace opv
