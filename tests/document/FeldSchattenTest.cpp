/*
 * Checks the shadow settings of a field through their byte stream and through the pixels they
 * paint. The stream tests write a record, read it into a fresh object and look at what arrived;
 * the paint tests draw one square path per shadow kind on white and probe pixels inside, near and
 * far from its outline.
 */
#include "document/FeldSchatten.h"

#include "base/Exceptions.h"
#include "base/MemoryStream.h"
#include "base/TypedStream.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

QByteArray Bytes(const TFeldSchatten &schatten)
{
    // The inner block destroys the writer before the bytes are taken; a value still in its buffer
    // would be absent from them.
    TMemoryStream stream;
    {
        TWriter writer(stream, LayoutStreamBufferSize);
        schatten.Write(writer);
    }
    return stream.Bytes();
}

TEST(FeldSchatten, KeepsAllSevenValuesByteForByte)
{
    TFeldSchatten original;
    original.FSchattenArt = saVerlauf;
    original.FSchattenRichtung = sdTopLeft;
    original.FBreite = 12.5f;
    original.FSchattenFarbe = 0x01020304u;
    original.FGluehFarbe = 0xFFFFFFFFu;
    original.FVerlaufFarbe = 0x80000001u;
    original.FHarterSchatten = true;
    const QByteArray bytes = Bytes(original);
    TFeldSchatten read;
    TMemoryStream stream(bytes);
    {
        TReader reader(stream, LayoutStreamBufferSize);
        read.Read(reader);
    }
    // Writing the read record again compares all seven values at once, including those not checked
    // singly below.
    EXPECT_EQ(Bytes(read), bytes);
    EXPECT_EQ(read.FSchattenArt, saVerlauf);
    EXPECT_EQ(read.FGluehFarbe, 0xFFFFFFFFu);
    EXPECT_TRUE(read.FHarterSchatten);
}

TEST(FeldSchatten, AnUnknownKindIsRejectedAndChangesNothing)
{
    TFeldSchatten damaged;
    damaged.FSchattenArt = saGluehen;
    QByteArray bytes = Bytes(damaged);
    // Overwrites the stored kind with 4, which names none of the kinds.
    bytes[1] = 4;
    TFeldSchatten read;
    TMemoryStream stream(bytes);
    TReader reader(stream, LayoutStreamBufferSize);
    EXPECT_THROW(read.Read(reader), EReadError);
    EXPECT_EQ(read.FSchattenArt, saKeine);
}

// A square path of 40 x 40 pixels in the middle of a white 100 x 100 picture.
QImage Painted(TSchattenArt art)
{
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    {
        // The graphics object draws through the painter, so its block closes before the painter is
        // ended.
        TMyGraphics graphics(&painter, false, true);
        TGPGraphicsPath path;
        path.AddRectangle(TGPRectF {30, 30, 40, 40});
        TFeldSchatten schatten;
        schatten.FSchattenArt = art;
        schatten.FBreite = 10;
        schatten.FGluehFarbe = 0xFF0000FFu;
        schatten.FVerlaufFarbe = 0xFF0000FFu;
        schatten.Paint(graphics, path, 0);
    }
    painter.end();
    return image;
}

TEST(FeldSchatten, NoneLeavesThePictureAlone)
{
    const QImage image = Painted(saKeine);
    for (int y = 0; y < 100; y += 3)
        for (int x = 0; x < 100; x += 3)
            ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << x << "," << y;
}

TEST(FeldSchatten, GlowAndEdgeStayOutsideTheOutline)
{
    for (TSchattenArt art : {saGluehen, saVerlauf}) {
        const QImage image = Painted(art);
        // The square covers pixels 30 to 69; its outermost ring is left out of the check.
        for (int y = 31; y < 69; ++y)
            for (int x = 31; x < 69; ++x)
                ASSERT_EQ(image.pixel(x, y), qRgb(255, 255, 255)) << art << " " << x << "," << y;
        // Pixel 27 lies 3 outside the outline, within the width of 10; pixel 5 lies 25 outside,
        // beyond it.
        EXPECT_NE(image.pixel(27, 50), qRgb(255, 255, 255)) << art;
        EXPECT_EQ(image.pixel(5, 50), qRgb(255, 255, 255)) << art;
    }
}

TEST(FeldSchatten, ADropShadowFallsToTheBottomRight)
{
    const QImage image = Painted(saSchatten);
    // The square ends at 70, so 75 is just past its bottom right corner and 25 just before its top
    // left one.
    EXPECT_NE(image.pixel(75, 75), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(25, 25), qRgb(255, 255, 255));
}

} // namespace
} // namespace opv
