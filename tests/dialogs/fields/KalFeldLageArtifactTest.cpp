// The placement grid alone as the frame paints it: 240 x 160 pixels, a cell of 300 x 100 in
// 3 x 2 units, grid on, columns 1 to 2 of row 1 selected (make artifacts).
#include "dialogs/fields/OPV_Frame_KalFeldLage.h"

#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPalette>

#include <gtest/gtest.h>

namespace opv {
namespace {

TEST(KalFeldLageArtifact, ThePlacementGrid)
{
    TFraKalFeldLage frame;
    frame.OnGetGroesse = [](QObject *, float &Breite, float &Hoehe) {
        Breite = 300;
        Hoehe = 100;
    };
    frame.UpdateInfos(3, 2, false);
    frame.SetEinhSelected(TRect {1, 1, 2, 1});
    QImage bild(240, 160, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::red);
    {
        QPainter painter(&bild);
        frame.PaintGitter(painter, bild.rect());
    }
    const QRgb markiert = QPalette().color(QPalette::Active, QPalette::Highlight).rgb();
    EXPECT_EQ(bild.pixel(120, 100), markiert);
    EXPECT_EQ(bild.pixel(200, 100), markiert);
    EXPECT_EQ(bild.pixel(40, 100), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(120, 20), qRgb(255, 255, 255));
    EXPECT_EQ(bild.pixel(80, 60), qRgb(128, 128, 128));
    EXPECT_EQ(bild.pixel(0, 80), qRgb(0, 0, 0));
    EXPECT_EQ(bild.pixel(239, 80), qRgb(0, 0, 0));

    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(bild.save(QDir(folder).filePath(QStringLiteral("calendar-placement-grid.png"))));
}

} // namespace
} // namespace opv
