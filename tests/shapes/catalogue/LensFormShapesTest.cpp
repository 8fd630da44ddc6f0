// The light bulb, the lens forms, the sprig, the candle and the cartouche against their table: one
// row per kind, the outlines given in full point for point, the mirrored forms against their
// source, the forms' warp tapering to nothing where their sides meet, the points listed for the
// drawn members, and a shape that takes no text through every use of its text rectangle.
#include "shapes/catalogue/LensFormShapes.h"

#include "KindTableChecks.h"
#include "gdiplus/MyGDIPOBJ_Path.h"

#include <gtest/gtest.h>

#include <cmath>

namespace opv {
namespace {

using test::ExpectPoint;
using namespace test::tables;
namespace outlines = test::outlines;

class LensFormKindTest : public test::CatalogueRowTest<KindTableRow>
{
};

TEST_P(LensFormKindTest, BuildsItsRow)
{
    ExpectKindTableRow(GetParam());
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    LensFormKindTest,
    ::testing::Values(Row(esfGluehbirne, 1, 35, 0.339, 0.955).Inner(0.179f, 0.058f, 0.642f, 0.555f),
                      Row(esfForm11, 0, 2, 0, 0.5)
                          .Warp(edkHorz, {0}, {}, {1}, {})
                          .Inner(0.163f, 0.249f, 0.674f, 0.502f),
                      Row(esfForm12, 1, 1, 0, 0.5)
                          .Warp(edkHorz, {0}, {}, {1}, {})
                          .Inner(0.163f, 0.249f, 0.674f, 0.253f)
                          .Bounds(0, 0, 1, 0.5),
                      Row(esfForm13, 1, 1, 0, 0.5)
                          .Warp(edkHorz, {0}, {}, {1}, {})
                          .Inner(0.163f, 0.5f, 0.674f, 0.253f)
                          .Bounds(0, 0.5, 1, 1),
                      Row(esfForm14, 1, 2, 0, 0.5)
                          .Warp(edkVert, {}, {1}, {}, {2, 0})
                          .Inner(0.163f, 0.262f, 0.336f, 0.477f)
                          .Bounds(0, 0.13, 0.5, 0.87),
                      Row(esfForm15, 1, 2, 0.5, 0.87)
                          .Warp(edkVert, {}, {1, 2}, {}, {0})
                          .Inner(0.5f, 0.262f, 0.336f, 0.477f)
                          .Bounds(0.5, 0.13, 1, 0.87),
                      Row(esfForm16, 0, 4, 0, 0.5)
                          .Warp(edkVert, {}, {1, 2}, {}, {3, 0})
                          .Inner(0.132f, 0.31f, 0.214f, 0.372f)
                          .Bounds(0, 0.13, 0.5, 0.87),
                      Row(esfForm17, 0, 4, 0.5, 0.87)
                          .Warp(edkVert, {}, {2, 3}, {}, {0, 1})
                          .Inner(0.65f, 0.31f, 0.214f, 0.372f)
                          .Bounds(0.5, 0.13, 1, 0.87),
                      Row(esfBlaetter01, 238, 0, 1, 0.544).Inner(0, 0, 0, 0),
                      Row(esfKerze01, 7, 29, 0.044, 1).Inner(0, 0, 0, 0),
                      Row(esfSchild35, 0, 32, 0.921, 0.8)),
    [](const auto &info) { return std::to_string(info.param.Kind); });

class LensFormWrittenTest : public test::CatalogueRowTest<WrittenCase>
{
};

TEST_P(LensFormWrittenTest, PartForPartAsWritten)
{
    ExpectWrittenCase(GetParam());
}

// The hollow's values are computed, and checked to within a unit of their last place.
INSTANTIATE_TEST_SUITE_P(
    Catalogue,
    LensFormWrittenTest,
    ::testing::Values(
        WrittenCase {esfForm11,
                     "start (0, 0.5); C (0.3, 0) (0.7, 0) (1, 0.5); C (0.7, 1) (0.3, 1) (0, 0.5)"},
        WrittenCase {esfForm12, "start (0, 0.5); C (0.3, 0) (0.7, 0) (1, 0.5); L (0, 0.5)"},
        WrittenCase {esfForm13, "start (0, 0.5); L (1, 0.5); C (0.7, 1) (0.3, 1) (0, 0.5)"},
        WrittenCase {esfForm14,
                     "start (0, 0.5); C (0.2, 0.15) (0.5, 0.13) (0.5, 0.13); L (0.5, 0.87); "
                     "C (0.5, 0.87) (0.2, 0.85) (0, 0.5)"},
        WrittenCase {esfForm15,
                     "start (0.5, 0.87); L (0.5, 0.13); C (0.5, 0.13) (0.8, 0.15) (1, 0.5); "
                     "C (0.8, 0.85) (0.5, 0.87) (0.5, 0.87)"},
        WrittenCase {esfForm16,
                     "start (0, 0.5); C (0.2, 0.15) (0.5, 0.13) (0.5, 0.13); "
                     "C (0.4171574, 0.13) (0.35, 0.29565492) (0.35, 0.5); "
                     "C (0.35, 0.70434508) (0.4171574, 0.87) (0.5, 0.87); "
                     "C (0.5, 0.87) (0.2, 0.85) (0, 0.5)",
                     WholeOutline, 1e-7},
        WrittenCase {esfForm17,
                     "start (0.5, 0.87); C (0.5828426, 0.87) (0.65, 0.70434508) (0.65, 0.5); "
                     "C (0.65, 0.29565492) (0.5828426, 0.13) (0.5, 0.13); "
                     "C (0.5, 0.13) (0.8, 0.15) (1, 0.5); C (0.8, 0.85) (0.5, 0.87) (0.5, 0.87)",
                     WholeOutline, 1e-7},
        WrittenCase {esfGluehbirne,
                     "from (0.339, 0.955): C (0.316, 0.951) (0.302, 0.942) (0.3, 0.928); "
                     "C (0.3, 0.919) (0.313, 0.91) (0.339, 0.899)",
                     0},
        WrittenCase {esfGluehbirne,
                     "from (0.3, 0.032): C (0.353, 0.013) (0.419, 0.003) (0.499, 0); "
                     "C (0.57, 0) (0.636, 0.01) (0.695, 0.029)",
                     14},
        WrittenCase {esfGluehbirne, "from (1, 0.344): L (1, 0.36)", 19},
        WrittenCase {esfKerze01,
                     "start (0.044, 1); C (0.015, 0.978) (0, 0.954) (0, 0.926); L (0.358, 0.926)",
                     0},
        WrittenCase {esfKerze01,
                     "from (0.642, 0.926): L (1, 0.926); C (1, 0.954) (0.985, 0.978) (0.956, 1); "
                     "L (0.044, 1)",
                     33},
        WrittenCase {esfSchild35,
                     "from (0.641, 0.849): C (0.592, 0.849) (0.546, 0.9) (0.501, 1); "
                     "C (0.459, 0.904) (0.415, 0.856) (0.37, 0.856)",
                     3},
        WrittenCase {esfBlaetter01, "from (1, 0.516): L (1, 0.544)", 237}));

using LensFormShapesTest = test::CatalogueTest;

// The mirrored forms are exact images of every point, their parts reversed so they run clockwise
// like the form they mirror: the lower half in the order 1, 0, the right half 1, 0, 2, the right
// crescent 2, 1, 0, 3.
TEST_F(LensFormShapesTest, MirroredFormsAreReversedImages)
{
    outlines::ExpectDerived(esfForm13, esfForm12, MirroredTopBottom, true, 0, 0);
    outlines::ExpectDerived(esfForm15, esfForm14, outlines::MirroredLeftRight, true, 1, 0);
    outlines::ExpectDerived(esfForm17, esfForm16, outlines::MirroredLeftRight, true, 1, 0);
}

// Warped text tapers to nothing where the two sides meet and is widest in the middle: at the left
// and right ends of the lying forms, at the top and bottom of the upright ones.
TEST_F(LensFormShapesTest, WarpTapersWhereTheSidesMeet)
{
    const TGPRectF out {0, 0, 200, 200};
    for (int32_t kind = esfForm11; kind <= esfForm17; ++kind) {
        SCOPED_TRACE(kind);
        const TGPExtPolygons form(kind);
        ExpectSidesRunAsWarped(*form.Polygon(0));
        ASSERT_TRUE(form.CanDeform());
        TGPGraphicsPath text;
        text.AddRectangle(out);
        TGPGraphicsPath warped;
        ASSERT_TRUE(form.DeformPath(out, &text, &warped));
        const bool lying = kind <= esfForm13;
        // The extent across the warp near one end and in the middle.
        float endLow = 1e9f, endHigh = -1e9f, midLow = 1e9f, midHigh = -1e9f;
        for (const TGPPointF &p : warped.PathPoints()) {
            const float along = lying ? p.X : p.Y, across = lying ? p.Y : p.X;
            const float from = lying ? 0 : 0.13f * 200;
            if (std::fabs(along - from) < 0.5f) {
                endLow = std::min(endLow, across);
                endHigh = std::max(endHigh, across);
            }
            if (std::fabs(along - 100) < 0.5f) {
                midLow = std::min(midLow, across);
                midHigh = std::max(midHigh, across);
            }
        }
        ASSERT_LT(midLow, midHigh);
        EXPECT_LT(endHigh - endLow, 0.2f * (midHigh - midLow));
    }
}

// The light bulb's part ends are the points listed, in order; its base is not centred and its only
// straight part is the short piece down the rightmost edge.
TEST_F(LensFormShapesTest, LightBulbThroughItsListedPoints)
{
    const TGPExtPolygons bulbShape(esfGluehbirne);
    const TGPExtPolygon &bulb = *bulbShape.Polygon(0);
    const double ends[36][2]
        = {{0.3, 0.928},   {0.339, 0.899}, {0.3, 0.868},   {0.339, 0.834}, {0.3, 0.8},
           {0.339, 0.766}, {0.283, 0.703}, {0.23, 0.652},  {0.166, 0.594}, {0.051, 0.473},
           {0, 0.36},      {0.037, 0.231}, {0.14, 0.117},  {0.3, 0.032},   {0.499, 0},
           {0.695, 0.029}, {0.861, 0.11},  {0.964, 0.22},  {1, 0.344},     {1, 0.36},
           {0.949, 0.475}, {0.829, 0.596}, {0.794, 0.626}, {0.762, 0.654}, {0.706, 0.701},
           {0.653, 0.762}, {0.684, 0.8},   {0.653, 0.832}, {0.684, 0.868}, {0.653, 0.899},
           {0.684, 0.928}, {0.653, 0.955}, {0.607, 0.986}, {0.492, 1},     {0.384, 0.986},
           {0.339, 0.955}};
    for (int32_t i = 0; i < 36; ++i)
        ExpectPartEnd(bulb, i, ends[i][0], ends[i][1]);
    EXPECT_EQ(LineIndexes(bulb), (std::vector<int32_t> {19}));
}

// The candle through its listed points, its straight parts the tray's and rim's tops, the
// candle's sides and the bottom edge.
TEST_F(LensFormShapesTest, CandleThroughItsListedPoints)
{
    const TGPExtPolygons candleShape(esfKerze01);
    const TGPExtPolygon &candle = *candleShape.Polygon(0);
    ExpectEndsInOrder(
        candle,
        {{0, 0.926f},      {0.358f, 0.926f}, {0.328f, 0.901f}, {0.328f, 0.856f}, {0.277f, 0.782f},
         {0.336f, 0.782f}, {0.336f, 0.442f}, {0.297f, 0.404f}, {0.479f, 0.33f},  {0.472f, 0.315f},
         {0.48f, 0.292f},  {0.487f, 0.269f}, {0.444f, 0.244f}, {0.42f, 0.197f},  {0.461f, 0.121f},
         {0.497f, 0.032f}, {0.491f, 0},      {0.618f, 0.169f}, {0.612f, 0.202f}, {0.56f, 0.267f},
         {0.521f, 0.272f}, {0.504f, 0.312f}, {0.509f, 0.327f}, {0.592f, 0.292f}, {0.612f, 0.272f},
         {0.637f, 0.255f}, {0.664f, 0.279f}, {0.664f, 0.782f}, {0.724f, 0.782f}, {0.672f, 0.856f},
         {0.672f, 0.901f}, {0.642f, 0.926f}, {1, 0.926f},      {0.956f, 1},      {0.044f, 1}});
    EXPECT_EQ(LineIndexes(candle), (std::vector<int32_t> {1, 5, 6, 28, 29, 33, 35}));
}

// The sprig's sections begin at the parts named and pass the points listed; the square's sides are
// touched only where listed.
TEST_F(LensFormShapesTest, SprigThroughItsListedPoints)
{
    const TGPExtPolygons sprigShape(esfBlaetter01);
    const TGPExtPolygon &sprig = *sprigShape.Polygon(0);
    const double sections[8][3]
        = {{0, 1, 0.544},       {28, 0.769, 0.454},  {37, 0.387, 0.56},   {95, 0.434, 0.721},
           {135, 0.065, 0.584}, {154, 0.353, 0.262}, {209, 0.434, 0.456}, {215, 0.677, 0.396}};
    for (const auto &s : sections)
        ExpectPoint(sprig.Part(int32_t(s[0]))->Ps(), s[1], s[2], 1e-7);
    ExpectEndsInOrder(
        sprig,
        {{0.777f, 0.672f}, {0.653f, 0.546f}, {0.769f, 0.454f}, {0.675f, 0.437f}, {0.511f, 0.466f},
         {0.387f, 0.56f},  {0.598f, 0.64f},  {0.576f, 0.789f}, {0.607f, 1},      {0.588f, 1},
         {0.395f, 0.87f},  {0.25f, 0.771f},  {0.349f, 0.661f}, {0.434f, 0.721f}, {0.308f, 0.609f},
         {0.13f, 0.666f},  {0.053f, 0.81f},  {0.094f, 0.88f},  {0.036f, 0.901f}, {0, 0.844f},
         {0.024f, 0.747f}, {0.077f, 0.617f}, {0.065f, 0.584f}, {0.116f, 0.584f}, {0.263f, 0.562f},
         {0.346f, 0.507f}, {0.4f, 0.354f},   {0.353f, 0.262f}, {0.369f, 0.339f}, {0.276f, 0.464f},
         {0.175f, 0.354f}, {0.302f, 0},      {0.387f, 0.123f}, {0.577f, 0.248f}, {0.496f, 0.346f},
         {0.434f, 0.456f}, {0.56f, 0.406f},  {0.677f, 0.396f}, {0.658f, 0.274f}, {0.728f, 0.192f},
         {0.864f, 0.265f}, {0.998f, 0.487f}, {1, 0.516f},      {1, 0.544f}});
    EXPECT_EQ(PartsEndingAt(sprig, 0.607, 1), (std::vector<int32_t> {61}));
    EXPECT_EQ(PartsEndingAt(sprig, 0.588, 1), (std::vector<int32_t> {62}));
    for (int32_t i = 0; i < sprig.PartCount(); ++i) {
        const TGPPointF p = sprig.Part(i)->Pe();
        if (p.X == 0 || p.X == 1 || p.Y == 0 || p.Y == 1) {
            EXPECT_TRUE(i == 61 || i == 62 || i == 236 || i == 237 || (p.X == 0 && p.Y == 0.844f)
                        || (p.X == 0.302f && p.Y == 0))
                << "part " << i << " ends on a side";
        }
    }
}

// The cartouche's 32 part ends are those listed, eight to each edge between its shoulders.
TEST_F(LensFormShapesTest, CartoucheThroughItsListedPoints)
{
    const TGPExtPolygons cartoucheShape(esfSchild35);
    const TGPExtPolygon &cartouche = *cartoucheShape.Polygon(0);
    const double ends[32][2]
        = {{0.783, 0.884}, {0.709, 0.867}, {0.641, 0.849}, {0.501, 1},     {0.37, 0.856},
           {0.306, 0.872}, {0.232, 0.889}, {0.079, 0.8},   {0.082, 0.764}, {0.061, 0.713},
           {0.021, 0.661}, {0, 0.5},       {0.021, 0.341}, {0.061, 0.292}, {0.082, 0.238},
           {0.079, 0.2},   {0.232, 0.111}, {0.306, 0.128}, {0.37, 0.144},  {0.501, 0},
           {0.641, 0.151}, {0.709, 0.133}, {0.783, 0.116}, {0.921, 0.2},   {0.919, 0.228},
           {0.94, 0.291},  {0.979, 0.344}, {1, 0.517},     {0.979, 0.67},  {0.94, 0.716},
           {0.919, 0.774}, {0.921, 0.8}};
    for (int32_t i = 0; i < 32; ++i)
        ExpectPartEnd(cartouche, i, ends[i][0], ends[i][1]);
    // The top cusp mirrors the bottom one about y = 0.5.
    ExpectRunFollows(PartRun(cartouche, 19, 2), PartRun(cartouche, 3, 2), MirroredTopBottom, 1e-7,
                     true);
}

// A shape that takes no text: its text rectangle has no width, and no use of it divides by it,
// turns to NaN or moves it out of the square.
TEST_F(LensFormShapesTest, ShapeWithoutTextKeepsAFiniteEmptyTextRectangle)
{
    auto finite = [](const TGPRectF &r) {
        return std::isfinite(r.X) && std::isfinite(r.Y) && std::isfinite(r.Width)
            && std::isfinite(r.Height);
    };
    for (int32_t kind : {int32_t(esfBlaetter01), int32_t(esfKerze01)}) {
        SCOPED_TRACE(kind);
        TGPExtPolygons shape(kind);
        EXPECT_FALSE(shape.TextAllowed());
        EXPECT_FALSE(shape.CanDeform());
        const TGPRectF out {20, 30, 400, 300};
        EXPECT_EQ(shape.GetTextRect(out).Width, 0);
        EXPECT_TRUE(finite(shape.GetTextRect(out)));
        // Centring and aligning keep an empty rectangle inside the square.
        shape.TextRectCenter();
        shape.TextRectToLeft();
        shape.TextRectToRight();
        shape.TextRectToTop();
        shape.TextRectToBottom();
        EXPECT_TRUE(finite(shape.TextRect()));
        EXPECT_EQ(shape.TextRect().Width, 0);
        shape.TextRectStandard();
        test::ExpectRect(shape.TextRect(), 0, 0, 0, 0, 0);
        // Dragging an edge of the empty frame in any direction leaves it finite and inside.
        for (const TGPPointF &to :
             {TGPPointF {220, 180}, TGPPointF {-50, -50}, TGPPointF {900, 900}}) {
            shape.SetFrameRect(shape.GetTextRect(out));
            const TGPRectF frame = shape.FrameRect();
            ASSERT_TRUE(shape.EditTextRectMouseDown(frame.X, frame.Y));
            shape.EditTextRectLineMove(to.X, to.Y, out);
            const TGPRectF r = shape.TextRect();
            EXPECT_TRUE(finite(r));
            EXPECT_GE(r.X, 0);
            EXPECT_GE(r.Y, 0);
            EXPECT_LE(r.X + r.Width, 1);
            EXPECT_LE(r.Y + r.Height, 1);
        }
        // Its text is handed on unwarped.
        TGPGraphicsPath text;
        text.AddRectangle(TGPRectF {0, 0, 50, 20});
        TGPGraphicsPath warped;
        EXPECT_FALSE(shape.DeformPath(out, &text, &warped));
        EXPECT_EQ(warped.GetPointCount(), text.GetPointCount());
    }
}

} // namespace
} // namespace opv
