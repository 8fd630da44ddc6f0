// The whole catalogue as text (every kind, and the adjustable ones after a change of values) and
// as a numbered sheet of the single-outline kinds, for a reader to check against the tables.
#include "shapes/catalogue/ShapeCatalogue.h"

#include "../ShapeTestSupport.h"
#include "CatalogueTextSupport.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Matrix.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTextStream>

#include <memory>

#include <gtest/gtest.h>

namespace opv {
namespace {

// The adjustable kinds the text lists a second time, as 1000 + kind.
std::vector<int32_t> ChangedKinds()
{
    // Three runs of kinds, 17 + 13 + 4 = 34 in all; their order here is the order of the second
    // half of the text.
    std::vector<int32_t> kinds;
    for (int32_t kind = 2; kind <= 18; ++kind)
        kinds.push_back(kind);
    for (int32_t kind = 113; kind <= 125; ++kind)
        kinds.push_back(kind);
    for (int32_t kind = 143; kind <= 146; ++kind)
        kinds.push_back(kind);
    return kinds;
}

TEST(ShapeCatalogueArtifactTest, ArtifactCatalogueText)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    test::EnsureCatalogue();
    QFile file(QDir(folder).filePath(QStringLiteral("shape-catalogue.txt")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text));
    // Declared after file, so it is destroyed first and flushes its buffer while the file still
    // exists.
    QTextStream out(&file);
    for (int32_t kind = 1; kind < esfMaxForm; ++kind)
        for (const QString &line : test::CatalogueLines(TGPExtPolygons(kind), kind))
            out << line << '\n';
    for (int32_t kind : ChangedKinds())
        for (const QString &line : test::CatalogueLines(*test::ChangedShape(kind), 1000 + kind))
            out << line << '\n';
}

// The word warped into a shape, laid over the whole output rectangle as the shape field lays its
// text.
void DrawWarpedText(TGPGraphics &graphics, const TGPExtPolygons &shape, const TGPRectF &out)
{
    static TGPFontFamily family(QStringLiteral("Liberation Sans"));
    TGPGraphicsPath text;
    text.AddString(QStringLiteral("Text"), -1, &family, FontStyleBold, 40,
                   TGPRectF {0, 0, 400, 100}, nullptr);
    TGPRectF bounds;
    text.GetBounds(bounds);
    // Text without extent would make the scaling below divide by zero.
    if (bounds.Width <= 0 || bounds.Height <= 0)
        return;
    // A point meets these steps from the last to the first: the text's top left corner goes to the
    // origin, then the size is fitted, then the result moves to out. A word 136 wide in a field 68
    // wide is scaled by 0.5. Swapping the calls would scale the offsets too.
    TGPMatrix fit;
    fit.Translate(out.X, out.Y);
    fit.Scale(out.Width / bounds.Width, out.Height / bounds.Height);
    fit.Translate(-bounds.X, -bounds.Y);
    text.Transform(&fit);
    TGPGraphicsPath warped;
    if (!shape.DeformPath(out, &text, &warped))
        return;
    // Partly transparent, so the shape's fill shows through the word.
    TGPSolidBrush brush(0xA0404040);
    graphics.FillPath(&brush, &warped);
}

void DrawInnerRect(TGPGraphics &graphics, const TGPExtPolygon &outline, const TGPRectF &out)
{
    const TGPRectF r = outline.GetInnerRect(out);
    const TGPPointF corners[4] = {GpPt(r.X, r.Y), GpPt(r.X + r.Width, r.Y),
                                  GpPt(r.X + r.Width, r.Y + r.Height), GpPt(r.X, r.Y + r.Height)};
    TGPGraphicsPath frame;
    frame.AddPolygon(corners, 4);
    TGPPen dashed(0xFF000000, 1);
    dashed.SetDashStyle(DashStyleDash);
    graphics.DrawPath(&dashed, &frame);
}

void DrawSideLists(TGPGraphics &graphics, const TGPExtPolygon &outline, const TGPRectF &out)
{
    struct TSide
    {
        std::unique_ptr<TGPGraphicsPath> Path;
        ARGB Color;
    };
    // Top is red, right green, bottom blue and left orange. A corner part that stands in two lists
    // is drawn twice and shows the later colour, so the rounded rectangle's top right arc ends up
    // green.
    TSide sides[] = {
        {outline.GetTLPath(out), 0xFFE00000},
        {outline.GetRLPath(out), 0xFF00A000},
        {outline.GetBLPath(out), 0xFF0000E0},
        {outline.GetLLPath(out), 0xFFFF8C00},
    };
    for (const TSide &side : sides) {
        // A side may have no parts, such as the top of esfRectHKoncav, and then there is nothing
        // to draw.
        if (!side.Path || side.Path->GetPointCount() == 0)
            continue;
        TGPPen pen(side.Color, 2.5f);
        graphics.DrawPath(&pen, side.Path.get());
    }
}

// One cell per kind, filled by the alternate rule, with its warped text, inner rectangle and side
// lists; the kinds not built yet show as plain rectangles.
void WriteCatalogueSheet(int32_t firstKind, int32_t lastKind, const QString &fileName)
{
    constexpr int Columns = 16, Cell = 96, Margin = 14;
    const int32_t count = lastKind - firstKind + 1;
    // The row count is rounded up: 217 kinds need (217 + 15) / 16 = 14 rows, which makes a sheet
    // of 1536 by 1344 pixels.
    QImage sheet(Columns * Cell, (count + Columns - 1) / Columns * Cell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(11);
    painter.setFont(font);
    // The surface gives back the painter's state before the painter ends.
    auto graphicsOwner = std::make_unique<TGPGraphics>(&painter);
    TGPGraphics &graphics = *graphicsOwner;
    graphics.SetSmoothingMode(SmoothingModeAntiAlias);
    TGPSolidBrush fill(0xFFB4E4E0);
    TGPPen outlinePen(0xFF206060, 1);
    for (int32_t kind = firstKind; kind <= lastKind; ++kind) {
        const int cell = kind - firstKind;
        // Cell 17 falls in column 1 of row 1, at (96, 96); the margin then leaves a field of 68 by
        // 68 starting at (110, 110).
        const float x = float((cell % Columns) * Cell), y = float((cell / Columns) * Cell);
        const TGPRectF out {x + Margin, y + Margin, Cell - 2 * Margin, Cell - 2 * Margin};
        const TGPExtPolygons shape(kind);
        // The order decides what stays visible: the fill lies lowest, the word over it, then the
        // outline, and the inner rectangle and side lists on top.
        shape.Fill(&graphics, &fill, out);
        if (shape.CanDeform())
            DrawWarpedText(graphics, shape, out);
        shape.Draw(&graphics, &outlinePen, out);
        for (int32_t i = 0; i < shape.Count(); ++i) {
            DrawInnerRect(graphics, *shape.Polygon(i), out);
            DrawSideLists(graphics, *shape.Polygon(i), out);
        }
        // Frame and number go through the painter directly, so each sets its own pen first.
        painter.setPen(QColor(90, 90, 90));
        painter.drawRect(QRectF(x, y, Cell - 1, Cell - 1));
        painter.setPen(Qt::black);
        // The number's box ends at y + 13, just above the field that starts at y + 14.
        painter.drawText(QRectF(x + 3, y + 1, Cell - 6, 12), Qt::AlignLeft | Qt::AlignTop,
                         QString::number(kind));
    }
    graphicsOwner.reset();
    painter.end();
    // ASSERT_TRUE returns from this function only, so a first sheet that cannot be saved does not
    // keep the caller from making the second.
    ASSERT_TRUE(sheet.save(QDir(test::ArtifactsFolder()).filePath(fileName)));
}

TEST(ShapeCatalogueArtifactTest, ArtifactCatalogueSheet)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    test::EnsureCatalogue();
    // The ranges meet at 217 and 218, so no kind between 1 and 438 is left out. They are fixed
    // numbers, unlike the text's loop, which runs up to esfMaxForm.
    WriteCatalogueSheet(1, 217, QStringLiteral("shapes-catalogue-1.png"));
    WriteCatalogueSheet(218, 438, QStringLiteral("shapes-catalogue-2.png"));
}

} // namespace
} // namespace opv
