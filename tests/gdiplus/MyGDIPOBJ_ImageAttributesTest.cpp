/*
 * Checks the colour matrix pass of TGPImageAttributes against a slow scalar reference written out
 * here. Each matrix case is set on an attributes object, random pictures in four pixel formats and
 * three sizes go through Apply, and the result must equal PlainApply bit for bit, with no
 * tolerance. Both sides start from the same already converted source, so losses from building the
 * sample cannot cause a difference. A separate test confirms that Apply leaves its input's pixels
 * alone, which matters because QImage copies share memory until written.
 */
#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QRandomGenerator>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

using namespace opv;

namespace {

// Builds a matrix from rows of inputs (red, green, blue, alpha, offset) and columns of outputs.
// Short rows are allowed: entries not listed keep what a fresh ColorMatrix holds, which the cases
// here need to be 0. Nothing checks the bounds, so pass at most five rows of five values.
ColorMatrix MatrixOf(std::initializer_list<std::initializer_list<float>> rows)
{
    ColorMatrix matrix;
    int row = 0;
    for (const auto &values : rows) {
        int column = 0;
        for (float value : values)
            matrix.m[row][column++] = value;
        ++row;
    }
    return matrix;
}

// The plain rule, one pixel at a time: straight colour, offset plus the four products in the
// order red, green, blue, alpha, clamped and rounded to the nearest (ties to even).
uint8_t PlainClamp(float value)
{
    // Written as a negated comparison so that NaN, for which every comparison is false, also gives
    // 0.
    if (!(value > 0))
        return 0;
    if (value >= 255)
        return 255;
    // In the default rounding mode 128.5 becomes 128 and 129.5 becomes 130.
    return uint8_t(std::nearbyint(value));
}

ARGB PlainMatrix(const ColorMatrix &matrix, ARGB color)
{
    const float in[4] = {float((color >> 16) & 0xFF), float((color >> 8) & 0xFF),
                         float(color & 0xFF), float(color >> 24)};
    uint32_t out[4];
    for (int column = 0; column < 4; ++column) {
        // Channels stay in 0 to 255, so only the offset row is scaled: an offset of 0.25 adds
        // 63.75. The sum starts with it because float addition depends on order, and another order
        // could tip a tie the other way.
        float sum = matrix.m[4][column] * 255.0f;
        for (int row = 0; row < 4; ++row) {
            // Each product rounded on its own, even where multiply and add could be fused.
            const volatile float product = matrix.m[row][column] * in[row];
            sum += product;
        }
        out[column] = PlainClamp(sum);
    }
    // The clamp keeps each value within 8 bits, so the shifted parts cannot overlap.
    return out[3] << 24 | out[0] << 16 | out[1] << 8 | out[2];
}

// The whole picture converted to straight alpha, each pixel through the rule, converted back.
QImage PlainApply(const QImage &source,
                  const ColorMatrix &matrix,
                  const ColorMatrix &gray,
                  ColorMatrixFlags flags)
{
    // May share its pixels with the source when that is already ARGB32; the non-const scanLine
    // below detaches it before the first write.
    QImage pixels = source.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < pixels.height(); ++y) {
        auto *row = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < pixels.width(); ++x) {
            const ARGB color = row[x];
            // Judged on straight colour, alpha ignored, so a translucent grey counts as grey too.
            const bool isGray = qRed(color) == qGreen(color) && qGreen(color) == qBlue(color);
            if (isGray && flags == ColorMatrixFlagsSkipGrays)
                continue;
            row[x] = PlainMatrix(isGray && flags == ColorMatrixFlagsAltGray ? gray : matrix, color);
        }
    }
    return pixels.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Random colours with every alpha, some greys and runs of equal pixels; odd sizes so that
// no row is a whole number of vector steps.
QImage Sample(QImage::Format format, int width, int height, quint32 seed)
{
    QRandomGenerator random(seed);
    QImage straight(width, height, QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(straight.scanLine(y));
        for (int x = 0; x < width; ++x) {
            ARGB color = random.generate();
            // Spreads the low byte over all three colours: 0x80123456 becomes 0x80565656.
            if (x % 7 == 3)
                color = (color & 0xFF000000u) | (color & 0xFF) * 0x010101u;
            // Columns 8, 9 and 10 repeat column 7, a run of four. This comes after the grey step,
            // so column 10 loses its grey to the run.
            if (x % 11 > 7 && x > 0)
                color = row[x - 1];
            if (y % 5 == 1)
                color |= 0xFF000000u;
            row[x] = color;
        }
    }
    // RGB32 and RGB888 have no alpha, so those samples come out fully opaque.
    return straight.convertToFormat(format);
}

struct MatrixCase
{
    const char *Name;
    ColorMatrix Matrix;
    ColorMatrixFlags Flags = ColorMatrixFlagsDefault;
    ColorMatrix Gray {};
};

// Found by GoogleTest through the type's namespace; failures then show the case's name instead of
// its raw bytes.
void PrintTo(const MatrixCase &matrixCase, std::ostream *out)
{
    *out << matrixCase.Name;
}

std::vector<MatrixCase> MatrixCases()
{
    ColorMatrix identity;
    for (int index = 0; index < 5; ++index)
        identity.m[index][index] = 1;
    ColorMatrix alphaOnly = identity;
    alphaOnly.m[3][3] = 0.37f;
    const ColorMatrix greyscale = MatrixOf({{0.299f, 0.299f, 0.299f, 0},
                                            {0.587f, 0.587f, 0.587f, 0},
                                            {0.114f, 0.114f, 0.114f, 0},
                                            {0, 0, 0, 1},
                                            {0, 0, 0, 0, 1}});
    // Each colour becomes 255 minus itself: 200 gives -200 + 255 = 55.
    const ColorMatrix negative
        = MatrixOf({{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}, {1, 1, 1, 0, 1}});
    // Halves give exact ties; large factors and offsets reach both ends of the clamp.
    const ColorMatrix halves = MatrixOf({{0.5f, 0, 0, 0.5f},
                                         {0, 0.5f, 0, 0},
                                         {0, 0, 0.5f, 0},
                                         {0.5f, 0, 0, 0.5f},
                                         {0, 0, 0, 0, 1}});
    // Opaque white gives red 994.5, clamped to 255; opaque black gives 25.5 - 76.5 = -51, clamped
    // to 0.
    const ColorMatrix strong = MatrixOf({{3.7f, -2.1f, 0.2f, 0},
                                         {-0.4f, 2.9f, 1.3f, 0.2f},
                                         {0.8f, -1.6f, 0.7f, 0},
                                         {0.1f, 0.3f, -0.2f, 1.4f},
                                         {-0.3f, 0.25f, -0.1f, 0.05f, 1}});
    // NaN makes green 0 for every pixel. Infinity makes blue 255 where it was above 0, but 0 times
    // infinity is NaN, so a blue of 0 stays 0.
    ColorMatrix notANumber = identity;
    notANumber.m[0][1] = std::nanf("");
    notANumber.m[2][2] = INFINITY;
    ColorMatrix sepia = MatrixOf({{0.393f, 0.349f, 0.272f, 0},
                                  {0.769f, 0.686f, 0.534f, 0},
                                  {0.189f, 0.168f, 0.131f, 0},
                                  {0, 0, 0, 1},
                                  {0.02f, 0.01f, -0.01f, 0, 1}});
    return {
        {"Identity", identity},
        {"AlphaOnly", alphaOnly},
        {"Greyscale", greyscale},
        {"Negative", negative},
        {"Halves", halves},
        {"Strong", strong},
        {"NotANumber", notANumber},
        {"Sepia", sepia},
        {"SkipGrays", strong, ColorMatrixFlagsSkipGrays},
        {"AltGray", sepia, ColorMatrixFlagsAltGray, halves},
    };
}

class ColorMatrixPass : public ::testing::TestWithParam<MatrixCase>
{
};

TEST_P(ColorMatrixPass, EqualsThePlainRuleForEveryPictureFormat)
{
    const MatrixCase &matrixCase = GetParam();
    TGPImageAttributes attributes;
    ASSERT_EQ(attributes.SetColorMatrices(matrixCase.Matrix, matrixCase.Gray, matrixCase.Flags),
              Ok);
    // Raised for every picture, so the twelve samples of a case differ while each run repeats them
    // exactly.
    quint32 seed = 11;
    for (const QImage::Format format : {QImage::Format_ARGB32_Premultiplied, QImage::Format_ARGB32,
                                        QImage::Format_RGB32, QImage::Format_RGB888}) {
        for (const QSize size : {QSize(37, 23), QSize(131, 9), QSize(1, 1)}) {
            const QImage source = Sample(format, size.width(), size.height(), seed++);
            const QImage expected
                = PlainApply(source, matrixCase.Matrix, matrixCase.Gray, matrixCase.Flags);
            const QImage actual = attributes.Apply(source, ColorAdjustTypeBitmap);
            ASSERT_EQ(actual.format(), QImage::Format_ARGB32_Premultiplied);
            ASSERT_EQ(actual.size(), source.size());
            for (int y = 0; y < source.height(); ++y)
                for (int x = 0; x < source.width(); ++x) {
                    // Reads the stored premultiplied words; QImage::pixel would convert back to
                    // straight alpha and could hide a difference.
                    const auto want = reinterpret_cast<const QRgb *>(expected.constScanLine(y))[x];
                    const auto got = reinterpret_cast<const QRgb *>(actual.constScanLine(y))[x];
                    ASSERT_EQ(got, want) << "format " << format << " at " << x << "," << y;
                }
        }
    }
}

// The names become part of the test names, so each must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Matrices,
                         ColorMatrixPass,
                         ::testing::ValuesIn(MatrixCases()),
                         [](const auto &info) { return std::string(info.param.Name); });

TEST(ColorMatrixPass, LeavesAPictureItSharesUntouched)
{
    TGPImageAttributes attributes;
    const ColorMatrix negative
        = MatrixOf({{-1, 0, 0, 0}, {0, -1, 0, 0}, {0, 0, -1, 0}, {0, 0, 0, 1}, {1, 1, 1, 0, 1}});
    ASSERT_EQ(attributes.SetColorMatrix(negative), Ok);
    const QImage source = Sample(QImage::Format_ARGB32_Premultiplied, 16, 8, 5);
    // A deep copy is needed: a plain assignment would share the pixels, and a write in place would
    // change both sides of the comparison.
    const QImage before = source.copy();
    const QImage adjusted = attributes.Apply(source, ColorAdjustTypeBitmap);
    EXPECT_EQ(source, before);
    // Without this, an Apply that did nothing would pass the check above.
    EXPECT_NE(adjusted, before);
    // A black opaque pixel turns white.
    QImage black(2, 2, QImage::Format_ARGB32_Premultiplied);
    black.fill(0xFF000000u);
    EXPECT_EQ(attributes.Apply(black, ColorAdjustTypeBitmap).pixel(1, 1), 0xFFFFFFFFu);
    EXPECT_EQ(black.pixel(1, 1), 0xFF000000u);
}

} // namespace
