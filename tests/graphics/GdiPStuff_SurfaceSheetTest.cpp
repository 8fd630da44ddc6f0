/*
 * Draws one sheet of samples (rotated, circular and mixed-font text, legends, shapes, dash styles,
 * pictures) and saves it as surface-sheet.png in the artifacts folder, or skips when no folder is
 * set. All drawing goes through a single TMyGraphics laid over a QPainter on a QImage, with
 * coordinates in tenths of a millimetre. Each captioned section has fixed coordinates of its own,
 * so moving or enlarging one means checking its neighbours. The graphics object must go first,
 * then the painter must end, and only then is the image saved.
 */
#include "graphics/GdiPStuff_Graphics.h"

#include "graphics/GdiPStuff_Hatch.h"
#include "graphics/GdiPStuff_Pen.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Image.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

using namespace opv;

namespace {

constexpr float SheetWidth = 2100; // tenths of a millimetre
constexpr float SheetHeight = 1480;
constexpr double Dpi = 150;

// A small photo-like picture: a colour gradient on a near-white ground, so that keying takes
// the ground out and grey turns the colours.
std::unique_ptr<TGPBitmap> SamplePicture()
{
    // The size has the same 3:2 proportions as the 360 x 240 rectangles the sheet draws it into,
    // so it is enlarged three times without distortion.
    QImage picture(120, 80, QImage::Format_ARGB32);
    picture.fill(qRgb(250, 250, 250));
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The gradient is laid out over the full picture width, 0 to 120. The ellipse covers only 10
    // to 110, so the end colours are not quite reached.
    QLinearGradient gradient(0, 0, 120, 0);
    gradient.setColorAt(0, QColor(220, 40, 40));
    gradient.setColorAt(0.5, QColor(40, 160, 60));
    gradient.setColorAt(1, QColor(40, 80, 220));
    painter.setBrush(gradient);
    painter.setPen(Qt::NoPen);
    // Leaves a margin of 10 pixels left and right and 8 above and below, so the near-white ground
    // surrounds the ellipse on all sides.
    painter.drawEllipse(QRectF(10, 8, 100, 64));
    // The painter has to let go of the image before the bitmap is made from it.
    painter.end();
    return std::make_unique<TGPBitmap>(picture);
}

// Writes a section heading whose baseline, not its top, lies at y. CreateFont hands over a raw
// pointer, so the unique_ptr frees the font once the text is drawn.
void Caption(TMyGraphics &g, const QString &text, float x, float y)
{
    std::unique_ptr<TGPFont> font(g.CreateFont(QStringLiteral("Arial"), 8, true, false));
    g.DrawStringOnBaseline(text, font.get(), 0xFF404040u, x, y, StringAlignmentNear);
}

TEST(SurfaceArtifacts, SurfaceSheet)
{
    const QString folder = opv::test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts folder asked for";

    // 254 tenths of a millimetre make an inch: 2100 / 254 * 150 gives 1240 pixels and 1480 / 254 *
    // 150 gives 874, both cut down to whole pixels.
    const int width = int(SheetWidth / 254.0 * Dpi);
    const int height = int(SheetHeight / 254.0 * Dpi);
    QImage sheet(width, height, QImage::Format_ARGB32);
    // QImage keeps its resolution in dots per metre. 150 / 0.0254 is about 5905.5, which the added
    // 0.5 rounds to 5906, so the saved picture carries its true physical size.
    sheet.setDotsPerMeterX(int(Dpi / 0.0254 + 0.5));
    sheet.setDotsPerMeterY(int(Dpi / 0.0254 + 0.5));
    QPainter painter(&sheet);
    {
        // The inner block limits the life of g: it was given a pointer to the painter and must be
        // gone before painter.end() below.
        TMyGraphics g(&painter, true, false);
        // The painters' way to work in tenths of a millimetre at any resolution.
        g.SetFaktor(0.1f);
        g.SetPageScale(0.1f);

        TGPPen frame(0xFF808080u, 3);
        // Leaves 20 units, or 2 mm, free on each side: the frame runs from 20 to 2080 across and
        // from 20 to 1460 down.
        g.DrawRectangle(&frame, 20.0f, 20.0f, SheetWidth - 40, SheetHeight - 40);

        // Rotated and centred text.
        Caption(g, QStringLiteral("Gedreht und zentriert"), 60, 100);
        std::unique_ptr<TGPFont> text(g.CreateFont(QStringLiteral("Arial"), 12, false, false));
        const TGPRectF box {60, 130, 600, 200};
        g.DrawRectangle(&frame, box);
        g.DrawString(QStringLiteral("zentriert"), text.get(), 0xFF000000u, box,
                     StringAlignmentCenter, StringAlignmentCenter);
        // The boxes step to the right with the angle: -30 gives x = 60, 30 gives 210 and 90 gives
        // 360. They are 200 wide, so neighbouring boxes overlap by 50.
        for (float angle : {-30.0f, 30.0f, 90.0f}) {
            g.DrawRotateText(text.get(), 0xFF1F4E9Fu, QStringLiteral("%1°").arg(angle),
                             TGPRectF {60 + (angle + 30) * 2.5f, 350, 200, 200},
                             StringAlignmentCenter, StringAlignmentCenter, angle);
        }

        // Circular text.
        Caption(g, QStringLiteral("Kreistext"), 760, 100);
        TGPSolidBrush circleBrush(0xFF9F1F1Fu);
        const TGPRectF circle {760, 130, 420, 420};
        g.DrawEllipse(&frame, circle);
        g.DrawCircularText(text.get(), &circleBrush, circle, QStringLiteral("Rund um das Jahr"),
                           180, 360, StringAlignmentCenter, false, false, nullptr);

        // A mixed-font line.
        Caption(g, QStringLiteral("Gemischte Schriften"), 60, 640);
        std::unique_ptr<TGPFont> serif(
            g.CreateFont(QStringLiteral("Times New Roman"), 14, false, true));
        std::unique_ptr<TGPFont> mono(g.CreateFont(QStringLiteral("Courier New"), 11, true, false));
        // Texts, fonts and colours are parallel lists, one entry of each per piece. Their lengths
        // must agree, or nothing is drawn. The trailing blanks in the texts form the gaps between
        // the pieces.
        g.DrawMultiFontText(
            TGPRectF {60, 660, 1100, 100},
            {QStringLiteral("Montag "), QStringLiteral("1. Januar "), QStringLiteral("Neujahr")},
            {text.get(), serif.get(), mono.get()}, {0xFF000000u, 0xFFC00000u, 0xFF006000u},
            StringAlignmentNear, StringAlignmentCenter);

        // A colour legend and a hatched legend.
        Caption(g, QStringLiteral("Legenden"), 1260, 100);
        std::unique_ptr<TGPFont> small(g.CreateFont(QStringLiteral("Arial"), 9, false, false));
        g.DrawMultiColorText(small.get(), 0xFF000000u, TGPRectF {1260, 130, 780, 150},
                             {QStringLiteral("Ferien"), QStringLiteral("Feiertage"),
                              QStringLiteral("Geburtstage"), QStringLiteral("Termine")},
                             {0xFFFFD700u, 0xFFE04040u, 0xFF40A040u, 0xFF4060E0u},
                             StringAlignmentNear, StringAlignmentNear, true, nullptr);
        // The hatched overload takes one style per text after the colours. The -1 before the last
        // two arguments asks for no forced line break.
        g.DrawMultiColorText(
            small.get(), 0xFF000000u, TGPRectF {1260, 300, 780, 150},
            {QStringLiteral("Schule"), QStringLiteral("Urlaub"), QStringLiteral("Messe")},
            {0xFF2050A0u, 0xFFA05020u, 0xFF208040u},
            {HatchStyleForwardDiagonal, HatchStyleCross, HatchStyleDottedGrid}, StringAlignmentNear,
            StringAlignmentNear, -1, true, nullptr);

        // Rounded shapes and hatch fills.
        Caption(g, QStringLiteral("Runde Formen"), 1260, 500);
        TGPPen outline(0xFF203060u, 6);
        TGPSolidBrush pale(0xFFDDE6F5u);
        g.FillRoundedRect(&pale, 1260.0f, 520.0f, 240.0f, 160.0f, 30.0f, 30.0f);
        g.DrawRoundedRect(&outline, 1260.0f, 520.0f, 240.0f, 160.0f, 30.0f, 30.0f);
        TGPGraphicsPath2 shapes;
        shapes.AddOctagon(1530, 520, 160, 160);
        shapes.AddOval(1720, 520, 300, 160);
        FillPathHatchInfo(&g, &shapes, TGPHatchInfo(), false, false);
        g.DrawPath(&outline, &shapes);
        TGPGraphicsPath2 barrel;
        barrel.AddTon(1260, 700, 300, 120);
        FillPathHatch(&g, &barrel, HatchStyleDiagonalCross, 0xFF804000u, 0xFFFFF0D0u, true, false);
        g.DrawPath(&outline, &barrel);
        // Built at the origin and drawn where it belongs.
        TGPGraphicsPath2 tall;
        tall.AddTon(0, 0, 100, 240);
        g.DrawPath(&outline, &tall, TGPPointF {1600, 700});

        // Every extended dash style, plain and inverse.
        Caption(g, QStringLiteral("Strichstile"), 60, 800);
        std::unique_ptr<TGPFont> tiny(g.CreateFont(QStringLiteral("Arial"), 6, false, false));
        for (int style = 0; style < ExtDashStyleCount; ++style) {
            // Each style takes a row 34 units high. Style 0 lies at 830 and style 18 would lie at
            // 1442, the last row above the frame's lower edge at 1460.
            const float y = 830 + style * 34.0f;
            TGPExtPen pen(0xFF000000u, 8);
            pen.SetExtDashStyle(TExtDashStyle(style));
            g.DrawLine(&pen, 200.0f, y, 700.0f, y);
            // The same style is drawn again in red in the right-hand column, level with the plain
            // line, so the two can be compared across a gap of 20.
            TGPExtPen inverse(0xFFB00000u, 8);
            inverse.SetExtDashStyle(TExtDashStyle(style));
            inverse.SetInverseDash(true);
            g.DrawLine(&inverse, 720.0f, y, 1220.0f, y);
            g.DrawStringOnBaseline(QString::number(style), tiny.get(), 0xFF000000u, 60, y + 8,
                                   StringAlignmentNear);
        }

        // A keyed and a greyed picture over the checkerboard.
        Caption(g, QStringLiteral("Bilder: freigestellt, grau"), 1260, 1000);
        const auto picture = SamplePicture();
        const TGPRectF keyed {1260, 1020, 360, 240};
        const TGPRectF greyed {1660, 1020, 360, 240};
        g.FillRectangle(SharedCheckerBrush(), keyed);
        g.DrawImage(picture.get(), keyed, true, false, false);
        g.DrawImage(picture.get(), greyed, false, true, false);
    }
    // Ends all painting on the image before it is saved and its pixels are read.
    painter.end();

    // mkpath also succeeds when the folder is already there, so repeated runs pass and overwrite
    // the earlier picture.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(sheet.save(QDir(folder).filePath(QStringLiteral("surface-sheet.png"))));
    // The sheet holds drawing, not just its white ground.
    EXPECT_NE(sheet.pixel(width / 2, height / 2), 0u);
}

} // namespace
