// The editor's glyph pictures against the outlines they stand for: the same ink in the same place
// (within the quarter-pixel rounding), and no pictures where they cannot stand for the outlines.
#include "text/GlyphImageCache.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/MyFormText_Fonts.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <vector>

namespace opv {
namespace {

// "Tante AVUS" placed as the editor places it: advances plus the pairs' kerning.
std::vector<TPlacedGlyph> Word(TMyFormTextFont *Font)
{
    // Each glyph's X is measured from the start of the word, not from the page, so callers add the
    // origin themselves.
    std::vector<TPlacedGlyph> glyphs;
    float x = 0;
    char16_t last = 0;
    // A range-for over a string literal also visits its closing zero, which the break below drops.
    // The space is passed on like a letter: it moves x but leaves no glyph.
    for (const char16_t ch : u"Tante AVUS") {
        if (ch == 0)
            break;
        x += Font->AddGlyph(last, ch, x, glyphs);
        last = ch;
    }
    return glyphs;
}

// A white picture drawn into at the editor's zoom (tenths of a millimetre, 96 dpi, 150 %).
QImage Draw(const std::function<void(TMyGraphics &)> &Paint)
{
    // At this zoom a tenth of a millimetre is 96 / 254 * 1.5 = 0.567 pixels, so the picture shows
    // about 705 by 141 tenths. 3780 dots per metre are 96 dpi.
    QImage image(400, 80, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    image.fill(Qt::white);
    QPainter painter(&image);
    TMyGraphics graphics(&painter, false, false);
    graphics.SetFaktor(0.15f);
    graphics.SetPageScale(0.15f);
    Paint(graphics);
    return image;
}

// The reference picture: all glyphs go into one path that is filled once, so a translucent colour
// does not darken where neighbours overlap. The path starts at x = 0 and the translation moves it
// to the origin.
QImage FilledOutlines(const std::vector<TPlacedGlyph> &Glyphs, TGPPointF Origin, uint32_t Argb)
{
    return Draw([&](TMyGraphics &Graphics) {
        TGPGraphicsPath path(FillModeWinding);
        for (const TPlacedGlyph &glyph : Glyphs)
            TMyFormTextFont::AppendGlyph(glyph.Font->GetGlyphData(glyph.Ch), glyph.X, path);
        TGPSolidBrush brush(Argb);
        Graphics.TranslateTransform(Origin.X, Origin.Y);
        Graphics.FillPath(&brush, &path);
    });
}

// Sums the darkness of the pixels: white adds 0 and black 255, so an untouched picture gives 0.
int64_t Ink(const QImage &Image)
{
    int64_t sum = 0;
    for (int y = 0; y < Image.height(); ++y)
        for (int x = 0; x < Image.width(); ++x)
            sum += 255 - qGray(Image.pixel(x, y));
    return sum;
}

// The largest gap in one colour channel of one pixel, from 0 for equal pictures to 255 for black
// against white. The loops run over A's size, so B must be at least as large.
int MaxDifference(const QImage &A, const QImage &B)
{
    int most = 0;
    for (int y = 0; y < A.height(); ++y)
        for (int x = 0; x < A.width(); ++x) {
            const QRgb a = A.pixel(x, y);
            const QRgb b = B.pixel(x, y);
            most = std::max({most, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                             std::abs(qBlue(a) - qBlue(b))});
        }
    return most;
}

TEST(GlyphImageCache, PicturesMatchTheFilledOutlinesAtWholeAndBrokenPositions)
{
    SetFormTextScreenDpi(96);
    TMyFormTextFont *font
        = FormTextFonts().GetFont(QStringLiteral("Liberation Sans"), 10, false, false);
    const std::vector<TPlacedGlyph> word = Word(font);
    // Ten characters give nine glyphs, because the space has no outline.
    ASSERT_EQ(word.size(), 9u);
    // A whole pixel is 254 / 96 / 1.5 tenths; the origins fall on it, on a quarter and between.
    const struct
    {
        // An x of 10 tenths, for example, is 5.67 pixels, and the nearest quarter is 5.75, a shift
        // of 0.08. The last colour is half transparent, so blending is compared too.
        TGPPointF Origin;
        uint32_t Argb;
    } cases[] = {{{10, 40}, 0xFF000000u},
                 {{10.44f, 40.44f}, 0xFF000000u},
                 {{11.3f, 39.1f}, 0xFFC00000u},
                 {{12.9f, 41.7f}, 0x80204080u}};
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.Origin.X << ", " << c.Origin.Y);
        // Starts as false, so the assertion passes only if the call itself reported success.
        bool drawn = false;
        const QImage pictures = Draw([&](TMyGraphics &Graphics) {
            drawn = DrawGlyphImages(Graphics, word, c.Origin, c.Argb);
        });
        ASSERT_TRUE(drawn);
        const QImage outlines = FilledOutlines(word, c.Origin, c.Argb);
        const int64_t ink = Ink(outlines);
        // Guards the comparisons below: with an almost empty reference, two blank pictures would
        // match as well.
        ASSERT_GT(ink, 10000);
        // An eighth of a pixel at most moves an edge; a misplaced picture moves whole edges.
        EXPECT_LE(MaxDifference(pictures, outlines), 48);
        // The total may differ by 2 %. This catches pictures that are evenly too pale or too heavy
        // while no single pixel exceeds the limit above.
        EXPECT_NEAR(double(Ink(pictures)), double(ink), ink * 0.02);
    }
}

TEST(GlyphImageCache, TurnedOrCopyingSurfacesLeaveTheGlyphsToTheOutlines)
{
    SetFormTextScreenDpi(96);
    TMyFormTextFont *font
        = FormTextFonts().GetFont(QStringLiteral("Liberation Sans"), 10, false, false);
    const std::vector<TPlacedGlyph> word = Word(font);
    // Nothing is painted here, which gives the exact picture a refused call must leave behind.
    const QImage blank = Draw([](TMyGraphics &) {});
    const std::function<void(TMyGraphics &)> setups[] = {
        [](TMyGraphics &Graphics) { Graphics.RotateTransform(10); },
        [](TMyGraphics &Graphics) { Graphics.ScaleTransform(-1, 1); },
        [](TMyGraphics &Graphics) { Graphics.SetCompositingMode(CompositingModeSourceCopy); },
    };
    for (const auto &setup : setups) {
        // Starts as true, the opposite of the first test, so the refusal has to come from the
        // call.
        bool drawn = true;
        const QImage image = Draw([&](TMyGraphics &Graphics) {
            setup(Graphics);
            drawn = DrawGlyphImages(Graphics, word, TGPPointF {10, 40}, 0xFF000000u);
        });
        EXPECT_FALSE(drawn);
        // Refusing after some glyphs were already drawn would be wrong too, because the caller
        // then draws the outlines over them.
        EXPECT_EQ(image, blank);
    }
}

TEST(GlyphImageCache, PicturesKeepToTheClip)
{
    SetFormTextScreenDpi(96);
    TMyFormTextFont *font
        = FormTextFonts().GetFont(QStringLiteral("Liberation Sans"), 10, false, false);
    const std::vector<TPlacedGlyph> word = Word(font);
    // The clip ends after the first three letters: what lies beyond stays white.
    const float clipRight = word[3].X + 10;
    const QImage image = Draw([&](TMyGraphics &Graphics) {
        // The clip is 500 tenths high and the picture only about 141, so only the right edge cuts.
        Graphics.SetClip(TGPRectF {0, 0, clipRight, 500});
        DrawGlyphImages(Graphics, word, TGPPointF {10, 40}, 0xFF000000u);
    });
    // Converts tenths to pixels, rounds down and adds one: 60 tenths are 34.02 pixels and give 35,
    // so checking starts at column 36. The columns at the clip's edge may be partly covered and
    // are not tested for white.
    const int clipPixel = int(clipRight * 96 / 254 * 1.5f) + 1;
    int64_t inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (x > clipPixel)
                ASSERT_EQ(image.pixel(x, y), QColor(Qt::white).rgb()) << x << ", " << y;
            else
                inside += 255 - qGray(image.pixel(x, y));
        }
    // Without this, a call that drew nothing would pass the check for white.
    EXPECT_GT(inside, 1000);
}

TEST(GlyphImageCache, LargeGlyphsInManyColoursStayWithinTheBytes)
{
    SetFormTextScreenDpi(96);
    TMyFormTextFont *font
        = FormTextFonts().GetFont(QStringLiteral("Liberation Sans"), 72, false, false);
    std::vector<TPlacedGlyph> alphabet;
    // 72 points are 254 tenths, so a step of 300 keeps the letters apart.
    for (char16_t ch = u'A'; ch <= u'Z'; ++ch)
        alphabet.push_back({font, ch, float(ch - u'A') * 300});
    int64_t most = 0;
    bool startedOver = false;
    // The number goes into the blue channel, which makes 120 different opaque colours and 26 * 120
    // = 3120 combinations of letter and colour.
    for (uint32_t colour = 0; colour < 120; ++colour) {
        const int64_t before = GlyphImageBytes();
        Draw([&](TMyGraphics &Graphics) {
            DrawGlyphImages(Graphics, alphabet, TGPPointF {0, 400}, 0xFF000000u | colour);
        });
        // The count can only fall during a draw if pictures were thrown away.
        startedOver = startedOver || GlyphImageBytes() < before;
        most = std::max(most, GlyphImageBytes());
    }
    EXPECT_TRUE(startedOver);
    // One run of glyphs may go past the bound by its own pictures.
    EXPECT_LT(most, (int64_t(64) << 20) + (int64_t(4) << 20));
}

} // namespace
} // namespace opv
