// Lettering printed to PDF: plain letters are text poppler reads where the screen shows them;
// letters with an outline or an effect stay outlines.
#include "text/SchriftInfo.h"

#include "gdiplus/MyGDIPOBJ_Path.h"
#include "graphics/GdiPStuff_Graphics.h"
#include "text/FontInfo.h"
#include "text/GPTextStuff_CharPaths.h"
#include "text/TextInfo.h"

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

// Both pictures at 96 dots per inch, so the lettering has the same pixels on either.
constexpr double LetteringPdfPointsToPixels = 96.0 / 72.0;
// Spans 40 to 740 across and 40 to 240 down, so it lies inside the 800 by 300 picture that both
// renderings are compared on.
const TGPRectF LetteringPdfCell {40, 40, 700, 200};

struct LetteringPdfCase
{
    // UTF-8, as is Read; both are decoded with fromUtf8, so the umlaut in one of the cases
    // survives.
    const char *Text;
    float Points;
    bool NeueAusricht;
    TBTJustification Justification;
    bool VarCharWidth;
    float FldAngle;
    const char *Read; // what poppler reads
};

// Works in two steps: CreateTextChars lays out the letters and fills textPath and bounds, and
// PaintTextChars draws from those results. Both need the same font, info, angle and centre, here
// (390, 140), or the drawing would not match the layout.
void LetteringPdfPaint(TMyGraphics &G, const LetteringPdfCase &c, const TSchriftInfo &schrift)
{
    TFontInfo font;
    font.SetName(QStringLiteral("Liberation Sans"));
    font.SetSize(c.Points);
    TTextInfo info;
    info.FNeueAusricht = c.NeueAusricht;
    info.FJustification = c.Justification;
    info.FVarCharWidth = c.VarCharWidth;
    const TGPRectF &cell = LetteringPdfCell;
    const TGPPointF centre {cell.X + cell.Width / 2, cell.Y + cell.Height / 2};
    TGPGraphicsPath textPath;
    TGPRectF bounds;
    auto chars = schrift.CreateTextChars(G, QString::fromUtf8(c.Text), cell, font, info, c.FldAngle,
                                         textPath, centre, centre, bounds);
    // A failed assertion leaves only this function, not the calling test, which carries on with
    // nothing painted.
    ASSERT_TRUE(chars);
    schrift.PaintTextChars(G, *chars, textPath, bounds, cell, cell, font, info, c.FldAngle, 0,
                           centre, 0xFF203060);
}

// Returns the path of a file inside the folder, so the caller must keep the QTemporaryDir alive
// while reading it; its destructor removes the file.
QString LetteringPdfWrite(const QTemporaryDir &folder,
                          const std::function<void(TMyGraphics &)> &paint)
{
    const QString path = folder.filePath(QStringLiteral("lettering.pdf"));
    QPdfWriter writer(path);
    // Resolution and page layout are set before the painter starts, so they hold for the first
    // page. At 96 dots per inch one unit is one screen pixel, and zero margins put the origin in
    // the page corner, as in the picture.
    writer.setResolution(96);
    writer.setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF(0, 0, 0, 0)));
    QPainter painter(&writer);
    {
        TMyGraphics g(&painter, false, true);
        paint(g);
    }
    // Finishes the document. Until then the file is incomplete, and callers open it by path
    // straight away.
    painter.end();
    return path;
}

const QSize LetteringPdfPicture(800, 300);

QImage LetteringPdfScreen(const std::function<void(TMyGraphics &)> &paint)
{
    QImage picture(LetteringPdfPicture, QImage::Format_ARGB32);
    // A new QImage has undefined content, so without the fill stray pixels could count as ink.
    picture.fill(Qt::white);
    {
        // The inner block ends the painter before the picture is returned.
        QPainter painter(&picture);
        TMyGraphics g(&painter, false, true);
        paint(g);
    }
    return picture;
}

class LetteringPdf : public ::testing::TestWithParam<LetteringPdfCase>
{
};

TEST_P(LetteringPdf, PlainLettersAreTextWhereTheScreenShowsThem)
{
    const LetteringPdfCase c = GetParam();
    const TSchriftInfo schrift;
    // One closure paints both the PDF and the screen picture, so differences come from the output
    // device and not from the input.
    const auto paint = [&](TMyGraphics &G) {
        LetteringPdfPaint(G, c, schrift);
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString pdf = LetteringPdfWrite(folder, paint);
    EXPECT_EQ(test::PdfText(pdf), QString::fromUtf8(c.Read));
    const std::vector<test::PdfFont> fonts = test::PdfFonts(pdf);
    // Without this check a PDF with no fonts would pass, as the loop below would have nothing to
    // test.
    ASSERT_FALSE(fonts.empty());
    for (const test::PdfFont &font : fonts)
        EXPECT_TRUE(font.Embedded) << font.Name.toStdString();
    // The words' boxes hold the ink the screen shows, and poppler paints it where the screen has
    // it, to half a millimetre.
    QRectF words;
    for (const test::PdfWord &word : test::PdfWords(pdf, LetteringPdfPointsToPixels))
        words |= word.Box;
    const QRectF ink = QRectF(test::InkBounds(LetteringPdfScreen(paint)));
    ASSERT_FALSE(ink.isEmpty());
    // About 1.89 pixels at 96 dots per inch.
    const double halfMillimetre = 96 / 25.4 / 2;
    // These four checks are one-sided: the word boxes may reach beyond the ink, as boxes with room
    // for ascenders do, but may cut into it by no more than the tolerance.
    EXPECT_LE(words.left(), ink.left() + halfMillimetre);
    EXPECT_GE(words.right(), ink.right() + 1 - halfMillimetre);
    EXPECT_LE(words.top(), ink.top() + halfMillimetre);
    EXPECT_GE(words.bottom(), ink.bottom() + 1 - halfMillimetre);
    // Rendered at the same resolution and size as the screen picture, so the edges compare
    // directly. Here the tolerance applies in both directions.
    const QRectF printed = QRectF(test::InkBounds(test::PdfPicture(pdf, 96, LetteringPdfPicture)));
    EXPECT_NEAR(printed.left(), ink.left(), halfMillimetre);
    EXPECT_NEAR(printed.top(), ink.top(), halfMillimetre);
    EXPECT_NEAR(printed.right(), ink.right(), halfMillimetre);
    EXPECT_NEAR(printed.bottom(), ink.bottom(), halfMillimetre);
}

// The first two cases differ only in NeueAusricht. The third spreads several words over the full
// width with a non-ASCII letter and must still read with single spaces, and the last must read as
// one word although turned by 90 degrees.
INSTANTIATE_TEST_SUITE_P(
    Layouts,
    LetteringPdf,
    ::testing::Values(LetteringPdfCase {"Mai 2027", 16, true, btjustCenter, false, 0, "Mai 2027"},
                      LetteringPdfCase {"Mai 2027", 16, false, btjustCenter, false, 0, "Mai 2027"},
                      LetteringPdfCase {"Sonne Mond und Sterne über dem Dach", 14, true, btjustFull,
                                        true, 0, "Sonne Mond und Sterne über dem Dach"},
                      LetteringPdfCase {"Senkrecht", 12, true, btjustCenter, false, 90,
                                        "Senkrecht"}));

// An outline or an effect around the letters follows their outlines: those letters stay
// outlines, so nothing reads.
TEST(LetteringPdfOutlines, OutlinedOrShadowedLettersStayOutlines)
{
    // Each object changes one setting only, so the outline and the shadow must each be enough to
    // keep the letters out of the text.
    TSchriftInfo outlined;
    outlined.FTextOutline = toOutline;
    TSchriftInfo shadowed;
    shadowed.FTextEffekt = teSchatten;
    for (const TSchriftInfo *schrift : {&outlined, &shadowed}) {
        // A new folder for each pass, because the file name is fixed and a PDF from the pass
        // before must not be read again.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const LetteringPdfCase c {"Umriss", 16, true, btjustCenter, false, 0, ""};
        const QString pdf
            = LetteringPdfWrite(folder, [&](TMyGraphics &G) { LetteringPdfPaint(G, c, *schrift); });
        EXPECT_EQ(test::PdfText(pdf), QString());
    }
}

} // namespace
} // namespace opv
