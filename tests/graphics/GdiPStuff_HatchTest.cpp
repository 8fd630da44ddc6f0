/*
 * Checks hatch fills from two sides: the bytes a TGPHatchInfo leaves in a stream and the pixels
 * the fill functions leave in an image. The stored form is compared with bytes spelled out by hand
 * and then read back, so a mistake shared by writer and reader would still show. Tests that paint
 * through a TGPGraphics get it from Filled, which starts each time with a fresh image in one known
 * colour, so untouched pixels can be told from painted ones.
 */
#include "graphics/GdiPStuff_Hatch.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "support/ImagePixels.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <set>
#include <tuple>
#include <vector>

using namespace opv;

namespace {

using test::ColumnColours;
using test::RowColours;

std::vector<uint8_t> Written(const TGPHatchInfo &info)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, 1024);
        info.Write(writer);
    }
    return stream.bytes();
}

void Fill(TMemoryStream &stream, const std::vector<uint8_t> &bytes)
{
    stream.SetBytes(
        QByteArray(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size())));
}

struct StoredHatch
{
    TGPHatchInfo Info;
    std::vector<uint8_t> Bytes;
};

class HatchStoredForm : public ::testing::TestWithParam<StoredHatch>
{
};

TEST_P(HatchStoredForm, WritesTheTypedValuesAndReadsThemBackByteForByte)
{
    const StoredHatch &c = GetParam();
    // In the default hatch the colour 0xFFBFBF00 is above the largest signed 32-bit value, so it
    // takes type 19 and eight bytes, while 0x7F000000 still fits type 4. In the last case 255 no
    // longer fits a signed byte and takes type 3.
    EXPECT_EQ(Written(c.Info), c.Bytes);
    TMemoryStream stream;
    Fill(stream, c.Bytes);
    // The target starts with zeros because the first case holds the default values; a reader that
    // left the fields alone would otherwise pass there.
    TGPHatchInfo read(0, 0, 0);
    {
        TReader reader(stream, 1024);
        read.ReadV13(reader);
    }
    EXPECT_EQ(read, c.Info);
    EXPECT_EQ(Written(read), c.Bytes);
}

// Integers take the smallest typed form: 2 = 8 bits, 3 = 16 bits, 4 = 32 bits, 19 = 64 bits,
// little-endian after the type byte.
INSTANTIATE_TEST_SUITE_P(
    Colours,
    HatchStoredForm,
    ::testing::Values(StoredHatch {TGPHatchInfo(), {2, 3,  19,   0x00, 0xBF, 0xBF, 0xFF, 0, 0, 0,
                                                    0, 19, 0x8C, 0xE6, 0xF0, 0xFF, 0,    0, 0, 0}},
                      StoredHatch {TGPHatchInfo(53, 0x00FFFFFFu, 0x7F000000u),
                                   {2, 53, 4, 0xFF, 0xFF, 0xFF, 0x00, 4, 0x00, 0x00, 0x00, 0x7F}},
                      StoredHatch {TGPHatchInfo(52, 0x000000FFu, 0),
                                   {2, 52, 3, 0xFF, 0x00, 2, 0}}));

TEST(HatchInfo, DefaultsAndSolidTest)
{
    const TGPHatchInfo info;
    EXPECT_EQ(info.HatchStyle, 3);
    EXPECT_EQ(info.ForeColor, 0xFFBFBF00u);
    EXPECT_EQ(info.BackColor, 0xFFF0E68Cu);
    EXPECT_TRUE(info.IsSolidFill());
    EXPECT_FALSE(TGPHatchInfo(3, 0xFE000000u, 0xFF000000u).IsSolidFill());
    TGPHatchInfo copy(0, 0, 0);
    copy.Copy(info);
    EXPECT_EQ(copy, info);
}

TEST(HatchInfo, OlderFormCombinesColoursAndTheLowByteOfTheirAlpha)
{
    TMemoryStream stream;
    {
        TWriter writer(stream, 1024);
        // The older form is five integers in this order: style, foreground colour, its alpha,
        // background colour, its alpha.
        writer.WriteInteger(int32_t(5));
        writer.WriteInteger(int32_t(0x0000FF)); // red as a platform colour
        // 256 is 0x100, whose low byte is 0, so the foreground ends up fully transparent. The
        // colour's red moves from the lowest byte to the third: 0x0000FF becomes 0x00FF0000.
        writer.WriteInteger(int32_t(256));
        writer.WriteInteger(int32_t(0xFF0000)); // blue
        writer.WriteInteger(int32_t(128));
    }
    stream.seek(0);
    TGPHatchInfo info;
    {
        TReader reader(stream, 1024);
        info.ReadV10(reader);
    }
    EXPECT_EQ(info.HatchStyle, 5);
    EXPECT_EQ(info.ForeColor, 0x00FF0000u);
    EXPECT_EQ(info.BackColor, 0x800000FFu);

    // The same bytes again, now into the plain record, which keeps the colours in platform order
    // but cuts the alpha to its low byte as well.
    stream.seek(0);
    THatchInfo record;
    {
        TReader reader(stream, 1024);
        ReadHatchInfo(reader, record);
    }
    EXPECT_EQ(record.hiHatchStyle, 5);
    EXPECT_EQ(record.hiForeColor, 0x0000FF);
    EXPECT_EQ(record.hiForeAlpha, 0);
    EXPECT_EQ(record.hiBackColor, 0xFF0000);
    EXPECT_EQ(record.hiBackAlpha, 128);
}

TEST(HatchInfo, TruncatedStoredFormRaisesAReadError)
{
    TMemoryStream stream;
    // The style is complete, but type 19 calls for eight bytes and only two follow, so the data
    // ends inside the foreground colour.
    Fill(stream, {2, 3, 19, 0x00, 0xBF});
    TGPHatchInfo info;
    TReader reader(stream, 1024);
    EXPECT_THROW(info.ReadV13(reader), EReadError);
}

// ---- Fills -----------------------------------------------------------------------------------

QImage Filled(const std::function<void(TGPGraphics &)> &paint)
{
    QImage image(32, 32, QImage::Format_ARGB32);
    image.fill(qRgb(10, 20, 30));
    QPainter painter(&image);
    {
        // The inner block destroys the graphics object while the painter it was built on is still
        // active; the painter is ended only afterwards.
        TGPGraphics graphics(&painter);
        // With pixels as the unit, the coordinates in the tests are image coordinates.
        graphics.SetPageUnit(UnitPixel);
        paint(graphics);
    }
    painter.end();
    return image;
}

TEST(HatchFills, TransparentWhiteSolidTakesTheBackgroundOnlyInRectangles)
{
    // The foreground is white with alpha 0. For a rectangle the solid style then paints the green
    // background colour instead; for a path it does not, so the image keeps its first colour.
    const QImage rect = Filled([](TGPGraphics &g) {
        FillRectHatch(&g, TGPRectF {0, 0, 32, 32}, 53, 0x00FFFFFFu, 0xFF00FF00u, false, false);
    });
    EXPECT_EQ(rect.pixel(16, 16), qRgb(0, 255, 0));
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 32, 32});
    const QImage filledPath = Filled([&](TGPGraphics &g) {
        FillPathHatch(&g, &path, 53, 0x00FFFFFFu, 0xFF00FF00u, false, false);
    });
    EXPECT_EQ(filledPath.pixel(16, 16), qRgb(10, 20, 30));
}

class UnknownHatchStyleTest : public ::testing::TestWithParam<std::tuple<int32_t, bool>>
{
};

// A style from a damaged file that is neither a hatch style nor the solid fill paints nothing.
TEST_P(UnknownHatchStyleTest, FillsNothing)
{
    const int32_t style = std::get<0>(GetParam());
    const bool texture = std::get<1>(GetParam());
    TGPGraphicsPath path;
    path.AddRectangle(TGPRectF {0, 0, 32, 32});
    const QImage image = Filled([&](TGPGraphics &g) {
        FillRectHatch(&g, TGPRectF {0, 0, 32, 32}, style, 0xFF000000u, 0xFFFFFFFFu, texture, true);
        FillPathHatch(&g, &path, style, 0xFF000000u, 0xFFFFFFFFu, texture, false);
    });
    EXPECT_EQ(RowColours(image, 16), std::set<QRgb> {qRgb(10, 20, 30)});
}

INSTANTIATE_TEST_SUITE_P(
    Styles,
    UnknownHatchStyleTest,
    ::testing::Combine(::testing::Values(-1, 54, 64, 1000, INT32_MIN, INT32_MAX),
                       ::testing::Bool()));

TEST(HatchFills, HorizontalHatchAndItsTurnedTexture)
{
    const ARGB fore = 0xFF000000u, back = 0xFFFFFFFFu;
    for (bool texture : {false, true}) {
        const QImage plain = Filled([&](TGPGraphics &g) {
            FillRectHatchInfo(&g, TGPRectF {0, 0, 32, 32}, TGPHatchInfo(0, fore, back), texture,
                              false);
        });
        // Horizontal lines: every row one colour, the columns both.
        for (int y = 0; y < 8; ++y)
            EXPECT_EQ(RowColours(plain, y).size(), 1u) << texture << y;
        EXPECT_EQ(ColumnColours(plain, 5).size(), 2u);
    }
    const QImage turned = Filled([&](TGPGraphics &g) {
        // The last argument turns the pattern, so the lines run down the image: each column has
        // one colour and a row crosses both.
        FillRectHatch(&g, TGPRectF {0, 0, 32, 32}, 0, fore, back, true, true);
    });
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(ColumnColours(turned, x).size(), 1u) << x;
    EXPECT_EQ(RowColours(turned, 5).size(), 2u);
}

TEST(HatchFills, CanvasEntriesAreFilledInPixels)
{
    QImage image(40, 20, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(2, 2); // the canvas's own mapping counts
    // Scaled by 2, the 10 x 10 rectangle covers 20 x 20 pixels, so (15, 15) is blue and (25, 5)
    // stays white.
    CanvasFillRectHatch(&painter, TRect {0, 0, 10, 10}, 53, 0xFF0000FFu, 0xFFFFFFFFu);
    painter.end();
    EXPECT_EQ(image.pixel(15, 15), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(25, 5), qRgb(255, 255, 255));
}

} // namespace
