/*
 * Checks the two picture lists for frames by their pixels. Each shadow picture must be dark in its
 * own corner and in no other, and the line pictures must all differ from one another.
 */
#include "props/FrameBilder.h"

#include "controls/MyImageList.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

using namespace opv;

namespace {

// Whether the picture holds dark shadow pixels in the corner quarter at (X, Y) in -1 / 1.
bool ShadowIn(const QImage &Bild, int X, int Y)
{
    const int cx = X < 0 ? 3 : 17;
    const int cy = Y < 0 ? 3 : 17;
    const QRgb pixel = Bild.pixel(cx, cy);
    // A fully transparent pixel can have grey value 0 and would pass as dark, hence the alpha
    // test.
    return qAlpha(pixel) > 0 && qGray(pixel) < 128;
}

} // namespace

TEST(FrameBilder, ShadowPicturesFallTowardsTheirCorner)
{
    TMyImageList &bilder = SchattenBilder();
    ASSERT_EQ(bilder.Count(), 4);
    const struct
    {
        TSchattenBild Bild;
        int X, Y;
    } cases[] = {
        {sbUntenLinks, -1, 1}, {sbObenRechts, 1, -1}, {sbObenLinks, -1, -1}, {sbUntenRechts, 1, 1}};
    for (const auto &c : cases) {
        const QImage bild = bilder.Image(c.Bild);
        // The sample points go up to 17, so the size is settled before any pixel is read.
        ASSERT_EQ(bild.size(), QSize(22, 22));
        for (int x : {-1, 1})
            for (int y : {-1, 1})
                EXPECT_EQ(ShadowIn(bild, x, y), x == c.X && y == c.Y) << c.Bild << " " << x << y;
    }
}

TEST(FrameBilder, LinePicturesAreSixDistinctPictures)
{
    TMyImageList &bilder = LinienBilder();
    ASSERT_EQ(bilder.Count(), 6);
    for (int a = 0; a < 6; ++a)
        for (int b = a + 1; b < 6; ++b)
            EXPECT_NE(bilder.Image(a), bilder.Image(b)) << a << " " << b;
}
