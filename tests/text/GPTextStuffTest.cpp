/*
 * Lays out and draws short texts on a white in-memory image and checks the result in two ways: by
 * the words and positions that the layout object keeps after drawing, and by the dark pixels in
 * the image. Expected widths are measured with the same font and surface that draw the text, so
 * line breaks can be forced without fixed pixel numbers. Drawing must come before the lines are
 * inspected, and buffered output must be flushed before pixels are read. The last test draws a
 * picture sheet of fills and texts for viewing, and is skipped when no output folder is given.
 */
#include "text/GPTextStuff.h"

#include "graphics/GdiPStuff_Graphics.h"
#include "gdiplus/MyGDIPOBJ_Brush.h"
#include "gdiplus/MyGDIPOBJ_Font.h"
#include "gdiplus/MyGDIPOBJ_Pen.h"
#include "shapes/FillTestSupport.h"
#include "shapes/Fuellungen.h"
#include "support/TestEnvironment.h"

#include <QDir>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <memory>

namespace opv {
namespace {

// A white image in pixel mode with a surface, a font and a black brush.
class TextSurface
{
public:
    TextSurface(int width = 600, int height = 300, float points = 12)
        : FImage(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        // The image memory starts uninitialised, so it is filled with opaque white before
        // painting. The ink search relies on this background, since it counts dark pixels.
        FImage.fill(0xFFFFFFFFu);
        FPainter = std::make_unique<QPainter>(&FImage);
        FGraphics = std::make_unique<TMyGraphics>(FPainter.get(), false, true);
        FFont.reset(FGraphics->CreateFont(QStringLiteral("Liberation Sans"), points, 0));
    }
    ~TextSurface()
    {
        // Tear down in the reverse order of creation: the graphics object was built on a raw
        // pointer to the painter, and the painter must end while the image it paints on still
        // exists. FImage is declared first and so is destroyed last.
        FFont.reset();
        FGraphics.reset();
        FPainter->end();
    }
    TMyGraphics *Graphics() { return FGraphics.get(); }
    const TGPFont *Font() const { return FFont.get(); }
    const TGPBrush *Brush() const { return &FBrush; }
    // Measures the text as a single line. Trailing blanks count, so a lone space has a width too,
    // and the empty layout rectangle sets no limit because wrapping is off. The flags go on a
    // clone, which leaves the object returned by GenericTypographic unchanged.
    float Width(const QString &text)
    {
        TGPRectF bounds {0, 0, 0, 0};
        std::unique_ptr<TGPStringFormat> format(TGPStringFormat::GenericTypographic()->Clone());
        format->SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoWrap);
        FGraphics->MeasureString(text, -1, FFont.get(), TGPRectF {0, 0, 0, 0}, format.get(),
                                 bounds);
        return bounds.Width;
    }
    const QImage &Image()
    {
        // Pixels are complete after the flush. The returned reference points into this object, so
        // it must not outlive the surface.
        FGraphics->Flush();
        return FImage;
    }

private:
    QImage FImage;
    std::unique_ptr<QPainter> FPainter;
    std::unique_ptr<TMyGraphics> FGraphics;
    std::unique_ptr<TGPFont> FFont;
    TGPSolidBrush FBrush {0xFF000000u};
};

// Gives the words of one line with the break markers still in them. Each word is cut to its first
// FLength characters, since that length, not the string's own, says how much of it counts.
QStringList Words(const TDTLineInfos &infos, int line)
{
    QStringList words;
    for (const auto &word : infos.Line(line).FWords)
        words.append(word->FWord.left(word->FLength));
    return words;
}

// The word as it shows: the unbroken markers take no room and show nothing.
QString Visible(QString word)
{
    word.remove(QChar(PreferredBreakMarker));
    word.remove(QChar(SoftHyphenMarker));
    return word;
}

// Same list with the markers removed, for tests that compare what a reader would see. A hyphen
// added at a break stays, as in "Sonntag-".
QStringList VisibleWords(const TDTLineInfos &infos, int line)
{
    QStringList words = Words(infos, line);
    for (QString &word : words)
        word = Visible(word);
    return words;
}

// The right edge of the ink in rows top..bottom; -1 when none.
int InkRight(const QImage &image, int top, int bottom)
{
    int right = -1;
    // The bottom row is exclusive and both limits are clamped to the image, so callers may pass a
    // range that reaches beyond it. A pixel counts from mid grey downwards, which leaves out the
    // faint outer pixels of smoothed letters.
    for (int y = std::max(0, top); y < std::min(image.height(), bottom); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                right = std::max(right, x);
    return right;
}

TEST(StyledLines, MarkersTakeNoWidth)
{
    TextSurface surface;
    EXPECT_NEAR(surface.Width(QStringLiteral("Kalender")),
                surface.Width(QStringLiteral("Kalen\u001Fder\u001E")), 0.01);
}

TEST(SplitToLines, OneCharacterPerLine)
{
    // The line ends stand between the characters and none follows the last one: three characters
    // give two separators, seven characters in total. Empty input gives no separator at all.
    EXPECT_EQ(SplitToLines(QStringLiteral("Mai")), QStringLiteral("M\r\na\r\ni"));
    EXPECT_EQ(SplitToLines(QString()), QString());
}

TEST(StyledLines, ParagraphsAndWordsAsTheListingShowsThem)
{
    TextSurface surface;
    // Two \r in a row make an empty line between the texts, while the closing \r\n does not open a
    // fourth line. The rectangle is wide enough that no line wraps, so the count of three comes
    // from the paragraphs alone.
    TDTLineInfos infos(QStringLiteral("  Neu\u00ACjahr  ist\r\rda\r\n"));
    infos.DrawText(surface.Graphics(), surface.Font(), TGPRectF {0, 0, 500, 200}, surface.Brush(),
                   dtaNear, dtaNear, false, StringTrimmingWord);
    QStringList dump;
    infos.Dump(dump);
    ASSERT_GE(dump.size(), 7);
    EXPECT_EQ(dump[0], QStringLiteral("Zeilen: 3"));
    EXPECT_TRUE(dump[1].startsWith(QStringLiteral("Zeile 0: 3 Wörter, Width: ")))
        << dump[1].toStdString();
    // Leading spaces make an empty first word.
    EXPECT_TRUE(dump[2].startsWith(QStringLiteral("  \"\": Spaces=2, Width=0.00")))
        << dump[2].toStdString();
    EXPECT_TRUE(dump[3].startsWith(QStringLiteral("  \"Neu\u001Fjahr\": Spaces=2")))
        << dump[3].toStdString();
    EXPECT_EQ(dump[5], QStringLiteral("Zeile 1: 0 Wörter, Width: 0.00"));
    EXPECT_TRUE(dump[6].startsWith(QStringLiteral("Zeile 2: 1 Wörter"))) << dump[6].toStdString();
}

TEST(StyledLines, AnEmptyTextDrawsNothingAndPlacesABlockOfHeightZero)
{
    TextSurface surface;
    // With height 0 the block sits exactly on the aligned edge: top at 20, middle at 20 + 60 / 2 =
    // 50, bottom at 20 + 60 = 80. X and width are those of the rectangle passed in, even though
    // there is no text.
    const TGPRectF outRect {10, 20, 100, 60};
    const std::pair<TDrawTextAlignment, float> cases[]
        = {{dtaNear, 20}, {dtaCenter, 50}, {dtaFar, 80}};
    for (const auto &[alignment, y] : cases) {
        TDTLineInfos infos {QString()};
        const TGPRectF result
            = infos.DrawText(surface.Graphics(), surface.Font(), outRect, surface.Brush(), dtaNear,
                             alignment, false, StringTrimmingWord);
        EXPECT_EQ(result.Y, y);
        EXPECT_EQ(result.Height, 0);
        EXPECT_EQ(result.X, 10);
        EXPECT_EQ(result.Width, 100);
    }
    EXPECT_EQ(InkRight(surface.Image(), 0, 300), -1);
}

TEST(StyledLines, ASoftHyphenBreaksWithAVisibleHyphenWhenThePieceFits)
{
    TextSurface surface;
    // The hyphen is part of the measured piece, because the break needs room for it as well. The
    // extra pixel keeps rounding from deciding the result.
    const float fits = surface.Width(QStringLiteral("Sonntag-")) + 1;
    TDTLineInfos infos(QStringLiteral("Sonntag\u00ACabend"));
    infos.DrawText(surface.Graphics(), surface.Font(), TGPRectF {0, 0, fits, 200}, surface.Brush(),
                   dtaNear, dtaNear, false, StringTrimmingWord);
    ASSERT_EQ(infos.LineCount(), 2);
    EXPECT_EQ(VisibleWords(infos, 0), QStringList {QStringLiteral("Sonntag-")});
    EXPECT_EQ(VisibleWords(infos, 1), QStringList {QStringLiteral("abend")});

    // Without room for the hyphen the search goes on to the left, finds nothing, and the word
    // stays whole on one line.
    TDTLineInfos narrow(QStringLiteral("Sonntag\u00ACabend"));
    // Half a pixel more than "Sonntag" is less than a hyphen needs, so the only break in the word
    // cannot be used. The word then runs over the width rather than losing its hyphen or being cut
    // elsewhere.
    narrow.DrawText(surface.Graphics(), surface.Font(),
                    TGPRectF {0, 0, surface.Width(QStringLiteral("Sonntag")) + 0.5f, 200},
                    surface.Brush(), dtaNear, dtaNear, false, StringTrimmingWord);
    ASSERT_EQ(narrow.LineCount(), 1);
    EXPECT_EQ(VisibleWords(narrow, 0), QStringList {QStringLiteral("Sonntagabend")});
}

struct BreakCase
{
    const char *text;
    const char *fitting; // the characters the width is made for
    QStringList lines; // the first word of each line
};

class WordBreakTest : public ::testing::TestWithParam<BreakCase>
{
};

TEST_P(WordBreakTest, BreaksAtTheRightPlace)
{
    const BreakCase c = GetParam();
    TextSurface surface;
    // The line is made just wide enough for the given characters. For "Ost-Montag" seven
    // characters fit, "Ost-Mon", and the search back from there stops after the hyphen, so
    // "Montag" moves down whole.
    const float width = surface.Width(QString::fromUtf8(c.fitting)) + 0.5f;
    TDTLineInfos infos(QString::fromUtf8(c.text));
    infos.DrawText(surface.Graphics(), surface.Font(), TGPRectF {0, 0, width, 300}, surface.Brush(),
                   dtaNear, dtaNear, false, StringTrimmingWord);
    QStringList firsts;
    for (int i = 0; i < infos.LineCount(); ++i)
        firsts.append(VisibleWords(infos, i).value(0));
    EXPECT_EQ(firsts, c.lines);
}

INSTANTIATE_TEST_SUITE_P(
    Rules,
    WordBreakTest,
    ::testing::Values(
        // Before an opening bracket, leaving at least two characters.
        BreakCase {"Termin(neu)", "Termin(ne", {"Termin", "(neu)"}},
        // After a hyphen.
        BreakCase {"Ost-Montag", "Ost-Mon", {"Ost-", "Montag"}},
        // Fewer than four characters fit: the word is not broken at all.
        BreakCase {"ab-cdefgh", "ab-", {"ab-cdefgh"}},
        // The preferred break is no break position for the wrapping of whole texts.
        BreakCase {"Wochen\u00A6ende", "Wochene", {"Wochenende"}},
        // A first word wider than the line that cannot be broken stays alone on its line.
        BreakCase {"Donaudampfschiff fährt", "Donau", {"Donaudampfschiff", "fährt"}},
        // Words move whole to the next line.
        BreakCase {"Tag der Arbeit", "Tag der Ar", {"Tag", "Arbeit"}}));

TEST(StyledLines, ALineTooLongByLessThanAFifthOfItsSpacesIsSqueezed)
{
    TextSurface surface;
    const QString text = QStringLiteral("aa bb cc dd");
    const float space = surface.Width(QStringLiteral(" "));
    // The text has three spaces and is too long by 0.5 * 0.2 * 3 = 0.3 of a space. The limit is
    // 0.2 * 3 = 0.6 of a space, so it is squeezed: each gap gives up a tenth of a space and the
    // last word ends exactly at the width.
    const float width = surface.Width(text) - 0.5f * 0.2f * space * 3;
    TDTLineInfos infos(text);
    infos.DrawText(surface.Graphics(), surface.Font(), TGPRectF {0, 0, width, 200}, surface.Brush(),
                   dtaNear, dtaNear, false, StringTrimmingWord);
    ASSERT_EQ(infos.LineCount(), 1);
    const TDTWordInfo &last = *infos.Line(0).FWords.back();
    EXPECT_NEAR(last.FOutPosX + last.FWidth, width, 0.01);

    // One more "d" with the width unchanged takes the excess past 0.6 of a space. Squeezing no
    // longer applies and the last word wraps.
    TDTLineInfos longer(text + QStringLiteral("d"));
    longer.DrawText(surface.Graphics(), surface.Font(), TGPRectF {0, 0, width, 200},
                    surface.Brush(), dtaNear, dtaNear, false, StringTrimmingWord);
    EXPECT_EQ(longer.LineCount(), 2);
}

TEST(StyledLines, JustifiedLinesSpanTheWidthButTheLastStaysRagged)
{
    TextSurface surface;
    // The left edge is 20 and the right edge 20 + 260 = 280; the lines are checked against these
    // two positions.
    const TGPRectF outRect {20, 10, 260, 280};
    TDTLineInfos infos(QStringLiteral(
        "Der Kalender zeigt alle Feiertage des Jahres, die Ferien und die Termine der Familie."));
    infos.DrawText(surface.Graphics(), surface.Font(), outRect, surface.Brush(), dtaJustify,
                   dtaNear, false, StringTrimmingWord);
    ASSERT_GE(infos.LineCount(), 3);
    const float space = surface.Width(QStringLiteral(" "));
    for (int i = 0; i < infos.LineCount(); ++i) {
        const auto &words = infos.Line(i).FWords;
        EXPECT_EQ(words.front()->FOutPosX, 20);
        const float end = words.back()->FOutPosX + words.back()->FWidth;
        if (i + 1 < infos.LineCount()) {
            EXPECT_NEAR(end, 280, 0.01) << i;
        } else {
            EXPECT_LT(end, 279) << i;
            // FWidth leaves out the blanks after a word, so the difference between the end of one
            // word and the start of the next is the bare gap. On the last line it must equal a
            // normal space. The sample text has to leave at least two words on that line for
            // words[1] to exist.
            EXPECT_NEAR(words[1]->FOutPosX - (words[0]->FOutPosX + words[0]->FWidth), space, 0.01);
        }
    }
}

TEST(StyledLines, TheReturnedRectangleCountsTheLinesDrawnFromTheComputedStart)
{
    TextSurface surface;
    // Works out the line height from the measured height of a blank times a factor. The factor has
    // to agree with the one the layout uses, or both expectations below drift by three times the
    // difference.
    const float lineHeight = [&] {
        TGPRectF bounds {0, 0, 0, 0};
        std::unique_ptr<TGPStringFormat> format(TGPStringFormat::GenericTypographic()->Clone());
        format->SetFormatFlags(StringFormatFlagsMeasureTrailingSpaces | StringFormatFlagsNoWrap);
        surface.Graphics()->MeasureString(QStringLiteral(" "), 1, surface.Font(),
                                          TGPRectF {0, 0, 0, 0}, format.get(), bounds);
        return bounds.Height * 1.02931f;
    }();
    TDTLineInfos infos(QStringLiteral("eins\rzwei\rdrei"));
    const TGPRectF bottom
        = infos.DrawText(surface.Graphics(), surface.Font(), TGPRectF {0, 100, 200, 50},
                         surface.Brush(), dtaNear, dtaFar, false, StringTrimmingWord);
    // The rectangle ends at 100 + 50 = 150 and the block is placed upwards from there. Its start
    // is computed from the full three lines, so it lies above 100 when they are taller than the 50
    // available, and the height is not cut to the rectangle.
    EXPECT_NEAR(bottom.Y, 150 - 3 * lineHeight, 0.01);
    EXPECT_NEAR(bottom.Height, 3 * lineHeight, 0.01);
}

TEST(StyledLines, OneLineBreaksOnlyAFirstWordAndPrefersThePreferredBreak)
{
    const QString text = QStringLiteral("Wochen\u00A6end\u00ACtage");
    auto firstLineInk = [&](bool oneLine) {
        // Each call paints on a fresh surface, so ink from the other drawing cannot enter the
        // measurement.
        TextSurface surface(400, 200);
        TDTLineInfos infos(text);
        // There is room for "Wochenend-", so both break places would fit. DrawOneLine takes the
        // preferred one and shows "Wochen-", while DrawText passes over it and breaks at the soft
        // hyphen.
        const TGPRectF outRect {0, 0, surface.Width(QStringLiteral("Wochenend-")) + 1, 200};
        const TGPRectF used = oneLine
            ? infos.DrawOneLine(surface.Graphics(), surface.Font(), outRect, surface.Brush(),
                                StringAlignmentNear, StringAlignmentNear, false, StringTrimmingWord)
            : infos.DrawText(surface.Graphics(), surface.Font(), outRect, surface.Brush(), dtaNear,
                             dtaNear, false, StringTrimmingWord);
        EXPECT_GT(used.Height, 0);
        // With two lines drawn, the upper half of the used height covers the first one, whose
        // rightmost ink is the hyphen. The tolerance of 3 pixels below allows for the blank beside
        // the hyphen and for cutting the widths to whole pixels.
        return InkRight(surface.Image(), 0, int(used.Height / 2));
    };
    TextSurface measure;
    const int preferred = int(measure.Width(QStringLiteral("Wochen-")));
    const int soft = int(measure.Width(QStringLiteral("Wochenend-")));
    EXPECT_NEAR(firstLineInk(true), preferred, 3);
    EXPECT_NEAR(firstLineInk(false), soft, 3);
}

TEST(StyledLines, OneLineLeavesTheObjectsLineWholeAndFarAlignsRight)
{
    TextSurface surface(300, 100);
    TDTLineInfos infos(QStringLiteral("Ende"));
    infos.DrawOneLine(surface.Graphics(), surface.Font(), TGPRectF {0, 0, 250, 100},
                      surface.Brush(), StringAlignmentFar, StringAlignmentNear, false,
                      StringTrimmingWord);
    // In a width of 250 the last pixel column is 249. The position has to be read from the image,
    // because the word stored in the object keeps its starting value.
    EXPECT_NEAR(InkRight(surface.Image(), 0, 100), 249, 3);
    ASSERT_EQ(infos.LineCount(), 1);
    EXPECT_EQ(infos.Line(0).FWords.front()->FOutPosX, 0); // never placed
}

// A contact sheet of the fill model and the cell texts: every fill kind without and with the
// structure overlay, every blend kind (left half plain, right half with the overlay), and a
// column of cell texts wrapped and justified in three fonts.
TEST(FillsArtifact, SwatchesAndCellTexts)
{
    const QString folder = test::ArtifactsFolder();
    if (folder.isEmpty())
        GTEST_SKIP() << "no artifacts asked for";
    test::TStandInPictureScope pictures;
    test::TPoolsScope pools;
    // A paper-like overlay: thin dark diagonals over transparency.
    const QString structureFile = test::TemporaryRoot() + QStringLiteral("/pools/Papier.png");
    {
        QImage tile(24, 24, QImage::Format_ARGB32);
        tile.fill(0);
        for (int i = 0; i < 24; ++i) {
            // Two diagonals, the second shifted by half a tile and wrapped with % 24. Row 0 has
            // dots in columns 0 and 12, row 12 in columns 12 and 0, so the lines run on without a
            // break when the tile repeats. Alpha 0x70 is about 44 percent black and 0x40 about 25
            // percent.
            tile.setPixel(i, i, 0x70000000u);
            tile.setPixel((i + 12) % 24, i, 0x40000000u);
        }
        ASSERT_TRUE(tile.save(structureFile));
    }
    TStruktur *paper = Strukturen()->AddItem(structureFile);

    constexpr int Swatch = 120, Gap = 14, Caption = 18;
    // Eight swatches of 120 with gaps of 14 put the text column at 8 * 134 + 14 = 1086, and the
    // image is 1366 wide. A ninth fill kind in the list would run into this column.
    constexpr int TextColumnX = 8 * (Swatch + Gap) + Gap;
    QImage image(TextColumnX + 280, 770, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // Captions are collected while the graphics object is using the painter, and written with the
    // painter directly once that object is gone. The two lists share one index, so entries must be
    // added in pairs.
    QStringList captions;
    QList<QPoint> captionAt;
    {
        TMyGraphics graphics(&painter, false, true);
        struct Kind
        {
            QString caption;
            // A function instead of a finished fill lets each row build its own object, so nothing
            // set for the first row carries over into the second.
            std::function<std::unique_ptr<TFillInfo>()> make;
        };
        const std::vector<Kind> kinds = {
            {QStringLiteral("keine Füllung"),
             [] {
                 return std::make_unique<TFillInfo>(true, frtReadFirst);
             }},
            {QStringLiteral("Bild (Platzhalter)"),
             [] {
                 test::TStandInPicture picture;
                 picture.FColour = 0xFF6A9FD8u;
                 return std::make_unique<TFillInfo>(picture, true, frtReadFirst);
             }},
            {QStringLiteral("Farbe"),
             [] {
                 return std::make_unique<TFillInfo>(ARGB(0xFFF2C14Eu), true, frtReadFirst);
             }},
            {QStringLiteral("Verlauf"),
             [] {
                 return std::make_unique<TFillInfo>(bfCircular, 0xFFFFFFFFu, 0xFF2E7D32u, true,
                                                    frtReadFirst);
             }},
            {QStringLiteral("Textur Leinen"),
             [] {
                 return std::make_unique<TFillInfo>(QStringLiteral("Leinen"), true, frtReadFirst);
             }},
            {QStringLiteral("Schraffur"),
             [] {
                 return std::make_unique<TFillInfo>(int32_t(9), 0xFF8E24AAu, 0xFFF3E5F5u, true,
                                                    frtReadFirst);
             }},
            {QStringLiteral("Linienfüllung"),
             [] {
                 auto fill = std::make_unique<TFillInfo>(true, frtReadFirst);
                 fill->SetFillBG(TFillPtr(new TFillLine()));
                 return fill;
             }},
            {QStringLiteral("halb durchsichtig"),
             [] {
                 return std::make_unique<TFillInfo>(bfDiagTL, 0x80FF0000u, 0x200000FFu, true,
                                                    frtReadFirst);
             }},
        };
        for (int row = 0; row < 2; ++row) {
            for (size_t i = 0; i < kinds.size(); ++i) {
                const int x = Gap + int(i) * (Swatch + Gap);
                const int y = Gap + Caption + row * (Swatch + Gap + Caption);
                std::unique_ptr<TFillInfo> fill = kinds[i].make();
                // Both rows get the structure and the flag alone decides whether it is drawn. The
                // second swatch of the second row, for example, starts at x = 14 + 134 = 148 and y
                // = 32 + 152 = 184.
                fill->SetStructure(paper);
                fill->SetDrawStructure(row == 1);
                fill->Fill(&graphics, TGPRectF {float(x), float(y), Swatch, Swatch}, false);
                captions.append(kinds[i].caption
                                + (row == 1 ? QStringLiteral(" + Struktur") : QString()));
                captionAt.append(QPoint(x, y - 5));
            }
        }
        // The blend rows start at 2 * 152 + 14 = 318 and are 112 apart. Kind 9 lands in column 1
        // of the second row, at x = 148 and y = 336 + 112 = 448. Four rows end at 752 and fit the
        // height of 770; a fifth would not.
        const int blendTop = 2 * (Swatch + Gap + Caption) + Gap;
        constexpr int BlendSize = 80, BlendColumns = 8;
        for (int kind = 0; kind < BlendFillTypeCount; ++kind) {
            const int x = Gap + kind % BlendColumns * (Swatch + Gap);
            const int y = blendTop + Caption + kind / BlendColumns * (BlendSize + Gap + Caption);
            TFillInfo fill(TBlendFillType(kind), 0xFFFFD54Fu, 0xFF1565C0u, true, frtReadFirst);
            fill.SetStructure(paper);
            fill.Fill(&graphics, TGPRectF {float(x), float(y), Swatch / 2.0f, BlendSize}, false);
            // The same fill is drawn twice, 60 pixels wide each time. The flag is switched on
            // between the two calls, so their order decides which half shows the overlay.
            fill.SetDrawStructure(true);
            fill.Fill(&graphics,
                      TGPRectF {float(x + Swatch / 2), float(y), Swatch / 2.0f, BlendSize}, false);
            captions.append(QStringLiteral("%1 %2").arg(kind).arg(BlendFillNames[kind].trimmed()));
            captionAt.append(QPoint(x, y - 5));
        }

        // The text column: day cells as the calendar draws them.
        const QString cellText = QStringLiteral(
            "Mariä Himmelfahrt, Schul\u00ACanfang in Bayern und Ferien\u00A6ende im "
            "Saarland; Geburts\u00ACtag (Oma) um 15:30 Uhr im Gemeinde\u00ACzentrum.");
        const struct
        {
            const char *family;
            float points;
            int32_t style;
        } fonts[]
            = {{"Liberation Sans", 10, 0}, {"Liberation Serif", 11, 2}, {"Liberation Mono", 9, 1}};
        TGPSolidBrush ink(0xFF202020u);
        TGPPen frame(0xFF9E9E9Eu, 1);
        int y = Gap + Caption;
        for (const auto &f : fonts) {
            std::unique_ptr<TGPFont> font(
                graphics.CreateFont(QString::fromLatin1(f.family), f.points, f.style));
            const TGPRectF cell {float(TextColumnX), float(y), 160, 165};
            // The background goes first, then the frame and the text, because the opaque fill
            // would cover them.
            TFillInfo(ARGB(0xFFFFF8E1u), true, frtReadFirst).Fill(&graphics, cell, false);
            graphics.DrawRectangle(&frame, cell);
            TDTLineInfos infos(cellText);
            infos.DrawText(&graphics, font.get(), cell, &ink, dtaJustify, dtaNear, false,
                           StringTrimmingWord);
            // The second cell starts 10 pixels right of the first and ends at 170 + 92 = 262,
            // inside the 280 pixels kept for this column.
            const TGPRectF narrow {float(TextColumnX + 170), float(y), 92, 165};
            graphics.DrawRectangle(&frame, narrow);
            TDTLineInfos oneLine(QStringLiteral("Fronleichnam Wochen\u00A6end\u00ACtage"));
            oneLine.DrawOneLine(&graphics, font.get(), narrow, &ink, StringAlignmentCenter,
                                StringAlignmentCenter, false, StringTrimmingWord);
            captions.append(QString::fromLatin1(f.family));
            captionAt.append(QPoint(TextColumnX, y - 5));
            y += 165 + Gap + Caption;
        }
        // Pending output has to reach the painter before the graphics object goes out of scope and
        // the captions follow.
        graphics.Flush();
    }
    painter.setPen(Qt::black);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 7));
    for (qsizetype i = 0; i < captions.size(); ++i)
        painter.drawText(captionAt[i], captions[i]);
    // Painting must be finished before the image is saved.
    painter.end();
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_TRUE(image.save(QDir(folder).filePath(QStringLiteral("fills.png"))));
}

} // namespace
} // namespace opv
