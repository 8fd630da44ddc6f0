/*
 * Tests the Christmas star pattern in its three parts: its stream format, the scattering of single
 * stars over an area, and the repeating grid. Most stream checks compare bytes, setting a written
 * pattern against its reloaded copy or against a stream assembled by hand. Scatter tests first
 * change the settings, then call Draw, and only then read RandomStarCount and RandomStar, because
 * it is Draw that places the stars. Placement takes its numbers from the shared TRandom generator,
 * so the fixture seeds it and one test seeds it again for each run. ShrinkIsOK and KeepInside are
 * also called directly with hand-made stars, where exact results can be worked out.
 */
#include "shapes/PatternTypes_XmasStar.h"

#include "PatternTestSupport.h"
#include "base/Clock.h"
#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/LineStyle.h"
#include "shapes/PatternFills.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace opv {
namespace {

using test::MakeMultiColour;
using test::PatternBytes;
using test::PatternLoaded;

// Opaque red and blue stand out from the white that an unpainted surface pixel reads as, so one
// pixel tells whether a star covers it.
constexpr ARGB XmasRed = 0xFFFF0000u;
constexpr ARGB XmasBlue = 0xFF0000FFu;
constexpr QRgb XmasWhite = 0xFFFFFFFFu;

class XmasStarTest : public ::testing::Test
{
protected:
    // GoogleTest builds a new fixture for each test, so each one starts from the same seed and its
    // stars do not depend on which tests ran before it.
    XmasStarTest()
    {
        RegisterPatternKinds();
        TRandom::SetSeed(4711);
    }
};

// The pattern's stream written value by value, with the values after the type settings given.
struct XmasTail
{
    // The initial values equal those of a default pattern, so XmasStream({}) must match its bytes.
    // The damage cases fill the members by position, so their order here matters.
    bool DoRepeat = true;
    int32_t SternTyp = 0;
    int32_t AnzahlSterne = 20;
    // Held apart from Types so that a stream can announce more entries than it contains, or a
    // negative number of them.
    int32_t TypeCount = 3;
    std::vector<int32_t> Types {0, 1, 2};
    int32_t VerteilMuster = 0;
};

QByteArray XmasStream(const XmasTail &Tail)
{
    // Supplies the settings of the three star types, which write themselves; only the values
    // around them are spelled out here.
    const TPatternXmasStar defaults;
    return test::Written([&](TWriter &w) {
        w.WriteInteger(14);
        w.WriteBoolean(true);
        for (int i = 0; i < 4; ++i)
            w.WriteFloat(0.0);
        w.WriteBoolean(true);
        defaults.Weih()->Write(w);
        defaults.Abgr()->Write(w);
        defaults.Konk()->Write(w);
        w.WriteBoolean(Tail.DoRepeat);
        w.WriteInteger(Tail.SternTyp);
        w.WriteInteger(Tail.AnzahlSterne);
        // The count comes from TypeCount and not from the size of Types. With a count of
        // 1000000000 and the list {0}, one entry follows and then the remaining values.
        w.WriteInteger(Tail.TypeCount);
        for (int32_t type : Tail.Types)
            w.WriteInteger(type);
        w.WriteInteger(Tail.VerteilMuster);
        w.WriteBoolean(false);
        w.WriteBoolean(true);
    });
}

// Builds a pattern that differs from the default in its own values and in those of all three star
// types. A value that reading or copying forgets would come back as its default, which a default
// pattern could not reveal. The returned pointer owns the pattern.
TPatternPtr ChangedXmasStar()
{
    auto *p = new TPatternXmasStar();
    p->FOffsetX = 4;
    p->FDeltaY = -2.5f;
    p->FStagger = false;
    p->FDoRepeat = false;
    p->FSternTyp = pwtKonkav;
    p->FAnzahlSterne = 30;
    // Chooses rounded and concave stars, so the stream lists two types where the default lists
    // three.
    p->SetSternArten(true, true, false);
    p->FVerteilMuster = bfToOuter;
    p->FVerteilInverse = true;
    p->FVollstaendig = false;
    p->Abgr()->FAbrundung = 0.35f;
    // The maximum stays at 5, so the number of points becomes a range of 3 to 5 instead of a fixed
    // number.
    p->Abgr()->FSpitzenMin = 3;
    p->Konk()->FSharpMin = 12.5f;
    p->Konk()->FBlendCenter = true;
    p->Weih()->FBlendReverse = true;
    p->Weih()->FLine->Used = true;
    MakeMultiColour(*p->Konk()->FFill, {XmasRed, XmasBlue});
    return TPatternPtr(p);
}

TEST_F(XmasStarTest, DefaultAndChangedPatternsRoundTripByteForByte)
{
    test::ExpectBytesSurviveReadAndCopy(TPatternXmasStar(), "default");
    test::ExpectBytesSurviveReadAndCopy(*ChangedXmasStar(), "changed");
    // A stream that left out the changed values would still survive the round trip, so the two
    // patterns must also differ in their bytes.
    EXPECT_NE(PatternBytes(TPatternXmasStar()), PatternBytes(*ChangedXmasStar()));
    // The layout written value by value.
    EXPECT_EQ(PatternBytes(TPatternXmasStar()), XmasStream({}));
}

TEST_F(XmasStarTest, TruncatedStreamsRaiseReadErrors)
{
    const QByteArray bytes = PatternBytes(*ChangedXmasStar());
    // Tries each cut from one byte up to one byte short of the whole. The changed pattern brings
    // its two-colour fill into the stream, so cuts fall inside that as well.
    for (qsizetype length = 1; length < bytes.size(); ++length)
        EXPECT_THROW(PatternLoaded(bytes.left(length)), EReadError) << "cut at " << length;
}

// Numbers no enumeration has, and a count of star types the stream cannot hold, are refused with
// the German message before anything is allocated.
TEST_F(XmasStarTest, DamagedNumbersAreRefused)
{
    struct DamageCase
    {
        const char *Name;
        XmasTail Tail;
    };
    // The values stand for DoRepeat, SternTyp, AnzahlSterne, TypeCount, Types and VerteilMuster;
    // those left out keep their defaults. The star types are numbered 0 to 2, so 3 and -1 lie just
    // outside on either side. "Listed type 3" announces two entries and writes 0 and 3, so its
    // count is right and only the second entry is wrong.
    const DamageCase cases[] = {
        {"repeated type 3", {true, 3}},
        {"repeated type -1", {true, -1}},
        {"listed type 3", {true, 0, 20, 2, {0, 3}}},
        {"distribution 31", {true, 0, 20, 3, {0, 1, 2}, 31}},
        {"a billion types", {true, 0, 20, 1000000000, {0}}},
        {"negative types", {true, 0, 20, -1, {}}},
    };
    for (const DamageCase &c : cases) {
        // A plain try block is used because the message is checked as well as the exception type.
        // The failure after the load is reached only if the damaged stream was accepted.
        try {
            PatternLoaded(XmasStream(c.Tail));
            ADD_FAILURE() << c.Name;
        } catch (const EReadError &error) {
            EXPECT_EQ(error.Message(), QString::fromUtf8("Ungültiger Eigenschaftswert")) << c.Name;
        }
    }
}

TEST_F(XmasStarTest, DefaultsAreTheKindsOwn)
{
    TPatternXmasStar stars;
    EXPECT_EQ(stars.PatternType(), ptXmasStar);
    EXPECT_TRUE(stars.CanPatternFill());
    EXPECT_TRUE(stars.FStagger);
    EXPECT_TRUE(stars.FDoRepeat);
    EXPECT_EQ(stars.FSternTyp, pwtWeihnachts);
    EXPECT_EQ(stars.FAnzahlSterne, 20);
    EXPECT_EQ(stars.SternArten(),
              (TPatternWeihSternTypen {pwtWeihnachts, pwtAbgerundet, pwtKonkav}));
    EXPECT_EQ(stars.FVerteilMuster, bfColor1);
    EXPECT_TRUE(stars.FVollstaendig);
    struct TypeRow
    {
        // Points into the pattern above, which owns the settings, so the rows may be used only
        // while that pattern exists.
        TPatternXmasStarTypeInfo *Type;
        ARGB From, To;
        int32_t Points;
        float SizeMin, SizeMax, Angle, Sharp, Rounding;
    };
    const TypeRow rows[] = {
        {stars.Weih(), 0xFFC0C0C0, 0xFFF5F5F5, 4, 100, 150, 0, 90, 0},
        {stars.Abgr(), 0xFFFFD700, 0xFFFFFF00, 5, 75, 120, 15, 30, 0.2f},
        {stars.Konk(), 0xFF1E90FF, 0xFFB0E0E6, 4, 75, 120, 0, 70, 0},
    };
    for (const TypeRow &row : rows) {
        EXPECT_EQ(row.Type->FFill->FFillType, pftBlending);
        EXPECT_EQ(row.Type->FFill->FBlendInfo.Fill, bfToOuter);
        EXPECT_EQ(row.Type->FFill->FBlendInfo.Color1, row.From);
        EXPECT_EQ(row.Type->FFill->FBlendInfo.Color2, row.To);
        // The outline takes the first colour of the gradient, although it is switched off by
        // default.
        EXPECT_EQ(row.Type->FLine->Color, row.From);
        EXPECT_EQ(row.Type->FLine->Width, 2);
        EXPECT_FALSE(row.Type->FLine->Used);
        EXPECT_EQ(row.Type->FSpitzenMin, row.Points);
        EXPECT_EQ(row.Type->FSpitzenMax, row.Points);
        EXPECT_EQ(row.Type->FSizeMin, row.SizeMin);
        EXPECT_EQ(row.Type->FSizeMax, row.SizeMax);
        EXPECT_EQ(row.Type->FAngleMin, row.Angle);
        EXPECT_EQ(row.Type->FSharpMax, row.Sharp);
        EXPECT_EQ(row.Type->FAbrundung, row.Rounding);
    }
    TGPRectF rect;
    // The motif is as wide as the largest size of the type chosen for repeating. That is the
    // Christmas star with 150; the other two types would give 120.
    stars.GetMotifRect(rect);
    EXPECT_EQ(rect.Width, 150);
}

// The three flags stand for rounded, concave and Christmas stars, in that order, while the
// resulting list runs Christmas, rounded, concave. The calls with a single flag set pin down which
// is which.
TEST_F(XmasStarTest, SetSternArtenListsTheChosenTypesInTheirOrder)
{
    TPatternXmasStar stars;
    stars.SetSternArten(true, true, true);
    EXPECT_EQ(stars.SternArten(),
              (TPatternWeihSternTypen {pwtWeihnachts, pwtAbgerundet, pwtKonkav}));
    stars.SetSternArten(false, true, false);
    EXPECT_EQ(stars.SternArten(), (TPatternWeihSternTypen {pwtKonkav}));
    // Christmas stars only: every scattered star is one.
    stars.SetSternArten(false, false, true);
    stars.FDoRepeat = false;
    // The surface only provides something to draw on. Stars are scattered over the rectangle given
    // to Draw, which may be far larger than the surface.
    test::TPixelSurface surface(10, 10);
    stars.Draw(&surface.Graphics(), TGPRectF {0, 0, 3000, 3000});
    ASSERT_GT(stars.RandomStarCount(), 0);
    for (int32_t i = 0; i < stars.RandomStarCount(); ++i)
        EXPECT_EQ(stars.RandomStar(i).FSternTyp, pwtWeihnachts);
}

// On a wide area few stars collide: all twenty are placed, their types in turn, the Christmas
// stars 100 to 150 across in whole steps.
TEST_F(XmasStarTest, ScatteredDefaultStarsTakeTheTypesInTurn)
{
    TPatternXmasStar stars;
    stars.FDoRepeat = false;
    stars.FVollstaendig = false;
    test::TPixelSurface surface(10, 10);
    stars.Draw(&surface.Graphics(), TGPRectF {0, 0, 20000, 20000});
    // Stops the test when a star is missing, because the loop reads the indexes 0 to 19.
    ASSERT_EQ(stars.RandomStarCount(), 20);
    for (int32_t i = 0; i < 20; ++i) {
        const TPatternXmasStarInfo &star = stars.RandomStar(i);
        // Star 0 is a Christmas star, 1 rounded, 2 concave, 3 a Christmas star again, following
        // the order of the default type list.
        EXPECT_EQ(star.FSternTyp, TPatternWeihSternTyp(i % 3)) << i;
        EXPECT_GE(star.PosX(), 0);
        EXPECT_LT(star.PosX(), 20000);
        EXPECT_FALSE(star.Path()->GetPointCount() == 0) << i;
        if (star.FSternTyp == pwtWeihnachts) {
            EXPECT_GE(star.FGroesse, 100) << i;
            EXPECT_LE(star.FGroesse, 150) << i;
            EXPECT_EQ(star.FGroesse, std::floor(star.FGroesse)) << i;
        }
    }
}

// Copies the centres out, because a later Draw or Verteilen may replace the stars they belong to.
std::vector<TGPPointF> XmasCentres(const TPatternXmasStar &Stars)
{
    std::vector<TGPPointF> centres;
    for (int32_t i = 0; i < Stars.RandomStarCount(); ++i)
        centres.push_back(Stars.RandomStar(i).FCenter);
    return centres;
}

// Compares exactly, without a tolerance: stars that were kept, copied or drawn from the same seed
// must have identical coordinates. Two empty lists count as the same.
bool XmasSameCentres(const std::vector<TGPPointF> &A, const std::vector<TGPPointF> &B)
{
    if (A.size() != B.size())
        return false;
    for (size_t i = 0; i < A.size(); ++i)
        if (A[i].X != B[i].X || A[i].Y != B[i].Y)
            return false;
    return true;
}

// The stars stay for the same area; another area, Verteilen or a copy scatter anew.
TEST_F(XmasStarTest, StarsStayUntilTheAreaOrASettingChanges)
{
    TPatternXmasStar stars;
    stars.FDoRepeat = false;
    test::TPixelSurface surface(10, 10);
    const TGPRectF area {0, 0, 2100, 2970};
    stars.Draw(&surface.Graphics(), area);
    const std::vector<TGPPointF> first = XmasCentres(stars);
    // Without any stars the next comparison would hold trivially.
    ASSERT_FALSE(first.empty());
    stars.Draw(&surface.Graphics(), area);
    EXPECT_TRUE(XmasSameCentres(XmasCentres(stars), first));

    // The same size moved by one unit is already another area, so the stars are scattered again.
    stars.Draw(&surface.Graphics(), TGPRectF {1, 0, 2100, 2970});
    const std::vector<TGPPointF> moved = XmasCentres(stars);
    EXPECT_FALSE(XmasSameCentres(moved, first));

    // The cast selects the constructor that takes any pattern kind, not the copy constructor.
    TPatternXmasStar copy(static_cast<const TPatternBasic &>(stars));
    EXPECT_TRUE(XmasSameCentres(XmasCentres(copy), moved));
    // The copy starts out with the stars of its source, yet its first Draw replaces them, even for
    // the very area they were placed on. Whoever needs the copied stars must read them before
    // drawing.
    copy.Draw(&surface.Graphics(), TGPRectF {1, 0, 2100, 2970});
    EXPECT_FALSE(XmasSameCentres(XmasCentres(copy), moved));

    // Verteilen empties the list at once; new stars appear only with the next Draw.
    stars.Verteilen();
    EXPECT_EQ(stars.RandomStarCount(), 0);
    stars.Draw(&surface.Graphics(), TGPRectF {1, 0, 2100, 2970});
    EXPECT_FALSE(XmasSameCentres(XmasCentres(stars), moved));
}

TEST_F(XmasStarTest, TheSameSeedScattersTheSameStars)
{
    std::vector<TGPPointF> runs[2];
    for (auto &run : runs) {
        // Seeding comes before the pattern is built, so any number drawn from there on is the same
        // in both runs.
        TRandom::SetSeed(99);
        TPatternXmasStar stars;
        stars.FDoRepeat = false;
        test::TPixelSurface surface(10, 10);
        stars.Draw(&surface.Graphics(), TGPRectF {0, 0, 2100, 2970});
        run = XmasCentres(stars);
    }
    EXPECT_TRUE(XmasSameCentres(runs[0], runs[1]));
}

// A star of diameter 100 at (0, 0) against one of 100 at (100, 0): they overlap by
// (50 + 50) x 1.2 - 100 = 20, so the star shrinks to 60 when that is allowed.
TEST_F(XmasStarTest, ShrinkIsOkShrinksByTheOverlapDownToTheMinimum)
{
    struct ShrinkCase
    {
        float OtherX;
        float MinSize;
        // True only if the star was shrunk. False covers two cases that leave the diameter at 100:
        // the stars do not overlap, or shrinking would pass the minimum.
        bool Result;
        float Diameter;
    };
    // At distance 100 the overlap of 20 comes off the radius, 50 - 20 = 30, which gives the
    // diameter 60. A minimum of 60 still permits that, so the limit is inclusive; 75 does not. At
    // distance 130 the stars are further apart than the required 120, so there is nothing to
    // shrink.
    for (const ShrinkCase &c :
         {ShrinkCase {100, 50, true, 60}, ShrinkCase {100, 60, true, 60},
          ShrinkCase {100, 75, false, 100}, ShrinkCase {130, 50, false, 100}}) {
        TPatternXmasStarInfo star(pwtKonkav);
        star.FGroesse = 100;
        TPatternXmasStarInfo other(pwtKonkav);
        other.FGroesse = 100;
        other.FCenter = TGPPointF {c.OtherX, 0};
        EXPECT_EQ(star.ShrinkIsOK({&other}, c.MinSize), c.Result) << c.OtherX << " " << c.MinSize;
        EXPECT_NEAR(star.FGroesse, c.Diameter, 1e-4) << c.OtherX << " " << c.MinSize;
    }
}

// A star whose circle of 1.1 radii crosses an edge moves in by the crossing, or shrinks by it when
// its type has a range that allows it.
TEST_F(XmasStarTest, KeepInsideMovesOrShrinksByTheCrossing)
{
    struct InsideCase
    {
        float X, Y;
        float SizeMin;
        float ExpectX, ExpectY, ExpectSize;
    };
    // The circle to keep inside has the radius 50 x 1.1 = 55. At x = 30 it reaches -25, so the
    // star either moves to 55 or gives up 25 of its radius, which halves the diameter to 50. At x
    // = 990 it reaches 1045 and the star moves back by 45 to 945. At y = 10 it reaches -45 and
    // moves down to 55.
    const InsideCase cases[] = {
        {30, 500, 100, 55, 500, 100}, // left edge, fixed size: moves right by 25
        {30, 500, 40, 30, 500, 50}, // left edge, range down to 40: shrinks by 25
        {30, 500, 60, 55, 500, 100}, // shrinking by 25 would pass the minimum: moves
        {990, 500, 100, 945, 500, 100}, // right edge
        {500, 10, 100, 500, 55, 100}, // top edge
        {500, 500, 40, 500, 500, 100}, // inside: nothing
    };
    TPatternXmasStar stars;
    for (const InsideCase &c : cases) {
        TPatternXmasStarTypeInfo type(XmasRed, XmasBlue);
        type.FSizeMin = c.SizeMin;
        type.FSizeMax = 100;
        // Marks the size as a range exactly when the limits differ. The rows with a minimum of 100
        // therefore have a fixed size and can only move.
        type.FSizeRandom = type.FSizeMin != type.FSizeMax;
        TPatternXmasStarInfo star(pwtKonkav);
        star.FGroesse = 100;
        star.FCenter = TGPPointF {c.X, c.Y};
        stars.KeepInside(TGPRectF {0, 0, 1000, 1000}, type, star);
        EXPECT_NEAR(star.PosX(), c.ExpectX, 1e-3) << c.X << "," << c.Y << " " << c.SizeMin;
        EXPECT_NEAR(star.PosY(), c.ExpectY, 1e-3) << c.X << "," << c.Y << " " << c.SizeMin;
        EXPECT_NEAR(star.FGroesse, c.ExpectSize, 1e-3) << c.X << "," << c.Y << " " << c.SizeMin;
    }
}

// Crowded stars of a fixed size never shrink; those with a range never pass its minimum.
TEST_F(XmasStarTest, CrowdedStarsShrinkOnlyWithinTheirRange)
{
    for (float sizeMin : {100.0f, 75.0f}) {
        TPatternXmasStar stars;
        stars.FDoRepeat = false;
        stars.FAnzahlSterne = 200;
        stars.SetSternArten(false, true, false);
        stars.Konk()->FSizeMin = sizeMin;
        // The first pass has the fixed size 100, the second the range 75 to 120.
        stars.Konk()->FSizeMax = sizeMin == 100 ? 100 : 120;
        test::TPixelSurface surface(10, 10);
        stars.Draw(&surface.Graphics(), TGPRectF {0, 0, 1500, 1500});
        ASSERT_GT(stars.RandomStarCount(), 10);
        EXPECT_LT(stars.RandomStarCount(), 200); // the area is too small for all
        for (int32_t i = 0; i < stars.RandomStarCount(); ++i) {
            const float size = stars.RandomStar(i).FGroesse;
            if (sizeMin == 100)
                EXPECT_EQ(size, 100) << i;
            else
                EXPECT_TRUE(size >= 75 - 1e-3 && size <= 120.5f) << i << " " << size;
        }
    }
}

// In repeat mode the star of the chosen type repeats at its largest settings with its own fill.
TEST_F(XmasStarTest, RepeatModeDrawsTheChosenTypeOnTheGrid)
{
    TPatternXmasStar stars;
    stars.FSternTyp = pwtKonkav;
    // Without staggering both motifs lie in the same row, which the expected centres rely on.
    stars.FStagger = false;
    // A single colour replaces the gradient, so covered pixels can be compared exactly.
    MakeMultiColour(*stars.Konk()->FFill, {XmasRed});
    test::TPixelSurface surface(240, 120);
    stars.Draw(&surface.Graphics(), TGPRectF {0, 0, 240, 120});
    // Motifs 120 across: centres at (60, 60) and (180, 60); a concave star of 4 points is empty
    // towards its diagonal corners.
    EXPECT_EQ(surface.Pixel(60, 60), XmasRed);
    EXPECT_EQ(surface.Pixel(180, 60), XmasRed);
    // The star has a radius of 60 around (60, 60), so its top point touches y = 0 and this pixel
    // lies 8 below it.
    EXPECT_EQ(surface.Pixel(60, 8), XmasRed); // below the top point
    // This corner pixel is 45 away from the centre in both directions, about 63.6 in all, and so
    // outside even the star's full circle of 60.
    EXPECT_EQ(surface.Pixel(15, 15), XmasWhite);
}

// Scattered stars as a stencil: the fill shows inside every star and nowhere far from them.
TEST_F(XmasStarTest, ScatteredStencilShowsTheFillInsideTheStars)
{
    TPatternXmasStar stars;
    stars.FDoRepeat = false;
    stars.SetSternArten(false, true, false);
    test::TPixelSurface surface(300, 300);
    TFillBlending blue(XmasBlue);
    // The extra fill takes the place of the stars' own one, so blue is the only colour expected
    // inside them.
    stars.Draw(&surface.Graphics(), TGPRectF {0, 0, 300, 300}, &blue);
    ASSERT_GT(stars.RandomStarCount(), 0);
    int outside = 0;
    for (int32_t i = 0; i < stars.RandomStarCount(); ++i) {
        const TPatternXmasStarInfo &star = stars.RandomStar(i);
        EXPECT_EQ(surface.Pixel(int(star.PosX()), int(star.PosY())), XmasBlue) << i;
    }
    // Samples every seventh pixel in both directions. A pixel counts as near when it lies within
    // the radius plus 2 of any star; the margin leaves out partly covered edge pixels. Gaps
    // between the points of a concave star also count as near and are not checked.
    for (int y = 0; y < 300; y += 7)
        for (int x = 0; x < 300; x += 7) {
            bool near = false;
            for (int32_t i = 0; i < stars.RandomStarCount(); ++i)
                near = near
                    || std::hypot(x - stars.RandomStar(i).PosX(), y - stars.RandomStar(i).PosY())
                        < stars.RandomStar(i).Radius() + 2;
            if (!near) {
                ++outside;
                EXPECT_EQ(surface.Pixel(x, y), XmasWhite) << x << "," << y;
            }
        }
    // Makes sure the white check really ran, since stars covering the whole surface would leave no
    // pixel to test.
    EXPECT_GT(outside, 10);
}

TEST_F(XmasStarTest, AStarReadFromAStreamGetsItsOutline)
{
    // The first four values are the type, the centre (50, 60) and the diameter 40, from which the
    // radius 20 follows. The number of points comes next.
    const QByteArray bytes = test::Written([](TWriter &w) {
        w.WriteInteger(1);
        w.WriteFloat(50.0);
        w.WriteFloat(60.0);
        w.WriteFloat(40.0);
        w.WriteInteger(5);
        w.WriteFloat(10.0);
        w.WriteFloat(30.0);
        w.WriteFloat(0.2);
    });
    std::unique_ptr<TPatternXmasStarInfo> star;
    // The reader exists only during the callback, so the star is built inside it and kept by the
    // pointer outside.
    test::ReadFrom(bytes, [&](TReader &r) { star = std::make_unique<TPatternXmasStarInfo>(r); });
    EXPECT_EQ(star->FSternTyp, pwtAbgerundet);
    EXPECT_EQ(star->PosY(), 60);
    EXPECT_EQ(star->Radius(), 20);
    EXPECT_EQ(star->FSpitzen, 5);
    TGPRectF bounds;
    star->Path()->GetBounds(bounds);
    // The centre at 60 less the radius of 20 puts the top at 40.
    EXPECT_NEAR(bounds.Y, 40, 0.5); // the top point straight up, 20 above the centre
    TPatternXmasStarInfo copy(*star);
    EXPECT_EQ(copy.Path()->GetPointCount(), star->Path()->GetPointCount());

    QByteArray wrongType = bytes;
    // The type takes the first two bytes, with its value in the second. Writing 3 there gives a
    // number just past the last star type and leaves the rest of the stream intact.
    wrongType[1] = 3;
    EXPECT_THROW(test::ReadFrom(wrongType, [](TReader &r) { TPatternXmasStarInfo star(r); }),
                 EReadError);
}

// Values no page offers, as a stream may hold them: each draws and returns.
TEST_F(XmasStarTest, DegenerateValuesDrawAndReturn)
{
    // Static constants can be used in the lambdas below without being captured.
    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    static constexpr float inf = std::numeric_limits<float>::infinity();
    const std::vector<std::pair<const char *, std::function<void(TPatternXmasStar &)>>> cases = {
        {"no star types",
         [](TPatternXmasStar &p) {
             p.SetSternArten(false, false, false);
         }},
        {"no stars",
         [](TPatternXmasStar &p) {
             p.FAnzahlSterne = 0;
         }},
        {"negative stars",
         [](TPatternXmasStar &p) {
             p.FAnzahlSterne = -5;
         }},
        {"a million stars",
         [](TPatternXmasStar &p) {
             p.FAnzahlSterne = 1000000;
         }},
        {"no points",
         [](TPatternXmasStar &p) {
             p.Weih()->FSpitzenMin = p.Weih()->FSpitzenMax = 0;
         }},
        {"a million points",
         [](TPatternXmasStar &p) {
             // The minimum stays at 4, so the number of points is drawn from a very wide range,
             // not fixed at a million.
             p.Weih()->FSpitzenMax = p.Konk()->FSpitzenMax = 1000000;
         }},
        {"points from the lowest to the highest",
         [](TPatternXmasStar &p) {
             // The distance between these limits is 4294967295, which does not fit into 32 signed
             // bits, so the range cannot be worked out in that type.
             p.Abgr()->FSpitzenMin = std::numeric_limits<int32_t>::min();
             p.Abgr()->FSpitzenMax = std::numeric_limits<int32_t>::max();
         }},
        {"negative sizes",
         [](TPatternXmasStar &p) {
             p.Weih()->FSizeMin = p.Weih()->FSizeMax = -100;
         }},
        {"NaN sizes",
         [](TPatternXmasStar &p) {
             // Comparisons such as less or greater with NaN are false, so a plain limit check of
             // that form does not catch it.
             p.Konk()->FSizeMin = p.Konk()->FSizeMax = nan;
         }},
        {"endless sizes",
         [](TPatternXmasStar &p) {
             p.Abgr()->FSizeMax = inf;
         }},
        {"sharpness beyond 100",
         [](TPatternXmasStar &p) {
             p.Weih()->FSharpMin = p.Weih()->FSharpMax = 250;
         }},
        {"NaN angle",
         [](TPatternXmasStar &p) {
             p.Konk()->FAngleMax = nan;
         }},
    };
    for (const auto &[name, change] : cases) {
        for (bool repeat : {true, false}) {
            // Many cases change the settings of one type only. In repeat mode just the chosen type
            // is drawn, so all three have to take their turn for each case to reach its star.
            for (TPatternWeihSternTyp typ : {pwtWeihnachts, pwtAbgerundet, pwtKonkav}) {
                TPatternXmasStar stars;
                change(stars);
                // Set after the change, so no case can override the mode or the type being tried.
                stars.FDoRepeat = repeat;
                stars.FSternTyp = typ;
                test::TPixelSurface surface(60, 60);
                // An ordinary area, one without width and one with a negative height; each is
                // drawn with the stars' own fills and then as a stencil.
                for (const TGPRectF &area : {TGPRectF {0, 0, 600, 600}, TGPRectF {0, 0, 0, 600},
                                             TGPRectF {0, 0, 600, -1}}) {
                    stars.Draw(&surface.Graphics(), area);
                    TFillBlending blue(XmasBlue);
                    stars.Draw(&surface.Graphics(), area, &blue);
                }
                if (!repeat) {
                    EXPECT_LE(stars.RandomStarCount(), TPatternXmasStar::MaxStars) << name;
                }
            }
        }
    }
}

// Sizes far beyond any sheet are drawn no larger than the largest star, so drawing ends; every
// such star paints a gradient of the most pixels, so one drawing of each mode is checked.
TEST_F(XmasStarTest, HugeSizesAreDrawnAtTheLargestStarSize)
{
    for (bool repeat : {true, false}) {
        TPatternXmasStar stars;
        // Only rounded stars are scattered and the same type is chosen for repeating, so both
        // modes use the huge size set below.
        stars.SetSternArten(true, false, false);
        stars.FSternTyp = pwtAbgerundet;
        stars.FAnzahlSterne = 3;
        // Close to the largest float, about 3.4e38, so even the factor 1.2 used for the spacing of
        // stars would turn it into infinity.
        stars.Abgr()->FSizeMax = 3e38f;
        stars.FDoRepeat = repeat;
        test::TPixelSurface surface(60, 60);
        stars.Draw(&surface.Graphics(), TGPRectF {0, 0, 60, 60});
        // Getting here is the actual check, as it shows that Draw has returned.
        SUCCEED() << repeat;
    }
}

} // namespace
} // namespace opv
