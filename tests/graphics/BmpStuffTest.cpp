#include "graphics/BmpStuff.h"

#include "base/Exceptions.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace opv;

namespace {

QImage Filled24(int width, int height, QRgb colour)
{
    QImage image(width, height, QImage::Format_RGB888);
    image.fill(QColor(colour));
    return image;
}

struct TintCase
{
    uint8_t Strength;
    QRgb Before;
    TColor Color;
    QRgb After;
};

class Tint : public ::testing::TestWithParam<TintCase>
{
};

TEST_P(Tint, MovesEachChannelTowardTheColour)
{
    const TintCase &c = GetParam();
    QImage image = Filled24(4, 3, c.Before);
    TintBitmapRect(image, TRect {1, 1, 3, 2}, c.Color, c.Strength);
    EXPECT_EQ(image.pixel(1, 1), c.After);
    EXPECT_EQ(image.pixel(2, 1), c.After);
    EXPECT_EQ(image.pixel(0, 1), c.Before); // outside the rectangle
    EXPECT_EQ(image.pixel(1, 2), c.Before);
}

INSTANTIATE_TEST_SUITE_P(
    Strengths,
    Tint,
    ::testing::Values(TintCase {255, qRgb(255, 255, 255), 0x000000, qRgb(0, 0, 0)},
                      TintCase {0, qRgb(255, 255, 255), 0x000000, qRgb(254, 254, 254)},
                      // Toward a brighter colour the distance is negative and rounds down.
                      TintCase {0, qRgb(0, 0, 0), 0xFFFFFF, qRgb(0, 0, 0)},
                      TintCase {128, qRgb(200, 100, 0), 0x0000FF, qRgb(227, 49, 0)}));

TEST(Tint, RectanglesOutsideThePictureAreCut)
{
    QImage image = Filled24(4, 4, qRgb(255, 255, 255));
    TintBitmapRect(image, TRect {-5, -5, 50, 2}, 0x000000, 255);
    EXPECT_EQ(image.pixel(3, 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(3, 2), qRgb(255, 255, 255));
    TintBitmapRect(image, TRect {2, 2, 2, 4}, 0x000000, 255);
    EXPECT_EQ(image.pixel(2, 2), qRgb(255, 255, 255));
}

TEST(MaskBlend, MaskBytesWeighTowardTheSecondPicture)
{
    const QImage a = Filled24(3, 2, qRgb(0, 100, 200));
    const QImage b = Filled24(3, 2, qRgb(255, 0, 100));
    QImage mask = Filled24(3, 2, qRgb(0, 0, 0));
    mask.setPixel(1, 0, qRgb(255, 255, 255));
    mask.setPixel(2, 0, qRgb(128, 0, 255));
    QImage dest = Filled24(3, 2, qRgb(1, 2, 3));
    MaskBlendBitmaps(a, b, dest, mask);
    EXPECT_EQ(dest.pixel(0, 0), qRgb(0, 100, 200));
    // 0 + floor(255 x 255 / 256) = 254; 100 + floor(-100 x 255 / 256) = 0; 200 + floor(-99.6) =
    // 100.
    EXPECT_EQ(dest.pixel(1, 0), qRgb(254, 0, 100));
    EXPECT_EQ(dest.pixel(2, 0), qRgb(127, 100, 100));
}

TEST(MaskBlend, RefusesPicturesOfAnotherSizeOrFormat)
{
    const QImage a = Filled24(3, 2, 0);
    QImage dest = Filled24(3, 2, 0);
    EXPECT_THROW(MaskBlendBitmaps(a, Filled24(2, 2, 0), dest, a), Exception);
    QImage wrong(3, 2, QImage::Format_ARGB32);
    EXPECT_THROW(MaskBlendBitmaps(a, a, wrong, a), Exception);
    EXPECT_THROW(GrayBitmap24(wrong), Exception);
}

TEST(Grey, PureRedBecomesSeventySix)
{
    QImage image = Filled24(2, 2, qRgb(255, 0, 0));
    GrayBitmap24(image);
    EXPECT_EQ(image.pixel(1, 1), qRgb(76, 76, 76));
    QImage empty(0, 0, QImage::Format_RGB888);
    GrayBitmap24(empty);
}

struct SizeCase
{
    int Width, Height;
    double Angle;
    int NewWidth, NewHeight;
};

class RotatedSize : public ::testing::TestWithParam<SizeCase>
{
};

TEST_P(RotatedSize, CoversTheTurnedPicture)
{
    const SizeCase &c = GetParam();
    EXPECT_EQ(RotatedBitmapSize(c.Width, c.Height, c.Angle), QSize(c.NewWidth, c.NewHeight));
}

INSTANTIATE_TEST_SUITE_P(Angles,
                         RotatedSize,
                         ::testing::Values(SizeCase {100, 50, 90, 50, 100},
                                           SizeCase {100, 50, 45, 106, 106},
                                           SizeCase {100, 50, -90, 50, 100},
                                           SizeCase {100, 50, 0, 100, 50},
                                           SizeCase {100, 50, 180, 100, 50}));

QImage Pattern24(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 20, y * 30, (x + y) * 5));
    return image;
}

TEST(Rotate, AngleZeroCopiesThePicture)
{
    const QImage source = Pattern24(9, 7);
    QImage dest = Filled24(9, 7, qRgb(1, 2, 3));
    RotateBitmap24(source, dest, 0, qRgb(9, 9, 9));
    EXPECT_EQ(dest, source);
}

TEST(Rotate, AQuarterTurnMovesTheCornersClockwise)
{
    const QImage source = Pattern24(6, 4);
    QImage dest;
    SizeRotatedBitmap(source, dest, 90);
    ASSERT_EQ(dest.size(), QSize(4, 6));
    RotateBitmap24(source, dest, 90, qRgb(9, 9, 9));
    // Turned clockwise on the screen: the source's bottom-left comes to the top-left.
    EXPECT_EQ(dest.pixel(0, 0), source.pixel(0, 3));
    EXPECT_EQ(dest.pixel(3, 0), source.pixel(0, 0));
    EXPECT_EQ(dest.pixel(3, 5), source.pixel(5, 0));
    EXPECT_EQ(dest.pixel(0, 5), source.pixel(5, 3));
}

TEST(Rotate, PixelsFromOutsideKeepTheTransparentColour)
{
    const QImage source = Filled24(10, 10, qRgb(200, 0, 0));
    QImage dest = Filled24(20, 20, qRgb(0, 0, 0));
    dest.setPixel(0, 19, qRgb(0, 255, 0)); // the automatic transparent colour
    RotateBitmap24(source, dest, 45);
    EXPECT_EQ(dest.pixel(0, 0), qRgb(0, 255, 0));
    EXPECT_EQ(dest.pixel(10, 10), qRgb(200, 0, 0));
}

TEST(Alpha, OnlyThirtyTwoBitPicturesChange)
{
    QImage argb(3, 1, QImage::Format_ARGB32);
    argb.setPixel(0, 0, qRgba(10, 20, 30, 255));
    argb.setPixel(1, 0, qRgba(10, 20, 30, 100));
    argb.setPixel(2, 0, qRgba(10, 20, 30, 0));
    QImage keyed = argb;
    KeyOpaquePixelsGreen(keyed);
    EXPECT_EQ(keyed.pixel(0, 0), qRgba(0, 255, 0, 255));
    EXPECT_EQ(keyed.pixel(1, 0), qRgba(10, 20, 30, 100));
    SetBitmapOpaque(argb);
    EXPECT_EQ(argb.pixel(2, 0), qRgba(10, 20, 30, 255));
    SetBitmapAlpha(argb, 7);
    EXPECT_EQ(qAlpha(argb.pixel(1, 0)), 7);

    QImage rgb = Filled24(2, 2, qRgb(1, 2, 3));
    const QImage before = rgb;
    SetBitmapAlpha(rgb, 0);
    KeyOpaquePixelsGreen(rgb);
    EXPECT_EQ(rgb, before);
}

} // namespace
