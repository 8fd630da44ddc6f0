// The rows of the family tables: each letter makes its part class, each part ends where the next
// row starts, and a kind's settings land on the outline.
#include "shapes/catalogue/CatalogueRows.h"

#include "CatalogueKindSupport.h"

#include <gtest/gtest.h>

namespace opv {
namespace {

TEST(CatalogueRowsTest, LettersMakeTheirPartsAndTheChainCloses)
{
    TGPExtPolygon outline(nullptr);
    AddPartRows(outline,
                {{'L', {0, 0}},
                 {'S', {1, 0}},
                 {'Q', {1, 1}, {0.5f, 0.8f}},
                 {'C', {0, 1}, {-0.1f, 0.7f}, {0.1f, 0.3f}}});
    // S and Q both make a part with one support point, hence the two S in the result.
    EXPECT_EQ(test::TypeLetters(outline), "LSSC");
    EXPECT_TRUE(test::ChainIsClosed(outline));
    // An S row names no support point; the part gets the middle between its start (1, 0) and the
    // next start (1, 1).
    test::ExpectPoint(test::OneSupport(outline, 1).SP(), 1, 0.5);
    test::ExpectPoint(test::OneSupport(outline, 2).SP(), 0.5, 0.8);
    test::ExpectPoint(test::OneSupport(outline, 2).Pe(), 0, 1);
    test::ExpectPoint(test::Cubic(outline, 3).SP1(), -0.1, 0.7);
    test::ExpectPoint(test::Cubic(outline, 3).SP2(), 0.1, 0.3);
    // No row states its end. The last part wraps round to the first row's start, which closes the
    // chain.
    test::ExpectPoint(test::Cubic(outline, 3).Pe(), 0, 0);
}

TEST(CatalogueRowsTest, KindSettingsAndInnerRectangleRules)
{
    // Runs clockwise from the top left: part 0 is the top, 1 the right, 2 the bottom and 3 the
    // left side.
    const TPartRows square {{'L', {0, 0}}, {'L', {1, 0}}, {'L', {1, 1}}, {'L', {0, 1}}};
    TGPExtPolygon fromSides(nullptr);
    TCatalogueKind::Drawn(1, square).Warp(edkVert).Sides({}, {1}, {}, {3}).Build(fromSides);
    EXPECT_EQ(fromSides.DeformKind(), edkVert);
    EXPECT_EQ(fromSides.RLParts(), (TIntegerDynArray {1}));
    EXPECT_TRUE(fromSides.TLParts().empty());
    // No inner rectangle was set here; the listed right and left parts lie at X = 1 and X = 0.
    test::ExpectRect(fromSides.InnerRect(), 0, 0, 1, 1);

    TGPExtPolygon sized(nullptr);
    TCatalogueKind::Drawn(1, square).InnerSized(0.1f, 0.2f, 0.3f, 0.4f).Build(sized);
    // InnerSized takes width and height, ExpectRect the far edges: 0.1 + 0.3 = 0.4 and 0.2 + 0.4 =
    // 0.6.
    test::ExpectRect(sized.InnerRect(), 0.1, 0.2, 0.4, 0.6);

    TGPExtPolygon around(nullptr);
    TCatalogueKind::Drawn(1, square)
        .Inner([](TGPExtPolygon &o) {
            // The rectangle spans the smallest to the largest coordinates; (0.5, 0.5) lies within
            // and changes nothing.
            SetInnerRectAround(o, {{0.7f, 0.2f}, {0.3f, 0.9f}, {0.5f, 0.5f}});
        })
        .Build(around);
    test::ExpectRect(around.InnerRect(), 0.3, 0.2, 0.7, 0.9);
}

} // namespace
} // namespace opv
