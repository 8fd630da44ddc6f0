#include "fields/GraphicFonts.h"

#include "GraphicFontsTestSupport.h"

#include "gdiplus/MyGDIPOBJ_Path.h"

#include <QPolygonF>

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::PlainChar;
using test::PlainFont;

// Pictures 50 x 100 without bearings: at size 100 they are 50 wide, spaces 50 and gaps 5, so
// straight centres lie 55 apart from 25 on.
std::unique_ptr<TGraphicFont> PathFont(float LOffset = 0, float ROffset = 0, float CharSpace = 10)
{
    auto font = PlainFont(QStringLiteral("A"), *PlainChar(50, 100, 0, LOffset, ROffset));
    font->FCharSpace = CharSpace;
    return font;
}

const TGPRectF TextRect {0, 0, 1000, 600};

std::unique_ptr<TGPGraphicsPath> Line(float X1, float Y1, float X2, float Y2)
{
    auto path = std::make_unique<TGPGraphicsPath>();
    path->AddLine(X1, Y1, X2, Y2);
    return path;
}

std::vector<float> CentresX(const TGraphicTextChars &Chars)
{
    std::vector<float> xs;
    for (const auto &c : Chars)
        xs.push_back(c->CenterX());
    return xs;
}

// The area two turned rectangles share, by Qt's polygon clipper.
double SharedArea(const TGraphicTextChar &A, const TGraphicTextChar &B)
{
    const auto polygon = [](const TGraphicTextChar &C) {
        QPolygonF p;
        for (const TGPPointF &corner : C.Corners(TextRect))
            p << QPointF(corner.X, corner.Y);
        return p;
    };
    const QPolygonF shared = polygon(A).intersected(polygon(B));
    double area = 0;
    for (qsizetype i = 0; i < shared.size(); ++i) {
        const QPointF &p = shared[i];
        const QPointF &q = shared[(i + 1) % shared.size()];
        area += p.x() * q.y() - q.x() * p.y();
    }
    return std::abs(area) / 2;
}

struct ShortPathCase
{
    int32_t Alignment;
    std::vector<float> Centres;
};

class GraphicTextShortPathTest : public ::testing::TestWithParam<ShortPathCase>
{
};

// Seven glyphs (380 long) on a path of 200: near keeps the start, far the end, centre the middle.
TEST_P(GraphicTextShortPathTest, DropsTheGlyphsThatDoNotFit)
{
    const auto font = PathFont();
    const auto path = Line(0, 300, 200, 300);
    const auto chars = font->CreateTextChars(*path, GetParam().Alignment, true, 100,
                                             QStringLiteral("AAAAAAA"), TextRect);
    ASSERT_EQ(CentresX(*chars).size(), GetParam().Centres.size());
    for (size_t i = 0; i < chars->size(); ++i) {
        EXPECT_NEAR((*chars)[i]->CenterX(), GetParam().Centres[i], 1e-3) << i;
        EXPECT_FLOAT_EQ((*chars)[i]->CenterY(), 300);
        EXPECT_FLOAT_EQ((*chars)[i]->Rotate(), 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Alignments,
                         GraphicTextShortPathTest,
                         ::testing::Values(ShortPathCase {0, {25, 80, 135, 190}},
                                           ShortPathCase {2, {65, 120, 175}},
                                           ShortPathCase {1, {45, 100, 155}}));

TEST(GraphicTextPath, ASingleCentredGlyphSitsAtHalfThePathPlusItsHalfWidth)
{
    const auto font = PathFont();
    const auto path = Line(100, 50, 100, 850); // downwards, 800 long
    const auto chars = font->CreateTextChars(*path, 1, true, 100, QStringLiteral("A"), TextRect);
    ASSERT_EQ(chars->size(), 1u);
    EXPECT_NEAR((*chars)[0]->CenterX(), 100, 1e-3);
    EXPECT_NEAR((*chars)[0]->CenterY(), 50 + 400 + 25, 1e-3);
    // Drawn turned by minus its rotation, it faces down the path.
    EXPECT_FLOAT_EQ((*chars)[0]->Rotate(), -90);
}

TEST(GraphicTextPath, WithoutRotatingEveryGlyphStaysUpright)
{
    const auto font = PathFont();
    auto path = std::make_unique<TGPGraphicsPath>();
    path->AddArc(TGPRectF {100, 100, 600, 400}, 180, 180);
    for (const int32_t alignment : {0, 1, 2}) {
        const auto chars = font->CreateTextChars(*path, alignment, false, 100,
                                                 QStringLiteral("AAAAA"), TextRect);
        ASSERT_EQ(chars->size(), 5u);
        for (const auto &c : *chars)
            EXPECT_EQ(c->Rotate(), 0) << alignment;
    }
}

TEST(GraphicTextPath, GlyphsOverlappingInTheLineArePushedApartByTenths)
{
    // Bearings of 30 % leave 20 between them: the straight line puts the pictures 20 apart.
    const auto font = PathFont(30, 30, 0);
    const auto path = Line(0, 300, 1000, 300);
    const auto chars = font->CreateTextChars(*path, 0, true, 100, QStringLiteral("AA"), TextRect);
    ASSERT_EQ(chars->size(), 2u);
    EXPECT_FLOAT_EQ((*chars)[0]->CenterX(), 40);
    // The second picture is pushed from 60 until it clears the first one's right edge at 65.
    EXPECT_GE((*chars)[1]->CenterX(), 90 - 1e-3);
    EXPECT_LT((*chars)[1]->CenterX(), 90.1);
}

TEST(GraphicTextPath, GlyphsOnASharpBendArePushedUntilTheirTurnedPicturesNoLongerOverlap)
{
    const auto font = PathFont(0, 0, 0);
    auto path = std::make_unique<TGPGraphicsPath>();
    const TGPPointF points[] = {{0, 500}, {400, 500}, {430, 100}};
    path->AddLines(points, 3);
    const auto chars
        = font->CreateTextChars(*path, 0, true, 100, QStringLiteral("AAAAAAAAAAAAAAAA"), TextRect);
    ASSERT_GE(chars->size(), 12u);
    // Sixteen glyphs of 50 would just fit the 801 of the path without the pushes at the bend.
    ASSERT_LT(chars->size(), 16u);
    bool turned = false;
    for (size_t i = 1; i < chars->size(); ++i) {
        EXPECT_LT(SharedArea(*(*chars)[i - 1], *(*chars)[i]), 1e-2) << i;
        turned = turned || (*chars)[i]->Rotate() != (*chars)[i - 1]->Rotate();
    }
    EXPECT_TRUE(turned);
}

TEST(GraphicTextPath, ATextWithoutGlyphsOrAPathWithoutLengthGivesNothing)
{
    const auto font = PathFont();
    const auto path = Line(0, 300, 1000, 300);
    EXPECT_TRUE(
        font->CreateTextChars(*path, 1, true, 100, QStringLiteral("  é"), TextRect)->empty());
    TGPGraphicsPath empty;
    EXPECT_TRUE(
        font->CreateTextChars(empty, 1, true, 100, QStringLiteral("AA"), TextRect)->empty());
}

// ----- exact overlap of turned rectangles -----

std::array<TGPPointF, 4> Square(float X, float Y, float Size)
{
    return {TGPPointF {X, Y}, TGPPointF {X + Size, Y}, TGPPointF {X + Size, Y + Size},
            TGPPointF {X, Y + Size}};
}

// A square turned by 45 degrees about (X, Y), its corners R away.
std::array<TGPPointF, 4> Diamond(float X, float Y, float R)
{
    return {TGPPointF {X - R, Y}, TGPPointF {X, Y - R}, TGPPointF {X + R, Y}, TGPPointF {X, Y + R}};
}

struct OverlapCase
{
    const char *Name;
    std::array<TGPPointF, 4> B;
    bool Overlap;
};

void PrintTo(const OverlapCase &Case, std::ostream *Out)
{
    *Out << Case.Name;
}

class ConvexOverlapTest : public ::testing::TestWithParam<OverlapCase>
{
};

TEST_P(ConvexOverlapTest, IsExactNotRastered)
{
    const auto a = Square(0, 0, 10);
    EXPECT_EQ(ConvexPolygonsOverlap(a, GetParam().B), GetParam().Overlap);
    EXPECT_EQ(ConvexPolygonsOverlap(GetParam().B, a), GetParam().Overlap);
}

INSTANTIATE_TEST_SUITE_P(
    Table,
    ConvexOverlapTest,
    ::testing::Values(OverlapCase {"Same", Square(0, 0, 10), true},
                      OverlapCase {"Inside", Square(4, 4, 1), true},
                      OverlapCase {"EdgesTouch", Square(10, 0, 10), false},
                      OverlapCase {"AHundredthIn", Square(9.99f, 0, 10), true},
                      OverlapCase {"TipTouches", Diamond(15, 5, 5), false},
                      OverlapCase {"TipAHundredthIn", Diamond(14.99f, 5, 5), true},
                      OverlapCase {"TipAHundredthOff", Diamond(15.01f, 5, 5), false},
                      // Bounds overlap, the turned square passes the corner.
                      OverlapCase {"PastTheCorner", Diamond(13, 13, 5.9f), false},
                      OverlapCase {"IntoTheCorner", Diamond(13, 13, 6.1f), true},
                      // A glyph of size 0 takes no room: it must not push its neighbours away.
                      OverlapCase {"NoArea", Square(5, 5, 0), false},
                      OverlapCase {"NotANumber", Square(NAN, 5, 1), false}),
    [](const auto &info) { return std::string(info.param.Name); });

} // namespace
} // namespace opv
