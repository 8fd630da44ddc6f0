// The eggs and moons: their rows (parts, sides, rectangles, sense, bounds), their outlines point by
// point against the written catalogue, and each derived member against its source under a map of
// this test's own.
#include "shapes/catalogue/EggShapes.h"

#include "../ShapeTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace opv::test::eggs {
namespace {

using test::ChainIsClosed;
using test::ExpectPoint;

// Ps, SP1, SP2, Pe of a cubic part.
std::array<TGPPointF, 4> EggCubicPoints(const TGPPolyBasisPart &part)
{
    // AllPoints lists both ends before the two support points, so entries 2 and 3 go between 0 and
    // 1 to give the order in which the curve runs. The part must yield at least four points, which
    // holds for the pptBezier4 parts of this family.
    const std::vector<TGPPointF> p = part.AllPoints();
    return {p[0], p[2], p[3], p[1]};
}

// Twice the signed area of the outline sampled along its cubics; positive is clockwise on the
// page (Y runs downward).
double EggSignedArea(const TGPExtPolygon &outline)
{
    // Sums the cross product of each pair of neighbouring sample points, which gives twice the
    // enclosed area. Going right and then down, from (1, 0) to (1, 1), adds 1 * 1 - 1 * 0 = 1, so
    // clockwise comes out positive with Y downward. No closing term is added: the last part has to
    // end where part 0 begins.
    double sum = 0;
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const std::array<TGPPointF, 4> p = EggCubicPoints(*outline.Part(i));
        double px = p[0].X, py = p[0].Y;
        // Starts at 1 because the point for k = 0 is the part's own start, already held in px and
        // py.
        for (int k = 1; k <= 32; ++k) {
            // Both weights are exact in double. At k = 32, u is 0 and the sample is exactly the
            // part's end, so the polygon of samples has no gap between parts.
            const double t = k / 32.0, u = 1 - t;
            const double x = u * u * u * p[0].X + 3 * u * u * t * p[1].X + 3 * u * t * t * p[2].X
                + t * t * t * p[3].X;
            const double y = u * u * u * p[0].Y + 3 * u * u * t * p[1].Y + 3 * u * t * t * p[2].Y
                + t * t * t * p[3].Y;
            sum += px * y - x * py;
            px = x;
            py = y;
        }
    }
    return sum;
}

// What the catalogue must build for one kind. Part numbers count from the part that leaves the
// start point, so moving the start of an outline means renumbering all four side lists as well.
struct EggRow
{
    int32_t Kind;
    int32_t Parts;
    TGPExtDeformKind Deform;
    // Part numbers of the top, right, bottom and left sides. Their order counts: {3, 0} means part
    // 3 first and then part 0, and the lists are compared as they stand.
    TIntegerDynArray T, R, B, L;
    // Kept as float because the test compares them with ==; a double literal such as 0.14 would
    // not equal the stored single.
    float X, Y, W, H; // the inner rectangle as written
    // Compared with a tolerance of 1e-7, so plain double literals will do here.
    double StartX, StartY;
    // The sense in which the outline runs on the page, compared with the sign of its sampled area.
    // Among the rows below only esfMondZu is false.
    bool Clockwise;
};

class EggRowTest : public ::testing::TestWithParam<EggRow>
{
protected:
    // Runs before each test body, since the bodies build shapes from a bare kind number. The
    // parameter rows hold plain values and need no catalogue.
    void SetUp() override { test::EnsureCatalogue(); }
};

TEST_P(EggRowTest, BuildsTheRowOfItsKind)
{
    const EggRow &row = GetParam();
    const TGPExtPolygons shape(row.Kind);
    // Fatal, because Polygon(0) is dereferenced straight afterwards.
    ASSERT_EQ(shape.Count(), 1);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    // Fatal as well: with another number of parts the side lists and the start point would
    // describe a different outline, and the remaining failures would only be noise.
    ASSERT_EQ(outline.PartCount(), row.Parts);
    for (int32_t i = 0; i < outline.PartCount(); ++i)
        EXPECT_EQ(outline.Part(i)->PartType(), pptBezier4) << i;
    EXPECT_TRUE(ChainIsClosed(outline));
    // Singles between 0.5 and 1 lie about 6e-8 apart, so 1e-7 accepts the nearest single of a
    // decimal such as 0.6 and a neighbour one step away, but nothing coarser.
    ExpectPoint(outline.Part(0)->Ps(), row.StartX, row.StartY, 1e-7);
    EXPECT_EQ(outline.DeformKind(), row.Deform);
    EXPECT_EQ(outline.TLParts(), row.T);
    EXPECT_EQ(outline.RLParts(), row.R);
    EXPECT_EQ(outline.BLParts(), row.B);
    EXPECT_EQ(outline.LLParts(), row.L);
    // The rectangle is held as corner and size. It is compared without tolerance, since the row
    // spells the same decimals as singles.
    const TGPRectF inner = outline.InnerRect();
    EXPECT_EQ(inner.X, row.X);
    EXPECT_EQ(inner.Y, row.Y);
    EXPECT_EQ(inner.Width, row.W);
    EXPECT_EQ(inner.Height, row.H);
    EXPECT_TRUE(shape.TextAllowed());
    // Only the sign is tested. It catches an outline whose parts are listed in the opposite sense,
    // which neither the bounds nor the closed chain would show.
    EXPECT_EQ(EggSignedArea(outline) > 0, row.Clockwise);

    // Touches all four sides, and no point (support points included) leaves the square.
    test::ExpectRect(outline.Bounds(), 0, 0, 1, 1, 1e-6);
    // Each limit starts at the opposite side of the square, so the first point inside the square
    // already replaces it or equals it.
    float left = 1, top = 1, right = 0, bottom = 0;
    for (int32_t i = 0; i < outline.PartCount(); ++i)
        for (const TGPPointF &p : outline.Part(i)->AllPoints()) {
            left = std::min(left, p.X);
            top = std::min(top, p.Y);
            right = std::max(right, p.X);
            bottom = std::max(bottom, p.Y);
        }
    // Exact, unlike the bounds above. A cubic lies within the hull of its four points, so these
    // limits also keep the curves themselves inside the square.
    EXPECT_EQ(left, 0);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(right, 1);
    EXPECT_EQ(bottom, 1);
}

TEST_P(EggRowTest, SameOutlineWhateverTheValues)
{
    const EggRow &row = GetParam();
    // Builds a single polygon directly with four values of its own, where the tests above go
    // through TGPExtPolygons and the kind alone. Two very different sets must give the same
    // points, which shows that these kinds ignore the values.
    const TGPExtPolygon low(nullptr, row.Kind, 0, 0, 0, 0);
    const TGPExtPolygon high(nullptr, row.Kind, 0.9f, 0.3f, 0.7f, 1);
    // Fatal, since the loop indexes both outlines by the part count of the first.
    ASSERT_EQ(low.PartCount(), high.PartCount());
    for (int32_t i = 0; i < low.PartCount(); ++i) {
        const std::array<TGPPointF, 4> a = EggCubicPoints(*low.Part(i));
        const std::array<TGPPointF, 4> b = EggCubicPoints(*high.Part(i));
        for (size_t k = 0; k < 4; ++k) {
            // Compared with == on purpose: a value that entered the arithmetic even slightly would
            // show as a changed last digit.
            EXPECT_EQ(a[k].X, b[k].X);
            EXPECT_EQ(a[k].Y, b[k].Y);
        }
    }
}

// The empty side list of the edkNone kinds, where no part is assigned to a side.
const TIntegerDynArray None;

// The side lists follow from the start point. esfEi1Unten begins at its top (0.5, 0), so the arcs
// meeting there are the last and the first, and its top side is {3, 0}. The esfEi2 kinds begin at
// their left point, so their top is {0, 1}. The kind number serves as the test name, so a kind may
// appear only once in this list.
INSTANTIATE_TEST_SUITE_P(EggsAndMoons,
                         EggRowTest,
                         ::testing::Values(EggRow {esfEi1Unten,
                                                   4,
                                                   edkBoth,
                                                   {3, 0},
                                                   {0, 1},
                                                   {1, 2},
                                                   {2, 3},
                                                   0.14f,
                                                   0.121f,
                                                   0.721f,
                                                   0.707f,
                                                   0.5,
                                                   0,
                                                   true},
                                           EggRow {esfEi1Links,
                                                   4,
                                                   edkBoth,
                                                   {3, 0},
                                                   {0, 1},
                                                   {1, 2},
                                                   {2, 3},
                                                   0.178f,
                                                   0.146f,
                                                   0.712f,
                                                   0.707f,
                                                   0.6,
                                                   0,
                                                   true},
                                           EggRow {esfEi2Oben,
                                                   4,
                                                   edkBoth,
                                                   {0, 1},
                                                   {1, 2},
                                                   {2, 3},
                                                   {3, 0},
                                                   0.256f,
                                                   0.118f,
                                                   0.488f,
                                                   0.831f,
                                                   0,
                                                   0.6,
                                                   true},
                                           EggRow {esfEi2Rechts,
                                                   4,
                                                   edkBoth,
                                                   {0, 1},
                                                   {1, 2},
                                                   {2, 3},
                                                   {3, 0},
                                                   0.086f,
                                                   0.177f,
                                                   0.716f,
                                                   0.645f,
                                                   0,
                                                   0.5,
                                                   true},
                                           EggRow {esfEi2Unten,
                                                   4,
                                                   edkBoth,
                                                   {0, 1},
                                                   {1, 2},
                                                   {2, 3},
                                                   {3, 0},
                                                   0.176f,
                                                   0.09f,
                                                   0.648f,
                                                   0.704f,
                                                   0,
                                                   0.4,
                                                   true},
                                           EggRow {esfEi2Links,
                                                   4,
                                                   edkBoth,
                                                   {0, 1},
                                                   {1, 2},
                                                   {2, 3},
                                                   {3, 0},
                                                   0.224f,
                                                   0.159f,
                                                   0.674f,
                                                   0.682f,
                                                   0,
                                                   0.5,
                                                   true},
                                           EggRow {esfEi3Oben, 10, edkNone, None, None, None, None,
                                                   0.136f, 0.203f, 0.728f, 0.665f, 1, 0.591, true},
                                           EggRow {esfEi3Rechts, 10, edkNone, None, None, None,
                                                   None, 0.114f, 0.154f, 0.705f, 0.693f, 0.409, 1,
                                                   true},
                                           EggRow {esfEi3Unten, 10, edkNone, None, None, None, None,
                                                   0.147f, 0.121f, 0.705f, 0.679f, 0, 0.409, true},
                                           EggRow {esfEi3Links, 10, edkNone, None, None, None, None,
                                                   0.181f, 0.158f, 0.703f, 0.685f, 0.591, 0, true},
                                           EggRow {esfMondAb, 10, edkNone, None, None, None, None,
                                                   0, 0, 1, 1, 1, 0.696, true},
                                           EggRow {esfMondZu, 10, edkNone, None, None, None, None,
                                                   0, 0, 1, 1, 0, 0.696, false}),
                         [](const auto &info) { return std::to_string(info.param.Kind); });

// ---- The outlines as the catalogue writes them ------------------------------------------------

struct WrittenOutline
{
    // The kind built through TGPExtPolygons and compared with the text.
    int32_t Kind;
    // Two numbers for the start and then six for each cubic. A four-part egg therefore holds 2 + 4
    // * 6 = 26 numbers.
    const char *Text;
};

// start (x, y); C (x1, y1) (x2, y2) (x, y); ... read into the points of each part.
std::vector<std::array<TGPPointF, 4>> ReadWritten(const char *text)
{
    // Letters, brackets and semicolons are skipped and only the order of the numbers counts. The
    // text must therefore contain no digit that is not part of a coordinate.
    std::vector<double> numbers;
    // Reads plain decimals only: an exponent such as 1e-7 would split into 1 and -7, and .5 would
    // be read as 5. The expression is static so that it is built once for all rows.
    static const QRegularExpression number(QStringLiteral("-?[0-9]+(\\.[0-9]+)?"));
    for (const QRegularExpressionMatch &m : number.globalMatch(QString::fromLatin1(text)))
        numbers.push_back(m.captured().toDouble());
    std::vector<std::array<TGPPointF, 4>> parts;
    // Needs at least the two numbers of the start point. Each decimal is read as a double and then
    // narrowed to the single that the outline is compared with.
    TGPPointF current = MakeGPPointF(float(numbers[0]), float(numbers[1]));
    // Takes whole groups of six from the third number on. An incomplete last group is dropped,
    // which leaves one expected part too few and fails the count check in the test.
    for (size_t i = 2; i + 6 <= numbers.size(); i += 6) {
        std::array<TGPPointF, 4> part {current,
                                       MakeGPPointF(float(numbers[i]), float(numbers[i + 1])),
                                       MakeGPPointF(float(numbers[i + 2]), float(numbers[i + 3])),
                                       MakeGPPointF(float(numbers[i + 4]), float(numbers[i + 5]))};
        // Each part starts at the end of the one before, as in the notation. The exact comparison
        // therefore also demands that neighbouring parts of the real outline share the very same
        // point.
        current = part[3];
        parts.push_back(part);
    }
    return parts;
}

class WrittenOutlineTest : public ::testing::TestWithParam<WrittenOutline>
{
protected:
    void SetUp() override { test::EnsureCatalogue(); }
};

// Every value, computed ones included, is the single nearest to the written decimal.
TEST_P(WrittenOutlineTest, PartForPartAsWritten)
{
    const WrittenOutline &written = GetParam();
    const std::vector<std::array<TGPPointF, 4>> expected = ReadWritten(written.Text);
    const TGPExtPolygons shape(written.Kind);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    // Fatal, because the loop uses the outline's part numbers to index the expected parts.
    ASSERT_EQ(size_t(outline.PartCount()), expected.size());
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        const std::array<TGPPointF, 4> actual = EggCubicPoints(*outline.Part(i));
        for (size_t k = 0; k < 4; ++k) {
            EXPECT_EQ(actual[k].X, expected[size_t(i)][k].X) << "part " << i << " point " << k;
            EXPECT_EQ(actual[k].Y, expected[size_t(i)][k].Y) << "part " << i << " point " << k;
        }
    }
}

// The kinds of the family that are not written out here are checked against esfEi3Unten or
// esfMondAb with zero tolerance further down, so these two texts also vouch for them. The support
// points of esfEi1Unten follow the usual factor for a quarter ellipse, 0.552284: with a height of
// 0.4 the upper arcs get 0.4 - 0.4 * 0.552284 = 0.1790864.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    WrittenOutlineTest,
    ::testing::Values(
        WrittenOutline {esfEi1Unten,
                        "start (0.5, 0); C (0.776142, 0) (1, 0.1790864) (1, 0.4); C (1, 0.7313704) "
                        "(0.776142, 1) (0.5, 1); C (0.223858, 1) (0, 0.7313704) (0, 0.4); C (0, "
                        "0.1790864) (0.223858, 0) (0.5, 0)"},
        WrittenOutline {esfEi1Links,
                        "start (0.6, 0); C (0.8209136, 0) (1, 0.223858) (1, 0.5); C (1, 0.776142) "
                        "(0.8209136, 1) (0.6, 1); C (0.26862958, 1) (0, 0.776142) (0, 0.5); C (0, "
                        "0.223858) (0.26862958, 0) (0.6, 0)"},
        WrittenOutline {esfEi2Unten,
                        "start (0, 0.4); C (0, 0.1790864) (0.223858, 0) (0.5, 0); C (0.776142, 0) "
                        "(1, 0.1790864) (1, 0.4); C (1, 0.676142) (0.676142, 1) (0.5, 1); C "
                        "(0.323858, 1) (0, 0.676142) (0, 0.4)"},
        WrittenOutline {esfEi2Oben,
                        "start (0, 0.6); C (0, 0.323858) (0.323858, 0) (0.5, 0); C (0.676142, 0) "
                        "(1, 0.323858) (1, 0.6); C (1, 0.8209136) (0.776142, 1) (0.5, 1); C "
                        "(0.223858, 1) (0, 0.8209136) (0, 0.6)"},
        WrittenOutline {esfEi2Rechts,
                        "start (0, 0.5); C (0, 0.223858) (0.1790864, 0) (0.4, 0); C (0.676142, 0) "
                        "(1, 0.323858) (1, 0.5); C (1, 0.676142) (0.676142, 1) (0.4, 1); C "
                        "(0.1790864, 1) (0, 0.776142) (0, 0.5)"},
        WrittenOutline {esfEi2Links,
                        "start (0, 0.5); C (0, 0.323858) (0.323858, 0) (0.6, 0); C (0.8209136, 0) "
                        "(1, 0.223858) (1, 0.5); C (1, 0.776142) (0.8209136, 1) (0.6, 1); C "
                        "(0.323858, 1) (0, 0.676142) (0, 0.5)"},
        WrittenOutline {
            esfEi3Unten,
            "start (0, 0.409); C (0, 0.302) (0.048, 0.208) (0.145, 0.126); C (0.245, 0.042) "
            "(0.363, 0) (0.5, 0); C (0.638, 0) (0.756, 0.042) (0.856, 0.126); C (0.952, 0.208) "
            "(1, 0.302) (1, 0.409); C (1, 0.48) (0.98, 0.561) (0.941, 0.65); C (0.898, 0.748) "
            "(0.841, 0.829) (0.772, 0.891); C (0.689, 0.964) (0.599, 1) (0.5, 1); C (0.4, 1) "
            "(0.31, 0.964) (0.227, 0.891); C (0.157, 0.829) (0.101, 0.749) (0.059, 0.651); C "
            "(0.02, 0.562) (0, 0.481) (0, 0.409)"},
        WrittenOutline {
            esfMondAb,
            "start (1, 0.696); C (0.957, 0.789) (0.893, 0.862) (0.807, 0.917); C (0.721, 0.972) "
            "(0.626, 1) (0.524, 1); C (0.38, 1) (0.256, 0.949) (0.154, 0.846); C (0.051, 0.744) "
            "(0, 0.621) (0, 0.476); C (0, 0.374) (0.027, 0.28) (0.082, 0.194); C (0.137, 0.107) "
            "(0.211, 0.043) (0.304, 0); C (0.272, 0.07) (0.255, 0.143) (0.255, 0.22); C (0.255, "
            "0.365) (0.307, 0.489) (0.409, 0.591); C (0.512, 0.694) (0.635, 0.745) (0.78, 0.745); "
            "C (0.857, 0.745) (0.931, 0.729) (1, 0.696)"}),
    [](const auto &info) { return std::to_string(info.param.Kind); });

// ---- Derived members ----------------------------------------------------------------------------

struct DerivedCase
{
    // The member under test; its part 0 decides the value of FirstSourcePart.
    int32_t Kind;
    int32_t Source;
    // Takes a point of the source to the place where the member must have it. It acts on points
    // alone and leaves the order of the parts and the direction of travel as they are.
    TGPPointF (*Map)(TGPPointF);
    int32_t FirstSourcePart; // the source part whose image is the member's part 0
    double Tolerance; // computed values formed anew may differ from the image by a unit
};

TGPPointF Turned180(TGPPointF p)
{
    // The subtraction is done in double and rounded to single once, so that the result can be
    // compared exactly where the tolerance is 0.
    return MakeGPPointF(float(1.0 - p.X), float(1.0 - p.Y));
}
TGPPointF TurnedRight(TGPPointF p) // 90 degrees clockwise
{
    // With Y downward the top point (0.5, 0) goes to the right-hand point (1, 0.5).
    return MakeGPPointF(float(1.0 - p.Y), p.X);
}
TGPPointF TurnedLeft(TGPPointF p) // 90 degrees counter-clockwise
{
    // The top point (0.5, 0) goes to the left-hand point (0, 0.5), which undoes TurnedRight.
    return MakeGPPointF(p.Y, float(1.0 - p.X));
}
TGPPointF MirroredAcross(TGPPointF p) // about x = 0.5
{
    // A reflection reverses the sense of the outline. Since the parts keep their order, a
    // clockwise source gives a counter-clockwise member, as the row of esfMondZu states.
    return MakeGPPointF(float(1.0 - p.X), p.Y);
}

class DerivedMemberTest : public ::testing::TestWithParam<DerivedCase>
{
protected:
    void SetUp() override { test::EnsureCatalogue(); }
};

TEST_P(DerivedMemberTest, EqualsItsSourceMapped)
{
    const DerivedCase &c = GetParam();
    const TGPExtPolygons member(c.Kind);
    const TGPExtPolygons source(c.Source);
    const TGPExtPolygon &m = *member.Polygon(0);
    const TGPExtPolygon &s = *source.Polygon(0);
    // Fatal: the shared count is the bound of the loop and the divisor of the wrapped part number.
    ASSERT_EQ(m.PartCount(), s.PartCount());
    for (int32_t i = 0; i < m.PartCount(); ++i) {
        const std::array<TGPPointF, 4> mine = EggCubicPoints(*m.Part(i));
        // The part number wraps around the closed outline. With four parts and a first source part
        // of 3, the member's parts 0 to 3 are compared with source parts 3, 0, 1 and 2.
        const std::array<TGPPointF, 4> theirs
            = EggCubicPoints(*s.Part((i + c.FirstSourcePart) % s.PartCount()));
        // Points are compared in the same order on both sides, so the member must run through each
        // part in the direction of its source, not merely cover the same curve.
        for (size_t k = 0; k < 4; ++k) {
            const TGPPointF image = c.Map(theirs[k]);
            // A tolerance of 0 turns this into a test for equality.
            EXPECT_NEAR(mine[k].X, image.X, c.Tolerance) << "part " << i << " point " << k;
            EXPECT_NEAR(mine[k].Y, image.Y, c.Tolerance) << "part " << i << " point " << k;
        }
    }
}

// The first source part follows from where the member starts. Part 3 of esfEi1Unten runs from (0,
// 0.4) to (0.5, 0); turned right this is (0.6, 0) to (1, 0.5), which is part 0 of esfEi1Links. The
// four-part eggs get 1e-7, about one step of a single, while the ten-part outlines must match
// exactly.
INSTANTIATE_TEST_SUITE_P(
    EggsAndMoons,
    DerivedMemberTest,
    ::testing::Values(DerivedCase {esfEi1Links, esfEi1Unten, TurnedRight, 3, 1e-7},
                      DerivedCase {esfEi2Oben, esfEi2Unten, Turned180, 2, 1e-7},
                      DerivedCase {esfEi2Rechts, esfEi2Unten, TurnedLeft, 1, 1e-7},
                      DerivedCase {esfEi2Links, esfEi2Unten, TurnedRight, 3, 1e-7},
                      DerivedCase {esfEi3Oben, esfEi3Unten, Turned180, 0, 0},
                      DerivedCase {esfEi3Rechts, esfEi3Unten, TurnedLeft, 0, 0},
                      DerivedCase {esfEi3Links, esfEi3Unten, TurnedRight, 0, 0},
                      DerivedCase {esfMondZu, esfMondAb, MirroredAcross, 0, 0}),
    [](const auto &info) { return std::to_string(info.param.Kind); });

// ---- Telling cases ------------------------------------------------------------------------------

using EggShapesTest = test::CatalogueTest;

// Strung together in list order, each side runs from one end of the egg to the other over that
// side's extreme point: the top left to right, the right downward, the bottom right to left and
// the left upward.
TEST_F(EggShapesTest, SideListsStringTheTwoArcsOverEachExtreme)
{
    // Counts through the kind numbers, so every kind between these two must have two parts on each
    // side.
    for (int32_t kind = esfEi1Unten; kind <= esfEi2Links; ++kind) {
        SCOPED_TRACE(kind);
        const TGPExtPolygon outline(nullptr, kind, 0, 0, 0, 0);
        struct Side
        {
            // Refers to the list inside the outline, so a Side must not outlive the outline built
            // in the same turn of the loop.
            const TIntegerDynArray &Parts;
            // Whether the point where the two arcs meet lies on this side of the unit square.
            std::function<bool(const TGPPointF &)> IsExtreme;
            // Whether the side as a whole goes the right way, given its first and its last point.
            std::function<bool(const TGPPointF &, const TGPPointF &)> Runs;
        };
        // The extremes are tested with == because they lie exactly on 0 or 1. For esfEi1Unten the
        // right side is parts 0 and 1, from (0.5, 0) over (1, 0.4) to (0.5, 1): the joint has X =
        // 1 and Y grows.
        const Side sides[4] = {
            {outline.TLParts(), [](const TGPPointF &p) { return p.Y == 0; },
             [](const TGPPointF &a, const TGPPointF &b) {
                 return a.X < b.X;
             }},
            {outline.RLParts(), [](const TGPPointF &p) { return p.X == 1; },
             [](const TGPPointF &a, const TGPPointF &b) {
                 return a.Y < b.Y;
             }},
            {outline.BLParts(), [](const TGPPointF &p) { return p.Y == 1; },
             [](const TGPPointF &a, const TGPPointF &b) {
                 return a.X > b.X;
             }},
            {outline.LLParts(), [](const TGPPointF &p) { return p.X == 0; },
             [](const TGPPointF &a, const TGPPointF &b) {
                 return a.Y > b.Y;
             }},
        };
        for (const Side &side : sides) {
            // Fatal, because both entries are read next.
            ASSERT_EQ(side.Parts.size(), 2u);
            const TGPPolyBasisPart &first = *outline.Part(side.Parts[0]);
            const TGPPolyBasisPart &second = *outline.Part(side.Parts[1]);
            // Catches a swapped list. For esfEi1Unten {0, 3} would put the end of part 0 at (1,
            // 0.4) against the start of part 3 at (0, 0.4).
            ExpectPoint(first.Pe(), second.Ps().X, second.Ps().Y, 1e-7);
            EXPECT_TRUE(side.IsExtreme(first.Pe()));
            EXPECT_TRUE(side.Runs(first.Ps(), second.Pe()));
        }
    }
    // The top of the egg with its tip down, from (0, 0.4) over (0.5, 0) to (1, 0.4).
    const TGPExtPolygon egg(nullptr, esfEi1Unten, 0, 0, 0, 0);
    ExpectPoint(egg.Part(egg.TLParts()[0])->Ps(), 0, 0.4, 1e-7);
    ExpectPoint(egg.Part(egg.TLParts()[1])->Pe(), 1, 0.4, 1e-7);
    // The bottom is strung the other way, from right to left, so that the four sides together keep
    // the clockwise sense of the outline.
    ExpectPoint(egg.Part(egg.BLParts()[0])->Ps(), 1, 0.4, 1e-7);
    ExpectPoint(egg.Part(egg.BLParts()[1])->Pe(), 0, 0.4, 1e-7);
}

// The two drawings of the egg with its tip down share the blunt half, begun at other points.
TEST_F(EggShapesTest, PointedTipDiffersOnlyInItsFourSupportPoints)
{
    const TGPExtPolygon round(nullptr, esfEi1Unten, 0, 0, 0, 0);
    const TGPExtPolygon pointed(nullptr, esfEi2Unten, 0, 0, 0, 0);
    for (int32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // The first drawing begins at the top and the second at the left, one part earlier. Part 0
        // of the second, from (0, 0.4) to (0.5, 0), is thus part 3 of the first.
        const std::array<TGPPointF, 4> r = EggCubicPoints(*round.Part((i + 3) % 4));
        const std::array<TGPPointF, 4> p = EggCubicPoints(*pointed.Part(i));
        ExpectPoint(p[0], r[0].X, r[0].Y, 1e-7);
        ExpectPoint(p[3], r[3].X, r[3].Y, 1e-7);
        // Parts 0 and 1 form the blunt upper half and must agree in all four points. For parts 2
        // and 3, which lead to the tip, only the ends are shared.
        if (i < 2) {
            ExpectPoint(p[1], r[1].X, r[1].Y, 1e-7);
            ExpectPoint(p[2], r[2].X, r[2].Y, 1e-7);
        }
    }
    // The first drawing has 0.7313704 here and 0.776142 in the next value. Both support points
    // move towards the ends of their arc: at the tip the distance shrinks from 0.276142 to
    // 0.176142, which makes the lower end narrower.
    EXPECT_EQ(EggCubicPoints(*pointed.Part(2))[1].Y, 0.676142f);
    EXPECT_EQ(EggCubicPoints(*pointed.Part(2))[2].X, 0.676142f);
    EXPECT_EQ(EggCubicPoints(*pointed.Part(3))[1].X, 0.323858f);
    EXPECT_EQ(EggCubicPoints(*pointed.Part(3))[2].Y, 0.676142f);
    // So the same sides name other parts.
    EXPECT_NE(round.TLParts(), pointed.TLParts());
}

// The lying egg keeps its own rectangle, not the turned one of the standing egg, and begins at its
// top point.
TEST_F(EggShapesTest, LyingEggHasItsOwnRectangleAndStartsAtTheTop)
{
    const TGPExtPolygons lying(esfEi1Links);
    const TGPRectF inner = lying.Polygon(0)->InnerRect();
    // Turning the rectangle of esfEi1Unten clockwise would put its left edge at 1 - (0.121 +
    // 0.707) = 0.172. The check fails if the rectangle is ever derived from the standing egg.
    EXPECT_NE(inner.X, 0.172f);
    // ExpectRect takes the right and bottom edges, not a size: 0.178 + 0.712 = 0.89 and 0.146 +
    // 0.707 = 0.853.
    test::ExpectRect(lying.TextRect(), 0.178, 0.146, 0.89, 0.853, 1e-6);
    ExpectPoint(lying.Polygon(0)->Part(0)->Ps(), 0.6, 0, 1e-7);
    ExpectPoint(lying.Polygon(0)->Part(0)->Pe(), 1, 0.5, 1e-7);
    // 0.6 - 0.3313704 as the computed-value rule stores it.
    EXPECT_EQ(EggCubicPoints(*lying.Polygon(0)->Part(2))[1].X, 0.26862958f);
}

TEST_F(EggShapesTest, WaxingMoonRunsCounterClockwiseFromTheLeftHorn)
{
    const TGPExtPolygons moon(esfMondZu);
    const TGPPolyBasisPart &first = *moon.Polygon(0)->Part(0);
    // The mirror image of the waning moon's start (1, 0.696). The next point likewise comes from
    // (0.807, 0.917), since 1 - 0.807 = 0.193.
    ExpectPoint(first.Ps(), 0, 0.696, 1e-7);
    ExpectPoint(first.Pe(), 0.193, 0.917, 1e-7);
    // Parts 0 to 5 form the outer edge from horn to horn, so part 5 ends at the upper horn; parts
    // 6 to 9 lead back along the hollow.
    ExpectPoint(moon.Polygon(0)->Part(5)->Pe(), 0.696, 0, 1e-7);
    test::ExpectRect(moon.TextRect(), 0, 0, 1, 1, 0);
}

// The waning moon is symmetric about the rising diagonal to within 0.001.
TEST_F(EggShapesTest, WaningMoonIsNearlySymmetricAboutTheRisingDiagonal)
{
    const TGPExtPolygon moon(nullptr, esfMondAb, 0, 0, 0, 0);
    // Its lit edge: part i mirrors part 5 - i run backward, its hollow part 6 + j part 9 - j.
    auto check = [&](int32_t i, int32_t j) {
        // Copies of both parts in curve order, so that one can be read from its end while the
        // other is read from its start.
        const std::array<TGPPointF, 4> a = EggCubicPoints(*moon.Part(i));
        const std::array<TGPPointF, 4> b = EggCubicPoints(*moon.Part(j));
        for (size_t k = 0; k < 4; ++k) {
            // Reflection about the line from bottom left to top right takes (x, y) to (1 - y, 1 -
            // x) and reverses the run, hence 3 - k. The start (1, 0.696) matches the end of part
            // 5, (0.304, 0). The written three-digit values do not all fit exactly: 0.38 in part 2
            // meets 1 - 0.621 = 0.379 from part 3, so the limit lies just above 0.001.
            EXPECT_NEAR(a[k].X, 1 - b[3 - k].Y, 0.0011) << i << ' ' << k;
            EXPECT_NEAR(a[k].Y, 1 - b[3 - k].X, 0.0011) << i << ' ' << k;
        }
    };
    for (int32_t i = 0; i < 6; ++i)
        check(i, 5 - i);
    // The hollow is paired on its own: 6 with 9 and 7 with 8. Its parts never mirror those of the
    // outer edge.
    for (int32_t j = 0; j < 4; ++j)
        check(6 + j, 9 - j);
}

// The eggs that warp text do so both ways; the others hand the text on as it is.
TEST_F(EggShapesTest, TextIsWarpedIntoTheFirstTwoDrawingsOnly)
{
    // The text is a plain square as large as the target, so whatever the warp does shows directly
    // in its corners and bounds.
    const TGPRectF out {0, 0, 200, 200};
    TGPGraphicsPath text;
    text.AddRectangle(TGPRectF {0, 0, 200, 200});
    // Also relies on the order of the kind numbers: those up to esfEi2Links warp, and those after
    // it up to esfMondZu do not.
    for (int32_t kind = esfEi1Unten; kind <= esfMondZu; ++kind) {
        SCOPED_TRACE(kind);
        const TGPExtPolygons shape(kind);
        TGPGraphicsPath warped;
        // The result tells whether the text was warped. The output path is filled in both cases,
        // so a caller can draw it without looking at the result.
        const bool deformed = shape.DeformPath(out, &text, &warped);
        if (kind <= esfEi2Links) {
            EXPECT_TRUE(deformed);
            // The square's top corners come to the egg's outline, inside the square.
            TGPRectF bounds;
            warped.GetBounds(bounds);
            // Half a unit of slack on a target of 200 allows for the warped curves being
            // approximated.
            EXPECT_GE(bounds.X, -0.5f);
            EXPECT_LE(bounds.X + bounds.Width, 200.5f);
            // The point (2, 2) lies inside the square before the warp. It can only fall outside
            // afterwards if the corner was really drawn in to the egg.
            EXPECT_FALSE(warped.IsVisible(2, 2));
        } else {
            EXPECT_FALSE(deformed);
            TGPRectF bounds;
            warped.GetBounds(bounds);
            // With zero tolerance, since text that is not warped must keep its size and place
            // exactly.
            test::ExpectRect(bounds, 0, 0, 200, 200, 0);
        }
    }
}

// Every kind of the family drawn: the outline filled, the inner rectangle dashed, the side lists
// coloured (top red, right green, bottom blue, left orange, each narrower than the one before) and
// "Text" warped where it is warped.
TEST_F(EggShapesTest, ArtifactEggsAndMoons)
{
    // Without a folder the test is skipped rather than passed. It judges no pixels: apart from
    // writing the picture it asserts nothing, and the result is meant to be looked at.
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    constexpr int Cell = 160, Columns = 6;
    // Two rows of six cells. Each row is 20 higher than a cell to leave room for the kind number,
    // which makes 960 by 360.
    QImage picture(Columns * Cell, 2 * (Cell + 20), QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    TGPGraphics graphics(&painter);
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    TGPSolidBrush fill(0xFFE8D8B0);
    TGPSolidBrush textBrush(0xFF606060);
    TGPPen outlinePen(0xFF303030, 1.5f);
    TGPPen innerPen(0xFF808080, 1);
    innerPen.SetDashStyle(DashStyleDash);
    const uint32_t sideColours[4] = {0xFFE02020, 0xFF20A020, 0xFF2040E0, 0xFFF08000};
    TGPFontFamily family(QStringLiteral("Liberation Sans"));
    for (int32_t kind = esfEi1Unten; kind <= esfMondZu; ++kind) {
        // Cells are filled row by row. The eighth kind has cell 7, so column 1 of row 1, and its
        // drawing starts at x = 160 + 15 = 175 and y = 180 + 15 = 195.
        const int cell = kind - esfEi1Unten;
        const float x = float((cell % Columns) * Cell + 15),
                    y = float((cell / Columns) * (Cell + 20) + 15);
        // Leaves a margin of 15 on each side, wide enough for the broadest side pen, half of whose
        // 9 units falls outside the outline.
        const TGPRectF out {x, y, Cell - 30.0f, Cell - 30.0f};
        const TGPExtPolygons shape(kind);
        const TGPExtPolygon &outline = *shape.Polygon(0);
        TGPGraphicsPath path;
        outline.AddPath(&path, out);
        graphics.FillPath(&fill, &path);
        // Points at the lists inside the outline, in the order of the side colours. For the kinds
        // without side lists the inner loop simply does nothing.
        const TIntegerDynArray *sides[4]
            = {&outline.TLParts(), &outline.RLParts(), &outline.BLParts(), &outline.LLParts()};
        for (size_t s = 0; s < 4; ++s) {
            // Each arc belongs to two sides: narrower pens on top keep both visible.
            TGPPen sidePen(sideColours[s], 9.0f - 2 * float(s));
            for (int32_t index : *sides[s]) {
                TGPGraphicsPath side;
                outline.Part(index)->AddPath(&side, out);
                graphics.DrawPath(&sidePen, &side);
            }
        }
        // Drawn after the coloured sides, because otherwise their wider pens would cover the thin
        // outline.
        graphics.DrawPath(&outlinePen, &path);
        const TGPRectF inner = outline.GetInnerRect(out);
        graphics.DrawRectangle(&innerPen, inner);
        if (outline.DeformKind() != edkNone) {
            TGPGraphicsPath word;
            word.AddString(QStringLiteral("Text"), -1, &family, FontStyleBold, 40,
                           TGPRectF {0, 0, 400, 100}, nullptr);
            // The real extent of the letters, not the layout rectangle given above, so that the
            // word can fill the inner rectangle completely.
            TGPRectF bounds;
            word.GetBounds(bounds);
            // Read from the last call to the first: the word is moved to the origin, scaled to the
            // size of the inner rectangle and then moved to its corner. This depends on each call
            // acting before the earlier ones, so the three must keep their order.
            TGPMatrix fit;
            fit.Translate(inner.X, inner.Y);
            fit.Scale(inner.Width / bounds.Width, inner.Height / bounds.Height);
            fit.Translate(-bounds.X, -bounds.Y);
            word.Transform(&fit);
            TGPGraphicsPath warped;
            // The word already lies in the target's coordinates within the inner rectangle, and
            // the same target square is passed so that the warp fits the outline drawn above.
            shape.DeformPath(out, &word, &warped);
            graphics.FillPath(&textBrush, &warped);
        }
        painter.setPen(Qt::black);
        // The label begins 132 below the top of the drawing, just under its 130 units of height,
        // and ends before the next row starts.
        painter.drawText(QRectF(x, y + Cell - 28, Cell - 30, 18), Qt::AlignCenter,
                         QString::number(kind));
    }
    // Painting is finished before the picture is written out.
    painter.end();
    QDir dir(folder);
    // Succeeds as well when the folder already exists, so repeated runs overwrite the earlier
    // picture.
    ASSERT_TRUE(dir.mkpath(QStringLiteral("shapes")));
    ASSERT_TRUE(picture.save(dir.filePath(QStringLiteral("shapes/eggs-and-moons.png"))));
}

} // namespace
} // namespace opv::test::eggs
