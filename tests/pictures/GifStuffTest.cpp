// GIF pictures: written by the drawing layer's encoder and checked by another decoder (netpbm's
// giftopnm), read keeping the picture's own palette.
#include "pictures/GifStuff.h"

#include "base/Exceptions.h"
#include "pictures/PictureFormats.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Sixteen colours in bands, so every pixel has a colour of the palette.
QImage GifMuster()
{
    // Red and blue change every 3 columns and green every 5 rows, giving 16 x 4 = 64 colours. That
    // fits the 256 entries of a GIF palette, so a lossless round trip can be demanded. Pixel (47,
    // 19), for example, is red 255, green 180, blue 0.
    QImage bild(48, 20, QImage::Format_RGB32);
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            bild.setPixel(x, y, qRgb((x / 3) * 17, (y / 5) * 60, 255 - (x / 3) * 17));
    return bild;
}

// Encodes a picture through TGifImage into memory; the other tests use these bytes as input or as
// the expected result.
QByteArray GifBytes(const QImage &Bild)
{
    TGifImage gif;
    gif.SetImage(Bild);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    gif.SaveToStream(buffer);
    return buffer.data();
}

// The picture netpbm decodes from GIF bytes (a binary PPM read by hand), or a null one.
QImage NetpbmDecoded(const QByteArray &Gif)
{
    QProcess giftopnm;
    giftopnm.start(QStringLiteral("giftopnm"), {});
    if (!giftopnm.waitForStarted())
        return {};
    giftopnm.write(Gif);
    // Closing the channel signals end of input; without it the decoder could go on waiting for
    // more bytes.
    giftopnm.closeWriteChannel();
    giftopnm.waitForFinished();
    const QByteArray ppm = giftopnm.readAllStandardOutput();
    // simplified() turns line breaks and runs of blanks into single spaces, so the header splits
    // into "P6", width, height and maximum value. Pixel bytes caught in the 64 land after those
    // fields and are ignored.
    const QList<QByteArray> kopf = ppm.left(64).simplified().split(' ');
    if (kopf.size() < 4 || kopf[0] != "P6")
        return {};
    const int width = kopf[1].toInt(), height = kopf[2].toInt();
    // Counting back from the end avoids measuring the header: a 48 x 20 picture has 2880 bytes of
    // pixels, whatever comes before them.
    const qsizetype pixelsAt = ppm.size() - qsizetype(width) * height * 3;
    QImage bild(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const char *p = ppm.constData() + pixelsAt + (qsizetype(y) * width + x) * 3;
            bild.setPixel(x, y, qRgb(uint8_t(p[0]), uint8_t(p[1]), uint8_t(p[2])));
        }
    return bild;
}

TEST(GifStuffTest, WrittenPicturesDecodeElsewhereToTheSamePixels)
{
    if (QStandardPaths::findExecutable(QStringLiteral("giftopnm")).isEmpty())
        GTEST_SKIP() << "giftopnm (netpbm) not installed";
    const QByteArray gif = GifBytes(GifMuster());
    EXPECT_TRUE(gif.startsWith("GIF8"));
    EXPECT_EQ(NetpbmDecoded(gif), GifMuster());
}

TEST(GifStuffTest, ReadingKeepsThePaletteAndThePixels)
{
    QByteArray gif = GifBytes(GifMuster());
    QBuffer buffer(&gif);
    buffer.open(QIODevice::ReadOnly);
    TGifImage gelesen;
    gelesen.LoadFromStream(buffer);
    // An indexed format shows that the palette survived. The pixels are then compared in RGB32,
    // because QImage's equality also requires matching formats.
    EXPECT_EQ(gelesen.Image().format(), QImage::Format_Indexed8);
    EXPECT_EQ(gelesen.Image().convertToFormat(QImage::Format_RGB32), GifMuster());
}

TEST(GifStuffTest, DamagedOrEmptyPicturesAreRefusedAndChangeNothing)
{
    TGifImage gif;
    gif.SetImage(GifMuster());
    // The cases are no bytes at all, a signature cut off right after it, and 100 bytes with no
    // signature. One object goes through all of them, so a partial load would show in the picture
    // check.
    for (const QByteArray &bytes : {QByteArray(), QByteArray("GIF89a\x10"), QByteArray(100, 'x')}) {
        QBuffer buffer;
        buffer.setData(bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_THROW(gif.LoadFromStream(buffer), EReadError);
        EXPECT_EQ(gif.Image(), GifMuster());
    }
    // No picture was ever set, so saving has to throw rather than write an empty GIF.
    TGifImage leer;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EXPECT_THROW(leer.SaveToStream(out), EWriteError);
}

TEST(GifStuffTest, QtWritesGifThroughTheSameEncoder)
{
    // Qt's own GIF plugin only reads, so the writer must be registered before QImageWriter looks
    // for one.
    RegisterPictureFormats();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(QImageWriter(&buffer, "gif").write(GifMuster()));
    // Equal bytes, not just equal pixels, tie Qt's writer to the encoder behind TGifImage.
    EXPECT_EQ(bytes, GifBytes(GifMuster()));
}

} // namespace
} // namespace opv
