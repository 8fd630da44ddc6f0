// Text drawn onto a PDF page stays text: poppler reads the words in order, lists their fonts as
// embedded and finds each word where the screen shows its ink. Brushes a PDF would paint
// differently keep the glyph outlines.
#include "gdiplus/MyGDIPOBJ_Graphics.h"

#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"

#include "support/ImagePixels.h"
#include "support/PdfWords.h"

#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace opv {
namespace {

// A4 at 254 dots per inch: a device pixel is a tenth of a millimetre.
constexpr int PdfTextDpi = 254;
constexpr double PdfPointsToPixels = PdfTextDpi / 72.0;

using PdfTextDrawing = std::function<void(TGPGraphics &)>;

// Draws onto one page of a new PDF file in the folder; page units are device pixels.
QString PdfTextWrite(const QTemporaryDir &folder, const PdfTextDrawing &draw)
{
    const QString path = folder.filePath(QStringLiteral("text.pdf"));
    QPdfWriter writer(path);
    writer.setResolution(PdfTextDpi);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    {
        TGPGraphics graphics(&painter);
        graphics.SetPageUnit(UnitPixel);
        draw(graphics);
    }
    painter.end();
    return path;
}

const QSize PdfTextCorner(1400, 900);

// The ink the same drawing leaves in a picture of the page's top left corner.
QRectF PdfTextInkOnScreen(const PdfTextDrawing &draw)
{
    QImage image(PdfTextCorner, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        TGPGraphics graphics(&painter);
        graphics.SetPageUnit(UnitPixel);
        draw(graphics);
    }
    return QRectF(test::InkBounds(image));
}

TEST(PdfText, WordsReadInReadingOrderWithEmbeddedFonts)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = PdfTextWrite(folder, [](TGPGraphics &graphics) {
        TGPSolidBrush ink(0xFF000000u);
        TGPFont sans(QStringLiteral("Arial"), 50, FontStyleRegular, UnitPixel);
        TGPFont serif(QStringLiteral("Times New Roman"), 50, FontStyleBold, UnitPixel);
        // A line broken in its rectangle, then a second layout below it.
        EXPECT_EQ(graphics.DrawString(QStringLiteral("Sonntag Montag Dienstag"), -1, &sans,
                                      TGPRectF {200, 200, 500, 400}, nullptr, &ink),
                  Ok);
        EXPECT_EQ(
            graphics.DrawString(QStringLiteral("Mai 2027"), -1, &serif, TGPPointF {200, 700}, &ink),
            Ok);
    });
    EXPECT_EQ(test::PdfText(pdf), QStringLiteral("Sonntag Montag Dienstag Mai 2027"));
    const std::vector<test::PdfFont> fonts = test::PdfFonts(pdf);
    ASSERT_EQ(fonts.size(), 2u);
    for (const test::PdfFont &font : fonts)
        EXPECT_TRUE(font.Embedded) << font.Name.toStdString();
}

// Unsmoothed text is a screen matter: on paper it is text as well.
TEST(PdfText, TextHintsOfTheScreenStillGiveText)
{
    for (const TextRenderingHint hint :
         {TextRenderingHintSingleBitPerPixel, TextRenderingHintSingleBitPerPixelGridFit,
          TextRenderingHintAntiAlias}) {
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const QString pdf = PdfTextWrite(folder, [hint](TGPGraphics &graphics) {
            graphics.SetTextRenderingHint(hint);
            TGPSolidBrush ink(0xFF202080u);
            TGPFont font(QStringLiteral("Arial"), 40, FontStyleRegular, UnitPixel);
            graphics.DrawString(QStringLiteral("Wochenende"), -1, &font, TGPPointF {100, 100},
                                &ink);
        });
        EXPECT_EQ(test::PdfText(pdf), QStringLiteral("Wochenende")) << int(hint);
    }
}

struct PdfTextPlace
{
    const char *Word;
    float Dx, Dy, Scale;
    int32_t Style;
};

class PdfTextPlacement : public ::testing::TestWithParam<PdfTextPlace>
{
};

// The word's box from poppler covers the ink the screen shows, to half a millimetre.
TEST_P(PdfTextPlacement, WordStandsWhereTheScreenShowsIt)
{
    const PdfTextPlace place = GetParam();
    const PdfTextDrawing draw = [&](TGPGraphics &graphics) {
        graphics.TranslateTransform(place.Dx, place.Dy);
        graphics.ScaleTransform(place.Scale, place.Scale);
        TGPSolidBrush ink(0xFF000000u);
        TGPFont font(QStringLiteral("Arial"), 40, place.Style, UnitPixel);
        TGPStringFormat format;
        format.SetAlignment(StringAlignmentCenter);
        graphics.DrawString(QString::fromUtf8(place.Word), -1, &font, TGPRectF {0, 0, 300, 100},
                            &format, &ink);
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = PdfTextWrite(folder, draw);
    const auto words = test::PdfWords(pdf, PdfPointsToPixels);
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].Text, QString::fromUtf8(place.Word));
    const QRectF box = words[0].Box;
    const QRectF ink = PdfTextInkOnScreen(draw);
    ASSERT_FALSE(ink.isEmpty());
    const double halfMillimetre = 5;
    // Across: the glyphs' cells centred on the ink (the side bearings nearly cancel).
    EXPECT_NEAR(box.center().x(), ink.center().x(), halfMillimetre);
    EXPECT_NEAR(box.width(), ink.width(), 0.25 * 40 * place.Scale);
    // Down: the line's ascent and descent hold the ink, and no more than an em around it.
    EXPECT_LE(box.top(), ink.top() + halfMillimetre);
    EXPECT_GE(box.bottom(), ink.bottom() + 1 - halfMillimetre);
    EXPECT_LT(box.height(), 1.5 * 40 * place.Scale);
    // The page as poppler paints it has the ink where the screen has it.
    const QRectF printed
        = QRectF(test::InkBounds(test::PdfPicture(pdf, PdfTextDpi, PdfTextCorner)));
    EXPECT_NEAR(printed.left(), ink.left(), halfMillimetre);
    EXPECT_NEAR(printed.top(), ink.top(), halfMillimetre);
    EXPECT_NEAR(printed.right(), ink.right(), halfMillimetre);
    EXPECT_NEAR(printed.bottom(), ink.bottom(), halfMillimetre);
}

INSTANTIATE_TEST_SUITE_P(
    Transforms,
    PdfTextPlacement,
    ::testing::Values(PdfTextPlace {"Hallo", 100, 100, 1, FontStyleRegular},
                      PdfTextPlace {"Kalender", 350, 240, 2, FontStyleRegular},
                      PdfTextPlace {"Feiertag", 40, 500, 1.5f, FontStyleBold | FontStyleItalic},
                      PdfTextPlace {"Mittwoch", 600, 60, 0.75f, FontStyleUnderline}));

// Gradients and textures in glyphs would look different in a PDF viewer: they stay outlines,
// while plain text beside them is text.
TEST(PdfText, GradientBrushesKeepOutlines)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = PdfTextWrite(folder, [](TGPGraphics &graphics) {
        TGPFont font(QStringLiteral("Arial"), 50, FontStyleRegular, UnitPixel);
        TGPLinearGradientBrush gradient(TGPRectF {100, 100, 400, 60}, 0xFFFF0000u, 0xFF0000FFu,
                                        LinearGradientModeHorizontal);
        graphics.DrawString(QStringLiteral("Verlauf"), -1, &font, TGPPointF {100, 100}, &gradient);
        TGPSolidBrush ink(0xFF000000u);
        graphics.DrawString(QStringLiteral("Farbe"), -1, &font, TGPPointF {100, 300}, &ink);
    });
    EXPECT_EQ(test::PdfText(pdf), QStringLiteral("Farbe"));
}

// Glyphs placed one by one at given points read as well.
TEST(PdfText, DriverStringsAreText)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = PdfTextWrite(folder, [](TGPGraphics &graphics) {
        TGPFont font(QStringLiteral("Arial"), 40, FontStyleRegular, UnitPixel);
        TGPSolidBrush ink(0xFF000000u);
        const std::u16string text = u"Jahr";
        const TGPPointF start {200, 200};
        EXPECT_EQ(graphics.DrawDriverString(
                      text.c_str(), int32_t(text.size()), &font, &ink, &start,
                      DriverStringOptionsCmapLookup | DriverStringOptionsRealizedAdvance, nullptr),
                  Ok);
    });
    EXPECT_EQ(test::PdfText(pdf), QStringLiteral("Jahr"));
    const std::vector<test::PdfFont> fonts = test::PdfFonts(pdf);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_TRUE(fonts[0].Embedded);
}

} // namespace
} // namespace opv
