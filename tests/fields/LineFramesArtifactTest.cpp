// Line frames written as pictures to look at (make artifacts): the seventeen corner icons of the
// property panel's corner list, and a default line frame round its picture at 254 dpi.
#include "fields/FeldRahmen.h"

#include "ShapeFieldsTestSupport.h"
#include "pictures/OPV_Bilder.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cstdlib>

namespace opv {
namespace linienrahmen_artifact {

const char *const EckNamen[]
    = {"Eckig",         "Schraeg",       "Rund",         "KonkavEcke1",  "KonkavRund1",
       "KonkavRund2",   "KonkavEcke2",   "KonkavRund3",  "KonkavEcke3",  "KonkavRund4",
       "KonkavKreis90", "KonvexQuadrat", "KonvexKreis1", "KonvexKreis2", "KonvexKreis90",
       "KonkavRund5",   "KonkavRund6"};

// Each icon as the corner list draws it (an item 26 pixels high, the square shrunk by one),
// enlarged six times so that its pixels show, with the kind's name below.
TEST(LineFramesArtifact, TheSeventeenCornerIcons)
{
    constexpr int Item = 26;
    constexpr int Mal = 6;
    constexpr int Zelle = Item * Mal + 20;
    constexpr int Spalten = 6;
    QImage blatt(Spalten * Zelle, 3 * (Zelle + 24), QImage::Format_RGB32);
    blatt.fill(Qt::white);
    QPainter painter(&blatt);
    QFont schrift(QStringLiteral("DejaVu Sans"));
    schrift.setPixelSize(14);
    painter.setFont(schrift);
    for (int32_t typ = rltEckig; typ <= rltKonkavRund6; ++typ) {
        QImage item(Item, Item, QImage::Format_RGB32);
        item.fill(QColor(250, 250, 250));
        {
            QPainter canvas(&item);
            canvas.setPen(QPen(Qt::black, 1));
            DrawEcke(canvas, QRect(1, 1, Item - 2, Item - 2), typ);
        }
        int dunkel = 0;
        for (int y = 0; y < Item; ++y)
            for (int x = 0; x < Item; ++x)
                dunkel += qGray(item.pixel(x, y)) < 128 ? 1 : 0;
        EXPECT_GT(dunkel, 10) << EckNamen[typ];
        const int x = (typ % Spalten) * Zelle + 10;
        const int y = (typ / Spalten) * (Zelle + 24) + 10;
        painter.drawImage(QRect(x, y, Item * Mal, Item * Mal), item);
        painter.setPen(QColor(200, 200, 200));
        painter.drawRect(QRect(x - 1, y - 1, Item * Mal + 1, Item * Mal + 1));
        painter.setPen(Qt::black);
        painter.drawText(QRect(x, y + Item * Mal + 2, Item * Mal, 20), Qt::AlignCenter,
                         QString::fromLatin1(EckNamen[typ]));
    }
    painter.end();
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(blatt.save(QDir(folder).filePath(QStringLiteral("frame-corner-icons.png"))));
}

// A line frame with every value at its default, 100 by 60 mm, round its picture; painted at
// 254 dpi, a pixel per tenth of a millimetre, as output paints it.
TEST(LineFramesArtifact, ADefaultLineFrameRoundItsPicture)
{
    test::TFlaechenLayoutScope layout;
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    test::Place(rahmen, 1000, 600);
    rahmen.SetZeigeBild(true);
    ASSERT_TRUE(rahmen.Bild().LoadBitmap(test::Landschaft()));
    const QImage bild = test::Painted(rahmen, 1000, 600, true, true);

    // Blue 0.2 mm, red 0.4 mm, blue 0.2 mm, each 0.5 mm apart, on the picture, which reaches
    // under the lines to the outer one.
    const auto nah = [](QRgb ist, QRgb soll) {
        return std::abs(qRed(ist) - qRed(soll)) <= 8 && std::abs(qGreen(ist) - qGreen(soll)) <= 8
            && std::abs(qBlue(ist) - qBlue(soll)) <= 8;
    };
    for (const QPoint p : {QPoint(1, 300), QPoint(999, 300), QPoint(500, 1), QPoint(500, 599),
                           QPoint(17, 300), QPoint(983, 300)})
        EXPECT_TRUE(nah(bild.pixel(p), 0xFF0000FFu)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(9, 300), QPoint(991, 300), QPoint(500, 9), QPoint(500, 591)})
        EXPECT_TRUE(nah(bild.pixel(p), 0xFFFF0000u)) << p.x() << "," << p.y();
    for (const QPoint p : {QPoint(4, 100), QPoint(500, 12), QPoint(500, 100), QPoint(30, 30)})
        EXPECT_FALSE(nah(bild.pixel(p), 0xFFFFFFFFu)) << "picture at " << p.x() << "," << p.y();
    EXPECT_FLOAT_EQ(rahmen.InnerRect().Width, 954);
    EXPECT_FLOAT_EQ(rahmen.InnerRect().Height, 554);

    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(QDir(folder).filePath(QStringLiteral("frame-lines-default.png"))));
}

} // namespace linienrahmen_artifact
} // namespace opv
