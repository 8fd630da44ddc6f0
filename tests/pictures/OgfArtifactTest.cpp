// The own format and GIF on a colourful sample worth looking at: the sample, its files in both
// versions, the picture read back, and a GIF of the sample brought to 256 colours.
#include "pictures/GifStuff.h"
#include "pictures/OgfStuff.h"
#include "pictures/PictureFormats.h"

#include "support/TestEnvironment.h"

#include <QBuffer>
#include <QConicalGradient>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QImageReader>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <gtest/gtest.h>

#include <set>

namespace opv {
namespace {

// A sunset over hills with a colour wheel and lettering: smooth gradients, hard edges and text.
QImage OgfBeispiel()
{
    QImage bild(480, 320, QImage::Format_RGB32);
    QPainter painter(&bild);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient himmel(0, 0, 0, 220);
    himmel.setColorAt(0, QColor(30, 40, 120));
    himmel.setColorAt(0.6, QColor(240, 110, 60));
    himmel.setColorAt(1, QColor(255, 210, 90));
    painter.fillRect(bild.rect(), himmel);
    QRadialGradient sonne(150, 190, 60);
    sonne.setColorAt(0, QColor(255, 250, 200));
    sonne.setColorAt(1, QColor(255, 160, 40, 0));
    painter.setBrush(sonne);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(150, 190), 60, 60);
    painter.setBrush(QColor(40, 120, 60));
    painter.drawEllipse(QRectF(-120, 200, 460, 240));
    painter.setBrush(QColor(20, 90, 50));
    painter.drawEllipse(QRectF(200, 230, 420, 200));
    QConicalGradient rad(390, 90, 0);
    for (int i = 0; i <= 6; ++i)
        rad.setColorAt(i / 6.0, QColor::fromHsv((i * 60) % 360, 255, 255));
    painter.setBrush(rad);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(QPointF(390, 90), 62, 62);
    QFont schrift(QStringLiteral("DejaVu Sans"), 26, QFont::Bold);
    painter.setFont(schrift);
    painter.setPen(Qt::white);
    painter.drawText(QRect(0, 262, 480, 50), Qt::AlignCenter, QStringLiteral("Orvak's Grafik"));
    return bild;
}

TEST(OgfArtifactTest, SampleInBothVersionsReadBackAndAsGif)
{
    RegisterPictureFormats();
    const QImage beispiel = OgfBeispiel();
    QByteArray v2, v1, gif;
    {
        TOGFImage ogf;
        ogf.SetImage(beispiel);
        QBuffer buffer(&v2);
        buffer.open(QIODevice::WriteOnly);
        ogf.SaveToStream(buffer);
        ogf.SetVersion(1);
        QBuffer alt(&v1);
        alt.open(QIODevice::WriteOnly);
        ogf.SaveToStream(alt);
    }
    EXPECT_EQ(uint8_t(v2[0]), 2);
    EXPECT_EQ(uint8_t(v1[0]), 1);
    // Read back through Qt's reader by content, as any loader of the program does.
    QBuffer zurueck(&v2);
    zurueck.open(QIODevice::ReadOnly);
    QImageReader reader(&zurueck);
    EXPECT_EQ(reader.format(), "ogf");
    const QImage gelesen = reader.read();
    EXPECT_EQ(gelesen.convertToFormat(QImage::Format_RGB32), beispiel);

    const QImage farben256 = beispiel.convertToFormat(QImage::Format_Indexed8);
    ASSERT_LE(farben256.colorCount(), 256);
    {
        TGifImage bildGif;
        bildGif.SetImage(farben256);
        QBuffer buffer(&gif);
        buffer.open(QIODevice::WriteOnly);
        bildGif.SaveToStream(buffer);
    }
    // Qt's own GIF reader, not the drawing layer's, checks the file.
    EXPECT_EQ(QImage::fromData(gif, "GIF").convertToFormat(QImage::Format_RGB32),
              farben256.convertToFormat(QImage::Format_RGB32));

    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    const QString ogfFolder = folder + QStringLiteral("/ogf");
    ASSERT_TRUE(QDir().mkpath(ogfFolder));
    const auto schreibe = [&](const QString &Name, const QByteArray &Bytes) {
        QFile datei(ogfFolder + QLatin1Char('/') + Name);
        ASSERT_TRUE(datei.open(QIODevice::WriteOnly));
        ASSERT_EQ(datei.write(Bytes), Bytes.size());
    };
    ASSERT_TRUE(beispiel.save(ogfFolder + QStringLiteral("/sample.png")));
    schreibe(QStringLiteral("sample.ogf"), v2);
    schreibe(QStringLiteral("sample-v1.ogf"), v1);
    // The round trip from the file on disk, named as the program names it.
    const QImage vonDatei(ogfFolder + QStringLiteral("/sample.ogf"));
    EXPECT_EQ(vonDatei.convertToFormat(QImage::Format_RGB32), beispiel);
    ASSERT_TRUE(vonDatei.save(ogfFolder + QStringLiteral("/sample-roundtrip.png")));
    ASSERT_TRUE(farben256.save(ogfFolder + QStringLiteral("/sample-256.png")));
    schreibe(QStringLiteral("sample.gif"), gif);
}

} // namespace
} // namespace opv
