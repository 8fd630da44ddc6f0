// A picture of a day cell with grid lines and the dialog's handles, and a line of multi-colour
// cell texts, for looking at.
#include "calendar/TagRaster.h"
#include "calendar/ZellTexte.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "support/TestEnvironment.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

TEST(DayGridArtifact, GridLinesHandlesAndCellTexts)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR not set";
    QImage image(420, 330, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        TTagGitterLinien linien;
        // A box for the date in the top left corner, a dashed middle line and a bar at the foot.
        linien.VLinie(1).LineStyle = TLineStyle(0xFF0000C0, 2.0f, edsSolid, true);
        linien.VLinie(1).EndeIdx = 2;
        linien.HLinie(1).LineStyle = TLineStyle(0xFF0000C0, 2.0f, edsSolid, true);
        linien.HLinie(1).EndeIdx = 2;
        linien.HLinie(3).LineStyle = TLineStyle(0xFF808080, 1.0f, edsDash33, true);
        linien.VLinie(4).LineStyle = TLineStyle(0xFFC00000, 1.0f, edsSolid, true);
        linien.VLinie(4).StartIdx = 5;
        const TGPRectF cell {40, 40, 210, 210};
        graphics.DrawRectangle(std::make_unique<TGPPen>(ARGB(0xFF000000), 1.0f).get(), cell);
        linien.CalcLinePos(cell, 7, 0, 0, 7);
        linien.PaintLines(graphics);
        linien.PaintHDreiecke(graphics, &linien.VLinie(1), true);
        linien.PaintVDreiecke(graphics, nullptr, false);

        TMultiTextInfos texte;
        const ARGB farben[3] = {0xFFE03030, 0xFF30A030, 0xFF3050E0};
        for (int i = 0; i < 4; ++i) {
            auto info = std::make_unique<TMultiTextInfo>(QStringLiteral("%1.5. ").arg(i + 3));
            info->AddText(QStringLiteral("{{m}} = Turnen / "), farben[i % 3], 53);
            info->AddText(QStringLiteral("{{m}} = Chor"), farben[(i + 1) % 3], i % 2 ? 53 : 5);
            texte.AddInfo(std::move(info));
        }
        TGPFont font(QStringLiteral("DejaVu Sans"), 10.0f, FontStyleRegular, UnitPixel);
        texte.DrawText(graphics, &font, 0xFF000000, TGPRectF {262, 40, 150, 210},
                       StringAlignmentCenter, StringAlignmentCenter, 0, nullptr);
    }
    ASSERT_TRUE(image.save(folder + QStringLiteral("/day-grid-lines.png")));
}

} // namespace
} // namespace opv
