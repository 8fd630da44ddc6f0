/*
 * Exercises TGPRegion end to end: areas are built from rectangles, paths, other regions or stored
 * bytes, combined, and then questioned by hit test, bounds, pixel scans, device region and painter
 * path. Small helpers turn bytes into regions and regions into lists of pixel rectangles, so that
 * most expectations are plain numbers. The fixture supplies a graphics object for the calls that
 * need one, and two parameterised suites run one body over tables of cases. Several tests walk the
 * limits: infinite and empty areas, outlines thinner than a thousandth of a unit, coordinates
 * beyond the raster, damaged data and null arguments.
 */
#include "gdiplus/MyGDIPOBJ_Region.h"

#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QByteArray>
#include <QImage>

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <functional>

using namespace opv;

namespace {

// A graphics object on a small picture: world units are device pixels.
class RegionFixture : public ::testing::Test
{
protected:
    RegionFixture()
        : FImage(64, 64, QImage::Format_ARGB32_Premultiplied)
        , FGraphics(&FImage)
    {
    }

    // Must stay declared before FGraphics: members are built in this order and destroyed in
    // reverse, so the picture exists for as long as the graphics object that was given its
    // address.
    QImage FImage;
    TGPGraphics FGraphics;
};

// Asks twice: the call without a buffer yields the count, the second fills a vector of that size.
// The checks are EXPECT because ASSERT cannot be used in a function that returns a value; after a
// failure the test goes on with whatever count holds.
std::vector<TGPRect> Scans(TGPRegion &region, const TGPMatrix &matrix)
{
    int32_t count = 0;
    EXPECT_EQ(region.GetRegionScans(&matrix, static_cast<TGPRect *>(nullptr), count), Ok);
    // A negative count cast to size_t would ask for a gigantic vector, so it is raised to 0 first.
    std::vector<TGPRect> rects(size_t(std::max(count, 0)));
    EXPECT_EQ(region.GetRegionScans(&matrix, rects.data(), count), Ok);
    return rects;
}

// Compares position by position and exactly, so the expected lists fix the order of the scans as
// well as their extents. The size check comes first because the loop indexes b by the length of a.
bool SameRects(const std::vector<TGPRect> &a, const std::vector<TGPRect> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].X != b[i].X || a[i].Y != b[i].Y || a[i].Width != b[i].Width
            || a[i].Height != b[i].Height)
            return false;
    return true;
}

} // namespace

// Region A = (0, 0, 20, 20) combined with B = (10, 10, 20, 20); B given as a rectangle, as a
// path and as a region must give the same area. Probes: only in A, in both, only in B, in none.
struct RegionCombineCase
{
    // Also becomes part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char *name;
    CombineMode mode;
    // Expected answers at (5, 5), (15, 15), (25, 25) and (25, 5), in that order.
    bool onlyA, both, onlyB, none;
};

class RegionCombineTest : public ::testing::TestWithParam<RegionCombineCase>
{
};

TEST_P(RegionCombineTest, HitTestsFollowTheCombineMode)
{
    const TGPRectF rectB {10, 10, 20, 20};
    TGPGraphicsPath pathB;
    pathB.AddRectangle(rectB);
    TGPRegion regionB(rectB);
    // The rounds pass B as a rectangle, a path and a region. Region A is built anew in each, since
    // combining changes it in place.
    for (int form = 0; form < 3; ++form) {
        TGPRegion region(TGPRectF {0, 0, 20, 20});
        Status status = Ok;
        // Generic because the three forms of B have different types and each must pick its own
        // overload. It refers to this round's region, and every branch has to return the same type
        // for the result to be deduced.
        auto apply = [&](auto &&argument) {
            switch (GetParam().mode) {
            case CombineModeIntersect:
                return region.Intersect(argument);
            case CombineModeUnion:
                return region.Union(argument);
            case CombineModeXor:
                return region.Xor_(argument);
            case CombineModeExclude:
                return region.Exclude(argument);
            // Takes complement and whatever other mode a case may name, so a mode added to the
            // table needs its own branch above.
            default:
                return region.Complement(argument);
            }
        };
        if (form == 0)
            status = apply(rectB);
        else if (form == 1)
            status = apply(&pathB);
        else
            status = apply(&regionB);
        ASSERT_EQ(status, Ok);
        const auto &c = GetParam();
        EXPECT_EQ(region.IsVisible(5.f, 5.f), c.onlyA) << c.name << " form " << form;
        EXPECT_EQ(region.IsVisible(15.f, 15.f), c.both) << c.name << " form " << form;
        EXPECT_EQ(region.IsVisible(25.f, 25.f), c.onlyB) << c.name << " form " << form;
        // The point (25, 5) is right of A, which ends at x = 20, and above B, which starts at y =
        // 10.
        EXPECT_EQ(region.IsVisible(25.f, 5.f), c.none) << c.name << " form " << form;
    }
}

// The last two modes mirror each other: exclude leaves A without B, so the probe in A alone hits,
// while complement leaves B without A, so the probe in B alone does.
INSTANTIATE_TEST_SUITE_P(
    Modes,
    RegionCombineTest,
    ::testing::Values(RegionCombineCase {"intersect", CombineModeIntersect, false, true, false, false},
                      RegionCombineCase {"union", CombineModeUnion, true, true, true, false},
                      RegionCombineCase {"xor", CombineModeXor, true, false, true, false},
                      RegionCombineCase {"exclude", CombineModeExclude, true, false, false, false},
                      RegionCombineCase {"complement", CombineModeComplement, false, false, true, false}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegionFixture, InfiniteAndEmptyRegionsStayWhatTheyAre)
{
    TGPRegion region;
    EXPECT_TRUE(region.IsInfinite(&FGraphics));
    EXPECT_TRUE(region.IsVisible(-1e6f, 1e6f));
    TGPRectF bounds;
    ASSERT_EQ(region.GetBounds(bounds, &FGraphics), Ok);
    // Even without limits the region reports finite bounds: a square from -4194304 to 4194304 on
    // each axis, hence the width of 8388608.
    EXPECT_EQ(bounds.X, -4194304);
    EXPECT_EQ(bounds.Width, 8388608);

    // Adding to an area that already covers everything changes nothing; taking the same square
    // away does, and ends the infinite state.
    region.Union(TGPRectF {0, 0, 10, 10});
    EXPECT_TRUE(region.IsInfinite(&FGraphics));
    region.Exclude(TGPRectF {0, 0, 10, 10});
    EXPECT_FALSE(region.IsInfinite(&FGraphics));
    EXPECT_FALSE(region.IsVisible(5, 5));
    EXPECT_TRUE(region.IsVisible(50, 5));

    TGPRegion whole;
    // Complement keeps the part of the argument outside the region. Nothing lies outside an
    // infinite one, so the result is empty.
    whole.Complement(TGPRectF {0, 0, 10, 10});
    EXPECT_TRUE(whole.IsEmpty(&FGraphics));

    TGPRegion empty;
    empty.MakeEmpty();
    EXPECT_TRUE(empty.IsEmpty(&FGraphics));
    empty.Intersect(TGPRectF {0, 0, 10, 10});
    EXPECT_TRUE(empty.IsEmpty(&FGraphics));
    // With nothing to cancel against, xor yields the rectangle itself, which shows that an empty
    // region can still grow after an intersection left it empty.
    empty.Xor_(TGPRectF {0, 0, 10, 10});
    EXPECT_TRUE(empty.IsVisible(5, 5));
    ASSERT_EQ(empty.GetBounds(bounds, &FGraphics), Ok);
    EXPECT_EQ(bounds.Width, 10);
}

TEST_F(RegionFixture, DisjointIntersectionIsEmpty)
{
    TGPRegion region(TGPRectF {0, 0, 10, 10});
    region.Intersect(TGPRectF {10, 0, 10, 10}); // touches along an edge only
    EXPECT_TRUE(region.IsEmpty(&FGraphics));
    // Filled with ones so that the zero width below can come only from the call, not from the
    // initial value.
    TGPRectF bounds {1, 1, 1, 1};
    ASSERT_EQ(region.GetBounds(bounds, &FGraphics), Ok);
    EXPECT_EQ(bounds.Width, 0);
}

// Stored region data whose outline has no width (a line of a width below the floats' normal
// range, turned into a combination): Qt's clipper is never asked about such an outline, which
// covers nothing, and every question is answered.
TEST_F(RegionFixture, StoredDataOfAnOutlineWithoutWidthAnswersItsQuestions)
{
    const QByteArray data = QByteArray::fromHex(
        "4f505652010405040303000d000000000000410000404000000041f3049503000d0000000000004100004040"
        "00000041f304954044b1c6400000c040000080400000c040ef3ae53f0000c040e1f49b25f304954000000000"
        "00004040004000000040000080400000804002000000c0000000c00000404000030303030303030303030383"
        "02000000400000004000008040000080400200000095400000000040400000004041");
    TGPRegion region(reinterpret_cast<const uint8_t *>(data.constData()), int32_t(data.size()));
    ASSERT_EQ(region.GetLastStatus(), Ok);
    // The answers of this call and the next are dropped on purpose: the test wants them to return,
    // and then asks the bounds for their status.
    region.IsVisible(TGPRectF {-10, -10, 20, 20});
    region.IsEmpty(&FGraphics);
    TGPRectF bounds;
    EXPECT_EQ(region.GetBounds(bounds, &FGraphics), Ok);
}

namespace {

// Callers may pass a temporary array, which is gone once the full expression ends, while the
// region is questioned later. The region therefore must not depend on these bytes after its
// constructor.
TGPRegion FromData(const QByteArray &data)
{
    return TGPRegion(reinterpret_cast<const uint8_t *>(data.constData()), int32_t(data.size()));
}

} // namespace

// The region data fuzzing found: one rectangle 1.77e-38 wide (just above the least normal float)
// at a subnormal height, and the same rectangle inside a tree of combinations. Asking whether a
// rectangle is visible handed it to Qt's clipper, which read past the end of an empty result.
TEST_F(RegionFixture, StoredThinRectanglesFuzzingFoundAnswerEveryQuestion)
{
    for (const char *hex :
         {"4f505652010200000095400000000040c00000004041",
          "4f505652010405040303000d000000000000410000404000000000954000000000404000000000410000"
          "404000000041f304954044b15d40000a4040000080400000c040ef3ae53f00804000008040020000009540"
          "00000000404040004000000040000080400000804002000000c0000000c0000040400003030303030303"
          "030303038302000000400000004000008040000080400200000095400000000040c00000004041"}) {
        // Adds the data to any failure message, as both inputs share the checks below.
        SCOPED_TRACE(hex);
        TGPRegion region = FromData(QByteArray::fromHex(hex));
        ASSERT_EQ(region.GetLastStatus(), Ok);
        region.IsVisible(TGPRectF {-10, -10, 20, 20});
        region.IsEmpty(&FGraphics);
        TGPRectF bounds;
        EXPECT_EQ(region.GetBounds(bounds, &FGraphics), Ok);
    }
    // The rectangle on its own has its answers fixed too: it covers nothing, although the loop
    // above asked no more of it than to respond.
    TGPRegion single
        = FromData(QByteArray::fromHex("4f505652010200000095400000000040c00000004041"));
    EXPECT_FALSE(single.IsVisible(TGPRectF {-10, -10, 20, 20}));
    EXPECT_TRUE(single.IsEmpty(&FGraphics));
}

// Outlines narrower or lower than a thousandth of a unit cover nothing, whatever is asked:
// points, rectangles, bounds, pixels, the painter path, and every combination with a rectangle
// they overlap gives what the rectangle alone gives.
TEST_F(RegionFixture, OutlinesBelowTheFloorCoverNothingForEveryQuestion)
{
    // Eight units wide but only about 0.00001 high: being under the floor in one direction is
    // enough to cover nothing.
    const auto triangle = [] {
        TGPGraphicsPath path;
        path.AddPolygon(std::vector<TGPPointF> {{1, 5}, {9, 5}, {5, 5.00001f}});
        return TGPRegion(&path);
    };
    const struct
    {
        const char *Name;
        // A factory rather than a finished region, so each case is built inside the loop under its
        // own trace.
        std::function<TGPRegion()> Make;
        TGPPointF Inside; // a point of the outline
    } cases[] = {
        {"stored sliver at a subnormal height",
         [] {
             return FromData(QByteArray::fromHex("4f505652010200000095400000000040c00000004041"));
         },
         {std::bit_cast<float>(0x95000000u), 5}},
        {"sliver near zero",
         [] {
             // Floats near 1e-13 lie about 7e-21 apart, so adding a width of 1e-20 still moves the
             // right edge. The outline has a real extent, just one far below the floor.
             return TGPRegion(TGPRectF {-1e-13f, 1, 1e-20f, 8});
         },
         {-1e-13f, 5}},
        {"just below the floor",
         [] {
             return TGPRegion(TGPRectF {4, 1, 9e-4f, 8});
         },
         {4.0001f, 5}},
        {"flat triangle", triangle, {5, 5.000001f}},
    };
    TGPMatrix identity;
    // Reaches from -1 to 11 on both axes and so contains the probe point of each case; after a
    // combination that point tells whether the square is still there.
    const TGPRectF square {-1, -1, 12, 12};
    for (const auto &fall : cases) {
        SCOPED_TRACE(fall.Name);
        TGPRegion thin = fall.Make();
        // Being too thin is no error: the region must be valid and merely empty.
        ASSERT_EQ(thin.GetLastStatus(), Ok);
        EXPECT_TRUE(thin.IsEmpty(&FGraphics));
        EXPECT_FALSE(thin.IsVisible(fall.Inside.X, fall.Inside.Y));
        EXPECT_FALSE(thin.IsVisible(square));
        TGPRectF bounds {1, 1, 1, 1};
        ASSERT_EQ(thin.GetBounds(bounds, &FGraphics), Ok);
        EXPECT_EQ(bounds.Width, 0);
        EXPECT_EQ(bounds.Height, 0);
        EXPECT_EQ(thin.GetRegionScansCount(&identity), 0u);
        EXPECT_TRUE(thin.ToPainterPath().isEmpty());
        TGPRegion nothing;
        nothing.MakeEmpty();
        EXPECT_TRUE(thin.Equals(&nothing, &FGraphics));

        for (const CombineMode mode : {CombineModeIntersect, CombineModeUnion, CombineModeXor,
                                       CombineModeExclude, CombineModeComplement}) {
            SCOPED_TRACE(int(mode));
            TGPRegion combined(square);
            TGPRegion alone(square);
            // With a thin region that counts as empty, union, xor and exclude leave the square as
            // it was. Intersect has nothing in common with it, and complement takes the square
            // away from nothing, so both end up empty.
            const bool keepsSquare = mode != CombineModeIntersect && mode != CombineModeComplement;
            if (!keepsSquare)
                alone.MakeEmpty();
            switch (mode) {
            case CombineModeIntersect:
                combined.Intersect(&thin);
                break;
            case CombineModeUnion:
                combined.Union(&thin);
                break;
            case CombineModeXor:
                combined.Xor_(&thin);
                break;
            case CombineModeExclude:
                combined.Exclude(&thin);
                break;
            default:
                combined.Complement(&thin);
                break;
            }
            EXPECT_EQ(combined.IsEmpty(&FGraphics), !keepsSquare);
            EXPECT_EQ(combined.IsVisible(fall.Inside.X, fall.Inside.Y), keepsSquare);
            TGPRectF got, expected;
            ASSERT_EQ(combined.GetBounds(got, &FGraphics), Ok);
            ASSERT_EQ(alone.GetBounds(expected, &FGraphics), Ok);
            // Compared exactly, without a tolerance: a thin operand may not shift an edge of the
            // square even by a rounding step.
            EXPECT_EQ(got.X, expected.X);
            EXPECT_EQ(got.Y, expected.Y);
            EXPECT_EQ(got.Width, expected.Width);
            EXPECT_EQ(got.Height, expected.Height);
            EXPECT_TRUE(combined.Equals(&alone, &FGraphics));
        }
    }
}

// The floor is one of extent only: an outline at the floor keeps its area, and so does an
// ordinary rectangle at a subnormal position.
TEST_F(RegionFixture, OutlinesAtTheFloorAndAtTinyPositionsKeepTheirArea)
{
    TGPRegion floor(TGPRectF {4, 1, 1e-3f, 8});
    EXPECT_FALSE(floor.IsEmpty(&FGraphics));
    // About the middle of the strip, which runs from x = 4 to 4.001.
    EXPECT_TRUE(floor.IsVisible(4.0005f, 5.0f));
    EXPECT_TRUE(floor.IsVisible(TGPRectF {0, 0, 10, 10}));
    TGPRectF bounds;
    ASSERT_EQ(floor.GetBounds(bounds, &FGraphics), Ok);
    // Floats near 4 are about 4.8e-7 apart, so the right edge 4.001 cannot be held exactly and the
    // width may come back slightly off; the tolerance covers that.
    EXPECT_NEAR(bounds.Width, 1e-3f, 1e-6f);

    TGPRegion tiny(TGPRectF {1e-40f, 1e-40f, 10, 10});
    EXPECT_FALSE(tiny.IsEmpty(&FGraphics));
    EXPECT_TRUE(tiny.IsVisible(TGPRectF {-10, -10, 20, 20}));
    // The other rectangle ends at -10 + 15 = 5, so what remains runs from practically 0 to 5 on
    // both axes.
    tiny.Intersect(TGPRectF {-10, -10, 15, 15});
    ASSERT_EQ(tiny.GetBounds(bounds, &FGraphics), Ok);
    EXPECT_NEAR(bounds.Width, 5, 1e-5f);
    EXPECT_NEAR(bounds.Height, 5, 1e-5f);
    TGPMatrix identity;
    // The centres 0.5 to 4.5 lie inside, which makes five pixels each way starting at pixel 0.
    EXPECT_TRUE(SameRects(Scans(tiny, identity), {{0, 0, 5, 5}}));
}

TEST(RegionTest, RectangleVisibilityNeedsAnOverlapWithArea)
{
    TGPRegion region(TGPRectF {0, 0, 10, 10});
    EXPECT_TRUE(region.IsVisible(TGPRectF {9, 9, 5, 5}));
    EXPECT_FALSE(region.IsVisible(TGPRectF {10, 0, 5, 5}));
    // A rectangle without width covers no area, so it is not visible even in the middle of the
    // region.
    EXPECT_FALSE(region.IsVisible(TGPRectF {2, 2, 0, 5}));
    // Here the region lies wholly inside the rectangle: an overlap counts though no corner of the
    // rectangle is in the region.
    EXPECT_TRUE(region.IsVisible(-5, -5, 100, 100));
    // Edges: left and top belong to the region, right and bottom do not.
    EXPECT_TRUE(region.IsVisible(0.f, 0.f));
    EXPECT_FALSE(region.IsVisible(10.f, 5.f));
    EXPECT_FALSE(region.IsVisible(5.f, 10.f));
}

TEST(RegionTest, ScansOfRectanglesAreBandsOfPixels)
{
    TGPMatrix identity;
    TGPRegion region(TGPRectF {0, 0, 20, 10});
    region.Union(TGPRectF {0, 10, 10, 10}); // an L
    // Rows with the same horizontal extent form one band, so the L gives two rectangles, from the
    // top down.
    EXPECT_TRUE(SameRects(Scans(region, identity), {{0, 0, 20, 10}, {0, 10, 10, 10}}));
    EXPECT_EQ(region.GetRegionScansCount(&identity), 2u);

    // A pixel belongs when its centre does: (0.5 .. 10.5) covers the pixels 0 to 9.
    TGPRegion shifted(TGPRectF {0.5f, 0.4f, 10, 10});
    // The left edge passes exactly through the centre of pixel 0 and the right edge through that
    // of pixel 10. As with hit tests, the left one belongs and the right one does not.
    EXPECT_TRUE(SameRects(Scans(shifted, identity), {{0, 0, 10, 10}}));

    // Maps x to 2x + 1 and y to 2y, so (0, 10, 10, 10) becomes (1, 20, 20, 20).
    TGPMatrix doubled(2, 0, 0, 2, 1, 0);
    EXPECT_TRUE(SameRects(Scans(region, doubled), {{1, 0, 40, 20}, {1, 20, 20, 20}}));

    TGPRegion infinite;
    EXPECT_TRUE(SameRects(Scans(infinite, identity), {{-4194304, -4194304, 8388608, 8388608}}));

    TGPRegion hole;
    hole.Exclude(TGPRectF {0, 0, 10, 10});
    const std::vector<TGPRect> rects = Scans(hole, identity);
    // The bands are the rows above the hole, the pieces left and right of it, and the rows below.
    // Index 1 is the left piece, from -4194304 up to 0, and index 2 the right one, starting at 10.
    ASSERT_EQ(rects.size(), 4u);
    EXPECT_EQ(rects[1].X, -4194304);
    EXPECT_EQ(rects[1].Width, 4194304);
    EXPECT_EQ(rects[2].X, 10);
    EXPECT_EQ(rects[1].Height, 10);
}

TEST(RegionTest, ScansOfACircleFollowTheCircle)
{
    TGPGraphicsPath circle;
    circle.AddEllipse(0.f, 0.f, 40.f, 40.f);
    TGPRegion region(&circle);
    TGPMatrix identity;
    int32_t rows = 0;
    for (const TGPRect &r : Scans(region, identity)) {
        // A band may span several rows, while the circle's edge differs from row to row, so each
        // row is checked by itself.
        for (int32_t y = r.Y; y < r.Y + r.Height; ++y) {
            ++rows;
            // The pixels whose centres lie inside x^2 + y^2 < 20^2 about (20, 20).
            const double dy = y + 0.5 - 20;
            const double half = std::sqrt(400 - dy * dy);
            // The first pixel whose centre is at or past an edge e is ceil(e - 0.5). For y = 0, dy
            // is -19.5 and half about 4.44, so the row runs from ceil(15.06) = 16 up to, not
            // including, ceil(23.94) = 24.
            EXPECT_NEAR(r.X, std::ceil(20 - half - 0.5), 1) << y;
            EXPECT_NEAR(r.X + r.Width, std::ceil(20 + half - 0.5), 1) << y;
        }
    }
    // One count for each of the 40 pixel rows; a missing row or one split into two pieces would
    // change the sum.
    EXPECT_EQ(rows, 40);
}

// Region data of one closed path through the given corners, as a file holds it.
std::vector<uint8_t> PathRegionData(std::initializer_list<TGPPointF> corners)
{
    // Seven leading bytes, then a four-byte count, eight bytes of coordinates per corner and one
    // type byte per corner: 11 + 9n in all, so 38 for a triangle.
    std::vector<uint8_t> bytes {'O', 'P', 'V', 'R', 1, 3, 0};
    // Writes the lowest byte first by shifting, so the result does not depend on the byte order of
    // the machine.
    auto append32 = [&bytes](uint32_t value) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(uint8_t(value >> (8 * i)));
    };
    append32(uint32_t(corners.size()));
    for (const TGPPointF &corner : corners) {
        append32(std::bit_cast<uint32_t>(corner.X));
        append32(std::bit_cast<uint32_t>(corner.Y));
    }
    // Point types as GDI+ has them: 0 starts the figure, 1 draws a line to the point, and 0x80
    // added to the last one closes the figure. Coordinates and types are separate runs, which is
    // why this is a second loop.
    for (size_t i = 0; i < corners.size(); ++i)
        bytes.push_back(i == 0 ? 0 : i + 1 == corners.size() ? 0x81 : 1);
    return bytes;
}

TEST_F(RegionFixture, ScansOfAHugeSlantedRegionStayWithinASaneRaster)
{
    // A 38-byte triangle twenty million pixels high.
    const std::vector<uint8_t> data = PathRegionData({{0, -1e7f}, {1e6f, 1e7f}, {-1e6f, 1e7f}});
    ASSERT_EQ(data.size(), 38u);
    TGPRegion region(data.data(), int32_t(data.size()));
    ASSERT_EQ(region.GetLastStatus(), Ok);
    TGPMatrix identity;
    const std::vector<TGPRect> rects = Scans(region, identity);
    // A band per row within 65536 pixels of the origin, one band for each side beyond.
    EXPECT_LE(rects.size(), 2u * 65536u + 2u);
    for (const TGPRect &r : rects) {
        // Each side moves out by 1e6 over a height of 2e7, a twentieth of a unit per row; the row
        // at 0 is taken as the sample.
        if (r.Y != 0)
            continue;
        // The row centred at 0.5 runs from x = -(0.5 + 1e7) / 20 to +(0.5 + 1e7) / 20.
        EXPECT_NEAR(r.X, -500000, 1);
        EXPECT_NEAR(r.X + r.Width, 500000, 1);
    }
    const QRegion device = region.GetHRGN(&FGraphics);
    // The fixture's graphics has no transform set here, so the device region must consist of as
    // many rectangles as the scans under the identity matrix.
    EXPECT_EQ(device.rectCount(), int(rects.size()));
    // Row 100000 lies past the 65536 rows that are scanned one by one, so this probes the single
    // band that stands for the lower side.
    EXPECT_TRUE(device.contains(QPoint(0, 100000)));
    // This point and the next lie ten pixels to either side of the left edge, which is near x =
    // -500000 in this row.
    EXPECT_TRUE(device.contains(QPoint(-499990, 0)));
    EXPECT_FALSE(device.contains(QPoint(-500010, 0)));
}

struct TallRegionCase
{
    const char *name;
    // Changes in place the tall column the test hands in; scans then lists the exact rectangles
    // expected, in order.
    std::function<void(TGPRegion &)> build;
    std::vector<TGPRect> scans;
};

class TallRegionTest : public ::testing::TestWithParam<TallRegionCase>
{
};

TEST_P(TallRegionTest, StraightEdgesGiveExactBands)
{
    // A column from x = 0 to 10 that reaches past the limit of 4194304 above and below, so the
    // expected scans are cut off there. With upright edges alone the result must be a few whole
    // bands, not one per row.
    TGPRegion region(TGPRectF {0, -1e7f, 10, 2e7f});
    GetParam().build(region);
    TGPMatrix identity;
    EXPECT_TRUE(SameRects(Scans(region, identity), GetParam().scans));
}

INSTANTIATE_TEST_SUITE_P(
    Regions,
    TallRegionTest,
    ::testing::Values(
        TallRegionCase {
            "TwoRectangles",
            [](TGPRegion &r) {
                // Widens the column to x = 15 between -3000000 and 3000000, leaving 4194304 -
                // 3000000 = 1194304 rows above and below.
                r.Union(TGPRectF {5, -3e6f, 10, 6e6f});
            },
            {{0, -4194304, 10, 1194304}, {0, -3000000, 15, 6000000}, {0, 3000000, 10, 1194304}}},
        TallRegionCase {
            "UprightPolygon",
            [](TGPRegion &r) {
                TGPGraphicsPath path;
                const TGPPointF corners[] = {{20, -2e6f}, {30, -2e6f}, {30, 2e6f}, {20, 2e6f}};
                path.AddPolygon(corners, 4);
                // The polygon does not touch the column, so xor merely adds it. The rows they
                // share give two rectangles, left before right.
                r.Xor_(&path);
            },
            {{0, -4194304, 10, 2194304},
             {0, -2000000, 10, 4000000},
             {20, -2000000, 10, 4000000},
             {0, 2000000, 10, 2194304}}},
        TallRegionCase {
            "HoleInTheInfinite",
            [](TGPRegion &r) {
                TGPRegion hole;
                // Has to happen before r is emptied, since the hole is cut from its shape. The
                // column passes both vertical limits, so no band lies above or below it, just the
                // two sides; the right one is 4194304 - 10 = 4194294 wide.
                hole.Exclude(&r);
                r.MakeEmpty();
                r.Union(&hole);
            },
            {{-4194304, -4194304, 4194304, 8388608}, {10, -4194304, 4194294, 8388608}}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RegionFixture, DataRoundTripGivesTheSameRegion)
{
    TGPGraphicsPath ellipse;
    ellipse.AddEllipse(0.f, 0.f, 30.f, 20.f);
    TGPRegion region(&ellipse);
    // Each operand overlaps what is there already, so the stored data has to carry several
    // combinations and their order, not a single shape.
    region.Union(TGPRectF {20, 5, 30, 30});
    region.Exclude(TGPRectF {25, 10, 5, 5});
    region.Xor_(TGPRectF {40, 30, 20, 20});

    const uint32_t size = region.GetDataSize();
    ASSERT_GT(size, 5u);
    std::vector<uint8_t> bytes(size);
    uint32_t filled = 0;
    ASSERT_EQ(region.GetData(bytes.data(), size, &filled), Ok);
    EXPECT_EQ(filled, size);
    // One byte too few is refused. The copy below is built from this same buffer, so the refused
    // call must not have spoiled its contents.
    EXPECT_EQ(region.GetData(bytes.data(), size - 1), InsufficientBuffer);

    TGPRegion copy(bytes.data(), int32_t(size));
    ASSERT_EQ(copy.GetLastStatus(), Ok);
    EXPECT_TRUE(copy.Equals(&region, &FGraphics));
    // Equals looks at pixels, this loop at points. The grid goes from -5 to past the far corner
    // (60, 50), so points outside are compared too.
    for (float x = -5; x < 65; x += 2.5f)
        for (float y = -5; y < 55; y += 2.5f)
            ASSERT_EQ(copy.IsVisible(x, y), region.IsVisible(x, y)) << x << "," << y;
}

TEST(RegionTest, DamagedDataIsRefused)
{
    TGPRegion region(TGPRectF {0, 0, 10, 10});
    std::vector<uint8_t> bytes(region.GetDataSize());
    ASSERT_EQ(region.GetData(bytes.data(), uint32_t(bytes.size())), Ok);

    std::vector<std::vector<uint8_t>> damaged;
    damaged.push_back(std::vector<uint8_t>(bytes.begin(), bytes.end() - 1)); // cut short
    // Each variant starts from a fresh copy of the good bytes, so it has a single defect.
    damaged.push_back(bytes);
    damaged.back()[0] = 'X'; // not ours
    damaged.push_back(bytes);
    damaged.back().push_back(0); // trailing byte
    // A path claiming a huge number of points.
    damaged.push_back({'O', 'P', 'V', 'R', 1, 3, 0, 0xFF, 0xFF, 0xFF, 0x7F});
    // A rectangle whose negative width moves its origin beyond the range of floats.
    damaged.push_back({'O', 'P', 'V', 'R', 1, 2, 0, 0, 0, 0xFF, 0xFF, 0x26, 0x10, 0x40, 0, 0,
                       0x20, 0xFF, 0xFF, 0xFF, 0xFF, 0x40});
    // A path whose types do not start a figure.
    damaged.push_back({'O', 'P', 'V', 'R', 1, 3, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1});
    for (const std::vector<uint8_t> &data : damaged) {
        TGPRegion broken(data.data(), int32_t(data.size()));
        EXPECT_EQ(broken.GetLastStatus(), InvalidParameter);
        EXPECT_FALSE(broken.HasNativeRegion());
        // The argument is fine; the refusal comes from the region itself, which stays unusable
        // after its data was rejected.
        EXPECT_EQ(broken.Union(TGPRectF {0, 0, 1, 1}), InvalidParameter);
    }
}

TEST_F(RegionFixture, EqualityComparesTheCoveredPixels)
{
    TGPGraphicsPath square;
    square.AddRectangle(TGPRectF {0, 0, 10, 10});
    TGPRegion fromPath(&square);
    TGPRegion fromRect(TGPRectF {0, 0, 10, 10});
    EXPECT_TRUE(fromPath.Equals(&fromRect, &FGraphics));
    TGPRegion halves(TGPRectF {0, 0, 5, 10});
    // The two halves share the edge x = 5. Left edges belong and right ones do not, so no column
    // is missing or doubled there.
    halves.Union(TGPRectF {5, 0, 5, 10});
    EXPECT_TRUE(halves.Equals(&fromRect, &FGraphics));
    // Takes away the single pixel (9, 9), enough to make the areas differ.
    halves.Exclude(TGPRectF {9, 9, 1, 1});
    EXPECT_FALSE(halves.Equals(&fromRect, &FGraphics));
    // Without a graphics object the answer is false as well, so a caller has to read the status to
    // tell a failed comparison from a real difference.
    EXPECT_FALSE(halves.Equals(&fromRect, nullptr));
    EXPECT_EQ(halves.GetLastStatus(), InvalidParameter);
}

TEST_F(RegionFixture, TransformTurnsRectanglesIntoPolygons)
{
    TGPRegion region(TGPRectF {0, 0, 10, 10});
    TGPMatrix turn;
    turn.Rotate(45);
    ASSERT_EQ(region.Transform(&turn), Ok);
    // The corner (10, 0) is now at (7.07, 7.07), (10, 10) at (0, 14.14).
    EXPECT_TRUE(region.IsVisible(0.f, 10.f));
    // Inside the square before the turn, but now past its rightmost corner at x = 7.07.
    EXPECT_FALSE(region.IsVisible(8.f, 2.f));
    TGPRectF bounds;
    ASSERT_EQ(region.GetBounds(bounds, &FGraphics), Ok);
    // The leftmost point is the old corner (0, 10), now at (-7.07, 7.07); the height runs from the
    // fixed corner (0, 0) down to 14.14.
    EXPECT_NEAR(bounds.X, -7.0711, 1e-3);
    EXPECT_NEAR(bounds.Height, 14.1421, 1e-3);

    // Moves the shape as already turned: the point (0, 10) that was hit above is found again at
    // (100, 10).
    ASSERT_EQ(region.Translate(100, 0), Ok);
    EXPECT_TRUE(region.IsVisible(100.f, 10.f));
    EXPECT_EQ(region.Transform(nullptr), InvalidParameter);
}

TEST_F(RegionFixture, DeviceRegionFollowsTheGraphicsTransform)
{
    TGPRegion region(TGPRectF {1, 2, 3, 4});
    EXPECT_EQ(region.GetHRGN(&FGraphics), QRegion(1, 2, 3, 4));
    // The region keeps its world coordinates; the factor 2 of the graphics enters when the device
    // region is asked for.
    FGraphics.ScaleTransform(2, 2);
    EXPECT_EQ(region.GetHRGN(&FGraphics), QRegion(2, 4, 6, 8));
    EXPECT_EQ(region.GetHRGN(nullptr), QRegion());

    // Device numbers are taken over as they stand, without a transform: the area starts at (2, 4)
    // and ends before x = 2 + 6 = 8.
    std::unique_ptr<TGPRegion> back = TGPRegion::FromHRGN(QRegion(2, 4, 6, 8));
    ASSERT_NE(back, nullptr);
    EXPECT_TRUE(back->IsVisible(2, 4));
    EXPECT_FALSE(back->IsVisible(8, 4));
}

TEST_F(RegionFixture, MissingArgumentsAreInvalidParameters)
{
    TGPRegion region(TGPRectF {0, 0, 1, 1});
    TGPRectF bounds;
    EXPECT_EQ(region.GetBounds(bounds, nullptr), InvalidParameter);
    // The cast picks the overload, as a bare nullptr would fit both the path and the region
    // pointer.
    EXPECT_EQ(region.Union(static_cast<const TGPGraphicsPath *>(nullptr)), InvalidParameter);
    EXPECT_EQ(region.Intersect(static_cast<const TGPRegion *>(nullptr)), InvalidParameter);
    int32_t count = 0;
    EXPECT_EQ(region.GetRegionScans(nullptr, static_cast<TGPRectF *>(nullptr), count),
              InvalidParameter);
    EXPECT_EQ(region.GetLastStatus(), InvalidParameter);

    TGPRegion fromNothing(static_cast<const TGPGraphicsPath *>(nullptr));
    EXPECT_EQ(fromNothing.GetLastStatus(), InvalidParameter);
    EXPECT_FALSE(fromNothing.IsVisible(0, 0));
    // A region that failed to build can still be cloned: the clone starts with status Ok, while
    // the source still reports its error after being read, questioned and cloned.
    std::unique_ptr<TGPRegion> clone = fromNothing.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->GetLastStatus(), Ok);
    EXPECT_EQ(fromNothing.GetLastStatus(), InvalidParameter);
}

TEST(RegionTest, PainterPathOfAnInfiniteRegionIsTheLargeSquare)
{
    TGPRegion region;
    EXPECT_TRUE(region.IsInfiniteRegion());
    // A painter path needs a finite outline, so the infinite region is given as the same large
    // square that its bounds report.
    EXPECT_EQ(region.ToPainterPath().boundingRect(), QRectF(-4194304, -4194304, 8388608, 8388608));
    region.Exclude(TGPRectF {0, 0, 10, 10});
    // The hole has to survive the conversion: a point in it is outside the path, while one just
    // beside it is inside.
    EXPECT_FALSE(region.ToPainterPath().contains(QPointF(5, 5)));
    EXPECT_TRUE(region.ToPainterPath().contains(QPointF(15, 5)));
}
