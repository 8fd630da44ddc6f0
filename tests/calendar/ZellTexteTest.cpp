/*
 * Checks how a cell's text items are spread over lines, how {{...}} markers are cut out of a text
 * and how the marker boxes are coloured when drawn. LayoutItems is given the item widths directly,
 * so the positions need no font; DrawText runs with a real font, and its result is judged by
 * counting pixels of exact colours in the image.
 */
#include "calendar/ZellTexte.h"

#include "gdiplus/MyGDIPOBJ_Font.h"
#include "graphics/GdiPStuff_Graphics.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

namespace opv {
namespace {

TMultiTextInfos zellTexteItems(int Anzahl)
{
    TMultiTextInfos infos;
    for (int i = 0; i < Anzahl; ++i)
        infos.AddInfo(std::make_unique<TMultiTextInfo>(QStringLiteral("x")));
    return infos;
}

TEST(ZellTexte, ItemsFillLinesLikeWords)
{
    struct Case
    {
        StringAlignment H, V;
        float X0, X2, Y0, Y2; // positions of the first and third item
    };
    // Three items of 300 with gaps of 30 in 700 x 200, lines of 40: 660 used on the first line,
    // 330 on the second.
    for (const Case c : {Case {StringAlignmentNear, StringAlignmentNear, 0, 0, 0, 40},
                         Case {StringAlignmentCenter, StringAlignmentCenter, 20, 185, 60, 100},
                         Case {StringAlignmentFar, StringAlignmentFar, 40, 370, 120, 160}}) {
        TMultiTextInfos infos = zellTexteItems(3);
        // Each item takes its gap along, even the last on a line: 2 * 330 = 660, so centring
        // leaves (700 - 660) / 2 = 20 and the far side 40. The third item would need 960 and
        // wraps, with 700 - 330 = 370 at the far side.
        EXPECT_EQ(infos.LayoutItems({300, 300, 300}, 30, 40, TGPRectF {0, 0, 700, 200}, c.H, c.V),
                  2);
        EXPECT_FLOAT_EQ(infos.Items(0).Pos.X, c.X0);
        EXPECT_FLOAT_EQ(infos.Items(1).Pos.X, c.X0 + 330);
        EXPECT_FLOAT_EQ(infos.Items(2).Pos.X, c.X2);
        // Two lines of 40 fill 80 of 200, so the first starts at 0 for near, at 60 for centre and
        // at 120 for far.
        EXPECT_FLOAT_EQ(infos.Items(0).Pos.Y, c.Y0);
        EXPECT_FLOAT_EQ(infos.Items(2).Pos.Y, c.Y2);
    }
    // An item wider than the rectangle starts a new line, the first one too.
    TMultiTextInfos breit = zellTexteItems(1);
    EXPECT_EQ(breit.LayoutItems({800}, 30, 40, TGPRectF {10, 10, 700, 200}, StringAlignmentNear,
                                StringAlignmentNear),
              2);
    EXPECT_FLOAT_EQ(breit.Items(0).Pos.Y, 50);
}

TEST(ZellTexte, MarkersAreCutOut)
{
    std::vector<QString> teile, marken;
    TMultiTextInfos::SplitMarkers(QStringLiteral("3.5. {{m}} = A / {{mm}} = B"), teile, marken);
    ASSERT_EQ(marken.size(), 2u);
    EXPECT_EQ(marken[1], QStringLiteral("mm"));
    EXPECT_EQ(teile[0], QStringLiteral("3.5. "));
    EXPECT_EQ(teile[2], QStringLiteral(" = B"));
    // The vectors still hold the earlier result; the call replaces it.
    TMultiTextInfos::SplitMarkers(QStringLiteral("ohne"), teile, marken);
    EXPECT_TRUE(marken.empty());
    EXPECT_EQ(teile, std::vector<QString> {QStringLiteral("ohne")});
    TMultiTextInfos::SplitMarkers(QStringLiteral("a{{offen"), teile, marken);
    // A marker without its closing braces runs to the end of the text, and an empty last part
    // keeps the parts one more than the markers.
    EXPECT_EQ(marken, std::vector<QString> {QStringLiteral("offen")});
    EXPECT_EQ(teile.back(), QString());
}

// Counts the pixels of one colour.
int zellTexteCount(const QImage &Image, QRgb Colour)
{
    int n = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            n += Image.pixel(x, y) == Colour;
    return n;
}

TEST(ZellTexte, EachMarkerTakesItsOwnColourAndExtraMarkersGetNoBox)
{
    const auto paint = [](TMultiTextInfos &infos) {
        QImage image(800, 60, QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        TMyGraphics graphics(&painter, false, true);
        TGPFont font(QStringLiteral("DejaVu Sans"), 20.0f, FontStyleRegular, UnitPixel);
        infos.DrawText(graphics, &font, 0xFF000000, TGPRectF {0, 0, 800, 60}, StringAlignmentNear,
                       StringAlignmentNear, 0, nullptr);
        painter.end();
        return image;
    };
    TMultiTextInfos infos;
    auto info = std::make_unique<TMultiTextInfo>(QStringLiteral("1.5. "));
    info->AddText(QStringLiteral("{{mm}} = A / "), 0xFFFF0000, 53);
    info->AddText(QStringLiteral("{{mm}} = B"), 0xFF00FF00, 53);
    infos.AddInfo(std::move(info));
    const QImage zwei = paint(infos);
    const int rot = zellTexteCount(zwei, 0xFFFF0000);
    const int gruen = zellTexteCount(zwei, 0xFF00FF00);
    // Guards the comparisons below, which two missing boxes, 0 and 0, would also satisfy.
    EXPECT_GT(rot, 50);
    EXPECT_NEAR(gruen, rot, rot / 5);

    // A third marker without a colour: the same two boxes and nothing more in colour.
    TMultiTextInfos mehr;
    auto extra = std::make_unique<TMultiTextInfo>(QStringLiteral("1.5. "));
    extra->AddText(QStringLiteral("{{mm}} = A / "), 0xFFFF0000, 53);
    // This piece brings one colour for two markers, so the third marker of the joined text is left
    // without one.
    extra->AddText(QStringLiteral("{{mm}} = B / {{mm}} = C"), 0xFF00FF00, 53);
    mehr.AddInfo(std::move(extra));
    const QImage drei = paint(mehr);
    // Exact equality works here because the text before both boxes is unchanged, so they land on
    // the same pixels.
    EXPECT_EQ(zellTexteCount(drei, 0xFFFF0000), rot);
    EXPECT_EQ(zellTexteCount(drei, 0xFF00FF00), gruen);

    TMultiTextInfos leer;
    EXPECT_EQ(zellTexteCount(paint(leer), 0xFFFFFFFF), 800 * 60);
}

} // namespace
} // namespace opv
