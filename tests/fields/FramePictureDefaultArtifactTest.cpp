#include "fields/FeldRahmen.h"

#include "ShapeFieldsTestSupport.h"
#include "pictures/OPV_Bilder.h"
#include "support/TestEnvironment.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace opv {
namespace bilderrahmen_artifact {

// A picture frame with every value at its default, 100 by 60 mm, round its picture; painted at
// 254 dpi, a pixel per tenth of a millimetre, as output paints it.
TEST(FramePictureDefaultArtifact, ADefaultPictureFrameRoundItsPicture)
{
    test::TFlaechenLayoutScope layout;
    TFeldRahmen rahmen(nullptr, nullptr, 0, 0);
    test::Place(rahmen, 1000, 600);
    rahmen.SetRahmenType(rtBild);
    rahmen.SetZeigeBild(true);
    ASSERT_TRUE(rahmen.Bild().LoadBitmap(test::Landschaft()));
    const QImage bild = test::Painted(rahmen, 1000, 600, true, true);

    // A silver band 5 mm wide, raised: lighter on the left and top, darker on the right and
    // bottom; the picture inside.
    const auto grau = [&](int x, int y) {
        return qRed(bild.pixel(x, y));
    };
    EXPECT_NEAR(grau(25, 300), 204, 3);
    EXPECT_NEAR(grau(500, 25), 208, 3);
    EXPECT_NEAR(grau(975, 300), 156, 3);
    EXPECT_NEAR(grau(500, 575), 144, 3);
    EXPECT_FLOAT_EQ(rahmen.InnerRect().Width, 900);
    EXPECT_FLOAT_EQ(rahmen.InnerRect().Height, 500);
    const QRgb innen = bild.pixel(500, 120);
    EXPECT_GT(qBlue(innen), qRed(innen) + 40) << "sky inside the frame";

    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    ASSERT_TRUE(bild.save(folder + QStringLiteral("/frame-picture-default.png")));
}

} // namespace bilderrahmen_artifact
} // namespace opv
