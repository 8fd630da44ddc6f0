// Three edit boxes side by side: a shape with its handles, a curve part in point editing with
// its control points, and the preview of a drag of the top-left handle.
#include "shapes/GdiPExtDraw.h"

#include "PointEditorSupport.h"
#include "ShapeTestSupport.h"
#include "support/MouseEvents.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace opv;
using namespace opv::test;

namespace {

// A dark page: the work layer is combined by XOR, so its white marks and red preview show as
// such only on black.
constexpr QRgb Page = 0xFF202020;
const QSize Area(300, 240);

// Maps the unit-square outlines of a catalogue shape into Target of the work area.
void PlaceShape(TGPExtPolygons &Shape, const TGPRectF &Target)
{
    for (int32_t i = 0; i < Shape.Count(); ++i) {
        TGPExtPolygon *outline = Shape.Polygon(i);
        for (int32_t k = 0; k < outline->PartCount(); ++k)
            outline->Part(k)->MoveAndSize(0, 0, Target.X, Target.Y, Target.Width, Target.Height);
        outline->RebuildPath(Shape.Scale());
    }
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90;
}

bool IsLight(QRgb pixel)
{
    return qRed(pixel) > 180 && qGreen(pixel) > 180 && qBlue(pixel) > 180;
}

} // namespace

TEST(PointEditorArtifact, ThreeEditBoxes)
{
    EnsureCatalogue();
    const QString folder = ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";

    // 1: a star, whole shape selected, its handles around it.
    EditorFixture star(TGPRectF {}, Page);
    star.shape.Add(esfStern05);
    PlaceShape(star.shape, TGPRectF {60, 40, 180, 160});
    ASSERT_EQ(star.shape.SelMode(), esmSelAll);
    star.Box().RepaintAll();
    const QImage first = star.Box().Composition().copy(QRect(QPoint(0, 0), Area));
    // Handle 1 is a white square 10 pixels up and left of the star's bounds.
    const TGPRectF bounds = star.shape.EditBounds();
    EXPECT_TRUE(IsLight(first.pixel(qRound(bounds.X - 6.5f), qRound(bounds.Y - 6.5f))));
    EXPECT_EQ(first.pixel(5, 5), Page);

    // 2: the top edge of a rectangle made a curve through three more points, in point editing.
    EditorFixture curve(TGPRectF {50, 80, 200, 120}, Page);
    MoveTo(curve.Surface(), QPoint(150, 80));
    QTest::mouseClick(&curve.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    MoveTo(curve.Surface(), QPoint(150, 80));
    QTest::mouseClick(&curve.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    ASSERT_EQ(curve.shape.SelMode(), esmSelEdit);
    curve.shape.ChangeCurrentPartTo(pptCurve);
    TGPExtPolygon *outline = curve.shape.Current();
    outline->AddCurvePoint(100, 45, 0, 1);
    outline->AddCurvePoint(150, 95, 0, 2);
    outline->AddCurvePoint(200, 45, 0, 3);
    MoveTo(curve.Surface(), QPoint(280, 220));
    curve.Box().RepaintAll();
    const QImage second = curve.Box().Composition().copy(QRect(QPoint(0, 0), Area));
    // The circle of the control point at (150, 95) is filled white.
    EXPECT_TRUE(IsLight(second.pixel(150, 95)));

    // 3: the top-left handle of a selected outline dragged by (-40, -30): the red preview.
    EditorFixture size(TGPRectF {90, 80, 120, 90}, Page);
    MoveTo(size.Surface(), QPoint(150, 80));
    QTest::mouseClick(&size.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 80));
    ASSERT_EQ(size.shape.SelMode(), esmSelOne);
    MoveTo(size.Surface(), QPoint(83, 73));
    QTest::mousePress(&size.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(83, 73));
    QTest::mouseMove(&size.Surface(), QPoint(43, 43));
    const QImage third = size.Box().Composition().copy(QRect(QPoint(0, 0), Area));
    QTest::mouseRelease(&size.Surface(), Qt::LeftButton, Qt::NoModifier, QPoint(43, 43));
    // Both directions by 4/3 about the bottom-right corner: the preview's top edge at y = 50.
    EXPECT_TRUE(IsRed(third.pixel(70, 50)));
    EXPECT_TRUE(IsRed(third.pixel(50, 100)));

    QImage sheet(Area.width() * 3 + 20, Area.height(), QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    int32_t x = 0;
    for (const QImage *box : {&first, &second, &third}) {
        painter.drawImage(x, 0, *box);
        x += Area.width() + 10;
    }
    painter.end();
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("point-editor.png"))));
}
