// The later drawn families one sheet each, in cells large enough to judge a drawing by eye: the
// outline filled, its part ends marked (the start larger), the inner rectangle dashed and the side
// lists coloured (the catalogue sheet shows the warped text).
#include "../ShapeTestSupport.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QFont>
#include <QImage>
#include <QPainter>

#include <memory>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace opv {
namespace {

// Paints one kind into the cell whose top left corner is (X, Y), in layers: fill, side lists,
// outline, inner rectangle, part marks, number. The order matters, as a later layer covers an
// earlier one: the thin outline stays visible over the wide side strokes. Side lists, inner
// rectangle and marks come from the first outline alone, while Fill and Draw get the whole shape.
void DrawFamilyCell(
    TGPGraphics &Graphics, QPainter &Painter, int32_t Kind, float X, float Y, int Cell)
{
    // With a cell of 240 the unit square maps to 196 by 196 pixels. The margin leaves room for the
    // kind number and for half of the widest side stroke, 4.5 pixels.
    constexpr float Margin = 22;
    const TGPRectF out {X + Margin, Y + Margin, Cell - 2 * Margin, Cell - 2 * Margin};
    const TGPExtPolygons shape(Kind);
    const TGPExtPolygon &outline = *shape.Polygon(0);
    TGPSolidBrush fill(0xFFE8D8B0);
    shape.Fill(&Graphics, &fill, out);
    // Top red, right green, bottom blue, left orange, each narrower than the one before, so a part
    // on two sides shows both.
    const std::pair<std::unique_ptr<TGPGraphicsPath>, ARGB> sides[4] = {
        {outline.GetTLPath(out), 0xFFE02020},
        {outline.GetRLPath(out), 0xFF20A020},
        {outline.GetBLPath(out), 0xFF2040E0},
        {outline.GetLLPath(out), 0xFFF08000},
    };
    float width = 9;
    for (const auto &[path, colour] : sides) {
        if (path && path->GetPointCount() > 0) {
            TGPPen pen(colour, width);
            Graphics.DrawPath(&pen, path.get());
        }
        // The width shrinks even when a side has no path, so each colour keeps its own width: 9,
        // 7, 5 and 3 from top to left.
        width -= 2;
    }
    TGPPen outlinePen(0xFF303030, 1.2f);
    shape.Draw(&Graphics, &outlinePen, out);
    if (outline.InnerRect().Width > 0) {
        TGPPen dashed(0xFF000000, 1);
        dashed.SetDashStyle(DashStyleDash);
        Graphics.DrawRectangle(&dashed, outline.GetInnerRect(out));
    }
    TGPSolidBrush endBrush(0xFFC00000);
    for (int32_t i = 0; i < outline.PartCount(); ++i) {
        // Part points are in the unit square, so they are scaled to the cell by hand: in the cell
        // at 0, an X of 0.5 lands at 22 + 0.5 * 196 = 120. The radius is taken off because
        // FillEllipse wants the corner of the bounding box.
        const TGPPointF p = outline.Part(i)->Ps();
        const float r = i == 0 ? 3.5f : 1.6f;
        Graphics.FillEllipse(&endBrush, out.X + p.X * out.Width - r, out.Y + p.Y * out.Height - r,
                             2 * r, 2 * r);
    }
    Painter.setPen(Qt::black);
    Painter.drawText(QRectF(X + 4, Y + 2, Cell - 8, 14), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(Kind));
}

// Returns void because ASSERT_TRUE needs it. A failed assertion leaves only this function, so the
// caller still goes on to the next sheet.
void WriteFamilySheet(const std::vector<int32_t> &Kinds, const QString &Name)
{
    constexpr int Cell = 240, Columns = 5;
    // Rounds up, so a partly filled last row gets its space: 11 kinds give 15 / 5 = 3 rows.
    const int rows = int(Kinds.size() + Columns - 1) / Columns;
    QImage sheet(Columns * Cell, rows * Cell, QImage::Format_RGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(12);
    painter.setFont(font);
    {
        // The inner block destroys the graphics object, which works on the painter, before the
        // painter is ended.
        TGPGraphics graphics(&painter);
        graphics.SetSmoothingMode(SmoothingModeAntiAlias);
        // Cells fill row by row: index 7 goes to column 2 of row 1, at (480, 240).
        for (size_t i = 0; i < Kinds.size(); ++i)
            DrawFamilyCell(graphics, painter, Kinds[i], float(int(i) % Columns * Cell),
                           float(int(i) / Columns * Cell), Cell);
    }
    // Painting must be finished before the image is saved.
    painter.end();
    QDir dir(test::ArtifactsFolder());
    ASSERT_TRUE(dir.mkpath(QStringLiteral("shapes")));
    ASSERT_TRUE(
        sheet.save(dir.filePath(QStringLiteral("shapes/") + Name + QStringLiteral(".png"))));
}

// Both ends are included, and every number between them is taken as a kind; First above Last gives
// an empty list.
std::vector<int32_t> KindRange(int32_t First, int32_t Last)
{
    std::vector<int32_t> kinds;
    for (int32_t kind = First; kind <= Last; ++kind)
        kinds.push_back(kind);
    return kinds;
}

TEST(CatalogueFamiliesArtifactTest, ArtifactFamilySheets)
{
    if (test::ArtifactsFolder().isEmpty())
        GTEST_SKIP() << "OPV_ARTIFACTS_DIR is not set";
    // Must precede the first sheet, since the cells build their shapes from the kind number alone.
    test::EnsureCatalogue();
    WriteFamilySheet(KindRange(esfFaecher, esfFlugzeug1L), QStringLiteral("pictorial-symbols"));
    WriteFamilySheet(KindRange(esfKreuz2, esfPfeil03OL), QStringLiteral("eight-direction-arrows"));
    WriteFamilySheet(KindRange(esfCancel, esfBanner03), QStringLiteral("marks-badges-banners"));
    WriteFamilySheet(KindRange(esfStern101, esfStern117), QStringLiteral("stars-101-to-117"));
    WriteFamilySheet({esfBlume02, esfBlume03, esfBlume04, esfBlume07, esfBlume09, esfBlume10,
                      esfBlume12, esfBlume13},
                     QStringLiteral("flowers"));
    WriteFamilySheet(KindRange(esfSprechBlase07, esfSprechBlase16),
                     QStringLiteral("speech-bubbles-07-to-16"));
    WriteFamilySheet(KindRange(esfKreuz03, esfSichelUnten), QStringLiteral("crosses-and-sickles"));
    WriteFamilySheet({esfGluehbirne, esfForm11, esfForm12, esfForm13, esfForm14, esfForm15,
                      esfForm16, esfForm17, esfBlaetter01, esfKerze01, esfSchild35},
                     QStringLiteral("bulb-forms-sprig-candle"));
}

} // namespace
} // namespace opv
