// The own format and GIF writing reach every loader through Qt's image readers and writers: by
// file name, by content, and without claiming other formats' files.
#include "pictures/PictureFormats.h"

#include "gdiplus/MyGDIPOBJ_Image.h"
#include "pictures/BildInfo.h"
#include "pictures/OgfStuff.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

class PictureFormatsTest : public testing::Test
{
protected:
    void SetUp() override { RegisterPictureFormats(); }

    static QImage Bunt()
    {
        QImage bild(40, 30, QImage::Format_RGB32);
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, qRgb(x * 6, y * 8, 255 - x * 3));
        return bild;
    }

    QTemporaryDir FOrdner;
};

TEST_F(PictureFormatsTest, QtListsTheFormats)
{
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("ogf"));
    EXPECT_TRUE(QImageWriter::supportedImageFormats().contains("ogf"));
    EXPECT_TRUE(QImageWriter::supportedImageFormats().contains("gif"));
    // Qt reads GIF itself; ours only writes it.
    EXPECT_TRUE(QImageReader::supportedImageFormats().contains("gif"));
}

TEST_F(PictureFormatsTest, OwnFormatByNameAndByContent)
{
    const QString name = FOrdner.filePath(QStringLiteral("bild.ogf"));
    ASSERT_TRUE(QImageWriter(name).write(Bunt()));
    // What the writer left is a file of the own format (read by the format's class).
    TOGFImage ogf;
    ogf.LoadFromFile(name);
    EXPECT_EQ(ogf.Version(), OgfCurrentVersion);
    EXPECT_EQ(ogf.Image().convertToFormat(QImage::Format_RGB32), Bunt());

    EXPECT_EQ(QImage(name).convertToFormat(QImage::Format_RGB32), Bunt());
    // Under a name that tells nothing the content decides.
    const QString ohne = FOrdner.filePath(QStringLiteral("bild.dat"));
    ASSERT_TRUE(QFile::copy(name, ohne));
    QImageReader reader(ohne);
    EXPECT_EQ(reader.format(), "ogf");
    EXPECT_EQ(reader.read().convertToFormat(QImage::Format_RGB32), Bunt());
}

TEST_F(PictureFormatsTest, OtherPictureUnderTheOwnExtensionStillLoads)
{
    const QString name = FOrdner.filePath(QStringLiteral("eigentlich-png.ogf"));
    ASSERT_TRUE(Bunt().save(name, "PNG"));
    EXPECT_EQ(QImage(name).convertToFormat(QImage::Format_RGB32), Bunt());
}

TEST_F(PictureFormatsTest, DrawingLayerPicturesReadTheOwnFormat)
{
    const QString name = FOrdner.filePath(QStringLiteral("bild.ogf"));
    ASSERT_TRUE(QImageWriter(name).write(Bunt()));
    TGPBitmap bitmap(name);
    ASSERT_EQ(bitmap.GetLastStatus(), Ok);
    EXPECT_EQ(bitmap.GetWidth(), 40u);
    EXPECT_EQ(bitmap.GetHeight(), 30u);
    ARGB farbe = 0;
    ASSERT_EQ(bitmap.GetPixel(7, 9, farbe), Ok);
    EXPECT_EQ(farbe, Bunt().pixel(7, 9));
}

TEST_F(PictureFormatsTest, PictureSettingsTakeAnOwnFormatFile)
{
    const QString name = FOrdner.filePath(QStringLiteral("galerie.ogf"));
    ASSERT_TRUE(QImageWriter(name).write(Bunt()));
    TBildInfo bild;
    bild.LoadFromFile(name);
    ASSERT_FALSE(bild.Empty());
    std::unique_ptr<TGPBitmap> original;
    bild.GetOrgImage(original);
    ASSERT_TRUE(original);
    ARGB farbe = 0;
    ASSERT_EQ(original->GetPixel(33, 21, farbe), Ok);
    EXPECT_EQ(farbe, Bunt().pixel(33, 21));
}

TEST_F(PictureFormatsTest, DamagedOwnFileFailsQuietly)
{
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(QImageWriter(&buffer, "ogf").write(Bunt()));
    }
    bytes.chop(10);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "ogf");
    EXPECT_TRUE(reader.read().isNull());
}

TEST_F(PictureFormatsTest, OtherFormatsAreNotTakenForTheOwn)
{
    QImage klein(2, 2, QImage::Format_ARGB32);
    klein.fill(Qt::transparent);
    QImage gross(256, 256, QImage::Format_ARGB32);
    gross.fill(qRgba(1, 2, 3, 4));
    // Files whose first bytes come near the own format's start: icons begin with a zero word,
    // Targa pictures with small numbers.
    for (const char *format : {"png", "bmp", "jpeg", "ico", "tiff", "webp", "tga", "ppm", "xbm"})
        for (const QImage &bild : {Bunt(), klein, gross}) {
            SCOPED_TRACE(format);
            QByteArray bytes;
            QBuffer out(&bytes);
            out.open(QIODevice::WriteOnly);
            if (!QImageWriter(&out, format).write(bild))
                continue;
            QBuffer in(&bytes);
            in.open(QIODevice::ReadOnly);
            EXPECT_NE(QImageReader::imageFormat(&in), "ogf");
        }
    for (const QByteArray &bytes : {QByteArray(11, '\0'), QByteArray(200, '\0'),
                                    QByteArray("\x02\0\0\0\0\0\0\0\0\x04\0abcd", 15)}) {
        QBuffer in;
        in.setData(bytes);
        in.open(QIODevice::ReadOnly);
        EXPECT_NE(QImageReader::imageFormat(&in), "ogf");
    }
}

} // namespace
} // namespace opv
