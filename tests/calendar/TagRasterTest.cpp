/*
 * Checks how the line sets of a day cell and of the week column place, draw, hit-test and store
 * their lines. The drawing tests set styles and index ranges, call CalcLinePos for a rectangle and
 * a number of units, and then paint into a white image whose pixels are probed. The order matters:
 * PaintLines and CalcDreiecke work from the positions of the last CalcLinePos. The stream tests
 * compare sets by the bytes they write.
 */
#include "calendar/TagRaster.h"

#include "base/Exceptions.h"
#include "gdiplus/MyGDIPOBJ_Graphics.h"
#include "support/StreamBytes.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

constexpr QRgb TagRasterInk = 0xFF0000FF;

// A 70 x 70 cell at (10, 10) of a white picture, 7 by 7 units of 10 pixels.
QImage
tagRasterPainted(TTagGitterLinien &Linien, int HCells = 7, int VCells = 7, float NormWidth = 0)
{
    // The cell ends at 80, so a margin of 10 pixels stays free on every side and a line that runs
    // out of the cell becomes visible.
    QImage image(90, 90, QImage::Format_ARGB32);
    image.fill(Qt::white);
    Linien.CalcLinePos(TGPRectF {10, 10, 70, 70}, HCells, 0, NormWidth, VCells);
    QPainter painter(&image);
    TGPGraphics graphics(&painter);
    Linien.PaintLines(graphics);
    return image;
}

void tagRasterUse(TTagGitterLinie &Linie, int32_t Start, int32_t Ende)
{
    Linie.LineStyle = TLineStyle(TagRasterInk, 1.0f, edsSolid, true);
    Linie.StartIdx = Start;
    Linie.EndeIdx = Ende;
}

bool tagRasterInked(const QImage &Image, int X, int Y)
{
    // Any shade other than white counts, so a line softened by antialiasing is found too.
    return Image.pixel(X, Y) != 0xFFFFFFFF;
}

TEST(TagRaster, AVerticalLineRunsBetweenItsRowBoundaries)
{
    struct Case
    {
        int32_t Start, Ende;
        int Von, Bis; // inked rows along x = 20 (first inner column boundary)
    };
    // Index n is the boundary at 10 + 10 * n: 2 and 4 give rows 30 and 50. An end of 35 exceeds
    // the seven units and is cut to the cell's bottom, whose last pixel row is 79.
    for (const Case c : {Case {2, 4, 30, 50}, Case {0, 35, 10, 79}, Case {6, 7, 70, 79}}) {
        TTagGitterLinien linien;
        tagRasterUse(linien.VLinie(0), c.Start, c.Ende);
        const QImage image = tagRasterPainted(linien);
        EXPECT_TRUE(tagRasterInked(image, 20, (c.Von + c.Bis) / 2)) << c.Start;
        EXPECT_FALSE(tagRasterInked(image, 20, c.Von - 3)) << c.Start;
        EXPECT_FALSE(tagRasterInked(image, 20, c.Bis + 3)) << c.Start;
    }
    // Beyond the inner boundaries a line has no start, and an unused style is never drawn.
    TTagGitterLinien linien;
    tagRasterUse(linien.VLinie(0), 7, 35);
    tagRasterUse(linien.HLinie(2), 0, 35);
    linien.HLinie(2).LineStyle.Used = false;
    const QImage image = tagRasterPainted(linien);
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 90; ++x)
            ASSERT_FALSE(tagRasterInked(image, x, y)) << x << "," << y;
}

TEST(TagRaster, HorizontalLinesRunAlongTheColumnBoundaries)
{
    TTagGitterLinien linien;
    tagRasterUse(linien.HLinie(1), 1, 3); // y 30, x from 20 to 40
    const QImage image = tagRasterPainted(linien);
    EXPECT_TRUE(tagRasterInked(image, 30, 30));
    EXPECT_FALSE(tagRasterInked(image, 15, 30));
    EXPECT_FALSE(tagRasterInked(image, 45, 30));
}

TEST(TagRaster, ANormalWidthTwiceTheCellKeepsOnlyTheLeftHalf)
{
    TTagGitterLinien linien;
    for (int i = 0; i < 6; ++i)
        tagRasterUse(linien.VLinie(i), 0, 35);
    const QImage image = tagRasterPainted(linien, 7, 7, 140);
    // Units of 20: lines at 30, 50 and 70 lie inside; those at 90 and beyond do not.
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(linien.VLinie(i).Zeige, i < 3) << i;
    // x 70 is the third line at 10 + 3 * 20; x 20, where the first line would be with units of 10,
    // stays white.
    EXPECT_TRUE(tagRasterInked(image, 70, 40));
    EXPECT_FALSE(tagRasterInked(image, 20, 40));
}

TEST(TagRaster, NoUnitsAndTooManyUnitsStayInsideTheSet)
{
    TTagGitterLinien linien;
    for (int i = 0; i < TagGitterMaxLinien; ++i)
        tagRasterUse(linien.VLinie(i), 0, 35);
    tagRasterPainted(linien, 0, 0);
    EXPECT_EQ(linien.VLinien(), 0);
    // With no units there is nothing to divide the cell by, and the unit width has to come out as
    // 0.
    EXPECT_EQ(linien.DeltaX(), 0.0f);
    tagRasterPainted(linien, 50, 40);
    EXPECT_EQ(linien.VLinien(), TagGitterMaxLinien);
    EXPECT_EQ(linien.HLinien(), TagGitterMaxLinien);
    TWKVertLinien wk;
    wk.CalcLinePos(TGPRectF {0, 0, 100, 100}, 0);
    EXPECT_EQ(wk.VLinien(), 0);
    wk.CalcLinePos(TGPRectF {0, 0, 100, 100}, 99);
    EXPECT_EQ(wk.VLinien(), TagGitterMaxLinien);
}

TEST(TagRaster, HandlesAreAtMostTenWideAndFoundByTheirSide)
{
    TTagGitterLinien linien;
    linien.CalcLinePos(TGPRectF {20, 20, 175, 175}, 7, 0, 0, 7); // units of 25
    linien.CalcDreiecke();
    EXPECT_EQ(linien.VLinie(0).Dreieck1, QRect(40, 10, 10, 10));
    EXPECT_EQ(linien.VLinie(0).Dreieck2, QRect(40, 195, 10, 10));
    EXPECT_EQ(linien.HLinie(1).Dreieck1, QRect(10, 65, 10, 10));
    EXPECT_EQ(linien.FindLine(QPoint(45, 15)), &linien.VLinie(0));
    EXPECT_EQ(linien.FindLine(QPoint(70, 200)), &linien.VLinie(1));
    EXPECT_EQ(linien.FindLine(QPoint(15, 70)), &linien.HLinie(1));
    EXPECT_EQ(linien.FindLine(QPoint(200, 95)), &linien.HLinie(2));
    EXPECT_EQ(linien.FindLine(QPoint(45, 45)), nullptr);
    linien.CalcLinePos(TGPRectF {20, 20, 42, 42}, 7, 0, 0, 7); // units of 6
    // Needed again after the new positions; the handle width is the smaller of 10 and the unit,
    // here 42 / 7 = 6.
    linien.CalcDreiecke();
    EXPECT_EQ(linien.VLinie(0).Dreieck1.width(), 6);
}

TEST(TagRaster, WeekColumnLinesReachIntoTheDateRowsByTheirFlags)
{
    TWKVertLinien wk;
    wk.VLinie(0).LineStyle = TLineStyle(TagRasterInk, 1.0f, edsSolid, true);
    wk.VLinie(0).SetInDatZeileOben(true);
    wk.VLinie(1).LineStyle = TLineStyle(TagRasterInk, 1.0f, edsSolid, true);
    wk.VLinie(1).SetInDatZeileUnten(true);
    wk.CalcLinePos(TGPRectF {0, 30, 90, 30}, 3);
    QImage image(90, 90, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is read.
        QPainter painter(&image);
        TGPGraphics graphics(&painter);
        wk.PaintLines(graphics, 85, 5, 60, 30);
    }
    // The lines lie at x 30 and 60 and the week rows at y 30 to 60, so y 10 is above them and y 75
    // below: each line must reach only to its flagged side.
    EXPECT_TRUE(tagRasterInked(image, 30, 10));
    EXPECT_FALSE(tagRasterInked(image, 30, 75));
    EXPECT_FALSE(tagRasterInked(image, 60, 10));
    EXPECT_TRUE(tagRasterInked(image, 60, 75));
}

TEST(TagRaster, ResetAndNames)
{
    TTagGitterLinie linie(3, true);
    tagRasterUse(linie, 3, 5);
    linie.Reset();
    EXPECT_EQ(linie.StartIdx, 0);
    EXPECT_EQ(linie.EndeIdx, 35);
    EXPECT_EQ(linie.LineStyle, TLineStyle(0xFF808080, 1.0f, edsSolid, false));
    EXPECT_EQ(linie.GetName(), QStringLiteral("Vertikale Linie 4:"));
    EXPECT_EQ(TTagGitterLinie(0, false).GetName(), QStringLiteral("Horizontale Linie 1:"));
    EXPECT_EQ(TTagGitterLinie(0).EndeIdx, 0);
}

TEST(TagRaster, SetsComeBackByteForByteAndTruncationsChangeNothing)
{
    TTagGitterLinien linien;
    linien.Anzeigen = true;
    for (int i = 0; i < TagGitterMaxLinien; ++i) {
        linien.HLinie(i).LineStyle
            = TLineStyle(0x80000000u + uint32_t(i), 0.5f * float(i), edsDash33, true);
        linien.HLinie(i).StartIdx = i;
        linien.VLinie(i).EndeIdx = i + 2;
    }
    const QByteArray bytes = test::Written([&](TWriter &w) { linien.Write(w); });
    TTagGitterLinien read;
    EXPECT_EQ(test::ReadFrom(bytes, [&](TReader &r) { read.Read(r); }), 0);
    EXPECT_EQ(test::Written([&](TWriter &w) { read.Write(w); }), bytes);

    const QByteArray neu = test::Written([](TWriter &w) { TTagGitterLinien().Write(w); });
    // A cut stream must throw and leave the new target as it was, not with the lines read before
    // the cut.
    for (qsizetype len = 0; len < bytes.size(); len += 5) {
        TTagGitterLinien t;
        EXPECT_THROW(test::ReadFrom(bytes.left(len), [&](TReader &r) { t.Read(r); }), EReadError);
        ASSERT_EQ(test::Written([&](TWriter &w) { t.Write(w); }), neu) << len;
    }

    TWKVertLinien wk;
    wk.Anzeigen = true;
    wk.VLinie(33).SetInDatZeileOben(true);
    wk.VLinie(5).LineStyle.Used = true;
    const QByteArray wkBytes = test::Written([&](TWriter &w) { wk.Write(w); });
    TWKVertLinien wkRead;
    EXPECT_EQ(test::ReadFrom(wkBytes, [&](TReader &r) { wkRead.Read(r); }), 0);
    EXPECT_EQ(test::Written([&](TWriter &w) { wkRead.Write(w); }), wkBytes);
    // Looked up directly, since equal bytes would also result if Write and Read both dropped the
    // flag.
    EXPECT_TRUE(wkRead.VLinie(33).InDatZeileOben());
}

} // namespace
} // namespace opv
