#include "gdiplus/GPJpegEncoder.h"

#include "gdiplus/MyGDIPOBJ_Image.h"

#include <QBuffer>
#include <QColorSpace>
#include <QImageReader>
#include <QImageWriter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

namespace opv {
namespace {

QByteArray WithQt(const QImage &Pixels, int Quality)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(Quality);
    EXPECT_TRUE(writer.write(Pixels));
    return buffer.data();
}

// Noise with flat stretches, so that both busy and empty blocks are coded.
QImage Picture(int Width, int Height, quint32 Seed)
{
    QImage pixels(Width, Height, QImage::Format_RGB32);
    QRandomGenerator random(Seed);
    for (int y = 0; y < Height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(pixels.scanLine(y));
        for (int x = 0; x < Width; ++x)
            row[x] = (x / 8 + y / 8) % 3 == 0 ? 0xFFFFFFFFu : (random.generate() | 0xFF000000u);
    }
    return pixels;
}

struct TJpegCase
{
    int Width, Height, Quality, DotsX, DotsY;
    // The JFIF header's unit (1 per inch, 2 per centimetre) and densities.
    int Unit, DensityX, DensityY;
};

class GPJpegEncoderTest : public ::testing::TestWithParam<TJpegCase>
{
};

// The same file as Qt's writer makes, the resolution in the unit that holds it whole.
TEST_P(GPJpegEncoderTest, WritesTheFileQtWrites)
{
    const TJpegCase &c = GetParam();
    QImage pixels = Picture(c.Width, c.Height, quint32(c.Width * 131 + c.Quality));
    pixels.setDotsPerMeterX(c.DotsX);
    pixels.setDotsPerMeterY(c.DotsY);
    ASSERT_TRUE(JpegEncoderTakes(pixels));
    QByteArray file;
    ASSERT_TRUE(EncodeJpeg(pixels, c.Quality, file));
    EXPECT_EQ(file, WithQt(pixels, c.Quality));
    // SOI, then the JFIF segment: units at byte 13, densities big-endian after it.
    ASSERT_GT(file.size(), 18);
    EXPECT_EQ(file.mid(6, 5), QByteArray("JFIF\0", 5));
    EXPECT_EQ(int(uchar(file[13])), c.Unit);
    EXPECT_EQ(qFromBigEndian<quint16>(file.constData() + 14), c.DensityX);
    EXPECT_EQ(qFromBigEndian<quint16>(file.constData() + 16), c.DensityY);
    QBuffer buffer(&file);
    buffer.open(QIODevice::ReadOnly);
    EXPECT_EQ(QImageReader(&buffer, "jpeg").size(), QSize(c.Width, c.Height));
}

INSTANTIATE_TEST_SUITE_P(Cases,
                         GPJpegEncoderTest,
                         ::testing::Values(TJpegCase {1, 1, 100, 3780, 3780, 1, 96, 96},
                                           TJpegCase {17, 9, 75, 23622, 23622, 1, 600, 600},
                                           TJpegCase {70, 33, 100, 11811, 5906, 1, 300, 150},
                                           TJpegCase {40, 40, 0, 10000, 10000, 2, 100, 100},
                                           TJpegCase {33, 70, 50, 3780, 10000, 1, 96, 254},
                                           TJpegCase {16, 300, 100, 3000, 4000, 2, 30, 40}));

// Pictures whose files carry more than pixels and resolution are left to Qt's writer.
TEST(GPJpegEncoder, LeavesOtherPicturesAlone)
{
    const QImage plain = Picture(8, 8, 1);
    QImage text = plain;
    text.setText(QStringLiteral("Description"), QStringLiteral("Mai"));
    QImage profile = plain;
    profile.setColorSpace(QColorSpace::SRgb);
    QByteArray file;
    for (const QImage &pixels :
         {plain.convertToFormat(QImage::Format_ARGB32),
          plain.convertToFormat(QImage::Format_RGB888), text, profile, QImage()}) {
        EXPECT_FALSE(JpegEncoderTakes(pixels));
        EXPECT_FALSE(EncodeJpeg(pixels, 100, file));
    }
    EXPECT_TRUE(file.isEmpty());
}

// A picture with alpha over the caller's memory saved as JPEG: the file has the colours without
// the alpha and the bitmap's resolution, as Qt's writer makes it, and the pixels are untouched.
TEST(GPJpegEncoder, SavedBitmapIsQtsFile)
{
    QImage argb = Picture(41, 23, 7).convertToFormat(QImage::Format_ARGB32);
    argb.setPixel(3, 3, 0x00123456u);
    const QImage before = argb.copy();
    TGPBitmap bitmap(argb.width(), argb.height(), int32_t(argb.bytesPerLine()),
                     PixelFormat32bppARGB, argb.bits());
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    ASSERT_EQ(bitmap.SetResolution(600, 600), Ok);
    const QTemporaryDir dir;
    const QString name = dir.filePath(QStringLiteral("bild.jpg"));
    uint32_t quality = 100;
    EncoderParameters parameters;
    parameters.Count = 1;
    parameters.Parameter.push_back(
        EncoderParameter {EncoderQuality, 1, EncoderParameterValueTypeLong, &quality});
    ASSERT_EQ(bitmap.Save(name, CodecClsidJPEG, &parameters), Ok);
    QFile file(name);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QImage expected = argb.convertToFormat(QImage::Format_RGB32);
    expected.setDotsPerMeterX(23622);
    expected.setDotsPerMeterY(23622);
    EXPECT_EQ(file.readAll(), WithQt(expected, 100));
    EXPECT_EQ(argb, before);
}

} // namespace
} // namespace opv
