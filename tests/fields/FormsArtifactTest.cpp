// The 23 form types side by side, written as a picture to look at (make artifacts).
#include "fields/FeldForm.h"

#include "graphics/GdiPStuff_Graphics.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

constexpr int ZellBreite = 400;
constexpr int ZellHoehe = 300;
constexpr int ProZeile = 6;

// Every type by ordinal as a 400 x 300 field of default values, a pixel per unit, six to a row
// without gaps, filled black without outline or text.
QImage FormsSheet()
{
    const int zeilen = (FormTypeAnzahl + ProZeile - 1) / ProZeile;
    QImage image(ZellBreite * ProZeile, ZellHoehe * zeilen, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, true);
    for (int typ = 0; typ < FormTypeAnzahl; ++typ) {
        TFeldForm feld(nullptr, nullptr, 0, 0);
        feld.FFormType = TFormType(typ);
        feld.FDoOuterFill = false;
        feld.InnerFill().Reset(ARGB(0xFF000000u), true);
        const GraphicsState state = graphics.Save();
        graphics.TranslateTransform(float((typ % ProZeile) * ZellBreite + ZellBreite / 2),
                                    float((typ / ProZeile) * ZellHoehe + ZellHoehe / 2));
        feld.PaintForm(&graphics, TGPRectF {-ZellBreite / 2.0f, -ZellHoehe / 2.0f,
                                            float(ZellBreite), float(ZellHoehe)});
        graphics.Restore(state);
    }
    return image;
}

TEST(FormsArtifact, TheTypesByOrdinal)
{
    const QImage image = FormsSheet();
    ASSERT_EQ(image.size(), QSize(2400, 1200));
    const auto zelle = [&image](int typ, int x, int y) {
        return qGray(image.pixel((typ % ProZeile) * ZellBreite + x, (typ / ProZeile) * ZellHoehe + y));
    };
    // Each cell holds its own type: a corner filled only by the rectangle and the panels, the
    // centre left open only by the pentagram, the stripe and the 3D star.
    for (int typ = 0; typ < FormTypeAnzahl; ++typ) {
        const bool eckeVoll = typ == ftRechteck || typ == ftErhTafel || typ == ftVertTafel;
        EXPECT_EQ(zelle(typ, 3, 3) < 60, eckeVoll) << typ;
        const bool mitteLeer = typ == ftStern || typ == ftDiagStreifen || typ == ftStern3D;
        EXPECT_EQ(zelle(typ, 200, 150) > 200, mitteLeer) << typ;
    }
    // The cell after the last type stays empty.
    EXPECT_GT(zelle(FormTypeAnzahl, 200, 150), 250);
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        return;
    ASSERT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("forms.png"))));
}

} // namespace
} // namespace opv
