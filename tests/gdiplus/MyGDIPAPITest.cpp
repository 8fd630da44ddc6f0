/*
 * Checks the colour, point, rectangle, path data and metafile header helpers against known values.
 * Rectangles are flattened into arrays of four numbers by FieldsOf or EdgesOf, so one comparison
 * covers a whole rectangle. Tables of cases drive the parameterised tests, while the plain tests
 * walk one object through a chain of calls in which each expectation depends on the calls before
 * it. The inputs are mostly whole numbers, halves and quarters, which a float holds exactly, so
 * results are compared with plain equality. One fixture swaps the palette shared by the whole
 * application and puts it back afterwards.
 */
#include "gdiplus/MyGDIPAPI.h"

#include <QGuiApplication>
#include <QPalette>

#include <gtest/gtest.h>

#include <array>

namespace opv {
namespace {

using Fields = std::array<float, 4>;

// An array compares and prints as a unit, so a failure shows all four numbers at once.
Fields FieldsOf(const TGPRectF &rect)
{
    return {rect.X, rect.Y, rect.Width, rect.Height};
}

// Reads the raw fields through the getters. A negative width or height therefore shows up here,
// where GetGPRectF would already have turned it round.
Fields FieldsOf(const IRectF &rect)
{
    return {rect->GetX(), rect->GetY(), rect->GetWidth(), rect->GetHeight()};
}

// Gives edges, not extents: the third and fourth numbers are Right and Bottom, so a rectangle at 3
// with width 7 yields 10 in third place.
std::array<int32_t, 4> EdgesOf(const TRect &rect)
{
    return {rect.Left, rect.Top, rect.Right, rect.Bottom};
}

// The right and bottom edges must follow every change of the origin or the extent.
void ExpectEdgesConsistent(const IRectF &rect)
{
    // Exact equality works because the tests use small values whose sums a float represents
    // without rounding.
    EXPECT_EQ(rect->GetRight(), rect->GetX() + rect->GetWidth());
    EXPECT_EQ(rect->GetBottom(), rect->GetY() + rect->GetHeight());
}

// Colours

struct ColorCase
{
    // The platform colour holds red in its lowest byte and blue in its third, while ARGB holds
    // blue lowest and alpha on top. The two middle columns of hex digits therefore swap places
    // between these fields.
    TColor color;
    ARGB expected;
};

class ColorToGPColorTest : public ::testing::TestWithParam<ColorCase>
{
};

// An ordinary colour such as 0x00123456 has red 0x56, green 0x34 and blue 0x12, which gives
// 0xFF563412 with full alpha. The three special values give 0, that is alpha 0 and no colour.
TEST_P(ColorToGPColorTest, SwapsRedAndBlueAndMakesOpaqueOrTransparent)
{
    EXPECT_EQ(ColorToGPColor(GetParam().color), GetParam().expected);
}

// The last case is one below the transparent value and shows that the match is on the whole
// number: its low byte 0xFE becomes red and the result is opaque, 0xFFFEFFFF.
INSTANTIATE_TEST_SUITE_P(
    Values,
    ColorToGPColorTest,
    ::testing::Values(ColorCase {0x10FFFFFF, 0}, // the platform's transparent value
                      ColorCase {clNone, 0},
                      ColorCase {clDefault, 0},
                      ColorCase {0x00123456, 0xFF563412},
                      ColorCase {0x00000000, 0xFF000000},
                      ColorCase {0x00FFFFFF, 0xFFFFFFFF},
                      // Not one of the three special values: the top byte is just dropped.
                      ColorCase {0x01123456, 0xFF563412},
                      ColorCase {0x10FFFFFE, 0xFFFEFFFF}));

TEST(ColorHelperTest, AlphaColorDoesNotTreatSpecialValuesAsTransparent)
{
    // With an explicit alpha, clNone is just its low three bytes, all 0xFF, under the alpha 128 =
    // 0x80.
    EXPECT_EQ(AlphaColorToGPColor(128, clNone), 0x80FFFFFFu);
    // Alpha 0 does not wipe the channels: the swapped colour 0x563412 is still there below it.
    EXPECT_EQ(AlphaColorToGPColor(0, 0x00123456), 0x00563412u);
}

TEST(ColorHelperTest, ChannelsAndBackConversion)
{
    // Each channel has a different value, so a getter that read the wrong byte would give a wrong
    // number.
    const ARGB color = MakeGPColorA(0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(color, 0x12345678u);
    EXPECT_EQ(MakeGPColor(0x34, 0x56, 0x78), 0xFF345678u);
    EXPECT_EQ(GPColorAlpha(color), 0x12);
    EXPECT_EQ(GPColorRed(color), 0x34);
    EXPECT_EQ(GPColorGreen(color), 0x56);
    EXPECT_EQ(GPColorBlue(color), 0x78);
    EXPECT_EQ(GPColorSetAlpha(0xAB, color), 0xAB345678u);
    // The way back drops alpha 0x12 and reverses the channels: blue 0x78 moves to the third byte
    // and red 0x34 to the lowest.
    EXPECT_EQ(GPColorToColor(color), 0x00785634);

    uint8_t alpha = 0;
    TColor platform = 0;
    // Splits one value into both parts: the top byte goes to alpha, and 0x563412 is reversed into
    // the platform order 0x123456.
    GPColorToColorAlpha(0x80563412, alpha, platform);
    EXPECT_EQ(alpha, 0x80);
    EXPECT_EQ(platform, 0x00123456);

    uint8_t r = 0, g = 0, b = 0;
    GPColorToRGB(color, r, g, b);
    // The bytes are widened to int so that a failure prints numbers instead of characters. The
    // extra parentheses keep the commas in the braces from splitting the macro's arguments.
    EXPECT_EQ((std::array<int, 3> {r, g, b}), (std::array<int, 3> {0x34, 0x56, 0x78}));
}

// Replaces the application palette for one test.
class SystemColorTest : public ::testing::Test
{
protected:
    // The current palette must be saved before it is replaced. The new one starts as a copy, so
    // roles that are not set here keep their colours.
    void SetUp() override
    {
        saved = QGuiApplication::palette();
        QPalette palette = saved;
        palette.setColor(QPalette::All, QPalette::Highlight, QColor(0x12, 0x34, 0x56));
        palette.setColor(QPalette::All, QPalette::Button, QColor(0xA0, 0xB0, 0xC0));
        // Text gets different colours for the disabled and the active group, so the test can tell
        // which group a system colour is read from.
        palette.setColor(QPalette::Disabled, QPalette::Text, QColor(0x01, 0x02, 0x03));
        palette.setColor(QPalette::Active, QPalette::Text, QColor(0x0A, 0x0B, 0x0C));
        palette.setColor(QPalette::All, QPalette::Base, QColor(0xFE, 0xFD, 0xFC));
        QGuiApplication::setPalette(palette);
    }
    // The palette belongs to the whole process, so leaving the test colours in place would affect
    // later tests. TearDown also runs when an expectation in the test body has failed.
    void TearDown() override { QGuiApplication::setPalette(saved); }

    QPalette saved;
};

// A system colour is first looked up in the palette and then converted. Highlight is red 0x12,
// green 0x34, blue 0x56, so ColorToRGB gives 0x00563412 in platform order and ColorToGPColor turns
// it back into 0xFF123456. Window text comes from the active group and grey text from the disabled
// one.
TEST_F(SystemColorTest, SystemColoursComeFromTheApplicationPalette)
{
    EXPECT_EQ(ColorToRGB(clHighlight), 0x00563412);
    EXPECT_EQ(ColorToGPColor(clHighlight), 0xFF123456u);
    EXPECT_EQ(ColorToGPColor(clBtnFace), 0xFFA0B0C0u);
    EXPECT_EQ(ColorToGPColor(clWindow), 0xFFFEFDFCu);
    EXPECT_EQ(ColorToGPColor(clWindowText), 0xFF0A0B0Cu);
    EXPECT_EQ(ColorToGPColor(clGrayText), 0xFF010203u);
}

// An index without a palette entry resolves to 0, which ColorToGPColor then makes opaque black
// rather than transparent. ColorToRGB leaves colours without the system flag alone, clNone
// included; turning clNone into transparency is left to ColorToGPColor.
TEST_F(SystemColorTest, UnknownSystemColourIsBlackAndOrdinaryColoursPassUnchanged)
{
    EXPECT_EQ(ColorToRGB(clSystemColor | 25), 0);
    EXPECT_EQ(ColorToRGB(clSystemColor | 31), 0);
    EXPECT_EQ(ColorToRGB(clSystemColor | 0xFF), 0);
    EXPECT_EQ(ColorToGPColor(clSystemColor | 200), 0xFF000000u);
    EXPECT_EQ(ColorToRGB(0x00123456), 0x00123456);
    EXPECT_EQ(ColorToRGB(clNone), clNone);
}

// Points and rectangles

struct MakeRectCase
{
    // Both arrays hold X, Y, width and height in that order.
    Fields input;
    Fields expected;
};

class MakeGPRectFTest : public ::testing::TestWithParam<MakeRectCase>
{
};

// A negative extent moves the origin by that amount and changes sign: X 10 with width -4 becomes X
// 6 with width 4, so the same area is covered.
TEST_P(MakeGPRectFTest, NormalisesNegativeExtents)
{
    const Fields &in = GetParam().input;
    EXPECT_EQ(FieldsOf(MakeGPRectF(in[0], in[1], in[2], in[3])), GetParam().expected);
    // The integer version must agree with the float one. The inputs are whole numbers, so the
    // casts lose nothing.
    const TGPRect rect = MakeGPRect(int32_t(in[0]), int32_t(in[1]), int32_t(in[2]), int32_t(in[3]));
    EXPECT_EQ(FieldsOf(GPRectToGPRectF(rect)), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         MakeGPRectFTest,
                         ::testing::Values(MakeRectCase {{10, 10, -4, 6}, {6, 10, 4, 6}},
                                           MakeRectCase {{0, 0, 0, 0}, {0, 0, 0, 0}},
                                           MakeRectCase {{5, 5, -2, -3}, {3, 2, 2, 3}},
                                           MakeRectCase {{-1, 2, 3, -4}, {-1, -2, 3, 4}}));

// From (10, 10) to (4, 20), the corner version takes the smaller x as origin and gives width 6.
// The point versions keep the first point as origin and give 4 - 10 = -6, so the direction
// survives and callers have to cope with a negative width.
TEST(RectHelperTest, CornersNormaliseButPointsDoNot)
{
    EXPECT_EQ(FieldsOf(CornersToGPRectF(10, 10, 4, 20)), (Fields {4, 10, 6, 10}));
    EXPECT_EQ(FieldsOf(PointsToGPRectF(MakeGPPointF(10, 10), MakeGPPointF(4, 20))),
              (Fields {10, 10, -6, 10}));
    EXPECT_EQ(FieldsOf(IntPointsToGPRectF(TPoint {10, 10}, TPoint {4, 20})),
              (Fields {10, 10, -6, 10}));
}

// Width and height are differences of edges: 10 - 3 = 7 and 20 - 4 = 16. Converting back adds them
// to the origin again and must return the starting rectangle.
TEST(RectHelperTest, PlatformRectanglesConvertByTheirEdges)
{
    const TRect rect {3, 4, 10, 20};
    EXPECT_EQ(FieldsOf(RectToGPRectF(rect)), (Fields {3, 4, 7, 16}));
    const TGPRect gpRect = RectToGPRect(rect);
    EXPECT_EQ((std::array<int32_t, 4> {gpRect.X, gpRect.Y, gpRect.Width, gpRect.Height}),
              (std::array<int32_t, 4> {3, 4, 7, 16}));
    EXPECT_EQ(EdgesOf(GPRectToRect(gpRect)), EdgesOf(rect));
    EXPECT_EQ(GPRectFRight(TGPRectF {1.5f, 2, 3, 4}), 4.5f);
    EXPECT_EQ(GPRectFBottom(TGPRectF {1.5f, 2, 3, 4.25f}), 6.25f);
}

struct RoundRectCase
{
    // The input holds X, Y, width and height, but the expected result holds left, top, right and
    // bottom.
    Fields input;
    std::array<int32_t, 4> edges;
};

class GPRectFToRectTest : public ::testing::TestWithParam<RoundRectCase>
{
};

// Right is round(X) + round(Width), not round(X + Width), and ties go to the even neighbour. For X
// 2.5 and width 1.5 that is 2 + 2 = 4; for Y 3.5 and height 0.5 it is 4 + 0 = 4.
TEST_P(GPRectFToRectTest, RoundsEachFieldHalfToEvenBeforeAdding)
{
    const Fields &in = GetParam().input;
    EXPECT_EQ(EdgesOf(GPRectFToRect(TGPRectF {in[0], in[1], in[2], in[3]})), GetParam().edges);
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         GPRectFToRectTest,
                         ::testing::Values(RoundRectCase {{0.5f, 0, 1.5f, 0}, {0, 0, 2, 0}},
                                           // round(0.5) + round(0.5) is 0, though X + Width is 1.
                                           RoundRectCase {{0.5f, 0.5f, 0.5f, 0.5f}, {0, 0, 0, 0}},
                                           RoundRectCase {{2.5f, 3.5f, 1.5f, 0.5f}, {2, 4, 4, 4}},
                                           RoundRectCase {{-0.5f, -1.5f, 2.5f, 2.5f},
                                                          {0, -2, 2, 0}},
                                           RoundRectCase {{1.4f, 1.6f, 2.6f, 2.4f}, {1, 2, 4, 4}}));

// The offset joins the origin first and the sum is rounded, while the size is rounded on its own.
// Origin 1 with offset 0.5 gives 1.5, hence 2; width 2.5 gives 2, so the right edge is 4. Rounding
// the offset separately would give 1 + 0 = 1 for the left edge.
TEST(RectHelperTest, OffsetIsAddedBeforeRounding)
{
    EXPECT_EQ(EdgesOf(GPRectFToRectOffset(TGPRectF {0, 0, 3, 3}, 0.5f, 1.5f)),
              (std::array<int32_t, 4> {0, 2, 3, 5}));
    EXPECT_EQ(EdgesOf(GPRectFToRectOffset(TGPRectF {1, 1, 2.5f, 2}, 0.5f, 0.25f)),
              (std::array<int32_t, 4> {2, 1, 4, 3}));
    // Negative ties also go to the even neighbour: -2.5 becomes -2, and -3.5 below becomes -4.
    const TGPRect rounded = GPRectFToGPRect(TGPRectF {2.5f, -2.5f, 3.5f, 0.5f});
    EXPECT_EQ((std::array<int32_t, 4> {rounded.X, rounded.Y, rounded.Width, rounded.Height}),
              (std::array<int32_t, 4> {2, -2, 4, 0}));
    const TGPPoint point = GPPointFToGPPoint(MakeGPPointF(2.5f, -3.5f));
    EXPECT_EQ(point.X, 2);
    EXPECT_EQ(point.Y, -4);
}

// The float rectangle object

TEST(RectFTest, IsSharedBetweenHoldersButClonesAreNot)
{
    // Copying the handle shares one object, so the offset made through alias is seen through rect.
    // An independent rectangle needs Clone.
    const IRectF rect = TRectF::Create(1, 2, 3, 4);
    const IRectF alias = rect;
    const IRectF copy = rect->Clone();
    alias->Offset(10, 20);
    EXPECT_EQ(FieldsOf(rect), (Fields {11, 22, 3, 4}));
    EXPECT_EQ(FieldsOf(copy), (Fields {1, 2, 3, 4}));
    ExpectEdgesConsistent(rect);
}

// When the new right edge lies left of X, it becomes the new X and the old right edge stays where
// it was: X 10 to 15 with right 4 becomes 4 to 15, width 11. The bottom edge works the same way. A
// right edge beyond X just changes the width, here 20 - 4 = 16.
TEST(RectFTest, SetRightBeforeTheLeftEdgeFoldsOver)
{
    const IRectF rect = TRectF::Create(10, 10, 5, 5);
    rect->SetRight(4);
    EXPECT_EQ(FieldsOf(rect), (Fields {4, 10, 11, 5}));
    EXPECT_EQ(rect->GetRight(), 15);
    rect->SetBottom(2);
    EXPECT_EQ(FieldsOf(rect), (Fields {4, 2, 11, 13}));
    EXPECT_EQ(rect->GetBottom(), 15);
    rect->SetRight(20);
    EXPECT_EQ(FieldsOf(rect), (Fields {4, 2, 16, 13}));
}

// SetWidth stores what it is given, so width -3 puts the right edge at 7, and such a rectangle
// counts as empty. SetLeft and SetTop hold the opposite edge still instead: with the right edge at
// 15, a left edge of 20 gives width -5.
TEST(RectFTest, PlainSettersAndLeftEdgeLetTheExtentTurnNegative)
{
    const IRectF rect = TRectF::Create(10, 10, 5, 5);
    rect->SetWidth(-3);
    EXPECT_EQ(rect->GetWidth(), -3);
    EXPECT_EQ(rect->GetRight(), 7);
    EXPECT_TRUE(rect->IsEmptyArea());
    // The normalised form turns it round; the raw fields stay.
    EXPECT_EQ(FieldsOf(rect->GetGPRectF()), (Fields {7, 10, 3, 5}));

    const IRectF other = TRectF::Create(10, 10, 5, 5);
    other->SetLeft(20);
    EXPECT_EQ(FieldsOf(other), (Fields {20, 10, -5, 5}));
    EXPECT_EQ(other->GetRight(), 15);
    other->SetTop(12);
    EXPECT_EQ(FieldsOf(other), (Fields {20, 12, -5, 3}));
    ExpectEdgesConsistent(other);
}

// X goes 10, 11, 12 and Y goes 20, 18 while the size stays 3 by 4. SetBottomRight then keeps the
// origin and changes the size to 20 - 12 = 8 and 30 - 18 = 12.
TEST(RectFTest, MovingKeepsTheSize)
{
    const IRectF rect = TRectF::Create(1, 2, 3, 4);
    rect->SetX(10);
    rect->SetY(20);
    EXPECT_EQ(FieldsOf(rect), (Fields {10, 20, 3, 4}));
    rect->IncX(1);
    rect->DecY(2);
    rect->SetTopLeft(MakeGPPointF(rect->GetX() + 1, rect->GetY()));
    EXPECT_EQ(FieldsOf(rect), (Fields {12, 18, 3, 4}));
    rect->SetBottomRight(MakeGPPointF(20, 30));
    EXPECT_EQ(FieldsOf(rect), (Fields {12, 18, 8, 12}));
    ExpectEdgesConsistent(rect);
}

// The edges are put in order: left 10 and right 5 become X 5 and width 5.
TEST(RectFTest, ConstructionFromPlatformRectangleNormalises)
{
    EXPECT_EQ(FieldsOf(TRectF::Create(TRect {1, 2, 11, 22})), (Fields {1, 2, 10, 20}));
    EXPECT_EQ(FieldsOf(TRectF::Create(TRect {10, 20, 5, 5})), (Fields {5, 5, 5, 15}));
    // The result must not depend on what the object held before.
    const IRectF rect = TRectF::Create(0, 0, 100, 100);
    rect->AssignRect(TRect {10, 20, 5, 5});
    EXPECT_EQ(FieldsOf(rect), (Fields {5, 5, 5, 15}));
    // The four numbers are edges, not a size: left 30 and right 10 become X 10 and width 20.
    rect->SetRect(30, 30, 10, 40);
    EXPECT_EQ(FieldsOf(rect), (Fields {10, 30, 20, 10}));
    ExpectEdgesConsistent(rect);
}

// These ways of building a rectangle copy the numbers as they are.
TEST(RectFTest, OtherConstructionsKeepNegativeExtents)
{
    EXPECT_EQ(FieldsOf(TRectF::Create(TGPRectF {1, 2, -3, 4})), (Fields {1, 2, -3, 4}));
    EXPECT_EQ(FieldsOf(TRectF::Create(TGPRect {1, 2, 3, -4})), (Fields {1, 2, 3, -4}));
    EXPECT_EQ(FieldsOf(TRectF::Create(MakeGPPointF(1, 2), MakeGPSizeF(-3, 4))),
              (Fields {1, 2, -3, 4}));
    // Rect also takes edges but does not put them in order, so 5 - 10 leaves width -5, unlike
    // SetRect.
    EXPECT_EQ(FieldsOf(TRectF::Rect(10, 0, 5, 5)), (Fields {10, 0, -5, 5}));
    EXPECT_EQ(FieldsOf(TRectF::Create()), (Fields {0, 0, 0, 0}));
    const IRectF source = TRectF::Create(1, 2, 3, 4);
    EXPECT_EQ(FieldsOf(TRectF::Create(source)), (Fields {1, 2, 3, 4}));
    const IRectF target = TRectF::Create();
    target->AssignGPRectF(TGPRectF {5, 6, -7, 8});
    EXPECT_EQ(FieldsOf(target), (Fields {5, 6, -7, 8}));
    ExpectEdgesConsistent(target);
    target->Assign(source);
    EXPECT_TRUE(target->Equals(source));
    source->GetBounds(target);
    EXPECT_TRUE(target->Equals(source));
}

// Ties go to the even neighbour on both sides: the edges 0.5, 1.5, 2.5 and 3.5 become 0, 2, 2 and
// 4.
TEST(RectFTest, GetRectRoundsTheEdgesHalfToEven)
{
    const IRectF rect = TRectF::Create(0.5f, 1.5f, 2, 2);
    EXPECT_EQ(EdgesOf(rect->GetRect()), (std::array<int32_t, 4> {0, 2, 2, 4}));
}

struct MyGDIPAPIContainsCase
{
    float x;
    float y;
    bool inside;
};

class RectFContainsTest : public ::testing::TestWithParam<MyGDIPAPIContainsCase>
{
};

// The right and bottom edges belong to the rectangle, so (10, 10) is inside, while a thousandth
// further out is not. Both overloads must agree.
TEST_P(RectFContainsTest, IncludesAllFourEdges)
{
    const IRectF rect = TRectF::Create(0, 0, 10, 10);
    EXPECT_EQ(rect->Contains(GetParam().x, GetParam().y), GetParam().inside);
    EXPECT_EQ(rect->Contains(MakeGPPointF(GetParam().x, GetParam().y)), GetParam().inside);
}

INSTANTIATE_TEST_SUITE_P(Points,
                         RectFContainsTest,
                         ::testing::Values(MyGDIPAPIContainsCase {0, 0, true},
                                           MyGDIPAPIContainsCase {10, 0, true},
                                           MyGDIPAPIContainsCase {0, 10, true},
                                           MyGDIPAPIContainsCase {10, 10, true},
                                           MyGDIPAPIContainsCase {5, 0, true},
                                           MyGDIPAPIContainsCase {10.001f, 5, false},
                                           MyGDIPAPIContainsCase {-0.001f, 5, false},
                                           MyGDIPAPIContainsCase {5, 10.001f, false},
                                           MyGDIPAPIContainsCase {5, -0.001f, false}));

// Because edges are inclusive, a rectangle contains itself. One that starts at 2 with width 9 ends
// at 11 and fails, and an empty handle is answered with false.
TEST(RectFTest, ContainsRectangleNeedsBothCorners)
{
    const IRectF rect = TRectF::Create(0, 0, 10, 10);
    EXPECT_TRUE(rect->Contains(rect));
    EXPECT_TRUE(rect->Contains(TRectF::Create(2, 2, 8, 8)));
    EXPECT_FALSE(rect->Contains(TRectF::Create(2, 2, 9, 8)));
    EXPECT_FALSE(rect->Contains(IRectF()));
}

struct InflateCase
{
    Fields rect;
    // The distances apply to both sides, so width grows by twice dx and height by twice dy.
    float dx;
    float dy;
    Fields expected;
};

class RectFInflateTest : public ::testing::TestWithParam<InflateCase>
{
};

// For {10, 10, 5, 5} with 2 and 3, the origin moves to 8 and 7 and the size becomes 5 + 4 = 9 by 5
// + 6 = 11. Negative distances shrink the rectangle in the same way.
TEST_P(RectFInflateTest, MovesEveryEdgeOutwards)
{
    const Fields &in = GetParam().rect;
    const IRectF rect = TRectF::Create(in[0], in[1], in[2], in[3]);
    rect->Inflate(GetParam().dx, GetParam().dy);
    EXPECT_EQ(FieldsOf(rect), GetParam().expected);
    ExpectEdgesConsistent(rect);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RectFInflateTest,
    ::testing::Values(InflateCase {{10, 10, 5, 5}, 2, 3, {8, 7, 9, 11}},
                      InflateCase {{0, 0, 10, 10}, -2, -1, {2, 1, 6, 8}},
                      // Shrunk past the middle: the new right edge falls before the new left
                      // edge, so the rectangle spans from it to the old right edge.
                      InflateCase {{0, 0, 6, 6}, -4, -4, {2, 2, 4, 4}}));

// Shared by the intersection and the union tests. The result flag tells whether the outcome has an
// area; when it is false, the expected fields are all zero.
struct CombineCase
{
    Fields a;
    Fields b;
    bool result;
    Fields expected;
};

class RectFIntersectTest : public ::testing::TestWithParam<CombineCase>
{
};

// The target starts with unrelated numbers, so a result that was not written would show. The
// common area runs from the larger left edge to the smaller right edge: 0 to 10 and 5 to 15 share
// 5 to 10. The member Intersect overwrites rectA, so it has to come last, after IntersectWidth has
// been shown to answer without changing anything.
TEST_P(RectFIntersectTest, GivesTheCommonAreaOrZero)
{
    const Fields &a = GetParam().a;
    const Fields &b = GetParam().b;
    const IRectF rectA = TRectF::Create(a[0], a[1], a[2], a[3]);
    const IRectF rectB = TRectF::Create(b[0], b[1], b[2], b[3]);
    const IRectF rectC = TRectF::Create(99, 99, 1, 1);
    EXPECT_EQ(TRectF::Intersect(rectC, rectA, rectB), GetParam().result);
    EXPECT_EQ(FieldsOf(rectC), GetParam().expected);
    ExpectEdgesConsistent(rectC);

    EXPECT_EQ(rectA->IntersectWidth(rectB), GetParam().result);
    EXPECT_EQ(FieldsOf(rectA), a) << "IntersectWidth must not change the rectangle";

    EXPECT_EQ(rectA->Intersect(rectB), GetParam().result);
    EXPECT_EQ(FieldsOf(rectA), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    RectFIntersectTest,
    ::testing::Values(CombineCase {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}},
                      CombineCase {{5, 5, 10, 10}, {0, 0, 10, 10}, true, {5, 5, 5, 5}},
                      CombineCase {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
                      // Touching only at an edge: no area.
                      CombineCase {{0, 0, 10, 10}, {10, 0, 10, 10}, false, {0, 0, 0, 0}},
                      CombineCase {{0, 0, 10, 10}, {0, 10, 10, 10}, false, {0, 0, 0, 0}},
                      CombineCase {{0, 0, 10, 10}, {20, 20, 5, 5}, false, {0, 0, 0, 0}}));

// The target may also be one of the sources, so the sources must be read before the target is
// written. The first call has changed rectB, which is why the union uses a fresh rectD.
TEST(RectFTest, IntersectIntoOneOfItsSources)
{
    const IRectF rectA = TRectF::Create(0, 0, 10, 10);
    const IRectF rectB = TRectF::Create(5, 5, 10, 10);
    EXPECT_TRUE(TRectF::Intersect(rectB, rectA, rectB));
    EXPECT_EQ(FieldsOf(rectB), (Fields {5, 5, 5, 5}));
    const IRectF rectD = TRectF::Create(5, 5, 10, 10);
    EXPECT_TRUE(TRectF::Union(rectD, rectA, rectD));
    EXPECT_EQ(FieldsOf(rectD), (Fields {0, 0, 15, 15}));
}

class RectFUnionTest : public ::testing::TestWithParam<CombineCase>
{
};

// The bounds run from the smaller left edge to the larger right edge: 0 to 10 and 5 to 15 give 0
// to 15.
TEST_P(RectFUnionTest, GivesTheBounds)
{
    const Fields &a = GetParam().a;
    const Fields &b = GetParam().b;
    const IRectF rectC = TRectF::Create(99, 99, 1, 1);
    EXPECT_EQ(TRectF::Union(rectC, TRectF::Create(a[0], a[1], a[2], a[3]),
                            TRectF::Create(b[0], b[1], b[2], b[3])),
              GetParam().result);
    EXPECT_EQ(FieldsOf(rectC), GetParam().expected);
    ExpectEdgesConsistent(rectC);
}

// The order of the arguments matters when one rectangle is empty. An empty first one at (5, 5)
// with {0, 0, 2, 2} gives 0 to 5, larger than the second alone. Two empty ones give false and
// zeros.
INSTANTIATE_TEST_SUITE_P(
    Cases,
    RectFUnionTest,
    ::testing::Values(CombineCase {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {0, 0, 15, 15}},
                      CombineCase {{5, 5, 10, 10}, {0, 0, 2, 2}, true, {0, 0, 15, 15}},
                      // An empty second rectangle adds nothing, wherever it lies.
                      CombineCase {{0, 0, 10, 10}, {50, 50, 0, 5}, true, {0, 0, 10, 10}},
                      CombineCase {{0, 0, 10, 10}, {-50, -50, 5, -1}, true, {0, 0, 10, 10}},
                      // An empty first rectangle still lends its corner.
                      CombineCase {{5, 5, 0, 0}, {0, 0, 2, 2}, true, {0, 0, 5, 5}},
                      CombineCase {{5, 5, 0, 0}, {1, 1, 0, 3}, false, {0, 0, 0, 0}}));

// Path data and metafile header

TEST(PathDataTest, AllocatesZeroedArraysOnlyForAPositiveCount)
{
    // The last element is checked to show that zeroing reaches the end of both arrays. A negative
    // count is taken as 0 and releases the arrays of the earlier call.
    TPathData data;
    data.Allocate(3);
    ASSERT_EQ(data.Count, 3);
    ASSERT_TRUE(data.Points && data.Types);
    EXPECT_EQ(data.Points[2].X, 0);
    EXPECT_EQ(data.Types[2], 0);
    data.Allocate(-1);
    EXPECT_EQ(data.Count, 0);
    EXPECT_FALSE(data.Points);
    EXPECT_FALSE(data.Types);
}

struct MetafileKindCase
{
    MetafileType type;
    // The flags stand in the same order as the queries in the test below.
    bool wmf, wmfPlaceable, emf, emfOrEmfPlus, emfPlus, emfPlusDual, emfPlusOnly;
};

class MetafileHeaderTest : public ::testing::TestWithParam<MetafileKindCase>
{
};

// IsDisplay needs both an EMF+ type and the lowest flag bit, so with flags 1 it matches the
// emfPlus column. With flags 2 it is false for every type, which shows that a nonzero value alone
// is not enough. A header pointer is null when the type belongs to the other family.
TEST_P(MetafileHeaderTest, KindQueries)
{
    const MetafileKindCase &c = GetParam();
    TMetafileHeader header;
    header.Type_ = c.type;
    header.EmfPlusFlags = 1;
    EXPECT_EQ(header.IsWmf(), c.wmf);
    EXPECT_EQ(header.IsWmfPlaceable(), c.wmfPlaceable);
    EXPECT_EQ(header.IsEmf(), c.emf);
    EXPECT_EQ(header.IsEmfOrEmfPlus(), c.emfOrEmfPlus);
    EXPECT_EQ(header.IsEmfPlus(), c.emfPlus);
    EXPECT_EQ(header.IsEmfPlusDual(), c.emfPlusDual);
    EXPECT_EQ(header.IsEmfPlusOnly(), c.emfPlusOnly);
    EXPECT_EQ(header.IsDisplay(), c.emfPlus);
    EXPECT_EQ(header.GetWmfHeader() != nullptr, c.wmf);
    EXPECT_EQ(header.GetEmfHeader() != nullptr, c.emfOrEmfPlus);
    header.EmfPlusFlags = 2;
    EXPECT_FALSE(header.IsDisplay());
}

// A dual file counts as EMF+ but not as plain EMF, and the placeable kind counts as WMF too.
INSTANTIATE_TEST_SUITE_P(
    Kinds,
    MetafileHeaderTest,
    ::testing::Values(
        MetafileKindCase {MetafileTypeInvalid, false, false, false, false, false, false, false},
        MetafileKindCase {MetafileTypeWmf, true, false, false, false, false, false, false},
        MetafileKindCase {MetafileTypeWmfPlaceable, true, true, false, false, false, false, false},
        MetafileKindCase {MetafileTypeEmf, false, false, true, true, false, false, false},
        MetafileKindCase {MetafileTypeEmfPlusOnly, false, false, false, true, true, false, true},
        MetafileKindCase {MetafileTypeEmfPlusDual, false, false, false, true, true, true, false}));

} // namespace
} // namespace opv
