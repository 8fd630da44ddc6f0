// The line patterns on line fields of the three kinds, written as a picture to look at (make
// artifacts): a row per kind (horizontal line, vertical line, frame), a column per pattern shape
// in their order, each field 300 by 300 units painted a pixel per unit.
#include "fields/FeldLinie.h"

#include "ShapeFieldsTestSupport.h"
#include "support/Colours.h"
#include "support/ImagePixels.h"
#include "support/TestEnvironment.h"

#include <QDir>

#include <gtest/gtest.h>

namespace opv {
namespace linienmuster_artifact {

constexpr int Zelle = 300;

QImage Muster(TLinienType Typ, TMusterType Muster)
{
    TFeldLinie linie(nullptr, nullptr, 0, 0);
    test::Place(linie, Zelle - 40, Zelle - 40);
    linie.FLinienType = Typ;
    linie.FDicke = 40;
    linie.FMuster = Muster != mtKeins;
    linie.FMusterType = Muster;
    linie.FMDicke = 80;
    linie.FMLaenge = 150;
    linie.FMAbstand = 60;
    linie.FHFuellung = TColorInfo {0x4F2F1F, 255, 0xE0C8A0, 255, bfHorz, true};
    linie.FMFuellung = TColorInfo {0x00D7FF, 255, 0x0080FF, 255, bfVert, true};
    QImage feld = test::Painted(linie, Zelle - 40, Zelle - 40);
    QImage zelle(Zelle, Zelle, QImage::Format_ARGB32_Premultiplied);
    zelle.fill(Qt::white);
    QPainter(&zelle).drawImage(20, 20, feld);
    return zelle;
}

TEST(LinePatternsArtifactTest, EveryKindWithEveryPatternShape)
{
    QImage bild(Zelle * 7, Zelle * 3, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::white);
    {
        QPainter painter(&bild);
        int zeile = 0;
        for (TLinienType typ : {ltHLinie, ltVLinie, ltRahmen}) {
            for (int muster = mtKeins; muster <= mtSchraeg2; ++muster)
                painter.drawImage(muster * Zelle, zeile * Zelle, Muster(typ, TMusterType(muster)));
            ++zeile;
        }
    }
    // Every cell shows its line: the middle of the lines and the frame's left side.
    for (int muster = mtKeins; muster <= mtSchraeg2; ++muster) {
        const int x = muster * Zelle;
        EXPECT_NE(bild.pixel(x + Zelle / 2, Zelle / 2), test::White) << muster;
        EXPECT_NE(bild.pixel(x + Zelle / 2, Zelle + Zelle / 2), test::White) << muster;
        EXPECT_NE(bild.pixel(x + 25, 2 * Zelle + Zelle / 2), test::White) << muster;
        EXPECT_EQ(bild.pixel(x + Zelle / 2, 2 * Zelle + Zelle / 2), test::White) << muster;
    }
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(bild.save(QDir(folder).filePath(QStringLiteral("line-patterns.png"))));
}

} // namespace linienmuster_artifact
} // namespace opv
