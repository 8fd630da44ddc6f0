/*
 * Checks the affine matrix class against numbers worked out by hand. One parameterised suite
 * builds a matrix from a pair of operations, sends a single point through it and compares the
 * outcome; the plain tests after it cover inversion, vectors, rounding, construction from a
 * parallelogram, cloning and comparison. Two helpers read the elements and map a point, and they
 * check the returned status on the way. Several tests rely on the status being sticky: a failure
 * stays recorded in the object until GetLastStatus reads it, and that read sets it back to Ok.
 */
#include "gdiplus/MyGDIPOBJ_Matrix.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace opv;

namespace {

// Returning a vector lets a test compare six elements with one ==. The status check has to be an
// EXPECT, because the ASSERT macros work only in functions that return void.
std::vector<float> Elements(TGPMatrix &matrix)
{
    TMatrixArray m;
    EXPECT_EQ(matrix.GetElements(m), Ok);
    return {m[0], m[1], m[2], m[3], m[4], m[5]};
}

// TransformPoints overwrites its input, so the point comes in by value and the caller's copy stays
// as it was.
TGPPointF Mapped(TGPMatrix &matrix, TGPPointF point)
{
    EXPECT_EQ(matrix.TransformPoints(&point, 1), Ok);
    return point;
}

} // namespace

// The order of two operations decides the result: prepend applies the new operation first,
// append applies it last. Points are computed by hand from that rule.
struct MatrixOrderCase
{
    // Serves both as failure text and, after cleaning, as the test name suffix, so two cases must
    // not share a name.
    const char *name;
    std::function<void(TGPMatrix &)> build;
    TGPPointF input;
    TGPPointF expected;
};

class MatrixOrderTest : public ::testing::TestWithParam<MatrixOrderCase>
{
};

TEST_P(MatrixOrderTest, MapsThePointAsTheOrderSays)
{
    // Each case starts from a default matrix, which is the identity, so the expected point depends
    // on the build function alone.
    TGPMatrix matrix;
    GetParam().build(matrix);
    const TGPPointF result = Mapped(matrix, GetParam().input);
    EXPECT_NEAR(result.X, GetParam().expected.X, 1e-4) << GetParam().name;
    EXPECT_NEAR(result.Y, GetParam().expected.Y, 1e-4) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    PrependAndAppend,
    MatrixOrderTest,
    ::testing::Values(
        // translate (10, 0), then prepend a scale by 2: scale first, then move.
        MatrixOrderCase {"scale prepended",
                   [](TGPMatrix &m) {
                       // (1, 1) is scaled to (2, 2) and then moved to (12, 2).
                       m.Translate(10, 0);
                       m.Scale(2, 2, MatrixOrderPrepend);
                   },
                   {1, 1},
                   {12, 2}},
        MatrixOrderCase {"scale appended",
                   [](TGPMatrix &m) {
                       // Here the move comes first: (1, 1) goes to (11, 1), and doubling that also
                       // doubles the offset, giving (22, 2).
                       m.Translate(10, 0);
                       m.Scale(2, 2, MatrixOrderAppend);
                   },
                   {1, 1},
                   {22, 2}},
        // Rotation by 90 degrees is clockwise on the screen: +x turns into +y.
        MatrixOrderCase {"rotate then translate appended",
                   [](TGPMatrix &m) {
                       // (10, 0) turns to (0, 10), then moves to (5, 10).
                       m.Rotate(90);
                       m.Translate(5, 0, MatrixOrderAppend);
                   },
                   {10, 0},
                   {5, 10}},
        MatrixOrderCase {"translate prepended to rotate",
                   [](TGPMatrix &m) {
                       // (10, 0) moves to (15, 0) before the turn, which takes it to (0, 15).
                       m.Rotate(90);
                       m.Translate(5, 0, MatrixOrderPrepend);
                   },
                   {10, 0},
                   {0, 15}},
        // Shear: x' = x + shearX * y, y' = shearY * x + y.
        MatrixOrderCase {"shear", [](TGPMatrix &m) { m.Shear(2, 0.5f); }, {1, 2}, {5, 2.5f}},
        MatrixOrderCase {"rotate at centre prepended",
                   [](TGPMatrix &m) {
                       // Seen from the centre (10, 10) the input is (10, 0); a quarter turn makes
                       // that (0, 10), which is (10, 20) again in absolute terms.
                       m.RotateAt(90, {10, 10}, MatrixOrderPrepend);
                   },
                   {20, 10},
                   {10, 20}},
        MatrixOrderCase {"rotate at centre appended after a move",
                   [](TGPMatrix &m) {
                       // The move carries (0, 10) onto the centre of the rotation, the one point
                       // that the turn leaves in place.
                       m.Translate(10, 0);
                       m.RotateAt(90, {10, 10}, MatrixOrderAppend);
                   },
                   {0, 10},
                   {10, 10}},
        MatrixOrderCase {"multiply prepended",
                   [](TGPMatrix &m) {
                       // (1, 1) becomes (3, 3), then (13, 3), so the offset of 10 is not scaled.
                       m.Translate(10, 0);
                       TGPMatrix scale(3, 0, 0, 3, 0, 0);
                       m.Multiply(&scale, MatrixOrderPrepend);
                   },
                   {1, 1},
                   {13, 3}},
        MatrixOrderCase {"multiply appended",
                   [](TGPMatrix &m) {
                       // (1, 1) becomes (11, 1), then (33, 3), so the offset is scaled too.
                       m.Translate(10, 0);
                       TGPMatrix scale(3, 0, 0, 3, 0, 0);
                       m.Multiply(&scale, MatrixOrderAppend);
                   },
                   {1, 1},
                   {33, 3}}),
    [](const auto &info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name, so "scale
        // prepended" becomes "scale_prepended". The cast to unsigned char matters because isalnum
        // is undefined for negative values.
        std::string name = info.param.name;
        for (char &c : name)
            if (!std::isalnum(static_cast<unsigned char>(c)))
                c = '_';
        return name;
    });

TEST(MatrixTest, RotationIsComputedInSinglePrecision)
{
    TGPMatrix matrix;
    matrix.Rotate(90);
    const std::vector<float> e = Elements(matrix);
    // cos of the float nearest to pi/2, the value single-precision arithmetic gives.
    const float expectedCos = std::cos(float(M_PI / 2));
    EXPECT_FLOAT_EQ(e[0], expectedCos);
    // The float nearest to pi/2 is not pi/2 itself, so its cosine is a tiny number and not zero.
    // This line fails if someone special-cases right angles to give clean zeros.
    EXPECT_NE(e[0], 0.0f);
    EXPECT_FLOAT_EQ(e[1], 1.0f);
    EXPECT_FLOAT_EQ(e[2], -1.0f);
    EXPECT_FLOAT_EQ(e[3], expectedCos);
}

TEST(MatrixTest, InvertGivesTheInverseAndTheProductIsTheIdentity)
{
    TGPMatrix matrix(2, 0, 0, 4, 10, 20);
    ASSERT_EQ(matrix.Invert(), Ok);
    // Undoing x' = 2x + 10 gives x = 0.5x' - 5, and undoing y' = 4y + 20 gives y = 0.25y' - 5. All
    // these values are exact in binary, so a plain == is enough.
    EXPECT_EQ(Elements(matrix), (std::vector<float> {0.5f, 0, 0, 0.25f, -5, -5}));

    TGPMatrix turned;
    turned.Rotate(30);
    turned.Translate(7, -3, MatrixOrderAppend);
    // Invert works in place, so it runs on a second matrix built from the same transform, and the
    // first one is still there to multiply with.
    TGPMatrix inverse(turned.NativeTransform());
    ASSERT_EQ(inverse.Invert(), Ok);
    turned.Multiply(&inverse, MatrixOrderAppend);
    const std::vector<float> e = Elements(turned);
    const float identity[6] = {1, 0, 0, 1, 0, 0};
    for (int i = 0; i < 6; ++i)
        EXPECT_NEAR(e[size_t(i)], identity[i], 1e-5) << i;
}

TEST(MatrixTest, InvertOfASingularMatrixFailsAndKeepsTheMatrix)
{
    // The determinant is 1 * 4 - 2 * 2 = 0, so no inverse exists.
    TGPMatrix matrix(1, 2, 2, 4, 5, 6);
    EXPECT_FALSE(matrix.IsInvertible());
    EXPECT_EQ(matrix.Invert(), InvalidParameter);
    EXPECT_EQ(Elements(matrix), (std::vector<float> {1, 2, 2, 4, 5, 6}));
    EXPECT_EQ(matrix.GetLastStatus(), InvalidParameter);
    // The read on the line before has cleared the failure, so a second read reports Ok.
    EXPECT_EQ(matrix.GetLastStatus(), Ok);
}

TEST(MatrixTest, TransformVectorsIgnoresTheOffset)
{
    TGPMatrix matrix(2, 0, 0, 3, 100, 200);
    TGPPointF vector {1, 1};
    // A vector is a direction, so (1, 1) becomes (2, 3); mapped as a point it would be (102, 203).
    ASSERT_EQ(matrix.TransformVectors(&vector, 1), Ok);
    EXPECT_FLOAT_EQ(vector.X, 2);
    EXPECT_FLOAT_EQ(vector.Y, 3);
}

TEST(MatrixTest, IntegerPointsAreRoundedHalvesToEven)
{
    // Halving odd coordinates puts each result exactly between two integers. 2.5 going down to 2
    // while 3.5 goes up to 4 rules out both plain truncation and rounding halves upwards.
    TGPMatrix matrix(0.5f, 0, 0, 0.5f, 0, 0);
    TGPPoint points[2] = {{5, 3}, {7, -3}};
    ASSERT_EQ(matrix.TransformPoints(points, 2), Ok);
    EXPECT_EQ(points[0].X, 2); // 2.5
    EXPECT_EQ(points[0].Y, 2); // 1.5
    EXPECT_EQ(points[1].X, 4); // 3.5
    EXPECT_EQ(points[1].Y, -2); // -1.5
}

TEST(MatrixTest, EmptyPointArraysAreRejected)
{
    TGPMatrix matrix;
    TGPPointF point;
    EXPECT_EQ(matrix.TransformPoints(&point, 0), InvalidParameter);
    // The cast picks the floating-point overload, as a bare nullptr would fit the integer one as
    // well.
    EXPECT_EQ(matrix.TransformPoints(static_cast<TGPPointF *>(nullptr), 1), InvalidParameter);
    EXPECT_EQ(matrix.TransformVectors(&point, -1), InvalidParameter);
    EXPECT_EQ(matrix.GetLastStatus(), InvalidParameter);
}

TEST(MatrixTest, ParallelogramMatrixMapsTheRectangleCorners)
{
    // The corners are the images of the top left, top right and bottom left of the rectangle. The
    // fourth follows from them: (25, 5) + (5, 45) - (5, 5) = (25, 45).
    const TGPPointF corners[3] = {{5, 5}, {25, 5}, {5, 45}};
    TGPMatrix matrix(TGPRectF {0, 0, 10, 20}, corners);
    ASSERT_EQ(matrix.GetLastStatus(), Ok);
    const TGPPointF far = Mapped(matrix, {10, 20});
    EXPECT_FLOAT_EQ(far.X, 25);
    EXPECT_FLOAT_EQ(far.Y, 45);

    // The top edge now runs down the screen and the left edge runs to the left, which is a quarter
    // turn.
    const TGPPoint intCorners[3] = {{0, 0}, {0, 10}, {-10, 0}};
    TGPMatrix turned(TGPRect {0, 0, 10, 10}, intCorners);
    const TGPPointF p = Mapped(turned, {10, 0});
    EXPECT_FLOAT_EQ(p.X, 0);
    EXPECT_FLOAT_EQ(p.Y, 10);
}

TEST(MatrixTest, FailedCreateLeavesNoMatrixAndCloneGivesNone)
{
    const TGPPointF corners[3] = {{0, 0}, {1, 0}, {0, 1}};
    // A rectangle of zero width cannot be stretched onto the corners, so construction fails. The
    // object stays usable in a limited way: edits return InvalidParameter and the native transform
    // reads as the identity.
    TGPMatrix matrix(TGPRectF {0, 0, 0, 10}, corners);
    EXPECT_FALSE(matrix.HasNativeMatrix());
    EXPECT_EQ(matrix.Clone(), nullptr);
    EXPECT_EQ(matrix.GetLastStatus(), InvalidParameter);
    EXPECT_EQ(matrix.Rotate(10), InvalidParameter);
    EXPECT_TRUE(matrix.NativeTransform().isIdentity());
}

TEST(MatrixTest, CloneAfterAnEarlierFailureGivesNone)
{
    TGPMatrix matrix(1, 0, 0, 1, 7, 9);
    // Leaves a failure pending on a matrix whose elements are fine. Clone refuses as long as it is
    // pending, and works once GetLastStatus has been read.
    matrix.TransformPoints(static_cast<TGPPointF *>(nullptr), 0);
    EXPECT_EQ(matrix.Clone(), nullptr);
    EXPECT_EQ(matrix.GetLastStatus(), InvalidParameter);
    std::unique_ptr<TGPMatrix> clone = matrix.Clone();
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->Equals(&matrix));
}

TEST(MatrixTest, OffsetsAreTheLastTwoElements)
{
    TGPMatrix matrix(1, 0, 0, 1, 7, 9);
    EXPECT_EQ(matrix.OffsetX(), 7);
    EXPECT_EQ(matrix.OffsetY(), 9);
}

TEST(MatrixTest, IdentityAndEqualityCompareTheElements)
{
    TGPMatrix matrix;
    EXPECT_TRUE(matrix.IsIdentity());
    matrix.Translate(1, 0);
    EXPECT_FALSE(matrix.IsIdentity());
    TGPMatrix same(1, 0, 0, 1, 1, 0);
    EXPECT_TRUE(matrix.Equals(&same));
    ASSERT_EQ(matrix.Reset(), Ok);
    EXPECT_TRUE(matrix.IsIdentity());
    EXPECT_FALSE(matrix.Equals(&same));
    // A null argument gives false like an ordinary mismatch, but it also records InvalidParameter,
    // which is how a caller can tell the two apart.
    EXPECT_FALSE(matrix.Equals(nullptr));
    EXPECT_EQ(matrix.GetLastStatus(), InvalidParameter);
}

TEST(MatrixTest, NativeTransformHasTheElementsInQtOrder)
{
    // Six different values make sure that swapping any two elements would show.
    TGPMatrix matrix(1, 2, 3, 4, 5, 6);
    const QTransform &t = matrix.NativeTransform();
    EXPECT_EQ(t.m11(), 1);
    EXPECT_EQ(t.m12(), 2);
    EXPECT_EQ(t.m21(), 3);
    EXPECT_EQ(t.m22(), 4);
    EXPECT_EQ(t.dx(), 5);
    EXPECT_EQ(t.dy(), 6);
    // Qt maps points with the same row-vector convention.
    EXPECT_EQ(t.map(QPointF(1, 1)), QPointF(1 + 3 + 5, 2 + 4 + 6));
}
