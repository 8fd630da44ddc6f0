// The catalogue's notation: computed coordinates, quarter arcs, the maps of the unit square,
// written outlines with breaks and smooth runs, and members derived from a sibling's parts.
#include "shapes/catalogue/ShapeNotation.h"

#include "../ShapeTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv::test::notation {
namespace {

using test::ExpectPoint;
using test::ExpectRect;

// Twice the signed area of the outline's parts sampled along their own curves (independent of
// the path code); positive is clockwise on the page, where Y runs downward.
double NotationSignedArea(const std::vector<TNotationPart> &Parts)
{
    double sum = 0;
    for (const TNotationPart &part : Parts) {
        const TGPPointF p[4] = {part.Ps, part.S1, part.S2, part.Pe};
        double px = part.Ps.X, py = part.Ps.Y;
        for (int i = 1; i <= 32; ++i) {
            const double t = i / 32.0, u = 1 - t;
            double x = part.Pe.X, y = part.Pe.Y;
            if (part.Curve) {
                x = u * u * u * p[0].X + 3 * u * u * t * p[1].X + 3 * u * t * t * p[2].X
                    + t * t * t * p[3].X;
                y = u * u * u * p[0].Y + 3 * u * u * t * p[1].Y + 3 * u * t * t * p[2].Y
                    + t * t * t * p[3].Y;
            }
            sum += px * y - x * py;
            px = x;
            py = y;
        }
    }
    if (!Parts.empty()) // the closing segment back to the start
        sum += double(Parts.back().Pe.X) * Parts.front().Ps.Y
            - double(Parts.front().Ps.X) * Parts.back().Pe.Y;
    return sum;
}

bool SameNotationPoint(const TGPPointF &a, const TGPPointF &b)
{
    return a.X == b.X && a.Y == b.Y;
}

bool SameNotationPoints(const std::vector<TGPPointF> &a, const std::vector<TGPPointF> &b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (!SameNotationPoint(a[i], b[i]))
            return false;
    return true;
}

// A small clockwise outline with a straight and two cubic parts.
TOutlineNotation NotationDrop()
{
    TOutlineNotation drop(0.5f, 0);
    drop.L(1, 0.6f).C(1, 0.9f, 0.7f, 1, 0.5f, 1).C(0.2f, 1, 0, 0.8f, 0, 0.5f);
    return drop;
}

struct ComputedCase
{
    double Plain;
    float Product;
    float Expected;
};

class ComputedValueTest : public ::testing::TestWithParam<ComputedCase>
{
};

// The sum is formed in double and stored single: the stored value is the single nearest to the
// written decimal, which a sum formed in single misses for some of them.
TEST_P(ComputedValueTest, SumFormedInDoubleStoredSingle)
{
    const ComputedCase &c = GetParam();
    EXPECT_EQ(Computed(c.Plain, c.Product), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Eggs,
                         ComputedValueTest,
                         ::testing::Values(ComputedCase {0.6, -ArcOf06, 0.26862958f},
                                           ComputedCase {0.4, ArcOf06, 0.7313704f},
                                           ComputedCase {0.6, -ArcOf05, 0.323858f},
                                           ComputedCase {0.4, -ArcOf04, 0.1790864f},
                                           ComputedCase {0.6, ArcOf04, 0.8209136f},
                                           ComputedCase {0.5, ArcOf05, 0.776142f},
                                           ComputedCase {0.5, -ArcOf05, 0.223858f},
                                           ComputedCase {0.4, ArcOf05, 0.676142f}));

TEST(ComputedValue, DiffersFromTheSumFormedInSingle)
{
    volatile float plain = 0.6f;
    volatile float product = ArcOf06;
    const float single = plain - product;
    EXPECT_NE(single, Computed(0.6, -ArcOf06));
    // A mirror image of a computed value is not always the value computed on the other side.
    EXPECT_NE(1 - Computed(0.4, ArcOf06), Computed(0.6, -ArcOf06));
    EXPECT_NEAR(1 - Computed(0.4, ArcOf06), Computed(0.6, -ArcOf06), 1e-7);
}

TEST(QuarterArcProducts, HeldConstantsAreTheFactorTimesTheHalfAxis)
{
    const std::pair<double, float> held[] = {
        {0.05, ArcOf005}, {0.1, ArcOf01}, {0.15, ArcOf015}, {0.3, ArcOf03},
        {0.37, ArcOf037}, {0.4, ArcOf04}, {0.5, ArcOf05},   {0.6, ArcOf06},
    };
    for (const auto &[axis, product] : held) {
        SCOPED_TRACE(axis);
        EXPECT_NEAR(double(product), 0.552284 * axis, 2e-8);
        EXPECT_EQ(HeldArcProduct(axis), product);
        // A half axis read off single-precision coordinates finds its product too.
        EXPECT_EQ(HeldArcProduct(double(float(axis))), product);
    }
    EXPECT_FLOAT_EQ(HeldArcProduct(0.25), float(0.552284 * 0.25));
}

TEST(QuarterArcProducts, QuarterArcFromTopToRightFollowsTheEllipse)
{
    // Top (0.5, 0) to right (1, 0.4) about (0.5, 0.4): half width 0.5, half height 0.4.
    const TQuarterArc arc = QuarterArc(0.5, 0, 1, 0.4, 0.5, 0.4, HeldArcProduct);
    EXPECT_EQ(arc.S1.X, 0.776142f);
    EXPECT_EQ(arc.S1.Y, 0.0f);
    EXPECT_EQ(arc.S2.X, 1.0f);
    EXPECT_EQ(arc.S2.Y, 0.1790864f);
    // Every sampled point lies on the ellipse to within the factor's known error.
    for (int i = 0; i <= 16; ++i) {
        const double t = i / 16.0, u = 1 - t;
        const double x
            = u * u * u * 0.5 + 3 * u * u * t * arc.S1.X + 3 * u * t * t * arc.S2.X + t * t * t * 1;
        const double y
            = u * u * u * 0 + 3 * u * u * t * arc.S1.Y + 3 * u * t * t * arc.S2.Y + t * t * t * 0.4;
        const double r = std::hypot((x - 0.5) / 0.5, (y - 0.4) / 0.4);
        EXPECT_NEAR(r, 1, 3e-4) << t;
    }
    // The other way round the support points swap sides.
    const TQuarterArc back = QuarterArc(1, 0.4, 0.5, 0, 0.5, 0.4, HeldArcProduct);
    ExpectPoint(back.S1, 1, 0.1790864, 1e-7);
    ExpectPoint(back.S2, 0.776142, 0, 1e-7);
}

struct MapCase
{
    const char *Name;
    TPointMap Map;
    double X, Y; // the image of (0.2, 0.1)
};

class PointMapTest : public ::testing::TestWithParam<MapCase>
{
};

TEST_P(PointMapTest, MapsTheSampleAndTheCentreStays)
{
    const MapCase &c = GetParam();
    ExpectPoint(c.Map(MakeGPPointF(0.2f, 0.1f)), c.X, c.Y, 1e-7);
    ExpectPoint(c.Map(MakeGPPointF(0.5f, 0.5f)), 0.5, 0.5, 1e-7);
}

INSTANTIATE_TEST_SUITE_P(
    UnitSquare,
    PointMapTest,
    ::testing::Values(MapCase {"MirrorLeftRight", MirrorLeftRight, 0.8, 0.1},
                      MapCase {"MirrorTopBottom", MirrorTopBottom, 0.2, 0.9},
                      MapCase {"TurnClockwise", TurnClockwise, 0.9, 0.2},
                      MapCase {"TurnCounterClockwise", TurnCounterClockwise, 0.1, 0.8},
                      MapCase {"Turn180", Turn180, 0.8, 0.9},
                      MapCase {"MirrorFallingDiagonal", MirrorFallingDiagonal, 0.1, 0.2},
                      MapCase {"MirrorRisingDiagonal", MirrorRisingDiagonal, 0.9, 0.8},
                      MapCase {"Turn90AboutCentre", TurnAboutCentre(90), 0.9, 0.2},
                      MapCase {"Turn180AboutCentre", TurnAboutCentre(180), 0.8, 0.9},
                      MapCase {"Turn270AboutCentre", TurnAboutCentre(270), 0.1, 0.8}),
    [](const auto &info) { return std::string(info.param.Name); });

TEST(PointMaps, TopEdgeGoesToTheRightEdgeWhenTurnedClockwise)
{
    ExpectPoint(TurnClockwise(MakeGPPointF(0.3f, 0)), 1, 0.3, 1e-7);
    ExpectPoint(TurnAboutCentre(45)(MakeGPPointF(0.5f, 0)), 0.5 + std::sqrt(0.125),
                0.5 - std::sqrt(0.125), 1e-7);
}

TEST(PointMaps, AnglesRunClockwiseFromStraightUp)
{
    ExpectPoint(PointAtAngle(0, 0.5), 0.5, 0, 1e-7);
    ExpectPoint(PointAtAngle(90, 0.5), 1, 0.5, 1e-7);
    ExpectPoint(PointAtAngle(180, 0.25), 0.5, 0.75, 1e-7);
    ExpectPoint(PointAtAngle(270, 0.5), 0, 0.5, 1e-7);
    // The point at an angle is the top point turned by that angle.
    for (double angle : {30.0, 72.0, 200.0})
        ExpectPoint(PointAtAngle(angle, 0.4), TurnAboutCentre(angle)(MakeGPPointF(0.5f, 0.1f)).X,
                    TurnAboutCentre(angle)(MakeGPPointF(0.5f, 0.1f)).Y, 1e-7);
}

TEST(OutlineNotation, PartsRunFromTheCurrentPoint)
{
    const TOutlineNotation drop = NotationDrop();
    ASSERT_EQ(drop.PartCount(), 3);
    ExpectPoint(drop.Start(), 0.5, 0, 1e-7);
    EXPECT_FALSE(drop.Parts()[0].Curve);
    EXPECT_TRUE(drop.Parts()[1].Curve);
    ExpectPoint(drop.Parts()[1].Ps, 1, 0.6, 1e-7);
    ExpectPoint(drop.Parts()[1].S1, 1, 0.9, 1e-7);
    ExpectPoint(drop.Parts()[1].S2, 0.7, 1, 1e-7);
    ExpectPoint(drop.Parts()[2].Pe, 0, 0.5, 1e-7);
    EXPECT_GT(NotationSignedArea(drop.Parts()), 0);
}

TEST(OutlineNotation, BreakMakesNoPartAndThePathJoinsStraight)
{
    TOutlineNotation notation(0, 0);
    notation.L(1, 0).M(1, 1).L(0, 1);
    ASSERT_EQ(notation.PartCount(), 2);
    ExpectPoint(notation.Parts()[1].Ps, 1, 1, 1e-7);

    TGPExtPolygon outline(nullptr);
    notation.AddTo(outline);
    outline.RebuildPath(1);
    ASSERT_EQ(outline.PartCount(), 2);
    EXPECT_EQ(outline.Part(1)->PartType(), pptLine);
    // Neither the gap nor the closing edge is a part, but the path runs along both.
    TGPGraphicsPath path(outline.Path());
    ASSERT_EQ(path.GetPointCount(), 4);
    TGPPointF points[4];
    path.GetPathPoints(points, 4);
    const double expected[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int i = 0; i < 4; ++i)
        ExpectPoint(points[i], expected[i][0], expected[i][1], 1e-7);
    ExpectRect(outline.Bounds(), 0, 0, 1, 1, 0);
}

TEST(OutlineNotation, SupportPointsOutsideTheSquareAreStoredAsWritten)
{
    TOutlineNotation notation(0, 0.5f);
    notation.C(-0.2f, 0.1f, 0.3f, -0.2f, 0.5f, 0).C(1.2f, 0.3f, 1.2f, 0.9f, 0, 0.5f);
    TGPExtPolygon outline(nullptr);
    notation.AddTo(outline);
    ASSERT_EQ(outline.PartCount(), 2);
    const auto *first = static_cast<const TGPPolyBezier4Part *>(outline.Part(0));
    const auto *second = static_cast<const TGPPolyBezier4Part *>(outline.Part(1));
    EXPECT_EQ(first->SP1().X, -0.2f);
    EXPECT_EQ(first->SP2().Y, -0.2f);
    EXPECT_EQ(second->SP1().X, 1.2f);
    EXPECT_EQ(second->SP2().X, 1.2f);
    EXPECT_EQ(second->SP2().Y, 0.9f);
}

TEST(OutlineNotation, BreakBeforeTheFirstPartMovesTheStart)
{
    TOutlineNotation notation(0, 0);
    notation.M(0.2f, 0.3f).L(1, 1);
    ASSERT_EQ(notation.PartCount(), 1);
    ExpectPoint(notation.Start(), 0.2, 0.3, 1e-7);
}

TEST(OutlineNotation, MirrorImageInTheSameOrderRunsTheOtherWayRound)
{
    const TOutlineNotation drop = NotationDrop();
    const TOutlineNotation mirrored = drop.Mapped(MirrorLeftRight);
    ASSERT_EQ(mirrored.PartCount(), drop.PartCount());
    EXPECT_LT(NotationSignedArea(mirrored.Parts()), 0);
    for (int32_t i = 0; i < drop.PartCount(); ++i) {
        EXPECT_TRUE(SameNotationPoint(mirrored.Parts()[size_t(i)].Ps,
                                      MirrorLeftRight(drop.Parts()[size_t(i)].Ps)));
        EXPECT_TRUE(SameNotationPoint(mirrored.Parts()[size_t(i)].S2,
                                      MirrorLeftRight(drop.Parts()[size_t(i)].S2)));
    }
    // A turn keeps the sense; the reversed mirror image runs clockwise again.
    EXPECT_GT(NotationSignedArea(drop.Mapped(TurnClockwise).Parts()), 0);
    EXPECT_GT(NotationSignedArea(drop.Mapped(TurnAboutCentre(33)).Parts()), 0);
    EXPECT_GT(NotationSignedArea(mirrored.Reversed().Parts()), 0);
}

TEST(OutlineNotation, StartingAtBeginsTheSameCycleElsewhere)
{
    const TOutlineNotation drop = NotationDrop();
    const TOutlineNotation later = drop.StartingAt(2);
    ASSERT_EQ(later.PartCount(), 3);
    ExpectPoint(later.Start(), 0.5, 1, 1e-7);
    for (size_t i = 0; i < 3; ++i) {
        const TNotationPart &part = later.Parts()[i];
        const TNotationPart &source = drop.Parts()[(i + 2) % 3];
        EXPECT_TRUE(SameNotationPoint(part.Ps, source.Ps) && SameNotationPoint(part.S1, source.S1)
                    && SameNotationPoint(part.S2, source.S2)
                    && SameNotationPoint(part.Pe, source.Pe))
            << i;
    }
    EXPECT_TRUE(SameNotationPoint(drop.StartingAt(-1).Start(), drop.StartingAt(2).Start()));
}

TEST(OutlineNotation, ReversedRunsEveryPartBackward)
{
    const TOutlineNotation drop = NotationDrop();
    const TOutlineNotation back = drop.Reversed();
    ASSERT_EQ(back.PartCount(), 3);
    ExpectPoint(back.Start(), 0, 0.5, 1e-7);
    const TNotationPart &first = back.Parts()[0];
    EXPECT_TRUE(first.Curve);
    ExpectPoint(first.S1, 0, 0.8, 1e-7);
    ExpectPoint(first.S2, 0.2, 1, 1e-7);
    ExpectPoint(first.Pe, 0.5, 1, 1e-7);
    ExpectPoint(back.Parts()[2].Pe, 0.5, 0, 1e-7);
    EXPECT_LT(NotationSignedArea(back.Parts()), 0);
}

// Twice the area of the triangle (a, b, c): zero when the three points lie on one line.
double TurnOf(const TGPPointF &a, const TGPPointF &b, const TGPPointF &c)
{
    return (double(b.X) - a.X) * (double(c.Y) - a.Y) - (double(b.Y) - a.Y) * (double(c.X) - a.X);
}

TEST(OutlineNotation, CurvesToEndsAreSmoothButAtTheCorners)
{
    const std::vector<TGPPointF> ends = {MakeGPPointF(1, 0.5f), MakeGPPointF(0.5f, 1),
                                         MakeGPPointF(0, 0.5f), MakeGPPointF(0.5f, 0)};
    TOutlineNotation round(0.5f, 0);
    round.CTo(ends);
    ASSERT_EQ(round.PartCount(), 4);
    for (size_t i = 0; i < 4; ++i) {
        const TNotationPart &part = round.Parts()[i];
        const TNotationPart &next = round.Parts()[(i + 1) % 4];
        EXPECT_TRUE(part.Curve);
        EXPECT_TRUE(SameNotationPoint(part.Pe, ends[i]));
        // Smooth: the support points on either side of a join lie on one line through it, on
        // opposite sides.
        EXPECT_NEAR(TurnOf(part.S2, part.Pe, next.S1), 0, 1e-7) << i;
        EXPECT_LT((double(part.S2.X) - part.Pe.X) * (double(next.S1.X) - part.Pe.X)
                      + (double(part.S2.Y) - part.Pe.Y) * (double(next.S1.Y) - part.Pe.Y),
                  0)
            << i;
    }
    EXPECT_GT(NotationSignedArea(round.Parts()), 0);

    // The end at (0.5, 1) a corner: the curves leave it along their own chords.
    TOutlineNotation cornered(0.5f, 0);
    cornered.CTo(ends, {1});
    const TNotationPart &in = cornered.Parts()[1];
    const TNotationPart &out = cornered.Parts()[2];
    EXPECT_NEAR(TurnOf(in.Ps, in.S2, in.Pe), 0, 1e-7);
    EXPECT_NEAR(TurnOf(out.Ps, out.S1, out.Pe), 0, 1e-7);
    EXPECT_GT(std::fabs(TurnOf(in.S2, in.Pe, out.S1)), 0.01);
}

TEST(OutlineNotation, CurvesAfterAPartMeetItAtACorner)
{
    TOutlineNotation notation(0, 0);
    notation.L(1, 0).CTo({MakeGPPointF(1, 1), MakeGPPointF(0, 1)});
    ASSERT_EQ(notation.PartCount(), 3);
    const TNotationPart &first = notation.Parts()[1];
    // The run's first support point lies on its own chord, a third of the way.
    ExpectPoint(first.S1, 1, 1.0 / 3, 1e-7);
    ExpectPoint(notation.Parts()[2].Pe, 0, 1, 1e-7);
}

// An outline of every part class, to derive from.
void FillEveryPartClass(TGPExtPolygon &Outline)
{
    Outline.Add(
        std::make_unique<TGPPolyLinePart>(MakeGPPointF(0.1f, 0), MakeGPPointF(0.9f, 0), &Outline));
    Outline.Add(std::make_unique<TGPPolyBezier3Part>(MakeGPPointF(0.9f, 0), MakeGPPointF(1, 0.2f),
                                                     MakeGPPointF(1, 0.6f), &Outline));
    Outline.Add(std::make_unique<TGPPolyBezier4Part>(MakeGPPointF(1, 0.6f), MakeGPPointF(1, 0.9f),
                                                     MakeGPPointF(0.8f, 1), MakeGPPointF(0.5f, 1),
                                                     &Outline));
    Outline.Add(std::make_unique<TGPPolyCurvePart>(
        TPointFDynArray {MakeGPPointF(0.5f, 1), MakeGPPointF(0.1f, 0.7f), MakeGPPointF(0.1f, 0)},
        &Outline));
}

TEST(DerivedMembers, MappedPartsKeepTheirClassOrderAndDirection)
{
    TGPExtPolygon source(nullptr);
    FillEveryPartClass(source);
    TGPExtPolygon turned(nullptr);
    AddDerivedParts(turned, source, TurnClockwise);
    ASSERT_EQ(turned.PartCount(), 4);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(turned.Part(i)->PartType(), source.Part(i)->PartType());
        const std::vector<TGPPointF> mine = turned.Part(i)->AllPoints();
        const std::vector<TGPPointF> theirs = source.Part(i)->AllPoints();
        ASSERT_EQ(mine.size(), theirs.size());
        for (size_t k = 0; k < mine.size(); ++k)
            EXPECT_TRUE(SameNotationPoint(mine[k], TurnClockwise(theirs[k]))) << k;
        EXPECT_EQ(turned.Part(i)->Parent(), &turned);
    }
}

// Order reversed: the list backward with each part's points backward; "from part n" counts n in
// that reversed list, so n = 3 begins with the image of the source's part 0.
TEST(DerivedMembers, ReversedFromPartCountsInTheReversedList)
{
    TGPExtPolygon source(nullptr);
    FillEveryPartClass(source);
    TGPExtPolygon mirrored(nullptr);
    AddDerivedParts(mirrored, source, MirrorLeftRight, true, 3);
    ASSERT_EQ(mirrored.PartCount(), 4);
    const TGPPolyPartType types[4] = {pptLine, pptCurve, pptBezier4, pptBezier3};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(mirrored.Part(i)->PartType(), types[i]) << i;
    ExpectPoint(mirrored.Part(0)->Ps(), 0.1, 0, 1e-7);
    ExpectPoint(mirrored.Part(0)->Pe(), 0.9, 0, 1e-7);
    ExpectPoint(mirrored.Part(1)->Ps(), 0.9, 0, 1e-7);
    ExpectPoint(mirrored.Part(1)->Pe(), 0.5, 1, 1e-7);
    const auto *cubic = static_cast<const TGPPolyBezier4Part *>(mirrored.Part(2));
    ExpectPoint(cubic->Ps(), 0.5, 1, 1e-7);
    ExpectPoint(cubic->SP1(), 0.2, 1, 1e-7);
    ExpectPoint(cubic->SP2(), 0, 0.9, 1e-7);
    ExpectPoint(cubic->Pe(), 0, 0.6, 1e-7);
    const auto *single = static_cast<const TGPPolyBezier3Part *>(mirrored.Part(3));
    ExpectPoint(single->SP(), 0, 0.2, 1e-7);
    ExpectPoint(single->Pe(), 0.1, 0, 1e-7);
    // Each part begins where the one before ended, so the derived outline is one chain.
    EXPECT_TRUE(test::ChainIsClosed(mirrored));
}

TEST(DerivedMembers, DerivedKindIsTheFreshSourceMapped)
{
    test::EnsureCatalogue();
    TGPExtPolygon derived(nullptr);
    AddDerivedKind(derived, esfMondAb, MirrorLeftRight);
    const TGPExtPolygon moon(nullptr, esfMondZu, 0, 0, 0, 0);
    ASSERT_EQ(derived.PartCount(), moon.PartCount());
    for (int32_t i = 0; i < moon.PartCount(); ++i)
        EXPECT_TRUE(SameNotationPoints(derived.Part(i)->AllPoints(), moon.Part(i)->AllPoints()))
            << i;
}

} // namespace
} // namespace opv::test::notation
